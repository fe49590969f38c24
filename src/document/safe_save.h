#pragma once

#include "document/file_result.h"

#include <QByteArrayView>
#include <QString>

namespace plimo {

// Replaces the file at path with bytes so that a failure leaves the old file as it was: the bytes
// go to a new file in the same folder, which is flushed and renamed over the old one. A symbolic
// link is followed and its target replaced; the new file keeps the old one's permissions. Only
// when no file can be made in the folder is a writable target overwritten in place.
SaveResult replaceFileContents(const QString& path, QByteArrayView bytes);

// Reads a whole regular file; anything else (a folder, a pipe, a device) is refused, so a read
// never waits on a writer that does not come.
LoadResult readWholeFile(const QString& path, QByteArray& bytes);

} // namespace plimo
