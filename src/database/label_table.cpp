// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_table.h"

#include "database/sqlite_connection.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

namespace plimo {

namespace {

// Inspects, creates and fills the table "Label_Index" on SQLite and PostgreSQL, through the
// QSqlDatabase the caller passes in. The two shape readers describe what is there as a TableShape,
// which refusalOfTable turns into a reason not to write. The ensure functions make the table, its
// indexes and, on PostgreSQL, a counter of changes; the table has to come first, since indexes and
// triggers are made on it. Both ways of inserting share one INSERT and bind its three texts by
// position. No state is kept here between calls.
const QString kInsert = QStringLiteral(
    "INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", \"SideB\") VALUES (?, ?, ?)");

// Unlike sqlText, this keeps "no value" apart from "empty": an absent text becomes a null QVariant
// typed as a string, stored as NULL, while a present one goes through sqlText and stays a text.
QVariant sqlTextOrNull(const std::optional<QString>& text) {
    return text ? sqlText(*text) : QVariant(QMetaType::fromType<QString>());
}

// Both shape readers report missing columns in this order, spelled as the INSERT spells them.
const QStringList kTextColumns{QStringLiteral("Title"), QStringLiteral("SideA"),
                               QStringLiteral("SideB")};

} // namespace

// Reads the columns first, then asks sqlite_schema for the kind, and last tries the key it chose.
// No column rows at all means no such table, and the shape goes back with exists false and nothing
// else filled in.
StoreResult<TableShape> readTableShape(QSqlDatabase& database) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info('Label_Index')")))
        return StoreResult<TableShape>::failed(describeSqlError(query.lastError()));
    TableShape shape;
    QStringList& columns = shape.columns;
    int keyColumns = 0;
    bool idIsIntegerKey = false;
    while (query.next()) {
        shape.exists = true;
        const QString name = query.value(0).toString();
        // SQLite compares column names without regard to case, so the lower-case list serves both
        // the search for missing columns and the search for a free rowid name.
        columns.append(name.toLower());
        // pk is 0 for a column outside the primary key, else its place in the key counted from 1.
        // The flag describes the last key column met, so it means something only together with
        // keyColumns == 1: PRIMARY KEY ("ID", "Title") counts 2 and falls through to the rowid.
        if (query.value(2).toInt() > 0) {
            ++keyColumns;
            idIsIntegerKey = name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 &&
                             query.value(1).toString().compare(QLatin1String("INTEGER"),
                                                               Qt::CaseInsensitive) == 0;
        }
    }
    // next() also returns false on an error, which would otherwise pass for the end of the
    // columns.
    if (query.lastError().isValid())
        return StoreResult<TableShape>::failed(describeSqlError(query.lastError()));
    if (!shape.exists)
        return {shape, {}};
    for (const QString& column : kTextColumns)
        if (!columns.contains(column.toLower()))
            shape.missingColumns.append(column);

    {
        QSqlQuery kind(database);
        kind.setForwardOnly(true);
        if (!kind.exec(QStringLiteral("SELECT type FROM sqlite_schema WHERE name = 'Label_Index' "
                                      "COLLATE NOCASE")))
            return StoreResult<TableShape>::failed(describeSqlError(kind.lastError()));
        shape.isView = kind.next() && kind.value(0).toString() == QLatin1String("view");
    }
    // SQLite gives a view's rows a rowid that is NULL: it has no key to go by.
    if (shape.isView)
        return {shape, {}};
    // Only a sole key declared exactly INTEGER is another name for the rowid in SQLite. An "ID"
    // declared INT PRIMARY KEY is an ordinary column, so such a table is addressed by its rowid.
    if (idIsIntegerKey && keyColumns == 1) {
        shape.key = QStringLiteral("\"ID\"");
    } else {
        // A real column of one of these names hides the rowid under it. With a column "RowID" the
        // list holds "rowid", so the key becomes _rowid_; with all three names taken it stays
        // empty.
        for (const char* rowid : {"rowid", "_rowid_", "oid"})
            if (!columns.contains(QLatin1String(rowid))) {
                shape.key = QLatin1String(rowid);
                break;
            }
    }
    // A table WITHOUT ROWID has no rowid to fall back on.
    if (!shape.key.isEmpty() &&
        !query.exec(QStringLiteral("SELECT %1 FROM \"Label_Index\" LIMIT 0").arg(shape.key)))
        shape.key.clear();
    return {shape, {}};
}

