#include "label_store.h"

#include "database/label_table.h"
#include "platform/os_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <sys/stat.h>

namespace plimo {

namespace {

using OptionalRecord = StoreResult<std::optional<LabelRecord>>;

const QString kNotOpen = QStringLiteral("データベースが開いていません");
const QString kSelect =
    QStringLiteral("SELECT \"ID\", \"Title\", \"SideA\", \"SideB\" FROM \"Label_Index\" ");

const QString kPositionOf =
    QStringLiteral("SELECT CASE WHEN \"Key\".\"ID\" - (SELECT min(\"ID\") FROM \"Label_Index\") <= "
                   "(SELECT max(\"ID\") FROM \"Label_Index\") - \"Key\".\"ID\" "
                   "THEN (SELECT count(*) FROM \"Label_Index\" WHERE \"ID\" < \"Key\".\"ID\") "
                   "ELSE (SELECT count(*) FROM \"Label_Index\") - "
                   "(SELECT count(*) FROM \"Label_Index\" WHERE \"ID\" >= \"Key\".\"ID\") END "
                   "FROM (SELECT ? AS \"ID\") AS \"Key\"");

// SQLite says only "SQL logic error" for a missing table, and names the table in English.
const QString kMissingTableText = QStringLiteral("no such table");

QString likePattern(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

bool bindAndRun(QSqlQuery& query, const QString& statement, const QVariantList& values) {
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values[i]);
    return query.exec();
}

} // namespace

StoreOpening LabelStore::open(const QString& path, int busyTimeoutMs) {
    close();
    path_ = path;
    const QString name = QFileInfo(path).fileName();
    const QByteArray file = QFile::encodeName(path);

    struct stat info;
    const bool existed = ::stat(file.constData(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        const QString why = S_ISDIR(info.st_mode) ? describeOsError(EISDIR)
                                                  : QStringLiteral("通常のファイルではありません");
        return {StoreAccess::Closed, QStringLiteral("%1 を開けません（%2）").arg(name, why)};
    }

    const QString writeError = openForWriting(busyTimeoutMs);
    if (writeError.isEmpty()) {
        access_ = StoreAccess::ReadWrite;
        return {access_, {}};
    }
    connection_.close();
    const int osError = fileSystemErrorBehind(path, existed);
    const QString writeReason = osError ? describeOsError(osError) : writeError;

    if (!existed) {
        // An empty file left behind would stand for a store and stop the next start from taking
        // over an Access file.
        if (const QFileInfo left(path); left.exists() && left.size() == 0)
            QFile::remove(path);
        return {StoreAccess::Closed,
                QStringLiteral("%1 を作成できません（%2）").arg(name, writeReason)};
    }
    const QString readError = openForReading(busyTimeoutMs);
    if (readError.isEmpty()) {
        access_ = StoreAccess::ReadOnly;
        return {access_, QStringLiteral("%1 に書き込めないため、読み取り専用で開きました（%2）")
                             .arg(name, writeReason)};
    }
    connection_.close();
    return {StoreAccess::Closed, QStringLiteral("%1 を開けません（%2）").arg(name, readError)};
}

void LabelStore::close() {
    connection_.close();
    access_ = StoreAccess::Closed;
}

QString LabelStore::openForWriting(int busyTimeoutMs) {
    if (QString why = connection_.open(path_, sqliteOptions(busyTimeoutMs)); !why.isEmpty())
        return why;
    QSqlDatabase& database = connection_.database();
    {
        // Another copy that holds the file in the old journal mode keeps it from changing; the
        // store then simply goes on in that mode.
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            const QString why = describeSqlError(query.lastError());
            const int code = sqliteResultCode(query.lastError());
            if (code != sqlite_code::kBusy && code != sqlite_code::kLocked)
                return why;
        }
    }
    return inWriteTransaction(database, [&database] {
        for (auto step : {ensureLabelTable, ensureOrderIndex, probeWrite})
            if (QString why = step(database); !why.isEmpty())
                return why;
        return QString();
    });
}

QString LabelStore::openForReading(int busyTimeoutMs) {
    // A WAL file on a read-only medium can only be read as unchangeable: nobody can write there.
    QString why;
    for (const QString& query :
         {QStringLiteral("mode=ro"), QStringLiteral("mode=ro&immutable=1")}) {
        why = connection_.open(sqliteUri(path_, query),
                               sqliteOptions(busyTimeoutMs, QStringLiteral("QSQLITE_OPEN_URI")));
        if (!why.isEmpty())
            continue;
        QSqlQuery probe(connection_.database());
        if (probe.exec(QStringLiteral("SELECT count(*) FROM \"Label_Index\"")))
            return {};
        why = probe.lastError().databaseText().contains(kMissingTableText)
                  ? QStringLiteral("表 %1 がありません").arg(kLabelTable)
                  : describeSqlError(probe.lastError());
        if (sqliteResultCode(probe.lastError()) != sqlite_code::kCantOpen)
            break;
    }
    return why;
}

StoreResult<qint64> LabelStore::count() {
    if (QString why = readingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    QSqlQuery query(connection_.database());
    if (!bindAndRun(query, QStringLiteral("SELECT count(*) FROM \"Label_Index\""), {}) ||
        !query.next())
        return StoreResult<qint64>::failed(describeSqlError(query.lastError()));
    return {query.value(0).toLongLong(), {}};
}

StoreResult<std::optional<LabelRecord>> LabelStore::recordAt(qint64 position) {
    if (QString why = readingFailure(); !why.isEmpty())
        return OptionalRecord::failed(why);
    if (position < 0)
        return {};
    // The position is counted off in the key index; only the one row found is read.
    return selectOne(QStringLiteral("WHERE \"ID\" = (SELECT \"ID\" FROM \"Label_Index\" ORDER BY "
                                    "\"ID\" LIMIT 1 OFFSET ?)"),
                     {position});
}

StoreResult<qint64> LabelStore::positionOf(qint64 id) {
    if (QString why = readingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    // Counting the keys below a key steps through each of them, while counting the whole table
    // only sums the index's pages: so the keys are counted from whichever end the key is nearer
    // to, and what lies below is, from the far end, the whole count less the keys from the key
    // on. It is one statement, so both counts read the same state of the file.
    QSqlQuery query(connection_.database());
    if (!bindAndRun(query, kPositionOf, {id}) || !query.next())
        return StoreResult<qint64>::failed(describeSqlError(query.lastError()));
    return {query.value(0).toLongLong(), {}};
}

StoreResult<std::optional<LabelRecord>> LabelStore::record(qint64 id) {
    return selectOne(QStringLiteral("WHERE \"ID\" = ?"), {id});
}

StoreResult<std::optional<LabelRecord>> LabelStore::first() {
    return selectOne(QStringLiteral("ORDER BY \"ID\" LIMIT 1"), {});
}

StoreResult<std::optional<LabelRecord>> LabelStore::last() {
    return selectOne(QStringLiteral("ORDER BY \"ID\" DESC LIMIT 1"), {});
}

StoreResult<std::optional<LabelRecord>> LabelStore::next(qint64 id) {
    return selectOne(QStringLiteral("WHERE \"ID\" > ? ORDER BY \"ID\" LIMIT 1"), {id});
}

StoreResult<std::optional<LabelRecord>> LabelStore::previous(qint64 id) {
    return selectOne(QStringLiteral("WHERE \"ID\" < ? ORDER BY \"ID\" DESC LIMIT 1"), {id});
}

// The titles are matched in the index of keys and titles, and only the record found is read:
// searching the table itself would read every song list on the way.
StoreResult<std::optional<LabelRecord>> LabelStore::findFirst(const QString& text) {
    return selectOne(QStringLiteral("WHERE \"ID\" = (SELECT \"ID\" FROM \"Label_Index\" WHERE "
                                    "\"Title\" LIKE ? ORDER BY \"ID\" LIMIT 1)"),
                     {sqlText(likePattern(text))});
}

StoreResult<std::optional<LabelRecord>> LabelStore::findNext(const QString& text, qint64 afterId) {
    return selectOne(QStringLiteral("WHERE \"ID\" = (SELECT \"ID\" FROM \"Label_Index\" WHERE "
                                    "\"ID\" > ? AND \"Title\" LIKE ? ORDER BY \"ID\" LIMIT 1)"),
                     {afterId, sqlText(likePattern(text))});
}

StoreResult<qint64> LabelStore::add(const QString& title, const QString& sideA,
                                    const QString& sideB) {
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    QSqlDatabase& database = connection_.database();
    qint64 id = 0;
    const QString why = inWriteTransaction(database, [&] {
        const StoreResult<qint64> inserted = insertLabel(database, title, sideA, sideB);
        id = inserted.value;
        return inserted.error;
    });
    if (!why.isEmpty())
        return StoreResult<qint64>::failed(why);
    return {id, {}};
}

StoreResult<bool> LabelStore::updateTitle(qint64 id, const QString& title) {
    return changeOne(QStringLiteral("UPDATE \"Label_Index\" SET \"Title\" = ? WHERE \"ID\" = ?"),
                     {sqlText(title), id});
}

StoreResult<bool> LabelStore::remove(qint64 id) {
    return changeOne(QStringLiteral("DELETE FROM \"Label_Index\" WHERE \"ID\" = ?"), {id});
}

QString LabelStore::readingFailure() const {
    return access_ == StoreAccess::Closed ? kNotOpen : QString();
}

QString LabelStore::writingFailure() const {
    switch (access_) {
    case StoreAccess::Closed:
        return kNotOpen;
    case StoreAccess::ReadOnly:
        return QStringLiteral("%1 は読み取り専用で開いているため、変更できません")
            .arg(QFileInfo(path_).fileName());
    case StoreAccess::ReadWrite:
        break;
    }
    return {};
}

StoreResult<std::optional<LabelRecord>> LabelStore::selectOne(const QString& tail,
                                                              const QVariantList& values) {
    if (QString why = readingFailure(); !why.isEmpty())
        return OptionalRecord::failed(why);
    QSqlQuery query(connection_.database());
    if (!bindAndRun(query, kSelect + tail, values))
        return OptionalRecord::failed(describeSqlError(query.lastError()));
    if (!query.next()) {
        // next() is also false when reading the row failed, which is not "no record".
        if (query.lastError().isValid())
            return OptionalRecord::failed(describeSqlError(query.lastError()));
        return {};
    }
    return {LabelRecord{query.value(0).toLongLong(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString()},
            {}};
}

StoreResult<bool> LabelStore::changeOne(const QString& statement, const QVariantList& values) {
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<bool>::failed(why);
    QSqlDatabase& database = connection_.database();
    bool changed = false;
    const QString why = inWriteTransaction(database, [&] {
        QSqlQuery query(database);
        if (!bindAndRun(query, statement, values))
            return describeSqlError(query.lastError());
        changed = query.numRowsAffected() > 0;
        return QString();
    });
    if (!why.isEmpty())
        return StoreResult<bool>::failed(why);
    return {changed, {}};
}

} // namespace plimo
