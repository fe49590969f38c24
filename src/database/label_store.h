// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/file_system_kind.h"
#include "database/label_record.h"
#include "database/label_table.h"
#include "database/sqlite_connection.h"
#include "database/store_location.h"
#include "database/store_result.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace plimo {

enum class StoreAccess { Closed, ReadWrite, ReadOnly };

// What a title written only over the title that was shown met.
enum class TitleWrite { Written, Gone, ChangedElsewhere };

struct StoreOpening {
    StoreAccess access = StoreAccess::Closed;
    // Empty when the store is open for reading and writing; otherwise why it is not, one line
    // that names the file, for the window to show.
    QString message;
    // Something the user may want to know of a store open for reading and writing: that it lies
    // on a network file system, and so is kept without WAL. Empty otherwise.
    QString notice;
};

// The label database: the table "Label_Index" in one SQLite file, or in a PostgreSQL database
// that several machines share, seen as one view in the order of its keys. Nothing is held in
// memory but the one record asked for, so a view of 100,000 records costs no more than one of
// ten. Every call reads the store anew, so changes made by another copy of the program are seen
// at once; every change is one transaction.
class LabelStore {
public:
    LabelStore() = default;
    ~LabelStore();
    LabelStore(const LabelStore&) = delete;
    LabelStore& operator=(const LabelStore&) = delete;

