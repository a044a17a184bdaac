// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>

static const char *themeName(int image) {
    switch (image) {
    case 0:
        return "document-new";
    case 1:
        return "help-hint";
    case 2:
        return "media-playback-pause";
    case 3:
        return "edit-undo";
    case 4:
        return "audio-x-generic";
    case 5:
        return "help-about";
    case 6:
        return "help-contents";
    case 7:
        return "application-exit";
    case 8:
        return "edit-copy";
    case 9:
        return "edit-redo";
    case 15:
        return "preferences-system";
    default:
        return "";
    }
}

QPixmap DrawnToolIcon(int image, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 32 at whatever size is asked: every size is sharp, none enlarged.
    if (size != 32)
        p.scale(size / 32.0, size / 32.0);
    const QColor ink(40, 40, 110);
    QPen pen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (image) {
    case 0: // a small grid with filled cells: a new puzzle
        p.setBrush(Qt::white);
        p.drawRect(5, 5, 22, 22);
        p.setPen(QPen(ink, 1));
        for (int i = 1; i < 4; ++i) {
            p.drawLine(5 + i * 22 / 4, 5, 5 + i * 22 / 4, 27);
            p.drawLine(5, 5 + i * 22 / 4, 27, 5 + i * 22 / 4);
        }
        p.fillRect(6, 6, 4, 4, ink);
        p.fillRect(17, 12, 4, 4, ink);
        p.fillRect(11, 22, 4, 4, ink);
        break;
    case 1: { // a light bulb
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(8, 3, 16, 16);
        p.setBrush(Qt::gray);
        p.drawRect(12, 20, 8, 7);
        break;
    }
    case 2: // pause bars
        p.setBrush(ink);
        p.drawRect(8, 6, 5, 20);
        p.drawRect(19, 6, 5, 20);
        break;
    case 3: { // a curved arrow back
        QPainterPath path;
        path.moveTo(24, 24);
        path.cubicTo(28, 10, 16, 6, 8, 12);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(12, 6), QPoint(10, 15)}));
        break;
    }
    case 9: { // the arrow of undo, mirrored: forward again
        QPainterPath path;
        path.moveTo(8, 24);
        path.cubicTo(4, 10, 16, 6, 24, 12);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(28, 8), QPoint(20, 6), QPoint(22, 15)}));
        break;
    }
    case 4: // a note
        p.setBrush(ink);
        p.drawEllipse(6, 20, 9, 7);
        p.drawLine(14, 23, 14, 5);
        p.drawLine(14, 5, 25, 9);
        break;
    case 5:   // "i"
    case 6: { // "?"
        p.setBrush(QColor(80, 120, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(3, 3, 26, 26);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter,
                   image == 5 ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case 7: // a door with an arrow out
        p.setBrush(Qt::NoBrush);
        p.drawRect(5, 4, 14, 24);
        p.drawLine(14, 16, 28, 16);
        p.drawLine(23, 11, 28, 16);
        p.drawLine(23, 21, 28, 16);
        break;
    case 8: // two sheets
        p.setBrush(Qt::white);
        p.drawRect(4, 4, 16, 18);
        p.drawRect(12, 10, 16, 18);
        break;
    case 15: // a gear-like wheel
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(9, 9, 14, 14);
        for (int a = 0; a < 8; ++a) {
            p.save();
            p.translate(16, 16);
            p.rotate(a * 45);
            p.drawLine(0, -8, 0, -13);
            p.restore();
        }
        break;
    default:
        break;
    }
    return pm;
}

QIcon OwnToolIcon(int image) {
    QIcon icon;
    for (int size : DrawnToolIconSizes)
        icon.addPixmap(DrawnToolIcon(image, size));
    return icon;
}

QIcon ToolIcon(int image) {
    const QString name = QString::fromLatin1(themeName(image));
    QIcon own = OwnToolIcon(image);
    if (name.isEmpty())
        return own;
    return QIcon::fromTheme(name, own);
}
