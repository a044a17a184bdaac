// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParamIni.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

#include "FileLock.h"
#include "IniFile.h"
#include "Paths.h"

namespace {
const QString SecParam = QStringLiteral("Param");
const QString SecTheme = QStringLiteral("Theme");
const QString SecSaveLoad = QStringLiteral("SaveLoad");
const QString SecMci = QStringLiteral("MCI");
const QString SecStatistic = QStringLiteral("Statistic");
const QString SecHelp = QStringLiteral("Help");
const QString SecPlay = QStringLiteral("Play");

const QString KeyFileOfCross = QStringLiteral("FileOfCross");
const QString KeyPlayerName = QStringLiteral("PlayerName");
const QString KeyGridPopup = QStringLiteral("GridPopup");
const QString KeySelected = QStringLiteral("Selected");
const QString KeyPath = QStringLiteral("Path");
const QString KeyUse = QStringLiteral("Use");
const QString KeyAutoSave = QStringLiteral("AutoSave");
const QString KeyAutoLoad = QStringLiteral("AutoLoad");
const QString KeyQuerySave = QStringLiteral("QuerySave");
const QString KeyQueryLoad = QStringLiteral("QueryLoad");
const QString KeySound = QStringLiteral("Sound");
const QString KeyMusic = QStringLiteral("Music");
const QString KeyWin = QStringLiteral("Win");
const QString KeyLose = QStringLiteral("Lose");
const QString KeyLeft = QStringLiteral("Left");
const QString KeyTop = QStringLiteral("Top");
const QString KeyWidth = QStringLiteral("Width");
const QString KeyHeight = QStringLiteral("Height");
const QString KeyCrosshair = QStringLiteral("Crosshair");
const QString KeyRunCounter = QStringLiteral("RunCounter");
const QString KeyPinnedClues = QStringLiteral("PinnedClues");
const QString KeyColorNumbers = QStringLiteral("ColorNumbers");
const QString KeyWheelZoom = QStringLiteral("WheelZoom");
const QString KeyAutoClues = QStringLiteral("AutoClues");
const QString KeyErrorLines = QStringLiteral("ErrorLines");
const QString KeyCheckCells = QStringLiteral("CheckCells");
const QString KeyPuzzleColor = QStringLiteral("PuzzleColor");
const QString KeyAutoCross = QStringLiteral("AutoCross");
const QString KeyStraightDrag = QStringLiteral("StraightDrag");
const QString KeySkipMinuteQuestion = QStringLiteral("SkipMinuteQuestion");
const QString KeySkipEndQuestion = QStringLiteral("SkipEndQuestion");
const QString KeyColourSigns = QStringLiteral("ColourSigns");
const QString KeyHighContrast = QStringLiteral("HighContrast");

const QString &keyOf(TStatistic counter) {
    switch (counter) {
    case TStatistic::Win:
        return KeyWin;
    case TStatistic::Lose:
        return KeyLose;
    case TStatistic::Use:
        break;
    }
    return KeyUse;
}

// The integer stored, none when the key is missing or not a number.
std::optional<int> readOptional(const TIniFile &ini, const QString &section, const QString &key) {
    bool ok = false;
    const int v = TIniFile::ParseInteger(ini.ReadString(section, key, QString()), &ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

QString ParamFileName() {
    return ProgramPath(QStringLiteral("\\param.ini"));
}

QString SettingsReadMessage(const QString &error) {
    return error + QCoreApplication::translate(
                       "ParamIni", "\nИгра работает с настройками по умолчанию; файл настроек не "
                                   "будет перезаписан до выхода из игры.");
}

TParamRead ReadParamSettings() {
    const bool told = TIniFile::WriteHeldBack(ParamFileName());
    const TIniFile ini(ParamFileName());
    TParamRead r;
    if (!told && !ini.ReadError().isEmpty())
        r.Error = SettingsReadMessage(ini.ReadError());
    TParamOptions &o = r.Settings.Options;
    o.ThemeSelected = readOptional(ini, SecTheme, KeySelected);
    o.ThemePath = ini.ReadString(SecTheme, KeyPath, QString());
    o.ThemeUse = ini.ReadBool(SecTheme, KeyUse, true);
    if (ini.ValueExists(SecTheme, KeyHighContrast))
        o.HighContrast = ini.ReadBool(SecTheme, KeyHighContrast, false);
    o.AutoSave = ini.ReadBool(SecSaveLoad, KeyAutoSave, true);
    o.AutoLoad = ini.ReadBool(SecSaveLoad, KeyAutoLoad, true);
    o.QuerySave = ini.ReadBool(SecSaveLoad, KeyQuerySave, true);
    o.QueryLoad = ini.ReadBool(SecSaveLoad, KeyQueryLoad, true);
    o.Sound = ini.ReadBool(SecMci, KeySound, true);
    o.Music = ini.ReadBool(SecMci, KeyMusic, true);
    o.GridPopup = ini.ReadBool(SecParam, KeyGridPopup, false);
    const TPlayOptions d;
    TPlayOptions &p = o.Play;
    p.Crosshair = ini.ReadBool(SecPlay, KeyCrosshair, d.Crosshair);
    p.RunCounter = ini.ReadBool(SecPlay, KeyRunCounter, d.RunCounter);
    p.PinnedClues = ini.ReadBool(SecPlay, KeyPinnedClues, d.PinnedClues);
    p.ColorNumbers = ini.ReadBool(SecPlay, KeyColorNumbers, d.ColorNumbers);
    p.WheelZoom = ini.ReadBool(SecPlay, KeyWheelZoom, d.WheelZoom);
    p.AutoClues = ini.ReadBool(SecPlay, KeyAutoClues, d.AutoClues);
    p.ErrorLines = ini.ReadBool(SecPlay, KeyErrorLines, d.ErrorLines);
    p.CheckCells = ini.ReadBool(SecPlay, KeyCheckCells, d.CheckCells);
    p.PuzzleColor = ini.ReadBool(SecPlay, KeyPuzzleColor, d.PuzzleColor);
    p.AutoCross = ini.ReadBool(SecPlay, KeyAutoCross, d.AutoCross);
    p.StraightDrag = ini.ReadBool(SecPlay, KeyStraightDrag, d.StraightDrag);
    TQuestionOptions &q = o.Questions;
    q.SkipMinuteQuestion = ini.ReadBool(SecPlay, KeySkipMinuteQuestion, false);
    q.SkipEndQuestion = ini.ReadBool(SecPlay, KeySkipEndQuestion, false);
    p.ColourSigns = ini.ReadBool(SecPlay, KeyColourSigns, d.ColourSigns);
    r.Settings.FileOfCross = ini.ReadString(SecParam, KeyFileOfCross, QString());
    r.Settings.PlayerName = ini.ReadString(SecParam, KeyPlayerName, QString());
    return r;
}

QString WriteParamOptions(const TParamOptions &o) {
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    ini.WriteInteger(SecTheme, KeySelected, o.ThemeSelected.value_or(-1));
    ini.WriteBool(SecTheme, KeyUse, o.ThemeUse);
    ini.WriteString(SecTheme, KeyPath, o.ThemePath);
    if (o.HighContrast)
        ini.WriteBool(SecTheme, KeyHighContrast, *o.HighContrast);
    ini.WriteBool(SecSaveLoad, KeyAutoSave, o.AutoSave);
    ini.WriteBool(SecSaveLoad, KeyAutoLoad, o.AutoLoad);
    ini.WriteBool(SecSaveLoad, KeyQuerySave, o.QuerySave);
    ini.WriteBool(SecSaveLoad, KeyQueryLoad, o.QueryLoad);
    ini.WriteBool(SecMci, KeySound, o.Sound);
    ini.WriteBool(SecMci, KeyMusic, o.Music);
    ini.WriteBool(SecParam, KeyGridPopup, o.GridPopup);
    const TPlayOptions &p = o.Play;
    ini.WriteBool(SecPlay, KeyCrosshair, p.Crosshair);
    ini.WriteBool(SecPlay, KeyRunCounter, p.RunCounter);
    ini.WriteBool(SecPlay, KeyPinnedClues, p.PinnedClues);
    ini.WriteBool(SecPlay, KeyColorNumbers, p.ColorNumbers);
    ini.WriteBool(SecPlay, KeyWheelZoom, p.WheelZoom);
    ini.WriteBool(SecPlay, KeyAutoClues, p.AutoClues);
    ini.WriteBool(SecPlay, KeyErrorLines, p.ErrorLines);
    ini.WriteBool(SecPlay, KeyCheckCells, p.CheckCells);
    ini.WriteBool(SecPlay, KeyPuzzleColor, p.PuzzleColor);
    ini.WriteBool(SecPlay, KeyAutoCross, p.AutoCross);
    ini.WriteBool(SecPlay, KeyStraightDrag, p.StraightDrag);
    ini.WriteBool(SecPlay, KeySkipMinuteQuestion, o.Questions.SkipMinuteQuestion);
    ini.WriteBool(SecPlay, KeySkipEndQuestion, o.Questions.SkipEndQuestion);
    ini.WriteBool(SecPlay, KeyColourSigns, p.ColourSigns);
    return ini.UpdateFile();
}

QString WriteFileOfCross(const QString &fileName) {
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    ini.WriteString(SecParam, KeyFileOfCross, fileName);
    return ini.UpdateFile();
}

QString WritePlayerName(const QString &name) {
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    ini.WriteString(SecParam, KeyPlayerName, name);
    return ini.UpdateFile();
}

TStatistics ReadStatistics() {
    const TIniFile ini(ParamFileName());
    return {ini.ReadInteger(SecStatistic, KeyWin, 0), ini.ReadInteger(SecStatistic, KeyLose, 0),
            ini.ReadInteger(SecStatistic, KeyUse, 0)};
}

QString CountStatistic(TStatistic counter) {
    const QString &key = keyOf(counter);
    // The player has heard already that the settings file is not rewritten in this run.
    if (TIniFile::WriteHeldBack(ParamFileName()))
        return {};
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    if (!ini.ReadError().isEmpty())
        return SettingsReadMessage(ini.ReadError());
    // Saturates at the largest value the file holds; a number too long for it counts as that.
    const QString text = ini.ReadString(SecStatistic, key, QString()).trimmed();
    bool ok = false;
    qint64 n = TIniFile::ParseInteger(text, &ok);
    if (!ok && !text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        n = INT32_MAX;
    else if (!ok || n < 0)
        n = 0; // a hand-edited counter below zero or not a number counts from nothing
    ini.WriteInteger(SecStatistic, key, int(std::min<qint64>(n + 1, INT32_MAX)));
    return ini.UpdateFile();
}

QString ClearStatistics() {
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    ini.WriteString(SecStatistic, KeyWin, QStringLiteral("0"));
    ini.WriteString(SecStatistic, KeyLose, QStringLiteral("0"));
    return ini.UpdateFile();
}

THelpPlace ReadHelpPlace() {
    const TIniFile ini(ParamFileName());
    return {readOptional(ini, SecHelp, KeyLeft), readOptional(ini, SecHelp, KeyTop),
            readOptional(ini, SecHelp, KeyWidth), readOptional(ini, SecHelp, KeyHeight)};
}

QString WriteHelpPlace(const QRect &g) {
    const TUpdateLock lock(ParamFileName());
    TIniFile ini(ParamFileName());
    ini.WriteInteger(SecHelp, KeyLeft, g.x());
    ini.WriteInteger(SecHelp, KeyTop, g.y());
    ini.WriteInteger(SecHelp, KeyWidth, g.width());
    ini.WriteInteger(SecHelp, KeyHeight, g.height());
    return ini.UpdateFile();
}
