#pragma once
// Paths of the program's own files. Names inside files keep Windows backslashes ("\skins");
// they are converted here, and a missing name is looked up case-insensitively, component by
// component, because themes made on Windows spell "Black.BMP" for "black.bmp".
//
// The files the player's games change ("param.ini", "lider.dat", "history.txt", "quick.mzs",
// "theme.lst", "Ptheme.lst") stay beside the program when its folder can be written (the build
// folder, a portable copy, an old player's folder). An installed program's folder cannot be: then
// they live in the user's data folder, made at the first start with copies of the program folder's
// files, and themes may be added to a "skins" folder there as well.

#include <random>

#include <QString>

// The folder of the program's data: the program file's own folder when it holds the data (the
// build folder, a portable copy), else ../share/mozaika beside it (an installed program).
// Tests may point it elsewhere with SetProgramFolder.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// Whether the program's own files may be written beside it. The folder must grant write
// access and take a probe file (which also catches a read-only mount or a share that refuses
// what the permission bits allow). Decided once for each folder. The environment variable
// MOZAIKA_PROGRAM_FOLDER_READ_ONLY=1 makes any folder count as read-only: root writes through
// read-only permission bits, so checks run as root use it to see what an ordinary user sees.
bool ProgramFolderWritable();

// The user's data folder (QStandardPaths::AppDataLocation of "mozaika"), used only while the
// program folder is read-only. Not created here.
QString UserFolder();

// ProgramFolder() + name, name written as "\param.ini" or "\WAV\3.wav". With a read-only
// program folder, the player's own files and "\skins" name the user's folder (made and seeded
// on first use), and "\skins\..." a theme there if it exists, else in the program folder.
QString ProgramPath(const QString &backslashName);

// Whether folder is a themes folder: the program's "skins", or the user's while it is in use.
bool IsSkinsFolder(const QString &folder);

// Where the dialogs for saved games and pictures start: the program folder when it can be
// written, else the user's documents folder (the home folder when there is none).
QString FileDialogFolder();

// A path with backslashes turned into '/' and, where the exact name is missing, each missing
// component replaced by an existing one that differs only in case.
QString ResolvePath(const QString &path);

// The program's pseudo-random generator, seeded once by the main window (tests seed it).
std::mt19937 &ProgramRandom();