// Fills the same TableShape from PostgreSQL's catalogue. to_regclass gives NULL for a name it
// can't find, which equals no oid, so a missing table shows as an empty result and not as an
// error.
StoreResult<TableShape> readPostgresTableShape(QSqlDatabase& database) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT relkind FROM pg_class WHERE oid = "
                                   "to_regclass('\"Label_Index\"')")))
        return StoreResult<TableShape>::failed(describeSqlError(query.lastError()));
    TableShape shape;
    if (!query.next())
        return {shape, {}};
    shape.exists = true;
    const QString kind = query.value(0).toString();
    // Materialized views ("m") count as views along with plain ones ("v").
    shape.isView = kind == QLatin1String("v") || kind == QLatin1String("m");
    // Each column, whether it is an integer, and whether it alone is unique.
    if (!query.exec(QStringLiteral(
            "SELECT a.attname, a.atttypid IN ('int2'::regtype, 'int4'::regtype, "
            "'int8'::regtype), EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid "
            "AND i.indisunique AND i.indnkeyatts = 1 AND i.indkey[0] = a.attnum AND "
            "i.indpred IS NULL) FROM pg_attribute a WHERE a.attrelid = "
            "to_regclass('\"Label_Index\"') AND a.attnum > 0 AND NOT a.attisdropped "
            "ORDER BY a.attnum")))
        return StoreResult<TableShape>::failed(describeSqlError(query.lastError()));
    // Two spellings are kept: the exact one decides what is missing, the lower-case one goes into
    // shape.columns. A column "title" is thus listed in columns, yet "Title" is still reported
    // missing.
    QStringList names;
    while (query.next()) {
        const QString name = query.value(0).toString();
        names.append(name);
        shape.columns.append(name.toLower());
        // The query accepts only a unique index on this one column and without a WHERE clause: an
        // index over several columns, or over part of the rows, would let an "ID" occur twice.
        if (name == QLatin1String("ID") && query.value(1).toBool() && query.value(2).toBool() &&
            !shape.isView)
            shape.key = QStringLiteral("\"ID\"");
    }
    if (query.lastError().isValid())
        return StoreResult<TableShape>::failed(describeSqlError(query.lastError()));
    // The statements name the columns in double quotes: on the server, in their exact case.
    for (const QString& column : kTextColumns)
        if (!names.contains(column))
            shape.missingColumns.append(column);
    return {shape, {}};
}

// The order matters: a view also has an empty key, and would be refused for the wrong reason if
// the key were tested first. A table that doesn't exist gives no refusal, since it can still be
// created.
QString refusalOfTable(const TableShape& shape) {
    if (shape.isView)
        return QCoreApplication::translate("plimo::LabelTable", "%1 は表ではなくビューです")
            .arg(kLabelTable);
    if (!shape.missingColumns.isEmpty())
        return QCoreApplication::translate("plimo::LabelTable", "表 %1 に列 %2 がありません")
            .arg(kLabelTable, shape.missingColumns.join(QStringLiteral(", ")));
    if (shape.exists && shape.key.isEmpty())
        return QCoreApplication::translate("plimo::LabelTable",
                                           "表 %1 にはレコードを区別する行番号がありません")
            .arg(kLabelTable);
    return {};
}

QVariant sqlText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// AUTOINCREMENT is what keeps a deleted key from being given out again; a plain INTEGER PRIMARY
// KEY may reuse the highest one after its row is deleted.
QString ensureLabelTable(QSqlDatabase& database) {
    return execute(database, QStringLiteral("CREATE TABLE IF NOT EXISTS \"Label_Index\" ("
                                            "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "\"Title\" TEXT, \"SideA\" TEXT, \"SideB\" TEXT)"));
}

QString ensurePostgresLabelTable(QSqlDatabase& database) {
    return execute(database, QStringLiteral("CREATE TABLE IF NOT EXISTS \"Label_Index\" ("
                                            "\"ID\" BIGSERIAL PRIMARY KEY, \"Title\" TEXT, "
                                            "\"SideA\" TEXT, \"SideB\" TEXT)"));
}

