// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_run.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using plimo::test::parseJsonObject;
using plimo::test::ProgramRun;

// The command line as outside checks use it: the program itself, its exit statuses, its standard
// output and error.
class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // Every run has the same today, so that a new label's dates are known.
    static QProcessEnvironment baseEnvironment() {
        return plimo::test::environmentWithToday(QStringLiteral("03-14-1999"));
    }

    static ProgramRun run(const QStringList& arguments,
                          const QProcessEnvironment& environment = baseEnvironment()) {
        return plimo::test::runProgram(arguments, environment);
    }

    QString path(const QString& name) const { return scratch.filePath(name); }
    QByteArray rawPath(const QByteArray& name) const {
        return QFile::encodeName(scratch.path()) + '/' + name;
    }

    // The program run with arguments given as bytes, as a shell passes them: QProcess would
    // encode QStrings with Qt's own decoding, which is what is under test.
    static ProgramRun runRaw(const QList<QByteArray>& arguments) {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return {};
        const QByteArray program = PLIMO_BINARY;
        std::vector<char*> argv{const_cast<char*>(program.constData())};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::setenv("PLIMO_TODAY", "03-14-1999", 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        ProgramRun run;
        auto drain = [](int fd) {
            QByteArray bytes;
            char buffer[4096];
            ssize_t got;
            while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, got);
            ::close(fd);
            return bytes;
        };
        run.out = drain(out[0]);
        run.err = drain(err[0]);
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        return run;
    }

    // A version 2.1 file written by hand; fieldLines replaces the 40 field lines when given.
    static QByteArray labelFile(const QByteArray& header, const QList<QByteArray>& fieldLines) {
        QByteArray bytes = "\"" + header + "\"\r\n";
        for (const QByteArray& line : fieldLines)
            bytes += line + "\r\n";
        bytes += "\"End_of_Data\"\r\n";
        return bytes;
    }

    static QList<QByteArray> fullFields() {
        return {"\"Title\"",
                "\"IPAPGothic\"",
                "14",
                "0",
                "-1",
                "1",
                "\"\xBD\xD8\xD1\x31\"",
                "\"60min\"",
                "\"High / 70uS\"",
                "\"Dolby C\"",
                "\"01-02-1995\"",
                "\"CD\"",
                "\"one\r\ntwo\"",
                "\"IPAGothic\"",
                "10",
                "2",
                "\"dbx\"",
                "\"05-06-1996\"",
                "\"FM\"",
                "\"three\"",
                "\"IPAMincho\"",
                "11",
                "1",
                "\"pic.bmp\"",
                "\"IPAPMincho\"",
                "8",
                "1",
                "1",
                "1",
                "0",
                "0",
                "1",
                "2",
                "2",
                "0.1",
                "255",
                "65280",
                "16711680",
                "-2147483640",
                "12632256"};
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void dumpOfNewLabel() {
        const ProgramRun result = run({QStringLiteral("--dump")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        const QJsonObject json = parseJsonObject(result.out);
        QCOMPARE(json.value("sideADate").toString(), QStringLiteral("03-14-1999"));
        QCOMPARE(json.value("sideBDate").toString(), QStringLiteral("03-14-1999"));
        QCOMPARE(json.value("titleFont").toString(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(json.value("caseKind").toString(), QStringLiteral("標準"));
        QCOMPARE(json.value("titleBold").toInt(), -1);
        QCOMPARE(json.value("titleForeColor").toInteger(), -2147483640);
        QCOMPARE(json.value("titleBackColor").toInteger(), 16777215);
        QCOMPARE(json.value("fileName").toString(), QStringLiteral("new.cab"));
        QCOMPARE(json.value("editSide").toString(), QStringLiteral("A"));
        QVERIFY(json.contains("showSidePrefix"));
        QVERIFY(json.contains("printWithPicture"));
        QVERIFY(!json.contains("lineBreak"));
        // The keys follow the record, from the title to the print flag.
        QVERIFY(result.out.indexOf("\"title\"") < result.out.indexOf("\"titleBackColor\""));
        QVERIFY(result.out.indexOf("\"showSidePrefix\"") < result.out.indexOf("\"fileMode\""));
    }

    void dumpOfFile() {
        QVERIFY(
            plimo::test::writeBytes(path("full.cab"), labelFile("Plimo_v2.1_Data", fullFields())));
        const ProgramRun result = run({QStringLiteral("--dump"), path("full.cab")});
        QCOMPARE(result.status, 0);
        const QJsonObject json = parseJsonObject(result.out);
        QCOMPARE(json.value("caseKind").toString(), QStringLiteral("ｽﾘﾑ1"));
        QCOMPARE(json.value("sideASongs").toString(), QStringLiteral("one\r\ntwo"));
        QCOMPARE(json.value("titleItalic").toInt(), -1);
        QCOMPARE(json.value("standardColor").toInt(), 255);
        QCOMPARE(json.value("sideBColor").toInteger(), -2147483640);
        QCOMPARE(json.value("fileName").toString(), QStringLiteral("full.cab"));
        QCOMPARE(json.value("fileDir").toString(), scratch.path() + QLatin1Char('/'));
        // Shortest decimal that reads back as the same single, not 0.100000001.
        QVERIFY2(result.out.contains("\"titleOffset\": 0.1,"), result.out.constData());
        // The texts go out as UTF-8, the line breaks escaped.
        QVERIFY(result.out.contains("\"one\\r\\ntwo\""));
        QVERIFY(result.out.contains(QStringLiteral("ｽﾘﾑ1").toUtf8()));
    }

    void dumpStatuses_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<qint64>("titleBackColor"); // as the failed load left it
        QTest::addColumn<QString>("title");

        QTest::newRow("missing file")
            << QByteArray() << 1 << "missing.cab" << -2147483643LL << QString();
        QTest::newRow("unknown header") << labelFile("Plimo_v1.9_Data", fullFields()) << 2
                                        << "Error: Data File Error." << -2147483643LL << QString();
        QList<QByteArray> cut = fullFields().mid(0, 5);
        QTest::newRow("cut short") << labelFile("Plimo_v2.1_Data", cut).chopped(17) << 1
                                   << "タイトルの配置" << -2147483643LL << "Title";
        QList<QByteArray> bad = fullFields();
        bad[2] = "big";
        QTest::newRow("no number") << labelFile("Plimo_v2.1_Data", bad) << 1
                                   << "タイトルの文字サイズ" << -2147483643LL << "Title";
    }
    void dumpStatuses() {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QFETCH(QString, stderrHas);
        QFETCH(qint64, titleBackColor);
        QFETCH(QString, title);

        const QString file = path(content.isEmpty() ? "missing.cab" : "status.cab");
        QFile::remove(file);
        if (!content.isEmpty())
            QVERIFY(plimo::test::writeBytes(file, content));
        const ProgramRun result = run({QStringLiteral("--dump"), file});
        QCOMPARE(result.status, status);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(QString::fromUtf8(result.err).contains(stderrHas), result.err.constData());
        // The JSON shows the document as the failed load left it.
        const QJsonObject json = parseJsonObject(result.out);
        QCOMPARE(json.value("titleBackColor").toInteger(), titleBackColor);
        QCOMPARE(json.value("title").toString(), title);
        QCOMPARE(json.value("fileName").toString(), QFileInfo(file).fileName());
    }

    void dumpOfFolderLoadsNothing() {
        const ProgramRun result = run({QStringLiteral("--dump"), QStringLiteral("some/where/")});
        QCOMPARE(result.status, 0);
        const QJsonObject json = parseJsonObject(result.out);
        QCOMPARE(json.value("fileDir").toString(), QStringLiteral("some/where/"));
        QCOMPARE(json.value("fileName").toString(), QString());
        QCOMPARE(json.value("titleBackColor").toInteger(), 16777215);
    }

    void convertWritesCurrentVersion() {
        QList<QByteArray> old = fullFields().mid(0, 24);
        QVERIFY(plimo::test::writeBytes(path("old.cab"), labelFile("Plimo_v1.0_Data", old)));
        const ProgramRun result =
            run({QStringLiteral("--convert"), path("old.cab"), path("new.cab")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        QList<QByteArray> expected = old;
        // What version 1.0 lacks is written with the values a load puts in place.
        expected += {"\"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E\"",
                     "9",
                     "0",
                     "0",
                     "0",
                     "0",
                     "0",
                     "0",
                     "3",
                     "1",
                     "0",
                     "-2147483640",
                     "-2147483640",
                     "-2147483640",
                     "-2147483640",
                     "-2147483643"};
        QCOMPARE(plimo::test::readBytes(path("new.cab")), labelFile("Plimo_v2.1_Data", expected));
    }

    void convertWritesNothingAfterAFailedLoad_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown header") << labelFile("plimo_v2.1_data", fullFields()) << 2;
        QTest::newRow("cut short") << labelFile("Plimo_v2.1_Data", fullFields()).chopped(17) << 1;
    }
    void convertWritesNothingAfterAFailedLoad() {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QVERIFY(plimo::test::writeBytes(path("in.cab"), content));
        QFile::remove(path("out.cab"));
        const ProgramRun result =
            run({QStringLiteral("--convert"), path("in.cab"), path("out.cab")});
        QCOMPARE(result.status, status);
        QVERIFY(!QFileInfo::exists(path("out.cab")));
        QCOMPARE(result.out, QByteArray());
    }

    void convertReportsAFailedWrite() {
        QVERIFY(
            plimo::test::writeBytes(path("in.cab"), labelFile("Plimo_v2.1_Data", fullFields())));
        const QString out = path("no-such-folder/out.cab");
        const ProgramRun result = run({QStringLiteral("--convert"), path("in.cab"), out});
        QCOMPARE(result.status, 1);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.startsWith("plimo: "));
        QVERIFY(QString::fromUtf8(result.err).contains(out));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--nope"};
        QTest::newRow("extra operand") << QStringList{"--dump", "a.cab", "b.cab"};
        QTest::newRow("missing operand") << QStringList{"--convert", "a.cab"};
        QTest::newRow("two modes") << QStringList{"--dump", "--convert", "a", "b"};
        QTest::newRow("short option") << QStringList{"-d"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, 64);
        QCOMPARE(result.out, QByteArray());
        QVERIFY(result.err.contains("Usage: plimo"));
    }

    // Qt's own options, before or after the program's, are Qt's: no usage error. A window-less
    // mode keeps to no screen whatever platform is named; "--" ends Qt's options as the
    // program's, and a value option without its value is a usage error.
    void qtOptionsAreTakenByQt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("-style before") << QStringList{"-style", "fusion", "--dump"} << 0;
        QTest::newRow("-reverse after") << QStringList{"--dump", "-reverse"} << 0;
        QTest::newRow("--style=, -stylesheet")
            << QStringList{"--style=fusion", "--dump", "-stylesheet", "none.qss"} << 0;
        QTest::newRow("-platform and -display, no screen needed")
            << QStringList{"-platform", "xcb", "--dump", "-display", ":987"} << 0;
        QTest::newRow("-qwindowtitle between option and operand")
            << QStringList{"--tape-times", "-qwindowtitle", "T"} << 0;
        QTest::newRow("after --, an operand") << QStringList{"--dump", "--", "-reverse"} << 1;
        QTest::newRow("a value missing") << QStringList{"--dump", "-style"} << 64;
    }
    void qtOptionsAreTakenByQt() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        const ProgramRun result = run(arguments, environment);
        QVERIFY2(result.status == status, result.err.constData());
        if (status == 0)
            QVERIFY(QJsonDocument::fromJson(result.out).isObject());
        if (status == 1)
            QVERIFY2(result.err.contains("-reverse"), result.err.constData());
        if (status == 64)
            QVERIFY(result.err.contains("Usage: plimo"));
        else
            QVERIFY2(!result.err.contains("Usage: plimo"), result.err.constData());
    }

    // Qt acts on its options: a style sheet colours the toolbar and -reverse lays the menu bar out
    // from the right, in the window the screenshot renders.
    void qtOptionsReachTheWindow_data() {
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("qtFirst");
        QTest::newRow("style sheet first") << false << true;
        QTest::newRow("style sheet last, reversed") << true << false;
    }
    void qtOptionsReachTheWindow() {
        QFETCH(bool, reverse);
        QFETCH(bool, qtFirst);
        const QString sheet = path("green.qss");
        QVERIFY(plimo::test::writeBytes(sheet, "QToolBar { background: #12ab34; }"));
        const QString out = path("styled.png");
        QFile::remove(out);
        QStringList qt{"-stylesheet", sheet};
        if (reverse)
            qt << "-reverse";
        const QStringList own{"--screenshot", out};
        const ProgramRun result = run(qtFirst ? qt + own : own + qt);
        QVERIFY2(result.status == 0, result.err.constData());
        const QImage image(out);
        QVERIFY(!image.isNull());
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0x12, 0xab, 0x34)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right >= 0, "the style sheet's colour is nowhere");
        QVERIFY2(left > image.width() * 3 / 4, qPrintable(QString::number(left)));
        // The menus' captions in the top rows, above the card: the first from the left.
        int firstText = image.width();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < left; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    firstText = std::min(firstText, x);
        QVERIFY(firstText < image.width());
        if (reverse)
            QVERIFY2(firstText > image.width() / 3, qPrintable(QString::number(firstText)));
        else
            QVERIFY2(firstText < image.width() / 10, qPrintable(QString::number(firstText)));
    }

    void namesInAnyBytes_data() {
        QTest::addColumn<QByteArray>("in");  // the label's name
        QTest::addColumn<QByteArray>("out"); // the name --convert writes
        QTest::newRow("Shift_JIS in, UTF-8 out")
            << QByteArray("\x89\xc4.cab") << QByteArray("\xe3\x81\x82.cab");
        QTest::newRow("UTF-8 in, stray byte out")
            << QByteArray("in.cab") << QByteArray("out\xff.cab");
        QTest::newRow("Latin-1 both") << QByteArray("caf\xe9.cab") << QByteArray("th\xe9.cab");
    }
    // A name goes from the command line to the system byte for byte: the label is found, and the
    // output has exactly the name given, not one with U+FFFD in its place.
    void namesInAnyBytes() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        const QByteArray label = labelFile("Plimo_v2.1_Data", fullFields());
        // Written with the system's own calls: Qt could not name the file either.
        const int fd = ::open(rawPath(in).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, label.constData(), size_t(label.size())), ssize_t(label.size()));
        ::close(fd);

        const ProgramRun dumped = runRaw({"--dump", rawPath(in)});
        QCOMPARE(dumped.status, 0);
        QCOMPARE(parseJsonObject(dumped.out).value("title").toString(), QStringLiteral("Title"));

        const ProgramRun converted = runRaw({"--convert", rawPath(in), rawPath(out)});
        QVERIFY2(converted.status == 0, converted.err.constData());
        QCOMPARE(converted.err, QByteArray());
        struct stat info;
        QCOMPARE(::stat(rawPath(out).constData(), &info), 0);
        QCOMPARE(QDir(scratch.path()).entryList({"*\uFFFD*"}), QStringList());
        ::unlink(rawPath(in).constData());
        ::unlink(rawPath(out).constData());
    }

    // The dump shows a name as the program shows it anywhere: U+FFFD for each byte that is no
    // text, in JSON that stays valid UTF-8.
    void dumpShowsNameInAnyBytes() {
        QCOMPARE(::mkdir(rawPath("\x89\xc4").constData(), 0700), 0);
        const QByteArray file = rawPath("\x89\xc4/caf\xe9?.cab");
        const QByteArray label = labelFile("Plimo_v2.1_Data", fullFields());
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, label.constData(), size_t(label.size())), ssize_t(label.size()));
        ::close(fd);

        const ProgramRun dumped = runRaw({"--dump", file});
        ::unlink(file.constData());
        ::rmdir(rawPath("\x89\xc4").constData());
        QVERIFY2(dumped.status == 0, dumped.err.constData());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(dumped.out);
        QVERIFY(!utf8.hasError());
        QVERIFY(text.contains(QStringLiteral("\"fileName\": \"caf\uFFFD?.cab\"")));
        const QJsonObject json = parseJsonObject(dumped.out);
        QCOMPARE(json.value("fileName").toString(), QStringLiteral("caf\uFFFD?.cab"));
        QCOMPARE(json.value("fileDir").toString(),
                 scratch.path() + QStringLiteral("/\uFFFD\uFFFD/"));
        QCOMPARE(json.value("title").toString(), QStringLiteral("Title"));
    }

    // A name that cannot be found is said with U+FFFD where its bytes are no text, and the
    // folder is left as it was.
    void missingNameInOtherBytesIsShownReadably() {
        const ProgramRun run =
            runRaw({"--convert", rawPath("\x89\xc4-gone.cab"), rawPath("x.cab")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(path(QStringLiteral("\uFFFD\uFFFD-gone.cab"))), run.err.constData());
        QVERIFY(!QFileInfo::exists(path("x.cab")));
    }

    void emptyFileOperand_data() {
        QTest::addColumn<QStringList>("arguments"); // %OUT% a file that must not appear
        QTest::newRow("convert from nothing") << QStringList{"--convert", "", "%PRECIOUS%"};
        QTest::newRow("convert to nothing") << QStringList{"--convert", "%PRECIOUS%", ""};
        QTest::newRow("print") << QStringList{"--print", ""};
        QTest::newRow("export") << QStringList{"--export", "%OUT%.pdf", ""};
        QTest::newRow("export to nothing") << QStringList{"--export", "", "%PRECIOUS%"};
        QTest::newRow("export-csv") << QStringList{"--export-csv", "%OUT%.csv", ""};
        QTest::newRow("screenshot") << QStringList{"--screenshot", "%OUT%.png", ""};
        QTest::newRow("dump") << QStringList{"--dump", ""};
        QTest::newRow("window") << QStringList{""};
    }
    // An empty file name is a command line not understood, in every mode: taken for "no file",
    // it would put a blank label where a real one was meant (over precious.cab, say).
    void emptyFileOperand() {
        QFETCH(QStringList, arguments);
        const QString precious = path("precious.cab");
        const QByteArray label = labelFile("Plimo_v2.1_Data", fullFields());
        QVERIFY(plimo::test::writeBytes(precious, label));
        const QString out = path("empty-operand-out");
        arguments.replaceInStrings(QStringLiteral("%PRECIOUS%"), precious);
        arguments.replaceInStrings(QStringLiteral("%OUT%"), out);

        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, 64);
        QCOMPARE(result.out, QByteArray());
        QVERIFY(result.err.startsWith("plimo: "));
        QVERIFY(result.err.contains("Usage: plimo"));
        QCOMPARE(plimo::test::readBytes(precious), label);
        for (const char* extension : {".pdf", ".csv", ".png"})
            QVERIFY(!QFileInfo::exists(out + QLatin1String(extension)));
    }

    void help() {
        const ProgramRun result = run({QStringLiteral("--help")});
        QCOMPARE(result.status, 0);
        // A form too wide for 80 columns goes on below, indented; read as one line again.
        const QByteArray forms = QByteArray(result.out).replace("\n        ", " ");
        QVERIFY(forms.contains(
            "--dump [--import-csv IN.csv] [--import-tracks SOURCE] [--side A|B|both] [FILE]"));
        QVERIFY(forms.contains(
            "--convert [--import-csv IN.csv] [--import-tracks SOURCE] [--side A|B|both] IN OUT"));
    }

    void noDisplaySaysSoInOneLine() {
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        const ProgramRun result = run({}, environment);
        QVERIFY(result.status > 0); // ran to its end, no crash, and says it could not
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.contains("display"));
    }

    void displayThatDoesNotAnswerSaysSoInOneLine() {
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
        const ProgramRun result = run({}, environment);
        QCOMPARE(result.status, 1);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.contains(":987"));
    }

    // The card at real size under the menu bar: the two solid guide lines of a Normal card, at
    // 10 and 39 mm, are the only rows that are dark all across side A.
    void screenshotShowsTheCardAtRealSize() {
        const QString out = path("shot.png");
        QFile::remove(out);
        const ProgramRun result = run({QStringLiteral("--screenshot"), out});
        QCOMPARE(result.status, 0);
        const QImage image(out);
        QVERIFY(!image.isNull());
        const auto dots = [](double mm) { return mm * 96 / 25.4; };
        QVERIFY(image.height() >= dots(167));
        QVERIFY(image.width() >= dots(112));
        QList<int> solidRows;
        for (int y = 0; y < image.height(); ++y) {
            bool dark = true;
            for (int x = int(dots(12)); x <= int(dots(59)) && dark; ++x)
                dark = qGray(image.pixel(x, y)) < 100;
            if (dark)
                solidRows << y;
        }
        QCOMPARE(solidRows.size(), 2);
        const double menuBarHeight = solidRows[0] - dots(10);
        QVERIFY2(menuBarHeight > 10 && menuBarHeight < 50,
                 qPrintable(QString::number(menuBarHeight)));
        QVERIFY(qAbs(solidRows[1] - solidRows[0] - dots(29)) <= 1.0);
    }

    void screenshotAfterAFailedLoad_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << QByteArray() << 1;
        QTest::newRow("unknown header") << QByteArray("\"Plimo_v7.0_Data\"\r\n") << 2;
    }
    void screenshotAfterAFailedLoad() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        const QString label = path("shot-source.cab");
        QFile::remove(label);
        if (!bytes.isEmpty())
            QVERIFY(plimo::test::writeBytes(label, bytes));
        const QString out = path("failed-shot.png");
        QFile::remove(out);
        const ProgramRun result = run({QStringLiteral("--screenshot"), out, label});
        QCOMPARE(result.status, status);
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(!result.err.isEmpty());
    }

    // Memory that runs out while a card or the window is drawn, at limits across the range where
    // it does (the threads Qt starts for drawing, the window's image, the PNG, the PDF writer's
    // last page): the one line and status 1 with no file, or the file of a full run, and never a
    // program that aborts or waits for good. Below the range nothing but the line can come.
    void drawingMemoryRunsOut_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("megabytes");
        QTest::addColumn<bool>("mustFail");
