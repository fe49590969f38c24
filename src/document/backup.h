// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"
#include "platform/message_sink.h"

namespace plimo {

inline const QString kBackupFileName = QStringLiteral("backup.cab");

// Writes the whole label to "backup.cab" in the working directory. The session's file name and
// folder are not involved, so the next save still proposes the label's own file. A link named
// "backup.cab" is replaced by the file, never followed.
SaveResult writeBackup(const LabelDocument& document);

// What the user is told when the backup could not be written; the quit or the print goes on.
MessageRequest backupFailureMessage(const SaveResult& backup);

} // namespace plimo
