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

} // namespace plimo
