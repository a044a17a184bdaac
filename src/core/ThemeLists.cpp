// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeLists.h"

#include <algorithm>

#include <QStringDecoder>
#include <QStringEncoder>

#include "SafeRead.h"
#include "SafeWrite.h"

// Reads and writes the theme list's text files in code page 1251 and merges a dialog's edits into
// a list that changed meanwhile. Both writers build their bytes with themeListBytes, so a single
// file and the pair get the same line format. ThemeEntries turns the two parallel lists into the
// pairs that MergeThemeLists compares.
QString ReadThemeList(const QString &fileName, QStringList &lines) {
    lines.clear();
    QByteArray bytes;
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, bytes); !error.isEmpty())
        return error;
    QStringDecoder dec("windows-1251");
    const QString text = dec.decode(bytes);
    if (text.isEmpty())
        return {};
    lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // the final line's end is not a further entry
        lines.removeLast();
    // Splitting at LF leaves the CR of a CR LF pair behind; files with bare LF read the same.
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return {};
}

QStringList ReadThemeList(const QString &fileName) {
    QStringList lines;
    // This form promises an empty list for a file that cannot be read; the other one says why.
    (void)ReadThemeList(fileName, lines);
    return lines;
}

static QByteArray themeListBytes(const QStringList &lines) {
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

QString WriteThemeList(const QString &fileName, const QStringList &lines) {
    return WriteFileAtomically(fileName, themeListBytes(lines));
}

QString WriteThemeLists(const QString &namesFile, const QStringList &names,
                        const QString &pathsFile, const QStringList &paths) {
    return WriteFilesTogether(
        {{namesFile, themeListBytes(names)}, {pathsFile, themeListBytes(paths)}});
}

TThemeEntries MergeThemeLists(const TThemeEntries &original, const TThemeEntries &edited,
                              const TThemeEntries &current) {
    // Nothing else changed the files, so the dialog's own order is kept.
    if (current == original)
        return edited;
    TThemeEntries merged = current, added = edited;
    // One equal pair goes at a time, so duplicates count. With original A B, edited A C and
    // current A B D, A leaves `added`, B leaves `merged`, and the result is A D C.
    for (const auto &entry : original)
        if (!added.removeOne(entry))
            merged.removeOne(entry); // removed in the dialog
    return merged + added;
}

TThemeEntries ThemeEntries(const QStringList &names, const QStringList &paths) {
    TThemeEntries entries;
    for (qsizetype i = 0; i < std::min(names.size(), paths.size()); ++i)
        entries.append({names[i], paths[i]});
    return entries;
}
