#include "backup.h"

#include "document/label_file.h"

namespace plimo {

SaveResult writeBackup(const LabelDocument& document) {
    return writeLabelFileAt(document, kBackupFileName);
}

MessageRequest backupFailureMessage(const SaveResult& backup) {
    return {kApplicationTitle,
            QStringLiteral("バックアップファイル %1 を書き込めませんでした。\n%2")
                .arg(kBackupFileName, backup.reason),
            MessageIcon::Exclamation, MessageButtons::Ok};
}

} // namespace plimo
