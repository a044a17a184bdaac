// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineRuns.h"

#include <algorithm>

int CountColors(const TCrossRecord &rec) {
    return CountColors([&rec](int x, int y) { return rec.Picture[x][y]; },
                       std::min<int>(rec.Width, 100), std::min<int>(rec.Height, 100));
}
