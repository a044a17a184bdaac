// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog driven through its controls: settings and theme lists written on OK and
// discarded otherwise, the immediate clearing buttons, label clicks, adding, removing and
// describing themes, and damaged lists or indexes.

#include <cerrno>
#include <cstdio>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include "CrossPole.h"
#include "DialogFixture.h"
#include "IniFile.h"
#include "SafeWrite.h"
#include "UParam.h"

namespace {

// Both wholeTheme and brokenThemeAdded_data walk this list to write a [Path] section, so a key
// added here reaches the complete themes and the one with a missing picture alike. The size is
// fixed: taking a name out without lowering 24 leaves a null pointer at the end, which both loops
// would hand to the string functions.
const char *const PictureKeys[24] = {
    "TopBorder", "LeftBorder", "TopDigit", "LeftDigit", "CBlack", "C2",     "C3",     "C4",
    "C5",        "C6",         "C7",       "C8",        "C9",     "C10",    "C11",    "C12",
    "C13",       "C14",        "C15",      "C16",       "C17",    "CKrest", "CClear", "Cquest"};
// Colours of the two whole themes' empty cells, found nowhere else on the preview.
const QColor ForestClear(20, 140, 40);
const QColor SeaClear(30, 60, 200);

// Program folder with two themes in the list and a few theme folders on disk.
struct SettingsFixture : DialogFixture {
    // Puts theme folders on disk but no theme.lst, Ptheme.lst or param.ini. A test writes those
    // itself before it builds the dialog, and a test that leaves them out gets a first start.
    SettingsFixture() {
        // The display name "Лесная" differs from the folder name "Лес", so a test can tell which
        // of the two the dialog used. CDigit=16777215 is 0xFFFFFF, white; listedThemeGone relies
        // on it to see that a theme's colours are dropped along with its pictures.
        wholeTheme(QStringLiteral("Лес"), ForestClear,
                   QStringLiteral("[Info]\r\nName=Лесная\r\nAuthor=Петров\r\n"
                                  "Version=2.1\r\nNote=Зелёная тема\r\n"
                                  "[Color]\r\nCDigit=16777215\r\nCBack=0\r\n"));
        wholeTheme(QStringLiteral("Море"), SeaClear, QStringLiteral("[Info]\r\nName=Морская\r\n"));
        // No [Info] section, so the theme loads but has no name of its own. It shares its
        // empty-cell colour with "Море", so a pixel count cannot tell these two apart.
        wholeTheme(QStringLiteral("Безымянная"), SeaClear, QString());
        // A description that exists but has neither [Info] nor [Path]: the folder is accepted as a
        // theme folder, yet there is no picture to load and no name to show.
        theme(QStringLiteral("Пусто"), QStringLiteral("[Colors]\r\nBack=0\r\n"));
        // The folder name cannot be written in code page 1251, while the Name inside is plain
        // ASCII. A refusal is therefore about the folder, not about the display name.
        theme(QStringLiteral("漢字"), QStringLiteral("[Info]\r\nName=Han\r\n"));
        // A folder in the right place without skin.mzs, for the "file not found" message.
        QDir().mkpath(path(QStringLiteral("skins/Нет")));
        // One level too deep. The inner folder has a proper skin.mzs, so refusing it can be due to
        // its place alone; "other/Чужая" below does the same for a folder beside skins.
        QDir().mkpath(path(QStringLiteral("skins/Лес/Внутри")));
        write(QStringLiteral("skins/Лес/Внутри/skin.mzs"), "[Info]\r\nName=Inner\r\n");
        write(QStringLiteral("other/Чужая/skin.mzs"), "[Info]\r\nName=Outside\r\n");
    }
    // Writes skin.mzs for one folder, encoding the text as code page 1251. brokenThemeAdded does
    // not go through here, because it needs raw bytes on disk.
    void theme(const QString &folder, const QString &ini) {
        write(QStringLiteral("skins/") + folder + QStringLiteral("/skin.mzs"), cp1251(ini));
    }
    // A theme with all its pictures: plain grey, the empty cell in its own colour.
    void wholeTheme(const QString &folder, const QColor &clear, const QString &ini) {
        // The keys are appended after the caller's text, so that text must end with a line break,
        // or the [Path] header would be glued to its last line. An empty text is fine: the file
        // then begins with [Path].
        const QString dir = QStringLiteral("skins/") + folder + QLatin1Char('/');
        // QImage::save does not create missing folders, and the two pictures are saved before
        // theme() writes anything here.
        QDir().mkpath(path(dir));
        // The pictures differ in colour alone. With CClear pointing at clear.bmp and the other 23
        // keys at grey.bmp, finding the clear colour on the preview proves that this theme's own
        // picture was drawn.
        QImage grey(4, 4, QImage::Format_RGB32), own(4, 4, QImage::Format_RGB32);
        grey.fill(QColor(150, 150, 150));
        own.fill(clear);
        grey.save(path(dir + QStringLiteral("grey.bmp")), "BMP");
        own.save(path(dir + QStringLiteral("clear.bmp")), "BMP");
        QString keys = QStringLiteral("[Path]\r\n");
        for (const char *k : PictureKeys)
            keys +=
                QLatin1String(k) + (qstrcmp(k, "CClear") == 0 ? QStringLiteral("=clear.bmp\r\n")
                                                              : QStringLiteral("=grey.bmp\r\n"));
        theme(folder, ini + keys);
    }
    // Line n of the names belongs to line n of the paths; nothing else ties them together. Tests
    // pass lists of unequal length here on purpose to break that pairing.
    void lists(const QString &names, const QString &paths) {
        write(QStringLiteral("theme.lst"), cp1251(names));
        write(QStringLiteral("Ptheme.lst"), cp1251(paths));
    }
    // Index 0 is "Лес" and index 1 is "Море", which is what Selected in param.ini refers to. A
    // path is written relative to the skins folder, with backslashes and a leading one.
    void twoThemes() {
        lists(QStringLiteral("Лесная\r\nМорская\r\n"),
              QStringLiteral("\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n"));
    }
    QString ini(const QString &section, const QString &key) const {
        return TIniFile(path(QStringLiteral("param.ini")))
            .ReadString(section, key, QStringLiteral("<none>"));
    }
};

// The event goes out synchronously, so the button's or label's handler has run by the time this
// returns and the test can look at the result at once. The point is near the top left corner
// instead of the centre, which is mouseClick's default.
void click(QWidget *w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

// What the screen shows of a widget now, after the repaints it has asked for.
QImage onScreen(QWidget *w) {
    // Delivers the paint events that are still queued. Without this the grab would show the
    // picture from before the last change.
    QCoreApplication::processEvents();
    // The grab is taken from the whole window, so the widget's corner is needed in window
    // coordinates. Grabbing the screen is deliberate: QWidget::grab would paint the widget afresh
    // and so hide a repaint that the dialog forgot to ask for.
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return w->screen()
        ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage();
}

int pixelsOf(const QImage &img, const QColor &c) {
    // Counts exact matches, each comparison adding 1 or 0. An empty image also gives 0, so the
    // tests that expect 0 of one colour follow it with a check that another colour is plentiful.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

// Qt Test runs the private slots in the order declared and, for a slot with a partner ending in
// _data, once per row of that partner. Every test makes its own fixture, so files do not pass from
// one to the next; the global hooks and ToolPicture do, and have to be put back.
class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void okWritesEverything();
    void failedWriteKeepsDialogOpen();
    void themeListsChangeTogether();
    void cancelDiscards_data();
    void cancelDiscards();
    void emptyListWithUse();
    void clearingButtons_data();
    void clearingButtons();
    void labelClicksOnDisabledBoxes();
    void removeTheme();
    void addTheme_data();
    void addTheme();
    void listsChangedMeanwhile_data();
    void listsChangedMeanwhile();
    void aboutTheme_data();
    void aboutTheme();
    void damagedListsAndIndex_data();
    void damagedListsAndIndex();
    void themeFolderEntry_data();
    void themeFolderEntry();
    void readThemeList_data();
    void readThemeList();
    void previewSample();
    void pagesWearToolPicture();
    void labelsReadOverToolPicture_data();
    void labelsReadOverToolPicture();
    void previewShowsAddedThemeAtOnce();
    void brokenThemeAdded_data();
    void brokenThemeAdded();
    void listedThemeGone();
    void startsFromThemeInForce_data();
    void startsFromThemeInForce();
    void unmatchedLinesKept();
    void longNamesCut();
    void playPageRoundTrip();

  private:
    // Folders the faked folder chooser will return, taken from the front. A test fills this before
    // it clicks Button4.
    QStringList FBrowseAnswers;
    // The start folder of each request, in order; its length is also the number of times the
    // dialog asked.
    QStringList FBrowseStarts;
};

// Called before each test and before each data row, so a row that changes the probes or leaves
// answers unused does not affect the next one.
void TestSettings::init() {
    // Both sound outputs are reported as present, whatever the machine running the tests has.
    // labelClicksOnDisabledBoxes replaces these two and relies on this reset for the tests after
    // it.
    WaveOutputProbe = [] { return true; };
    MidiOutputProbe = [] { return true; };
    FBrowseAnswers.clear();
    FBrowseStarts.clear();
    // Stands in for the folder chooser, which would otherwise wait for a user. When the answers
    // run out it returns a null string, the same as cancelling, so a dialog that asks once too
    // often ends its loop and the test fails on the count of starts instead of hanging.
    TFParam::BrowseFolderHook = [this](const QString &start) {
        FBrowseStarts << start;
        return FBrowseAnswers.isEmpty() ? QString() : FBrowseAnswers.takeFirst();
    };
}

// The full round trip: load a file with values unlike the defaults, check the controls, change a
// few of them, press OK and compare the files byte for byte.
void TestSettings::okWritesEverything() {
    SettingsFixture fx;
    fx.twoThemes();
    // The key Use stands in both [Theme] and [Statistic] with different values, 1 and 7, so a
    // write to the wrong section shows. FileOfCross and [Statistic] are not among the dialog's
    // controls and must come through untouched.
    fx.write(
        QStringLiteral("param.ini"),
        "[Param]\r\nFileOfCross=C:\\x.mzc\r\nGridPopup=1\r\n[Theme]\r\nSelected=1\r\nUse=1\r\nPath="
        "\\Море\\skin.mzs\r\n"
        "[SaveLoad]\r\nAutoSave=0\r\nAutoLoad=1\r\nQuerySave=1\r\nQueryLoad=0\r\n"
        "[MCI]\r\nSound=0\r\nMusic=2\r\n[Statistic]\r\nWin=4\r\nLose=1\r\nUse=7\r\n");
    TFParam dlg;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Настройка \"Мозаики\""));
    QCOMPARE(dlg.PageControl1->currentWidget(), dlg.TabSheet1);
    QCOMPARE(dlg.ComboBox1->count(), 2);
    QCOMPARE(dlg.ComboBox1->currentIndex(), 1);
    QVERIFY(dlg.CheckBox1->isChecked());
    QVERIFY(dlg.Button3->isEnabled() && dlg.ComboBox1->isEnabled() && dlg.Label1->isEnabled());
    QVERIFY(dlg.CrossPole1->VisibleSkin());
    // In the order of CheckBox2 to CheckBox7: AutoSave=0, AutoLoad=1, QuerySave=1, QueryLoad=0,
    // Sound=0, Music=2. The last one shows that a value other than 1 can still read as ticked.
    const bool loaded[] = {false, true, true, false, false, true};
    QCheckBox *boxes[] = {dlg.CheckBox2, dlg.CheckBox3, dlg.CheckBox4,
                          dlg.CheckBox5, dlg.CheckBox6, dlg.CheckBox7};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(boxes[i]->isChecked(), loaded[i]);

