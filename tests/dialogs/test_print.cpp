// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog's state, the page layout and real prints to PDF.

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include "BoardLook.h"
#include "CrossPole.h"
#include "DialogFixture.h"
#include "RecordFixture.h"
#include "uprint.h"

namespace {

// A puzzle whose clues are many and reach two and three digits: stripes of varying length.
TCrossRecord Puzzle(int w, int h, bool colour) {
    return SizedRecord(
        w, h,
        [colour](int c, int r) {
            const bool on = c == 0 || (c + r * 3) % 17 < 6;
            return on ? uint8_t(colour ? 2 + (c / 10) % 3 : 1) : uint8_t(0);
        },
        QStringLiteral("Ёжик"), QStringLiteral("Иванова"), 2);
}

bool LoadPuzzle(TCrossPole &pole, const TCrossRecord &rec) {
    if (!TCrossPole::LoadProblem(rec).isEmpty())
        return false;
    pole.LoadCross(rec);
    return true;
}

// A theme folder whose 24 pictures are small patterns of their own colour.
QString WriteTheme(const QString &dir) {
    static const char *const keys[24] = {
        "TopBorder", "LeftBorder", "TopDigit", "LeftDigit", "CBlack", "C2",     "C3",     "C4",
        "C5",        "C6",         "C7",       "C8",        "C9",     "C10",    "C11",    "C12",
        "C13",       "C14",        "C15",      "C16",       "C17",    "CKrest", "CClear", "Cquest"};
    QByteArray text = "[Info]\r\nName=Test\r\n[Path]\r\n";
    for (int i = 0; i < 24; ++i) {
        QImage img(8, 8, QImage::Format_RGB32);
        const QColor c = QColor::fromHsv((i * 37) % 360, 160, 230);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixelColor(x, y, (x + y) % 4 ? c : c.darker(130));
        const QString file = QString::fromLatin1(keys[i]).toLower() + QStringLiteral(".bmp");
        if (!img.save(dir + QLatin1Char('/') + file, "BMP"))
            return {};
        text += QByteArray(keys[i]) + "=" + file.toLatin1() + "\r\n";
    }
    QFile f(dir + QStringLiteral("/skin.mzs"));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return {};
    return f.fileName();
}

// The page content of a PDF as text: every stream inflated and appended.
QByteArray PdfContent(const QByteArray &pdf) {
    QByteArray out;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        else {
            at = begin;
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        const QByteArray raw = pdf.mid(begin, end - begin);
        const qsizetype dict = pdf.lastIndexOf("<<", at);
        if (dict < 0 || !pdf.mid(dict, at - dict).contains("/FlateDecode")) {
            out.append(raw);
            at = end + 9;
            continue;
        }
        // Deflated streams are zlib data: qUncompress takes them after a length guess.
        QByteArray packed(4, '\0');
        qToBigEndian(quint32(std::min<qsizetype>(raw.size() * 50, 64 << 20)), packed.data());
        const QByteArray plain = qUncompress(packed + raw);
        out.append(plain);
        at = end + 9;
    }
    return out;
}

int Count(const QByteArray &text, const QRegularExpression &re) {
    int n = 0;
    for (auto it = re.globalMatch(QString::fromLatin1(text)); it.hasNext(); it.next())
        ++n;
    return n;
}

// A device of an A4 page at a resolution, for the layout alone.
struct Page {
    QBuffer buffer;
    QPdfWriter pdf{&buffer};
    explicit Page(int dpi) {
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    }
};

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void pictureRect_data();
    void pictureRect();
    void captionLines_data();
    void captionLines();
    void printerForJob_data();
    void printerForJob();
    void withoutPrinter();
    void printerSetupTicksAgain();
    void setupDialogOnlySetsUp();
    void captionFont();
    void captionsFitThePage();
    void pictureModes_data();
    void pictureModes();
    void boardOnAnyPainter_data();
    void boardOnAnyPainter();
    void boardSizeInControl_data();
    void boardSizeInControl();
    void printToPdf_data();
    void printToPdf();
    void preview();
};

void TestPrint::cleanup() {
    TFprintstatus::CurrentPrinterName = nullptr;
    TFprintstatus::PrintSetupHook = nullptr;
    TFprintstatus::FontDialogHook = nullptr;
    TFprintstatus::PdfFileHook = nullptr;
}