#if defined(__SANITIZE_ADDRESS__)
        constexpr bool kSureToFail = true; // no allocation over 1 MB, below
#else
        // Just above what the program needs to start on this kind of machine; a leaner one may
        // still draw there, so either ending is right.
        constexpr bool kSureToFail = false;
#endif
        QTest::newRow("screenshot, 110 MB") << "--screenshot"
                                            << "memory-shot.png" << 110 << kSureToFail;
        for (int megabytes : {150, 160, 200, 230, 270, 280, 300, 340, 350, 400, 410, 430})
            QTest::addRow("screenshot, %d MB", megabytes)
                << "--screenshot"
                << "memory-shot.png" << megabytes << false;
        for (int megabytes : {95, 100, 105, 110, 115, 120, 125, 135})
            QTest::addRow("PDF, %d MB", megabytes) << "--export"
                                                   << "memory-card.pdf" << megabytes << false;
    }
    void drawingMemoryRunsOut() {
        QFETCH(QString, mode);
        QFETCH(QString, out);
        QFETCH(int, megabytes);
        QFETCH(bool, mustFail);
        QList<QByteArray> fields = fullFields();
        fields.replace(fields.indexOf("\"pic.bmp\""), "\"\""); // no picture, no word about it
        QVERIFY(plimo::test::writeBytes(path("small.cab"), labelFile("Plimo_v2.1_Data", fields)));
        QTemporaryDir runtime; // so that Qt has no word of its own about a missing one
        QVERIFY(runtime.isValid());
        out = path(out);
        QFile::remove(out);

        QProcess process;
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer reserves far more address space than any limit before main(); the
        // allocations it refuses stand in for the memory that is not there. A PDF writer that ran
        // out while ending its document is left undestroyed on purpose: no leak report.
        environment.insert(
            QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) +
                QStringLiteral(
                    ":detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=") +
                QString::number(megabytes / 100));
