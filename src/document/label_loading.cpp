// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_loading.h"

#include "document/file_result.h"
#include "document/label_file.h"
#include "platform/console.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <new>

namespace plimo {

// Loads label files into the program's state so that a failed load changes neither the label nor
// the session's path. loadLabelFile splits a path into the session's directory and name, while
// loadSessionLabel expects the new path to be there already; both need the earlier session to go
// back to. Problems travel as text, and an empty string means success.
QString loadFailureText() {
    return QCoreApplication::translate("plimo::LabelLoading",
                                       "レーベルファイルの読込に失敗しました。");
}

QString fileNameProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("plimo::LabelLoading", "ファイル名が入力されていません");
    // labelFilePath joins directory and name as they stand, so a name like "sub/a.cab" would lead
    // into another directory.
    if (name.contains(QLatin1Char('/')))
        return QCoreApplication::translate(
            "plimo::LabelLoading",
            "ファイル名に「/」は使えません（フォルダは一覧で選んでください）");
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QCoreApplication::translate("plimo::LabelLoading", "「%1」はフォルダを表す名前です")
            .arg(name);
    return {};
}

QString readSessionLabelFile(AppState& state, MessageSink& messages) {
    if (QString problem = fileNameProblem(state.session.fileName); !problem.isEmpty())
        return problem;
    try {
        // Reads into a copy, so a read that stops part-way never reaches the state. Starting from
        // the current label also carries showSidePrefix over, which no file holds.
        LabelDocument read = state.document;
        const LoadResult loaded = readLabelFile(read, state.session, messages);
        // An unknown header passes this test: readItems has already shown its message, and the
        // copy with its pre-load values is taken over.
        if (loaded.status == LoadResult::Status::Failed)
            return loaded.reason;
        state.document = std::move(read);
        return {};
    } catch (const std::bad_alloc&) {
        return outOfMemoryReason();
    }
}

QString fileFailureText(const QString& failure, const QString& path, const QString& problem) {
    return failure + QLatin1Char('\n') + displayFileName(path) + QLatin1Char('\n') + problem;
}

namespace {

// path: the file as the message names it.
bool loadNamedLabel(AppState& state, const EditorSession& before, const QString& path,
                    MessageSink& messages) {
    const QString problem = readSessionLabelFile(state, messages);
    if (problem.isEmpty())
        return true;
    // Only these two fields are put back, and before the message is shown.
    state.session.fileDir = before.fileDir;
    state.session.fileName = before.fileName;
    messages.show({kApplicationTitle, fileFailureText(loadFailureText(), path, problem),
                   MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
}

} // namespace

bool loadSessionLabel(AppState& state, const EditorSession& before, MessageSink& messages) {
    return loadNamedLabel(state, before, labelFilePath(state.session), messages);
}

bool loadLabelFile(AppState& state, const QString& path, MessageSink& messages) {
    const QFileInfo file(path);
    EditorSession& session = state.session;
    const EditorSession before = session;
    session.fileDir = file.absolutePath();
    // The root directory already ends in a slash; "/music" needs one, or the name would be glued
    // on as "/musica.cab".
    if (!session.fileDir.endsWith(QLatin1Char('/')))
        session.fileDir += QLatin1Char('/');
    session.fileName = file.fileName();
    return loadNamedLabel(state, before, path, messages);
}

} // namespace plimo
