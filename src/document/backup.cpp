#include "backup.h"

#include "document/label_file.h"
#include "document/safe_save.h"

namespace plimo {

SaveResult writeBackup(const LabelDocument& document) {
    // The program chose this name, not the user: whatever stands there under it, a link planted
    // in a shared folder included, is replaced and never written through.
    return replaceFileContents(kBackupFileName, encodeLabelFile(document), LinkRule::ReplaceEntry);
}

MessageRequest backupFailureMessage(const SaveResult& backup) {
    return {kApplicationTitle,
            QStringLiteral("バックアップファイル %1 を書き込めませんでした。\n%2")
                .arg(kBackupFileName, backup.reason),
            MessageIcon::Exclamation, MessageButtons::Ok};
}

} // namespace plimo
