// SPDX-License-Identifier: GPL-3.0-or-later
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor c) {
    if ((c >> 24) == 0xFF) {
        // System colours by their index in the low byte; the board uses only button face.
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFF) {
        case 0x05:
            return pal.color(QPalette::Base);
        case 0x08:
            return pal.color(QPalette::Text);
        case 0x0D:
            return pal.color(QPalette::Highlight);
        case 0x0E:
            return pal.color(QPalette::HighlightedText);
        case 0x10:
            return pal.color(QPalette::Dark);
        case 0x12:
            return pal.color(QPalette::ButtonText);
        case 0x14:
            return pal.color(QPalette::Light);
        default:
            return pal.color(QPalette::Button);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor TColorFromQColor(const QColor &c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

TColor PlainColor(TColor c) {
    return (c >> 24) == 0xFF ? TColorFromQColor(ToQColor(c)) : c;
}
