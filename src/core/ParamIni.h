// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "param.ini", the settings and counters of the game in the program folder. The section and
// key names are here only; each function opens the file, does its one job and closes it.
// Each writer reads the file afresh under its folder's update lock (TUpdateLock) and writes
// back only its own keys, so what another game wrote meanwhile stays.
// A file that could not be read whole is never written back in that run (TIniFile): its
// writers then return the refusal, and the player is told once.

#include <optional>

#include <QRect>
#include <QString>

#include "PlayOptions.h"
#include "Questions.h"

// Program folder + "\param.ini".
QString ParamFileName();

// What the settings dialog shows and writes.
struct TParamOptions {
    // "Theme": the list entry in use ("Selected"; none when missing or not a number), its
    // folder under "skins" ("Path") and whether its pictures are drawn ("Use").
    std::optional<int> ThemeSelected;
    QString ThemePath;
    bool ThemeUse = true;
    // "HighContrast": the high-contrast look; none while the file has no say, and the
    // desktop's preference decides.
    std::optional<bool> HighContrast;
    // "SaveLoad".
    bool AutoSave = true, AutoLoad = true, QuerySave = true, QueryLoad = true;
    // "MCI".
    bool Sound = true, Music = true;
    // "Param": the board's menu on every right-click.
    bool GridPopup = false;
    // "Play": the play aids.
    TPlayOptions Play;
    // "Play": the questions switched off.
    TQuestionOptions Questions;
};

struct TParamSettings {
    TParamOptions Options;
    // "Param": the collection in use as stored (empty when none is), the name entered last
    // after a solved puzzle (null when none is).
    QString FileOfCross;
    QString PlayerName;
};

struct TParamRead {
    TParamSettings Settings;
    // The player's message when the file could not be read whole and they have not been told
    // in this run; empty otherwise. The settings are then what could be read.
    QString Error;
};

// The settings as stored, defaults for what is missing.
[[nodiscard]] TParamRead ReadParamSettings();

// Each returns an error text, empty on success.
[[nodiscard]] QString WriteParamOptions(const TParamOptions &options);
[[nodiscard]] QString WriteFileOfCross(const QString &fileName);
[[nodiscard]] QString WritePlayerName(const QString &name);

// What the player hears, once, when the settings file cannot be read whole.
QString SettingsReadMessage(const QString &error);

// The counters of "Statistic".
enum class TStatistic { Win, Lose, Use };
struct TStatistics {
    int Win = 0, Lose = 0, Use = 0; // as stored: a hand-edited value may be negative
};
TStatistics ReadStatistics();
// Adds one to a counter; a file that could not be read whole is left alone, and only its first
// refusal in this run is reported.
[[nodiscard]] QString CountStatistic(TStatistic counter);
// Wins and losses back to 0.
[[nodiscard]] QString ClearStatistics();

// "Help": the help window's place; a value missing or not a number is left to the caller.
struct THelpPlace {
    std::optional<int> Left, Top, Width, Height;
};
THelpPlace ReadHelpPlace();
[[nodiscard]] QString WriteHelpPlace(const QRect &place);