    // Opens the file at path, creating it and its table when missing, in WAL mode so that other
    // copies of the program can read while one writes; a lock held by another copy is waited for
    // up to busyTimeoutMs by the store's work, and up to kOpeningBusyTimeoutMs (at most
    // busyTimeoutMs) by the opening. A file that exists but cannot be written is opened read-only.
    // A table another tool made without the key "ID" is seen in the order of SQLite's rowid, and
    // works as any other; one that lacks a text column the program needs is opened read-only, and
    // nothing is ever written into it.
    // On a network file system the store uses SQLite's rollback journal instead of WAL, which
    // needs memory shared between the copies, and the opening's notice says so.
    StoreOpening open(const QString& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Opens the store at location: a file as above, or the table "Label_Index" of a PostgreSQL
    // database, made there when missing (with the key "ID" the server numbers). A server that
    // cannot be reached, or a login it refuses, leaves the store closed with the reason; a table
    // this user may not write, or one another tool made without the key or a text column, is
    // opened read-only. A connection the server dropped is made again at the next call.
    StoreOpening open(const StoreLocation& location, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Where open learns the kind of file system; statfs unless a test says otherwise.
    void setFileSystemProbe(FileSystemTypeProbe probe) { fileSystemProbe_ = std::move(probe); }
    void close();

    StoreAccess access() const { return access_; }
    // Whether the store is open for less than it could be for a reason that may pass: it could
    // not be opened at all, or only for reading while another program held it locked.
    bool mayOpenBetterLater() const { return access_ == StoreAccess::Closed || readOnlyWhileBusy_; }
    const QString& path() const { return path_; }
    const StoreLocation& location() const { return location_; }
    StoreEngine engine() const { return location_.engine; }
    // What messages and the window call the store: the file's name, or the URI of the database.
    QString name() const;
    // The connection the store works on, for what add writes beside a record in its
    // transaction.
    QSqlDatabase& database();

    StoreResult<qint64> count();
    // The record at a 0-based position of the view, if there is one.
    StoreResult<std::optional<LabelRecord>> recordAt(qint64 position);
    // The 0-based position in the view that the record with key id has (or would have).
    StoreResult<qint64> positionOf(qint64 id);
    StoreResult<std::optional<LabelRecord>> record(qint64 id);
    StoreResult<std::optional<LabelRecord>> first();
    StoreResult<std::optional<LabelRecord>> last();
    StoreResult<std::optional<LabelRecord>> next(qint64 id);
    StoreResult<std::optional<LabelRecord>> previous(qint64 id);

    // The first record, or the first one after the record with key afterId, whose title matches
    // the pattern '%' text '%' as SQLite's LIKE does: '%' and '_' in text keep their meaning as
    // wildcards, and a title without value never matches. Letters of every script match in
    // either case, and full-width Latin letters and digits match their ASCII forms
    // (title_match.h).
    StoreResult<std::optional<LabelRecord>> findFirst(const QString& text);
    StoreResult<std::optional<LabelRecord>> findNext(const QString& text, qint64 afterId);

    // Appends a record at the end of the view; returns its key.
    StoreResult<qint64> add(const QString& title, const QString& sideA, const QString& sideB);
    // The same, with more written in the same transaction once the record's key is known: when
    // alongside fails, the record is not stored either.
    StoreResult<qint64> add(const QString& title, const QString& sideA, const QString& sideB,
                            const std::function<QString(qint64 id)>& alongside);
    // Both say false when there is no record with key id (another copy may have deleted it).
    StoreResult<bool> updateTitle(qint64 id, const QString& title);
    // Writes title only while the record still holds shownTitle (a title without value counts as
    // empty), in one transaction: another copy's change is never overwritten unasked.
    StoreResult<TitleWrite> replaceTitle(qint64 id, const QString& shownTitle,
                                         const QString& title);
    StoreResult<bool> remove(qint64 id);

    // SQLite's PRAGMA data_version: it changes when another connection, another copy of the
    // program, has committed a change to the file since the last call. On PostgreSQL the number
    // of the changes to "Label_Index" less the ones made here, which works the same way; where
    // the server has no such number, every call gives a new one.
    StoreResult<qint64> dataVersion();

private:
    StoreOpening openWaiting(const QString& path, int busyTimeoutMs);
    StoreOpening openOnServer(const StoreLocation& location);
    bool onServer() const { return location_.engine == StoreEngine::Postgres; }
    // Describes a failure; a lost connection is made again at the start of the next call.
    QString describe(const QSqlError& error);
    QString reconnectIfLost();
    QString serverTransaction(const std::function<QString()>& body);
    QString refusalOfServerText(const QStringList& texts) const;
    QString openForWriting(int busyTimeoutMs, bool existed, bool& foreignTable,
                           const QString& networkName);
    void takeShape(const TableShape& shape);
    QString withKey(const QString& statement) const;
    QString openForReading(int busyTimeoutMs);
    QString readingFailure();
    QString writingFailure();
    StoreResult<std::optional<LabelRecord>> selectOne(const QString& tail,
                                                      const QVariantList& values);
    StoreResult<bool> changeOne(const QString& statement, const QVariantList& values);
    // Runs body in a write transaction, the first of them making the store ready as the
    // program's own stores are.
    QString inTransaction(const std::function<QString()>& body);

    SqliteConnection connection_;
    StoreLocation location_;
    QSqlDatabase server_;
    QString serverConnectionName_;
    bool connectionLost_ = false;
    // Whether the server keeps the number of changes; the changes made here, which dataVersion
    // leaves out; and the number given where the server keeps none.
    bool serverCountsChanges_ = false;
    qint64 ownChanges_ = 0;
    // Whether the transaction under way changed rows of "Label_Index".
    bool changedRows_ = false;
    qint64 uncountedVersion_ = 0;
    StoreAccess access_ = StoreAccess::Closed;
    bool readOnlyWhileBusy_ = false;
    QString path_;
    FileSystemTypeProbe fileSystemProbe_ = fileSystemTypeOf;
    TableShape shape_;
    // The key of a record in the statements, and what they read the rows from: the table, or the
    // rows numbered in their order where they have no key.
    QString key_;
    QString source_;
    // Whether the store has the indexes and the journal mode that the program gives its stores.
    bool prepared_ = false;
    QString networkName_;
    // The count of the records, as it was at that data_version and as the changes made here left
    // it; none when it must be counted again.
    std::optional<qint64> countedVersion_;
    qint64 count_ = 0;
    QString select_;
    QString positionOf_;
};

} // namespace plimo
