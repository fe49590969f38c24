// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_cursor.h"

namespace plimo {

// Moves one optional current record through the store. Read results are taken over by moveTo,
// where an answer without a record clears current_, or by moveIfFound, where it keeps the old one;
// both leave current_ alone on an error. Returned strings are empty on success and carry the
// store's error otherwise. Neighbours are looked up by the current record's id, not by a row
// number.
QString RecordCursor::moveTo(const StoreResult<std::optional<LabelRecord>>& found) {
    if (!found.ok())
        return found.error;
    current_ = found.value;
    return {};
}

QString RecordCursor::moveIfFound(const StoreResult<std::optional<LabelRecord>>& found) {
    if (!found.ok())
        return found.error;
    if (found.value)
        current_ = found.value;
    return {};
}

QString RecordCursor::moveFirst() {
    if (isEmptyView())
        return {};
    return moveTo(store_.first());
}

QString RecordCursor::moveLast() {
    if (isEmptyView())
        return {};
    return moveTo(store_.last());
}

QString RecordCursor::moveNext() {
    // Past the end there is nothing further on.
    if (isEmptyView() || !current_)
        return {};
    return moveIfFound(store_.next(current_->id));
}

QString RecordCursor::movePrevious() {
    if (isEmptyView())
        return {};
    if (!current_)
        return moveLast();
    return moveIfFound(store_.previous(current_->id));
}

QString RecordCursor::findFirst(const QString& text) {
    if (isEmptyView())
        return {};
    return moveTo(store_.findFirst(text));
}

QString RecordCursor::findNext(const QString& text) {
    if (isEmptyView() || !current_)
        return {};
    // Because this goes through moveTo, a miss clears current_, and a further findNext returns at
    // the check above until another move makes a record current.
    return moveTo(store_.findNext(text, current_->id));
}

StoreResult<bool> RecordCursor::writeTitle(const QString& title) {
    if (!current_)
        return {false, {}};
    const StoreResult<bool> written = store_.updateTitle(current_->id, title);
    // The copy follows only a confirmed write: writeTitleOverShown hands current_->title to the
    // store as the title to expect, so a title that was never stored must not get in here.
    if (written.ok() && written.value)
        current_->title = title;
    return written;
}

StoreResult<TitleWrite> RecordCursor::writeTitleOverShown(const QString& title) {
    if (!current_)
        return {TitleWrite::Gone, {}};
    const StoreResult<TitleWrite> written =
        store_.replaceTitle(current_->id, current_->title, title);
    if (written.ok() && written.value == TitleWrite::Written)
        current_->title = title;
    return written;
}

QString RecordCursor::refresh() {
    if (isEmptyView() || !current_)
        return {};
    const StoreResult<std::optional<LabelRecord>> again = store_.record(current_->id);
    if (!again.ok())
        return again.error;
    if (again.value) {
        current_ = again.value;
        return {};
    }
    // The id in current_ still marks the place of the deleted record. With ids 3, 5, 8 and 5
    // deleted, 8 becomes current; with 8 deleted, nothing follows and the last record, 3, is
    // taken.
    const StoreResult<std::optional<LabelRecord>> after = store_.next(current_->id);
    if (!after.ok())
        return after.error;
    if (after.value) {
        current_ = after.value;
        return {};
    }
    return moveTo(store_.last());
}

QString RecordCursor::add(const LabelRecord& texts) {
    return add(texts, {});
}

QString RecordCursor::add(const LabelRecord& texts,
                          const std::function<QString(qint64 id)>& alongside) {
    const StoreResult<qint64> added = store_.add(texts.title, texts.sideA, texts.sideB, alongside);
    if (!added.ok())
        return added.error;
    // The error from moveLast is not passed on, since a non-empty answer from add means that
    // nothing was stored.
    if (!moveLast().isEmpty()) {
        // The record is stored; it stands for the last one while the view cannot be read.
        current_ = texts;
        // Later moves and writes look the record up by id, so the copy needs the stored key, not
        // the id that came with texts.
        current_->id = added.value;
    }
    return {};
}

QString RecordCursor::removeCurrent() {
    if (!current_)
        return {};
    const StoreResult<bool> removed = store_.remove(current_->id);
    if (!removed.ok())
        return removed.error;
    // Cleared before the move, so that a failed read cannot leave the deleted record current.
    current_.reset();
    return moveFirst();
}

StoreResult<std::optional<LabelRecord>> RecordCursor::reread() const {
    if (!current_ || isEmptyView())
        return {};
    return store_.record(current_->id);
}

StoreResult<RecordPosition> RecordCursor::position() const {
    if (isEmptyView())
        return {};
    const StoreResult<qint64> total = store_.count();
    if (!total.ok())
        return StoreResult<RecordPosition>::failed(total.error);
    if (!current_)
        return {{0, total.value}, {}};
    const StoreResult<qint64> before = store_.positionOf(current_->id);
    if (!before.ok())
        return StoreResult<RecordPosition>::failed(before.error);
    // With 4 records before the current one and 10 in all, this gives 5 / 10.
    return {{before.value + 1, total.value}, {}};
}

} // namespace plimo
