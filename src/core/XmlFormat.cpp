// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlFormat.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Solver.h"

namespace {

// Characters for the colour numbers in a written picture: '.' is the background.
QChar CharOf(int colour) {
    static const char chars[] = ".XabcdefghijklmnopqABCDEFGHIJKLMNOPQ";
    return QLatin1Char(chars[colour]);
}

QString Hex(uint32_t bgr) { // $00BBGGRR to RRGGBB
    return QString::asprintf("%02x%02x%02x", unsigned(bgr & 0xFF), unsigned(bgr >> 8 & 0xFF),
                             unsigned(bgr >> 16 & 0xFF));
}

QString ColourName(int colour, bool colored) {
    if (colour == 0)
        return QStringLiteral("white");
    return colored ? QStringLiteral("color%1").arg(colour) : QStringLiteral("black");
}

constexpr int MaxDepth = 16;       // puzzleset > puzzle > clues > line > count is five
constexpr int MaxPuzzles = 10000;  // many collections' worth
constexpr int MaxColours = 256;    // definitions in one puzzle
constexpr int MaxLines = 100;      // the board's largest side
constexpr int MaxCounts = 100;     // a colour line may have a run per cell
constexpr int MaxTextChars = 4096; // of any one element's text, a picture's rows apart
constexpr int MaxAttributes = 32;  // of one element: the format's have three at most
constexpr qsizetype MaxElements = MaxXmlElements;

struct XmlColour {
    QString name;
    QChar ch;
    uint32_t rgb = 0; // 0xRRGGBB
};

struct XmlCount {
    int length = 0;
    QString colour; // empty: the puzzle's default colour
};

struct XmlPuzzle {
    int line = 0;
    QString title, author;
    QString defaultColour = QStringLiteral("black");
    QString background = QStringLiteral("white");
    std::vector<XmlColour> colours;
    std::vector<std::vector<XmlCount>> rows, columns;
    bool haveRows = false, haveColumns = false;
    QString goalImage;
    bool haveGoal = false;
};

bool ParseRgb(QString text, uint32_t &rgb) {
    text = text.trimmed();
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    if (text.size() == 3)
        text = QString(2, text[0]) + QString(2, text[1]) + QString(2, text[2]);
    if (text.size() != 6)
        return false;
    bool ok = false;
    rgb = text.toUInt(&ok, 16);
    return ok &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

long Distance(uint32_t rgb, uint32_t bgr) {
    const long dr = long(rgb >> 16 & 0xFF) - long(bgr & 0xFF);
    const long dg = long(rgb >> 8 & 0xFF) - long(bgr >> 8 & 0xFF);
    const long db = long(rgb & 0xFF) - long(bgr >> 16 & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The puzzle as clues and picture in colour numbers.
QString Convert(const XmlPuzzle &x, const TPalette &palette, TNonPuzzle &out) {
    auto at = [&](const QString &why) {
        return QCoreApplication::translate("XmlFormat", "строка %1: %2").arg(x.line).arg(why);
    };
    QHash<QString, const XmlColour *> byName;
    for (const XmlColour &c : x.colours)
        byName.insert(c.name, &c);
    // Colours the puzzle uses, in order of first use; the background is none of them.
    QStringList used;
    auto use = [&](const QString &name) -> QString {
        if (name == x.background)
            return at(
                QCoreApplication::translate("XmlFormat", "число цвета фона \"%1\"").arg(name));
        if (!byName.contains(name) && name != QLatin1String("black"))
            return at(
                QCoreApplication::translate("XmlFormat", "цвет \"%1\" не описан элементом color")
                    .arg(name));
        if (!used.contains(name))
            used << name;
        return {};
    };
    for (const auto *lines : {&x.rows, &x.columns})
        for (const auto &line : *lines)
            for (const XmlCount &k : line)
                if (QString e = use(k.colour.isEmpty() ? x.defaultColour : k.colour); !e.isEmpty())
                    return e;
    // The picture, as colour names per cell.
    QStringList imageRows;
    QHash<QChar, QString> byChar;
    for (const XmlColour &c : x.colours)
        if (!c.ch.isNull())
            byChar.insert(c.ch, c.name);
    // The usual characters when the file gives none: '.' background, 'X' black.
    if (!byChar.contains(u'.') &&
        std::none_of(x.colours.begin(), x.colours.end(),
                     [&](const XmlColour &c) { return c.name == x.background && !c.ch.isNull(); }))
        byChar.insert(u'.', x.background);
    if (!byChar.contains(u'X') && !byName.contains(QStringLiteral("black")))
        byChar.insert(u'X', QStringLiteral("black"));
    std::vector<QString> cells;
    int iw = 0, ih = 0;
    if (x.haveGoal) {
        for (QString row : x.goalImage.split(u'\n')) {
            row = row.trimmed();
            if (row.isEmpty())
                continue;
            if (row.size() < 2 || !row.startsWith(u'|') || !row.endsWith(u'|'))
                return at(QCoreApplication::translate("XmlFormat",
                                                      "строка рисунка \"%1\" не заключена в | |")
                              .arg(row.left(40)));
            imageRows << row.mid(1, row.size() - 2);
        }
        ih = int(imageRows.size());
        iw = ih > 0 ? int(imageRows[0].size()) : 0;
        if (ih < 1 || ih > MaxLines || iw < 1 || iw > MaxLines)
            return at(QCoreApplication::translate("XmlFormat",
                                                  "рисунок размером %1x%2 вне пределов 1..100")
                          .arg(iw)
                          .arg(ih));
        for (const QString &row : imageRows) {
            if (row.size() != iw)
                return at(QCoreApplication::translate("XmlFormat", "строки рисунка разной длины"));
            for (QChar ch : row) {
                if (!byChar.contains(ch))
                    return at(QCoreApplication::translate(
                                  "XmlFormat", "знак \"%1\" рисунка не описан элементом color")
                                  .arg(ch));
                const QString name = byChar.value(ch);
                if (name != x.background)
                    if (QString e = use(name); !e.isEmpty())
                        return e;
                cells.push_back(name);
            }
        }
    }
    if (used.size() > 17)
        return at(
            QCoreApplication::translate("XmlFormat", "цветов больше 17: %1").arg(used.size()));
    // Each colour to a palette entry: the same RGB, else the nearest one still free.
    QHash<QString, int> number;
    bool taken[18] = {};
    const bool colored = used.size() > 1;
    for (const QString &name : used) {
        if (!colored) {
            number.insert(name, 1);
            break;
        }
        const uint32_t rgb = byName.contains(name) ? byName.value(name)->rgb : 0;
        int best = -1;
        for (int n = 1; n <= 17; ++n)
            if (!taken[n] && (best < 0 || Distance(rgb, palette[n]) < Distance(rgb, palette[best])))
                best = n;
        taken[best] = true;
        number.insert(name, best);
    }
    out = TNonPuzzle{};
    out.Title = x.title;
    out.Author = x.author;
    TPuzzleClues &c = out.Clues;
    c.Colored = colored;
    auto toLines = [&](const std::vector<std::vector<XmlCount>> &src, std::vector<TClueLine> &dst) {
        for (const auto &line : src) {
            TClueLine l;
            for (const XmlCount &k : line)
                l.push_back(
                    {uint8_t(k.length),
                     uint8_t(number.value(k.colour.isEmpty() ? x.defaultColour : k.colour))});
            dst.push_back(l);
        }
    };
    if (x.haveGoal)
        for (const QString &name : cells)
            out.Goal.push_back(name == x.background ? 0 : uint8_t(number.value(name)));
    if (x.haveRows != x.haveColumns)
        return at(QCoreApplication::translate("XmlFormat",
                                              "есть числа строк или столбцов, но не тех и других"));
    if (x.haveRows) {
        toLines(x.rows, c.Rows);
        toLines(x.columns, c.Columns);
        c.Width = int(c.Columns.size());
        c.Height = int(c.Rows.size());
        if (c.Width < 1 || c.Height < 1)
            return at(QCoreApplication::translate("XmlFormat", "нет ни одной строки или столбца"));
        if (x.haveGoal && (iw != c.Width || ih != c.Height))
            return at(QCoreApplication::translate(
                          "XmlFormat", "рисунок %1x%2 не того размера, что числа (%3x%4)")
                          .arg(iw)
                          .arg(ih)
                          .arg(c.Width)
                          .arg(c.Height));
    } else if (x.haveGoal) {
        TCrossRecord rec{};
        SetRecordPicture(rec, iw, ih, out.Goal);
        c = CluesOfRecord(rec);
        c.Colored = colored; // a one-colour picture is black and white either way
    } else {
        return at(
            QCoreApplication::translate("XmlFormat", "у кроссворда нет ни чисел, ни рисунка"));
    }
    return {};
}

// One pass over the raw markup before Qt's reader sees it. That reader takes time growing with
// the square of an element's attributes (a 2 MB file of 200,000 took half a minute), so their
// number, and that of elements, is bounded here. Returns an error naming the line, or empty;
// markup that is not well-formed is left to the reader to report.
QString ScanMarkup(const QByteArray &bytes) {
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype line = 1, elements = 0;
    auto at = [](qsizetype where, const QString &why) {
        return QCoreApplication::translate("XmlFormat", "строка %1: %2").arg(where).arg(why);
    };
    auto startsWith = [&](qsizetype i, const char *s) {
        const qsizetype len = qsizetype(std::strlen(s));
        return i + len <= n && std::memcmp(p + i, s, size_t(len)) == 0;
    };
    // Moves i onto the last character of `end`, counting lines; false when the file ends first.
    auto skipPast = [&](qsizetype &i, const char *end) {
        for (; i < n; ++i) {
            if (startsWith(i, end)) {
                i += qsizetype(std::strlen(end)) - 1;
                return true;
            }
            line += p[i] == '\n';
        }
        return false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '<') {
            line += p[i] == '\n';
            continue;
        }
        const char *end = startsWith(i, "<!--")                        ? "-->"
                          : startsWith(i, "<![CDATA[")                 ? "]]>"
                          : startsWith(i, "<?")                        ? "?>"
                          : startsWith(i, "<!") || startsWith(i, "</") ? ">"
                                                                       : nullptr;
        if (end) {
            ++i;
            if (!skipPast(i, end))
                break;
            continue;
        }
        if (++elements > MaxElements)
            return at(
                line,
                QCoreApplication::translate("XmlFormat", "элементов больше %1").arg(MaxElements));
        // A start tag: its attributes are counted by the '=' outside quoted values.
        const qsizetype tagLine = line;
        int attributes = 0;
        char quote = 0;
        for (++i; i < n && (quote || p[i] != '>'); ++i) {
            line += p[i] == '\n';
            if (quote)
                quote = p[i] == quote ? 0 : quote;
            else if (p[i] == '"' || p[i] == '\'')
                quote = p[i];
            else if (p[i] == '=' && ++attributes > MaxAttributes)
                return at(tagLine,
                          QCoreApplication::translate("XmlFormat", "у элемента больше %1 атрибутов")
                              .arg(MaxAttributes));
        }
    }
    return {};
}

// Reads the puzzles of a file token by token, keeping only what a puzzle holds.
class XmlReader {
  public:
    explicit XmlReader(const QByteArray &bytes) : r(bytes) {}
    // The puzzles as read, or an error naming the line.
    QString Read(std::vector<XmlPuzzle> &puzzles);

  private:
    QXmlStreamReader r;
    qsizetype depth = 0; // elements open
    // Where the innermost element is, from the puzzle element down: "clues/line/count"; and
    // where each open one's name starts in it.
    QString where;
    std::vector<qsizetype> whereStarts;
    std::vector<XmlPuzzle> *puzzles = nullptr;
    XmlPuzzle cur;
    QString text; // of the innermost element
    std::vector<XmlCount> line;
    std::vector<std::vector<XmlCount>> *clues = nullptr;
    qsizetype puzzleDepth = 0; // elements open around the current puzzle's own; 0: none open
    bool goalSolution = false;
    XmlColour colour;
    XmlCount count;

    QString at(const QString &why) const {
        return QCoreApplication::translate("XmlFormat", "строка %1: %2")
            .arg(r.lineNumber())
            .arg(why);
    }
    QString doctype() const;
    QString characters();
    QString startElement();
    QString startPuzzle(const QXmlStreamAttributes &attr);
    QString startInPuzzle(const QString &where, const QXmlStreamAttributes &attr);
    QString startColour(const QXmlStreamAttributes &attr);
    QString startClues(const QXmlStreamAttributes &attr);
    QString endElement();
    QString endColour(const QString &value);
    QString endCount(QStringView value);
};

QString XmlReader::Read(std::vector<XmlPuzzle> &out) {
    puzzles = &out;
    while (!r.atEnd()) {
        QString e;
        switch (r.readNext()) {
        case QXmlStreamReader::Invalid:
            return at(
                QCoreApplication::translate("XmlFormat", "ошибка XML: %1").arg(r.errorString()));
        case QXmlStreamReader::DTD:
            e = doctype();
            break;
        case QXmlStreamReader::EntityReference:
            e = at(
                QCoreApplication::translate("XmlFormat", "ссылка на сущность \"%1\" не допускается")
                    .arg(r.name()));
            break;
        case QXmlStreamReader::Characters:
            e = characters();
            break;
        case QXmlStreamReader::StartElement:
            e = startElement();
            break;
        case QXmlStreamReader::EndElement:
            e = endElement();
            break;
        default:
            break;
        }
        if (!e.isEmpty())
            return e;
    }
    if (r.hasError())
        return at(QCoreApplication::translate("XmlFormat", "ошибка XML: %1").arg(r.errorString()));
    return {};
}

QString XmlReader::doctype() const {
    // A bare reference to the format's document type is common and harmless (it is never
    // fetched); declarations of the file's own are not.
    if (r.text().contains(u'[') || !r.entityDeclarations().isEmpty() ||
        !r.notationDeclarations().isEmpty())
        return at(QCoreApplication::translate("XmlFormat", "объявления в DOCTYPE не допускаются"));
    return {};
}

QString XmlReader::characters() {
    // Only the text kept is gathered: a long description elsewhere does no harm.
    const bool image = where == QLatin1String("solution/image");
    if (puzzleDepth == 0 ||
        !(image || where == QLatin1String("title") || where == QLatin1String("author") ||
          where == QLatin1String("color") || where == QLatin1String("clues/line/count")))
        return {};
    if (text.size() + r.text().size() > (image ? 20000 : MaxTextChars))
        return at(QCoreApplication::translate("XmlFormat", "слишком длинный текст в элементе %1")
                      .arg(where.mid(where.lastIndexOf(u'/') + 1)));
    text += r.text();
    return {};
}

QString XmlReader::startElement() {
    const QStringView name = r.name();
    ++depth;
    text.resize(0); // keeps its room for the next element
    if (depth > MaxDepth)
        return at(
            QCoreApplication::translate("XmlFormat", "слишком глубокая вложенность элементов"));
    if (depth == 1 && name != QLatin1String("puzzleset") && name != QLatin1String("puzzle"))
        return at(QCoreApplication::translate("XmlFormat",
                                              "это не набор кроссвордов (корневой элемент %1)")
                      .arg(name));
    if (puzzleDepth > 0) {
        whereStarts.push_back(where.size());
        if (!where.isEmpty())
            where += u'/';
        where += name;
        return startInPuzzle(where, r.attributes());
    }
    if (name != QLatin1String("puzzle") || depth > 2)
        return {}; // something around the puzzles: ignored
    return startPuzzle(r.attributes());
}

QString XmlReader::startPuzzle(const QXmlStreamAttributes &attr) {
    if (int(puzzles->size()) >= MaxPuzzles)
        return at(
            QCoreApplication::translate("XmlFormat", "кроссвордов больше %1").arg(MaxPuzzles));
    const QString type = attr.value(QLatin1String("type")).toString();
    if (!type.isEmpty() && type != QLatin1String("grid"))
        return at(
            QCoreApplication::translate("XmlFormat", "кроссворды типа \"%1\" не поддерживаются")
                .arg(type));
    cur = XmlPuzzle{};
    cur.line = int(r.lineNumber());
    if (attr.hasAttribute(QLatin1String("defaultcolor")))
        cur.defaultColour = attr.value(QLatin1String("defaultcolor")).toString();
    if (attr.hasAttribute(QLatin1String("backgroundcolor")))
        cur.background = attr.value(QLatin1String("backgroundcolor")).toString();
    puzzleDepth = depth;
    where.clear();
    whereStarts.clear();
    return {};
}

QString XmlReader::startInPuzzle(const QString &where, const QXmlStreamAttributes &attr) {
    if (where == QLatin1String("color"))
        return startColour(attr);
    if (where == QLatin1String("clues"))
        return startClues(attr);
    if (where == QLatin1String("clues/line")) {
        if (clues->size() >= size_t(MaxLines))
            return at(QCoreApplication::translate("XmlFormat", "строк или столбцов больше %1")
                          .arg(MaxLines));
        line.clear();
    } else if (where == QLatin1String("clues/line/count")) {
        if (line.size() >= size_t(MaxCounts))
            return at(QCoreApplication::translate("XmlFormat", "в строке больше %1 чисел")
                          .arg(MaxCounts));
        count = XmlCount{};
        count.colour = attr.value(QLatin1String("color")).toString();
    } else if (where == QLatin1String("solution")) {
        // Saved positions of a player are not the picture.
        const QString type = attr.value(QLatin1String("type")).toString();
        goalSolution =
            type.isEmpty() || type == QLatin1String("goal") || type == QLatin1String("solution");
    }
    return {};
}

QString XmlReader::startColour(const QXmlStreamAttributes &attr) {
    if (int(cur.colours.size()) >= MaxColours)
        return at(
            QCoreApplication::translate("XmlFormat", "описаний цвета больше %1").arg(MaxColours));
    colour = XmlColour{};
    colour.name = attr.value(QLatin1String("name")).toString();
    const QString ch = attr.value(QLatin1String("char")).toString();
    if (colour.name.isEmpty())
        return at(QCoreApplication::translate("XmlFormat", "у цвета нет имени"));
    if (ch.size() > 1)
        return at(
            QCoreApplication::translate("XmlFormat", "знак цвета \"%1\" длиннее одного").arg(ch));
    if (ch.size() == 1)
        colour.ch = ch[0];
    return {};
}

QString XmlReader::startClues(const QXmlStreamAttributes &attr) {
    const QString type = attr.value(QLatin1String("type")).toString();
    const bool rows = type == QLatin1String("rows");
    if (!rows && type != QLatin1String("columns"))
        return at(QCoreApplication::translate("XmlFormat", "числа вида \"%1\" не поддерживаются")
                      .arg(type));
    bool &have = rows ? cur.haveRows : cur.haveColumns;
    if (have)
        return at(QCoreApplication::translate("XmlFormat", "числа \"%1\" даны дважды").arg(type));
    have = true;
    clues = rows ? &cur.rows : &cur.columns;
    return {};
}

QString XmlReader::endElement() {
    --depth;
    if (puzzleDepth == 0)
        return {};
    if (depth < puzzleDepth) {
        puzzles->push_back(std::move(cur));
        puzzleDepth = 0;
        clues = nullptr;
        return {};
    }
    // A view: most values are numbers, read without a copy.
    const QStringView value = QStringView(text).trimmed();
    QString e;
    if (where == QLatin1String("title")) {
        cur.title = value.toString();
    } else if (where == QLatin1String("author")) {
        cur.author = value.toString();
    } else if (where == QLatin1String("color")) {
        e = endColour(value.toString());
    } else if (where == QLatin1String("clues/line/count")) {
        e = endCount(value);
    } else if (where == QLatin1String("clues/line")) {
        clues->push_back(line);
    } else if (where == QLatin1String("clues")) {
        clues = nullptr;
    } else if (where == QLatin1String("solution/image") && goalSolution && !cur.haveGoal) {
        cur.goalImage = value.toString();
        cur.haveGoal = true;
    }
    text.resize(0);
    where.truncate(whereStarts.back());
    whereStarts.pop_back();
    return e;
}

QString XmlReader::endColour(const QString &value) {
    if (!ParseRgb(value, colour.rgb))
        return at(QCoreApplication::translate("XmlFormat", "цвет \"%1\" записан не как RGB")
                      .arg(value.left(20)));
    for (const XmlColour &c : cur.colours)
        if (c.name == colour.name || (!colour.ch.isNull() && c.ch == colour.ch))
            return at(QCoreApplication::translate("XmlFormat", "цвет \"%1\" описан дважды")
                          .arg(colour.name));
    cur.colours.push_back(colour);
    return {};
}

QString XmlReader::endCount(QStringView value) {
    const bool digits =
        !value.isEmpty() && value.size() <= 3 &&
        std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    count.length = digits ? value.toInt() : 0;
    if (count.length < 1 || count.length > 100)
        return at(QCoreApplication::translate("XmlFormat", "число \"%1\" вне пределов 1..100")
                      .arg(value.left(20).toString()));
    line.push_back(count);
    return {};
}

} // namespace

QByteArray RecordsToXml(const std::vector<TCrossRecord> &recs, const TPalette &palette) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("puzzleset"));
    for (const TCrossRecord &rec : recs) {
        const TPuzzleClues c = CluesOfRecord(rec);
        bool used[18] = {};
        for (int x = 0; x < c.Width; ++x)
            for (int y = 0; y < c.Height; ++y)
                used[rec.Picture[x][y]] = true;
        int first = 1;
        while (first < 17 && !used[first])
            ++first;
        w.writeStartElement(QStringLiteral("puzzle"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("grid"));
        w.writeAttribute(QStringLiteral("defaultcolor"), ColourName(first, c.Colored));
        w.writeAttribute(QStringLiteral("backgroundcolor"), ColourName(0, c.Colored));
        w.writeTextElement(QStringLiteral("title"), RecordText(rec.Name));
        w.writeTextElement(QStringLiteral("author"), RecordText(rec.Author));
        auto colour = [&](int n) {
            w.writeStartElement(QStringLiteral("color"));
            w.writeAttribute(QStringLiteral("name"), ColourName(n, c.Colored));
            w.writeAttribute(QStringLiteral("char"), CharOf(n == 0 || !c.Colored ? n : n + 1));
            w.writeCharacters(Hex(n == 0 || c.Colored ? palette[n] : 0));
            w.writeEndElement();
        };
        colour(0);
        if (c.Colored) {
            for (int n = 1; n <= 17; ++n)
                if (used[n])
                    colour(n);
        } else {
            colour(1);
        }
        for (const auto &[type, lines] : {std::pair{QStringLiteral("columns"), &c.Columns},
                                          std::pair{QStringLiteral("rows"), &c.Rows}}) {
            w.writeStartElement(QStringLiteral("clues"));
            w.writeAttribute(QStringLiteral("type"), type);
            for (const TClueLine &l : *lines) {
                w.writeStartElement(QStringLiteral("line"));
                for (const TClue &k : l) {
                    w.writeStartElement(QStringLiteral("count"));
                    if (c.Colored && k.Color != first)
                        w.writeAttribute(QStringLiteral("color"), ColourName(k.Color, true));
                    w.writeCharacters(QString::number(k.Length));
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        QString image = QStringLiteral("\n");
        for (int y = 0; y < c.Height; ++y) {
            image += u'|';
            for (int x = 0; x < c.Width; ++x) {
                const int v = rec.Picture[x][y];
                image += CharOf(v == 0 ? 0 : c.Colored ? v + 1 : 1);
            }
            image += QStringLiteral("|\n");
        }
        w.writeStartElement(QStringLiteral("solution"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("goal"));
        w.writeTextElement(QStringLiteral("image"), image);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

QString ParseXmlPuzzles(const QByteArray &bytes, const TPalette &palette,
                        std::vector<TNonPuzzle> &out) {
    out.clear();
    if (bytes.size() > MaxXmlBytes)
        return QCoreApplication::translate("XmlFormat", "файл больше 16 МБ");
    if (QString e = ScanMarkup(bytes); !e.isEmpty())
        return e;
    std::vector<XmlPuzzle> puzzles;
    if (QString e = XmlReader(bytes).Read(puzzles); !e.isEmpty())
        return e;
    if (puzzles.empty())
        return QCoreApplication::translate("XmlFormat", "в файле нет ни одного кроссворда");
    for (const XmlPuzzle &x : puzzles) {
        TNonPuzzle p;
        if (QString e = Convert(x, palette, p); !e.isEmpty())
            return e;
        out.push_back(std::move(p));
    }
    return {};
}
