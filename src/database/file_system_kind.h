// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace plimo {

// The kind of file system a folder lies on, as statfs's f_type gives it; nothing when statfs
// cannot say.
using FileSystemTypeProbe = std::function<std::optional<long>(const QString& folder)>;

std::optional<long> fileSystemTypeOf(const QString& folder);

// The name of a network file system for a message ("NFS", "SMB/CIFS", "FUSE"), or an empty text
// for a local one. Locks and shared memory across machines are what SQLite's WAL mode cannot rely
// on there. FUSE counts as a network file system: sshfs and most others it carries are, and
// statfs does not tell them apart.
QString networkFileSystemName(long type);

} // namespace plimo
