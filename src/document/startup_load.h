// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"

namespace plimo {

class MessageSink;

struct LabelArgument {
    QString fileDir; // up to and including the last '/', or empty
    QString fileName;
};

LabelArgument splitLabelArgument(const QString& argument);

// The start-up load: an empty argument loads nothing; otherwise the argument becomes fileDir and
// fileName, and the file is read when the name is not empty. The caller runs resetDocument first.
LoadResult loadLabelArgument(AppState& state, const QString& argument, MessageSink& messages);

// What the window says, once it is up, about the start-up load of the file at path: nothing when
// it loaded, when its unknown header has been told about, or when no file of that name exists;
// that the file could not be read when nothing of it was (a folder, a device, no permission, too
// large); and when it was read only in part, that saving it under its name would lose the rest.
QString startupLoadWarning(const LoadResult& result, const QString& path);

} // namespace plimo
