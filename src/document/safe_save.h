#pragma once

#include "document/file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace plimo {

// Replaces the file at path with bytes so that a failure leaves the old file as it was: the bytes
// go to a new file in the same folder, which is flushed and renamed over the old one. A symbolic
// link is followed and its target replaced; the new file keeps the old one's permissions. Only
// when no file can be made in the folder is a writable target overwritten in place.
SaveResult replaceFileContents(const QString& path, QByteArrayView bytes);

// The permissions a new file of the user's gets: what the umask leaves of read and write for all.
mode_t newFileMode();

// Flushes a folder, so that a file renamed into it stays there when the machine goes down; a
// failure here loses nothing that was there before.
void syncFolder(const QByteArray& folder);

// Reads a whole regular file; anything else (a folder, a pipe, a device) is refused, so a read
// never waits on a writer that does not come.
LoadResult readWholeFile(const QString& path, QByteArray& bytes);

} // namespace plimo
