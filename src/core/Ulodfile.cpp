#include "Ulodfile.h"
#include "LineRuns.h"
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

namespace {

// Code page 1251 from 0x80 to 0xBF; below it the bytes are ASCII, above it the letters А..я in
// order. A table of our own rather than the system's converter, whose first use loads and sets
// up the whole ICU library to read a few names. 0x98, unassigned in the code page, stands for
// U+0098, as the system's converter has it.
constexpr char16_t Cp1251From80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t FromCp1251(uint8_t b) {
    if (b < 0x80)
        return b;
    if (b < 0xC0)
        return Cp1251From80[b - 0x80];
    return char16_t(0x0410 + (b - 0xC0));
}

} // namespace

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

int MaxRunsPerLine(const TCrossRecord &rec) {
    const bool coloured = CountColors(rec) != 1;
    int best = 0;
    for (int y = 0; y < rec.Height; ++y)
        best = std::max(
            best, LineRunCount([&](int x) { return rec.Picture[x][y]; }, rec.Width, coloured));
    for (int x = 0; x < rec.Width; ++x)
        best = std::max(
            best, LineRunCount([&](int y) { return rec.Picture[x][y]; }, rec.Height, coloured));
    return best;
}

QString CrossRecordProblem(const TCrossRecord &rec) {
    if (rec.Level < 1 || rec.Level > 5)
        return QCoreApplication::translate("Ulodfile", "уровень %1 вне пределов 1..5")
            .arg(rec.Level);
    if (rec.Width < 1 || rec.Width > 100 || rec.Height < 1 || rec.Height > 100)
        return QCoreApplication::translate("Ulodfile", "размер %1x%2 вне пределов 1..100")
            .arg(rec.Width)
            .arg(rec.Height);
    for (int x = 0; x < rec.Width; ++x)
        for (int y = 0; y < rec.Height; ++y)
            if (rec.Picture[x][y] > 17)
                return QCoreApplication::translate("Ulodfile", "недопустимый цвет клетки %1")
                    .arg(rec.Picture[x][y]);
    if (MaxRunsPerLine(rec) > MaxCluesPerLine)
        return QCoreApplication::translate("Ulodfile", "в строке или столбце больше %1 чисел")
            .arg(MaxCluesPerLine);
    return {};
}

LoadResult ReadCollection(QIODevice &dev, const QString &fileName, std::vector<TCrossRecord> &out) {
    LoadResult res;
    out.clear();
    constexpr qint64 MaxBytes = qint64(MaxCollectionRecords) * qint64(sizeof(TCrossRecord));
    auto tooBig = [&] {
        out.clear();
        out.shrink_to_fit();
        res.error = QCoreApplication::translate(
                        "Ulodfile", "Файл \"%1\" слишком большой для набора кроссвордов: в наборе "
                                    "может быть не больше %2 записей.")
                        .arg(fileName, QString::number(MaxCollectionRecords));
        return res;
    };
    if (!dev.isSequential() && dev.size() > MaxBytes)
        return tooBig();
    try {
        if (!dev.isSequential())
            out.reserve(size_t(dev.size() / qint64(sizeof(TCrossRecord))));
        TCrossRecord rec;
        int records = 0;
        for (;;) {
            const qint64 got = ReadFull(dev, reinterpret_cast<char *>(&rec), sizeof rec);
            if (got < 0) {
                res.error = QCoreApplication::translate(
                                "Ulodfile", "Ошибка чтения файла \"%1\" (запись %2): %3")
                                .arg(fileName, QString::number(records + 1), dev.errorString());
                break;
            }
            if (got < qint64(sizeof rec))
                break; // a trailing piece is not a record
            if (++records > MaxCollectionRecords)
                return tooBig();
            if (CrossRecordProblem(rec).isEmpty())
                out.push_back(rec);
            else
                ++res.skipped;
        }
    } catch (const std::bad_alloc &) {
        out.clear();
        out.shrink_to_fit();
        res.error =
            QCoreApplication::translate("Ulodfile", "Недостаточно памяти для чтения файла \"%1\".")
                .arg(fileName);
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
