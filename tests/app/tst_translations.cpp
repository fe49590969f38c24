// SPDX-License-Identifier: GPL-3.0-or-later
// The translations the program installs at start: which language, from where, and what happens
// when the English is missing. Each case starts this test's own program again as a probe, in the
// environment and the folder layout of the case, since a process installs its language once.
#include "app/app_setup.h"
#include "app/window/language.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace plimo;

namespace {

// The probe: the start-up of a window-less mode, then the window's, and what came of them.
int runProbe(int argc, char** argv) {
    QApplication application(argc, argv);
    installTranslations(application, TranslationUse::CommandLine);
    installTranslations(application, TranslationUse::Window);
    const QString text =
        QStringLiteral("language=%1\nview=%2\ncancel=%3\nlocale=%4\n")
            .arg(interfaceLanguage() == Language::English ? "en" : "ja",
                 QCoreApplication::translate("plimo::WindowControls", "&V/表示"),
                 QCoreApplication::translate("QPlatformTheme", "Cancel"), QLocale().name());
    const QByteArray bytes = text.toUtf8();
    return ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) == bytes.size() ? 0 : 1;
}

struct ProbeRun {
    QString output;
    QString errors;
};

// A place for the probe outside the build tree, with only the files a case gives it.
struct ProbeFolder {
    QTemporaryDir folder{QCoreApplication::applicationDirPath() + "/tst_translations-XXXXXX"};

    QString program() const { return folder.filePath(QStringLiteral("prefix/bin/probe")); }

    bool make() {
        if (!QDir().mkpath(folder.filePath(QStringLiteral("prefix/bin"))))
            return false;
        // Linked, not copied: the program is large, and its own folder is what it asks.
        const QByteArray from = QFile::encodeName(QCoreApplication::applicationFilePath());
        const QByteArray to = QFile::encodeName(program());
        return ::link(from.constData(), to.constData()) == 0 ||
               QFile::copy(QCoreApplication::applicationFilePath(), program());
    }

    bool installTranslation(const QByteArray& bytes) {
        const QString folderPath =
            folder.filePath(QStringLiteral("prefix/share/plimo/translations"));
        return QDir().mkpath(folderPath) &&
               test::writeBytes(folderPath + QStringLiteral("/plimo_en.qm"), bytes);
    }
};

QByteArray builtTranslation() {
    return test::readBytes(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/translations/plimo_en.qm"));
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

    // The probe with only these locale variables set, and a settings file of its own that keeps
    // the given choice ("" for none).
    ProbeRun probe(const QString& program, const QStringList& variables, const QString& choice) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(name));
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        const QString home = config_.filePath(QStringLiteral("config"));
        QFile::remove(home + QStringLiteral("/plimo/plimo.conf"));
        QDir().mkpath(home + QStringLiteral("/plimo"));
        if (!choice.isEmpty())
            test::writeBytes(home + QStringLiteral("/plimo/plimo.conf"),
                             "[interface]\nlanguage=" + choice.toUtf8() + "\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--probe")});
        if (!process.waitForFinished(30000))
            return {};
        return {QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        QVERIFY2(!builtTranslation().isEmpty(), "no plimo_en.qm beside the program");
    }

    void languageOfTheDesktop_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("expected");
        const QString japanese =
            QStringLiteral("language=ja\nview=&V/表示\ncancel=キャンセル\nlocale=ja_JP\n");
        const QString american =
            QStringLiteral("language=en\nview=&View\ncancel=Cancel\nlocale=en_US\n");
        QTest::newRow("Japanese desktop") << QStringList{"LANG=ja_JP.UTF-8"} << "" << japanese;
        QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << "" << japanese;
        QTest::newRow("no locale at all") << QStringList{} << "" << japanese;
        QTest::newRow("English desktop") << QStringList{"LANG=en_US.UTF-8"} << "" << american;
        QTest::newRow("British desktop")
            << QStringList{"LANG=en_GB.UTF-8"} << ""
            << QStringLiteral("language=en\nview=&View\ncancel=Cancel\nlocale=en_GB\n");
        QTest::newRow("German desktop gets English")
            << QStringList{"LANG=de_DE.UTF-8"} << "" << american;
        QTest::newRow("LANGUAGE asks for Japanese")
            << QStringList{"LANGUAGE=ja", "LANG=en_US.UTF-8"} << "" << japanese;
        QTest::newRow("setting English in the C locale")
            << QStringList{"LC_ALL=C.UTF-8"} << "en" << american;
        QTest::newRow("setting Japanese on an English desktop")
            << QStringList{"LANG=en_US.UTF-8"} << "ja" << japanese;
    }
    // From the build tree, where the program finds its translation beside itself.
    void languageOfTheDesktop() {
        QFETCH(QStringList, variables);
        QFETCH(QString, choice);
        QFETCH(QString, expected);
        const ProbeRun run = probe(QCoreApplication::applicationFilePath(), variables, choice);
        QCOMPARE(run.output, expected);
        QCOMPARE(run.errors, QString());
    }

    // Installed, the translation is found in the data folder beside the program's.
    void installedTranslationIsFound() {
        ProbeFolder place;
        QVERIFY(place.make());
        QVERIFY(place.installTranslation(builtTranslation()));
        const ProbeRun run = probe(place.program(), {"LANG=en_US.UTF-8"}, {});
        QVERIFY2(run.output.startsWith(QStringLiteral("language=en\nview=&View\n")),
                 qPrintable(run.output));
        QCOMPARE(run.errors, QString());
    }

    void missingTranslationFallsBackToJapanese_data() {
        QTest::addColumn<QByteArray>("translation"); // empty: none installed
        QTest::newRow("none") << QByteArray();
        QTest::newRow("not a translation") << QByteArray("<TS>not compiled</TS>\n");
    }
    // Japanese, as it was, with one line that says why, though two start-ups asked for it.
    void missingTranslationFallsBackToJapanese() {
        QFETCH(QByteArray, translation);
        ProbeFolder place;
        QVERIFY(place.make());
        if (!translation.isEmpty())
            QVERIFY(place.installTranslation(translation));
        const ProbeRun run = probe(place.program(), {"LANG=en_US.UTF-8"}, {});
        QVERIFY2(run.output.startsWith(QStringLiteral("language=ja\nview=&V/表示\n")),
                 qPrintable(run.output));
        const QStringList lines = run.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("plimo: no readable English translation "
                                                    "plimo_en.qm in ")),
                 qPrintable(lines[0]));
        QVERIFY(lines[0].endsWith(QStringLiteral("; the program speaks Japanese")));
        // No warning where Japanese is what was asked for.
        QCOMPARE(probe(place.program(), {"LANG=ja_JP.UTF-8"}, {}).errors, QString());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[argc - 1], "--probe") == 0)
        return runProbe(argc - 1, argv);
    QApplication application(argc, argv);
    TranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
