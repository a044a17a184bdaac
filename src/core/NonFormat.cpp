// SPDX-License-Identifier: GPL-3.0-or-later
#include "NonFormat.h"

#include <cstring>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QStringEncoder>

static QString quoted(const QString &s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        // One line per key: control characters of a damaged name become spaces.
        out += c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u' ') : c;
    }
    return out + u'"';
}

static QChar letterOf(int colour) {
    return QChar(char16_t(u'a' + colour - 1));
}

QString RecordToNon(const TCrossRecord &rec, const TPalette &palette) {
    const TPuzzleClues c = CluesOfRecord(rec);
    QString s;
    s += QStringLiteral("title %1\n").arg(quoted(RecordText(rec.Name)));
    s += QStringLiteral("by %1\n").arg(quoted(RecordText(rec.Author)));
    s += QStringLiteral("width %1\nheight %2\n").arg(c.Width).arg(c.Height);
    if (c.Colored) {
        bool used[18] = {};
        for (int x = 0; x < c.Width; ++x)
            for (int y = 0; y < c.Height; ++y)
                used[rec.Picture[x][y]] = true;
        for (int n = 1; n <= 17; ++n)
            if (used[n]) {
                const uint32_t v = palette[n]; // $00BBGGRR
                s += QStringLiteral("color %1 %2\n")
                         .arg(letterOf(n))
                         .arg(QString::asprintf("#%02X%02X%02X", unsigned(v & 0xFF),
                                                unsigned(v >> 8 & 0xFF), unsigned(v >> 16 & 0xFF)));
            }
    }
    auto lines = [&](const std::vector<TClueLine> &ls) {
        for (const TClueLine &l : ls) {
            QStringList parts;
            for (const TClue &k : l)
                parts << (c.Colored ? QString::number(k.Length) + letterOf(k.Color)
                                    : QString::number(k.Length));
            s += parts.join(u',') + u'\n';
        }
    };
    s += QStringLiteral("rows\n");
    lines(c.Rows);
    s += QStringLiteral("columns\n");
    lines(c.Columns);
    QString goal;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            const uint8_t v = rec.Picture[x][y];
            goal += v == 0 ? QChar(u'0') : c.Colored ? letterOf(v) : QChar(u'1');
        }
    s += QStringLiteral("goal \"%1\"\n").arg(goal);
    return s;
}

namespace {

// The longest line of clues read: a hundred runs with colour names and separators fit.
constexpr qsizetype MaxClueLineChars = 4096;

// A quoted value with backslash escapes, or the rest of the line as it stands.
QString unquote(const QString &v) {
    if (!v.startsWith(u'"'))
        return v;
    QString out;
    for (qsizetype i = 1; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            out += v[++i];
        } else if (v[i] == u'"') {
            break;
        } else {
            out += v[i];
        }
    }
    return out;
}

int nearestColour(uint32_t rgb, const TPalette &palette) {
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    int best = 1;
    long bestDist = -1;
    for (int n = 1; n <= 17; ++n) {
        const int pr = int(palette[n] & 0xFF), pg = int(palette[n] >> 8 & 0xFF),
                  pb = int(palette[n] >> 16 & 0xFF);
        const long d = long(pr - r) * (pr - r) + long(pg - g) * (pg - g) + long(pb - b) * (pb - b);
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = n;
        }
    }
    return best;
}

} // namespace

namespace {

// What the keys of a ".non" file give; the clues stay text until every key is read.
struct NonKeys {
    int width = -1, height = -1;
    QHash<QString, uint32_t> colourRgb; // name -> 0xRRGGBB
    QStringList rowText, colText;
    int rowsAt = 0, colsAt = 0; // the line of the first row's and column's clues, from 1
    bool haveRows = false, haveCols = false;
    QString goalText;
    bool haveGoal = false;
};

// The lines of a text one at a time, each without its CR LF or LF, as many as split('\n')
// would give: a file of millions of empty lines takes no list of them.
class NonLines {
  public:
    explicit NonLines(QStringView text) : FText(text) {}
    bool Next(QStringView &line) {
        if (FPos > FText.size())
            return false;
        qsizetype end = FText.indexOf(u'\n', FPos);
        if (end < 0)
            end = FText.size();
        line = FText.mid(FPos, end - FPos);
        if (line.endsWith(u'\r'))
            line.chop(1);
        FPos = end + 1;
        ++FNumber;
        return true;
    }
    // The index of the line read last, from 0.
    qsizetype Index() const { return FNumber - 1; }

