// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/library_store.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QSet>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plimo {

class LibraryThumbnails;

// A thread of its own with a store connection of its own: the store is used only on the thread
// that opened it, and a slow server or a long walk through a folder must not hold the window.
// Jobs run one after the other, in the order they were posted.
class LibraryWorker final {
public:
    LibraryWorker();
    ~LibraryWorker(); // waits for the job that runs, drops those not started
    LibraryWorker(const LibraryWorker&) = delete;
    LibraryWorker& operator=(const LibraryWorker&) = delete;

    void post(std::function<void(LibraryStore&)> job);

private:
    QThread thread_;
    QObject* context_ = nullptr;
    std::unique_ptr<LibraryStore> store_;
    std::shared_ptr<std::atomic<bool>> stopping_;
};

// Runs answer on receiver's thread (the window's), unless receiver is gone by then.
void answerOn(QObject* receiver, std::function<void()> answer);

// The columns of the list and of the search's answers.
enum class LibraryColumn { Picture, Title, Tape, Dates, Songs, Added, Count };
enum class MatchColumn { Picture, Title, Where, Line, File, Count };

// Every label of the library, read a page at a time as the view shows its rows: a library of
// 100,000 labels opens at once, holds only the pages seen lately, and sorts in the store.
class LibraryListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kPageRows = 200;
    // The pages kept: what a tall window shows many times over.
    static constexpr int kKeptPages = 40;

    explicit LibraryListModel(LibraryThumbnails& thumbnails, QObject* parent = nullptr);
    ~LibraryListModel() override;

    // Opens the store on the model's own thread; opened() says how it went.
    void open(const StoreLocation& location);
    // Counts again and reads the pages anew, after an addition or a deletion.
    void reload();
    bool isOpen() const { return open_; }
    qint64 total() const { return total_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The row's label once its page has arrived.
    std::optional<LibraryEntry> entryAt(int row) const;

signals:
    // problem is empty when the store opened.
    void opened(const QString& problem);
    // A page or the count could not be read.
    void failed(const QString& problem);
    void reloaded();

private:
    void requestPage(int page) const;
    void takePage(quint64 generation, int page, StoreResult<std::vector<LibraryEntry>> result);
    void takeCount(quint64 counting, StoreResult<qint64> result);

    LibraryThumbnails& thumbnails_;
    LibrarySort sort_ = LibrarySort::Added;
    bool descending_ = true;
    bool open_ = false;
    qint64 total_ = 0;
    // Raised at every reset, so that a page asked for before it is dropped when it comes.
    quint64 generation_ = 0;
    // Raised at each opening and count; a sort meanwhile changes the pages, not the count.
    quint64 counting_ = 0;
    mutable QCache<int, std::vector<LibraryEntry>> pages_{kKeptPages};
    mutable QSet<int> pending_;
    // Last: its thread ends before the rest of the model goes.
    std::unique_ptr<LibraryWorker> worker_;
};

// The search's answers: the label, and where its line matched.
class LibraryMatchModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit LibraryMatchModel(LibraryThumbnails& thumbnails, QObject* parent = nullptr);

    void setMatches(std::vector<LibraryMatch> matches);
    const std::vector<LibraryMatch>& matches() const { return matches_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    LibraryThumbnails& thumbnails_;
    std::vector<LibraryMatch> matches_;
};

// How a match's place is shown: タイトル, A面, B面.
QString whereCaption(LibraryWhere where);

} // namespace plimo