#else
        const rlim_t limit = rlim_t(megabytes) * 1024 * 1024;
        process.setChildProcessModifier([limit] {
            const rlimit memory{limit, limit};
            ::setrlimit(RLIMIT_AS, &memory);
        });
#endif
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PLIMO_BINARY), {mode, out, path("small.cab")});
        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(ended, "the program did not end");
        QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, err.constData());
        // The sanitizer's own warnings of the allocations it refused.
        QByteArrayList lines = err.split('\n');
        lines.removeIf([](const QByteArray& line) { return line.startsWith("=="); });
        err = lines.join('\n');
        if (process.exitCode() == 0 && !mustFail) {
            QCOMPARE(err, QByteArray());
            if (out.endsWith(QLatin1String(".png"))) {
                QVERIFY(!QImage(out).isNull());
            } else {
                const QByteArray pdf = plimo::test::readBytes(out);
                QVERIFY(pdf.startsWith("%PDF-"));
                QVERIFY(pdf.trimmed().endsWith("%%EOF"));
            }
            return;
        }
        // The export names its output in the line; the window-less modes as a whole do not.
        const QString told = mode == QLatin1String("--export")
                                 ? QStringLiteral("plimo: %1: メモリが足りません\n").arg(out)
                                 : QStringLiteral("plimo: メモリが足りません\n");
        QCOMPARE(QString::fromUtf8(err), told);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(out));
        const QString name = QFileInfo(out).completeBaseName();
        QCOMPARE(QDir(scratch.path())
                     .entryList({QLatin1Char('*') + name + QLatin1Char('*')},
                                QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void messagesAndOutputDoNotDependOnTheLocale() {
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        QVERIFY(
            plimo::test::writeBytes(path("full.cab"), labelFile("Plimo_v2.1_Data", fullFields())));
        const ProgramRun result = run({QStringLiteral("--dump"), path("full.cab")}, environment);
        QCOMPARE(result.status, 0);
        QCOMPARE(parseJsonObject(result.out).value("caseKind").toString(), QStringLiteral("ｽﾘﾑ1"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
