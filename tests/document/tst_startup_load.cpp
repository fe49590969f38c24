// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/startup_load.h"
#include "document_samples.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

// The label named on the command line: its folder and name go into the session, split at the
// last '/', and the file is read when there is a name.
class TestStartupLoad : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    // None of the load() rows expects "before/" or "new.cab", so a load that forgets to write the
    // folder or the name into the session fails the comparison there.
    static EditorSession startSession() {
        EditorSession session;
        session.fileMode = QStringLiteral("保存");
        session.fileName = QStringLiteral("new.cab");
        session.fileDir = QStringLiteral("before/");
        session.editSide = QStringLiteral("A");
        session.printWithPicture = -1;
        return session;
    }

    // Makes the files whose names are not UTF-8. It goes through the POSIX calls with raw bytes,
    // because a name passed through QString could come out as other bytes. The names are relative,
    // so the working directory must already be the scratch folder.
    static void putNamesInAnyBytes() {
        // Cut short in the same way as short.cab, so a load that finds one of these files warns
        // "in part", while a name that is not there gives no warning. The warning thus tells
        // whether a file was opened.
        const QByteArray cutShort = labelFileBytes("Plimo_v2.1_Data", sampleLines(5), QByteArray());
        const auto put = [&](const QByteArray& file) {
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            // A short write counts as a failure too; the sizes are compared as signed values
            // because write returns -1 on an error.
            const bool written = ::write(fd, cutShort.constData(), size_t(cutShort.size())) ==
                                 ssize_t(cutShort.size());
            // close comes first in the condition, so the descriptor is released even when the
            // write failed.
            return ::close(fd) == 0 && written;
        };
        // Octal, because a hex escape takes every hex digit that follows: "\xc4dir" would read the
        // d as part of the number. \211\304 are the bytes 89 C4, the same two that begin the next
        // file's name, where the dot ends the escape.
        QCOMPARE(::mkdir("\211\304dir", 0700), 0);
        QVERIFY(put("\x89\xc4.cab"));
        QVERIFY(put("\211\304dir/\xff.cab"));
        // Where a lossy decoding would look instead: '?' or U+FFFD for each byte.
        QVERIFY(put("??.cab"));
        // EF BF BD is U+FFFD in UTF-8, here once for each of two bytes. The name 89 C5 .cab,
        // looked up lossily, would end at this file or at the one above and wrongly bring a
        // warning.
        QVERIFY(put("\xef\xbf\xbd\xef\xbf\xbd.cab"));
    }