void TestPrint::pictureRect_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("PW");
    QTest::addColumn<int>("PH");
    QTest::addColumn<int>("BW");
    QTest::addColumn<int>("BH");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRect>("rect");

    // k = 980/600 by width, 1380/400 by height: the width limits; height round(653.33).
    QTest::newRow("fit: wide board on a tall page")
        << 0 << 1000 << 1400 << 600 << 400 << 10 << QRect(10, 10, 980, 653);
    // k = 4.9 by width, 1340/800 = 1.675 by height: ends at PH - 10, 335 wide.
    QTest::newRow("fit: tall board")
        << 0 << 1000 << 1400 << 200 << 800 << 50 << QRect(10, 50, 335, 1340);
    QTest::newRow("fit: equal limits take the width")
        << 0 << 420 << 420 << 100 << 100 << 10 << QRect(10, 10, 400, 400);
    QTest::newRow("fit: 2.5 rounds to even")
        << 0 << 21 << 1000 << 2 << 5 << 10 << QRect(10, 10, 1, 2);
    QTest::newRow("fit: 3.5 rounds to even")
        << 0 << 21 << 1000 << 2 << 7 << 10 << QRect(10, 10, 1, 4);
    QTest::newRow("original keeps pixels")
        << 1 << 1000 << 1400 << 600 << 400 << 37 << QRect(10, 37, 600, 400);
    QTest::newRow("stretch fills the rest")
        << 2 << 1000 << 1400 << 600 << 400 << 80 << QRect(10, 80, 980, 1310);
    QTest::newRow("no caption lines: top at 10")
        << 2 << 500 << 700 << 60 << 40 << 10 << QRect(10, 10, 480, 680);
    QTest::newRow("fit: captions fill the page")
        << 0 << 1000 << 1400 << 600 << 400 << 1390 << QRect();
    QTest::newRow("stretch: captions past the page")
        << 2 << 1000 << 1400 << 600 << 400 << 1500 << QRect();
    QTest::newRow("empty board") << 0 << 1000 << 1400 << 0 << 0 << 10 << QRect();
}

void TestPrint::pictureRect() {
    QFETCH(int, mode);
    QFETCH(int, PW);
    QFETCH(int, PH);
    QFETCH(int, BW);
    QFETCH(int, BH);
    QFETCH(int, y);
    QFETCH(QRect, rect);
    const QRect got = PrintPictureRect(mode, PW, PH, BW, BH, y);
    if (rect.isNull())
        QVERIFY2(got.isEmpty(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                               .arg(got.x())
                                               .arg(got.y())
                                               .arg(got.width())
                                               .arg(got.height())));
    else
        QCOMPARE(got, rect);
}

void TestPrint::captionLines_data() {
    QTest::addColumn<QString>("ticks"); // six characters, 'x' ticked
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("all six") << "xxxxxx" << 3 << "первая\nвторая"
                             << QStringList{"Ёжик",
                                            "Иванова",
                                            "Размер:15x20",
                                            "Третий уровень сложности",
                                            "Дата:08.03.2026",
                                            "первая",
                                            "вторая"};
    QTest::newRow("none") << "......" << 3 << "текст" << QStringList{};
    QTest::newRow("empty memo prints no line") << ".....x" << 1 << "" << QStringList{};
    QTest::newRow("memo line break at the end") << ".....x" << 1 << "одна\n" << QStringList{"одна"};
    QTest::newRow("empty memo line kept") << ".....x" << 1 << "а\n\nб" << QStringList{"а", "", "б"};
    QTest::newRow("size and level only")
        << "..xx.." << 5 << "" << QStringList{"Размер:15x20", "Пятый уровень сложности"};
    QTest::newRow("damaged level has no name")
        << "...x.." << 9 << "" << QStringList{" уровень сложности"};
}

void TestPrint::captionLines() {
    QFETCH(QString, ticks);
    QFETCH(int, level);
    QFETCH(QString, memo);
    QFETCH(QStringList, lines);
    TPrintCaption c;
    for (int i = 0; i < 6; ++i)
        c.Ticked[i] = ticks[i] == QLatin1Char('x');
    c.Name = QStringLiteral("Ёжик");
    c.Author = QStringLiteral("Иванова");
    c.Width = 15;
    c.Height = 20;
    c.Level = level;
    c.Date = QDate(2026, 3, 8);
    c.Memo = memo;
    QCOMPARE(PrintCaptionLines(c), lines);
}

