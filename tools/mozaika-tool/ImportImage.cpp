// SPDX-License-Identifier: GPL-3.0-or-later
// import-image: a picture made into a one-puzzle collection, with the solver's verdict on it.

#include <algorithm>

#include <QFileInfo>

#include "ImageImport.h"
#include "NonFormat.h"
#include "Tool.h"

namespace {
struct ToolImportImage {
    Q_DECLARE_TR_FUNCTIONS(ToolImportImage)
};
} // namespace

int CmdImportImage(const QStringList &args) {
    TImageImportOptions o;
    QString input, output, name;
    bool haveSize = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--stretch")) {
            o.KeepAspect = false;
            continue;
        }
        const bool takesValue = a == QLatin1String("-o") || a == QLatin1String("--size") ||
                                a == QLatin1String("--colours") ||
                                a == QLatin1String("--threshold") ||
                                a == QLatin1String("--cleanup") || a == QLatin1String("--name");
        if (takesValue) {
            if (i + 1 >= args.size())
                throw ToolError(NeedsValue(a));
            const QString v = args[++i];
            if (a == QLatin1String("-o")) {
                output = v;
            } else if (a == QLatin1String("--size")) {
                ParseSize(v, o.Width, o.Height);
                if (o.Width < 1 || o.Width > 100 || o.Height < 1 || o.Height > 100)
                    throw ToolError(ToolImportImage::tr("Размер %1 вне пределов 1..100.").arg(v));
                haveSize = true;
            } else if (a == QLatin1String("--colours")) {
                o.Colors = ParseNumber(v, ToolImportImage::tr("числа цветов"));
                if (o.Colors < 1 || o.Colors > 17)
                    throw ToolError(ToolImportImage::tr("Число цветов должно быть от 1 до 17."));
            } else if (a == QLatin1String("--threshold")) {
                o.Threshold = ParseNumber(v, ToolImportImage::tr("порога"));
                if (o.Threshold > 255)
                    throw ToolError(ToolImportImage::tr("Порог должен быть от 0 до 255."));
            } else if (a == QLatin1String("--cleanup")) {
                o.Cleanup = ParseNumber(v, ToolImportImage::tr("очистки"));
                if (o.Cleanup > MaxCleanup)
                    throw ToolError(
                        ToolImportImage::tr("Очистка должна быть от 0 до %1.").arg(MaxCleanup));
            } else {
                name = v;
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw ToolError(UnknownOption(a, QStringLiteral("import-image")));
        } else if (input.isEmpty()) {
            input = a;
        } else {
            throw ToolError(ToolImportImage::tr("Команде import-image нужна одна картинка."));
        }
    }
    if (input.isEmpty())
        throw ToolError(ToolImportImage::tr("Команде import-image нужна картинка."));
    if (output.isEmpty())
        throw ToolError(NeedsOutput(QStringLiteral("import-image")));
    if (!haveSize)
        throw ToolError(NeedsSize(QStringLiteral("import-image")));
    QImage image;
    if (QString e = LoadImageFile(input, image); !e.isEmpty())
        throw ToolError(e);
    TImagePuzzle p;
    if (QString e = ImageToPuzzle(image, o, GamePalette(), p); !e.isEmpty())
        throw ToolError(QStringLiteral("%1: %2").arg(input, e));
    TCrossRecord rec{};
    SetRecordPicture(rec, p.Width, p.Height, p.Picture);
    if (MaxRunsPerLine(rec) > MaxCluesPerLine)
        throw ToolError(ToolImportImage::tr("%1: в строке или столбце больше %2 чисел; возьмите "
                                            "меньший размер или меньше цветов. Коллекция не "
                                            "записана.")
                            .arg(input)
                            .arg(MaxCluesPerLine));
    if (CountColors(rec) == 0)
        throw ToolError(ToolImportImage::tr("%1: на картинке ничего не осталось, кроме фона; "
                                            "попробуйте другой порог. Коллекция не записана.")
                            .arg(input));
    const TSolveResult r = SolvePuzzle(CluesOfRecord(rec));
    SetRecordText(rec.Name,
                  FitRecordText(name.isEmpty() ? QFileInfo(input).completeBaseName() : name, input,
                                ToolImportImage::tr("название")));
    SetRecordText(rec.Author, QString());
    rec.Level = uint8_t(std::clamp(r.Grade, 1, 5));
    WriteRecords({rec}, output);
    Out(QStringList{RecordText(rec.Name), QStringLiteral("%1x%2").arg(p.Width).arg(p.Height),
                    KindOf(rec), VerdictText(r.Verdict), QString::number(r.Grade)}
            .join(u'\t'));
    return r.Verdict == TSolveVerdict::Unique ? 0 : 1;
}
