#pragma once
// The texts mozaika-tool and its Qt half (mozaika-convert, mozaika-render) both show; the tool
// speaks Russian only. %1, %2 are filled by FillText or QString::arg.

namespace ToolTexts {
inline constexpr char Usage[] =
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
    "  mozaika-tool render FILE.mzc INDEX --size WxH [--game SAVED.mzs] [--theme PATH/skin.mzs] "
    "-o OUT.bmp|OUT.png\n";

inline constexpr char NotFound[] = "Файл \"%1\" не найден.";
inline constexpr char IsFolder[] = "\"%1\" - папка, а не файл коллекции.";
inline constexpr char NotRegular[] = "\"%1\" - не обычный файл.";
inline constexpr char TrailingPiece[] =
    "%1: в конце файла неполная запись (%2 байт), она пропущена";
inline constexpr char Skipped[] = "%1: пропущено записей с ошибками: %2";
inline constexpr char BadValue[] = "Неверное значение %1: \"%2\".";
inline constexpr char OfIndex[] = "номера";
inline constexpr char OfJobs[] = "числа потоков";
inline constexpr char NeedsValue[] = "После %1 нужно значение.";
inline constexpr char IndexOutside[] = "Номер %1 вне коллекции (записей: %2).";
inline constexpr char InfoArguments[] = "Команде info нужен один файл коллекции.";
inline constexpr char CheckArguments[] = "Команде check нужен файл коллекции и, может быть, номер.";
inline constexpr char CannotStart[] = "Не удалось запустить \"%1\".";
inline constexpr char NoMemoryFor[] = "Недостаточно памяти для команды %1; файлы не изменены.";
inline constexpr char Failed[] = "Ошибка: %1";
inline constexpr char OutputLost[] = "Не удалось записать вывод команды: %1.";
} // namespace ToolTexts
