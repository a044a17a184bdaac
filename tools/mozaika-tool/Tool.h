// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the companion command's subcommands.

#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "NonFormat.h"
#include "NonImport.h"
#include "Records.h"
#include "Solver.h"
#include "Ulodfile.h"

// A failure the user must hear about: printed on stderr, exit status 2.
struct ToolError : ToolFailure {
    explicit ToolError(const QString &message) : ToolFailure(message.toStdString()) {}
};

// The Qt half says its messages in the tool's language (ToolLanguage.h) through tr(), each
// file in a context of its own. LoadEnglish loads the game's English translation, for the
// application to install, when the locale asks for English; false otherwise.
bool LoadEnglish(QTranslator &english);
// Messages several commands share.
QString NeedsValue(const QString &option);
QString UnknownOption(const QString &option, const QString &cmd);
QString NeedsOutput(const QString &cmd);
QString NeedsSize(const QString &cmd);

// Prints a line on stdout or stderr in UTF-8.
void Out(const QString &line);
void Err(const QString &line);

// LoadCollectionFile, LoadRecordFile, ParseIndexText and ParseNumberText of Records.h.
std::vector<TCrossRecord> LoadCollection(const QString &fileName);
TCrossRecord LoadRecord(const QString &fileName, const QString &indexText, int &index);
int ParseIndex(const QString &text, size_t count);
int ParseNumber(const QString &text, const QString &what);
// "--jobs N" taken out of the arguments: N, or the number of cores without it.
int TakeJobs(QStringList &args);
// A whole text file of reasonable size (a puzzle or ".non" file), or an error; as UTF-8 text.
QByteArray ReadTextBytes(const QString &fileName);
QString ReadText(const QString &fileName);
// Puzzle sources: a file as given, a folder's *.txt files in path order, however deep.
QStringList SourceFiles(const QStringList &inputs);
// KindText and VerdictName of Records.h.
QString KindOf(const TCrossRecord &rec);
QString VerdictText(TSolveVerdict v);

int CmdExportNon(const QStringList &args);
int CmdImportNon(const QStringList &args);
int CmdBuildCollection(const QStringList &args);
int CmdGrade(const QStringList &args);
int CmdFix(const QStringList &args);
// "WxH" of the command line, or an error.
void ParseSize(const QString &text, int &width, int &height);
// Writes a collection whole through a temporary file, or throws the error; more records than
// a collection may hold are refused before anything is written.
void WriteRecords(const std::vector<TCrossRecord> &recs, const QString &fileName);
// What the readers of collections say of a file of more records than a collection may hold.
QString TooManyRecords(const QString &fileName);
// The board's colours as a palette.
const TPalette &GamePalette();
// A name or author for a 20-byte field, in code page 1251 ("?" for what has no place there);
// says on stderr what it had to change.
QString FitRecordText(const QString &text, const QString &source, const QString &what);
// The record import-non and import-xml make of a puzzle read from a file, after the checks
// both make (PuzzleProblem); a ToolError naming `where` otherwise.
TCrossRecord ImportedRecord(const TNonPuzzle &p, int level, const QString &where,
                            const char *goalName);
int CmdImportXml(const QStringList &args);
int CmdExportXml(const QStringList &args);
int CmdImportImage(const QStringList &args);
int CmdGenerate(const QStringList &args);
int CmdRender(int argc, char **argv, const QStringList &args);