    // Change a little through the controls: first theme, autosave on, music off.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Up);
    // The key moved the choice from 1 to 0 as a user would, and the checks below show that the
    // preview follows the choice without waiting for OK.
    QCOMPARE(dlg.ComboBox1->currentIndex(), 0);
    QVERIFY2(dlg.CrossPole1->FileNameSkin().endsWith(QStringLiteral("/Лес/skin.mzs")),
             qPrintable(dlg.CrossPole1->FileNameSkin()));
    QVERIFY(dlg.CrossPole1->VisibleSkin());
    // Label5 stands for CheckBox2, so AutoSave goes from 0 to 1. The next click, on Label4,
    // unticks CheckBox7, and Music=2 becomes 0.
    click(dlg.Label5);
    click(dlg.Label4);
    QVERIFY(dlg.CheckBox8->isChecked()); // the menu on the grid, as the file asks
    click(dlg.Label9);
    click(dlg.Button1);
    // 1 is the result of OK; leaving by Button2 or the close box gives 2 in the tests below.
    QCOMPARE(dlg.result(), 1);

    QCOMPARE(fx.read(QStringLiteral("theme.lst")),
             DialogFixture::cp1251(QStringLiteral("Лесная\r\nМорская\r\n")));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")),
             DialogFixture::cp1251(QStringLiteral("\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n")));
    // Comparing the whole file catches a lost key, a changed order or a stray line. Against the
    // input, GridPopup, Selected, Path, AutoSave and Music differ; [Play] was absent, so it is
    // appended after a blank line with its default values. A change of any of those defaults has
    // to be repeated here.
    const QByteArray expected = DialogFixture::cp1251(QStringLiteral(
        "[Param]\r\nFileOfCross=C:\\x.mzc\r\nGridPopup=0\r\n[Theme]\r\nSelected=0\r\nUse=1\r\nPath="
        "\\Лес\\skin."
        "mzs\r\n"
        "[SaveLoad]\r\nAutoSave=1\r\nAutoLoad=1\r\nQuerySave=1\r\nQueryLoad=0\r\n"
        "[MCI]\r\nSound=0\r\nMusic=0\r\n[Statistic]\r\nWin=4\r\nLose=1\r\nUse=7\r\n"
        "\r\n[Play]\r\nCrosshair=1\r\nRunCounter=1\r\nPinnedClues=1\r\nColorNumbers=1\r\n"
        "WheelZoom=1\r\nAutoClues=0\r\nErrorLines=0\r\nCheckCells=0\r\nPuzzleColor=1\r\n"
        "AutoCross=0\r\nStraightDrag=0\r\nSkipMinuteQuestion=0\r\nSkipEndQuestion=0\r\n"
        "ColourSigns=0\r\n"));
    QCOMPARE(fx.read(QStringLiteral("param.ini")), expected);
}

// OK must be able to fail without closing the dialog or writing half of the settings.
void TestSettings::failedWriteKeepsDialogOpen() {
    SettingsFixture fx;
    const QByteArray ini = "[MCI]\r\nSound=1\r\n";
    fx.write(QStringLiteral("param.ini"), ini);
    QVERIFY(QDir().mkpath(fx.path(QStringLiteral("theme.lst")))); // cannot be replaced by a file
    TFParam dlg;
    dlg.show();
    // Turns Sound off, so param.ini would have changed had it been written. Without this click the
    // comparison with the old bytes below would prove little.
    click(dlg.Label3);
    click(dlg.Button1);
    QCOMPARE(fx.messages.size(), size_t(1));
    QCOMPARE(fx.messages[0].kind, MsgKind::Error);
    QVERIFY(fx.messages[0].text.startsWith(QStringLiteral("Настройки не сохранены:")));
    // Still open, so the user's changes are not lost with the failed write; the last click checks
    // that it can nevertheless be left by cancelling.
    QVERIFY(dlg.isVisible());
    QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);
    click(dlg.Button2);
    QCOMPARE(dlg.result(), 2);
}

// The names and the paths lists change together or not at all: a failure on the second file
// leaves the first as it was, so no name points at another theme's folder.
void TestSettings::themeListsChangeTogether() {
    SettingsFixture fx;
    fx.twoThemes();
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    const QByteArray names = fx.read(QStringLiteral("theme.lst"));
    const QByteArray paths = fx.read(QStringLiteral("Ptheme.lst"));
    TFParam dlg;
    dlg.show();
    QCOMPARE(dlg.ComboBox1->count(), 2);
    // The answer to the confirmation question that Button3 asks.
    fx.answers = {true};
    click(dlg.Button3); // the first theme goes
    QCOMPARE(dlg.ComboBox1->count(), 1);
    // The first rename goes through to the real call and the second one fails with EIO, which is
    // the moment when one list has been replaced and the other has not. Later calls are real
    // again, so the dialog can put the first file back.
    int renames = 0;
    SafeWriteFaults::Rename = [&](const char *from, const char *to) {
        if (++renames == 2) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    // The question about removing the theme is already recorded; without clearing it the count of
    // 1 below would not mean the error message alone.
    fx.messages.clear();
    click(dlg.Button1);
    // The hook is global and holds a reference to the local counter, so it must be taken out
    // before this function ends. It also has to go before the second press of OK, which is meant
    // to succeed.
    SafeWriteFaults::Rename = {};
    QCOMPARE(fx.messages.size(), size_t(1));
    // Naming Ptheme.lst shows that the failure hit the second file. The names list, compared next,
    // must therefore have been restored and not merely left alone.
    QVERIFY(fx.messages[0].text.contains(QStringLiteral("Ptheme.lst")));
    QVERIFY(dlg.isVisible());
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), names);
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")), paths);
    click(dlg.Button1); // and once the disk is well, both change
    QCOMPARE(ReadThemeList(fx.path(QStringLiteral("theme.lst"))), QStringList{"Морская"});
    QCOMPARE(ReadThemeList(fx.path(QStringLiteral("Ptheme.lst"))), QStringList{"\\Море\\skin.mzs"});
}

