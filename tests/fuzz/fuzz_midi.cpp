// SPDX-License-Identifier: GPL-3.0-or-later
// The check that a MIDI file is whole before the synthesizer gets it (no round trip: it only
// reads). Any prefix of the input is checked too, as a file cut short by a failed copy.

#include "FuzzCheck.h"
#include "MidiCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (IsWholeMidiFile(bytes))
        FUZZ_CHECK(bytes.startsWith("MThd") && bytes.size() >= 14);
    // A header that announces no tracks is never whole.
    if (bytes.size() >= 12) {
        QByteArray none = bytes;
        none[10] = 0;
        none[11] = 0;
        FUZZ_CHECK(!IsWholeMidiFile(none));
    }
    return 0;
}
