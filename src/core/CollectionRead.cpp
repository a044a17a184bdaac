// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionRead.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FillText(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string s;
    s.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            size_t(text[i + 1] - '1') < args.size()) {
            s += args.begin()[text[i + 1] - '1'];
            ++i;
        } else {
            s += text[i];
        }
    }
    return s;
}

std::string ValidUtf8(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = uint8_t(text[i]);
        size_t n = b < 0x80                 ? 1
                   : b >= 0xC2 && b <= 0xDF ? 2
                   : b >= 0xE0 && b <= 0xEF ? 3
                   : b >= 0xF0 && b <= 0xF4 ? 4
                                            : 0;
        if (n > 1) {
            if (i + n > text.size())
                n = 0;
            else {
                uint32_t c = b & (0x7F >> n);
                for (size_t k = 1; k < n && n; ++k) {
                    const auto t = uint8_t(text[i + k]);
                    if ((t & 0xC0) != 0x80)
                        n = 0;
                    c = c << 6 | (t & 0x3F);
                }
                // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
                if (n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)))
                    n = 0;
                if (n == 4 && (c < 0x10000 || c > 0x10FFFF))
                    n = 0;
            }
        }
        if (n == 0) {
            s += "\xEF\xBF\xBD";
            ++i;
        } else {
            s.append(text.substr(i, n));
            i += n;
        }
    }
    return s;
}

TRecordsRead ReadRecords(const TReadBytes &read, int64_t size, std::vector<TCrossRecord> &out,
                         size_t upTo) {
    TRecordsRead res;
    out.clear();
    constexpr int64_t MaxBytes = int64_t(MaxCollectionRecords) * int64_t(sizeof(TCrossRecord));
    const bool whole = upTo == AllRecords;
    auto tooBig = [&] {
        out.clear();
        out.shrink_to_fit();
        res.Failure = TReadFailure::TooBig;
        return res;
    };
    if (whole && size > MaxBytes)
        return tooBig();
    try {
        if (size >= 0)
            out.reserve(std::min(size_t(size / int64_t(sizeof(TCrossRecord))), upTo));
        TCrossRecord rec;
        size_t records = 0;
        while (records < upTo) {
            const int64_t got = read(reinterpret_cast<char *>(&rec), sizeof rec);
            if (got < 0) {
                res.Failure = TReadFailure::ReadError;
                res.FailedRecord = int(records + 1);
                break;
            }
            if (got < int64_t(sizeof rec))
                break; // a trailing piece is not a record
            if (++records > size_t(MaxCollectionRecords) && whole)
                return tooBig();
            if (CheckCrossRecord(rec).Fault == TRecordFault::None)
                out.push_back(rec);
            else
                ++res.Skipped;
        }
    } catch (const std::bad_alloc &) {
        out.clear();
        out.shrink_to_fit();
        res.Failure = TReadFailure::NoMemory;
    }
    return res;
}

TOpenedFile OpenRegularFile(const char *fileName) {
    TOpenedFile f;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever. The type is
    // checked on the open descriptor, so the file cannot be swapped in between.
    const int fd = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        f.Error = errno;
        f.Failure = f.Error == ENOENT ? TOpenFailure::Missing : TOpenFailure::Failed;
        return f;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        f.Failure = TOpenFailure::NotRegular;
        return f;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.Fd = fd;
    f.Size = int64_t(st.st_size);
    return f;
}

std::string OpenFailureText(const TOpenedFile &f, std::string_view fileName) {
    if (f.Failure == TOpenFailure::NotRegular)
        return FillText(ReadTexts::NotRegular, {ValidUtf8(fileName)});
    return FillText(ReadTexts::CannotOpen, {ValidUtf8(fileName), std::strerror(f.Error)});
}

int64_t ReadFullFd(int fd, char *data, int64_t size) {
    int64_t done = 0;
    while (done < size) {
        const ssize_t r = ::read(fd, data + done, size_t(size - done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        done += r;
    }
    return done;
}

TCollectionFileRead ReadCollectionFile(const std::string &fileName, std::vector<TCrossRecord> &out,
                                       size_t upTo) {
    TCollectionFileRead res;
    out.clear();
    const TOpenedFile f = OpenRegularFile(fileName.c_str());
    if (f.Failure != TOpenFailure::None) {
        res.Missing = f.Failure == TOpenFailure::Missing;
        res.Error = OpenFailureText(f, fileName);
        return res;
    }
    int error = 0;
    const TRecordsRead r = ReadRecords(
        [&](char *data, int64_t size) {
            const int64_t got = ReadFullFd(f.Fd, data, size);
            if (got < 0)
                error = errno;
            return got;
        },
        f.Size, out, upTo);
    ::close(f.Fd);
    res.Skipped = r.Skipped;
    const std::string shown = ValidUtf8(fileName);
    switch (r.Failure) {
    case TReadFailure::None:
        break;
    case TReadFailure::TooBig:
        res.Error = FillText(ReadTexts::TooBig, {shown, std::to_string(MaxCollectionRecords)});
        break;
    case TReadFailure::ReadError:
        res.Error = FillText(ReadTexts::ReadErrorAt,
                             {shown, std::to_string(r.FailedRecord), std::strerror(error)});
        break;
    case TReadFailure::NoMemory:
        res.Error = FillText(ReadTexts::NoMemory, {shown});
        break;
    }
    return res;
}
