// SPDX-License-Identifier: GPL-3.0-or-later
#include "volume_list.h"

#include "platform/file_name.h"

#include <QByteArrayList>
#include <QFile>
#include <QSet>

#include <array>
#include <string_view>

namespace plimo {

namespace {

const QString kRootFolder = QStringLiteral("/");

// Kernel views, memory-only file systems, package images and desktop helpers that hold no
// files of the user's.
constexpr std::array<std::string_view, 32> kPseudoTypes = {
    "autofs",     "binfmt_misc",   "bpf",        "cgroup",     "cgroup2",         "configfs",
    "cpuset",     "debugfs",       "devpts",     "devtmpfs",   "efivarfs",        "fusectl",
    "hugetlbfs",  "mqueue",        "nfsd",       "nsfs",       "pipefs",          "proc",
    "pstore",     "ramfs",         "rpc_pipefs", "securityfs", "selinuxfs",       "sockfs",
    "squashfs",   "sysfs",         "tmpfs",      "tracefs",    "fuse.gvfsd-fuse", "fuse.portal",
    "fuse.lxcfs", "fuse.snapfuse",
};

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

} // namespace

QString decodeMountInfoField(QByteArrayView field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs all three digits inside the field; a backslash without them is copied as
        // it stands. For \040 the sum is 0 * 64 + 4 * 8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            bytes.append(
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            // With the loop's own step this passes the whole escape, and the decoded byte is not
            // looked at again: \134040 becomes a backslash followed by 040, not a space.
            i += 3;
            continue;
        }
        bytes.append(field[i]);
    }
    // A mount point is a folder name like any other: byte for byte, whatever bytes it holds.
    return decodeFileName(bytes);
}

std::vector<MountEntry> parseMountInfo(QByteArrayView text) {
    std::vector<MountEntry> mounts;
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        // Splitting comes before decoding, since a decoded space inside a folder name would shift
        // every field after it.
        const QByteArrayList fields = line.split(' ');
        // id, parent, device, root, mount point, options, optional fields..., "-", type, source,
        // super options
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        // The search starts at 6 because a line without optional fields has its "-" there. The
        // empty piece after the last newline is dropped here too.
        if (fields.size() < 6 || separator < 0 || separator + 1 >= fields.size())
            continue;
        MountEntry mount;
        mount.device = QString::fromLatin1(fields[2]);
        mount.root = decodeMountInfoField(fields[3]);
        mount.mountPoint = decodeMountInfoField(fields[4]);
        mount.fsType = decodeMountInfoField(fields[separator + 1]);
        // value() gives an empty array past the end, so a line that stops after the type is still
        // accepted.
        mount.source = decodeMountInfoField(fields.value(separator + 2));
        mount.superOptions = decodeMountInfoField(fields.value(separator + 3));
        if (!mount.mountPoint.startsWith(QLatin1Char('/')))
            continue;
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

bool isPseudoFileSystem(const QString& fsType) {
    const QByteArray type = fsType.toUtf8();
    for (std::string_view pseudo : kPseudoTypes) {
        if (type == QByteArrayView(pseudo.data(), qsizetype(pseudo.size())))
            return true;
    }
    return false;
}

bool mountsWholeFileSystem(const MountEntry& mount) {
    if (mount.root == kRootFolder)
        return true;
    if (mount.fsType != QStringLiteral("btrfs"))
        return false;
    const QString subvolume = QStringLiteral("subvol=");
    // With subvol=/@home, the root /@home matches, while /@home/music is a bind mount inside it.
    // An option such as subvolid=256 does not start with the prefix and is passed over.
    for (const QString& option : mount.superOptions.split(QLatin1Char(','))) {
        if (option.startsWith(subvolume))
            return QStringView(option).mid(subvolume.size()) == mount.root;
    }
    return false;
}

bool folderIsOnMount(const QString& folder, const QString& mountPoint) {
    if (mountPoint == kRootFolder)
        return folder.startsWith(QLatin1Char('/'));
    // The character after the prefix must be a slash, or /mnt/usb2 would count as lying on
    // /mnt/usb. The index is in range, because an equal folder was accepted before.
    return folder == mountPoint ||
           (folder.startsWith(mountPoint) && folder[mountPoint.size()] == QLatin1Char('/'));
}

VolumeTable VolumeTable::system() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return VolumeTable(parseMountInfo(table.readAll()));
}

QStringList VolumeTable::volumes(const QStringList& alwaysShown) const {
    QStringList shown;
    QSet<QString> devices;
    for (const MountEntry& mount : mounts_) {
        // This runs before the device is recorded, so that a bind mount of a folder listed earlier
        // does not hide the real mount of the same device.
        if (isPseudoFileSystem(mount.fsType) || !mountsWholeFileSystem(mount))
            continue;
        // The same file system mounted once more is a bind mount of its top.
        if (devices.contains(mount.device))
            continue;
        devices.insert(mount.device);
        shown << mount.mountPoint;
    }
    for (const QString& folder : alwaysShown)
        shown << volumeOf(folder);
    shown.sort();
    shown.removeDuplicates();
    return shown;
}

QString VolumeTable::volumeOf(const QString& absoluteFolder) const {
    QString best = kRootFolder;
    qsizetype bestLength = -1;
    for (const MountEntry& mount : mounts_) {
        // For /home/a, "/" matches with length 1 and /home then replaces it with length 5; a later
        // "/" is too short to win back.
        if (mount.mountPoint.size() >= bestLength &&
            folderIsOnMount(absoluteFolder, mount.mountPoint)) {
            best = mount.mountPoint;
            bestLength = mount.mountPoint.size();
        }
    }
    return best;
}

} // namespace plimo
