// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_load.h"

#include "document/label_file.h"
#include "platform/file_name.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>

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

QString startupLoadWarning(const LoadResult& result, const QString& path) {
    if (result.status != LoadResult::Status::Failed)
        return {};
    // A name that is not there is a label yet to be made; a dangling link is there, and broken.
    // The name is looked up byte for byte, as the load read it: decoded lossily, a name that is
    // not UTF-8 would never be there, and a cut-short file under it would go unmentioned. A name
    // no file can have was refused by the load, and that is said.
    const std::optional<QByteArray> bytes = encodeFileName(path);
    struct stat entry {};
    if (bytes && ::lstat(bytes->constData(), &entry) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return {};
    const QString shown = displayFileName(path);
    if (result.notRead)
        return QCoreApplication::translate("plimo::StartupLoad",
                                           "ラベルファイル「%1」を読み込めませんでした。\n%2")
            .arg(shown, result.reason);
    return QCoreApplication::translate(
               "plimo::StartupLoad", "ラベルファイル「%1」を最後まで読み込めませんでした。\n%2\n\n"
                                     "読み込めたところまでを表示しています。このまま同じ名前で"
                                     "保存すると、元のファイルの読めなかった部分は失われます。")
        .arg(shown, result.reason);
}

} // namespace plimo
