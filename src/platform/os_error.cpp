// SPDX-License-Identifier: GPL-3.0-or-later
#include "os_error.h"

#include <cerrno>
#include <cstring>

namespace plimo {

QString describeOsError(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスする権限がありません");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクに空きがありません");
    case EISDIR:
        return QStringLiteral("フォルダです");
    case ENOTDIR:
        return QStringLiteral("パスの途中がフォルダではありません");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環しています");
    case EIO:
        return QStringLiteral("入出力エラーです");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

} // namespace plimo
