// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cli_registry.h"

#include <QRegularExpression>

#include <QTest>

using namespace plimo::cli;

// The grammar that outside checks rely on: options first, "--" ends them, one mode, options
// that belong to their modes, operand counts, option values.
class TestCliRegistry : public QObject {
    Q_OBJECT

    Registry registry;

private slots:
    // QTest calls this once before the test functions, so parse, usageErrors and
    // usageNamesEveryModeAndOption share these registrations. A change here moves the expected
    // results of all three.
    void initTestCase() {
        registry.addMode({.name = QStringLiteral("--dump"),
                          .operandSyntax = QStringLiteral("[FILE]"),
                          .minOperands = 0,
                          .maxOperands = 1});
        // Equal bounds make both operands compulsory: one is refused as missing, while --dump
        // takes none or one.
        registry.addMode({.name = QStringLiteral("--convert"),
                          .operandSyntax = QStringLiteral("IN OUT"),
                          .minOperands = 2,
                          .maxOperands = 2});
        // With a valueName the mode itself takes a value, which is kept apart from the operands:
        // "--export out.pdf in.cab" gives modeValue out.pdf and the single operand in.cab.
        registry.addMode({.name = QStringLiteral("--export"),
                          .valueName = QStringLiteral("OUT"),
                          .operandSyntax = QStringLiteral("[FILE]"),
                          .minOperands = 0,
                          .maxOperands = 1});
        // No valueName makes this a flag. It takes no following argument, and parse reports it
        // with an empty value.
        registry.addOption({.name = QStringLiteral("--with-picture")},
                           {QStringLiteral("--export")});
        registry.addOption({.name = QStringLiteral("--dpi"),
                            .valueName = QStringLiteral("N"),
                            .accepts =
                                [](const QString& value) {
                                    // toInt clears ok when the text is no whole number, so "fast"
                                    // is refused here and not taken as 0. "50" converts but falls
                                    // below 72; both limits are themselves accepted.
                                    bool ok = false;
                                    const int dpi = value.toInt(&ok);
                                    return ok && dpi >= 72 && dpi <= 1200;
                                }},
                           {QStringLiteral("--export")});
        // One option can serve several modes: it must parse with --dump and appear in the usage
        // forms of both modes named here.
        registry.addOption(
            {.name = QStringLiteral("--import-csv"), .valueName = QStringLiteral("IN.csv")},
            {QStringLiteral("--dump"), QStringLiteral("--convert")});
    }

    // The order of the columns has to match the order in which the row lambda streams its
    // arguments, since QTest pairs them by position and checks their types.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mode"); // empty: the window
        QTest::addColumn<QString>("modeValue");
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<QStringList>("options"); // name=value pairs