void TestSettings::cancelDiscards_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Отмена") << false;
    QTest::newRow("close box") << true;
}

// Makes a change of each kind, a removal, an addition and two ticked boxes, then leaves in one of
// two ways. Neither may write anything.
void TestSettings::cancelDiscards() {
    QFETCH(bool, closeBox);
    SettingsFixture fx;
    fx.twoThemes();
    const QByteArray ini = "[Theme]\r\nSelected=0\r\nUse=1\r\n";
    fx.write(QStringLiteral("param.ini"), ini);
    TFParam dlg;
    dlg.show();
    // One answer for the removal and one for the question that a theme without pictures raises.
    fx.answers = {true, true};
    click(dlg.Button3); // remove "Лесная"
    FBrowseAnswers << fx.path(QStringLiteral("skins/Пусто"));
    click(dlg.Button4); // a theme without pictures, added anyway
    click(dlg.Label2);
    click(dlg.Label6);
    // Two themes, less one removed, plus one added. Reaching 2 again shows that both changes were
    // really made in the dialog before they are discarded.
    QCOMPARE(dlg.ComboBox1->count(), 2);
    if (closeBox)
        dlg.close();
    else
        click(dlg.Button2);
    // The close box counts as cancelling, with the same result as Button2.
    QCOMPARE(dlg.result(), 2);
    QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);
    QCOMPARE(fx.read(QStringLiteral("theme.lst")),
             DialogFixture::cp1251(QStringLiteral("Лесная\r\nМорская\r\n")));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")),
             DialogFixture::cp1251(QStringLiteral("\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n")));
}

// Themes are switched on in the settings although no list exists. The dialog shows the setting as
// it is, lets a theme be added, and writes a consistent state on OK.
void TestSettings::emptyListWithUse() {
    SettingsFixture fx;
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    QVERIFY(dlg.CheckBox1->isChecked());
    for (QWidget *w :
         std::initializer_list<QWidget *>{dlg.Label1, dlg.ComboBox1, dlg.Button4, dlg.Button5})
        QVERIFY(w->isEnabled());
    // Removing needs a chosen theme, not just a ticked box, so this button stays off while the
    // others are on.
    QVERIFY(!dlg.Button3->isEnabled());
    QVERIFY(!dlg.CrossPole1->VisibleSkin());
    click(dlg.Button5); // no theme to describe: no message
    QVERIFY(fx.messages.empty());
    click(dlg.Button1);
    // The box was ticked, yet 0 is written: with no theme chosen there is nothing to use.
    // Selected=-1 and an empty Path say the same.
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Use")), QStringLiteral("0"));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Selected")), QStringLiteral("-1"));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Path")), QString());
    // Looks for the raw line to make sure that the key is there with nothing after the equals
    // sign.
    QVERIFY(fx.read(QStringLiteral("param.ini")).contains("\r\nPath=\r\n"));
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), QByteArray());
    // Existence is checked apart from the contents, since an empty result by itself does not say
    // that the file was created.
    QVERIFY(QFileInfo::exists(fx.path(QStringLiteral("Ptheme.lst"))));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")), QByteArray());
    // A first start without any file: everything on.
    for (const char *k : {"AutoSave", "AutoLoad", "QuerySave", "QueryLoad"})
        QCOMPARE(fx.ini(QStringLiteral("SaveLoad"), QLatin1String(k)), QStringLiteral("1"));
}

void TestSettings::clearingButtons_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Да") << true;
    QTest::newRow("Нет") << false;
}

// Covers the two buttons that act on the files directly instead of waiting for OK, with the
// question answered either way.
void TestSettings::clearingButtons() {
    QFETCH(bool, yes);
    SettingsFixture fx;
    const QByteArray ini = "[Statistic]\r\nWin=12\r\nLose=3\r\nUse=40\r\n";
    fx.write(QStringLiteral("param.ini"), ini);
    // Button6 is enabled because this file exists; labelClicksOnDisabledBoxes has no such file and
    // finds the button disabled.
    fx.write(QStringLiteral("lider.dat"), "Ёжик\r\n");
    TFParam dlg;
    dlg.show();
    dlg.PageControl1->setCurrentWidget(dlg.TabSheet2);
    QVERIFY(dlg.Button6->isEnabled());
    // Both questions get the same answer. Button7 is clicked first, which fixes the order of the
    // two messages checked below.
    fx.answers = {yes, yes};
    click(dlg.Button7);
    click(dlg.Button6);
    QCOMPARE(fx.messages.size(), size_t(2));
    QCOMPARE(fx.messages[0].caption, QStringLiteral("Мозаика"));
    QCOMPARE(fx.messages[0].text, QStringLiteral("Вы точно хотите очистить статистику?"));
    QCOMPARE(fx.messages[0].kind, MsgKind::Question);
    QCOMPARE(fx.messages[1].text, QStringLiteral("Вы точно хотите очистить таблицу лидеров?"));
    QCOMPARE(fx.messages[1].kind, MsgKind::Question);
    // Immediate: already on disk before the dialog closes, and "Отмена" does not undo it.
    click(dlg.Button2);
    QCOMPARE(fx.ini(QStringLiteral("Statistic"), QStringLiteral("Win")),
             yes ? QStringLiteral("0") : QStringLiteral("12"));
    QCOMPARE(fx.ini(QStringLiteral("Statistic"), QStringLiteral("Lose")),
             yes ? QStringLiteral("0") : QStringLiteral("3"));
    // Clearing sets Win and Lose to 0 but leaves Use in the same section alone, so it must not
    // drop the section as a whole.
    QCOMPARE(fx.ini(QStringLiteral("Statistic"), QStringLiteral("Use")), QStringLiteral("40"));
    // The leaders list is deleted, not emptied, and the button goes grey with it. After "Нет" the
    // file and the button stay as they were.
    QCOMPARE(QFileInfo::exists(fx.path(QStringLiteral("lider.dat"))), !yes);
    QCOMPARE(dlg.Button6->isEnabled(), !yes);
    if (!yes)
        QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);
}

