// SPDX-License-Identifier: GPL-3.0-or-later
// Themes, snapshots, sound effects and fonts of the board.

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QUrl>

#include "CrossPole.h"
#include "IniFile.h"
#include "PaintSurface.h"
#include "Paths.h"

// --- themes -----------------------------------------------------------------------------------

namespace {
// Keys of section Path in the order of FSkinPictures.
const char *const SkinKeys[24] = {
    "TopBorder", "LeftBorder", "TopDigit", "LeftDigit", "CBlack", "C2",     "C3",     "C4",
    "C5",        "C6",         "C7",       "C8",        "C9",     "C10",    "C11",    "C12",
    "C13",       "C14",        "C15",      "C16",       "C17",    "CKrest", "CClear", "Cquest"};

// A picture's name is relative to the theme's folder and stays inside it: no root, no drive,
// no step up.
bool InsideThemeFolder(const QString &name) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n[1] == QLatin1Char(':')))
        return false;
    const QStringList parts = n.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

void SetBackground(QWidget *w, const QColor &c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}
} // namespace

void TCrossPole::CreateSkinPictures() {
    if (FSkinLoaded)
        return;
    for (QImage &p : FSkinPictures)
        p = QImage();
    FSkinLoaded = true;
}

void TCrossPole::FreeSkinPictures() {
    if (!FSkinLoaded)
        return;
    for (QImage &p : FSkinPictures)
        p = QImage();
    FSkinLoaded = false;
}

const QImage &TCrossPole::SkinPicture(int i) const {
    static const QImage none;
    return i >= 0 && i < 24 ? FSkinPictures[i] : none;
}

void TCrossPole::SetSkinPicture(int i, const QImage &picture) {
    if (FSkinLoaded && i >= 0 && i < 24)
        FSkinPictures[i] = picture;
}

QString TCrossPole::SetFileNameSkin(const QString &path) {
    FFileNameSkin = path;
    const QString file = ResolvePath(path);
    if (path.isEmpty() || !QFileInfo(file).isFile()) {
        FVisibleSkin = false;
        FreeSkinPictures();
        return {};
    }
    FVisibleSkin = true;
    CreateSkinPictures();
    const TIniFile ini(file);
    const QString folder = QFileInfo(file).path();

    // A description that cannot be read whole (too large, unreadable) says why, not that it
    // names no pictures.
    QString error = ini.ReadError();
    for (int i = 0; i < 24 && error.isEmpty(); ++i) {
        const QString name =
            ini.ReadString(QStringLiteral("Path"), QLatin1String(SkinKeys[i]), QString());
        const QString picPath = ResolvePath(folder + QLatin1Char('\\') + name);
        if (name.isEmpty()) {
            error = tr("В описании темы \"%1\" не указан файл рисунка (ключ %2 "
                       "раздела [Path])")
                        .arg(QDir::toNativeSeparators(file), QLatin1String(SkinKeys[i]));
            break;
        }
        if (!InsideThemeFolder(name)) {
            error = tr("Файл рисунка \"%1\" лежит вне папки темы \"%2\" (ключ %3)")
                        .arg(name, QDir::toNativeSeparators(folder), QLatin1String(SkinKeys[i]));
            break;
        }
        if (!QFileInfo(picPath).isFile()) {
            error = tr("Не найден файл рисунка \"%1\" (тема \"%2\", ключ %3)")
                        .arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + name), path,
                             QLatin1String(SkinKeys[i]));
            break;
        }
        QImageReader reader(picPath, "BMP");
        QImage img = reader.read();
        if (img.isNull()) {
            error = tr("Файл \"%1\" не является рисунком BMP: %2")
                        .arg(QDir::toNativeSeparators(picPath), reader.errorString());
            break;
        }
        FSkinPictures[i] = img;
    }
    // A theme is drawn with all of its pictures or with none: one gap would leave every mark
    // drawn with it invisible. The board, the colour box and the preview all see no pictures.
    if (!error.isEmpty()) {
        FVisibleSkin = false;
        FreeSkinPictures();
    }
    UpdateSkinMeans();

    // Colours and font apply even when a picture failed.
    const QString C = QStringLiteral("Color");
    FColorBorder = TColor(ini.ReadInteger(C, QStringLiteral("CBorder"), 0xFF0000));
    FColorBack = TColor(ini.ReadInteger(C, QStringLiteral("CBack"), 0xFFFFFF));
    FColorGrid = TColor(ini.ReadInteger(C, QStringLiteral("CGrid"), 0x808080));
    FColorDigitBorder = TColor(ini.ReadInteger(C, QStringLiteral("CBorderDigit"), 0xFFFFFF));
    FColorFiveLine = TColor(ini.ReadInteger(C, QStringLiteral("CFiveLine"), 0xFF0000));
    FColorDigit = TColor(ini.ReadInteger(C, QStringLiteral("CDigit"), 0x000000));
    FColorLevel = TColor(ini.ReadInteger(C, QStringLiteral("CLevel"), 0xFFFFFF));
    FFontName =
        ini.ReadString(QStringLiteral("Font"), QStringLiteral("ForAll"), QStringLiteral("Tahoma"));
    QAbstractScrollArea *area = ScrollArea();
    QFrame *panel = area ? nullptr : qobject_cast<QFrame *>(parentWidget());
    if (area || panel) {
        const QColor wind =
            ToQColor(TColor(ini.ReadInteger(C, QStringLiteral("Cwind"), int(clSystemButtonFace))));
        if (area) {
            SetBackground(area, wind);
            SetBackground(area->viewport(), wind);
        } else {
            SetBackground(panel, wind);
        }
    }
    return error;
}

