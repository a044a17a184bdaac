// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The theme list: "theme.lst" (names) and "Ptheme.lst" (description paths), parallel line by
// line, in code page 1251 with CR LF.

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

// A text file of the theme list: lines in code page 1251, each ended by CR LF.
QStringList ReadThemeList(const QString &fileName);
// The same, returning the reason when an existing list cannot be read whole (then `lines` is
// empty); empty when it could.
[[nodiscard]] QString ReadThemeList(const QString &fileName, QStringList &lines);
// Writes the list whole through a temporary file; returns an error text, empty on success.
QString WriteThemeList(const QString &fileName, const QStringList &lines);
// Writes the names and the paths lists so that both change or neither does.
[[nodiscard]] QString WriteThemeLists(const QString &namesFile, const QStringList &names,
                                      const QString &pathsFile, const QStringList &paths);

// The theme list as the dialog writes it: pairs of name and description path.
using TThemeEntries = QList<std::pair<QString, QString>>;
// The list to write back when the files changed while the dialog was open: `current` as they
// hold it now, without the entries the dialog removed from `original` (what it read) and with
// the ones it added at the end.
TThemeEntries MergeThemeLists(const TThemeEntries &original, const TThemeEntries &edited,
                              const TThemeEntries &current);
// The names and paths as pairs, line by line; a line without its partner is left out.
TThemeEntries ThemeEntries(const QStringList &names, const QStringList &paths);
