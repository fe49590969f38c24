// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_result.h"

#include "document/safe_save.h"
#include "platform/file_name.h"

#include <QCoreApplication>

#include <sys/stat.h>

namespace plimo {

namespace {

LoadResult tooLarge() {
    // One byte over the limit, because the function returns an empty text for any size up to it.
    LoadResult refused = LoadResult::failed(textFileSizeRefusal(kMaxTextFileBytes + 1));
    refused.notRead = true;
    return refused;
}

} // namespace

QString textFileSizeRefusal(qint64 size) {
    // The limit itself is accepted: 67108864 bytes pass, 67108865 are refused with "64" in the
    // message.
    if (size <= kMaxTextFileBytes)
        return {};
    return QCoreApplication::translate("plimo::FileResult", "ファイルが大きすぎます（%1 MiB まで）")
        .arg(kMaxTextFileBytes / (1024 * 1024));
}

LoadResult readTextFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    struct stat info {};
    const std::optional<QByteArray> name = encodeFileName(path);
    // This test only singles out regular files that are too large. When the name cannot be encoded
    // or stat fails, readWholeFile below decides the result.
    if (!path.isEmpty() && name && ::stat(name->constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size > kMaxTextFileBytes)
        return tooLarge();
    LoadResult result = readWholeFile(path, bytes);
    result.notRead = !result.loaded();
    // A file that grew after it was measured is refused all the same, before it is decoded.
    if (result.loaded() && bytes.size() > kMaxTextFileBytes) {
        // Emptied so that the caller gets no content along with a refusal.
        bytes.clear();
        return tooLarge();
    }
    return result;
}

} // namespace plimo