private slots:
    // Runs once, before the tests, which share these files and only read them. Until
    // scratch.enter() the paths have to be built with scratch.filePath().
    void initTestCase() {
        QVERIFY(scratch.isValid());
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("dir/sub")));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("dir/sub/my.cab")), sampleFile21()));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("my.cab")), sampleFile21()));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("dir/old.cab")),
                           labelFileBytes("Plimo_v1.9_Data", sampleLines())));
        // Only five lines, so the file ends where the reader still expects the title's placement:
        // the case of a label read in part.
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("short.cab")),
                           labelFileBytes("Plimo_v2.1_Data", sampleLines(5), QByteArray())));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("big.cab")), sampleFile21()));
        // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865. The beginning is the same
        // valid label as my.cab, so only the size can be the reason for refusing it.
        QVERIFY(QFile::resize(scratch.filePath(QStringLiteral("big.cab")),
                              qint64(64) * 1024 * 1024 + 1));
        // The link itself exists and its target does not, which sets it apart from a missing name:
        // this one is warned about, a missing one is not.
        QVERIFY(QFile::link(QStringLiteral("nowhere.cab"),
                            scratch.filePath(QStringLiteral("dangling.cab"))));
        // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the
        // test instead of failing it.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(scratch.filePath(QStringLiteral("fifo.cab"))).constData(),
                     0600),
            0);
        // Relative arguments are relative to the working directory.
        QVERIFY(scratch.enter());
        // Has to follow enter(): before it, the relative names would land in the folder the test
        // was started from.
        putNamesInAnyBytes();
    }
    // QTemporaryDir cannot remove names that are not UTF-8.
    void cleanupTestCase() {
        for (const char* name : {"\x89\xc4.cab", "\211\304dir/\xff.cab"})
            ::unlink(name);
        ::rmdir("\211\304dir");
    }

    // In every row fileDir and fileName put together give the argument back unchanged, with the
    // last '/' kept at the end of the folder. The paths need not exist.
    void split_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("fileDir");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("folders and name") << "dir/sub/my.cab"
                                          << "dir/sub/"
                                          << "my.cab";
        QTest::newRow("name only") << "my.cab"
                                   << ""
                                   << "my.cab";
        QTest::newRow("folder only") << "dir/"
                                     << "dir/"
                                     << "";
        QTest::newRow("absolute") << "/home/u/my.cab"
                                  << "/home/u/"
                                  << "my.cab";
        // The slash must stay in the folder: without it the name would be looked up in the working
        // directory.
        QTest::newRow("in the root folder") << "/my.cab"
                                            << "/"
                                            << "my.cab";
        // Only the last slash splits, and the path is not tidied: both slashes stay.
        QTest::newRow("double slash") << "a//b.cab"
                                      << "a//"
                                      << "b.cab";
        QTest::newRow("dot folder") << "./x.cab"
                                    << "./"
                                    << "x.cab";
        QTest::newRow("backslash is part of the name") << "dir\\my.cab"
                                                       << ""
                                                       << "dir\\my.cab";
        // Two empty parts, the same as for a label without a name; noArgument() checks that the
        // session is not overwritten with them.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void split() {
        QFETCH(QString, argument);
        QFETCH(QString, fileDir);
        QFETCH(QString, fileName);
        const LabelArgument parts = splitLabelArgument(argument);
        QCOMPARE(parts.fileDir, fileDir);
        QCOMPARE(parts.fileName, fileName);
    }

    // The messages column counts what the load itself tells the sink, not the later warning of
    // startupLoadWarning.
    void load_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("fileDir");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<LabelDocument>("document");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("messages");

        const int loaded = int(LoadResult::Status::Loaded);
        // Built on the same garbageDocument() that load() starts from, so whatever the sample
        // items do not set is expected to keep its earlier value.
        const LabelDocument fromFile = withSampleItems(garbageDocument());
        const LabelDocument untouched = garbageDocument();
        // A load that fails before it reads any item does not leave the label alone: the preload
        // values are expected over the garbage.
        LabelDocument preloaded = garbageDocument();
        putPreloadValues(preloaded);

        QTest::newRow("folders and name") << "dir/sub/my.cab"
                                          << "dir/sub/"
                                          << "my.cab" << fromFile << loaded << 0;
        QTest::newRow("name only") << "my.cab"
                                   << ""
                                   << "my.cab" << fromFile << loaded << 0;
        QTest::newRow("absolute") << scratch.filePath("dir/sub/my.cab")
                                  << scratch.filePath("dir/sub/") << "my.cab" << fromFile << loaded
                                  << 0;
        // The slash at the end leaves no name, so there is nothing to read and the result counts
        // as loaded. Without the slash, as in the "a folder" row of warning_data, "dir" is a name
        // and is refused.
        QTest::newRow("folder only, nothing read") << "dir/"
                                                   << "dir/"
                                                   << "" << untouched << loaded << 0;
        // Fails without a message, yet the session takes the missing file's folder and name.
        QTest::newRow("missing file")
            << "dir/missing.cab"
            << "dir/"
            << "missing.cab" << preloaded << int(LoadResult::Status::Failed) << 0;
        QTest::newRow("unknown version")
            << "dir/old.cab"
            << "dir/"
            << "old.cab" << preloaded << int(LoadResult::Status::UnknownHeader) << 1;
    }
    void load() {
        QFETCH(QString, argument);
        QFETCH(QString, fileDir);
        QFETCH(QString, fileName);
        QFETCH(LabelDocument, document);
        QFETCH(int, status);
        QFETCH(int, messages);

        AppState state;
        state.document = garbageDocument();
        state.session = startSession();
        RecordingMessageSink sink;
        const LoadResult result = loadLabelArgument(state, argument, sink);
        QCOMPARE(int(result.status), status);
        QCOMPARE(sink.shown.size(), messages);
        QCOMPARE(state.session.fileDir, fileDir);
        QCOMPARE(state.session.fileName, fileName);
        // Compared as a list of differences, so that a failure prints an entry of it instead of
        // just saying that the labels are unequal.
        QCOMPARE(documentDifferences(state.document, document), QStringList());

        // Nothing else of the session is the argument's business.
        EditorSession others = startSession();
        others.fileDir = fileDir;
        others.fileName = fileName;
        QVERIFY(state.session == others);
    }

    // What the window says once it is up: a file that could not be read at all is said to be
    // so, without the warning about a half-read file, which stays for files read in part; a name
    // that is not there, and a file whose unknown header has been told about, say nothing.
    void warning_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("says"); // "", "not read" or "in part"
        QTest::addColumn<QString>("reason");
        QTest::newRow("loaded") << "my.cab"
                                << ""
                                << "";
        QTest::newRow("missing") << "dir/missing.cab"
                                 << ""
                                 << "";
        QTest::newRow("unknown version") << "dir/old.cab"
                                         << ""
                                         << "";
        QTest::newRow("a folder") << "dir"
                                  << "not read"
                                  << "フォルダです";
        // Also shows that the folder "/dev/" and the name "null" are joined again to the path the
        // user gave.
        QTest::newRow("a device") << "/dev/null"
                                  << "not read"
                                  << "通常のファイルではありません";
        QTest::newRow("a FIFO") << "fifo.cab"
                                << "not read"
                                << "通常のファイルではありません";
        QTest::newRow("a dangling link") << "dangling.cab"
                                         << "not read"
                                         << "見つかりません";
        QTest::newRow("too large") << "big.cab"
                                   << "not read"
                                   << "ファイルが大きすぎます（64 MiB まで）";
        QTest::newRow("cut short")
            << "short.cab"
            << "in part"
            << "ファイルが途中で終わっています（タイトルの配置がありません）";
    }
    // The load must come before the warning, because the path shown is taken from the session that
    // the load has filled in. Comparing it with the argument also checks that splitting and
    // joining lose nothing.
    void warning() {
        QFETCH(QString, argument);
        QFETCH(QString, says);
        QFETCH(QString, reason);
        AppState state;
        RecordingMessageSink sink;
        const LoadResult result = loadLabelArgument(state, argument, sink);
        const QString warning = startupLoadWarning(result, labelFilePath(state.session));
        if (says.isEmpty()) {
            QCOMPARE(warning, QString());
            return;
        }
        QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
        if (says == QLatin1String("not read")) {
            // An exact comparison, so the warning about lost parts cannot follow here. The arg()
            // with two values fills both places in one pass, so a percent sign in the name or
            // reason is not taken for a place.
            QCOMPARE(warning, QStringLiteral("ラベルファイル「%1」を読み込めませんでした。\n%2")
                                  .arg(argument, result.reason));
        } else {
            // Only the beginning is compared, as more text follows the reason in this case.
            QVERIFY2(
                warning.startsWith(QStringLiteral("ラベルファイル「%1」を最後まで読み込めません"
                                                  "でした。\n%2\n")
                                       .arg(argument, result.reason)),
                qPrintable(warning));
            QVERIFY(warning.contains(QStringLiteral("読めなかった部分は失われます")));
        }
    }

    // A name in bytes that are not UTF-8 (Shift_JIS from an older system) is looked up as those
    // bytes: the same warnings as for any other name, the name shown with U+FFFD for each such
    // byte, and no word about a file that only a lossily decoded name would find.
    void warningForNameInAnyBytes_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("says"); // "", "not read" or "in part"
        QTest::addColumn<QString>("shown");
        const QString twoBytes = QStringLiteral("\uFFFD\uFFFD");
        QTest::newRow("cut short")
            << QByteArray("\x89\xc4.cab") << "in part" << twoBytes + QStringLiteral(".cab");
        QTest::newRow("a folder") << QByteArray("\211\304dir") << "not read"
                                  << twoBytes + QStringLiteral("dir");
        QTest::newRow("in a folder of such a name")
            << QByteArray("\211\304dir/\xff.cab") << "in part"
            << twoBytes + QStringLiteral("dir/\uFFFD.cab");
        QTest::newRow("missing") << QByteArray("\x8a\xc4.cab") << ""
                                 << "";
        // Differs from an existing name in one byte, C5 for C4, so only a lookup by the exact
        // bytes finds nothing.
        QTest::newRow("missing, with files of its lossy names there")
            << QByteArray("\x89\xc5.cab") << ""
            << "";
    }
    void warningForNameInAnyBytes() {
        QFETCH(QByteArray, name);
        QFETCH(QString, says);
        QFETCH(QString, shown);
        AppState state;
        RecordingMessageSink sink;
        // The name is decoded with decodeFileName, and the bytes must survive that for the load to
        // find the file. The expected text therefore comes from the shown column, not from this
        // string.
        const QString argument = decodeFileName(name);
        const LoadResult result = loadLabelArgument(state, argument, sink);
        // Holds for every row, missing files included; what tells the cases apart is notRead and
        // the text of the warning.
        QCOMPARE(result.status, LoadResult::Status::Failed);
        const QString warning = startupLoadWarning(result, labelFilePath(state.session));
        if (says.isEmpty()) {
            QCOMPARE(warning, QString());
            return;
        }
        // True only for the folder, which is refused as a whole; the files cut short were opened
        // and read up to their end.
        QCOMPARE(result.notRead, says == QLatin1String("not read"));
        const QString opening =
            says == QLatin1String("not read")
                ? QStringLiteral("ラベルファイル「%1」を読み込めませんでした。\n")
                : QStringLiteral("ラベルファイル「%1」を最後まで読み込めません"
                                 "でした。\n");
        QVERIFY2(warning.startsWith(opening.arg(shown)), qPrintable(warning));
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(warning.contains(result.reason));
    }

    // No argument: the new label and its session stay exactly as they were.
    void noArgument() {
        AppState state;
        state.document = garbageDocument();
        state.session = startSession();
        RecordingMessageSink sink;
        // Counts as loaded although nothing was read. Unlike "dir/", which changes the session's
        // folder, a null argument must leave even "before/" and "new.cab" in place.
        QVERIFY(loadLabelArgument(state, QString(), sink).loaded());
        QCOMPARE(sink.shown.size(), 0);
        QVERIFY(state.session == startSession());
        QCOMPARE(documentDifferences(state.document, garbageDocument()), QStringList());
    }
};

// Runs with a QCoreApplication and needs no display, so nothing these tests reach may create a
// widget; messages go to the recording sink instead.
QTEST_GUILESS_MAIN(TestStartupLoad)
#include "tst_startup_load.moc"
