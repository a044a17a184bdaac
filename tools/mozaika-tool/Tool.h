#pragma once
// Shared pieces of the companion command's subcommands.

#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "Ulodfile.h"

// A failure the user must hear about: printed on stderr, exit status 2.
struct ToolError : std::runtime_error {
    explicit ToolError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Prints a line on stdout or stderr in UTF-8.
void Out(const QString &line);
void Err(const QString &line);

// Reads a collection; a missing or unreadable file is an error, skipped records are reported.
std::vector<TCrossRecord> LoadCollection(const QString &fileName);
// A record index given on the command line, within the collection.
int ParseIndex(const QString &text, size_t count);
// A non-negative integer argument, or an error naming `what`.
int ParseNumber(const QString &text, const QString &what);

int CmdInfo(const QStringList &args);
int CmdCheck(const QStringList &args);
int CmdExportNon(const QStringList &args);
int CmdImportNon(const QStringList &args);
int CmdBuildCollection(const QStringList &args);
int CmdRender(int argc, char **argv, const QStringList &args);
