// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/backup.h"
#include "document/label_file.h"
#include "document_samples.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "run_as.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// Hidden entries are listed too, so a temporary file left beside the backup, even a dot-named one,
// fails the exact comparisons. Sorting by name gives those comparisons a fixed order.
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

    // Parent folders are made as well, which "session/labels" relies on if its parent is not there
    // yet.
    QString folder(const QString& name) {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    // Qt Test runs this after every test function and data row, failed ones included. It is needed
    // because the tests move the working directory, which is state of the whole process.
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

        // The target is not a fresh LabelDocument: a field that the reader failed to set would
        // keep its earlier value and could show up as a difference.
        LabelDocument read = garbageDocument();
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(read, dir + QStringLiteral("/backup.cab"), messages).loaded());
        QCOMPARE(documentDifferences(read, document, false), QStringList());
    }

    void replacesTheLastBackup() {
        const QString dir = folder(QStringLiteral("again"));
        QVERIFY(QDir::setCurrent(dir));
        // The filler differs from any label file, so the exact comparison below also catches a
        // tail of 'o' bytes kept by a write that did not truncate a longer file.
        QVERIFY(writeBytes(dir + QStringLiteral("/backup.cab"), QByteArray(9000, 'o')));
        QVERIFY(writeBackup(withSampleItems(LabelDocument())).saved);
        QCOMPARE(readBytes(dir + QStringLiteral("/backup.cab")), sampleFile21());
    }

    // A backup the reader would refuse is no backup: the one on disk stays, and the reason is the
    // reader's.
    void refusesAFileTheReaderWouldRefuse() {
        const QString dir = folder(QStringLiteral("large"));
        QVERIFY(QDir::setCurrent(dir));
        // A good backup has to exist first; otherwise the test could not show that a refused save
        // leaves it alone.
        QVERIFY(writeBackup(withSampleItems(LabelDocument())).saved);
        LabelDocument large = withSampleItems(LabelDocument());
        // At one byte or more per character, the song list alone takes up the whole limit, and the
        // rest of the label pushes the file past it.
        large.sideBSongs = QString(kMaxTextFileBytes, QLatin1Char('x'));
        const SaveResult result = writeBackup(large);
        QVERIFY(!result.saved);
        QCOMPARE(result.reason, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
        QCOMPARE(readBytes(dir + QStringLiteral("/backup.cab")), sampleFile21());
        QCOMPARE(entriesOf(dir), QStringList{"backup.cab"});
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
        // The session names a folder and a file of its own; an empty folder shows that the backup
        // did not go there.
        QCOMPARE(entriesOf(labels), QStringList());
        QCOMPARE(entriesOf(dir), (QStringList{"backup.cab", "labels"}));
    }

    // The value picks both the setup and the last check: "symlink" and "hardlink" have a victim
    // file holding "precious", while "dangling" has none and must still have none afterwards.
    void plantedLink_data() {
        QTest::addColumn<QString>("planted"); // what another user made "backup.cab"
        QTest::newRow("link to the user's file") << "symlink";
        QTest::newRow("link to a file not there yet") << "dangling";
        QTest::newRow("hard link to the user's file") << "hardlink";
    }
    // Another user plants "backup.cab" in a shared folder (sticky, world-writable, like /tmp)
    // where the user prints or quits: the backup replaces the planted entry with a file of the
    // user's own, and the file it pointed to is as it was.
    void plantedLink() {
        PLIMO_REQUIRE_OTHER_USERS();
        QFETCH(QString, planted);
        // Other users need search permission on the scratch folder to reach the folders inside it;
        // without it, the ln run as nobody could not get to the planted path.
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        // The scratch folder is shared by all rows, so each row gets folders named after its
        // value, such as "shared-symlink", and does not meet the entries of another.
        const QString shared = folder(QStringLiteral("shared-") + planted);
        const QString victim =
            folder(QStringLiteral("home-") + planted) + QStringLiteral("/.bashrc");
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString backup = shared + QStringLiteral("/backup.cab");
        if (planted == QLatin1String("hardlink")) {
            // The kernel lets nobody hard-link only a file nobody may read and write.
            QVERIFY(writeBytes(victim, "precious"));
            QCOMPARE(::chown(QFile::encodeName(victim).constData(), kNobody, kNoGroup), 0);
            QVERIFY(runAsUser(QStringLiteral("nobody"), {"ln", victim, backup}));
        } else {
            if (planted == QLatin1String("symlink"))
                QVERIFY(writeBytes(victim, "precious"));
            QVERIFY(runAsUser(QStringLiteral("nobody"), {"ln", "-s", victim, backup}));
        }
        QVERIFY(QDir::setCurrent(shared));

        const SaveResult result = writeBackup(withSampleItems(LabelDocument()));
        QVERIFY2(result.saved, qPrintable(result.reason));
        const QFileInfo info(backup);
        // This comes before the checks of type and owner because those follow a link, and would
        // then describe the victim instead of the entry itself.
        QVERIFY(!info.isSymLink());
        QVERIFY(info.isFile());
        // Uid 0 is the test process. In the hard link row the planted file belonged to nobody, so
        // this also shows that the backup is a new file and not the old one rewritten in place.
        QCOMPARE(info.ownerId(), uint(0));
        QCOMPARE(readBytes(backup), sampleFile21());
        // Writing through the dangling link would have created its target.
        if (planted == QLatin1String("dangling"))
            QVERIFY(!QFileInfo::exists(victim));
        else
            QCOMPARE(readBytes(victim), QByteArray("precious"));
        QCOMPARE(entriesOf(shared), QStringList{"backup.cab"});
    }

    // The planted link cannot be replaced by this user (the sticky folder keeps another user's
    // entry): the backup is refused with a reason, and nothing is written through the link.
    void plantedLinkThatCannotBeReplaced() {
        PLIMO_REQUIRE_OTHER_USERS();
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString shared = folder(QStringLiteral("shared-locked"));
        const QString home = folder(QStringLiteral("home-nobody"));
        const QString victim = home + QStringLiteral("/.bashrc");
        QVERIFY(writeBytes(victim, "precious"));
        QCOMPARE(::chown(QFile::encodeName(home).constData(), kNobody, kNoGroup), 0);
        // The victim belongs to the user who will write the backup, so its own permissions would
        // not stop a write through the link.
        QCOMPARE(::chown(QFile::encodeName(victim).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString backup = shared + QStringLiteral("/backup.cab");
        // A third user makes the link. In a sticky folder an entry can be removed or renamed only
        // by its owner, the folder's owner or a privileged process, and nobody is none of these
        // here.
        QVERIFY(runAsUser(QStringLiteral("daemon"), {"ln", "-s", victim, backup}));
        QVERIFY(QDir::setCurrent(shared));

        // Declared outside the block so that it outlives the RunAs object, whose lifetime limits
        // the change of user to this one call.
        SaveResult result;
        {
            RunAs user(kNobody, kNoGroup);
            QVERIFY2(user.ok(), "changing the user needs root");
            result = writeBackup(withSampleItems(LabelDocument()));
        }
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(QFileInfo(backup).isSymLink());
        QCOMPARE(readBytes(victim), QByteArray("precious"));
        QCOMPARE(entriesOf(shared), QStringList{"backup.cab"});
        // The message shown to the user has to carry the reason itself, not just say that the
        // backup failed.
        QVERIFY(backupFailureMessage(result).text.contains(result.reason));
    }

    void readOnlyWorkingDirectory_data() {
        QTest::addColumn<bool>("hadBackup");
        QTest::newRow("with an older backup") << true;
        QTest::newRow("without one") << false;
    }
    // The caller learns why; an older backup survives whole.
    void readOnlyWorkingDirectory() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(bool, hadBackup);
        const QString dir = folder(QStringLiteral("read-only"));
        // A mount is used because root is not held back by a folder's permission bits, whereas a
        // read-only file system refuses its writes too.
        ScratchMount mount(dir, "size=64k");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        // The older backup must be written while the mount still accepts writes.
        if (hadBackup)
            QVERIFY(writeBytes(dir + QStringLiteral("/backup.cab"), "older backup"));
        QVERIFY(mount.remountReadOnly());
        // Entered only after mounting: a working directory taken earlier would stay on the folder
        // underneath the mount.
        QVERIFY(QDir::setCurrent(dir));

        const SaveResult result = writeBackup(withSampleItems(LabelDocument()));
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        if (hadBackup) {
            QCOMPARE(readBytes(dir + QStringLiteral("/backup.cab")), QByteArray("older backup"));
            QCOMPARE(entriesOf(dir), QStringList{"backup.cab"});
        } else {
            // Not even an empty "backup.cab" may be left behind by the failed attempt.
            QCOMPARE(entriesOf(dir), QStringList());
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
