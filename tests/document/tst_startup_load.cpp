#include "document/startup_load.h"
#include "document_samples.h"
#include "platform/message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

// The label named on the command line: its folder and name go into the session, split at the
// last '/', and the file is read when there is a name.
class TestStartupLoad : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    static EditorSession startSession() {
        EditorSession session;
        session.fileMode = QStringLiteral("保存");
        session.fileName = QStringLiteral("new.cab");
        session.fileDir = QStringLiteral("before/");
        session.editSide = QStringLiteral("A");
        session.printWithPicture = -1;
        return session;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("dir/sub")));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("dir/sub/my.cab")), sampleFile21()));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("my.cab")), sampleFile21()));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("dir/old.cab")),
                           labelFileBytes("Plimo_v1.9_Data", sampleLines())));
        // Relative arguments are relative to the working directory.
        QVERIFY(scratch.enter());
    }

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
        QTest::newRow("in the root folder") << "/my.cab"
                                            << "/"
                                            << "my.cab";
        QTest::newRow("double slash") << "a//b.cab"
                                      << "a//"
                                      << "b.cab";
        QTest::newRow("dot folder") << "./x.cab"
                                    << "./"
                                    << "x.cab";
        QTest::newRow("backslash is part of the name") << "dir\\my.cab"
                                                       << ""
                                                       << "dir\\my.cab";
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

    void load_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("fileDir");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<LabelDocument>("document");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("messages");

        const int loaded = int(LoadResult::Status::Loaded);
        const LabelDocument fromFile = withSampleItems(garbageDocument());
        const LabelDocument untouched = garbageDocument();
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
        QTest::newRow("folder only, nothing read") << "dir/"
                                                   << "dir/"
                                                   << "" << untouched << loaded << 0;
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
        QCOMPARE(documentDifferences(state.document, document), QStringList());

        // Nothing else of the session is the argument's business.
        EditorSession others = startSession();
        others.fileDir = fileDir;
        others.fileName = fileName;
        QVERIFY(state.session == others);
    }

    // No argument: the new label and its session stay exactly as they were.
    void noArgument() {
        AppState state;
        state.document = garbageDocument();
        state.session = startSession();
        RecordingMessageSink sink;
        QVERIFY(loadLabelArgument(state, QString(), sink).loaded());
        QCOMPARE(sink.shown.size(), 0);
        QVERIFY(state.session == startSession());
        QCOMPARE(documentDifferences(state.document, garbageDocument()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestStartupLoad)
#include "tst_startup_load.moc"
