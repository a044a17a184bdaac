// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small INI file: code page 1251, CR LF, section and key names compared without regard to
// case. Unknown sections, keys, comments and blank lines are kept as they are when one key is
// written, and the file is saved whole through a temporary file.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
  public:
    // Reads the file if it exists; a missing or unreadable file reads as empty. A file that
    // exists but cannot be read whole (a read error, not a regular file, too large) is never
    // written back during this run of the program: see ReadError and UpdateFile.
    explicit TIniFile(const QString &fileName);
    // The same with the text read from `source`, for a file already open.
    TIniFile(const QString &fileName, QIODevice &source);

    // Why the file could not be read whole; empty when it was (or does not exist).
    QString ReadError() const { return FReadError; }
    // Whether a read of this file failed earlier in this run, so it must not be rewritten.
    static bool WriteHeldBack(const QString &fileName);

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal with a leading '$' or "0x"; anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Read as an integer: non-zero is true; not a number gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSection(const QString &section) const; // key names in file order

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void DeleteKey(const QString &section, const QString &key);

    // Writes the whole file atomically; returns an error text, empty on success. Refuses when
    // the file could not be read whole in this run: what was read is not all it holds.
    [[nodiscard]] QString UpdateFile() const;
    // The bytes UpdateFile writes.
    QByteArray Bytes() const;

    // Parses an integer the way ReadInteger does; ok tells whether it was one.
    static int ParseInteger(const QString &text, bool *ok);

  private:
    struct Line {
        QString text; // the line as read (for comments and blanks) or rebuilt
        QString key;  // empty for a section header, comment or blank line
        QString value;
        bool isSection = false;
        QString section; // the section name when isSection
    };
    std::vector<Line> FLines;
    QString FFileName;
    QString FReadError;

    void parse(const QByteArray &bytes);
    void readFailed(const QString &error);

    // Index of the section header line, or -1.
    int findSection(const QString &section) const;
    // Index of the key line within the section, or -1.
    int findKey(const QString &section, const QString &key) const;
};
