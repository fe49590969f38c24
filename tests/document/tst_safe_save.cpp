#include "document/label_file.h"
#include "document/safe_save.h"
#include "document_samples.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// Runs as another user for the life of the object, real user included, since that is the one
// access(2) asks about. The saved set-user-ID stays root, so that the test can come back.
class RunAs {
public:
    RunAs(uid_t uid, gid_t gid) {
        ok_ = ::setresgid(gid, gid, 0) == 0 && ::setresuid(uid, uid, 0) == 0;
    }
    ~RunAs() {
        [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
    }
    RunAs(const RunAs&) = delete;
    RunAs& operator=(const RunAs&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// One file mounted over another for the life of the object; readOnly makes the mounted file one
// that nobody, root included, may write.
class BindMount {
public:
    BindMount(const QString& source, const QString& target, bool readOnly = false)
        : target_(QFile::encodeName(target)) {
        const QByteArray from = QFile::encodeName(source);
        mounted_ = ::mount(from.constData(), target_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_ && readOnly)
            mounted_ = ::mount(nullptr, target_.constData(), nullptr,
                               MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~BindMount() { ::umount2(target_.constData(), MNT_DETACH); }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray target_;
    bool mounted_ = false;
};

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

QString linkText(const QString& link) {
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, length));
}

// A label too big for a 64 KiB file system.
LabelDocument bigLabel() {
    LabelDocument document = withSampleItems(LabelDocument());
    QStringList songs;
    for (int i = 1; i <= 4000; ++i)
        songs << QStringLiteral("Song number %1 of a very long tape").arg(i);
    document.sideASongs = songs.join(QStringLiteral("\r\n"));
    return document;
}

} // namespace

// Saving replaces a file only once the new one is complete; a save that fails leaves the old file
// as it was and says why.
class TestSafeSave : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    mode_t savedUmask = 0;

    QString folder(const QString& name) {
        const QString path = QDir::isAbsolutePath(name) ? name : scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        savedUmask = ::umask(022);
    }
    void cleanupTestCase() { ::umask(savedUmask); }

    void createsANewFile() {
        const QString dir = folder(QStringLiteral("new"));
        const QString file = dir + QStringLiteral("/fresh.cab");
        const SaveResult result = replaceFileContents(file, "new bytes\r\n");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("new bytes\r\n"));
        QCOMPARE(modeOf(file), mode_t(0644)); // 0666 less the umask
        QCOMPARE(entriesOf(dir), QStringList{"fresh.cab"});
    }

