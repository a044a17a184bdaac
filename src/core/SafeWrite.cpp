#include "SafeWrite.h"

#include <QSaveFile>

QString WriteFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    // Unbuffered: a buffered QSaveFile may commit a cut file when only its final flush fails.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(bytes) != bytes.size() ||
        !f.commit())
        return QStringLiteral("Не удается записать файл \"%1\": %2").arg(fileName, f.errorString());
    return {};
}
