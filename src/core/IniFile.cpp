// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "SafeRead.h"
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <QStringDecoder>
#include <QStringEncoder>

static QMutex heldBackMutex;
static QSet<QString> heldBack; // files whose read failed in this run

static QString heldBackKey(const QString &fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}

bool TIniFile::WriteHeldBack(const QString &fileName) {
    QMutexLocker lock(&heldBackMutex);
    return heldBack.contains(heldBackKey(fileName));
}

void TIniFile::readFailed(const QString &error) {
    FReadError = error;
    FLines.clear();
    QMutexLocker lock(&heldBackMutex);
    heldBack.insert(heldBackKey(FFileName));
}

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName) {
    QByteArray bytes;
    if (QString e = ReadWholeFile(fileName, MaxTextFileBytes, bytes); !e.isEmpty())
        readFailed(e);
    else
        parse(bytes);
}

TIniFile::TIniFile(const QString &fileName, QIODevice &source) : FFileName(fileName) {
    QByteArray bytes;
    if (QString e = ReadAllLimited(source, fileName, MaxTextFileBytes, bytes); !e.isEmpty())
        readFailed(e);
    else
        parse(bytes);
}

void TIniFile::parse(const QByteArray &bytes) {
    QStringDecoder dec("windows-1251");
    const QString text = dec.decode(bytes);
    QStringList rows = text.split(QLatin1Char('\n'));
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    for (QString row : rows) {
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        Line l;
        l.text = row;
        const QString t = row.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            l.isSection = true;
            l.section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) &&
                   t.contains(QLatin1Char('='))) {
            const int eq = row.indexOf(QLatin1Char('='));
            l.key = row.left(eq).trimmed();
            l.value = row.mid(eq + 1).trimmed();
        }
        FLines.push_back(l);
    }
}

int TIniFile::findSection(const QString &section) const {
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].isSection && FLines[i].section.compare(section, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TIniFile::findKey(const QString &section, const QString &key) const {
    const int s = findSection(section);
    if (s < 0)
        return -1;
    for (size_t i = size_t(s) + 1; i < FLines.size() && !FLines[i].isSection; ++i)
        if (!FLines[i].key.isEmpty() && FLines[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const {
    const int i = findKey(section, key);
    return i < 0 ? def : FLines[size_t(i)].value;
}

int TIniFile::ParseInteger(const QString &text, bool *ok) {
    QString t = text.trimmed();
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) {
        neg = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    bool good = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&good, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&good, 16);
    else if (!t.isEmpty() && t[0].isDigit())
        v = t.toLongLong(&good, 10);
    // Hexadecimal colours such as $FF00000F fill all 32 bits; a decimal number must fit a
    // signed 32-bit integer.
    const bool hex =
        t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (good && (hex ? v > 0xFFFFFFFFLL : v > (neg ? 0x80000000LL : 0x7FFFFFFFLL)))
        good = false;
    if (ok)
        *ok = good;
    if (!good)
        return 0;
    return int(uint32_t(neg ? -v : v));
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const {
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    bool ok = false;
    const int v = ParseInteger(FLines[size_t(i)].value, &ok);
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const {
    return findKey(section, key) >= 0;
}

QStringList TIniFile::ReadSection(const QString &section) const {
    QStringList keys;
    const int s = findSection(section);
    if (s < 0)
        return keys;
    for (size_t i = size_t(s) + 1; i < FLines.size() && !FLines[i].isSection; ++i)
        if (!FLines[i].key.isEmpty())
            keys << FLines[i].key;
    return keys;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value) {
    const int k = findKey(section, key);
    if (k >= 0) {
        Line &l = FLines[size_t(k)];
        l.value = value;
        l.text = l.key + QLatin1Char('=') + value;
        return;
    }
    Line nl;
    nl.key = key;
    nl.value = value;
    nl.text = key + QLatin1Char('=') + value;
    int s = findSection(section);
    if (s < 0) {
        if (!FLines.empty() && !FLines.back().text.trimmed().isEmpty())
            FLines.push_back(Line{});
        Line sl;
        sl.isSection = true;
        sl.section = section;
        sl.text = QLatin1Char('[') + section + QLatin1Char(']');
        FLines.push_back(sl);
        FLines.push_back(nl);
        return;
    }
    // After the section's last key (before trailing blank lines).
    size_t pos = size_t(s) + 1;
    for (size_t i = size_t(s) + 1; i < FLines.size() && !FLines[i].isSection; ++i)
        if (!FLines[i].text.trimmed().isEmpty())
            pos = i + 1;
    FLines.insert(FLines.begin() + std::ptrdiff_t(pos), nl);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString &section, const QString &key) {
    const int k = findKey(section, key);
    if (k >= 0)
        FLines.erase(FLines.begin() + k);
}

QString TIniFile::UpdateFile() const {
    if (!FReadError.isEmpty() || WriteHeldBack(FFileName))
        return QCoreApplication::translate(
                   "IniFile", "Файл \"%1\" не был прочитан целиком и потому не перезаписывается "
                              "до выхода из игры.")
            .arg(FFileName);
    return WriteFileAtomically(FFileName, Bytes());
}

QByteArray TIniFile::Bytes() const {
    QString text;
    for (const Line &l : FLines)
        text += l.text + QStringLiteral("\r\n");
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}
