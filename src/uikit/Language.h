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