void TestSettings::labelClicksOnDisabledBoxes() {
    SettingsFixture fx;
    // Set before the dialog is built, because the boxes are expected to be disabled as soon as it
    // appears.
    WaveOutputProbe = [] { return false; };
    MidiOutputProbe = [] { return false; };
    fx.write(QStringLiteral("param.ini"), "[MCI]\r\nSound=1\r\nMusic=0\r\n");
    TFParam dlg;
    dlg.show();
    dlg.PageControl1->setCurrentWidget(dlg.TabSheet2);
    QVERIFY(!dlg.CheckBox6->isEnabled());
    QVERIFY(!dlg.CheckBox7->isEnabled());
    QVERIFY(!dlg.Button6->isEnabled()); // no leaders list
    // A disabled box still changes when its label is clicked, so the setting can be edited on a
    // machine without sound. Here Sound goes from 1 to 0 and Music from 0 to 1, and OK writes
    // both.
    click(dlg.Label3);
    click(dlg.Label4);
    QVERIFY(!dlg.CheckBox6->isChecked());
    QVERIFY(dlg.CheckBox7->isChecked());
    // Each label inverts its own box.
    const std::pair<QLabel *, QCheckBox *> pairs[] = {{dlg.Label5, dlg.CheckBox2},
                                                      {dlg.Label6, dlg.CheckBox3},
                                                      {dlg.Label7, dlg.CheckBox4},
                                                      {dlg.Label8, dlg.CheckBox5},
                                                      {dlg.Label9, dlg.CheckBox8}};
    // Without the key the board's menu stays off the grid.
    QVERIFY(!dlg.CheckBox8->isChecked());
    // Compares with the state read just before the click, so the loop does not depend on which of
    // these boxes start ticked.
    for (const auto &[label, box] : pairs) {
        const bool before = box->isChecked();
        click(label);
        QCOMPARE(box->isChecked(), !before);
    }
    click(dlg.Button1);
    QCOMPARE(fx.ini(QStringLiteral("MCI"), QStringLiteral("Sound")), QStringLiteral("0"));
    QCOMPARE(fx.ini(QStringLiteral("MCI"), QStringLiteral("Music")), QStringLiteral("1"));
    // The file had no [SaveLoad] section, so QueryLoad started from its default, on, and the click
    // on Label8 turned it off.
    QCOMPARE(fx.ini(QStringLiteral("SaveLoad"), QStringLiteral("QueryLoad")), QStringLiteral("0"));

    // With outputs the boxes are enabled.
    WaveOutputProbe = [] { return true; };
    MidiOutputProbe = [] { return true; };
    // A new dialog is made for this half, so the changed probes are seen from its construction on.
    TFParam again;
    again.show();
    again.PageControl1->setCurrentWidget(again.TabSheet2);
    QVERIFY(again.CheckBox6->isEnabled());
    QVERIFY(again.CheckBox7->isEnabled());
}

// The same button twice, refused and then confirmed, on a list with one theme. Removing the last
// one also exercises the change to an empty list.
void TestSettings::removeTheme() {
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\n"), QStringLiteral("\\Лес\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    // Refusing must leave the entry in place; the count is checked after the message.
    fx.answers = {false};
    click(dlg.Button3);
    QCOMPARE(fx.messages.size(), size_t(1));
    QCOMPARE(fx.messages[0].caption, QStringLiteral("Удаление темы"));
    QCOMPARE(fx.messages[0].text, QStringLiteral("Удалить из списка текущую тему:\r\nЛесная"));
    QCOMPARE(fx.messages[0].kind, MsgKind::QuestionIcon);
    QCOMPARE(dlg.ComboBox1->count(), 1);

    fx.answers = {true};
    click(dlg.Button3);
    QCOMPARE(dlg.ComboBox1->count(), 0);
    QCOMPARE(dlg.ComboBox1->currentIndex(), -1);
    QCOMPARE(dlg.ComboBox1->placeholderText(), QStringLiteral(" "));
    QVERIFY(dlg.FThemePaths.isEmpty());
    // With the last theme gone the box unticks itself, and that in turn disables the controls
    // checked on the next line. listsChangedMeanwhile has to tick it again for this reason.
    QVERIFY(!dlg.CheckBox1->isChecked());
    QVERIFY(!dlg.ComboBox1->isEnabled() && !dlg.Button3->isEnabled() && !dlg.Label1->isEnabled());
    QVERIFY(!dlg.CrossPole1->VisibleSkin());
    // Removal concerns the list alone: the theme's files stay on disk and it can be added again.
    QVERIFY(QFileInfo::exists(fx.path(QStringLiteral("skins/Лес/skin.mzs"))));
    click(dlg.Button1);
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), QByteArray());
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")), QByteArray());
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Selected")), QStringLiteral("-1"));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Use")), QStringLiteral("0"));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Path")), QString());
}

void TestSettings::addTheme_data() {
    QTest::addColumn<QStringList>("choices");  // folders under the program folder; "" cancels
    QTest::addColumn<QStringList>("messages"); // first words of each message shown
    QTest::addColumn<QString>("name");         // the entry added; empty: none
    QTest::addColumn<QString>("entry");

    // The full text, since this message is the same for each folder. The one below is a beginning
    // only, and addTheme compares with startsWith so that both forms fit.
    const QString notFound =
        QStringLiteral("В данной папке файл тем не найден!\r\nПопробуйте выбрать другую папку.");
    const QString outside = QStringLiteral("Тема должна лежать");
    QTest::newRow("found") << QStringList{"skins/Лес"} << QStringList{} << "Лесная"
                           << "\\Лес\\skin.mzs";
    // The slash at the end must not produce an empty folder name: the entry is the same as without
    // it.
    QTest::newRow("trailing slash") << QStringList{"skins/Море/"} << QStringList{} << "Морская"
                                    << "\\Море\\skin.mzs";
    // The folder has a description without a Name, so the list gets the fallback text, not the
    // folder's name.
    QTest::newRow("no name") << QStringList{"skins/Безымянная"} << QStringList{} << "Без названия"
                             << "\\Безымянная\\skin.mzs";
    // A wrong folder does not end the command: after the message the chooser opens again, and the
    // second choice is taken.
    QTest::newRow("without skin.mzs, then found")
        << QStringList{"skins/Нет", "skins/Море"} << QStringList{notFound} << "Морская"
        << "\\Море\\skin.mzs";
    QTest::newRow("without skin.mzs, then cancel")
        << QStringList{"skins/Нет", ""} << QStringList{notFound} << ""
        << "";
    QTest::newRow("outside the skins folder")
        << QStringList{"other/Чужая", ""} << QStringList{outside} << ""
        << "";
    // An entry holds just the last folder name, so this one would be stored as "\Внутри" and point
    // to a folder directly under skins that does not exist. Hence the refusal.
    QTest::newRow("nested deeper")
        << QStringList{"skins/Лес/Внутри", ""} << QStringList{outside} << ""
        << "";
    QTest::newRow("the skins folder itself")
        << QStringList{"skins", ""} << QStringList{outside} << ""
        << "";
    QTest::newRow("cancel") << QStringList{""} << QStringList{} << ""
                            << "";
    // The lists are in code page 1251: a name it cannot hold would come back as question marks.
    QTest::newRow("folder name outside the code page")
        << QStringList{"skins/漢字", ""} << QStringList{"Имя папки \"漢字\""} << ""
        << "";
}

// One click on Button4, with the row's folders given to the chooser one after another. The row
// then says which messages appear and what, if anything, joins the list.
void TestSettings::addTheme() {
    QFETCH(QStringList, choices);
    QFETCH(QStringList, messages);
    QFETCH(QString, name);
    QFETCH(QString, entry);
    SettingsFixture fx;
    // "Море" is in the list already, and some rows add it again. They expect a second entry, so a
    // duplicate is accepted and not merged.
    fx.lists(QStringLiteral("Морская\r\n"), QStringLiteral("\\Море\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    // An empty choice must stay an empty string, which means cancel. Passed through fx.path it
    // would become the program folder, a real answer.
    for (const QString &c : choices)
        FBrowseAnswers << (c.isEmpty() ? QString() : fx.path(c));
    TFParam dlg;
    dlg.show();
    click(dlg.Button4);
    // As many requests as choices: the dialog neither stops early nor asks again after a folder it
    // has accepted.
    QCOMPARE(FBrowseStarts.size(), choices.size());
    QCOMPARE(FBrowseStarts[0], fx.path(QStringLiteral("skins")));
    if (choices.size() > 1) // a repeat starts at the folder chosen before
        QCOMPARE(FBrowseStarts[1], fx.path(choices[0]));
    QCOMPARE(int(fx.messages.size()), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        QVERIFY2(fx.messages[i].text.startsWith(messages[i]), qPrintable(fx.messages[i].text));
        QCOMPARE(fx.messages[i].caption, QStringLiteral("Мозаика"));
    }
    // After refusal or cancel both halves of the list keep their one entry. A name without a path,
    // or the reverse, would shift the pairs that follow.
    if (name.isEmpty()) {
        QCOMPARE(dlg.ComboBox1->count(), 1);
        QCOMPARE(dlg.FThemePaths.size(), 1);
        return;
    }
    QCOMPARE(dlg.ComboBox1->count(), 2);
    // The added theme goes to the end and becomes the chosen one, so OK stores its index, 1, and
    // its path.
    QCOMPARE(dlg.ComboBox1->currentIndex(), 1);
    QCOMPARE(dlg.ComboBox1->currentText(), name);
    QCOMPARE(dlg.FThemePaths.value(1), entry);
    click(dlg.Button1);
    QCOMPARE(fx.read(QStringLiteral("theme.lst")),
             DialogFixture::cp1251(QStringLiteral("Морская\r\n") + name + QStringLiteral("\r\n")));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")),
             DialogFixture::cp1251(QStringLiteral("\\Море\\skin.mzs\r\n") + entry +
                                   QStringLiteral("\r\n")));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Selected")), QStringLiteral("1"));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Path")), entry);
}