// --- snapshots --------------------------------------------------------------------------------

QImage TCrossPole::Snapshot() {
    // The board as shown: the layout of the last full paint, which the hit tests use too, so
    // a snapshot between a resize and its repaint changes nothing a click would hit. A board
    // not laid out since its puzzle was loaded is laid out here, as its first paint would.
    if (!FLaidOut)
        CalcLayout();
    const int w = BoardWidth(), h = BoardHeight();
    if (w <= 0 || h <= 0)
        return QImage();
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(-Layout().OffsetX, -Layout().OffsetY);
    TQPainterSurface s(p);
    // The board as a picture: none of the screen's aids, whatever the options.
    const QScopedValueRollback<bool> picture(FPicture, true);
    PaintSteps(s);
    p.end();
    return img;
}

void TCrossPole::PaintBoard(QPainter &p, int cellSize) {
    if (Model().WidthCr() == 0 || Model().HeightCr() == 0 || cellSize < 1)
        return;
    // Laid out for the page; the screen's layout stays as it is.
    TCrossLayout page = FLayout;
    page.CellSize = cellSize;
    page.OffsetX = 0;
    page.OffsetY = 0;
    const QScopedValueRollback<const TCrossLayout *> laid(FPaintLayout, &page);
    p.save();
    p.setClipRect(0, 0, BoardWidth(), BoardHeight(), Qt::IntersectClip);
    const QScopedValueRollback<bool> picture(FPicture, true);
    {
        TQPainterSurface s(p);
        PaintBackground(s);
        PaintBorderBands(s);
        // Cells and lines never share a pixel, so the cells may go first; a page shown
        // smaller than its board's pixels (a preview) then keeps the grid lines on top.
        PaintCells(s);
        PaintGrid(s);
        PaintDigits(s);
        PaintStruck(s);
        PaintCornerInfo(s);
    }
    p.restore();
}

QString TCrossPole::CopyToClipboard() {
    const QImage img = Snapshot();
    if (img.isNull())
        return tr("Не удается создать рисунок кроссворда");
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        return tr("Буфер обмена недоступен");
    cb->setImage(img);
    return {};
}

QString TCrossPole::SaveToBitmapFile(const QString &fileName) {
    const QImage img = Snapshot();
    if (img.isNull())
        return tr("Не удается создать рисунок кроссворда");
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return tr("Не удается записать файл \"%1\": %2").arg(fileName, f.errorString());
    // BMP whatever the extension says.
    if (!img.save(&f, "BMP")) {
        f.cancelWriting();
        return tr("Не удается записать файл \"%1\": ошибка записи рисунка").arg(fileName);
    }
    if (!f.commit())
        return tr("Не удается записать файл \"%1\": %2").arg(fileName, f.errorString());
    return {};
}

// --- fonts ------------------------------------------------------------------------------------

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
