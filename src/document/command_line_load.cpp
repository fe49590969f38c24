#include "command_line_load.h"

#include "document/startup_load.h"

#include <cstdio>

namespace plimo {

LoadResult loadCommandLineLabel(AppState& state, const QString& file, MessageSink& messages,
                                const Clock& clock) {
    resetDocument(state.document, state.session, clock);
    LoadResult result = loadLabelArgument(state, file, messages);
    if (result.status == LoadResult::Status::Failed)
        printCommandLineError(file + QStringLiteral(": ") + result.reason);
    return result;
}

int exitStatusOf(const LoadResult& result) {
    switch (result.status) {
    case LoadResult::Status::Loaded:
        return 0;
    case LoadResult::Status::UnknownHeader:
        return 2;
    case LoadResult::Status::Failed:
        return 1;
    }
    return 1;
}

void printCommandLineError(const QString& text) {
    const QByteArray line = (QStringLiteral("plimo: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace plimo
