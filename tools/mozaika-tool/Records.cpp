// SPDX-License-Identifier: GPL-3.0-or-later
#include "Records.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "CollectionRead.h"
#include "Grade.h"
#include "LineRuns.h"
#include "Parallel.h"
#include "ToolTexts.h"

namespace {
// Output that cannot be written (a full disk, a closed file) fails the command: a listing or
// an export cut short must not pass for a whole one. Said once.
bool outputLost = false;

[[noreturn]] void OutputFailed(int error) {
    outputLost = true;
    throw ToolFailure(FillText(Said(ToolTexts::OutputLost), {std::strerror(error ? error : EIO)}));
}
} // namespace

void OutBytes(std::string_view bytes) {
    if (outputLost)
        return;
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        OutputFailed(errno);
    if (std::fflush(stdout) != 0)
        OutputFailed(errno);
}

void OutLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    OutBytes(text); // a long check shows its progress line by line
}

int FinishOutput(int status) {
    if (!outputLost) {
        errno = 0;
        bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
        int error = errno;
        // The close is where a file system that writes late reports the loss.
        if (std::fclose(stdout) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            outputLost = true;
            ErrLine(FillText(Said(ToolTexts::OutputLost), {std::strerror(error ? error : EIO)}));
        }
    }
    return outputLost && status == 0 ? 2 : status;
}

void ErrLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

namespace {

[[noreturn]] void Fail(std::string message) {
    throw ToolFailure(message);
}

// A collection is an ordinary file: a device or a pipe may never end. Returns its size.
int64_t CollectionFile(const std::string &fileName) {
    struct stat st = {};
    const std::string shown = ValidUtf8(fileName);
    if (::stat(fileName.c_str(), &st) != 0)
        Fail(FillText(Said(ToolTexts::NotFound), {shown}));
    if (S_ISDIR(st.st_mode))
        Fail(FillText(Said(ToolTexts::IsFolder), {shown}));
    if (!S_ISREG(st.st_mode))
        Fail(FillText(Said(ToolTexts::NotRegular), {shown}));
    return int64_t(st.st_size);
}

void WarnTrailingPiece(int64_t size, const std::string &fileName) {
    if (size % int64_t(sizeof(TCrossRecord)) != 0)
        ErrLine(
            FillText(Said(ToolTexts::TrailingPiece),
                     {ValidUtf8(fileName), std::to_string(size % int64_t(sizeof(TCrossRecord)))}));
}

std::vector<TCrossRecord> LoadCollectionOf(const std::string &fileName, int64_t size) {
    std::vector<TCrossRecord> recs;
    const TCollectionFileRead r = ReadCollectionFile(fileName, recs);
    if (!r.Error.empty())
        Fail(r.Error);
    WarnTrailingPiece(size, fileName);
    if (r.Skipped > 0)
        ErrLine(
            FillText(Said(ToolTexts::Skipped), {ValidUtf8(fileName), std::to_string(r.Skipped)}));
    return recs;
}

// A record's text as one tab-separated field: control characters would break the line.
std::string Field(const char (&field)[20]) {
    std::string s = RecordTextUtf8(field);
    for (char &c : s)
        if (uint8_t(c) < 0x20 || c == 0x7F)
            c = ' ';
    return s;
}

std::string Joined(std::initializer_list<std::string_view> fields) {
    std::string s;
    bool first = true;
    for (std::string_view f : fields) {
        if (!first)
            s += '\t';
        s += f;
        first = false;
    }
    return s;
}

} // namespace

std::vector<TCrossRecord> LoadCollectionFile(const std::string &fileName) {
    return LoadCollectionOf(fileName, CollectionFile(fileName));
}

TCrossRecord LoadRecordFile(const std::string &fileName, const std::string &indexText, int &index) {
    const int64_t size = CollectionFile(fileName);
    index = ParseNumberText(indexText, Said(ToolTexts::OfIndex));
    // The records up to this one through the same reader: when none of them is left out, the
    // record's number is its place in the file, and the rest of the file is not needed.
    if (index < MaxCollectionRecords) {
        std::vector<TCrossRecord> recs;
        const TCollectionFileRead r = ReadCollectionFile(fileName, recs, size_t(index) + 1);
        if (r.Error.empty() && r.Skipped == 0 && recs.size() == size_t(index) + 1) {
            WarnTrailingPiece(size, fileName);
            return recs.back();
        }
    }
    // Records left out, an index past the end, a read error: the whole file, as every
    // command reads it, with its messages.
    const auto recs = LoadCollectionOf(fileName, size);
    index = ParseIndexText(indexText, recs.size());
    return recs[size_t(index)];
}

int ParseNumberText(std::string_view text, std::string_view what) {
    // Digits, perhaps after a minus: "-0" is 0, as toInt reads it; no sign "+", no spaces.
    std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    bool ok = !digits.empty();
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        v = std::min(v * 10 + (c - '0'), (long long)INT_MAX + 1);
    }
    if (digits.size() != text.size() && v != 0)
        ok = false; // negative
    if (!ok || v > INT_MAX)
        Fail(FillText(Said(ToolTexts::BadValue), {what, ValidUtf8(text)}));
    return int(v);
}