  private:
    QStringView FText;
    qsizetype FPos = 0, FNumber = 0;
};

// The lines of clues after "rows" or "columns", the line read last.
QString readClueBlock(NonLines &lines, const QString &key, NonKeys &k) {
    const qsizetype i = lines.Index();
    const bool rows = key == QLatin1String("rows");
    const int count = rows ? k.height : k.width;
    if (count < 1)
        return QCoreApplication::translate("NonFormat", "строка %1: \"%2\" идет раньше, чем %3")
            .arg(i + 1)
            .arg(key, rows ? QStringLiteral("height") : QStringLiteral("width"));
    QStringList &dst = rows ? k.rowText : k.colText;
    dst.clear();
    for (QStringView line; dst.size() < count;) {
        if (!lines.Next(line))
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: после \"%2\" меньше %3 строк")
                .arg(i + 1)
                .arg(key)
                .arg(count);
        // Refused here, before a line's pieces are taken apart: a line of clues is short.
        if (line.size() > MaxClueLineChars)
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: в строке чисел больше %2 знаков")
                .arg(lines.Index() + 1)
                .arg(MaxClueLineChars);
        dst << line.toString();
    }
    (rows ? k.haveRows : k.haveCols) = true;
    (rows ? k.rowsAt : k.colsAt) = int(i + 2);
    return {};
}

// One key line of the file, the line read last (rows and columns read their lines too).
QString readKey(NonLines &lines, const QString &key, const QString &value, TNonPuzzle &out,
                NonKeys &k) {
    const qsizetype i = lines.Index();
    auto number = [&](int &dst) -> QString {
        bool ok = false;
        dst = value.toInt(&ok);
        if (!ok || dst < 1 || dst > 100)
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: размер \"%2\" вне пределов 1..100")
                .arg(i + 1)
                .arg(value);
        return {};
    };
    if (key == QLatin1String("title")) {
        out.Title = unquote(value);
    } else if (key == QLatin1String("by") || key == QLatin1String("author")) {
        out.Author = unquote(value);
    } else if (key == QLatin1String("width")) {
        return number(k.width);
    } else if (key == QLatin1String("height")) {
        return number(k.height);
    } else if (key == QLatin1String("color") || key == QLatin1String("colour")) {
        static const QRegularExpression colRe(
            QStringLiteral("^(\\S+)\\s+#?([0-9A-Fa-f]{6})(\\s.*)?$"));
        const auto cm = colRe.match(value);
        if (!cm.hasMatch())
            return QCoreApplication::translate(
                       "NonFormat", "строка %1: цвет записывается как \"color a #RRGGBB\"")
                .arg(i + 1);
        k.colourRgb.insert(cm.captured(1), cm.captured(2).toUInt(nullptr, 16));
    } else if (key == QLatin1String("rows") || key == QLatin1String("columns")) {
        return readClueBlock(lines, key, k);
    } else if (key == QLatin1String("goal")) {
        k.goalText = unquote(value);
        k.haveGoal = true;
    }
    // Other keys (catalogue, copyright, license, ...) carry nothing the record holds.
    return {};
}

QString readKeys(const QString &text, TNonPuzzle &out, NonKeys &k) {
    static const QRegularExpression keyRe(QStringLiteral("^\\s*([A-Za-z_]+)\\s*(.*?)\\s*$"));
    NonLines lines(text);
    for (QStringView raw; lines.Next(raw);) {
        const QString line = raw.trimmed().toString();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto m = keyRe.match(line);
        if (!m.hasMatch())
            return QCoreApplication::translate("NonFormat", "строка %1: непонятная строка \"%2\"")
                .arg(lines.Index() + 1)
                .arg(line);
        if (QString e = readKey(lines, m.captured(1).toLower(), m.captured(2), out, k);
            !e.isEmpty())
            return e;
    }
    if (k.width < 1 || k.height < 1)
        return QCoreApplication::translate("NonFormat", "нет ширины или высоты (width, height)");
    if (!k.haveRows || !k.haveCols)
        return QCoreApplication::translate("NonFormat",
                                           "нет чисел строк или столбцов (rows, columns)");
    // A width or height given again after its clues would leave them the wrong count.
    if (k.rowText.size() != k.height || k.colText.size() != k.width)
        return QCoreApplication::translate("NonFormat",
                                           "width и height изменены после чисел rows и columns");
    return {};
}

