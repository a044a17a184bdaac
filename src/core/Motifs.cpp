// SPDX-License-Identifier: GPL-3.0-or-later
#include "Motifs.h"

#include <algorithm>

#include "ColourVision.h"

const std::vector<TMotifFamily> &MotifFamilies() {
    static const std::vector<TMotifFamily> families{
        {"животное", "animal", DrawAnimal, true},     {"растение", "plant", DrawPlant, true},
        {"пейзаж", "landscape", DrawLandscape, true}, {"транспорт", "vehicle", DrawVehicle, true},
        {"предмет", "thing", DrawThing, true},        {"знак", "sign", DrawSign, true},
        {"орнамент", "ornament", DrawOrnament, true}, {"лицо", "face", DrawFace, true},
        {"узор", "pattern", DrawPattern, false},
    };
    return families;
}

namespace {

// Colours for shading when a picture has fewer roles than colours asked: light ones first.
constexpr uint8_t SpareColors[] = {17, 13, 15, 16, 11, 9, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1};

// With `safe`, a colour a colour-blind player could take for one in use (or for the empty
// cells' white) is passed over while another is left.
uint8_t FirstUnused(const bool used[18], bool safe = false) {
    if (safe) {
        bool seen[18];
        std::copy(used, used + 18, seen);
        seen[0] = true;
        for (const uint8_t c : SpareColors)
            if (!used[c] && !ConfusableWithAny(c, seen))
                return c;
    }
    for (const uint8_t c : SpareColors)
        if (!used[c])
            return c;
    return 1;
}

// Each role's game colour: the first `colors` roles keep theirs (made distinct), the rest
// take the colour of the role they fall back to.
std::vector<uint8_t> RoleColors(const TMotifDrawing &d, int colors, bool safe) {
    const int n = int(d.Roles.size());
    std::vector<uint8_t> out(size_t(n), 0);
    if (colors == 1) {
        for (int k = 1; k < n; ++k)
            out[size_t(k)] = d.Roles[size_t(k)].FilledInBw ? 1 : 0;
        return out;
    }
    bool used[18] = {};
    for (int k = 1; k < n && k <= colors; ++k) {
        uint8_t c = d.Roles[size_t(k)].Color;
        bool seen[18];
        std::copy(used, used + 18, seen);
        seen[0] = true;
        if (used[c] || (safe && ConfusableWithAny(c, seen)))
            c = FirstUnused(used, safe);
        used[c] = true;
        out[size_t(k)] = c;
    }
    for (int k = colors + 1; k < n; ++k) {
        int f = d.Roles[size_t(k)].Fallback;
        while (f > colors)
            f = d.Roles[size_t(f)].Fallback;
        out[size_t(k)] = out[size_t(f)];
    }
    return out;
}

// Gives the lower part of the colour with the most cells a colour not yet used, until the
// picture has `colors` colours: shading, as a painter adds tones.
void AddShades(TMotifPicture &p, int colors, bool safe) {
    for (;;) {
        int count[18] = {};
        for (const uint8_t v : p.Cells)
            ++count[v];
        bool used[18] = {};
        int have = 0, biggest = 0;
        for (int c = 1; c <= 17; ++c) {
            used[c] = count[c] > 0;
            have += used[c];
            if (count[c] > (biggest != 0 ? count[biggest] : 0))
                biggest = c;
        }
        if (have >= colors || biggest == 0 || count[biggest] < 2)
            return;
        const uint8_t shade = FirstUnused(used, safe);
        // The later half of the colour's cells in reading order: its lower part.
        int left = count[biggest] / 2;
        for (int i = int(p.Cells.size()) - 1; i >= 0 && left > 0; --i)
            if (p.Cells[size_t(i)] == biggest) {
                p.Cells[size_t(i)] = shade;
                --left;
            }
    }
}

} // namespace

TMotifPicture DrawMotifPicture(int family, int w, int h, int colors, TMotifRandom &rnd,
                               bool colourBlindSafe) {
    TMotifCanvas canvas(w, h);
    TMotifDrawing d;
    d.Colors = colors;
    MotifFamilies()[size_t(family)].Draw(canvas, rnd, d);
    canvas.SetFlip(false);
    // A dark outline where there are colours to spare and cells enough to see it.
    if (d.Outline && colors > int(d.Roles.size()) && canvas.Cells() >= 24)
        canvas.Outline(d.AddRole(1, 1));
    const std::vector<uint8_t> map = RoleColors(d, colors, colourBlindSafe);
    TMotifPicture p{w, h, {}, d.Object};
    p.Cells.reserve(canvas.Roles().size());
    for (const uint8_t role : canvas.Roles())
        p.Cells.push_back(map[role]);
    if (colors > 1)
        AddShades(p, colors, colourBlindSafe);
    return p;
}
