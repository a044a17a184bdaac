// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of mozaika-tool with no Qt: collections read, record indexes, info and check, and
// starting the Qt half for the other commands. Both mozaika-tool and its Qt half use it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CrossRecord.h"
#include "Solver.h"

// A failure the user must hear about: printed on stderr, exit status 2.
struct ToolFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Prints a line (UTF-8) on stdout, at once, or on stderr. Output that cannot be written throws
// a ToolFailure that says so.
void OutLine(std::string_view line);
void OutBytes(std::string_view bytes);
void ErrLine(std::string_view line);
// Flushes and closes stdout at the end of a command: returns `status`, or 2 (with a message)
// when any output was lost.
int FinishOutput(int status);

// Reads a collection; a missing or unreadable file is an error, skipped records are reported.
std::vector<TCrossRecord> LoadCollectionFile(const std::string &fileName);
// The record of a collection a command line's index names, reading the file only as far as
// that record where the records before it are all sound; `index` receives the number.
TCrossRecord LoadRecordFile(const std::string &fileName, const std::string &indexText, int &index);
// A non-negative integer argument (digits only, as QString::toInt reads them), or an error
// naming `what`.
int ParseNumberText(std::string_view text, std::string_view what);
// A record index given on the command line, within the collection.
int ParseIndexText(std::string_view text, size_t count);
// The value of --jobs (at least 1); the arguments without "--jobs N", `jobs` receiving N or,
// without it, the number of cores.
int ParseJobsText(std::string_view text);
std::vector<std::string> TakeJobsOption(const std::vector<std::string> &args, int &jobs);
// "bw" or "colour(N)"; "unique", "multiple", "none" or "unknown".
std::string KindText(const TCrossRecord &rec);
const char *VerdictName(TSolveVerdict v);

// info and check; the arguments after the command.
int RunInfo(const std::vector<std::string> &args);
int RunCheck(const std::vector<std::string> &args);

// Runs the helper program `name` (beside this program, or in libexec/mozaika once installed)
// in this process's place with the same arguments; returns its exit status where the system
// cannot replace a process. Throws when it cannot be started.
int RunHelper(const char *name, char **argv);
