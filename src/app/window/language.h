// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// The languages the interface speaks: the program's own Japanese texts, or their English.
enum class Language { Japanese, English };

// What the user chose in the view menu; Automatic follows the desktop.
enum class LanguageChoice { Automatic, Japanese, English };

// The locale variables the choice is read from, as the process found them (unset and empty are
// the same).
struct LocaleEnvironment {
    QString language;   // LANGUAGE: a list of languages, "en_GB:fr"
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG
};

LocaleEnvironment processLocaleEnvironment();

// The language to start in. Automatic takes the locale's messages as gettext does: LC_ALL, else
// LC_MESSAGES, else LANG; the C and POSIX locales (and none at all) keep the program's Japanese,
// and only then is LANGUAGE's first entry asked. Japanese is kept for Japanese; every other
// language gets English, the one translation there is.
Language chooseLanguage(const LocaleEnvironment& environment, LanguageChoice choice);

// The choice kept in the settings file; Automatic when none is kept or the value is unknown.
LanguageChoice storedLanguageChoice(const QString& settingsPath);
// False when the settings file could not be written.
bool storeLanguageChoice(LanguageChoice choice, const QString& settingsPath);

// The language the running program speaks, once start-up has installed its translations: the
// help file and everything else that is not a translated text follow it.
Language interfaceLanguage();
void setInterfaceLanguage(Language language);

} // namespace plimo
