// SPDX-License-Identifier: GPL-3.0-or-later
// render: a board as the main window shows it, written as a picture.

#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "BoardLook.h"
#include "CrossPole.h"
#include "SafeWrite.h"
#include "Tool.h"

namespace {

struct ToolRender {
    Q_DECLARE_TR_FUNCTIONS(ToolRender)
};

struct RenderArgs {
    QString collection, game, theme, output;
    int index = -1;
    QString indexText;
    int width = 0, height = 0;
    bool solved = false; // the picture itself as the marks
};

// Largest picture side accepted: far beyond any screen, small enough to stay in memory.
constexpr int MaxSide = 8192;

RenderArgs ParseRenderArgs(const QStringList &args) {
    RenderArgs r;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool takesValue = a == QLatin1String("--size") || a == QLatin1String("--game") ||
                                a == QLatin1String("--theme") || a == QLatin1String("-o");
        if (takesValue) {
            if (i + 1 >= args.size())
                throw ToolError(NeedsValue(a));
            const QString v = args[++i];
            if (a == QLatin1String("--size")) {
                const QStringList wh = v.split(u'x');
                if (wh.size() != 2)
                    throw ToolError(
                        ToolRender::tr("Размер записывается как ШИРИНАxВЫСОТА, а не \"%1\".")
                            .arg(v));
                r.width = ParseNumber(wh[0], ToolRender::tr("ширины"));
                r.height = ParseNumber(wh[1], ToolRender::tr("высоты"));
                if (r.width < 1 || r.height < 1 || r.width > MaxSide || r.height > MaxSide)
                    throw ToolError(ToolRender::tr("Размер %1 вне пределов 1..%2.")
                                        .arg(v, QString::number(MaxSide)));
            } else if (a == QLatin1String("--game")) {
                r.game = v;
            } else if (a == QLatin1String("--theme")) {
                r.theme = v;
            } else {
                r.output = v;
            }
        } else if (a == QLatin1String("--solved")) {
            r.solved = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw ToolError(UnknownOption(a, QStringLiteral("render")));
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        throw ToolError(ToolRender::tr("Команде render нужны файл коллекции и номер."));
    r.collection = positional[0];
    r.indexText = positional[1];
    if (r.solved && !r.game.isEmpty())
        throw ToolError(ToolRender::tr("Команде render нужно одно из --game и --solved."));
    if (r.width == 0)
        throw ToolError(NeedsSize(QStringLiteral("render")));
    if (r.output.isEmpty())
        throw ToolError(
            ToolRender::tr("Команде render нужен выходной файл: -o OUT.bmp или OUT.png."));
    return r;
}

const char *FormatOf(const QString &fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return "BMP";
    if (ext == QLatin1String("png"))
        return "PNG";
    throw ToolError(ToolRender::tr("Рисунок пишется в BMP или PNG, а у \"%1\" другое расширение.")
                        .arg(fileName));
}

// Marks of a saved game onto the loaded board: only the puzzle's cells and the clue positions
// that show a clue, and only codes the board knows.
void PutGame(TCrossPole &pole, const TGameRecord &game) {
    pole.CalcDigits();
    const TCrossModel &m = pole.Model();
    TGameRecord put{};
    m.TakeGame(put);
    for (int x = 0; x < m.WidthCr(); ++x)
        for (int y = 0; y < m.HeightCr(); ++y) {
            const uint8_t v = game.Cells[x][y];
            put.Cells[x][y] = v <= 17 || v == CodeCross || v == CodeQuestion ? v : 0;
        }
    const int L = m.LeftDigitCols(), T = m.TopDigitRows();
    for (int r = 1; r <= m.HeightCr(); ++r)
        for (int a = L - m.DigitCount(1, r) + 1; a <= L; ++a)
            put.RowStruck[a - 1][r - 1] = game.RowStruck[a - 1][r - 1] ? 1 : 0;
    for (int c = 1; c <= m.WidthCr(); ++c)
        for (int b = T - m.DigitCount(2, c) + 1; b <= T; ++b)
            put.ColStruck[b - 1][c - 1] = game.ColStruck[b - 1][c - 1] ? 1 : 0;
    pole.Session().PutGame(put);
}

// The puzzle's own picture as the marks: the board as it looks solved.
void PutSolution(TCrossPole &pole, const TCrossRecord &rec) {
    pole.CalcDigits();
    auto put = std::make_unique<TGameRecord>();
    pole.Model().TakeGame(*put);
    for (int x = 0; x < rec.Width; ++x)
        for (int y = 0; y < rec.Height; ++y)
            put->Cells[x][y] = rec.Picture[x][y] <= 17 ? rec.Picture[x][y] : 0;
    pole.Session().PutGame(*put);
}

} // namespace

int CmdRender(int argc, char **argv, const QStringList &args) {
    // The application first: the translation it installs says even a wrong argument in the
    // tool's language.
    QApplication app(argc, argv);
    QTranslator english;
    if (LoadEnglish(english))
        QCoreApplication::installTranslator(&english);
    const RenderArgs r = ParseRenderArgs(args);
    const char *format = FormatOf(r.output);
    const auto recs = LoadCollection(r.collection);
    const int index = ParseIndex(r.indexText, recs.size());
    auto game = std::make_unique<TGameRecord>();
    if (!r.game.isEmpty()) {
        if (QString e = ReadGameRecord(*game, r.game); !e.isEmpty())
            throw ToolError(e);
    }
    if (!r.theme.isEmpty() && !QFileInfo(r.theme).isFile())
        throw ToolError(ToolRender::tr("Файл темы \"%1\" не найден.").arg(r.theme));

    auto pole = std::make_unique<TCrossPole>();
    ApplyMainWindowBoardLook(*pole);
    if (!r.theme.isEmpty()) {
        if (QString e = pole->SetFileNameSkin(r.theme); !e.isEmpty())
            throw ToolError(e);
    }
    pole->resize(r.width, r.height);
    pole->LoadCross(recs[size_t(index)]);
    if (!r.game.isEmpty()) {
        const TCrossRecord &played = game->Cross;
        if (played.Width != pole->WidthCr() || played.Height != pole->HeightCr())
            Err(ToolRender::tr("%1: игра сохранена для кроссворда %2x%3, а номер %4 - %5x%6")
                    .arg(r.game, QString::number(played.Width), QString::number(played.Height),
                         QString::number(index), QString::number(pole->WidthCr()),
                         QString::number(pole->HeightCr())));
        PutGame(*pole, *game);
    }
    if (r.solved)
        PutSolution(*pole, recs[size_t(index)]);
    const QImage img = pole->Snapshot();
    if (img.isNull())
        throw ToolError(ToolRender::tr("Не удается нарисовать кроссворд в размере %1x%2.")
                            .arg(r.width)
                            .arg(r.height));
    // Into memory first: the file is then written whole, refused when it is not a regular one.
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, format);
    if (!w.write(img))
        throw ToolError(
            ToolRender::tr("Не удается записать файл \"%1\": %2").arg(r.output, w.errorString()));
    if (const QString e = WriteFileAtomically(r.output, buf.data()); !e.isEmpty())
        throw ToolError(e);
    return 0;
}
