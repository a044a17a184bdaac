// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "IniFile.h"
#include "Paths.h"

namespace {

QString Chosen = QStringLiteral("ru");
std::unique_ptr<QTranslator> GameTexts;
std::unique_ptr<QTranslator> QtTexts;

void Remove(std::unique_ptr<QTranslator> &slot) {
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot.reset();
}

// Loads name from folder into slot and installs it; the one in the slot before goes first.
void Install(std::unique_ptr<QTranslator> &slot, const QString &name, const QString &folder) {
    Remove(slot);
    auto t = std::make_unique<QTranslator>();
    if (!t->load(name, folder))
        return;
    QCoreApplication::installTranslator(t.get());
    slot = std::move(t);
}

} // namespace

QString LanguageOf(const QLocale &locale) {
    return locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("ru");
}

QString InstallTranslations() {
    Chosen = LanguageOf(QLocale());
    // The Russian texts are the sources themselves: only other languages have a file.
    if (Chosen == QLatin1String("ru"))
        Remove(GameTexts);
    else
        Install(GameTexts, QStringLiteral("mozaika_") + Chosen,
                ProgramPath(QStringLiteral("\\translations")));
    Install(QtTexts, QStringLiteral("qtbase_") + Chosen,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Chosen;
}

QString UiLanguage() {
    return Chosen;
}

namespace {

// The description's English value of key, or nothing when the texts are not English or the
// description has none.
QString EnglishInfo(const QString &skinFile, const QString &key) {
    if (UiLanguage() != QLatin1String("en") || skinFile.isEmpty())
        return {};
    return TIniFile(skinFile).ReadString(QStringLiteral("Info"), key + QStringLiteral(".en"), {});
}

} // namespace

QString ShownThemeName(const QString &listed, const QString &skinFile) {
    const QString english = EnglishInfo(skinFile, QStringLiteral("Name"));
    if (english.isEmpty() ||
        TIniFile(skinFile).ReadString(QStringLiteral("Info"), QStringLiteral("Name"), {}) != listed)
        return listed;
    return english;
}

QString ShownThemeNote(const QString &note, const QString &skinFile) {
    const QString english = EnglishInfo(skinFile, QStringLiteral("Note"));
    return english.isEmpty() ? note : english;
}
