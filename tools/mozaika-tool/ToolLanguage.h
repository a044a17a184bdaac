// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// mozaika-tool's language, without Qt: English under an English locale, as the game chooses it
// (the first of LC_ALL, LC_MESSAGES and LANG that is set, the first language of LANGUAGE over
// it unless the locale is C), Russian otherwise. The English texts come from the game's own
// compiled translation (translations/mozaika_en.qm in the program folder), read only when a
// text is first wanted, so a command that prints none of them starts as fast as before.

#include <string>

// Whether the locale asks for English.
bool ToolSpeaksEnglish();

// The game's English translation file, empty when there is none.
std::string EnglishTranslationFile();

// The text in the tool's language: the translation of source in context (UTF-8), or source
// itself (Russian, or no translation found). The result lives as long as the program.
const char *ToolText(const char *context, const char *source) noexcept;
