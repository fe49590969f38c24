// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_model.h"

#include "database/library_thumbnails.h"
#include "database/store_location.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <climits>

namespace plimo {

// Feeds the library's list and its search results to Qt views, with the list's store kept on a
// thread of its own. LibraryWorker runs posted jobs one after another there, and answerOn carries
// each result back to the model's thread. LibraryListModel knows only the number of rows at first
// and fetches pages when a cell is asked for. Two counters sort out late answers: counting_ for
// opens and counts, generation_ for pages, each raised when earlier answers no longer apply.
// LibraryMatchModel simply holds its matches in memory.
LibraryWorker::LibraryWorker()
    : store_(std::make_unique<LibraryStore>()),
      stopping_(std::make_shared<std::atomic<bool>>(false)) {
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("library"));
    thread_.start();
}

// The order is what makes this work: the flag turns waiting jobs into no-ops, the queued closing
// job runs behind them, and wait() returns once the thread has ended. Only then can context_ be
// deleted from here.
LibraryWorker::~LibraryWorker() {
    stopping_->store(true);
    // The connection belongs to the thread: it is closed there, after the job that runs, and
    // the jobs still waiting do nothing.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            store_.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    thread_.wait();
    delete context_;
}

// May be called from the model's thread; the job runs later on the worker's. The plain store
// pointer stays valid because the destructor queues the store's end behind every job posted
// before. The flag is read when a job starts, so a job already running is not cut short.
void LibraryWorker::post(std::function<void(LibraryStore&)> job) {
    QMetaObject::invokeMethod(
        context_,
        [store = store_.get(), stopping = stopping_, job = std::move(job)] {
            if (!stopping->load())
                job(*store);
        },
        Qt::QueuedConnection);
}

// The answer runs in the receiver's thread, from its event loop. Qt drops it if the receiver is
// destroyed first, but the receiver must still exist when this is called.
void answerOn(QObject* receiver, std::function<void()> answer) {
    QMetaObject::invokeMethod(receiver, std::move(answer), Qt::QueuedConnection);
}

namespace {

QString addedText(const QDateTime& added) {
    return added.isValid() ? added.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                           : QString();
}

// Line breaks would make a row as tall as the title.
QString oneLine(const QString& text) {
    QString line = text;
    // The pair goes first: "A\r\nB" becomes "A B", where replacing the two characters one by one
    // would leave two spaces.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

} // namespace

QString whereCaption(LibraryWhere where) {
    switch (where) {
    case LibraryWhere::Title:
        return QCoreApplication::translate("plimo::LibraryModel", "タイトル");
    case LibraryWhere::SideA:
        return QCoreApplication::translate("plimo::LibraryModel", "A面");
    case LibraryWhere::SideB:
        return QCoreApplication::translate("plimo::LibraryModel", "B面");
    }
    return {};
}

LibraryListModel::LibraryListModel(LibraryThumbnails& thumbnails, QObject* parent)
    : QAbstractTableModel(parent), thumbnails_(thumbnails),
      worker_(std::make_unique<LibraryWorker>()) {
    // The signal is taken without saying which label was drawn, so the first column of all rows is
    // refreshed, for the picture only. Without rows there is no valid index to name.
    connect(&thumbnails_, &LibraryThumbnails::drawn, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    });
}

// Ends the worker while the model is still whole: a job still running calls answerOn with this
// model, so the thread has to be finished before the base classes are destroyed.
LibraryListModel::~LibraryListModel() {
    worker_.reset();
}

// Empties the list at once, so no row of the old library is shown while the new one opens. The
// outcome arrives later through opened, with an empty text for success.
void LibraryListModel::open(const StoreLocation& location) {
    beginResetModel();
    open_ = false;
    total_ = 0;
    ++generation_;
    pages_.clear();
    pending_.clear();
    endResetModel();
    // Numbers this request. If a second open follows before the first has answered, the first
    // comes back with the older number and is dropped.
    const quint64 counting = ++counting_;
    worker_->post([this, location, counting](LibraryStore& store) {
        // Closing and opening both happen on the worker's thread, since a QSqlDatabase connection
        // may only be used by the thread that made it.
        store.close();
        const QString problem = store.open(location);
        StoreResult<qint64> counted;
        if (problem.isEmpty())
            counted = store.count();
        answerOn(this, [this, counting, problem, counted] {
            if (counting != counting_)
                return;
            if (!problem.isEmpty()) {
                emit opened(problem);
                return;
            }
            open_ = true;
            // The rows are in place before opened is emitted, so reloaded comes before it when the
            // count succeeds.
            takeCount(counting, counted);
            emit opened(counted.ok() ? QString() : counted.error);
        });
    });
}

