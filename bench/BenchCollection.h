// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shipped collection for the benchmarks: default.mzc of the program folder.

#include <filesystem>
#include <vector>

#include <QString>

#include "Solver.h"
#include "Ulodfile.h"

// $MOZAIKA_BIN_DIR/default.mzc, else bin/ beside this bench/ folder.
inline QString CollectionPath() {
    const QString env = qEnvironmentVariable("MOZAIKA_BIN_DIR");
    if (!env.isEmpty())
        return env + QStringLiteral("/default.mzc");
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return QString::fromStdString((exe.parent_path() / ".." / "bin" / "default.mzc").string());
    return QStringLiteral("../bin/default.mzc");
}

// Read once; timings of an empty set would mean nothing, so an unreadable file ends the run.
inline const std::vector<TCrossRecord> &CollectionRecords() {
    static const std::vector<TCrossRecord> recs = [] {
        std::vector<TCrossRecord> out;
        if (const LoadResult r = ReadCollection(CollectionPath(), out); !r.error.isEmpty())
            qFatal("%s", qPrintable(r.error));
        return out;
    }();
    return recs;
}

inline const std::vector<TPuzzleClues> &CollectionClues() {
    static const std::vector<TPuzzleClues> clues = [] {
        std::vector<TPuzzleClues> out;
        for (const TCrossRecord &r : CollectionRecords())
            out.push_back(CluesOfRecord(r));
        return out;
    }();
    return clues;
}
