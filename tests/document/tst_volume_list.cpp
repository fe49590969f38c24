// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/volume_list.h"

#include <QTest>

using namespace plimo;

namespace {

// One mountinfo line: id, parent, device, root, mount point, options, an optional field, the
// separator, type, source and super options.
QByteArray line(int id, const char* device, const char* root, const char* mountPoint,
                const char* type, const char* source = "src", const char* superOptions = "rw") {
    return QByteArray::number(id) + " 1 " + device + ' ' + root + ' ' + mountPoint +
           " rw,relatime shared:1 - " + type + ' ' + source + ' ' + superOptions + '\n';
}

// A desktop with a USB stick, a container's overlay root and the kernel's own file systems.
QByteArray desktopTable() {
    // The order counts: 8:2 appears at / before /mnt/again, and 8:3 at /home before its folder at
    // /srv/music, so the first mount of a device is the one the list should keep. Ids and devices
    // may be changed freely only while these pairs still share a device.
    return line(21, "0:21", "/", "/proc", "proc") + line(22, "0:22", "/", "/sys", "sysfs") +
           line(23, "0:5", "/", "/dev", "devtmpfs") + line(24, "0:23", "/", "/dev/pts", "devpts") +
           line(25, "0:24", "/", "/run", "tmpfs") + line(26, "8:2", "/", "/", "ext4", "/dev/sda2") +
           line(27, "0:25", "/", "/sys/fs/cgroup", "cgroup2") +
           line(28, "8:3", "/", "/home", "ext4", "/dev/sda3") +
           line(29, "0:26", "/", "/tmp", "tmpfs") +
           line(30, "8:17", "/", "/media/user/MY\\040STICK", "vfat", "/dev/sdb1") +
           line(31, "8:3", "/user/music", "/srv/music", "ext4", "/dev/sda3") +
           line(32, "8:2", "/", "/mnt/again", "ext4", "/dev/sda2") +
           line(33, "7:1", "/", "/snap/core/123", "squashfs", "/dev/loop1") +
           line(34, "0:40", "/", "/net/share", "nfs4", "server:/share") +
           line(35, "8:18", "/", "/media/user/ntfs", "fuseblk", "/dev/sdb2");
}

} // namespace

// The drive list of the file-selection dialog: which mounts of the kernel's table it shows, and
// which volume holds a folder.
class TestVolumeList : public QObject {
    Q_OBJECT

private slots:
    // Two optional fields stand before the separator here, while the other samples have one or
    // none. A parser that counted fields from the left would take "shared:7" or "-" for the type,
    // so the type, source and super options must be found from the separator.
    void parsesTheFieldsOfALine() {
        const std::vector<MountEntry> mounts = parseMountInfo(
            "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 shared:7 - ext3 /dev/root "
            "rw,errors=continue\n");
        QCOMPARE(mounts.size(), size_t(1));
        QCOMPARE(mounts[0].device, QStringLiteral("98:0"));
        QCOMPARE(mounts[0].root, QStringLiteral("/mnt1"));
        QCOMPARE(mounts[0].mountPoint, QStringLiteral("/mnt/parent"));
        QCOMPARE(mounts[0].fsType, QStringLiteral("ext3"));
        QCOMPARE(mounts[0].source, QStringLiteral("/dev/root"));
        QCOMPARE(mounts[0].superOptions, QStringLiteral("rw,errors=continue"));
    }

