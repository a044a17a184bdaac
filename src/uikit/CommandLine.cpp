// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDirIterator>
#include <QIcon>

#include "Language.h"

// Answers the help and version options on standard output and gathers the window icon from the
// program's resources. The two texts are only marked for translation here; AnswerInfoOption looks
// them up at run time under the same "Program" context, after InstallTranslations has run.
static const char VersionText[] = QT_TRANSLATE_NOOP(
    "Program",
    "Лицензия: GNU GPL версии 3 или новее (GPL-3.0-or-later),\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>. Кроссворды, темы, картинки, звуки,\n"
    "музыка и справка: CC BY-SA 4.0, <https://creativecommons.org/licenses/by-sa/4.0/>.\n"
    "Это свободная программа: её можно изменять и распространять.\n"
    "Никаких гарантий не предоставляется.\n");

static const char HelpText[] = QT_TRANSLATE_NOOP(
    "Program", "Использование: mozaika [ФАЙЛ]\n"
               "Японские кроссворды (нонограммы).\n\n"
               "  ФАЙЛ           открыть после запуска: сохранённую игру (.mzs), набор\n"
               "                 кроссвордов (.mzc) или кроссворд (.non)\n"
               "  -h, --help     эта справка\n"
               "  -v, --version  версия и лицензия\n\n"
               "Игре нужен графический рабочий стол (X11 или Wayland). Параметры Qt\n"
               "(-platform, -display и другие) тоже принимаются.\n");

int AnswerInfoOption(int argc, char **argv) {
    if (argc < 2)
        return -1;
    const char *a = argv[1];
    const bool help = std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0;
    const bool version = std::strcmp(a, "--version") == 0 || std::strcmp(a, "-v") == 0;
    // Leaves before any application object is made, so the caller is free to make its own.
    if (!help && !version)
        return -1;
    // Lives only until the return; the translators are installed on it, so it has to come before
    // InstallTranslations.
    QCoreApplication core(argc, argv);
    InstallTranslations();
    const QString text = version ? QStringLiteral("mozaika " MOZAIKA_VERSION "\n") +
                                       QCoreApplication::translate("Program", VersionText)
                                 : QCoreApplication::translate("Program", HelpText);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Output may still sit in the buffer, so flushing here turns a failed write, such as to a full
    // disk, into exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Each PNG joins the same icon as one more size; with none found the icon stays null.
    while (it.hasNext())
        icon.addFile(it.next());
    return icon;
}