// Colour names in use, each to its colour number: the palette's nearest, one name each.
class NonColours {
  public:
    NonColours(const NonKeys &k, const TPalette &palette) : FKeys(k), FPalette(palette) {}
    QString Of(const QString &name, int lineNo, int &dst) {
        if (auto it = FNumber.constFind(name); it != FNumber.constEnd()) {
            dst = *it;
            return {};
        }
        if (!FKeys.colourRgb.contains(name))
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: цвет \"%2\" не описан строкой color")
                .arg(lineNo)
                .arg(name);
        const int n = nearestColour(FKeys.colourRgb.value(name), FPalette);
        if (FUsedBy[n] != 0)
            return QCoreApplication::translate("NonFormat",
                                               "цвета \"%1\" и \"%2\" оба становятся цветом %3")
                .arg(FNumber.key(n), name, QString::number(n));
        FUsedBy[n] = 1;
        FNumber.insert(name, n);
        dst = n;
        return {};
    }

  private:
    const NonKeys &FKeys;
    const TPalette &FPalette;
    QHash<QString, int> FNumber;
    int FUsedBy[18] = {};
};

// Counted before any colour is matched: more than 17 can never fit.
QString countColourNames(const NonKeys &k) {
    QSet<QString> names;
    static const QRegularExpression suffixRe(QStringLiteral("\\d+\\s*([^\\d\\s,]+)"));
    for (const QStringList *src : {&k.rowText, &k.colText})
        for (const QString &l : *src)
            for (auto it = suffixRe.globalMatch(l); it.hasNext();)
                names.insert(it.next().captured(1));
    if (names.size() > 17)
        return QCoreApplication::translate("NonFormat", "больше 17 цветов (%1)").arg(names.size());
    return {};
}

QString parseClueLines(const QStringList &src, int firstLine, NonColours &colours, bool &anyColour,
                       std::vector<TClueLine> &dst) {
    static const QRegularExpression clueRe(QStringLiteral("^(\\d+)\\s*(\\S*)$"));
    static const QRegularExpression sepRe(QStringLiteral("[\\s,]+"));
    for (qsizetype k = 0; k < src.size(); ++k) {
        TClueLine line;
        for (const QString &piece : src[k].split(sepRe, Qt::SkipEmptyParts)) {
            const auto cm = clueRe.match(piece);
            bool ok = false;
            const int len = cm.hasMatch() ? cm.captured(1).toInt(&ok) : 0;
            if (!cm.hasMatch() || !ok || len > 100)
                return QCoreApplication::translate("NonFormat", "строка %1: неверное число \"%2\"")
                    .arg(firstLine + k)
                    .arg(piece);
            TClue clue;
            clue.Length = uint8_t(len);
            if (!cm.captured(2).isEmpty()) {
                int n = 0;
                if (QString e = colours.Of(cm.captured(2), int(firstLine + k), n); !e.isEmpty())
                    return e;
                clue.Color = uint8_t(n);
                anyColour = true;
            }
            if (len > 0) // a lone 0 is how some files write an empty line
                line.push_back(clue);
        }
        dst.push_back(line);
    }
    return {};
}

QString readGoal(NonKeys &k, NonColours &colours, TNonPuzzle &out) {
    k.goalText.remove(QRegularExpression(QStringLiteral("\\s")));
    if (k.goalText.size() != qsizetype(k.width) * k.height)
        return QCoreApplication::translate("NonFormat", "в goal %1 клеток, а нужно %2")
            .arg(k.goalText.size())
            .arg(k.width * k.height);
    out.Goal.reserve(size_t(k.goalText.size()));
    for (QChar ch : std::as_const(k.goalText)) {
        int n = 0;
        if (ch == u'0' || ch == u'.') {
            n = 0;
        } else if (!out.Clues.Colored && ch == u'1') {
            n = 1;
        } else if (QString e = colours.Of(QString(ch), 0, n); !e.isEmpty()) {
            return QCoreApplication::translate("NonFormat", "в goal неизвестный знак \"%1\"")
                .arg(ch);
        }
        out.Goal.push_back(uint8_t(n));
    }
    return {};
}

} // namespace

QString ParseNon(const QString &text, const TPalette &palette, TNonPuzzle &out) {
    out = TNonPuzzle{};
    NonKeys k;
    if (QString e = readKeys(text, out, k); !e.isEmpty())
        return e;
    if (QString e = countColourNames(k); !e.isEmpty())
        return e;
    NonColours colours(k, palette);
    bool anyColour = false;
    if (QString e = parseClueLines(k.rowText, k.rowsAt, colours, anyColour, out.Clues.Rows);
        !e.isEmpty())
        return e;
    if (QString e = parseClueLines(k.colText, k.colsAt, colours, anyColour, out.Clues.Columns);
        !e.isEmpty())
        return e;
    out.Clues.Width = k.width;
    out.Clues.Height = k.height;
    // Without colour names every clue is colour 1, which reads the same either way.
    out.Clues.Colored = anyColour || !k.colourRgb.isEmpty();
    return k.haveGoal ? readGoal(k, colours, out) : QString();
}