void TestPrint::printerForJob_data() {
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("job");
    QTest::newRow("the default one") << "Кабинет" << QStringList{"Зал", "Кабинет"} << "Кабинет";
    QTest::newRow("none default: the first") << "" << QStringList{"Зал", "Кабинет"} << "Зал";
    QTest::newRow("none installed") << "" << QStringList{} << "";
}

void TestPrint::printerForJob() {
    QFETCH(QString, defaultPrinter);
    QFETCH(QStringList, installed);
    QFETCH(QString, job);
    QCOMPARE(PrinterForJob(defaultPrinter, installed), job);
}

void TestPrint::withoutPrinter() {
    DialogFixture fx;
    TFprintstatus::CurrentPrinterName = [] { return QString(); };
    TCrossPole pole;
    pole.resize(400, 400);
    QVERIFY(LoadPuzzle(pole, Puzzle(5, 5, false)));
    TFprintstatus dlg;
    dlg.Pole = &pole;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Печать кроссворда"));
    QCOMPARE(dlg.Edit1->text(), QStringLiteral("Принтеров не найдено"));
    QVERIFY(!dlg.Button1->isEnabled());
    QVERIFY(!dlg.Button3->isEnabled());
    QCOMPARE(dlg.CBModeprint->currentIndex(), 0);
    dlg.show();
    // Without any printer the page still goes into a PDF file.
    QVERIFY(dlg.Button6->isEnabled());
    const QString out = fx.path(QStringLiteral("без принтера.pdf"));
    TFprintstatus::PdfFileHook = [&] { return out; };
    QTest::mouseClick(dlg.Button6, Qt::LeftButton);
    QVERIFY(fx.messages.empty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), 2);
    QVERIFY(fx.read(QFileInfo(out).fileName()).startsWith("%PDF"));
    // A file that cannot be written says so and keeps the dialog open.
    TFprintstatus again;
    again.Pole = &pole;
    again.show();
    TFprintstatus::PdfFileHook = [&] { return fx.path(QStringLiteral("нет/такой/папки.pdf")); };
    QTest::mouseClick(again.Button6, Qt::LeftButton);
    QCOMPARE(fx.messages.size(), size_t(1));
    QVERIFY(fx.messages[0].text.contains(QStringLiteral("папки.pdf")));
    QVERIFY(again.isVisible());
    QTest::mouseClick(again.Button2, Qt::LeftButton);
    QCOMPARE(again.result(), 2);
}

void TestPrint::printerSetupTicksAgain() {
    TFprintstatus::CurrentPrinterName = [] { return QStringLiteral("Кабинет"); };
    QString answer;
    int setups = 0;
    TFprintstatus::PrintSetupHook = [&](QPrinter &) {
        ++setups;
        return answer;
    };
    TFprintstatus dlg;
    QCOMPARE(dlg.Edit1->text(), QStringLiteral("Кабинет"));
    QVERIFY(dlg.Button1->isEnabled());
    QVERIFY(dlg.Button3->isEnabled());
    QVERIFY(!dlg.Button5->isEnabled()); // no board to show
    QCOMPARE(dlg.CheckListBox1->count(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY(dlg.ItemTicked(i));

    dlg.CheckListBox1->item(5)->setCheckState(Qt::Unchecked);
    QVERIFY(!dlg.Memo1->isEnabled());
    dlg.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    dlg.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dlg.Button3, Qt::LeftButton); // cancelled
    QCOMPARE(setups, 1);
    for (int i = 0; i < 6; ++i)
        QVERIFY(dlg.ItemTicked(i));
    QVERIFY(dlg.Memo1->isEnabled());
    QCOMPARE(dlg.Edit1->text(), QStringLiteral("Кабинет"));
    // The printer chosen there is the one the job goes to.
    answer = QStringLiteral("Зал");
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    QCOMPARE(dlg.Edit1->text(), QStringLiteral("Зал"));
    QCOMPARE(dlg.PrinterName(), QStringLiteral("Зал"));
    dlg.show();
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
}

void TestPrint::setupDialogOnlySetsUp() {
    TFprintstatus::CurrentPrinterName = [] { return QStringLiteral("Кабинет"); };
    TFprintstatus dlg;
    dlg.show();
    QString okText, title;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *setup = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!setup)
            return;
        seen = true;
        title = setup->windowTitle();
        if (auto *box = setup->findChild<QDialogButtonBox *>())
            okText = box->button(QDialogButtonBox::Ok)->text();
        setup->reject();
    });
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(okText, QStringLiteral("ОК"));
    QCOMPARE(title, QStringLiteral("Свойства принтера"));
    QVERIFY(dlg.isVisible()); // the print window is still to be confirmed
}

