#include "document/backup.h"
#include "document/label_file.h"
#include "document_samples.h"
#include "platform/message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// The backup written before every print and at every quit request: "backup.cab" in the working
// directory, whatever file the label came from.
class TestBackup : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    QString folder(const QString& name) {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void cleanup() { scratch.leave(); }

    void writesTheWholeLabel() {
        const QString dir = folder(QStringLiteral("work"));
        QVERIFY(QDir::setCurrent(dir));
        const LabelDocument document = withSampleItems(LabelDocument());

        const SaveResult result = writeBackup(document);
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(entriesOf(dir), QStringList{"backup.cab"});
        const QByteArray bytes = readBytes(dir + QStringLiteral("/backup.cab"));
        QCOMPARE(bytes, sampleFile21());

        LabelDocument read = garbageDocument();
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(read, dir + QStringLiteral("/backup.cab"), messages).loaded());
        QCOMPARE(documentDifferences(read, document, false), QStringList());
    }

    void replacesTheLastBackup() {
        const QString dir = folder(QStringLiteral("again"));
        QVERIFY(QDir::setCurrent(dir));
        QVERIFY(writeBytes(dir + QStringLiteral("/backup.cab"), QByteArray(9000, 'o')));
        QVERIFY(writeBackup(withSampleItems(LabelDocument())).saved);
        QCOMPARE(readBytes(dir + QStringLiteral("/backup.cab")), sampleFile21());
    }

    // The next save still proposes the label's own file, not the backup.
    void leavesTheSessionAlone() {
        const QString dir = folder(QStringLiteral("session"));
        const QString labels = folder(QStringLiteral("session/labels"));
        QVERIFY(QDir::setCurrent(dir));
        AppState state;
        state.document = withSampleItems(LabelDocument());
        state.session.fileDir = labels + QLatin1Char('/');
        state.session.fileName = QStringLiteral("mine.cab");
        const EditorSession before = state.session;

        QVERIFY(writeBackup(state.document).saved);
        QVERIFY(state.session == before);
        QCOMPARE(entriesOf(labels), QStringList());
        QCOMPARE(entriesOf(dir), (QStringList{"backup.cab", "labels"}));
    }

    void readOnlyWorkingDirectory_data() {
        QTest::addColumn<bool>("hadBackup");
        QTest::newRow("with an older backup") << true;
        QTest::newRow("without one") << false;
    }
    // The caller learns why; an older backup survives whole.
    void readOnlyWorkingDirectory() {
        PLIMO_REQUIRE_ROOT();
        QFETCH(bool, hadBackup);
        const QString dir = folder(QStringLiteral("read-only"));
        ScratchMount mount(dir, "size=64k");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        if (hadBackup)
            QVERIFY(writeBytes(dir + QStringLiteral("/backup.cab"), "older backup"));
        QVERIFY(mount.remountReadOnly());
        QVERIFY(QDir::setCurrent(dir));

        const SaveResult result = writeBackup(withSampleItems(LabelDocument()));
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        if (hadBackup) {
            QCOMPARE(readBytes(dir + QStringLiteral("/backup.cab")), QByteArray("older backup"));
            QCOMPARE(entriesOf(dir), QStringList{"backup.cab"});
        } else {
            QCOMPARE(entriesOf(dir), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
