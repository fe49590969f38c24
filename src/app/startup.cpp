#include "startup.h"

#include "document/startup_load.h"

#include <QFileInfo>

namespace plimo {

StartupLoad startUp(AppState& state, const QString& argument, MessageSink& messages,
                    const Clock& clock) {
    state.session.lineBreak = kLineBreak;
    resetDocument(state.document, state.session, clock);
    StartupLoad load{loadLabelArgument(state, argument, messages), {}};
    if (load.result.status != LoadResult::Status::Failed)
        return load;
    const QString path = labelFilePath(state.session);
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        load.warning = QStringLiteral("ラベルファイル「%1」を最後まで読み込めませんでした。\n%2\n\n"
                                      "読み込めたところまでを表示しています。このまま同じ名前で"
                                      "保存すると、元のファイルの読めなかった部分は失われます。")
                           .arg(path, load.result.reason);
    return load;
}

} // namespace plimo
