// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolLanguage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Env(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

// The messages of a .qm file as lrelease writes them: after the 16-byte magic, blocks of a tag
// byte and a big-endian length; the messages block (tag 0x69) holds each message as tagged
// fields up to an end tag: 3 the translation (UTF-16BE), 6 the source, 7 the context, 8 the
// comment (UTF-8), 5 and 9 four bytes of old data.
using Translations = std::map<std::pair<std::string, std::string>, std::string>;

uint32_t Read32(const unsigned char *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

std::string Utf16beToUtf8(const unsigned char *p, size_t bytes) {
    std::string out;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        uint32_t c = uint32_t(p[i]) << 8 | p[i + 1];
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes) {
            const uint32_t low = uint32_t(p[i + 2]) << 8 | p[i + 3];
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One message's fields from p up to its end tag; false on a field the reader does not know or
// one running past end.
bool ReadMessage(const unsigned char *&p, const unsigned char *end, Translations &into) {
    std::string context, source, translation;
    bool translated = false;
    while (p < end) {
        const unsigned char tag = *p++;
        if (tag == 1) {
            if (translated)
                into.emplace(std::make_pair(context, source), translation);
            return true;
        }
        if ((tag == 5 || tag == 9) && end - p >= 4) {
            p += 4;
            continue;
        }
        if ((tag != 3 && tag != 6 && tag != 7 && tag != 8) || end - p < 4)
            return false;
        const uint32_t len = Read32(p);
        p += 4;
        if (tag == 3 && len == 0xFFFFFFFFu)
            continue; // no translation
        if (len > size_t(end - p))
            return false;
        if (tag == 3 && !translated) {
            translation = Utf16beToUtf8(p, len);
            translated = true;
        } else if (tag == 6) {
            source.assign(reinterpret_cast<const char *>(p), len);
        } else if (tag == 7) {
            context.assign(reinterpret_cast<const char *>(p), len);
        }
        p += len;
    }
    return false;
}

Translations ReadQm(const std::filesystem::path &file) {
    static const unsigned char magic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                            0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
    Translations out;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 16 || std::memcmp(bytes.data(), magic, 16) != 0)
        return out;
    const unsigned char *p = bytes.data() + 16, *end = bytes.data() + bytes.size();
    while (end - p >= 5) {
        const unsigned char tag = *p;
        const uint32_t len = Read32(p + 1);
        p += 5;
        if (len > size_t(end - p))
            break;
        if (tag == 0x69) {
            const unsigned char *m = p, *mend = p + len;
            while (m < mend && ReadMessage(m, mend, out)) {
            }
        }
        p += len;
    }
    return out;
}

} // namespace

// In the program folder beside this program (the build folder), or in share/mozaika of the
// installation (from games/ or libexec/mozaika/).
std::string EnglishTranslationFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const fs::path dir = self.parent_path();
    for (const fs::path &folder : {dir, dir.parent_path() / "share" / "mozaika",
                                   dir.parent_path().parent_path() / "share" / "mozaika"}) {
        const fs::path qm = folder / "translations" / "mozaika_en.qm";
        if (fs::is_regular_file(qm, ec))
            return qm.string();
    }
    return {};
}

bool ToolSpeaksEnglish() {
    std::string locale = Env("LC_ALL");
    if (locale.empty())
        locale = Env("LC_MESSAGES");
    if (locale.empty())
        locale = Env("LANG");
    const bool plain =
        locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX";
    const std::string languages = Env("LANGUAGE");
    if (!plain && !languages.empty())
        locale = languages.substr(0, languages.find(':'));
    return locale.rfind("en", 0) == 0;
}

const char *ToolText(const char *context, const char *source) noexcept {
    // Also asked for the message that memory ran out: a translation that cannot be read then
    // leaves the Russian text.
    try {
        if (!ToolSpeaksEnglish())
            return source;
        const std::string file = EnglishTranslationFile();
        static const Translations english = file.empty() ? Translations() : ReadQm(file);
        const auto it = english.find({context, source});
        return it == english.end() || it->second.empty() ? source : it->second.c_str();
    } catch (...) {
        return source;
    }
}
