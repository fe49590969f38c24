// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_record.h"

#include <QList>
#include <QString>

namespace plimo {

struct AccessReadResult {
    QList<AccessLabelRow> rows; // in the order the file holds them
    QString error;              // one line in the user's language; empty when all rows were read
};

// Reads every row of the table "Label_Index" of an Access (Jet 3, Jet 4 or ACE) file through
// mdbtools. The file is only read. Text arrives as it is stored, line breaks included; a field
// with no value stays without value. Jet 3 files, which hold no Unicode, are read in code page
// 932 unless MDB_JET3_CHARSET names another.
//
// A damaged file can crash the library: the window runs this only in a child process (see
// access_import_process.h).
AccessReadResult readAccessLabels(const QString& path);

} // namespace plimo
