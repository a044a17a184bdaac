#pragma once
// Writes a whole file through a temporary file and a rename, so a failed write (a full disk,
// no permission) keeps the old file.

#include <QByteArray>
#include <QString>

// Returns an error text naming the file, empty on success.
QString WriteFileAtomically(const QString &fileName, const QByteArray &bytes);