    // A malformed line must leave no entry at all, not one with blank fields. The last row has all
    // its fields, but "x" does not begin with a slash and so cannot be a place in the file tree.
    void skipsWhatIsNoMountLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\n\n");
        QTest::newRow("too few fields") << QByteArray("1 2 3:4 / /x\n");
        QTest::newRow("no separator") << QByteArray("1 2 3:4 / /x rw shared:1 ext4 src rw\n");
        QTest::newRow("nothing after the separator") << QByteArray("1 2 3:4 / /x rw -\n");
        QTest::newRow("relative mount point") << QByteArray("1 2 3:4 / x rw - ext4 src rw\n");
    }
    void skipsWhatIsNoMountLine() {
        QFETCH(QByteArray, text);
        QVERIFY(parseMountInfo(text).empty());
    }

    void decodesEscapes_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("space") << QByteArray("/media/MY\\040STICK") << "/media/MY STICK";
        // The three digits are octal: 011 is 9 (tab), 012 is 10 (newline) and 134 is 92
        // (backslash).
        QTest::newRow("tab, newline, backslash")
            << QByteArray("/a\\011b\\012c\\134d") << "/a\tb\nc\\d";
        QTest::newRow("UTF-8 as it stands")
            << QByteArray("/media/\xE9\x9F\xB3\xE6\xA5\xBD") << "/media/音楽";
        // The 9 is no octal digit, and \04 breaks off after two digits at the end of the field.
        // Both stay as written, and the decoder must not read past the end to look for a third
        // digit.
        QTest::newRow("not an escape") << QByteArray("/a\\9x\\04") << "/a\\9x\\04";
        // A byte that is no UTF-8 is kept, as file names keep it (U+DC80 + byte - 0x80), so that
        // the drive list leads to the folder itself.
        QTest::newRow("Latin-1 as it stands")
            << QByteArray("/media/caf\xE9") << QStringLiteral("/media/caf") + QChar(0xDCE9);
        // Bytes 89 and C4 become U+DC89 and U+DCC4, one character each, and the escape right after
        // them is still decoded. Keeping bad bytes must not stop the rest of the field from being
        // read.
        QTest::newRow("Shift_JIS, escaped space")
            << QByteArray("/media/\x89\xC4\\040x")
            << QStringLiteral("/media/") + QChar(0xDC89) + QChar(0xDCC4) + QStringLiteral(" x");
    }
    void decodesEscapes() {
        QFETCH(QByteArray, field);
        QFETCH(QString, decoded);
        QCOMPARE(decodeMountInfoField(field), decoded);
    }

    void pseudoFileSystems_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("pseudo");
        // "fuse.gvfsd-fuse" is expected here and "fuseblk" among the real ones below, so a test
        // for the bare prefix "fuse" would wrongly drop an NTFS stick from the list.
        for (const char* type : {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "devtmpfs",
                                 "tmpfs", "ramfs", "squashfs", "fuse.gvfsd-fuse", "mqueue"})
            QTest::newRow(type) << QString::fromLatin1(type) << true;
        // Network shares and overlay count as real although no local disk of their own stands
        // behind them.
        for (const char* type :
             {"ext4", "btrfs", "xfs", "vfat", "exfat", "fuseblk", "overlay", "nfs4", "cifs"})
            QTest::newRow(type) << QString::fromLatin1(type) << false;
    }
    void pseudoFileSystems() {
        QFETCH(QString, type);
        QFETCH(bool, pseudo);
        QCOMPARE(isPseudoFileSystem(type), pseudo);
    }

    // A mount shows a whole file system when its root is "/", or when its root is the very
    // subvolume named by subvol= in the super options. With subvol=/@home, the root /@home passes
    // and /@home/user/x does not, since it lies deeper.
    void wholeFileSystems_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("top of an ext4") << line(1, "8:1", "/", "/data", "ext4") << true;
        QTest::newRow("bind mount of a folder")
            << line(1, "8:1", "/user/music", "/srv/music", "ext4") << false;
        QTest::newRow("btrfs subvolume by its name")
            << line(1, "0:30", "/@home", "/home", "btrfs", "/dev/sda3", "rw,subvol=/@home") << true;
        QTest::newRow("btrfs bind mount of a folder in a subvolume")
            << line(1, "0:30", "/@home/user/x", "/srv/x", "btrfs", "/dev/sda3", "rw,subvol=/@home")
            << false;
    }
    void wholeFileSystems() {
        QFETCH(QByteArray, text);
        QFETCH(bool, whole);
        const std::vector<MountEntry> mounts = parseMountInfo(text);
        // A failed QCOMPARE leaves the function, so the index below is reached only with an entry
        // present.
        QCOMPARE(mounts.size(), size_t(1));
        QCOMPARE(mountsWholeFileSystem(mounts[0]), whole);
    }

    // Real file systems, each once where it was first mounted; no kernel views, no memory-only
    // file systems, no bind mounts, no package images.
    void listsTheRealVolumes() {
        // Of the fifteen lines, eight go by their type, /srv/music goes because its root is
        // /user/music, and /mnt/again goes because 8:2 is already shown at /. Five remain, sorted
        // by character code, which puts "MY STICK" before "ntfs".
        const VolumeTable table(parseMountInfo(desktopTable()));
        QCOMPARE(table.volumes({}), (QStringList{"/", "/home", "/media/user/MY STICK",
                                                 "/media/user/ntfs", "/net/share"}));
    }

    // Folders in use bring back volumes that the plain list leaves out: /tmp, /srv/music and
    // /mnt/again appear only because a folder on them is passed in.
    void alwaysShowsTheVolumesOfTheFoldersInUse_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("volume");
        QTest::newRow("on a listed volume") << "/home/user/labels"
                                            << "/home";
        QTest::newRow("memory-only") << "/tmp/work"
                                     << "/tmp";
        QTest::newRow("bind mount") << "/srv/music/2024"
                                    << "/srv/music";
        QTest::newRow("second mount of the root") << "/mnt/again/x"
                                                  << "/mnt/again";
        QTest::newRow("the mount point itself") << "/media/user/MY STICK"
                                                << "/media/user/MY STICK";
        // The match has to end at a path separator: "/homework" begins with "/home" but is not
        // inside it, so it falls to the top.
        QTest::newRow("a name that only starts like a mount point") << "/homework"
                                                                    << "/";
    }
    void alwaysShowsTheVolumesOfTheFoldersInUse() {
        QFETCH(QString, folder);
        QFETCH(QString, volume);
        const VolumeTable table(parseMountInfo(desktopTable()));
        QCOMPARE(table.volumeOf(folder), volume);
        // The second folder lies on /home in each row. In the first row both folders do, which
        // checks that a volume already listed, or asked for twice, is still shown once.
        const QStringList shown = table.volumes({folder, QStringLiteral("/home/user")});
        QVERIFY2(shown.contains(volume), qPrintable(shown.join(u' ')));
        QCOMPARE(shown.count(volume), 1);
        QCOMPARE(shown.count(QStringLiteral("/home")), 1);
        // Volumes added for folders must be sorted in with the others, not appended at the end.
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
    }

    // A mount over an earlier one at the same place hides it: the later one holds the folder.
    void theLaterOfTwoMountsAtOnePlaceHoldsTheFolder() {
        // Both the disk 8:5 and the tmpfs sit at /data. The covering tmpfs would be left out by
        // its type, so the list has /data because the folder is in use, and has it once although
        // two lines name it.
        const VolumeTable table(parseMountInfo(line(1, "8:1", "/", "/", "ext4") +
                                               line(2, "8:5", "/", "/data", "ext4") +
                                               line(3, "0:50", "/", "/data", "tmpfs")));
        QCOMPARE(table.volumeOf(QStringLiteral("/data/x")), QStringLiteral("/data"));
        QCOMPARE(table.volumes({QStringLiteral("/data/x")}), (QStringList{"/", "/data"}));
    }

    // Without a table (no /proc) the top of the file system still holds everything.
    void anEmptyTableHasTheTop() {
        // The default table holds no mounts, so "/" has to come from the lookup itself rather than
        // from an entry.
        const VolumeTable table;
        QCOMPARE(table.volumeOf(QStringLiteral("/home/user")), QStringLiteral("/"));
        QCOMPARE(table.volumes({QStringLiteral("/home/user")}), QStringList{"/"});
    }

    // The running system's table holds the volume of the working directory.
    void theSystemTableKnowsTheWorkingDirectory() {
        // The mounts differ from machine to machine, so the checks compare the table's answers
        // with each other and with folderIsOnMount instead of naming paths.
        const VolumeTable table = VolumeTable::system();
        QVERIFY(!table.mounts().empty());
        const QString volume = table.volumeOf(QDir::currentPath());
        QVERIFY(folderIsOnMount(QDir::currentPath(), volume));
        QVERIFY(table.volumes({QDir::currentPath()}).contains(volume));
    }
};

// Runs with a QCoreApplication and no display. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVolumeList)
#include "tst_volume_list.moc"