// Counts again without clearing first: the old rows stay visible until the new count arrives. Does
// nothing before a library has been opened.
void LibraryListModel::reload() {
    if (!open_)
        return;
    const quint64 counting = ++counting_;
    worker_->post([this, counting](LibraryStore& store) {
        StoreResult<qint64> counted = store.count();
        answerOn(this, [this, counting, counted] { takeCount(counting, counted); });
    });
}

// A count that fails leaves the rows and pages as they were. One that succeeds resets the model,
// even if the number is the same, because the contents may have changed.
void LibraryListModel::takeCount(quint64 counting, StoreResult<qint64> result) {
    if (counting != counting_)
        return;
    if (!result.ok()) {
        emit failed(result.error);
        return;
    }
    beginResetModel();
    total_ = result.value;
    // The pages on their way were read before the store changed.
    ++generation_;
    pages_.clear();
    pending_.clear();
    endResetModel();
    emit reloaded();
}

int LibraryListModel::rowCount(const QModelIndex& parent) const {
    // Qt numbers rows with int, so a larger total is cut at INT_MAX.
    return parent.isValid() ? 0 : int(std::min<qint64>(total_, INT_MAX));
}

int LibraryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(LibraryColumn::Count);
}

// Nothing is returned for a row whose page is not loaded; the page is then requested, and its
// dataChanged makes the view ask again. The entry is handed out as a copy, so it outlives the
// page.
std::optional<LibraryEntry> LibraryListModel::entryAt(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // If a page held 100 rows, row 250 would be place 50 of page 2.
    const int page = row / kPageRows;
    const std::vector<LibraryEntry>* entries = pages_.object(page);
    if (!entries) {
        requestPage(page);
        return std::nullopt;
    }
    const auto at = std::size_t(row % kPageRows);
    // A page can be shorter than the count promised, if the store lost rows after it was counted.
    if (at >= entries->size())
        return std::nullopt;
    return (*entries)[at];
}

void LibraryListModel::requestPage(int page) const {
    // A view asks for many cells of the same page before it arrives; pending_ makes that one
    // request.
    if (pending_.contains(page))
        return;
    pending_.insert(page);
    // Views read through const methods, but the answer has to change the model.
    auto* self = const_cast<LibraryListModel*>(this);
    // The values are copied here, in the model's thread, so that the job does not read members
    // that may change meanwhile.
    const quint64 generation = generation_;
    const LibrarySort sort = sort_;
    const bool descending = descending_;
    worker_->post([self, generation, page, sort, descending](LibraryStore& store) {
        StoreResult<std::vector<LibraryEntry>> result =
            store.entries(qint64(page) * kPageRows, kPageRows, sort, descending);
        answerOn(self, [self, generation, page, result = std::move(result)]() mutable {
            self->takePage(generation, page, std::move(result));
        });
    });
}

void LibraryListModel::takePage(quint64 generation, int page,
                                StoreResult<std::vector<LibraryEntry>> result) {
    // Tested before pending_ is touched: the set was cleared with the new generation, and the page
    // number in it may now stand for a newer request.
    if (generation != generation_)
        return;
    // Also done for a failed page, so that the next look at one of its rows requests it again.
    pending_.remove(page);
    if (!result.ok()) {
        emit failed(result.error);
        return;
    }
    pages_.insert(page, new std::vector<LibraryEntry>(std::move(result.value)));
    const int first = page * kPageRows;
    // The last page may be partly filled: with pages of 100 and 250 rows, page 2 covers rows 200
    // to 249.
    const int last = std::min(rowCount(), first + kPageRows) - 1;
    if (last >= first)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

QVariant LibraryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto column = LibraryColumn(index.column());
    if (role == Qt::TextAlignmentRole && column == LibraryColumn::Songs)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Other roles are turned away before entryAt, which would otherwise request a page for an
    // answer that needs none.
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ToolTipRole)
        return {};
    const std::optional<LibraryEntry> entry = entryAt(index.row());
    // While a page is on its way, the title column shows a "…" and the other cells stay empty.
    if (!entry)
        return role == Qt::DisplayRole && column == LibraryColumn::Title ? QStringLiteral("…")
                                                                         : QVariant();
    if (role == Qt::DecorationRole) {
        if (column != LibraryColumn::Picture)
            return {};
        const QImage picture = thumbnails_.picture(entry->id);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    if (role == Qt::ToolTipRole)
        return entry->fileName.isEmpty() ? QVariant() : QVariant(entry->fileName);
    switch (column) {
    case LibraryColumn::Title:
        return oneLine(entry->title);
    case LibraryColumn::Tape:
        return oneLine(entry->tape);
    case LibraryColumn::Dates:
        return oneLine(entry->dates);
    case LibraryColumn::Songs:
        return entry->songCount;
    case LibraryColumn::Added:
        return addedText(entry->addedAt);
    case LibraryColumn::Picture:
    case LibraryColumn::Count:
        break;
    }
    return {};
}