        // The typed parameters let the rows below pass {} and plain literals, which become the
        // QStringList and QString values that the columns expect.
        auto row = [](const char* name, QStringList arguments, QString mode, QString modeValue,
                      QStringList operands, QStringList options) {
            QTest::newRow(name) << arguments << mode << modeValue << operands << options;
        };
        row("nothing", {}, "", "", {}, {});
        // Without a mode the operands go to the window, and the blank inside the name splits
        // nothing.
        row("window with a file", {"my label.cab"}, "", "", {"my label.cab"}, {});
        row("window operands stay apart", {"a", "b"}, "", "", {"a", "b"}, {});
        row("dump", {"--dump"}, "--dump", "", {}, {});
        row("dump a file", {"--dump", "x.cab"}, "--dump", "", {"x.cab"}, {});
        // The "--" itself is dropped; what follows is an operand even though it starts with
        // dashes.
        row("dash ends options", {"--dump", "--", "--odd.cab"}, "--dump", "", {"--odd.cab"}, {});
        row("lone dash is an operand", {"--dump", "-"}, "--dump", "", {"-"}, {});
        row("convert", {"--convert", "a", "b"}, "--convert", "", {"a", "b"}, {});
        row("mode value", {"--export", "out.pdf", "in.cab"}, "--export", "out.pdf", {"in.cab"}, {});
        row("mode value inline", {"--export=out.png"}, "--export", "out.png", {}, {});
        // --dpi takes "600" as its value but the flag takes nothing, so "f" is left as the
        // operand.
        row("options after the mode", {"--export", "o.png", "--dpi", "600", "--with-picture", "f"},
            "--export", "o.png", {"f"}, {"--dpi=600", "--with-picture="});
        // The option stands ahead of the mode it belongs to, so it must not be refused merely
        // because no mode has been read yet.
        row("options before the mode", {"--dpi=96", "--export", "o.png"}, "--export", "o.png", {},
            {"--dpi=96"});
        row("modifier of two modes", {"--dump", "--import-csv", "in.csv", "x.cab"}, "--dump", "",
            {"x.cab"}, {"--import-csv=in.csv"});
    }
    // The error is checked first and doubles as the failure message, so a refused row says why.
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mode);
        QFETCH(QString, modeValue);
        QFETCH(QStringList, operands);
        QFETCH(QStringList, options);

        const Parsed parsed = registry.parse(arguments);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        // A null mode stands for the window. It is turned into an empty string, which compares
        // equal to the "" in the rows.
        QCOMPARE(parsed.mode ? parsed.mode->name : QString(), mode);
        QCOMPARE(parsed.invocation.modeValue, modeValue);
        QCOMPARE(parsed.invocation.operands, operands);
        // The parsed options are flattened to name=value text, so a flag shows as
        // "--with-picture=" with nothing after the sign.
        QStringList given;
        for (auto it = parsed.invocation.options.cbegin(); it != parsed.invocation.options.cend();
             ++it)
            given.append(it.key() + QLatin1Char('=') + it.value());
        // Both lists are sorted because the order in which the container yields its options is no
        // part of what is tested.
        given.sort();
        options.sort();
        QCOMPARE(given, options);
    }

    // Each row should break one rule only. usageErrors looks just for some error, so a row with a
    // second mistake could pass for the wrong reason.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown long option") << QStringList{"--frobnicate"};
        QTest::newRow("unknown short option") << QStringList{"-x", "file.cab"};
        // The two operands suit --convert, which leaves the second mode as the mistake.
        QTest::newRow("two modes") << QStringList{"--dump", "--convert", "a", "b"};
        QTest::newRow("mode given twice") << QStringList{"--dump", "--dump"};
        QTest::newRow("missing operand") << QStringList{"--convert", "a"};
        QTest::newRow("extra operand") << QStringList{"--dump", "a", "b"};
        // An operand ends the options: what follows it is one operand too many.
        QTest::newRow("option after an operand") << QStringList{"--dump", "x.cab", "--import-csv"};
        // 300 is a valid resolution, so the refusal has to come from --dpi not belonging to
        // --dump.
        QTest::newRow("option of another mode") << QStringList{"--dump", "--dpi", "300"};
        QTest::newRow("option without a mode") << QStringList{"--with-picture", "x.cab"};
        QTest::newRow("missing option value") << QStringList{"--export", "o.png", "--dpi"};
        QTest::newRow("missing mode value") << QStringList{"--export"};
        QTest::newRow("bad option value") << QStringList{"--export", "o.png", "--dpi", "fast"};
        QTest::newRow("option value out of range")
            << QStringList{"--export", "o.png", "--dpi", "50"};
        QTest::newRow("value given to a flag")
            << QStringList{"--export", "o.png", "--with-picture=yes"};
        // Both values are in range; the repetition alone is at fault, and neither value silently
        // wins.
        QTest::newRow("option given twice")
            << QStringList{"--export", "o.png", "--dpi", "300", "--dpi", "600"};
        // An empty name is no file; taken for none, it would give a blank label.
        QTest::newRow("empty operand of the window") << QStringList{""};
        QTest::newRow("empty operand after others") << QStringList{"a.cab", ""};
        QTest::newRow("empty input") << QStringList{"--convert", "", "out.cab"};
        QTest::newRow("empty output operand") << QStringList{"--convert", "in.cab", ""};
        QTest::newRow("empty optional operand") << QStringList{"--dump", ""};
        QTest::newRow("empty operand after --") << QStringList{"--dump", "--", ""};
        // An empty value is present but still refused, as the missing one above is. The inline
        // form "--export=" must behave alike.
        QTest::newRow("empty mode value") << QStringList{"--export", "", "in.cab"};
        QTest::newRow("empty inline mode value") << QStringList{"--export=", "in.cab"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QVERIFY(!registry.parse(arguments).error.isEmpty());
    }

    // A form runs name, mode value, bracketed options, operands. The options come in the order
    // they were registered, so swapping --with-picture and --dpi in initTestCase would break the
    // last text.
    void usageNamesEveryModeAndOption() {
        const QString usage = registry.usage();
        for (const char* text :
             {"--dump [--import-csv IN.csv] [FILE]", "--convert [--import-csv IN.csv] IN OUT",
              "--export OUT [--with-picture] [--dpi N] [FILE]"})
            QVERIFY2(usage.contains(QLatin1String(text)), text);
    }

    // A form longer than a terminal is continued on indented lines, never broken inside one of
    // its bracketed parts, and every line, summaries included, fits 80 columns.
    void usageFitsEightyColumns() {
        // A registry of its own keeps the long texts out of the one the other tests share.
        Registry wide;
        // The summary is 19 characters repeated 12 times, 228 in all, so it can't fit on two lines
        // of 80 and has to be wrapped.
        wide.addMode({.name = QStringLiteral("--export"),
                      .valueName = QStringLiteral("OUT"),
                      .operandSyntax = QStringLiteral("[FILE...]"),
                      .maxOperands = 100,
                      .summary = QString(QStringLiteral("draw the card word ")).repeated(12)});
        // The length of a name decides its kind below: more than 8 characters makes a flag, so
        // --copies with exactly 8 takes a value. The check of the bracketed parts repeats this
        // rule and must change with it.
        const QStringList names{"--with-picture", "--sheet",  "--crop-marks", "--printer",
                                "--paper",        "--copies", "--dpi",        "--side"};
        for (const QString& name : names)
            wide.addOption(
                {.name = name,
                 .valueName = name.size() > 8 ? QString() : QStringLiteral("a|b|c"),
                 .summary = QString(QStringLiteral("an option's long summary ")).repeated(5)},
                {QStringLiteral("--export")});
        const QStringList lines = wide.usage().split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // Only the first line of a form starts with two blanks and the program name; continuation
        // lines are indented further and aren't counted.
        const QStringList forms = lines.filter(QRegularExpression(QStringLiteral("^  plimo ")));
        QCOMPARE(forms.size(), 2); // the window and --export
        QVERIFY(forms.last().startsWith(QStringLiteral("  plimo --export OUT [--with-picture]")));
        // The parts are sought in the unsplit text, where a line break inside a bracketed part
        // would make the search fail.
        const QString layout = wide.usage();
        for (const QString& name : names) {
            const QString part = name.size() > 8 ? QStringLiteral("[%1]").arg(name)
                                                 : QStringLiteral("[%1 a|b|c]").arg(name);
            QVERIFY2(layout.contains(part), qPrintable(part));
        }
        // Eight blanks before a bracket prove that the form really was continued; otherwise the
        // width check could pass without any wrapping. The summary then starts on a line of its
        // own, six blanks in.
        QVERIFY(layout.contains(QStringLiteral("\n        [")));
        QVERIFY(layout.contains(QStringLiteral("[FILE...]\n      draw the card")));
    }
};

// No application object is created, as the tests only handle strings. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestCliRegistry)
#include "tst_cli_registry.moc"
