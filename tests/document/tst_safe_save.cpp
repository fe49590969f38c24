// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_file.h"
#include "document/safe_save.h"
#include "document_samples.h"
#include "run_as.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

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

uid_t ownerOf(const QString& path, bool followLink = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return uid_t(-1);
    return info.st_uid;
}

ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Sets a file's modification time to seconds ago.
bool age(const QString& path, int seconds) {
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::lutimes(QFile::encodeName(path).constData(), times) == 0;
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
        PLIMO_REQUIRE_MOUNT();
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
        PLIMO_REQUIRE_MOUNT();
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
        PLIMO_REQUIRE_OTHER_USERS();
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
        PLIMO_REQUIRE_MOUNT();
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
        PLIMO_REQUIRE_MOUNT();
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

    void sharedFolderLinks_data() {
        QTest::addColumn<QString>("linkOwner");   // who makes the link
        QTest::addColumn<QString>("folderOwner"); // who owns the folder the link is in
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("followed");
        // The planted link: another user's, in a sticky folder everybody may write.
        QTest::newRow("another user's link in a shared folder") << "nobody"
                                                                << "root" << 01777 << false;
        QTest::newRow("the user's own link in a shared folder") << "root"
                                                                << "root" << 01777 << true;
        QTest::newRow("the folder owner's link in a shared folder") << "nobody"
                                                                    << "nobody" << 01777 << true;
        QTest::newRow("another user's link, folder not sticky") << "nobody"
                                                                << "root" << 0777 << true;
        QTest::newRow("another user's link, sticky folder only the owner writes")
            << "nobody"
            << "root" << 01755 << true;
    }
    // A link the user saves through is followed only where the kernel's fs.protected_symlinks
    // would follow it for this user; else nothing is written, and the user learns why.
    void sharedFolderLinks() {
        PLIMO_REQUIRE_OTHER_USERS();
        QFETCH(QString, linkOwner);
        QFETCH(QString, folderOwner);
        QFETCH(int, folderMode);
        QFETCH(bool, followed);
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString shared = folder(QStringLiteral("shared-") + QTest::currentDataTag());
        const QString victim = folder(QStringLiteral("victim-") + QTest::currentDataTag()) +
                               QStringLiteral("/precious.cab");
        QVERIFY(writeBytes(victim, "precious"));
        const uid_t folderUid = folderOwner == QLatin1String("root") ? 0 : kNobody;
        QCOMPARE(
            ::chown(QFile::encodeName(shared).constData(), folderUid, folderUid ? kNoGroup : 0), 0);
        // The owner plants the link while the folder still lets everybody in.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString link = shared + QStringLiteral("/label.cab");
        QVERIFY(runAsUser(linkOwner, {QStringLiteral("ln"), QStringLiteral("-s"), victim, link}));
        QCOMPARE(ownerOf(link, false), linkOwner == QLatin1String("root") ? 0 : kNobody);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);

        const SaveResult result = replaceFileContents(link, "label");
        QCOMPARE(result.saved, followed);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(linkText(link), victim);
        QCOMPARE(readBytes(victim), followed ? QByteArray("label") : QByteArray("precious"));
        if (!followed)
            QVERIFY2(result.reason.contains(QStringLiteral("シンボリックリンク")),
                     qPrintable(result.reason));
        QCOMPARE(entriesOf(shared), QStringList{"label.cab"});
    }

    // The new file is the saving user's, even where another user's file stood: root saving into
    // nobody's file does not hand nobody a file root wrote, nor a set-ID one.
    void newFileIsTheSaversOwn() {
        PLIMO_REQUIRE_OTHER_USERS();
        const QString dir = folder(QStringLiteral("owner"));
        const QString file = dir + QStringLiteral("/label.cab");
        QVERIFY(writeBytes(file, "old"));
        QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 06664), 0);
        const SaveResult result = replaceFileContents(file, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("new"));
        QCOMPARE(ownerOf(file), uid_t(0));
        QCOMPARE(modeOf(file), mode_t(0664));
    }

    // A file with a second name: the save gives the new bytes to the name saved to, and the other
    // name keeps the old file, untouched, as after any save that replaces the file.
    void hardLinkKeepsTheOldFile() {
        const QString dir = folder(QStringLiteral("hard"));
        const QString file = dir + QStringLiteral("/label.cab");
        const QString other = dir + QStringLiteral("/other-name.cab");
        QVERIFY(writeBytes(file, "old"));
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()),
                 0);
        const ino_t before = inodeOf(file);
        const SaveResult result = replaceFileContents(file, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("new"));
        QCOMPARE(readBytes(other), QByteArray("old"));
        QCOMPARE(inodeOf(other), before);
        QVERIFY(inodeOf(file) != before);
    }

    // Where no new file can be made, a file with a second name is not written in place either:
    // both names would change, unlike after every other save.
    void hardLinkNotWrittenInPlace() {
        PLIMO_REQUIRE_OTHER_USERS();
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString dir = folder(QStringLiteral("hard-in-place"));
        const QString file = dir + QStringLiteral("/label.cab");
        const QString other = dir + QStringLiteral("/other-name.cab");
        QVERIFY(writeBytes(file, "old"));
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()),
                 0);
        QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
        SaveResult result;
        {
            RunAs user(kNobody, kNoGroup);
            QVERIFY2(user.ok(), "changing the user needs root");
            result = replaceFileContents(file, "new");
        }
        QVERIFY(!result.saved);
        QVERIFY2(result.reason.contains(QStringLiteral("ハードリンク")), qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("old"));
        QCOMPARE(readBytes(other), QByteArray("old"));
    }

    void longNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("248 bytes") << QString(244, QLatin1Char('n')) + QStringLiteral(".cab");
        QTest::newRow("255 bytes") << QString(251, QLatin1Char('n')) + QStringLiteral(".cab");
        // 85 characters of three bytes each.
        QTest::newRow("255 bytes of Japanese") << QString(85, QChar(0x3042));
    }
    // Every name the file system takes can be saved: the temporary beside it is short whatever
    // the name.
    void longNames() {
        QFETCH(QString, name);
        QVERIFY(name.toUtf8().size() >= 248 && name.toUtf8().size() <= 255);
        const QString dir = folder(QStringLiteral("long-") + QTest::currentDataTag());
        const QString file = dir + QLatin1Char('/') + name;
        QVERIFY(writeBytes(file, "old"));
        const SaveResult result = replaceFileContents(file, "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(file), QByteArray("new"));
        QCOMPARE(entriesOf(dir), QStringList{name});
    }

    // What saves killed half-way left behind goes with the next save into that folder; what is
    // fresh (a save running now), not of the pattern, or another user's, stays.
    void staleTemporariesRemoved() {
        const QString dir = folder(QStringLiteral("stale"));
        const QStringList stay{".plimo-fresh1", ".plimo-long-ago", "keep.plimo-abc123",
                               ".plimo-link00"};
        QVERIFY(writeBytes(dir + QStringLiteral("/.plimo-a1B2c3"), "killed"));
        QVERIFY(age(dir + QStringLiteral("/.plimo-a1B2c3"), 120));
        QVERIFY(writeBytes(dir + QStringLiteral("/.plimo-fresh1"), "running"));
        QVERIFY(writeBytes(dir + QStringLiteral("/.plimo-long-ago"), "not ours"));
        QVERIFY(age(dir + QStringLiteral("/.plimo-long-ago"), 120));
        QVERIFY(writeBytes(dir + QStringLiteral("/keep.plimo-abc123"), "not ours"));
        QVERIFY(age(dir + QStringLiteral("/keep.plimo-abc123"), 120));
        QVERIFY(QFile::link(QStringLiteral("keep.plimo-abc123"),
                            dir + QStringLiteral("/.plimo-link00")));
        QVERIFY(age(dir + QStringLiteral("/.plimo-link00"), 120));
        QStringList expected = stay;
        if (canActAsOtherUsers()) {
            QVERIFY(writeBytes(dir + QStringLiteral("/.plimo-nobody"), "another user's"));
            QCOMPARE(::chown(QFile::encodeName(dir + QStringLiteral("/.plimo-nobody")).constData(),
                             kNobody, kNoGroup),
                     0);
            QVERIFY(age(dir + QStringLiteral("/.plimo-nobody"), 120));
            expected << QStringLiteral(".plimo-nobody");
        }

        const SaveResult result = replaceFileContents(dir + QStringLiteral("/label.cab"), "new");
        QVERIFY2(result.saved, qPrintable(result.reason));
        expected << QStringLiteral("label.cab");
        expected.sort();
        QCOMPARE(entriesOf(dir), expected);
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
