#include "label_table.h"

#include "database/sqlite_connection.h"

#include <QSqlQuery>
#include <QVariant>

namespace plimo {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", \"SideB\") VALUES (?, ?, ?)");

QVariant sqlTextOrNull(const std::optional<QString>& text) {
    return text ? sqlText(*text) : QVariant(QMetaType::fromType<QString>());
}

} // namespace

QVariant sqlText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QString ensureLabelTable(QSqlDatabase& database) {
    return execute(database, QStringLiteral("CREATE TABLE IF NOT EXISTS \"Label_Index\" ("
                                            "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "\"Title\" TEXT, \"SideA\" TEXT, \"SideB\" TEXT)"));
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

QString probeWrite(QSqlDatabase& database) {
    return execute(database, QStringLiteral("DELETE FROM \"Label_Index\" WHERE 0"));
}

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