void TestPrint::captionFont() {
    TFprintstatus dlg;
    // The family that is drawn, not the name asked for (Tahoma is seldom installed).
    const QString used = QFontInfo(dlg.FontDialog1).family();
    QVERIFY(QFontDatabase::families().contains(used));
    QCOMPARE(dlg.Label1->text(), used + QStringLiteral(",9"));
    QVERIFY(dlg.FontDialog1.bold());
    TFprintstatus::FontDialogHook = [](QFont &f) {
        f = QFont(QStringLiteral("Arial"), 14);
        return false; // cancelled
    };
    QTest::mouseClick(dlg.Button4, Qt::LeftButton);
    QCOMPARE(dlg.Label1->text(), used + QStringLiteral(",9"));
    TFprintstatus::FontDialogHook = [](QFont &f) {
        f = QFont(QStringLiteral("Arial"), 14);
        return true;
    };
    QTest::mouseClick(dlg.Button4, Qt::LeftButton);
    QCOMPARE(dlg.Label1->text(),
             QFontInfo(QFont(QStringLiteral("Arial"), 14)).family() + QStringLiteral(",14"));
    QCOMPARE(dlg.FontDialog1.family(), QStringLiteral("Arial"));
    QVERIFY(dlg.Label1->geometry().right() < dlg.Button4->x());
}

void TestPrint::captionsFitThePage() {
    Page page(300);
    const int PW = page.pdf.width(), PH = page.pdf.height();
    const QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    const QString name = QStringLiteral("Кошачья мордочка");
    const QString wide = QStringLiteral("Ш").repeated(45); // a little too wide
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("слово%1").arg(i);
    const QString sentence = words.join(QLatin1Char(' ')); // far too wide
    const QString unbroken = QStringLiteral("Щ").repeated(100);
    const TPrintPage p = LayoutPrintPage({name, wide, sentence, unbroken}, font, page.pdf, 0,
                                         QSize(30, 30), QSize());
    QStringList texts;
    for (const TPrintLine &l : p.Lines) {
        QVERIFY2(QFontMetricsF(l.Font, &page.pdf).horizontalAdvance(l.Text) <= PW - 20,
                 qPrintable(l.Text));
        QVERIFY(l.Font.pointSizeF() <= 14 && l.Font.pointSizeF() >= 6);
        texts << l.Text;
    }
    QCOMPARE(p.Lines[0].Text, name);
    QCOMPARE(p.Lines[0].Font.pointSizeF(), 14.0); // a line that fits keeps its size
    QCOMPARE(p.Lines[1].Text, wide);              // shrunk, whole
    QVERIFY(p.Lines[1].Font.pointSizeF() < 14);
    QVERIFY(p.Lines.size() > 4); // wrapped, at the size asked for
    QCOMPARE(p.Lines[2].Font.pointSizeF(), 14.0);
    QCOMPARE(texts.join(QString()).remove(QLatin1Char(' ')),
             QString(name + wide + sentence + unbroken).remove(QLatin1Char(' ')));
    for (size_t i = 1; i < p.Lines.size(); ++i)
        QVERIFY(p.Lines[i].Y > p.Lines[i - 1].Y);
    QVERIFY(p.Warning.isEmpty());
    QVERIFY(p.Picture.top() >= p.Lines.back().Y);

    // Lines beyond half the page are left off, the board still prints, and it is said.
    QStringList many(300, QStringLiteral("строка"));
    const TPrintPage q = LayoutPrintPage(many, font, page.pdf, 0, QSize(30, 30), QSize());
    QVERIFY(!q.Lines.empty() && q.Lines.size() < 300);
    QVERIFY(q.Picture.top() <= PH / 2 && q.Picture.height() > PH / 3);
    QVERIFY(q.Warning.contains(QStringLiteral("из 300")));
}

