// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_store.h"

#include <functional>
#include <optional>

namespace plimo {

// Where the current record stands in the view: number counts from 1, 0 when there is none.
struct RecordPosition {
    qint64 number = 0;
    qint64 total = 0;

    QString text() const { return QStringLiteral("%1 / %2").arg(number).arg(total); }
    bool operator==(const RecordPosition&) const = default;
};

// The current record of the database window's view, as the navigator and the commands move it.
// There is none in an empty view and after a search ran to the end without a match; the view
// then stands past its last record, so that "previous" goes back to the last one. A store that
// could not be opened is an empty view. Every move reads the store anew, so records that another
// copy of the program added or deleted are met as they are now. A move that fails (the store
// busy or broken) leaves the current record as it was and gives the reason.
class RecordCursor {
public:
    explicit RecordCursor(LabelStore& store) : store_(store) {}

    const std::optional<LabelRecord>& current() const { return current_; }
    // No record is current, as after the store was opened anew.
    void clear() { current_.reset(); }

    QString moveFirst();
    QString moveLast();
    // At the last record, the last record stays current.
    QString moveNext();
    // At the first record, the first record stays current.
    QString movePrevious();

    // The first record, or the next after the current one, whose title contains text as a LIKE
    // pattern; without a match there is no current record.
    QString findFirst(const QString& text);
    QString findNext(const QString& text);

    // Writes title into the current record. False when there is none, or when another copy of the
    // program deleted it meanwhile.
    StoreResult<bool> writeTitle(const QString& title);
    // Writes title into the current record only while it still holds the title it had when it
    // became current; Gone when there is none.
    StoreResult<TitleWrite> writeTitleOverShown(const QString& title);
    // Reads the current record anew, after another copy changed the file: one that was deleted
    // gives its place to the record after it, or the last one.
    QString refresh();
    // Appends a record and makes the last record of the view current; a failure means that
    // nothing was stored.
    QString add(const LabelRecord& texts);
    // The same, with more written in the record's transaction once its key is known.
    QString add(const LabelRecord& texts, const std::function<QString(qint64 id)>& alongside);
    // Deletes the current record (one that is already gone is no failure) and makes the first
    // record current.
    QString removeCurrent();
    // The current record as the store holds it now; nothing when another copy deleted it.
    StoreResult<std::optional<LabelRecord>> reread() const;

    StoreResult<RecordPosition> position() const;

private:
    bool isEmptyView() const { return store_.access() == StoreAccess::Closed; }
    QString moveTo(const StoreResult<std::optional<LabelRecord>>& found);
    QString moveIfFound(const StoreResult<std::optional<LabelRecord>>& found);

    LabelStore& store_;
    std::optional<LabelRecord> current_;
};

} // namespace plimo