// Looks first, so that a connection finding the counter in place changes nothing. A false result
// is not an error: it tells the caller to do without the counter.
StoreResult<bool> ensurePostgresVersionCounter(QSqlDatabase& database) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const QString present = QStringLiteral(
        "SELECT to_regclass('\"Label_Index_Version\"') IS NOT NULL AND EXISTS (SELECT 1 FROM "
        "pg_trigger WHERE tgrelid = to_regclass('\"Label_Index\"') AND tgname = "
        "'Label_Index_Changed' AND tgenabled <> 'D')");
    if (!query.exec(present) || !query.next())
        return StoreResult<bool>::failed(describeSqlError(query.lastError()));
    // A trigger that exists but is disabled does not count as present. The CREATE CONSTRAINT
    // TRIGGER below then fails on the taken name, and the answer is false.
    if (query.value(0).toBool())
        return {true, {}};
    query.finish();
    // A user who may not make them (or a view, which takes no such trigger) goes without: the
    // store then takes every look as a possible change.
    if (!execute(database, QStringLiteral("SAVEPOINT \"Label_Index_Version\"")).isEmpty())
        return {false, {}};
    // Each statement relies on those before it: the row needs its table, and the triggers need
    // their function. The INSERT adds its 0 only to an empty table, so a counter already running
    // is not set back.
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"Label_Index_Version\" (\"Version\" BIGINT "
                       "NOT NULL)"),
        QStringLiteral("INSERT INTO \"Label_Index_Version\" SELECT 0 WHERE NOT EXISTS (SELECT 1 "
                       "FROM \"Label_Index_Version\")"),
        // Raised once by each transaction that changed rows, when it commits: at the same moment
        // as its rows become visible, and after every lock the transaction took before, so that
        // two writers never wait for each other's.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION \"Label_Index_Changed\"() RETURNS trigger "
            "LANGUAGE plpgsql AS $$ BEGIN IF current_setting('plimo.label_index_changed', "
            "true) IS DISTINCT FROM txid_current()::text THEN UPDATE "
            "\"Label_Index_Version\" SET \"Version\" = \"Version\" + 1; PERFORM "
            "set_config('plimo.label_index_changed', txid_current()::text, true); END "
            "IF; RETURN NULL; END $$"),
        QStringLiteral("CREATE CONSTRAINT TRIGGER \"Label_Index_Changed\" AFTER INSERT OR UPDATE "
                       "OR DELETE ON \"Label_Index\" DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                       "EXECUTE FUNCTION \"Label_Index_Changed\"()"),
        QStringLiteral("CREATE OR REPLACE TRIGGER \"Label_Index_Truncated\" AFTER TRUNCATE ON "
                       "\"Label_Index\" FOR EACH STATEMENT EXECUTE FUNCTION "
                       "\"Label_Index_Changed\"()"),
    };
    for (const QString& statement : statements) {
        if (!execute(database, statement).isEmpty()) {
            // PostgreSQL refuses further statements in a transaction after one fails; going back
            // to the savepoint makes it usable again and undoes the statements that did succeed.
            execute(database, QStringLiteral("ROLLBACK TO SAVEPOINT \"Label_Index_Version\""));
            return {false, {}};
        }
    }
    execute(database, QStringLiteral("RELEASE SAVEPOINT \"Label_Index_Version\""));
    return {true, {}};
}

QString ensureOrderIndex(QSqlDatabase& database) {
    if (QString why = execute(database, QStringLiteral("CREATE INDEX IF NOT EXISTS "
                                                       "\"Label_Index_Order\" ON "
                                                       "\"Label_Index\" (\"ID\")"));
        !why.isEmpty())
        return why;
    return execute(database, QStringLiteral("CREATE INDEX IF NOT EXISTS \"Label_Index_Titles\" ON "
                                            "\"Label_Index\" (\"ID\", \"Title\")"));
}

// WHERE 0 is SQLite's way of matching no row; PostgreSQL wants a boolean there and would refuse
// it.
QString probeWrite(QSqlDatabase& database) {
    return execute(database, QStringLiteral("DELETE FROM \"Label_Index\" WHERE 0"));
}

// The texts are bound in the column order of kInsert; a null QString is stored as an empty text.
StoreResult<qint64> insertLabel(QSqlDatabase& database, const QString& title, const QString& sideA,
                                const QString& sideB) {
    QSqlQuery query(database);
    query.prepare(kInsert);
    query.addBindValue(sqlText(title));
    query.addBindValue(sqlText(sideA));
    query.addBindValue(sqlText(sideB));
    if (!query.exec())
        return StoreResult<qint64>::failed(describeSqlError(query.lastError()));
    return {query.lastInsertId().toLongLong(), {}};
}

// Prepares once and runs the statement for each row, replacing the values at places 0 to 2. It
// stops at the first failure and leaves the rows already inserted for the caller to roll back.
QString appendAccessRows(QSqlDatabase& database, const QList<AccessLabelRow>& rows) {
    QSqlQuery query(database);
    if (!query.prepare(kInsert))
        return describeSqlError(query.lastError());
    for (const AccessLabelRow& row : rows) {
        query.bindValue(0, sqlTextOrNull(row.title));
        query.bindValue(1, sqlTextOrNull(row.sideA));
        query.bindValue(2, sqlTextOrNull(row.sideB));
        if (!query.exec())
            return describeSqlError(query.lastError());
    }
    return {};
}

} // namespace plimo