// Another game changes the theme lists while the dialog is open: its change and the dialog's
// own both reach the files, and the selection stays on the theme chosen.
void TestSettings::listsChangedMeanwhile_data() {
    QTest::addColumn<bool>("remove"); // the dialog removes "Лесная" (else it adds "Морская")
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("paths");
    QTest::addColumn<QString>("selected");
    // The file's own order comes first and the dialog's addition after it: the other game's
    // "Пустыня" keeps its place and "Морская" follows.
    QTest::newRow("added here and there")
        << false << "Лесная\r\nПустыня\r\nМорская\r\n"
        << "\\Лес\\skin.mzs\r\n\\Пустыня\\skin.mzs\r\n\\Море\\skin.mzs\r\n"
        << "2";
    QTest::newRow("removed here, added there") << true << "Пустыня\r\n"
                                               << "\\Пустыня\\skin.mzs\r\n"
                                               << "0";
}

void TestSettings::listsChangedMeanwhile() {
    QFETCH(bool, remove);
    QFETCH(QString, names);
    QFETCH(QString, paths);
    QFETCH(QString, selected);
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\n"), QStringLiteral("\\Лес\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    // Written after the dialog has read the lists, so it still knows of one theme while the disk
    // has two. OK has to combine them; writing its own list over the file would lose "Пустыня".
    fx.lists(QStringLiteral("Лесная\r\nПустыня\r\n"),
             QStringLiteral("\\Лес\\skin.mzs\r\n\\Пустыня\\skin.mzs\r\n"));
    if (remove) {
        fx.answers.push_back(true);
        click(dlg.Button3);
        QCOMPARE(dlg.ComboBox1->count(), 0);
        // Removing the only theme the dialog knew unticked the box, so it is ticked again before
        // OK.
        dlg.CheckBox1->setChecked(true);
    } else {
        FBrowseAnswers << fx.path(QStringLiteral("skins/Море"));
        click(dlg.Button4);
        QCOMPARE(dlg.ComboBox1->count(), 2);
    }
    click(dlg.Button1);
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), DialogFixture::cp1251(names));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")), DialogFixture::cp1251(paths));
    // In the dialog the added theme is at index 1, behind "Лесная". In the combined file "Пустыня"
    // sits between them, so the index written must be 2; writing 1 would select the other game's
    // theme.
    if (!remove)
        QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Selected")), selected);
}

// The rows run from a full description to none at all. In the last one \001 is an octal escape,
// which ends after three digits, so the letter c behind it stays a letter; that row expects the
// tab and the control byte to come out as spaces.
void TestSettings::aboutTheme_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("ini");        // the folder's description; empty: the fixture's
    QTest::addColumn<QStringList>("values"); // name, author, version
    QTest::addColumn<QString>("note");
    QTest::newRow("all keys") << "Лес" << QString() << QStringList{"Лесная", "Петров", "2.1"}
                              << "Зелёная тема";
    // Listed as "Без названия" when added, but described with the other default.
    QTest::newRow("no keys") << "Пусто" << QString()
                             << QStringList{"Не известно", "Не известен", "1.0"} << "";
    // The folder is in the list but was not created. Describing it gives the same defaults as an
    // empty description, not an error.
    QTest::newRow("folder gone") << "Исчезла" << QString()
                                 << QStringList{"Не известно", "Не известен", "1.0"} << "";
    // Shown as written, markup and control bytes included.
    QTest::newRow("markup and control bytes")
        << "Знаки"
        << "[Info]\r\nName=<b>Лес</b> & Co\r\nAuthor=a\tb\001c\r\nNote=<i>x</i>\r\n"
        << QStringList{"<b>Лес</b> & Co", "a b c", "1.0"} << "<i>x</i>";
}

void TestSettings::aboutTheme() {
    QFETCH(QString, folder);
    QFETCH(QString, ini);
    QFETCH(QStringList, values);
    QFETCH(QString, note);
    SettingsFixture fx;
    if (!ini.isEmpty())
        fx.theme(folder, ini);
    // The name in the list differs from the names expected, so the values shown must come from
    // skin.mzs and not from theme.lst.
    fx.lists(QStringLiteral("Тема\r\n"),
             QStringLiteral("\\") + folder + QStringLiteral("\\skin.mzs\r\n"));
    TFParam dlg;
    dlg.show();
    click(dlg.Button5);
    QCOMPARE(fx.messages.size(), size_t(1));
    QCOMPARE(fx.messages[0].caption, QStringLiteral("Мозаика"));
    QCOMPARE(fx.messages[0].kind, MsgKind::Info);
    // Captions in one column, values in the next, the note below them.
    QTextDocument doc;
    // The message is HTML, so it is parsed and its layout read back, instead of comparing markup
    // that may change without changing what the user sees. Names with angle brackets pass only if
    // they were escaped.
    doc.setHtml(fx.messages[0].text);
    QTextTable *table = nullptr;
    // Keeps the first table found among the top-level frames and ignores later ones.
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(f);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 2);
    const QStringList captions{"Название:", "Автор:", "Версия:"};
    auto text_of = [table](int r, int c) {
        const QTextTableCell cell = table->cellAt(r, c);
        // Selects the cell from its first to its last cursor position, because a table cell does
        // not give out its text directly.
        QTextCursor cur = cell.firstCursorPosition();
        cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur.selectedText();
    };
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(text_of(r, 0), captions[r]);
        QCOMPARE(text_of(r, 1), values[r]);
    }
    QString after = doc.toPlainText();
    // The note is what follows the last occurrence of the version, trimmed. For this to work a
    // row's note must not contain its own version text, such as "1.0".
    after = after.mid(after.lastIndexOf(values[2]) + values[2].size()).trimmed();
    QCOMPARE(after, note);
}

void TestSettings::damagedListsAndIndex_data() {
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("paths");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("writtenPath");

    // Index 5 in a list of 2 selects nothing. It is not clamped to the last theme, since that
    // would silently put another theme in force.
    QTest::newRow("index past the end") << "А\r\nБ\r\n"
                                        << "\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n"
                                        << 5 << 2 << -1 << "";
    QTest::newRow("index -1 with themes") << "А\r\nБ\r\n"
                                          << "\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n"
                                          << -1 << 2 << -1 << "";
    QTest::newRow("negative index") << "А\r\n"
                                    << "\\Лес\\skin.mzs\r\n"
                                    << -7 << 1 << -1 << "";
    // Three names but two paths give two usable pairs. Selected=2 would be the third name, which
    // has no folder, so the result is -1 just as for an index past the end.
    QTest::newRow("more names than paths") << "А\r\nБ\r\nВ\r\n"
                                           << "\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n"
                                           << 2 << 2 << -1 << "";
    // The chosen pair, index 0, is whole, so it stays selected in spite of the extra path behind
    // it.
    QTest::newRow("more paths than names") << "А\r\n"
                                           << "\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n"
                                           << 0 << 1 << 0 << "\\Лес\\skin.mzs";
}

void TestSettings::damagedListsAndIndex() {
    QFETCH(QString, names);
    QFETCH(QString, paths);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(QString, writtenPath);
    SettingsFixture fx;
    fx.lists(names, paths);
    fx.write(QStringLiteral("param.ini"),
             QStringLiteral("[Theme]\r\nSelected=%1\r\nUse=1\r\n").arg(selected).toLatin1());
    TFParam dlg;
    dlg.show();
    QCOMPARE(dlg.ComboBox1->count(), count);
    QCOMPARE(dlg.FThemePaths.size(), count);
    QCOMPARE(dlg.ComboBox1->currentIndex(), current);
    // With nothing selected both buttons must do nothing. The answer is set to yes so that a
    // question asked by mistake would go through and show up in the count as well as in the
    // messages.
    if (current < 0) {
        fx.answers = {true};
        click(dlg.Button5);
        click(dlg.Button3);
        QVERIFY(fx.messages.empty());
        QCOMPARE(dlg.ComboBox1->count(), count);
    }
    click(dlg.Button1);
    // The index written is the corrected one, so the bad value in the file is replaced by -1 after
    // one OK.
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Selected")), QString::number(current));
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Path")), writtenPath);
    // The lines without a partner were not shown, and they are not lost.
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), DialogFixture::cp1251(names));
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")), DialogFixture::cp1251(paths));
}

