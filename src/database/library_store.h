// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/store_result.h"
#include "document/label_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace plimo {

enum class StoreEngine;
struct StoreLocation;

enum class LibraryWhere { Title, SideA, SideB };
// "title", "A", "B": values of the command line's JSON, never translated.
QString whereName(LibraryWhere where);

// One row of the library window's list.
struct LibraryEntry {
    qint64 id = 0;
    QString title;
    QString tape;  // tape length/kind text as the label holds it
    QString dates; // the label's recording dates, as shown on the card
    int songCount = 0;
    QString fileName;  // the file it came from (empty when added from the window)
    QDateTime addedAt; // UTC
};

struct LibraryMatch {
    qint64 id = 0;
    QString title;
    LibraryWhere where = LibraryWhere::Title;
    QString line; // the matching line as the label holds it
    QString file;
};

enum class LibrarySort { Title, Tape, Dates, Songs, Added };

struct LibraryFailure {
    QString file;
    QString reason;
};

struct LibraryAddReport {
    int added = 0;
    int skipped = 0;
    std::vector<LibraryFailure> failed;
};

// Progress of adding files: done and total files; returns false to cancel.
using LibraryProgress = std::function<bool(qint64 done, qint64 total)>;

// The folding both engines search on: NFKC, case fold in every script, half-width katakana to
// full-width, hiragana to katakana. Kept beside every text as its search text.
QString librarySearchText(const QString& text);

// The whole labels of a store, kept beside its Label_Index under the same keys. One connection,
// used on the thread that opened it.
class LibraryStore {
public:
    LibraryStore();
    ~LibraryStore();
    LibraryStore(const LibraryStore&) = delete;
    LibraryStore& operator=(const LibraryStore&) = delete;

    // Empty or a message; creates the tables it needs.
    QString open(const StoreLocation& location);
    void close();

    StoreResult<qint64> count();
    StoreResult<std::vector<LibraryEntry>> entries(qint64 offset, int limit, LibrarySort sort,
                                                   bool descending);
    // Best first; at most limit matches.
    StoreResult<std::vector<LibraryMatch>> search(const QString& text, int limit = 200);
    // The label file bytes (version 2.1) exactly as they were added.
    StoreResult<std::optional<QByteArray>> labelFile(qint64 id);
    // A label already in the library (same content) is not added again: the result is nullopt,
    // which the caller counts as skipped.
    StoreResult<std::optional<qint64>> addLabel(const LabelDocument& document,
                                                const QString& fileName);
    // Files and folders (walked recursively, every label version); cancel stops between files.
    LibraryAddReport addFiles(const QStringList& paths, const LibraryProgress& progress);
    StoreResult<bool> remove(qint64 id);

private:
    StoreResult<std::vector<LibraryMatch>>
    rowsOfKeys(const std::vector<std::pair<qint64, int>>& keys, const QString& foldedText);

    struct State;
    State* state_ = nullptr;
};

// For the database window's データベース追加: records it adds keep the whole label, in the same
// transaction as their Label_Index row.
QString ensureLibraryTables(QSqlDatabase& database, StoreEngine engine);
QString insertWholeLabel(QSqlDatabase& database, StoreEngine engine, qint64 labelIndexId,
                         const LabelDocument& document, const QString& fileName);
// For a title the database window writes over a record's: the whole label kept under the same
// key takes the new title too (its bytes, their hash, the title and its search text), in the
// caller's transaction, so that the library lists, finds and exports what the window shows.
// A store without the library's tables, or a record without a whole label, is left as it is.
QString retitleWholeLabel(QSqlDatabase& database, StoreEngine engine, qint64 labelIndexId,
                          const QString& title);

} // namespace plimo
