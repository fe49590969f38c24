// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_system_kind.h"

#include <QFile>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace plimo {

// Asks the kernel which file system holds a folder, and turns that number into a network name or
// an empty text; a failed statfs gives nothing rather than a type.
std::optional<long> fileSystemTypeOf(const QString& folder) {
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<long>(info.f_type);
}

// A CIFS type sign-extended to 0xffffffffff534d42 is masked back to 0xff534d42 and so meets its
// case.
QString networkFileSystemName(long type) {
    // f_type is a signed word: the four-byte magics above 0x7fffffff arrive either way.
    switch (static_cast<unsigned long>(type) & 0xffffffffUL) {
    case NFS_SUPER_MAGIC:
        return QStringLiteral("NFS");
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return QStringLiteral("SMB/CIFS");
    case FUSE_SUPER_MAGIC:
        return QStringLiteral("FUSE");
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
        return QStringLiteral("AFS");
    case CODA_SUPER_MAGIC:
        return QStringLiteral("Coda");
    case V9FS_MAGIC:
        return QStringLiteral("9P");
    case CEPH_SUPER_MAGIC:
        return QStringLiteral("Ceph");
    case NCP_SUPER_MAGIC:
        return QStringLiteral("NCP");
    case OCFS2_SUPER_MAGIC:
        return QStringLiteral("OCFS2");
    // A type not listed above gets the empty text, so another network file system needs its own
    // case.
    default:
        return {};
    }
}

} // namespace plimo
