// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the interface starts in, the choice kept in the settings, and the view menu
// that changes it.
#include "app/window/language.h"
#include "app/window/language_menu.h"
#include "app/window/main_window.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

// Tests the language choice from the pure decision up to the menu in the main window.
// chooseLanguage gets the environment as plain strings, so the precedence rules are checked
// without touching the real environment. The storing tests and the menu tests work on a settings
// file in a temporary folder, and read it back through storedLanguageChoice to see what was really
// kept. A choice made in the menu goes to the file and to a message, while the running interface
// stays as it is. The last test looks only at how the submenu sits in the view menu.
Q_DECLARE_METATYPE(plimo::Language)
Q_DECLARE_METATYPE(plimo::LanguageChoice)

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, then the stored choice
    // and the language expected. An empty string stands for a variable that is not set.
    void chosenFromTheEnvironment_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<LanguageChoice>("choice");
        QTest::addColumn<Language>("expected");
        const auto automatic = LanguageChoice::Automatic;
        const auto ja = Language::Japanese;
        const auto en = Language::English;
        // With no locale at all the result is Japanese, the same as for the C locale further down,
        // and not English.
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << automatic << ja;
        QTest::newRow("LANG Japanese") << ""
                                       << ""
                                       << ""
                                       << "ja_JP.UTF-8" << automatic << ja;
        // The language code is enough by itself; the territory and the character set may be
        // missing.
        QTest::newRow("LANG ja alone") << ""
                                       << ""
                                       << ""
                                       << "ja" << automatic << ja;
        QTest::newRow("LANG eucJP") << ""
                                    << ""
                                    << ""
                                    << "ja_JP.eucJP" << automatic << ja;
        QTest::newRow("LANG English") << ""
                                      << ""
                                      << ""
                                      << "en_US.UTF-8" << automatic << en;
        // English serves every named language here that is not Japanese: German, French and
        // Serbian rows all expect it.
        QTest::newRow("LANG German") << ""
                                     << ""
                                     << ""
                                     << "de_DE.UTF-8" << automatic << en;
        // C and POSIX name no language, so they give Japanese, the language of the untranslated
        // texts. The next rows show that a character set after the C, in either spelling, changes
        // nothing; a plain "not ja, so English" rule would fail all four.
        QTest::newRow("LANG C") << ""
                                << ""
                                << ""
                                << "C" << automatic << ja;
        QTest::newRow("LANG C.UTF-8") << ""
                                      << ""
                                      << ""
                                      << "C.UTF-8" << automatic << ja;
        QTest::newRow("LANG C.utf8") << ""
                                     << ""
                                     << ""
                                     << "C.utf8" << automatic << ja;
        QTest::newRow("LANG POSIX") << ""
                                    << ""
                                    << ""
                                    << "POSIX" << automatic << ja;
        // The part after '@' must not disturb the reading of the language code: sr_RS@latin is
        // still neither Japanese nor C, hence English.
        QTest::newRow("LANG with modifier") << ""
                                            << ""
                                            << ""
                                            << "sr_RS@latin" << automatic << en;
        // The first variable set among LC_ALL, LC_MESSAGES and LANG decides alone. Here LC_ALL is
        // C.UTF-8, so the English LANG is never considered and the result is Japanese.
        QTest::newRow("LC_ALL over LANG") << ""
                                          << "C.UTF-8"
                                          << ""
                                          << "en_US.UTF-8" << automatic << ja;
        QTest::newRow("LC_ALL English over Japanese LANG") << ""
                                                           << "en_GB.UTF-8"
                                                           << ""
                                                           << "ja_JP.UTF-8" << automatic << en;
        QTest::newRow("LC_MESSAGES over LANG") << ""
                                               << ""
                                               << "ja_JP.UTF-8"
                                               << "en_US.UTF-8" << automatic << ja;
        // French in LC_ALL gives English although LC_MESSAGES is Japanese: the lower variable is
        // not a second chance when the higher one names another language.
        QTest::newRow("LC_ALL over LC_MESSAGES") << ""
                                                 << "fr_FR.UTF-8"
                                                 << "ja_JP.UTF-8"
                                                 << "" << automatic << en;
        // LANGUAGE goes before the locale, provided that the locale is a real one; the rows with a
        // C locale or none show the exception.
        QTest::newRow("LANGUAGE over the locale") << "ja"
                                                  << ""
                                                  << ""
                                                  << "en_US.UTF-8" << automatic << ja;
        // LANGUAGE is a list separated by colons. The first entry, en_GB, gives English, and
        // neither the ja behind it nor the Japanese locale matters.
        QTest::newRow("LANGUAGE English over a Japanese locale")
            << "en_GB:ja"
            << ""
            << ""
            << "ja_JP.UTF-8" << automatic << en;
        // The list is not searched for a language the program has: fr comes first and gives
        // English, although ja follows and the locale is Japanese too.
        QTest::newRow("LANGUAGE's first entry decides") << "fr:ja"
                                                        << ""
                                                        << ""
                                                        << "ja_JP.UTF-8" << automatic << en;
        // "::ja_JP:en" splits into two empty entries, ja_JP and en. The empty ones are passed
        // over, so ja_JP is the first entry that counts and the result is Japanese.
        QTest::newRow("LANGUAGE's empty entries skipped") << "::ja_JP:en"
                                                          << ""
                                                          << ""
                                                          << "en_US.UTF-8" << automatic << ja;
        // A C locale switches LANGUAGE off, so the "en" has no effect and the result is Japanese.
        // The next row expects the same when no locale is set.
        QTest::newRow("LANGUAGE ignored in the C locale") << "en"
                                                          << "C.UTF-8"
                                                          << ""
                                                          << "" << automatic << ja;
        QTest::newRow("LANGUAGE ignored without a locale") << "en"
                                                           << ""
                                                           << ""
                                                           << "" << automatic << ja;
        // C as a list entry means the same as C as a locale: the result is Japanese even though
        // LANG is English.
        QTest::newRow("LANGUAGE C asks for the untranslated") << "C"
                                                              << ""
                                                              << ""
                                                              << "en_US.UTF-8" << automatic << ja;
        // A stored choice other than Automatic beats every variable. Both LANGUAGE and LC_ALL ask
        // for English here, and the result is still Japanese.
        QTest::newRow("setting Japanese on an English desktop")
            << "en"
            << "en_US.UTF-8"
            << ""
            << "" << LanguageChoice::Japanese << ja;
        QTest::newRow("setting English on a Japanese desktop")
            << ""
            << ""
            << ""
            << "ja_JP.UTF-8" << LanguageChoice::English << en;
        // The C locale overrides LANGUAGE but not the stored choice.
        QTest::newRow("setting English in the C locale") << ""
                                                         << "C.UTF-8"
                                                         << ""
                                                         << "" << LanguageChoice::English << en;
    }
    void chosenFromTheEnvironment() {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(LanguageChoice, choice);
        QFETCH(Language, expected);
        // All four strings have the same type, so the compiler would not notice two of them
        // swapped; the order has to stay LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        QCOMPARE(chooseLanguage({language, lcAll, lcMessages, lang}, choice), expected);
    }

    void choiceIsKept_data() {
        QTest::addColumn<QByteArray>("fileText"); // what the settings file holds before
        QTest::addColumn<LanguageChoice>("expected");
        QTest::newRow("no file") << QByteArray() << LanguageChoice::Automatic;
        QTest::newRow("Japanese") << QByteArray("[interface]\nlanguage=ja\n")
                                  << LanguageChoice::Japanese;
        QTest::newRow("English") << QByteArray("[interface]\nlanguage=en\n")
                                 << LanguageChoice::English;
        // A value that is not known is read as Automatic, so a damaged setting falls back to the
        // environment.
        QTest::newRow("edited by hand to nonsense")
            << QByteArray("[interface]\nlanguage=klingon\n") << LanguageChoice::Automatic;
        QTest::newRow("beside the other settings")
            << QByteArray("[recent]\nlabels=/a.cab\n[interface]\nlanguage=en\n")
            << LanguageChoice::English;
    }
    void choiceIsKept() {
        QFETCH(QByteArray, fileText);
        QFETCH(LanguageChoice, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plimo.conf"));
        // Empty bytes mean that no file is written at all, which is what the "no file" row needs;
        // an empty file is not covered.
        if (!fileText.isEmpty())
            QVERIFY(test::writeBytes(path, fileText));
        QCOMPARE(storedLanguageChoice(path), expected);
    }

    // Each choice comes back as stored, and the others' settings stay.
    void storedChoiceComesBack() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plimo.conf"));
        QVERIFY(test::writeBytes(path, "[recent]\nlabels=/a.cab\n"));
        // Every step has to replace the choice before it. Automatic comes after Japanese to show
        // that it does not leave the old value behind, and English comes again to show that a
        // choice can be stored after Automatic.
        for (LanguageChoice choice : {LanguageChoice::English, LanguageChoice::Japanese,
                                      LanguageChoice::Automatic, LanguageChoice::English}) {
            QVERIFY(storeLanguageChoice(choice, path));
            QCOMPARE(storedLanguageChoice(path), choice);
        }
        // A settings object of its own reads the file afresh, so this sees what is on disk. The
        // key recent/labels is the entry labels under [recent].
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("recent/labels").toString(),
                 QStringLiteral("/a.cab"));
    }

    void menuOffersTheThreeChoices() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plimo.conf"));
        // Stored before the menu is made, because the menu takes its first check mark from the
        // file.
        QVERIFY(storeLanguageChoice(LanguageChoice::English, path));
        RecordingMessageSink messages;
        QMenu menu;
        auto* languages = new LanguageMenu(menu, messages, path);
        QStringList captions;
        for (QAction* action : menu.actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"&A/自動", "&J/日本語", "&E/English"}));
        QVERIFY(languages->action(LanguageChoice::English)->isChecked());
        QVERIFY(!languages->action(LanguageChoice::Automatic)->isChecked());
        QVERIFY(!languages->action(LanguageChoice::Japanese)->isChecked());
        // Setting the first check mark must not count as a choice by the user: merely building the
        // menu gives no message.
        QVERIFY(messages.shown.isEmpty());
    }

    void choosingKeepsTheChoiceAndSaysWhen_data() {
        QTest::addColumn<LanguageChoice>("choice");
        // With no settings file Automatic is already the checked item when it is triggered, and it
        // still has to be announced like the other two.
        QTest::newRow("automatic") << LanguageChoice::Automatic;
        QTest::newRow("Japanese") << LanguageChoice::Japanese;
        QTest::newRow("English") << LanguageChoice::English;
    }
    void choosingKeepsTheChoiceAndSaysWhen() {
        QFETCH(LanguageChoice, choice);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plimo.conf"));
        RecordingMessageSink messages;
        QMenu menu;
        auto* languages = new LanguageMenu(menu, messages, path);
        languages->action(choice)->trigger();
        // Read back from the file rather than from the menu, so a check mark without a stored
        // value would fail here.
        QCOMPARE(storedLanguageChoice(path), choice);
        QVERIFY(languages->action(choice)->isChecked());
        // This check has to stay ahead of the lines that use shown[0]: it leaves the function when
        // the list is empty.
        QCOMPARE(messages.shown.size(), 1);
        // Readable whichever language the reader has just left.
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("次回の起動")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("next time PLIMO starts")));
        // The running interface does not change under the user's hands.
        QCOMPARE(interfaceLanguage(), Language::Japanese);
    }

    // A settings file that cannot be written keeps nothing and says so; the check goes back to
    // the choice that is kept. Its folder is a file, which not even root writes into.
    void choiceThatCannotBeKeptIsSaid() {
        QTemporaryDir folder;
        QVERIFY(test::writeBytes(folder.filePath(QStringLiteral("config")), "not a folder"));
        // The path leads through "config", a plain file, so neither the folder nor the settings
        // file can be made there.
        const QString path = folder.filePath(QStringLiteral("config/plimo.conf"));
        RecordingMessageSink messages;
        QMenu menu;
        auto* languages = new LanguageMenu(menu, messages, path);
        QVERIFY(languages->action(LanguageChoice::Automatic)->isChecked());
        languages->action(LanguageChoice::English)->trigger();
        // Nothing was kept, so the file still reads as Automatic. The menu has to follow the file
        // and not the click, although triggering a checkable action first moves the check to
        // English.
        QCOMPARE(storedLanguageChoice(path), LanguageChoice::Automatic);
        QVERIFY(languages->action(LanguageChoice::Automatic)->isChecked());
        QVERIFY(!languages->action(LanguageChoice::English)->isChecked());
        // One message in all: the failure is reported in place of the announcement for the next
        // start, not in addition to it.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("言語の設定を %1 に保存できません。").arg(path));
        QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
    }

    // In the real window: the view menu keeps its items and ends with the language submenu.
    void viewMenuHasTheLanguageSubmenu() {
        test::WindowHarness<> w;
        auto* view = w.window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuView"));
        QVERIFY(view);
        QCOMPARE(view->title(), QStringLiteral("&V/表示"));
        QAction* calibration = nullptr;
        QMenu* languages = nullptr;
        // The items are found by object name, so their order in the menu is free apart from the
        // check on the last one. The submenu counts only if its action really carries a menu. Both
        // pointers stay null when nothing matches, and the checks after the loop stop the test
        // before they are used.
        for (QAction* action : view->actions()) {
            if (action->objectName() == QLatin1String("mnuScreenCalibration"))
                calibration = action;
            if (action->menu() && action->objectName() == QLatin1String("mnuLanguage"))
                languages = action->menu();
        }
        QVERIFY(calibration);
        QCOMPARE(calibration->text(), QStringLiteral("&C/画面の実寸合わせ…"));
        QVERIFY(languages);
        // The action that stands for a submenu in its parent is the submenu's own menuAction, so
        // comparing the two proves the position without relying on captions.
        QCOMPARE(view->actions().last(), languages->menuAction());
        QCOMPARE(languages->title(), QStringLiteral("&L/言語 (Language)"));
        QStringList names;
        for (QAction* action : languages->actions()) {
            names << action->objectName();
            // Checked for each item, because the menu shows the current choice by its check mark.
            QVERIFY(action->isCheckable());
        }
        QCOMPARE(names,
                 (QStringList{"mnuLanguageAuto", "mnuLanguageJapanese", "mnuLanguageEnglish"}));
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
