// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the game's texts. The texts are written in Russian; an English system
// locale (a language "en*" in LC_ALL, LC_MESSAGES or LANG, or first in LANGUAGE, as Qt reads
// them; or the default QLocale a test sets) gets the English translation, any other locale the
// Russian texts as they are.

#include <QString>

class QLocale;

// "en" for an English locale, "ru" for any other.
QString LanguageOf(const QLocale &locale);

// Chooses the language by the default QLocale and installs the game's translation of it
// (translations/mozaika_<language>.qm in the program folder) and Qt's own (qtbase_<language>,
// for the standard buttons and file dialogs) where they exist. Called again, it replaces the
// translations it installed before. Returns the language chosen.
QString InstallTranslations();

// The language InstallTranslations chose; "ru" before it ran. The help window shows the
// pages of this language.
QString UiLanguage();

// The name and the note to show of a theme whose description file is skinFile, listed under
// the name `listed`: under English texts the description's "Name.en" and "Note.en" (keys older
// readers pass over) where it has them and its "Name" is the name listed, so a theme the
// player renamed keeps the player's name; else the name listed and the note as they are.
QString ShownThemeName(const QString &listed, const QString &skinFile);
QString ShownThemeNote(const QString &note, const QString &skinFile);