void TestPrint::pictureModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("expect"); // empty: as wide as the page
    QTest::addColumn<bool>("warned");
    // 300 dpi: 96 screen pixels are an inch of 300 dots.
    QTest::newRow("fit") << 0 << QSize(480, 480) << QSize() << false;
    QTest::newRow("original: its size on screen")
        << 1 << QSize(480, 384) << QSize(1500, 1200) << false;
    QTest::newRow("original too large: fitted and said")
        << 1 << QSize(1600, 1600) << QSize() << true;
    QTest::newRow("stretch") << 2 << QSize(480, 480) << QSize() << false;
}

void TestPrint::pictureModes() {
    QFETCH(int, mode);
    QFETCH(QSize, original);
    QFETCH(QSize, expect);
    QFETCH(bool, warned);
    Page page(300);
    const int PW = page.pdf.width(), PH = page.pdf.height();
    const QSize units(45, 30);
    const TPrintPage p =
        LayoutPrintPage({QStringLiteral("Ёжик")}, QFont(), page.pdf, mode, units, original);
    QVERIFY(!p.Picture.isEmpty());
    QVERIFY(QRect(10, 10, PW - 20, PH - 20).contains(p.Picture));
    if (expect.isEmpty())
        QCOMPARE(p.Picture.width(), PW - 20);
    else
        QCOMPARE(p.Picture.size(), expect);
    if (mode == 2)
        QCOMPARE(p.Picture.bottom(), PH - 11);
    if (mode == 0) // the board keeps its proportions
        QVERIFY(std::abs(double(p.Picture.height()) / p.Picture.width() -
                         double(p.Board.height()) / p.Board.width()) < 0.005);
    QCOMPARE(!p.Warning.isEmpty(), warned);
    // A grid line is about a tenth of a millimetre: one board pixel is 1.18 dots here.
    const double dot = double(p.Picture.width()) / p.Board.width();
    QVERIFY2(dot >= 1.0 && dot < 2.5, qPrintable(QString::number(dot)));
    QCOMPARE(p.Board,
             QSize(units.width() * (p.CellSize + 1) + 1, units.height() * (p.CellSize + 1) + 1));
}

void TestPrint::boardOnAnyPainter_data() {
    QTest::addColumn<bool>("theme");
    QTest::newRow("flat") << false;
    QTest::newRow("theme") << true;
}

void TestPrint::boardOnAnyPainter() {
    QFETCH(bool, theme);
    DialogFixture fx;
    TCrossPole pole;
    ApplyMainWindowBoardLook(pole);
    if (theme) {
        QVERIFY(pole.SetFileNameSkin(WriteTheme(fx.dir.path())).isEmpty());
        pole.SetVisibleSkin(true);
    }
    pole.resize(700, 520);
    QVERIFY(LoadPuzzle(pole, Puzzle(20, 15, true)));
    pole.DrawCell(3, 4, CodeCross);
    pole.DrawCell(5, 4, CodeQuestion);
    pole.Session().StrikeDigit(1, pole.Model().LeftDigitCols(), 1);
    const QImage shot = pole.Snapshot();
    const int cs = pole.CellSize(), ox = pole.Layout().OffsetX;
    QImage img(shot.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    pole.PaintBoard(p, cs);
    p.end();
    QCOMPARE(img, shot);
    // Another size leaves the board's own layout as it was.
    QImage small(200, 200, QImage::Format_RGB32);
    QPainter q(&small);
    pole.PaintBoard(q, 5);
    q.end();
    QCOMPARE(pole.CellSize(), cs);
    QCOMPARE(pole.Layout().OffsetX, ox);
}

void TestPrint::boardSizeInControl_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("control");
    QTest::newRow("wide window") << 20 << 15 << QSize(1200, 600);
    QTest::newRow("tall window") << 20 << 15 << QSize(500, 900);
    QTest::newRow("largest puzzle") << 100 << 100 << QSize(1340, 690);
}

void TestPrint::boardSizeInControl() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, control);
    TCrossPole pole;
    QVERIFY(LoadPuzzle(pole, Puzzle(w, h, false)));
    const QSize got = BoardSizeInControl(pole, control);
    pole.resize(control);
    pole.Snapshot();
    QCOMPARE(got, QSize(pole.BoardWidth(), pole.BoardHeight()));
}

