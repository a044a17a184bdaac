// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ulodfile.h"
#include "CollectionRead.h"
#include "SafeRead.h"
#include "SafeWrite.h"

#include <new>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

QString CrossFile;
std::vector<TCrossRecord> Crosses;
int32_t CrossCount = 0;

QString RecordText(const char (&field)[20]) {
    QString s;
    s.reserve(20);
    for (int n = 0; n < 20 && field[n] != 0; ++n)
        s.append(QChar(FromCp1251(uint8_t(field[n]))));
    return s;
}

// Writing goes through the system's converter still: it is rare (the editor, imports), and a
// character the code page lacks is written as that converter has always written it.
void SetRecordText(char (&field)[20], const QString &text) {
    QStringEncoder enc("windows-1251", QStringConverter::Flag::Default);
    QByteArray bytes = enc.encode(text);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), std::min<qsizetype>(bytes.size(), 20));
}

QString CrossRecordProblem(const TCrossRecord &rec) {
    const TRecordProblem p = CheckCrossRecord(rec);
    switch (p.Fault) {
    case TRecordFault::None:
        break;
    case TRecordFault::Level:
        return QCoreApplication::translate("Ulodfile", "уровень %1 вне пределов 1..5").arg(p.First);
    case TRecordFault::Size:
        return QCoreApplication::translate("Ulodfile", "размер %1x%2 вне пределов 1..100")
            .arg(p.First)
            .arg(p.Second);
    case TRecordFault::Color:
        return QCoreApplication::translate("Ulodfile", "недопустимый цвет клетки %1").arg(p.First);
    case TRecordFault::Runs:
        return QCoreApplication::translate("Ulodfile", "в строке или столбце больше %1 чисел")
            .arg(p.First);
    }
    return {};
}

LoadResult ReadCollection(QIODevice &dev, const QString &fileName, std::vector<TCrossRecord> &out) {
    const TRecordsRead r =
        ReadRecords([&](char *data, int64_t size) { return ReadFull(dev, data, size); },
                    dev.isSequential() ? -1 : dev.size(), out);
    LoadResult res;
    res.skipped = r.Skipped;
    switch (r.Failure) {
    case TReadFailure::None:
        break;
    case TReadFailure::TooBig:
        res.error = QCoreApplication::translate("Ulodfile", ReadTexts::TooBig)
                        .arg(fileName, QString::number(MaxCollectionRecords));
        break;
    case TReadFailure::ReadError:
        res.error = QCoreApplication::translate("Ulodfile", ReadTexts::ReadErrorAt)
                        .arg(fileName, QString::number(r.FailedRecord), dev.errorString());
        break;
    case TReadFailure::NoMemory:
        res.error = QCoreApplication::translate("Ulodfile", ReadTexts::NoMemory).arg(fileName);
        break;
    }
    return res;
}

LoadResult ReadCollection(const QString &fileName, std::vector<TCrossRecord> &out) {
    out.clear();
    QFile f;
    bool missing = false;
    LoadResult res;
    res.error = OpenForReading(f, fileName, &missing);
    if (missing)
        return {};
    if (!res.error.isEmpty())
        return res;
    return ReadCollection(f, fileName, out);
}

LoadResult LoadCrosses() {
    LoadResult res = ReadCollection(CrossFile, Crosses);
    CrossCount = int32_t(Crosses.size());
    return res;
}

QString WriteGameRecord(const TGameRecord &rec, const QString &fileName) {
    if (fileName.isEmpty())
        return {};
    return WriteFileAtomically(fileName, GameRecordBytes(rec));
}

QByteArray GameRecordBytes(const TGameRecord &rec) {
    QByteArray bytes(reinterpret_cast<const char *>(&rec), sizeof rec);
    const uint32_t s = rec.Seconds;
    const char le[4] = {char(s), char(s >> 8), char(s >> 16), char(s >> 24)};
    std::memcpy(bytes.data() + offsetof(TGameRecord, Seconds), le, 4);
    return bytes;
}

QString ReadGameRecord(TGameRecord &rec, const QString &fileName) {
    QFile f;
    if (QString e = OpenForReading(f, fileName); !e.isEmpty())
        return e;
    return ReadGameRecord(rec, f, fileName);
}

QString ReadGameRecord(TGameRecord &rec, QIODevice &dev, const QString &fileName) {
    TGameRecord tmp;
    const qint64 got = ReadFull(dev, reinterpret_cast<char *>(&tmp), sizeof tmp);
    if (got < 0)
        return QCoreApplication::translate("Ulodfile", "Ошибка чтения файла \"%1\": %2")
            .arg(fileName, dev.errorString());
    if (got != qint64(sizeof tmp))
        return QCoreApplication::translate(
                   "Ulodfile", "Файл \"%1\" не является сохраненной игрой: он слишком короткий.")
            .arg(fileName);
    QString problem = CrossRecordProblem(tmp.Cross);
    if (!problem.isEmpty())
        return QCoreApplication::translate("Ulodfile",
                                           "Файл \"%1\" не является сохраненной игрой: %2.")
            .arg(fileName, problem);
    const auto *b = reinterpret_cast<const uint8_t *>(&tmp.Seconds);
    tmp.Seconds =
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    rec = tmp;
    return {};
}
