// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace plimo {

// What a save does with a symbolic link where its file should be.
enum class LinkRule {
    // The user chose the name: a link is followed, but only where the kernel would follow it for
    // this user under fs.protected_symlinks (not another user's link in a sticky, world-writable
    // folder, unless the folder's owner made it).
    FollowAsKernel,
    // The program chose the name (the backup): the folder's own entry is replaced, and a link
    // there becomes a regular file; nothing it points to is touched.
    ReplaceEntry,
};

// Replaces the file at path with bytes so that a failure leaves the old file as it was: the bytes
// go to a new file in the same folder, which is flushed and renamed over the old one. The new
// file keeps the old one's permissions (set-ID bits aside) but is always the saving user's own.
// A hard link is broken: the name saved to gets the new bytes, the file's other names keep the
// old ones. Only when no file can be made in the folder is a writable target with no other name
// overwritten in place.
SaveResult replaceFileContents(const QString& path, QByteArrayView bytes,
                               LinkRule links = LinkRule::FollowAsKernel);

// Whether reaching path in place would follow a symbolic link that a save with
// LinkRule::FollowAsKernel refuses: files that are opened and changed where they are, not
// replaced, ask this before they open.
bool followsForeignLink(const QString& path);

// Removes what saves in folder left behind when they were killed half-way: the saving user's own
// temporaries of replaceFileContents, older than a minute.
void removeStaleTemporaries(const QByteArray& folder);

// The permissions a new file of the user's gets: what the umask leaves of read and write for all.
mode_t newFileMode();

// Flushes a folder, so that a file renamed into it stays there when the machine goes down; a
// failure here loses nothing that was there before.
void syncFolder(const QByteArray& folder);

// Reads a whole regular file; anything else (a folder, a pipe, a device) is refused, so a read
// never waits on a writer that does not come.
LoadResult readWholeFile(const QString& path, QByteArray& bytes);

} // namespace plimo
