// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_record.h"
#include "database/sqlite_connection.h"
#include "database/store_result.h"

#include <QList>

namespace plimo {

// Appends the rows, in their order, to the table "Label_Index" of the store at storePath, and
// returns how many were appended. All or nothing: a store that does not exist yet is built
// beside it under another name and only then given its name, so that a failure leaves no file;
// an existing store gets them in one transaction, so that a failure leaves it as it was, its
// other records, journal mode and table included. Another copy of the program may have the
// store open meanwhile.
StoreResult<qint64> writeImportedLabels(const QString& storePath, const QList<AccessLabelRow>& rows,
                                        int busyTimeoutMs = kDefaultBusyTimeoutMs);

} // namespace plimo