// Whatever comes before the last folder is dropped and a single backslash put in front. Both kinds
// of separator count, even mixed in one path, and one at the end is ignored.
void TestSettings::themeFolderEntry_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry");
    QTest::newRow("slashes") << "/home/игрок/mozaika/skins/Лес"
                             << "\\Лес";
    QTest::newRow("backslashes") << "C:\\Games\\Мозаика\\Skins\\Лес"
                                 << "\\Лес";
    QTest::newRow("trailing separator") << "C:\\Games\\Skins\\Лес\\"
                                        << "\\Лес";
    QTest::newRow("mixed") << "C:\\Games/Skins\\Лес/"
                           << "\\Лес";
    QTest::newRow("no separator") << "Лес"
                                  << "\\Лес";
    // 1 + 300 + 10 characters, 311 in all, with the folder name at the very end, so a path cut at
    // 256 would lose it.
    const QString longPath =
        QStringLiteral("/") + QString(300, QLatin1Char('d')) + QStringLiteral("/skins/Лес");
    QTest::newRow("longer than 256") << longPath << "\\Лес";
    // Here the last name alone has 280 characters and must come back whole.
    QTest::newRow("long last name") << QStringLiteral("/s/") + QString(280, QLatin1Char('n'))
                                    << QStringLiteral("\\") + QString(280, QLatin1Char('n'));
}

void TestSettings::themeFolderEntry() {
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QCOMPARE(ThemeFolderEntry(folder), entry);
}

void TestSettings::readThemeList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << DialogFixture::cp1251(QStringLiteral("Лес\r\nМоре\r\n"))
                           << QStringList{"Лес", "Море"};
    // The empty line has to stay as an entry: dropping it from one of the two lists would pair
    // every later name with the wrong path.
    QTest::newRow("empty entry kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    // One line break is one empty entry, while the file of zero bytes in the last row has none.
    // The two must not be confused, as they differ in the number of themes.
    QTest::newRow("one empty entry") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("last line unended") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestSettings::readThemeList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // The plain fixture is enough here, as no theme folder is needed.
    DialogFixture fx;
    fx.write(QStringLiteral("theme.lst"), bytes);
    QCOMPARE(ReadThemeList(fx.path(QStringLiteral("theme.lst"))), lines);
    // And back: what is written reads the same and ends every line with CR LF.
    QCOMPARE(WriteThemeList(fx.path(QStringLiteral("copy.lst")), lines), QString());
    QCOMPARE(ReadThemeList(fx.path(QStringLiteral("copy.lst"))), lines);
    // As many line ends as entries, also for a list read from a file with LF endings or an unended
    // last line. For the empty list the count is 0.
    QCOMPARE(fx.read(QStringLiteral("copy.lst")).count("\r\n"), lines.size());
}

void TestSettings::previewSample() {
    SettingsFixture fx;
    TFParam dlg;
    const TCrossPole &p = *dlg.CrossPole1;
    // The preview is for looking at: being disabled, it takes no clicks or keys.
    QVERIFY(!p.isEnabled());
    QCOMPARE(int(p.WidthCr()), 10);
    QCOMPARE(int(p.HeightCr()), 10);
    // Row 2 of the sample: "..#x..###."; row 5: "xxx?......".
    const uint8_t row2[10] = {0, 0, 1, CodeCross, 0, 0, 1, 1, 1, 0};
    const uint8_t row5[10] = {CodeCross, CodeCross, CodeCross, CodeQuestion, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(p.Model().Cell(c, 2), row2[c]);
        QCOMPARE(p.Model().Cell(c, 5), row5[c]);
    }
    // The sample is its own solution, crosses and question mark included.
    QCOMPARE(memcmp(p.Model().Cells(), p.Model().SolutionGrid(), sizeof p.Model().Cells()), 0);
}

void TestSettings::pagesWearToolPicture() {
    SettingsFixture fx;
    const QColor tileColour(10, 200, 30);
    // A tile of one colour, so the pixel checked below has the same value wherever the tiling
    // starts.
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(tileColour);
    // Global, and set before the dialog is built. It is cleared further down, both for the last
    // check and so that later tests get plain pages.
    ToolPicture = tile;
    TFParam dlg;
    dlg.show();
    const QImage look = dlg.TabSheet1->grab().toImage();
    // A point close to the left edge of the page, where the background shows.
    QCOMPARE(look.pixelColor(2, 100), tileColour);
    // Inside the theme panel, clear of its controls: the panel's own face.
    const QColor panel = look.pixelColor(dlg.Panel1->x() + 3, dlg.Panel1->y() + 50);
    QCOMPARE(panel, dlg.Panel1->palette().color(QPalette::Button));
    QVERIFY(panel != tileColour);
    dlg.PageControl1->setCurrentIndex(0);
    QCOMPARE(dlg.TabSheet2->grab().toImage().pixelColor(2, 100), tileColour);
    // The same dialog is still open, so this also shows that the picture is looked up again after
    // construction and not fixed once for good.
    ToolPicture = QImage();
    dlg.PageControl1->setCurrentIndex(1);
    QVERIFY(dlg.TabSheet1->grab().toImage().pixelColor(2, 100) != tileColour);
}

void TestSettings::labelsReadOverToolPicture_data() {
    QTest::addColumn<QColor>("tile");
    QTest::addColumn<QColor>("text");
    QTest::newRow("navy") << QColor(0, 0, 100) << QColor(Qt::white);
    QTest::newRow("pale yellow") << QColor(250, 240, 180) << QColor(Qt::black);
    // Mid grey: black is the stronger contrast (as for a clue number on the same box).
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(Qt::black);
}

void TestSettings::labelsReadOverToolPicture() {
    QFETCH(QColor, tile);
    QFETCH(QColor, text);
    SettingsFixture fx;
    // A striped picture: its mean colour decides, not its first pixel.
    QImage pic(2, 1, QImage::Format_RGB32);
    // One pixel a tenth brighter and one a tenth darker. For navy that is a blue of about 110
    // beside about 91, with the mean close to the 100 of the row.
    pic.setPixelColor(0, 0, tile.lighter(110));
    pic.setPixelColor(1, 0, tile.darker(110));
    ToolPicture = pic;
    TFParam dlg;
    dlg.show();
    for (QLabel *l : {dlg.Label2, dlg.Label3, dlg.Label5, dlg.Label8})
        QCOMPARE(l->palette().color(QPalette::WindowText), text);
    // The panel keeps its own face, and so its labels keep their colour.
    QVERIFY(dlg.Label1->palette().color(QPalette::WindowText) ==
            dlg.palette().color(QPalette::WindowText));
    // Cleared so that the tests after this one do not run with a tiled background.
    ToolPicture = QImage();
}

// Checks what reaches the screen, not just the preview's properties: a theme that was loaded but
// not repainted would fail here.
void TestSettings::previewShowsAddedThemeAtOnce() {
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\n"), QStringLiteral("\\Лес\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    // Grabbing the screen needs a window that is really there; before exposure the grab could hold
    // anything.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QImage shown = onScreen(dlg.CrossPole1);
    QVERIFY(pixelsOf(shown, ForestClear) > 100);
    FBrowseAnswers << fx.path(QStringLiteral("skins/Море"));
    click(dlg.Button4);
    QVERIFY(fx.messages.empty());
    shown = onScreen(dlg.CrossPole1);
    // No trace of the old theme may stay. The next line guards this one, as an unpainted preview
    // would also have none of the old colour.
    QCOMPARE(pixelsOf(shown, ForestClear), 0);
    QVERIFY(pixelsOf(shown, SeaClear) > 100);
    QVERIFY(dlg.LabelPreviewNote->isHidden());
}

void TestSettings::brokenThemeAdded_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("named"); // what the question names
    // The length is given because the bytes begin with a zero, at which a constructor without a
    // length would stop and yield an empty array.
    const QByteArray binary("\x00\x01\xff\xfe[\x00]\x07\x1a\x89PNG", 12);
    // With no [Path] section the first key looked for is missing, so the question names TopBorder.
    // The binary row ends the same way, as nothing in it reads as a key.
    QTest::newRow("empty, refused") << QByteArray() << false << "TopBorder";
    QTest::newRow("empty, added anyway") << QByteArray() << true << "TopBorder";
    QTest::newRow("binary, refused") << binary << false << "TopBorder";
    // Complete but for C5, which points at a file that is not there. The question must then name
    // the file instead of a key, so that the user knows what to look for.
    QByteArray missing = "[Path]\r\n";
    for (const char *k : PictureKeys)
        missing += QByteArray(k) + (qstrcmp(k, "C5") == 0 ? "=nothere.bmp\r\n" : "=p.bmp\r\n");
    QTest::newRow("a missing picture, refused") << missing << false << "nothere.bmp";
    QTest::newRow("a missing picture, added anyway") << missing << true << "nothere.bmp";
}