void SetRecordPicture(TCrossRecord &rec, int width, int height, const std::vector<uint8_t> &p) {
    rec.Width = uint8_t(width);
    rec.Height = uint8_t(height);
    std::memset(rec.Picture, 0, sizeof rec.Picture);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rec.Picture[x][y] = p[size_t(y) * size_t(width) + size_t(x)];
}

int Cp1251Length(const QString &text) {
    QStringEncoder enc("windows-1251", QStringConverter::Flag::Stateless);
    const QByteArray b = enc.encode(text);
    if (enc.hasError())
        return -1;
    return int(b.size());
}

QString ShortenCp1251(const QString &text, int bytes) {
    // One byte per character in this code page, but a surrogate pair is one character.
    QString out;
    int n = 0;
    for (qsizetype i = 0; i < text.size() && n < bytes; ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            out += text.mid(i, 2);
            ++i;
        } else {
            out += text[i];
        }
        ++n;
    }
    return out;
}

QString ParsePuzzleSource(const QString &text, TPuzzleSource &out) {
    out = TPuzzleSource{};
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines[0].startsWith(QChar(0xFEFF)))
        lines[0].remove(0, 1);
    QHash<char16_t, int> colourOf;
    auto defaultPalette = [&] {
        colourOf[u'#'] = 1;
        for (int n = 1; n <= 17; ++n)
            colourOf[u'a' + n - 1] = n;
    };
    bool havePalette = false;
    qsizetype i = 0;
    for (; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const QString &l = lines[i];
        const qsizetype colon = l.indexOf(u':');
        if (colon <= 0)
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: ожидается \"ключ: значение\"")
                .arg(i + 1);
        const QString key = l.left(colon).trimmed().toLower();
        const QString value = l.mid(colon + 1).trimmed();
        if (key == QLatin1String("name")) {
            out.Name = value;
        } else if (key == QLatin1String("author")) {
            out.Author = value;
        } else if (key == QLatin1String("level")) {
            bool ok = false;
            out.Level = value.toInt(&ok);
            if (!ok || out.Level < 1 || out.Level > 5)
                return QCoreApplication::translate("NonFormat",
                                                   "строка %1: уровень \"%2\" вне пределов 1..5")
                    .arg(i + 1)
                    .arg(value);
        } else if (key == QLatin1String("palette")) {
            havePalette = !value.isEmpty(); // an empty palette means the default one
            for (const QString &item : value.split(u' ', Qt::SkipEmptyParts)) {
                const qsizetype eq = item.indexOf(u'=');
                bool ok = false;
                const int n = eq == 1 ? item.mid(2).toInt(&ok) : 0;
                if (!ok || n < 1 || n > 17 || item[0] == u'.')
                    return QCoreApplication::translate(
                               "NonFormat", "строка %1: в палитре \"%2\" нужно знак=цвет 1..17")
                        .arg(i + 1)
                        .arg(item);
                colourOf[item[0].unicode()] = n;
            }
        } else {
            return QCoreApplication::translate("NonFormat", "строка %1: неизвестный ключ \"%2\"")
                .arg(i + 1)
                .arg(key);
        }
    }
    if (!havePalette)
        defaultPalette();
    if (out.Name.isEmpty())
        return QCoreApplication::translate("NonFormat", "нет имени (name:)");
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    qsizetype end = lines.size();
    while (end > i && lines[end - 1].trimmed().isEmpty())
        --end;
    out.FirstRow = int(i);
    out.Height = int(end - i);
    if (out.Height < 1 || out.Height > 100)
        return QCoreApplication::translate("NonFormat", "в рисунке %1 строк, а можно 1..100")
            .arg(out.Height);
    out.Width = int(lines[i].size());
    if (out.Width < 1 || out.Width > 100)
        return QCoreApplication::translate("NonFormat",
                                           "строка %1: ширина рисунка %2, а можно 1..100")
            .arg(i + 1)
            .arg(out.Width);
    for (qsizetype y = i; y < end; ++y) {
        const QString &row = lines[y];
        if (row.size() != out.Width)
            return QCoreApplication::translate("NonFormat",
                                               "строка %1: ширина %2, а у первой строки рисунка %3")
                .arg(y + 1)
                .arg(row.size())
                .arg(out.Width);
        for (qsizetype x = 0; x < row.size(); ++x) {
            const QChar ch = row[x];
            if (ch == u'.' || ch == u' ') {
                out.Picture.push_back(0);
            } else if (colourOf.value(ch.unicode()) != 0) {
                out.Picture.push_back(uint8_t(colourOf.value(ch.unicode())));
            } else {
                return QCoreApplication::translate("NonFormat",
                                                   "строка %1, знак %2: \"%3\" нет в палитре")
                    .arg(y + 1)
                    .arg(x + 1)
                    .arg(ch);
            }
        }
    }
    return {};
}