QVariant LibraryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (LibraryColumn(section)) {
    case LibraryColumn::Picture:
        return tr("カード");
    case LibraryColumn::Title:
        return tr("タイトル");
    case LibraryColumn::Tape:
        return tr("テープ");
    case LibraryColumn::Dates:
        return tr("日付");
    case LibraryColumn::Songs:
        return tr("曲数");
    case LibraryColumn::Added:
        return tr("追加日");
    case LibraryColumn::Count:
        break;
    }
    return {};
}

// The store does the sorting: this only notes the order and throws away the loaded pages, which
// come back in the new order as they are looked at. The number of rows does not change, so nothing
// is counted again.
void LibraryListModel::sort(int column, Qt::SortOrder order) {
    LibrarySort sort = sort_;
    switch (LibraryColumn(column)) {
    case LibraryColumn::Title:
        sort = LibrarySort::Title;
        break;
    case LibraryColumn::Tape:
        sort = LibrarySort::Tape;
        break;
    case LibraryColumn::Dates:
        sort = LibrarySort::Dates;
        break;
    case LibraryColumn::Songs:
        sort = LibrarySort::Songs;
        break;
    case LibraryColumn::Added:
        sort = LibrarySort::Added;
        break;
    case LibraryColumn::Picture:
    case LibraryColumn::Count:
        // A picture has no order: the list stays as it is.
        return;
    }
    const bool descending = order == Qt::DescendingOrder;
    // Choosing the order already in use would only discard loaded pages.
    if (sort == sort_ && descending == descending_)
        return;
    beginResetModel();
    sort_ = sort;
    descending_ = descending;
    // Pages still on their way are in the old order; the new number makes takePage drop them.
    ++generation_;
    pages_.clear();
    pending_.clear();
    endResetModel();
}

// Uses no worker: the matches arrive complete through setMatches. As in the list, a drawn picture
// refreshes the first column.
LibraryMatchModel::LibraryMatchModel(LibraryThumbnails& thumbnails, QObject* parent)
    : QAbstractTableModel(parent), thumbnails_(thumbnails) {
    connect(&thumbnails_, &LibraryThumbnails::drawn, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    });
}

// Replaces the whole result, so indexes held from the previous search are no longer valid.
void LibraryMatchModel::setMatches(std::vector<LibraryMatch> matches) {
    beginResetModel();
    matches_ = std::move(matches);
    endResetModel();
}

int LibraryMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(matches_.size());
}

int LibraryMatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(MatchColumn::Count);
}

QVariant LibraryMatchModel::data(const QModelIndex& index, int role) const {
    // The row is checked because it indexes matches_ directly.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LibraryMatch& match = matches_[std::size_t(index.row())];
    const auto column = MatchColumn(index.column());
    if (role == Qt::DecorationRole && column == MatchColumn::Picture) {
        // No picture is shown while the image is null; the drawn signal makes the view ask again.
        const QImage picture = thumbnails_.picture(match.id);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case MatchColumn::Title:
        return oneLine(match.title);
    case MatchColumn::Where:
        return whereCaption(match.where);
    case MatchColumn::Line:
        return oneLine(match.line);
    case MatchColumn::File:
        return match.file;
    case MatchColumn::Picture:
    case MatchColumn::Count:
        break;
    }
    return {};
}

QVariant LibraryMatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (MatchColumn(section)) {
    case MatchColumn::Picture:
        return tr("カード");
    case MatchColumn::Title:
        return tr("タイトル");
    case MatchColumn::Where:
        return tr("場所");
    case MatchColumn::Line:
        return tr("一致した行");
    case MatchColumn::File:
        return tr("ファイル");
    case MatchColumn::Count:
        break;
    }
    return {};
}

} // namespace plimo
