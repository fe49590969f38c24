// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace plimo {

// One line of the kernel's mount table (/proc/self/mountinfo), its escapes decoded.
struct MountEntry {
    QString device;     // "major:minor" of the mounted file system
    QString root;       // the folder of that file system that appears at the mount point
    QString mountPoint; // where it appears
    QString fsType;
    QString source;
    QString superOptions;
};

// The mounted volumes as the drive list of the file-selection dialog shows them. A volume is a
// mount point; the file systems that hold files a user keeps count, each once where it was first
// mounted. Left out are the kernel's own file systems (proc, sysfs, cgroup, devpts and the like),
// memory-only ones (tmpfs, ramfs: emptied at every boot and mostly the system's own, /run and
// /dev/shm), read-only package images (squashfs, as snap mounts them) and bind mounts, which
// show a folder or a file system a second time. An overlay counts: it is the root of a container,
// where the user's files live. The volume that holds a folder the user works in is always shown,
// whatever it is.
class VolumeTable {
public:
    VolumeTable() = default;
    explicit VolumeTable(std::vector<MountEntry> mounts) : mounts_(std::move(mounts)) {}

    // The table of the running system; empty when it cannot be read.
    static VolumeTable system();

    const std::vector<MountEntry>& mounts() const { return mounts_; }

    // The drive list: every volume that holds a real file system, and the volumes that hold the
    // given folders, sorted by mount point, each once.
    QStringList volumes(const QStringList& alwaysShown) const;

    // The mount point of the volume that holds the absolute folder: the mount whose mount point is
    // the longest that contains it, the later mount where two share one. "/" when the table knows
    // none.
    QString volumeOf(const QString& absoluteFolder) const;

private:
    std::vector<MountEntry> mounts_;
};

// The lines of a mountinfo text; lines that are not mount lines are skipped.
std::vector<MountEntry> parseMountInfo(QByteArrayView text);

// A field of the mount table with its octal escapes (\040 for a space, \011, \012, \134) decoded.
// The kernel writes every other byte of a name as it is; the name is decoded as decodeFileName
// decodes a file name, so that bytes that are no UTF-8 still name the folder.
QString decodeMountInfoField(QByteArrayView field);

// A file system type that holds no files a user keeps.
bool isPseudoFileSystem(const QString& fsType);

// Whether the mount shows its file system from the top, as opposed to a bind mount of a folder
// inside it. A btrfs subvolume mounted by its name counts as the top of its own file system.
bool mountsWholeFileSystem(const MountEntry& mount);

// Whether folder is mountPoint or lies below it; both absolute and clean.
bool folderIsOnMount(const QString& folder, const QString& mountPoint);

} // namespace plimo