void TestSettings::brokenThemeAdded() {
    QFETCH(QByteArray, description);
    QFETCH(bool, yes);
    QFETCH(QString, named);
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\n"), QStringLiteral("\\Лес\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    // Written as raw bytes, without the encoding step of theme(), since the binary row is not
    // text.
    fx.write(QStringLiteral("skins/Сломана/skin.mzs"), description);
    // The picture the "missing" rows use for their other keys, so that nothothere.bmp is the one
    // thing wrong with them.
    QImage p(2, 2, QImage::Format_RGB32);
    p.fill(Qt::gray);
    p.save(fx.path(QStringLiteral("skins/Сломана/p.bmp")), "BMP");
    TFParam dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    fx.answers = {yes};
    FBrowseAnswers << fx.path(QStringLiteral("skins/Сломана"));
    click(dlg.Button4);
    // Asked at once, in the dialog, naming the folder and what is wrong.
    QCOMPARE(fx.messages.size(), size_t(1));
    QCOMPARE(fx.messages[0].kind, MsgKind::Question);
    QVERIFY2(
        fx.messages[0].text.startsWith(QStringLiteral("Тема из папки \"Сломана\" не загружается")),
        qPrintable(fx.messages[0].text));
    QVERIFY2(fx.messages[0].text.contains(named), qPrintable(fx.messages[0].text));
    if (!yes) {
        QCOMPARE(dlg.ComboBox1->count(), 1);
        // The folder was checked before it joined the list, or taken out again; either way no path
        // is left behind.
        QCOMPARE(dlg.FThemePaths, QStringList{"\\Лес\\skin.mzs"});
        // Back to the theme that was selected, with its pictures.
        QVERIFY(dlg.CrossPole1->VisibleSkin());
        // The preview may have tried the broken theme, so it must be seen to show the previous one
        // again, on the screen and with its note hidden.
        QVERIFY(pixelsOf(onScreen(dlg.CrossPole1), ForestClear) > 100);
        QVERIFY(dlg.LabelPreviewNote->isHidden());
        return;
    }
    // Agreeing adds the theme in spite of the fault and selects it, exactly as for a good one.
    QCOMPARE(dlg.ComboBox1->count(), 2);
    QCOMPARE(dlg.ComboBox1->currentIndex(), 1);
    QCOMPARE(dlg.FThemePaths.value(1), QStringLiteral("\\Сломана\\skin.mzs"));
    // Flat, with a line saying why, and the cells drawn (the sample's black ones).
    QVERIFY(!dlg.CrossPole1->VisibleSkin());
    QVERIFY(dlg.LabelPreviewNote->isVisible());
    QVERIFY(dlg.LabelPreviewNote->text().contains(named));
    // The note has its own place beside the preview and must not cover any of its cells.
    QVERIFY(!dlg.LabelPreviewNote->geometry().intersects(dlg.CrossPole1->geometry()));
    const QImage shown = onScreen(dlg.CrossPole1);
    QCOMPARE(pixelsOf(shown, ForestClear), 0);
    QVERIFY(pixelsOf(shown, Qt::black) > 100);
}

// A theme whose folder has disappeared stays in the list and can be chosen. The preview then has
// to fall back to flat drawing with nothing left over from the theme before.
void TestSettings::listedThemeGone() {
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\nИсчезнувшая\r\n"),
             QStringLiteral("\\Лес\\skin.mzs\r\n\\Исчезла\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // "Лесная" writes white numbers on black; the gone theme must not inherit them.
    QCOMPARE(dlg.CrossPole1->ColorDigit(), TColor(0xFFFFFF));
    dlg.ComboBox1->setFocus();
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QCOMPARE(dlg.ComboBox1->currentIndex(), 1);
    QVERIFY(!dlg.CrossPole1->VisibleSkin());
    QCOMPARE(dlg.CrossPole1->ColorDigit(), TColor(0x000000));
    // The background goes back to the system's button colour. Keeping "Лесная"'s black here would
    // make the black numbers unreadable.
    QCOMPARE(dlg.CrossPole1->ColorBack(), clSystemButtonFace);
    // The corner's white text would vanish on the light face: it is written in black.
    QCOMPARE(dlg.CrossPole1->ColorLevel(), TColor(0x000000));
    QVERIFY(dlg.LabelPreviewNote->isVisible());
    // The tip names the folder, "Исчезла", and not the list's name, "Исчезнувшая", which does not
    // contain that word.
    QVERIFY2(dlg.LabelPreviewNote->toolTip().contains(QStringLiteral("Исчезла")),
             qPrintable(dlg.LabelPreviewNote->toolTip()));
    const QImage shown = onScreen(dlg.CrossPole1);
    QCOMPARE(pixelsOf(shown, ForestClear), 0);
    QVERIFY(pixelsOf(shown, Qt::black) > 100);
    // Themes off: the flat preview needs no excuse.
    click(dlg.Label2);
    QVERIFY(dlg.LabelPreviewNote->isHidden());
    click(dlg.Label2);
    // Choosing the good theme again restores its pictures and removes the note, so the failure
    // leaves no lasting mark on the preview.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Up);
    QVERIFY(dlg.CrossPole1->VisibleSkin());
    QVERIFY(dlg.LabelPreviewNote->isHidden());
}

// The caller may know that themes were switched on or off since param.ini was written. Where it
// says so, that wins over the file; where it does not, the file decides.
void TestSettings::startsFromThemeInForce_data() {
    QTest::addColumn<QString>("use"); // in the settings file
    QTest::addColumn<int>("inForce"); // -1: the caller says nothing
    QTest::addColumn<bool>("ticked");
    QTest::newRow("switched off in the menu") << "1" << 0 << false;
    QTest::newRow("switched on in the menu") << "0" << 1 << true;
    QTest::newRow("not told") << "1" << -1 << true;
}

void TestSettings::startsFromThemeInForce() {
    QFETCH(QString, use);
    QFETCH(int, inForce);
    QFETCH(bool, ticked);
    SettingsFixture fx;
    fx.twoThemes();
    fx.write(QStringLiteral("param.ini"),
             QStringLiteral("[Theme]\r\nSelected=0\r\nUse=%1\r\nPath=\\Лес\\skin.mzs\r\n")
                 .arg(use)
                 .toUtf8());
    TFParam dlg;
    // Told before the dialog is shown. The row with -1 skips the call altogether, which is how a
    // caller that knows nothing behaves.
    if (inForce >= 0)
        dlg.SetThemeInForce(inForce == 1);
    dlg.show();
    QCOMPARE(dlg.CheckBox1->isChecked(), ticked);
    QCOMPARE(dlg.CrossPole1->VisibleSkin(), ticked);
    click(dlg.Button1);
    // OK stores the state that was shown, so in the first row Use goes from 1 to 0 although the
    // user touched nothing.
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Use")),
             ticked ? QStringLiteral("1") : QStringLiteral("0"));
    // Path is kept even when themes are off, so switching them on again finds the same theme.
    QCOMPARE(fx.ini(QStringLiteral("Theme"), QStringLiteral("Path")),
             QStringLiteral("\\Лес\\skin.mzs"));
}

