// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes whole files through a temporary file and a rename, so a failed write (a full disk,
// no permission) keeps the old file. A target that exists and is not a regular file (a device,
// a FIFO, a folder, a socket) is refused; a link to a regular file is written through to its
// target, the link stays.

#include <functional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

// Returns an error text naming the file, empty on success.
[[nodiscard]] QString WriteFileAtomically(const QString &fileName, const QByteArray &bytes);

// Writes several files so that either all of them change or none does: every temporary file
// is written first, then they are renamed in turn, and a failed rename puts the files already
// renamed back as they were. Returns an error text, empty on success.
[[nodiscard]] QString WriteFilesTogether(const QList<std::pair<QString, QByteArray>> &files);

// Fault injection for tests: when set, these stand in for the system's write() and rename().
namespace SafeWriteFaults {
extern std::function<long(int fd, const char *data, unsigned long size)> Write;
extern std::function<int(const char *from, const char *to)> Rename;
} // namespace SafeWriteFaults
