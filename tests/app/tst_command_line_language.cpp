// SPDX-License-Identifier: GPL-3.0-or-later
// The window-less modes speak the desktop's language on standard error: English on an English
// desktop, and on a Japanese one or in the C locale exactly the Japanese they always had.
#include "program_run.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo::test;

namespace {

// Kana, kanji and the full-width forms: what no English line holds.
bool hasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

} // namespace

class CommandLineLanguageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QTemporaryDir config_;

    QProcessEnvironment environment(const QStringList& variables) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(name));
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        // A settings file of its own, which keeps no choice: the desktop decides.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        return environment;
    }

private slots:
    void messagesFollowTheLocale_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("japanese"); // today's line, word for word
        const QStringList dump{"--dump", "missing.cab"};
        const QStringList csv{"--export-csv", "no-such-folder/out.csv"};
        QTest::newRow("dump of a missing file")
            << dump
            << QStringLiteral("plimo: missing.cab: "
                              "読み込めません（ファイルまたはフォルダが見つかりません）\n");
        QTest::newRow("CSV into a missing folder")
            << csv
            << QStringLiteral("plimo: no-such-folder/out.csv: "
                              "書き込めません（ファイルまたはフォルダが見つかりません）\n");
    }
    void messagesFollowTheLocale() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, japanese);
        ProgramRun japaneseRun;
        for (const QStringList& variables :
             {QStringList{"LANG=ja_JP.UTF-8"}, QStringList{"LC_ALL=C.UTF-8"},
              QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=en"}, QStringList{"LANG=C"}}) {
            const ProgramRun run = runProgram(arguments, environment(variables), work_.path());
            QCOMPARE(QString::fromUtf8(run.err), japanese);
            QCOMPARE(run.status, 1);
        }
        for (const QStringList& variables :
             {QStringList{"LANG=en_US.UTF-8"}, QStringList{"LANG=de_DE.UTF-8"},
              QStringList{"LC_MESSAGES=en_GB.UTF-8", "LANG=ja_JP.UTF-8"}}) {
            const ProgramRun run = runProgram(arguments, environment(variables), work_.path());
            const QString line = QString::fromUtf8(run.err);
            const QString operand = arguments.last();
            QVERIFY2(line.startsWith(QStringLiteral("plimo: ") + operand + QStringLiteral(": ")),
                     qPrintable(line));
            QVERIFY2(line.endsWith('\n') && line.count('\n') == 1, qPrintable(line));
            QVERIFY2(!hasJapanese(line), qPrintable(variables.join(' ') + ": " + line));
            QCOMPARE(run.status, 1);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineLanguageTest)
#include "tst_command_line_language.moc"
