// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_record.h"
#include "database/store_result.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

namespace plimo {

// The table "Label_Index": the integer key "ID", which never repeats, so that a record another
// copy of the program deleted is never mistaken for a new one, and the three texts.

// What the file's "Label_Index" looks like, from PRAGMA table_info: a file another tool made
// (mdb-schema and mdb-export, a database browser) may lack the key or a text column, or hold a
// view of that name.
struct TableShape {
    bool exists = false;
    // "Label_Index" is a view: its rows are only ever read, in the order it gives them.
    bool isView = false;
    // How the statements name a record's key: "ID" where that is the table's integer primary key,
    // as in the tables the program makes; otherwise the rowid SQLite keeps for every row, under
    // one of its names that no column hides. Empty when the rows have no key at all (a view, a
    // table WITHOUT ROWID without "ID"), which can only be read, by their place in the view.
    QString key;
    // The text columns of the three the program needs that the table lacks, in their order.
    QStringList missingColumns;
    // Every column, in lower case, to find a name for the place of a row that none of them has.
    QStringList columns;

    bool isOwn() const {
        return !isView && key == QLatin1String("\"ID\"") && missingColumns.isEmpty();
    }
    bool understood() const {
        return exists && !isView && !key.isEmpty() && missingColumns.isEmpty();
    }
};

StoreResult<TableShape> readTableShape(QSqlDatabase& database);
// The same, of the "Label_Index" a PostgreSQL server's search path finds: its key is an integer
// column "ID" that is unique, as the program's own tables have it; a table without one is read by
// the place of its rows.
StoreResult<TableShape> readPostgresTableShape(QSqlDatabase& database);

// Why the program writes nothing into a table of that shape, or nothing when it may.
QString refusalOfTable(const TableShape& shape);

// Creates the table when the file has none; an existing one is used as it is. Returns an empty
// text or the reason.
QString ensureLabelTable(QSqlDatabase& database);

// On a PostgreSQL server: the same table, its key numbered by the server.
QString ensurePostgresLabelTable(QSqlDatabase& database);

// What stands in on PostgreSQL for SQLite's data_version: a one-row table "Label_Index_Version"
// whose number a trigger raises by one for every transaction that changes rows of
// "Label_Index", whoever runs it, as it commits. Made when missing (inside the caller's
// transaction, which a failure leaves usable); true when it is there and the trigger keeps it.
StoreResult<bool> ensurePostgresVersionCounter(QSqlDatabase& database);

// Two narrow indexes beside the table's wide rows: one over the keys alone, which counting,
// positions and the record at a position read instead of the song lists, and one over the keys
// with their titles, which a search reads in the order of the view. Both keep these quick at
// 100,000 records.
QString ensureOrderIndex(QSqlDatabase& database);

// Inside a write transaction: a statement that would write, yet changes nothing, to learn whether
// the file can be written at all (an unwritable file opens without complaint).
QString probeWrite(QSqlDatabase& database);

// The value to bind for a text: the driver binds a null QString as NULL, and a text, even an empty
// one, must stay a text.
QVariant sqlText(const QString& text);

// Appends a record at the end of the view; returns its key.
StoreResult<qint64> insertLabel(QSqlDatabase& database, const QString& title, const QString& sideA,
                                const QString& sideB);

// Appends the rows in their order, a field without value as NULL. The caller holds the
// transaction, so that either all rows arrive or none.
QString appendAccessRows(QSqlDatabase& database, const QList<AccessLabelRow>& rows);

} // namespace plimo
