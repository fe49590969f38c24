#include "startup_load.h"

#include "document/label_file.h"

namespace plimo {

LabelArgument splitLabelArgument(const QString& argument) {
    const qsizetype slash = argument.lastIndexOf(QLatin1Char('/'));
    return {argument.left(slash + 1), argument.mid(slash + 1)};
}

LoadResult loadLabelArgument(AppState& state, const QString& argument, MessageSink& messages) {
    if (argument.isEmpty())
        return {};
    LabelArgument parts = splitLabelArgument(argument);
    state.session.fileDir = std::move(parts.fileDir);
    state.session.fileName = std::move(parts.fileName);
    if (state.session.fileName.isEmpty())
        return {};
    return readLabelFile(state.document, state.session, messages);
}

} // namespace plimo