int ParseIndexText(std::string_view text, size_t count) {
    const int i = ParseNumberText(text, Said(ToolTexts::OfIndex));
    if (size_t(i) >= count)
        Fail(FillText(Said(ToolTexts::IndexOutside), {std::to_string(i), std::to_string(count)}));
    return i;
}

std::string KindText(const TCrossRecord &rec) {
    const int n = CountColors(rec);
    return n == 1 ? "bw" : "colour(" + std::to_string(n) + ")";
}

const char *VerdictName(TSolveVerdict v) {
    switch (v) {
    case TSolveVerdict::Unique:
        return "unique";
    case TSolveVerdict::Multiple:
        return "multiple";
    case TSolveVerdict::Unknown:
        return "unknown";
    case TSolveVerdict::None:
        break;
    }
    return "none";
}

int RunInfo(const std::vector<std::string> &args) {
    if (args.size() != 1)
        Fail(Said(ToolTexts::InfoArguments));
    const auto recs = LoadCollectionFile(args[0]);
    for (size_t i = 0; i < recs.size(); ++i) {
        const TCrossRecord &r = recs[i];
        OutLine(Joined({std::to_string(i), Field(r.Name), Field(r.Author), std::to_string(r.Level),
                        std::to_string(r.Width) + "x" + std::to_string(r.Height), KindText(r)}));
    }
    return 0;
}

int ParseJobsText(std::string_view text) {
    const int jobs = ParseNumberText(text, Said(ToolTexts::OfJobs));
    if (jobs < 1)
        Fail(FillText(Said(ToolTexts::BadValue), {Said(ToolTexts::OfJobs), ValidUtf8(text)}));
    return jobs;
}

std::vector<std::string> TakeJobsOption(const std::vector<std::string> &args, int &jobs) {
    jobs = DefaultJobs();
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--jobs") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size())
            Fail(FillText(Said(ToolTexts::NeedsValue), {args[i]}));
        jobs = ParseJobsText(args[++i]);
    }
    return rest;
}

int RunCheck(const std::vector<std::string> &allArgs) {
    int jobs = 1;
    std::vector<std::string> args = TakeJobsOption(allArgs, jobs);
    // From the clues alone, as an imported puzzle without a picture is solved.
    const auto cluesOnly = std::find(args.begin(), args.end(), "--clues-only");
    const bool withPicture = cluesOnly == args.end();
    if (!withPicture)
        args.erase(cluesOnly);
    if (args.size() < 1 || args.size() > 2)
        Fail(Said(ToolTexts::CheckArguments));
    std::vector<TCrossRecord> recs;
    size_t from = 0;
    if (args.size() == 2) {
        // One record: the file is read only as far as it.
        int index = 0;
        recs.push_back(LoadRecordFile(args[0], args[1], index));
        from = size_t(index);
    } else {
        recs = LoadCollectionFile(args[0]);
    }
    struct Checked {
        TSolveResult result;
        double ms;
        int grade;
    };
    bool allUnique = true;
    OrderedParallelMap(
        recs.size(), jobs,
        [&](size_t k) {
            const auto t0 = std::chrono::steady_clock::now();
            TSolveOptions options;
            if (withPicture)
                options.Known = SolutionOfRecord(recs[k]);
            const TPuzzleClues clues = CluesOfRecord(recs[k]);
            TSolveResult r = SolvePuzzle(clues, options);
            const int grade = PuzzleGrade(clues, r);
            const std::chrono::duration<double, std::milli> ms =
                std::chrono::steady_clock::now() - t0;
            return Checked{std::move(r), ms.count(), grade};
        },
        [&](size_t k, const Checked &c) {
            const TSolveResult &r = c.result;
            allUnique = allUnique && r.Verdict == TSolveVerdict::Unique;
            char time[32];
            std::snprintf(time, sizeof time, "%.1fms", c.ms);
            OutLine(Joined({std::to_string(from + k), Field(recs[k].Name), VerdictName(r.Verdict),
                            r.ByLines ? "lines" : "search", std::to_string(c.grade), time}));
        });
    return allUnique ? 0 : 1;
}

int RunHelper(const char *name, char **argv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(argv[0], ec);
    // Beside this program in the build folder, in libexec/mozaika once installed.
    fs::path helper = self.parent_path() / name;
    if (!fs::exists(helper, ec))
        helper = self.parent_path().parent_path() / "libexec" / "mozaika" / name;
#ifdef _WIN32
    if (const intptr_t code = _spawnv(_P_WAIT, helper.string().c_str(), argv); code >= 0)
        return int(code);
#else
    ::execv(helper.c_str(), argv);
#endif
    Fail(FillText(Said(ToolTexts::CannotStart), {helper.string()}));
}
