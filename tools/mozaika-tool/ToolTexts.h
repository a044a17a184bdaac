// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts mozaika-tool and its Qt half (mozaika-convert, mozaika-render) both show, in the
// tool's language through Said (ToolLanguage). %1, %2 are filled by FillText or QString::arg.

#include "ToolLanguage.h"

// Marks the texts for lupdate; the same definition as Qt's, for the half without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace ToolTexts {
inline constexpr char Usage[] = QT_TRANSLATE_NOOP(
    "ToolTexts",
    "Использование:\n"
    "  mozaika-tool info FILE.mzc\n"
    "  mozaika-tool check FILE.mzc [INDEX] [--clues-only] [--jobs N]\n"
    "  mozaika-tool export-non FILE.mzc INDEX\n"
    "  mozaika-tool import-non FILE.non... -o OUT.mzc [--level N]\n"
    "  mozaika-tool export-xml FILE.mzc [INDEX]\n"
    "  mozaika-tool import-xml FILE.xml... -o OUT.mzc [--level N]\n"
    "  mozaika-tool build-collection SRC_DIR|FILE.txt... -o OUT.mzc [--jobs N]\n"
    "  mozaika-tool grade SRC_DIR|FILE.txt... [--jobs N]\n"
    "  mozaika-tool fix SRC_DIR|FILE.txt... [--max-changes N]\n"
    "  mozaika-tool generate --size WxH [--colours N] [--grade G] [--seed S] -o OUT.mzc "
    "[--count K]\n"
    "  mozaika-tool import-image PICTURE -o OUT.mzc --size WxH [--colours N] [--threshold T] "
    "[--cleanup N] [--stretch] [--name NAME]\n"
    "  mozaika-tool render FILE.mzc INDEX --size WxH [--game SAVED.mzs | --solved] "
    "[--theme PATH/skin.mzs] -o OUT.bmp|OUT.png\n"
    "  mozaika-tool --help | --version\n");
inline constexpr char Version[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Лицензия: GNU GPL версии 3 или новее (GPL-3.0-or-later).\n"
                                   "Это свободная программа: её можно изменять и распространять.\n"
                                   "Никаких гарантий не предоставляется.\n");

inline constexpr char NotFound[] = QT_TRANSLATE_NOOP("ToolTexts", "Файл \"%1\" не найден.");
inline constexpr char IsFolder[] =
    QT_TRANSLATE_NOOP("ToolTexts", "\"%1\" - папка, а не файл коллекции.");
inline constexpr char NotRegular[] = QT_TRANSLATE_NOOP("ToolTexts", "\"%1\" - не обычный файл.");
inline constexpr char TrailingPiece[] =
    QT_TRANSLATE_NOOP("ToolTexts", "%1: в конце файла неполная запись (%2 байт), она пропущена");
inline constexpr char Skipped[] =
    QT_TRANSLATE_NOOP("ToolTexts", "%1: пропущено записей с ошибками: %2");
inline constexpr char BadValue[] = QT_TRANSLATE_NOOP("ToolTexts", "Неверное значение %1: \"%2\".");
inline constexpr char OfIndex[] = QT_TRANSLATE_NOOP("ToolTexts", "номера");
inline constexpr char OfJobs[] = QT_TRANSLATE_NOOP("ToolTexts", "числа потоков");
inline constexpr char NeedsValue[] = QT_TRANSLATE_NOOP("ToolTexts", "После %1 нужно значение.");
inline constexpr char IndexOutside[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Номер %1 вне коллекции (записей: %2).");
inline constexpr char InfoArguments[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Команде info нужен один файл коллекции.");
inline constexpr char CheckArguments[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Команде check нужен файл коллекции и, может быть, номер.");
inline constexpr char CannotStart[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Не удалось запустить \"%1\".");
inline constexpr char NoMemoryFor[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Недостаточно памяти для команды %1; файлы не изменены.");
inline constexpr char UnknownCommand[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Неизвестная команда \"%1\".\n%2");
inline constexpr char Failed[] = QT_TRANSLATE_NOOP("ToolTexts", "Ошибка: %1");
inline constexpr char OutputLost[] =
    QT_TRANSLATE_NOOP("ToolTexts", "Не удалось записать вывод команды: %1.");
} // namespace ToolTexts

// A text of ToolTexts in the tool's language.
inline const char *Said(const char *text) noexcept {
    return ToolText("ToolTexts", text);
}
