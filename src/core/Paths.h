// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of the program's own files. Names inside files keep Windows backslashes ("\skins");
// they are converted here, and a missing name is looked up case-insensitively, component by
// component, because themes made on Windows spell "Black.BMP" for "black.bmp".
//
// The files the player's games change ("param.ini", "lider.dat", "history.txt", "quick.mzs",
// "theme.lst", "Ptheme.lst") stay beside the program where it runs from its own folder (the build
// folder, a portable copy, an old player's folder). An installed program never writes its folders,
// not even run by root: its player's files live in the user's data folder, made at the first start
// with copies of the program folder's files, and themes may be added to a "skins" folder there.

#include <random>

#include <QString>

// The folder of the program's data: the program file's own folder when it holds the data (the
// build folder, a portable copy), else ../share/mozaika beside it (an installed program).
// Tests may point it elsewhere with SetProgramFolder.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// Where the data of a program file in exeFolder lies, and whether that is an installed
// program's (../share/mozaika) rather than the program's own folder.
struct ProgramLayout {
    QString Folder;
    bool Installed = false;
};
ProgramLayout ProgramLayoutOf(const QString &exeFolder);

// Whether the player's files are kept in the program folder: decided by how the program was
// installed (its own folder or a folder given by SetProgramFolder: yes; an installed prefix:
// no), never by trying to write there, so root's installed game leaves its folders alone too.
// The environment variable MOZAIKA_PROGRAM_FOLDER_READ_ONLY=1 makes any folder count as an
// installed one's; checks use it to play an installed game from a build folder.
bool ProgramFolderWritable();

// The user's data folder (QStandardPaths::AppDataLocation of "mozaika"), used only while the
// program folder is an installed one's. Not created here.
QString UserFolder();

// ProgramFolder() + name, name written as "\param.ini" or "\WAV\3.wav". For an installed
// program, the player's own files and "\skins" name the user's folder (made and seeded
// on first use), and "\skins\..." a theme there if it exists, else in the program folder.
QString ProgramPath(const QString &backslashName);

// Whether folder is a themes folder: the program's "skins", or the user's while it is in use.
bool IsSkinsFolder(const QString &folder);

// Where the dialogs for saved games and pictures start: the program folder when the player's
// files are kept there, else the user's documents folder (the home folder when there is none).
QString FileDialogFolder();

// A path with backslashes turned into '/' and, where the exact name is missing, each missing
// component replaced by an existing one that differs only in case.
QString ResolvePath(const QString &path);

// The program's pseudo-random generator, seeded once by the main window (tests seed it).
std::mt19937 &ProgramRandom();
