#include "file_result.h"

#include "document/safe_save.h"

#include <QFile>

#include <sys/stat.h>

namespace plimo {

LoadResult readTextFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    struct stat info {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
        S_ISREG(info.st_mode) && info.st_size > kMaxTextFileBytes) {
        LoadResult refused =
            LoadResult::failed(QStringLiteral("ファイルが大きすぎます（%1 MiB まで）")
                                   .arg(kMaxTextFileBytes / (1024 * 1024)));
        refused.notRead = true;
        return refused;
    }
    LoadResult result = readWholeFile(path, bytes);
    result.notRead = !result.loaded();
    return result;
}

} // namespace plimo
