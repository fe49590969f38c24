// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup.h"

#include "document/label_file.h"
#include "document/safe_save.h"
#include "platform/console.h"

#include <QCoreApplication>

#include <new>

namespace plimo {

SaveResult writeBackup(const LabelDocument& document) {
    // The program chose this name, not the user: whatever stands there under it, a link planted
    // in a shared folder included, is replaced and never written through.
    // The print or the quit goes on without the backup, and the user is told why, also when the
    // memory for the file's bytes runs out.
    try {
        // A backup that could not be loaded back is no backup; the one on disk is kept instead.
        const QByteArray bytes = encodeLabelFile(document);
        if (const QString refusal = textFileSizeRefusal(bytes.size()); !refusal.isEmpty())
            return SaveResult::failed(refusal);
        return replaceFileContents(kBackupFileName, bytes, LinkRule::ReplaceEntry);
    } catch (const std::bad_alloc&) {
        return SaveResult::failed(outOfMemoryReason());
    }
}

MessageRequest backupFailureMessage(const SaveResult& backup) {
    return {kApplicationTitle,
            QCoreApplication::translate("plimo::Backup",
                                        "バックアップファイル %1 を書き込めませんでした。\n%2")
                .arg(kBackupFileName, backup.reason),
            MessageIcon::Exclamation, MessageButtons::Ok};
}

} // namespace plimo
