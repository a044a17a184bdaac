// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a collection's records, with no Qt: the one reading loop of the format (the size
// limit, a trailing piece, records that break the rules, read errors, reading only as far as
// a record), over any source of bytes or a plain file, and the texts of what can go wrong.
// ReadCollection (Ulodfile.h) and mozaika-tool both read through it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "CrossRecord.h"

// Marks the texts for lupdate; the Qt side translates them, the Qt-free side shows them as
// they are. Qt's own definition is the same.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The messages of reading, each in its translation context.
namespace ReadTexts {
inline constexpr char TooBig[] = QT_TRANSLATE_NOOP(
    "Ulodfile", "Файл \"%1\" слишком большой для набора кроссвордов: в наборе может быть не "
                "больше %2 записей.");
inline constexpr char ReadErrorAt[] =
    QT_TRANSLATE_NOOP("Ulodfile", "Ошибка чтения файла \"%1\" (запись %2): %3");
inline constexpr char NoMemory[] =
    QT_TRANSLATE_NOOP("Ulodfile", "Недостаточно памяти для чтения файла \"%1\".");
inline constexpr char CannotOpen[] =
    QT_TRANSLATE_NOOP("SafeRead", "Не удается открыть файл \"%1\": %2");
inline constexpr char NotRegular[] = QT_TRANSLATE_NOOP(
    "SafeRead", "\"%1\" - не обычный файл (устройство, канал или папка), он не читается.");
} // namespace ReadTexts

// The text with %1, %2 ... %9 replaced by the arguments in one pass (an argument holding "%2"
// stays as it is), as QString::arg with several arguments does.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> args);

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD, as
// Qt decodes such bytes: names from the command line shown in messages.
std::string ValidUtf8(std::string_view text);

enum class TReadFailure : uint8_t { None, TooBig, ReadError, NoMemory };

struct TRecordsRead {
    TReadFailure Failure = TReadFailure::None;
    int Skipped = 0;      // records that break the rules and were left out
    int FailedRecord = 0; // with ReadError: the record, from 1, the read failed in
};

// Reads up to `size` bytes into `data`, fewer only at the end; -1 on a read error.
using TReadBytes = std::function<int64_t(char *data, int64_t size)>;

constexpr size_t AllRecords = SIZE_MAX;

// Reads the records of a collection into `out` (emptied first): at most `upTo` records, all
// of them by default. `size` is the source's size in bytes, -1 when it is not known (a pipe).
// Reading it all, a source over MaxCollectionRecords records is refused, by its size before
// anything is read where it is known. A trailing piece shorter than a record is not a record.
// After a read error the records before it stay in `out`; after TooBig or NoMemory none do.
[[nodiscard]] TRecordsRead ReadRecords(const TReadBytes &read, int64_t size,
                                       std::vector<TCrossRecord> &out, size_t upTo = AllRecords);

enum class TOpenFailure : uint8_t { None, Missing, Failed, NotRegular };

struct TOpenedFile {
    int Fd = -1; // open for reading when Failure is None
    TOpenFailure Failure = TOpenFailure::None;
    int Error = 0;    // errno of a failed open
    int64_t Size = 0; // bytes
};

// Opens a regular file (a link to one is followed) for reading; a FIFO or a device is refused
// without waiting on it.
[[nodiscard]] TOpenedFile OpenRegularFile(const char *fileName);
// The message of a failed open, naming the file as given (ValidUtf8).
std::string OpenFailureText(const TOpenedFile &f, std::string_view fileName);
// Exactly `size` bytes from fd unless the end comes first; -1 on a read error (errno says
// which).
int64_t ReadFullFd(int fd, char *data, int64_t size);

struct TCollectionFileRead {
    int Skipped = 0;
    bool Missing = false;
    std::string Error; // the message, UTF-8; empty when none
};

// ReadCollection of Ulodfile.h without Qt: the same rules, the same messages (untranslated,
// the name shown through ValidUtf8). A missing file reads as empty and sets Missing (Error names it
// too).
[[nodiscard]] TCollectionFileRead ReadCollectionFile(const std::string &fileName,
                                                     std::vector<TCrossRecord> &out,
                                                     size_t upTo = AllRecords);
