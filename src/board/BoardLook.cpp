// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardLook.h"

#include <QGuiApplication>
#include <QPalette>

#include "CrossPole.h"
#include "Palette.h"

void ApplyBoardColours(TCrossPole &pole, const TBoardLook &look) {
    pole.SetColorBorder(look.Border);
    pole.SetColorDigitBorder(look.DigitBorder);
    pole.SetColorFiveLine(look.FiveLine);
    pole.SetColorGrid(look.Grid);
    pole.SetColorBack(look.Back);
    pole.SetColorDigit(look.Digit);
    pole.SetColorLevel(look.Level);
}

void ApplyBoardLook(TCrossPole &pole, const TBoardLook &look) {
    pole.SetBorderVisible(true);
    pole.SetVisibleDigit(true);
    pole.SetVisibleSkin(false);
    ApplyBoardColours(pole, look);
}

void ApplyMainWindowBoardLook(TCrossPole &pole) {
    ApplyBoardLook(pole, MainWindowLook);
}

void ApplyHighContrast(TCrossPole &pole, bool on) {
    if (on) {
        ApplyBoardLook(pole, HighContrastLook);
    } else if (pole.HighContrast()) {
        ApplyBoardColours(pole, MainWindowLook);
    }
    pole.SetHighContrast(on);
}

bool DesktopHighContrast() {
    if (qEnvironmentVariable("GTK_THEME")
            .contains(QLatin1String("highcontrast"), Qt::CaseInsensitive))
        return true;
    const QPalette pal = QGuiApplication::palette();
    auto plain = [](const QColor &c) {
        return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    // Ordinary light and dark palettes stay below 19 (#efefef on black is 18.1).
    return ContrastRatio(plain(pal.color(QPalette::Window)),
                         plain(pal.color(QPalette::WindowText))) >= 20.0;
}
