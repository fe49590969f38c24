// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <atomic>

namespace plimo {

namespace {

const QString kLanguageKey = QStringLiteral("interface/language");

std::atomic<Language> runningLanguage{Language::Japanese};

QString variable(const char* name) {
    return qEnvironmentVariable(name);
}

// "ja_JP.UTF-8@x" is the language "ja"; the C locale, in any of its spellings, is none.
QString languageCode(const QString& locale) {
    QString code = locale.trimmed();
    const qsizetype end = code.indexOf(QRegularExpression(QStringLiteral("[_.@]")));
    if (end >= 0)
        code.truncate(end);
    return code.toLower();
}

bool isCLocale(const QString& locale) {
    const QString code = languageCode(locale);
    return code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("posix");
}

Language languageOf(const QString& locale) {
    return languageCode(locale) == QLatin1String("ja") ? Language::Japanese : Language::English;
}

} // namespace

LocaleEnvironment processLocaleEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

Language chooseLanguage(const LocaleEnvironment& environment, LanguageChoice choice) {
    switch (choice) {
    case LanguageChoice::Japanese:
        return Language::Japanese;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::Automatic:
        break;
    }
    QString locale = environment.lcAll;
    if (locale.isEmpty())
        locale = environment.lcMessages;
    if (locale.isEmpty())
        locale = environment.lang;
    if (isCLocale(locale))
        return Language::Japanese;
    // gettext takes the first entry of the list it has a catalogue for; every language has one
    // here (Japanese is the program's own, English stands for the rest), so the first entry
    // decides. A "C" there asks for the untranslated texts, which are the Japanese.
    const QStringList wanted = environment.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : wanted) {
        if (languageCode(entry).isEmpty())
            continue;
        return isCLocale(entry) ? Language::Japanese : languageOf(entry);
    }
    return languageOf(locale);
}

LanguageChoice storedLanguageChoice(const QString& settingsPath) {
    const QSettings settings(settingsPath, QSettings::IniFormat);
    const QString value = settings.value(kLanguageKey).toString();
    if (value == QLatin1String("ja"))
        return LanguageChoice::Japanese;
    if (value == QLatin1String("en"))
        return LanguageChoice::English;
    return LanguageChoice::Automatic;
}

bool storeLanguageChoice(LanguageChoice choice, const QString& settingsPath) {
    QSettings settings(settingsPath, QSettings::IniFormat);
    switch (choice) {
    case LanguageChoice::Automatic:
        settings.remove(kLanguageKey);
        break;
    case LanguageChoice::Japanese:
        settings.setValue(kLanguageKey, QStringLiteral("ja"));
        break;
    case LanguageChoice::English:
        settings.setValue(kLanguageKey, QStringLiteral("en"));
        break;
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

Language interfaceLanguage() {
    return runningLanguage.load();
}

void setInterfaceLanguage(Language language) {
    runningLanguage.store(language);
}

} // namespace plimo
