// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_setup.h"

#include "app/window/language.h"
#include "app/window/toolbar_icons.h"
#include "platform/console.h"
#include "platform/font_catalogue.h"
#include "platform/picture_loader.h"
#include "platform/settings_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plimo {

namespace {

// Prepares a Qt application's identity, language and fonts before its window is used.
// prepareApplication asks installTranslations for the window's setup, which first settles the
// language if no earlier call did, then sets the default locale. Two properties on the application
// object remember which of these stages are done, while the chosen language is passed on through
// setInterfaceLanguage and interfaceLanguage.
const QString kEnglishTranslation = QStringLiteral("plimo_en.qm");
// What an application has been given already, so that the screenshot's window, which the command
// line started, installs nothing twice.
constexpr const char* kLanguageProperty = "plimoLanguage";
constexpr const char* kWindowProperty = "plimoWindowTranslations";

// The desktop's own English where it is English (British dates for a British desktop), else
// the United States'.
QLocale englishLocale() {
    const QLocale system = QLocale::system();
    // A system locale of en_GB is kept as it is; ja_JP gives en_US.
    return system.language() == QLocale::English ? system
                                                 : QLocale(QLocale::English, QLocale::UnitedStates);
}

// Takes the first folder whose file loads and holds translations; a missing, unreadable or empty
// one only moves the search on. The application owns the installed translator as its parent, and
// rejected ones are deleted at once. False means that nothing was installed.
bool installProgramTranslation(QCoreApplication& application, const QString& fileName) {
    for (const QString& folder : translationFolders()) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QFileInfo(path).isFile())
            continue;
        QTranslator* translator = new QTranslator(&application);
        if (translator->load(path) && !translator->isEmpty()) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

// Qt's translations of its buttons and dialogs; where Debian's package is missing, Qt speaks
// its own English, which is no reason to complain.
void installQtTranslation(QCoreApplication& application, const QLocale& locale) {
    QTranslator* translator = new QTranslator(&application);
    // Qt builds the file name from the locale and falls back to shorter forms, such as qtbase_ja
    // when there is no qtbase_ja_JP.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QStringList translationFolders() {
    QStringList folders;
    // applicationDirPath needs an application object, so without one only the data directory is
    // listed. The program's own folder comes first and so wins when both hold the file.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    folders << dataDirectory() + QStringLiteral("/translations");
    folders.removeDuplicates();
    return folders;
}

void installTranslations(QCoreApplication& application, TranslationUse use) {
    // Tests whether the property exists, not its value, so any stored language counts as settled.
    if (!application.property(kLanguageProperty).isValid()) {
        const Language wanted =
            chooseLanguage(processLocaleEnvironment(), storedLanguageChoice(programSettingsPath()));
        // Becomes English only once the program's translation is installed, so what is recorded is
        // the language in use, not the one wanted.
        Language language = Language::Japanese;
        if (wanted == Language::English) {
            if (installProgramTranslation(application, kEnglishTranslation)) {
                language = Language::English;
                installQtTranslation(application, englishLocale());
            } else {
                // Said in English, which was asked for, though what follows is Japanese.
                printToStderr(
                    QStringLiteral("plimo: no readable English translation %1 in %2; the "
                                   "program speaks Japanese\n")
                        .arg(kEnglishTranslation, translationFolders().join(QStringLiteral(", "))));
            }
        }
        // Recorded after a failed English load too, so a later call neither searches again nor
        // repeats the message.
        application.setProperty(kLanguageProperty, int(language));
        setInterfaceLanguage(language);
    }
    // Has to follow the block above, which sets the language read here. A call for another use
    // leaves this part undone, and a later window call can still make it up.
    if (use == TranslationUse::Window && !application.property(kWindowProperty).toBool()) {
        application.setProperty(kWindowProperty, true);
        if (interfaceLanguage() == Language::English) {
            QLocale::setDefault(englishLocale());
        } else {
            const QLocale japanese(QLocale::Japanese, QLocale::Japan);
            QLocale::setDefault(japanese);
            // For English, Qt's own texts were installed along with the program's; for Japanese
            // they are loaded only here, when a window needs them.
            installQtTranslation(application, japanese);
        }
    }
}

void prepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("plimo"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("plimo"));
    QApplication::setWindowIcon(applicationIcon());

    installTranslations(application, TranslationUse::Window);

    registerFontSubstitutes();
}

} // namespace plimo
