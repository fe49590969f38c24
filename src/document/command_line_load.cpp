// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line_load.h"

#include "document/startup_load.h"

#include "platform/console.h"
#include "platform/file_name.h"

#include <QCoreApplication>

#include <sys/stat.h>

namespace plimo {

// Serves commands that run without a window: it loads their label, turns results into exit
// statuses and spots an output path that is also an input. Errors go through
// printCommandLineError, so they share one form. An unknown header gets no line from here but has
// an exit status of its own.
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
    // Only a status outside the three cases gets here; it counts as a failure.
    return 1;
}

void printCommandLineError(const QString& text) {
    printToStderr(QStringLiteral("plimo: ") + text + QLatin1Char('\n'));
}

int exitStatusOfSave(const QString& path, const SaveResult& result) {
    if (result.saved)
        return 0;
    printCommandLineError(path + QStringLiteral(": ") + result.reason);
    return 1;
}

QString outputOverInputMessage(const QString& out, const QStringList& inputs) {
    // stat follows links, so comparing device and inode finds the same file under any spelling. An
    // output that does not exist yet cannot be one of the inputs, which ends the check at once.
    const std::optional<QByteArray> outName = encodeFileName(out);
    struct stat target {};
    if (!outName || ::stat(outName->constData(), &target) != 0)
        return {};
    for (const QString& input : inputs) {
        // An input whose name cannot be encoded or looked up is passed over, and the remaining
        // ones are still compared.
        const std::optional<QByteArray> name = encodeFileName(input);
        struct stat info {};
        if (name && ::stat(name->constData(), &info) == 0 && info.st_dev == target.st_dev &&
            info.st_ino == target.st_ino)
            return QCoreApplication::translate(
                       "plimo::CommandLineLoad",
                       "%1: 書き出し先が読み込むラベルファイル %2 と同じファイルです")
                .arg(displayFileName(out), displayFileName(input));
    }
    return {};
}

} // namespace plimo
