// SPDX-License-Identifier: GPL-3.0-or-later
#include "os_error.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace plimo {

// Turns an errno value into one line for the user: the file errors listed here get a Japanese
// source text looked up through Qt's translations, and any other number takes the C library's
// wording.
QString describeOsError(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return QCoreApplication::translate("plimo::OsError",
                                           "ファイルまたはフォルダが見つかりません");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("plimo::OsError", "アクセスする権限がありません");
    case EROFS:
        return QCoreApplication::translate("plimo::OsError", "読み取り専用のファイルシステムです");
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("plimo::OsError", "ディスクに空きがありません");
    // loadPicture's type check passes this value itself, because opening a folder read-only
    // succeeds and sets no errno.
    case EISDIR:
        return QCoreApplication::translate("plimo::OsError", "フォルダです");
    case ENOTDIR:
        return QCoreApplication::translate("plimo::OsError", "パスの途中がフォルダではありません");
    case ENAMETOOLONG:
        return QCoreApplication::translate("plimo::OsError", "名前が長すぎます");
    case ELOOP:
        return QCoreApplication::translate("plimo::OsError", "シンボリックリンクが循環しています");
    case EIO:
        return QCoreApplication::translate("plimo::OsError", "入出力エラーです");
    default:
        // strerror may reuse its buffer on a later call, so the text is copied into a QString at
        // once, decoded from the locale's encoding.
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

} // namespace plimo