void TestPrint::printToPdf_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("theme");
    QTest::newRow("5x5 fit") << 0 << 5 << false << false;
    QTest::newRow("5x5 original") << 1 << 5 << false << false;
    QTest::newRow("5x5 stretch") << 2 << 5 << false << false;
    QTest::newRow("100x100 fit") << 0 << 100 << true << false;
    QTest::newRow("100x100 original") << 1 << 100 << true << false;
    QTest::newRow("100x100 stretch") << 2 << 100 << false << false;
    QTest::newRow("100x100 with a theme") << 0 << 100 << true << true;
}

void TestPrint::printToPdf() {
    QFETCH(int, mode);
    QFETCH(int, size);
    QFETCH(bool, colour);
    QFETCH(bool, theme);
    DialogFixture fx;
    TCrossPole pole;
    ApplyMainWindowBoardLook(pole);
    if (theme) {
        QVERIFY(pole.SetFileNameSkin(WriteTheme(fx.dir.path())).isEmpty());
        pole.SetVisibleSkin(true);
    }
    pole.resize(1000, 700);
    QVERIFY(LoadPuzzle(pole, Puzzle(size, size, colour)));
    pole.DrawCell(1, 1, CodeCross);

    TFprintstatus dlg;
    dlg.CBModeprint->setCurrentIndex(mode);
    dlg.Memo1->setPlainText(QStringLiteral("Школа №5"));
    dlg.OriginalSize = BoardSizeInControl(pole, pole.size());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString out = fx.path(QStringLiteral("page.pdf"));
    printer.setOutputFileName(out);
    const TPrintResult r = PrintCrossword(printer, pole, dlg);
    QVERIFY(r.Error.isEmpty());
    QCOMPARE(printer.docName(), QStringLiteral("Мозаика"));
    const QByteArray pdf = fx.read(QStringLiteral("page.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    if (qEnvironmentVariableIsSet("MOZAIKA_KEEP_PDF"))
        QFile::copy(out,
                    qEnvironmentVariable("MOZAIKA_KEEP_PDF") + QStringLiteral("/print-%1-%2%3.pdf")
                                                                   .arg(size)
                                                                   .arg(mode)
                                                                   .arg(theme ? "-theme" : ""));

    // The board is drawn, not pasted as a picture: no image but the theme's own pictures,
    // each once however many cells show it, and as many pieces of text as there are clue
    // numbers, line numbers and captions.
    const int images = int(pdf.count("/Subtype /Image"));
    if (theme)
        QVERIFY2(images >= 4 && images <= 24, qPrintable(QString::number(images)));
    else
        QCOMPARE(images, 0);
    const QByteArray content = PdfContent(pdf);
    int clues = 0;
    for (int r = 1; r <= size; ++r)
        clues += pole.DigitCount(1, r);
    for (int c = 1; c <= size; ++c)
        clues += pole.DigitCount(2, c);
    const int border = 2 * (size / 5);
    const int texts = Count(content, QRegularExpression(QStringLiteral("\\bT[jJ]\\b")));
    QVERIFY2(texts >= clues + border + 6,
             qPrintable(QStringLiteral("%1 texts for %2 clues").arg(texts).arg(clues)));
    // Grid lines and the cross in the first cell are strokes: a preview that shrinks them
    // below a pixel still shows them.
    QVERIFY(Count(content, QRegularExpression(QStringLiteral("\\bl\\b"))) >= 2 * (size + 1) + 2);
}

void TestPrint::preview() {
    TFprintstatus::CurrentPrinterName = [] { return QString(); };
    TCrossPole pole;
    pole.resize(400, 400);
    QVERIFY(LoadPuzzle(pole, Puzzle(10, 10, false)));
    TFprintstatus dlg;
    dlg.Pole = &pole;
    dlg.show();
    int pages = -1;
    bool printShown = true;
    QTimer::singleShot(0, [&] {
        auto *pv = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!pv)
            return;
        if (auto *w = pv->findChild<QPrintPreviewWidget *>()) {
            w->updatePreview();
            pages = w->pageCount();
        }
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        printShown = false;
        for (QAction *a : pv->findChildren<QAction *>())
            printShown = printShown || (a->text() == print && a->isVisible());
        pv->reject();
    });
    QVERIFY(dlg.Button5->isEnabled());
    QTest::mouseClick(dlg.Button5, Qt::LeftButton);
    QCOMPARE(pages, 1);
    QVERIFY(!printShown);
    QVERIFY(dlg.isVisible());
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
