// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeText.h"

QString TwoDigits(uint32_t n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString TimeText(uint32_t s) {
    return TwoDigits(s / 3600) + QLatin1Char(':') + TwoDigits((s % 3600) / 60) + QLatin1Char(':') +
           TwoDigits(s % 60);
}