    void keepsPermissions_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("0640") << 0640;
        QTest::newRow("0600") << 0600;
        QTest::newRow("0755") << 0755;
        QTest::newRow("0666") << 0666;
    }
    void keepsPermissions() {
        QFETCH(int, mode);
        const QString dir = folder(QStringLiteral("modes"));
        const QString file = dir + QStringLiteral("/label.cab");
        QVERIFY(writeBytes(file, "old"));
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const SaveResult result = replaceFileContents(file, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("new"));
        QCOMPARE(modeOf(file), mode_t(mode));
        QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
    }

    void readOnlyFileSystem_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("new file") << false;
    }
    void readOnlyFileSystem() {
        PLIMO_REQUIRE_ROOT();
        QFETCH(bool, existing);
        const QString dir = folder(QStringLiteral("ro"));
        ScratchMount mount(dir, "size=64k");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        const QString file = dir + QStringLiteral("/label.cab");
        const QByteArray old = sampleFile21();
        if (existing)
            QVERIFY(writeBytes(file, old));
        QVERIFY(mount.remountReadOnly());

        const SaveResult result = writeLabelFileAt(LabelDocument(), file);
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        if (existing) {
            QCOMPARE(readBytes(file), old);
            QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
        } else {
            QCOMPARE(entriesOf(dir), QStringList());
        }
    }

    // The disk fills up half-way through the new file: the old one is still there, whole, and
    // the half-written one is gone, so its space is free again.
    void diskFull() {
        PLIMO_REQUIRE_ROOT();
        const QString dir = folder(QStringLiteral("full"));
        ScratchMount mount(dir, "size=64k");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        const QString file = dir + QStringLiteral("/label.cab");
        const QByteArray old = sampleFile21();
        QVERIFY(writeBytes(file, old));
        QVERIFY(encodeLabelFile(bigLabel()).size() > 64 * 1024);

        const SaveResult result = writeLabelFileAt(bigLabel(), file);
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(readBytes(file), old);
        QCOMPARE(entriesOf(dir), QStringList{"label.cab"});

        // Room for a second try that fits: nothing of the first one holds on to the space.
        LabelDocument fits = withSampleItems(LabelDocument());
        fits.sideASongs = QString(40 * 1024, QLatin1Char('x'));
        const SaveResult second = writeLabelFileAt(fits, file);
        QVERIFY2(second.saved, qPrintable(second.reason));
        QCOMPARE(readBytes(file), encodeLabelFile(fits));
    }

    void followsSymlinks_data() {
        QTest::addColumn<QString>(
            "linkTarget"); // as links/link.cab holds it; %ROOT% the row's folder
        QTest::addColumn<QString>("realFile"); // relative to the row's folder
        QTest::newRow("relative, same folder") << "real.cab"
                                               << "links/real.cab";
        QTest::newRow("relative, other folder") << "../targets/real.cab"
                                                << "targets/real.cab";
        QTest::newRow("absolute") << "%ROOT%/targets/abs.cab"
                                  << "targets/abs.cab";
        QTest::newRow("chain of two") << "second-link.cab"
                                      << "targets/chained.cab";
    }
    // The link stays a link, pointing where it did; the file it points to gets the new bytes.
    void followsSymlinks() {
        QFETCH(QString, linkTarget);
        QFETCH(QString, realFile);
        const QString root = folder(QStringLiteral("symlink-") + QTest::currentDataTag());
        const QString links = folder(root + QStringLiteral("/links"));
        const QString targets = folder(root + QStringLiteral("/targets"));
        linkTarget.replace(QLatin1String("%ROOT%"), root);
        const QString real = root + QLatin1Char('/') + realFile;
        QVERIFY(writeBytes(real, "old"));
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        if (linkTarget == QLatin1String("second-link.cab"))
            QVERIFY(QFile::link(QStringLiteral("../") + realFile,
                                links + QStringLiteral("/second-link.cab")));
        const QString link = links + QStringLiteral("/link.cab");
        QCOMPARE(::symlink(QFile::encodeName(linkTarget).constData(),
                           QFile::encodeName(link).constData()),
                 0);
        const QStringList linksBefore = entriesOf(links);
        const QStringList targetsBefore = entriesOf(targets);

        const SaveResult result = replaceFileContents(link, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(linkText(link), linkTarget);
        QCOMPARE(readBytes(real), QByteArray("new"));
        QCOMPARE(modeOf(real), mode_t(0640));
        QCOMPARE(entriesOf(links), linksBefore);
        QCOMPARE(entriesOf(targets), targetsBefore);
    }

    // A link to a file that is not there yet: the file is made where the link points.
    void danglingSymlink() {
        const QString dir = folder(QStringLiteral("dangling"));
        const QString link = dir + QStringLiteral("/link.cab");
        QVERIFY(QFile::link(QStringLiteral("made.cab"), link));
        const SaveResult result = replaceFileContents(link, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(dir + QStringLiteral("/made.cab")), QByteArray("new"));
        QCOMPARE(entriesOf(dir), (QStringList{"link.cab", "made.cab"}));
    }

    void refused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "a-folder";
        QTest::newRow("in a missing folder") << "missing/label.cab";
        QTest::newRow("through a file as folder") << "plain.cab/label.cab";
        QTest::newRow("link loop") << "loop-a.cab";
        QTest::newRow("empty path") << "";
    }
    // Nothing is written, nothing is removed, and the caller learns why.
    void refused() {
        QFETCH(QString, name);
        const QString dir = folder(QStringLiteral("refused"));
        if (entriesOf(dir).isEmpty()) {
            QVERIFY(QDir(dir).mkpath(QStringLiteral("a-folder")));
            QVERIFY(writeBytes(dir + QStringLiteral("/a-folder/inside.cab"), "inside"));
            QVERIFY(writeBytes(dir + QStringLiteral("/plain.cab"), "plain"));
            QVERIFY(QFile::link(QStringLiteral("loop-b.cab"), dir + QStringLiteral("/loop-a.cab")));
            QVERIFY(QFile::link(QStringLiteral("loop-a.cab"), dir + QStringLiteral("/loop-b.cab")));
        }
        const QStringList before = entriesOf(dir);
        const SaveResult result =
            replaceFileContents(name.isEmpty() ? QString() : dir + QLatin1Char('/') + name, "new");
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(entriesOf(dir), before);
        QCOMPARE(entriesOf(dir + QStringLiteral("/a-folder")), QStringList{"inside.cab"});
        QCOMPARE(readBytes(dir + QStringLiteral("/plain.cab")), QByteArray("plain"));
    }

    void userMayNotWrite_data() {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("saved");
        // The folder would let a new file be renamed over the old one; the file says no.
        QTest::newRow("read-only file in the user's folder") << true << 0444 << false;
        // No file can be made beside it, but the file itself may be written.
        QTest::newRow("writable file in a folder that is not") << false << 0644 << true;
    }
    // What an ordinary user meets, run as one: file modes, unlike for root, count.
    void userMayNotWrite() {
        PLIMO_REQUIRE_ROOT();
        QFETCH(bool, folderWritable);
        QFETCH(int, fileMode);
        QFETCH(bool, saved);
        // The user must be able to reach the folder.
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString dir = folder(QStringLiteral("user-") + QTest::currentDataTag());
        const QString file = dir + QStringLiteral("/label.cab");
        QVERIFY(writeBytes(file, "old"));
        QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
        if (folderWritable)
            QCOMPARE(::chown(QFile::encodeName(dir).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0755), 0);

        SaveResult result;
        {
            RunAs user(kNobody, kNoGroup);
            QVERIFY2(user.ok(), "changing the user needs root");
            result = replaceFileContents(file, "new");
        }
        QCOMPARE(result.saved, saved);
        if (saved) {
            QCOMPARE(readBytes(file), QByteArray("new"));
        } else {
            QVERIFY(!result.reason.isEmpty());
            QCOMPARE(readBytes(file), QByteArray("old"));
        }
        QCOMPARE(modeOf(file), mode_t(fileMode));
        QCOMPARE(QFileInfo(file).ownerId(), kNobody);
        QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
    }

    // A file that may not be written, in a folder that may: refused, not replaced behind the
    // user's back.
    void unwritableTargetInWritableFolder() {
        PLIMO_REQUIRE_ROOT();
        const QString dir = folder(QStringLiteral("locked"));
        const QString file = dir + QStringLiteral("/label.cab");
        const QString source = folder(QStringLiteral("locked-source")) + QStringLiteral("/s.cab");
        QVERIFY(writeBytes(file, "placeholder"));
        QVERIFY(writeBytes(source, "old"));
        BindMount lock(source, file, true);
        QVERIFY2(lock.mounted(), "mounting a file needs root");
        QVERIFY(::access(QFile::encodeName(file).constData(), W_OK) != 0);

        const SaveResult result = replaceFileContents(file, "new");
        QVERIFY(!result.saved);
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(readBytes(file), QByteArray("old"));
        QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
    }

    void writtenInPlace_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder, writable file") << "bind";
        QTest::newRow("no inode left for a new file") << "inodes";
    }
    // No new file can be made beside the target, but the target itself can be written: it is
    // written where it is.
    void writtenInPlace() {
        PLIMO_REQUIRE_ROOT();
        QFETCH(QString, how);
        const QString dir = folder(QStringLiteral("in-place-") + how);
        const QString file = dir + QStringLiteral("/label.cab");
        const QByteArray newBytes = sampleFile21();
        if (how == QLatin1String("bind")) {
            // The folder is on a read-only file system; the file in it is another, writable one
            // mounted over it.
            const QString real = folder(QStringLiteral("in-place-real")) + QStringLiteral("/r.cab");
            QVERIFY(writeBytes(real, QByteArray(5000, 'o')));
            ScratchMount mount(dir, "size=64k");
            QVERIFY2(mount.mounted(), "mounting a file system needs root");
            QVERIFY(writeBytes(file, "placeholder"));
            QVERIFY(mount.remountReadOnly());
            BindMount writable(real, file);
            QVERIFY2(writable.mounted(), "mounting a file needs root");

            const SaveResult result = replaceFileContents(file, newBytes);
            QVERIFY2(result.saved, qPrintable(result.reason));
            QCOMPARE(readBytes(file), newBytes);
            QCOMPARE(readBytes(real), newBytes);
            QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
        } else {
            // Room for data, but the one inode beside the root folder's is the file's own.
            ScratchMount mount(dir, "size=64k,nr_inodes=2");
            QVERIFY2(mount.mounted(), "mounting a file system needs root");
            QVERIFY(writeBytes(file, QByteArray(5000, 'o')));
            QVERIFY(!writeBytes(dir + QStringLiteral("/probe"), "x"));

            const SaveResult result = replaceFileContents(file, newBytes);
            QVERIFY2(result.saved, qPrintable(result.reason));
            QCOMPARE(readBytes(file), newBytes);
            QCOMPARE(entriesOf(dir), QStringList{"label.cab"});
        }
    }

    // A replaced file is whole as soon as the call returns, also to a reader that held it open.
    void readerOfTheOldFileKeepsIt() {
        const QString dir = folder(QStringLiteral("open"));
        const QString file = dir + QStringLiteral("/label.cab");
        QVERIFY(writeBytes(file, "old contents"));
        QFile reader(file);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QVERIFY(replaceFileContents(file, "new").saved);
        QCOMPARE(reader.readAll(), QByteArray("old contents"));
        QCOMPARE(readBytes(file), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safe_save.moc"
