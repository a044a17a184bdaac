// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFParam: the settings dialog. Page "Настройка" edits the sound, music and saved-game
// switches and clears the leaders list or the counters at once; page "Оформление" manages the
// theme list ("theme.lst" names, "Ptheme.lst" description paths, parallel line by line) with
// a small preview board. Nothing but the two clearing buttons is written before OK.

#include <functional>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "PlayOptions.h"
#include "ThemeLists.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class TCrossPole;

// "A MIDI output exists". Null: a General MIDI SoundFont is installed and there is an audio
// output. The main window may set it to its player's answer.
extern std::function<bool()> MidiOutputProbe;
bool MidiOutputAvailable();
// "A wave output exists". Null: Qt Multimedia lists at least one audio output.
extern std::function<bool()> WaveOutputProbe;
bool WaveOutputAvailable();

// "\" + the last component of a folder path ("/" or "\" separated, a trailing separator
// ignored): the form in which a theme folder is stored relative to the skins folder.
QString ThemeFolderEntry(const QString &folder);

// The description of a theme for "О теме": captions and values in two columns, the note below
// (rich text; the values are escaped).
QString ThemeInfoText(const QString &name, const QString &author, const QString &version,
                      const QString &note);

class TFParam : public QDialog {
    Q_OBJECT
  public:
    explicit TFParam(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet2;             // "Настройка"
    QWidget *TabSheet1;             // "Оформление"
    QWidget *TabSheet3;             // "Игра": the play aids
    QPushButton *Button1, *Button2; // "ОК", "Отмена"

    // "Настройка"
    QFrame *GroupBox1, *GroupBox2, *GroupBox3;
    QCheckBox *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QPushButton *Button6; // "Очистить таблицу лидеров"
    QPushButton *Button7; // "Очистить статистику"
    QFrame *GroupBox4;
    QCheckBox *CheckBox8; // the board's menu on every right-click ("Param", "GridPopup")
    QLabel *Label9;

    // "Оформление"
    QCheckBox *CheckBox1;
    QLabel *Label2;
    QFrame *Panel1;
    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *Button4;     // "Добавить..."
    QPushButton *Button3;     // "Удалить..."
    QPushButton *Button5;     // "О теме"
    QLabel *LabelPreviewNote; // why the selected theme is shown without its pictures
    TCrossPole *CrossPole1;

    // "Игра": one box for each play aid, in the order of TPlayOptions.
    QCheckBox *PlayCrosshair, *PlayRunCounter, *PlayPinnedClues, *PlayColorNumbers, *PlayWheelZoom,
        *PlayPuzzleColor, *PlayAutoClues, *PlayErrorLines, *PlayCheckCells, *PlayAutoCross,
        *PlayStraightDrag;
    // "Игра": the questions a player can switch off.
    QCheckBox *SkipMinuteQuestion = nullptr, *SkipEndQuestion = nullptr;
    QCheckBox *PlayColourSigns;
    // "Оформление": the high-contrast look, and what the settings file said of it.
    QCheckBox *ThemeHighContrast;
    std::optional<bool> FHighContrastRead;

    QStringList FThemePaths;
    QStringList FReadNames, FReadPaths; // the lists' files as they were read
    QString FThemeListError; // a list that could not be read whole is not written back // parallel
                             // to ComboBox1's entries

    // What the main window shows now; set before the dialog opens, it takes the place of the
    // settings file's "Use" (the menu switches pictures without writing the file).
    void SetThemeInForce(bool shown) { FThemeInForce = shown ? 1 : 0; }

    void FormCreate();
    void FormShow();
    void CheckBox1Click();
    void ComboBox1Change();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void TabSheet1Show();
    void TabSheet2Show();
    // Writes the lists and the settings; an error text, empty on success.
    [[nodiscard]] QString FormCloseQuery();

    void done(int r) override;
    void reject() override;

    // Replaces the folder-browse dialog (tests): gets the start folder and returns the chosen
    // folder, empty for cancel.
    static std::function<QString(const QString &start)> BrowseFolderHook;

  protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void buildSettingsPage();
    void buildPlayPage();
    void buildThemePage();
    void buildThemePreview();
    void layOutThemePage();
    QWidget *FPreviewArea = nullptr; // the preview with the note above it
    QString FLastFolder;
    bool FShown = false;
    int FThemeInForce = -1; // -1: not told, take the settings file
    // Lines of the longer list file past the end of the shorter: no theme of the dialog, but
    // written back after its entries so that nothing is lost.
    QStringList FExtraNames, FExtraPaths;
    QString themeFile(int index) const;
    QString themeName(int index) const;
    // Loads a description file into the preview in its own colours; why it cannot be shown
    // with its pictures, empty when it can.
    QString loadPreview(const QString &file);
    // The preview of the selected theme, with or without pictures as the settings say.
    void showPreview();
    void setPreviewNote(const QString &why);
};