// One name against three paths. The dialog shows one theme, and the two lines without a name must
// survive an addition in the right place.
void TestSettings::unmatchedLinesKept() {
    SettingsFixture fx;
    fx.lists(QStringLiteral("Лесная\r\n"),
             QStringLiteral("\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n\\Третья\\skin.mzs\r\n"));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    {
        // In a block of its own, so this dialog is gone before the lists are read again by a
        // second one.
        TFParam dlg;
        dlg.show();
        QCOMPARE(dlg.ComboBox1->count(), 1);
        FBrowseAnswers << fx.path(QStringLiteral("skins/Безымянная"));
        click(dlg.Button4);
        click(dlg.Button1);
    }
    // The new theme pairs with its own path; the lines the dialog did not show follow.
    QCOMPARE(fx.read(QStringLiteral("theme.lst")),
             DialogFixture::cp1251(QStringLiteral("Лесная\r\nБез названия\r\n")));
    // The new path goes in at position 2, ahead of the unmatched ones. Appended at the end, it
    // would leave the second name, "Без названия", paired with "\Море".
    QCOMPARE(fx.read(QStringLiteral("Ptheme.lst")),
             DialogFixture::cp1251(QStringLiteral("\\Лес\\skin.mzs\r\n\\Безымянная\\skin.mzs\r\n"
                                                  "\\Море\\skin.mzs\r\n\\Третья\\skin.mzs\r\n")));
    TFParam again;
    again.show();
    // Reading the result back gives two pairs, and the second one points at the right folder.
    QCOMPARE(again.ComboBox1->count(), 2);
    QCOMPARE(again.FThemePaths.value(1), QStringLiteral("\\Безымянная\\skin.mzs"));
}

void TestSettings::longNamesCut() {
    SettingsFixture fx;
    const QString longName =
        QStringLiteral("Очень длинное название темы, ") + QString(200, QChar(0x436));
    // Control bytes and bytes of no letter, as a damaged file gives them.
    const QByteArray garbled = DialogFixture::cp1251(QStringLiteral("Тема")) +
                               QByteArray("\x01\x02\x1f\t", 4) + QByteArray(60, '\x98');
    // Kept as the bytes of the file, so that the last comparison can show them unchanged,
    // including those that have no readable form.
    const QByteArray names = DialogFixture::cp1251(longName) + "\r\n" + garbled + "\r\n" +
                             DialogFixture::cp1251(QStringLiteral("Лесная\r\n"));
    fx.write(QStringLiteral("theme.lst"), names);
    fx.write(QStringLiteral("Ptheme.lst"),
             DialogFixture::cp1251(
                 QStringLiteral("\\Лес\\skin.mzs\r\n\\Море\\skin.mzs\r\n\\Лес\\skin.mzs\r\n")));
    fx.write(QStringLiteral("param.ini"), "[Theme]\r\nSelected=0\r\nUse=1\r\n");
    TFParam dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The room for a name is the width of the closed box; the first two entries have to be
    // shortened to fit inside it.
    const int room = dlg.ComboBox1->width();
    for (int i = 0; i < 2; ++i) {
        const QString shown = dlg.ComboBox1->itemText(i);
        // U+2026 is the ellipsis, the sign that the name shown is not the whole one.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(dlg.ComboBox1->fontMetrics().horizontalAdvance(shown) < room);
        for (QChar c : shown)
            QVERIFY(c.category() != QChar::Other_Control);
    }
    // A name that fits is left alone, and the full text of a cut one is kept in its tip.
    QCOMPARE(dlg.ComboBox1->itemText(2), QStringLiteral("Лесная"));
    QCOMPARE(dlg.ComboBox1->itemData(0, Qt::ToolTipRole).toString(), longName);
    // The open list is no wider than the dialog.
    dlg.ComboBox1->showPopup();
    // The list view sits inside a separate popup window, and it is that window's width that
    // matters on the screen.
    QWidget *popup = dlg.ComboBox1->view()->window();
    QVERIFY(popup->isVisible());
    QVERIFY2(popup->width() <= dlg.width(), qPrintable(QString::number(popup->width())));
    dlg.ComboBox1->hidePopup();
    // Removing asks with the whole name; OK writes the names as they were.
    fx.answers = {false};
    click(dlg.Button3);
    // The question is the last message recorded. It carries the name in full, so the user can see
    // which theme is meant even when the box shows only its beginning.
    QVERIFY(fx.messages.back().text.endsWith(longName));
    click(dlg.Button1);
    // What was shortened for display is not what is saved: the file is the same to the byte,
    // control bytes and all.
    QCOMPARE(fx.read(QStringLiteral("theme.lst")), names);
}

// The page "Игра" shows the [Play] section as read and writes its boxes back; Cancel keeps the
// file; a file without the section shows the defaults.
void TestSettings::playPageRoundTrip() {
    SettingsFixture fx;
    // Nine of the fourteen keys are present, in an order unlike that of the boxes on the page, and
    // the section ends with SkipEndQuestion. The order matters for the comparison after OK.
    fx.write(QStringLiteral("param.ini"),
             "[MCI]\r\nSound=1\r\n[Play]\r\nCrosshair=0\r\nRunCounter=1\r\nPinnedClues=0\r\n"
             "ColorNumbers=1\r\nWheelZoom=0\r\nAutoClues=1\r\nErrorLines=0\r\nCheckCells=1\r\n"
             "SkipEndQuestion=1\r\n");
    {
        TFParam dlg;
        dlg.show();
        QCOMPARE(dlg.PageControl1->count(), 3);
        QCOMPARE(dlg.PageControl1->tabText(2), QStringLiteral("Игра"));
        dlg.PageControl1->setCurrentWidget(dlg.TabSheet3);
        // In the order of the page, not of the file; the array of expected states below follows
        // the same order and has to be changed together with it.
        QCheckBox *const boxes[] = {
            dlg.PlayCrosshair,   dlg.PlayRunCounter,  dlg.PlayPinnedClues,  dlg.PlayColorNumbers,
            dlg.PlayWheelZoom,   dlg.PlayPuzzleColor, dlg.PlayAutoClues,    dlg.PlayErrorLines,
            dlg.PlayCheckCells,  dlg.PlayAutoCross,   dlg.PlayStraightDrag, dlg.SkipMinuteQuestion,
            dlg.SkipEndQuestion, dlg.PlayColourSigns};
        // Not in the file: PuzzleColor, AutoCross, StraightDrag, SkipMinuteQuestion and
        // ColourSigns, their defaults, on, off, off, off (every question asked) and off.
        const bool read[] = {false, true, false, true,  false, true, true,
                             false, true, false, false, false, true, false};
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(boxes[i]->isChecked(), read[i]);
            // Asked relative to the dialog, so a box that is hidden or left on another page fails
            // even if its state is right.
            QVERIFY(boxes[i]->isVisibleTo(&dlg));
            QVERIFY(!boxes[i]->text().isEmpty());
        }
        // Clicked like a player: every box flips.
        for (QCheckBox *b : boxes)
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        click(dlg.Button1);
        QCOMPARE(dlg.result(), 1);
    }
    const QByteArray ini = fx.read(QStringLiteral("param.ini"));
    // Keys that were in the file keep their places and the five missing ones follow at the end of
    // the section. Each value is the reverse of what was read: ErrorLines=0 becomes 1, and
    // PuzzleColor, on by default, becomes 0.
    QVERIFY2(ini.contains("[Play]\r\nCrosshair=1\r\nRunCounter=0\r\nPinnedClues=1\r\n"
                          "ColorNumbers=0\r\nWheelZoom=1\r\nAutoClues=0\r\nErrorLines=1\r\n"
                          "CheckCells=0\r\nSkipEndQuestion=0\r\nPuzzleColor=0\r\nAutoCross=1\r\n"
                          "StraightDrag=1\r\nSkipMinuteQuestion=1\r\nColourSigns=1\r\n"),
             ini.constData());
    {
        TFParam dlg;
        dlg.show();
        // ErrorLines was 0 at first and was flipped, so a tick here shows that the second dialog
        // reads what the first one wrote. It is then changed and cancelled, and the file must stay
        // the same.
        QVERIFY(dlg.PlayErrorLines->isChecked());
        dlg.PlayErrorLines->setChecked(false);
        click(dlg.Button2);
    }
    QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);

    fx.write(QStringLiteral("param.ini"), "[MCI]\r\nSound=1\r\n");
    TFParam dlg;
    dlg.show();
    // The expected values come from a default TPlayOptions, so this part follows a changed default
    // by itself, unlike the literal text in okWritesEverything.
    const TPlayOptions d;
    QCOMPARE(dlg.PlayCrosshair->isChecked(), d.Crosshair);
    QCOMPARE(dlg.PlayWheelZoom->isChecked(), d.WheelZoom);
    QCOMPARE(dlg.PlayAutoClues->isChecked(), d.AutoClues);
    QCOMPARE(dlg.PlayCheckCells->isChecked(), d.CheckCells);
    click(dlg.Button2);
}

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// code moc generates for the class, needed because Q_OBJECT is used in a source file and not in a
// header.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
