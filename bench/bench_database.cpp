// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "command_harness.h"

#include "database/database_commands.h"
#include "database/database_window.h"
#include "database/label_store.h"
#include "database/label_table.h"
#include "database/sqlite_connection.h"
#include "document/command_slots.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace plimo::bench {

namespace {

constexpr int kRecords = 100000;
// The title searched for stands twice near the end: a search from the start finds the first,
// one onward from there the second.
constexpr int kFirstMatch = 99500;
constexpr int kSecondMatch = 99900;
const QString kSearched = QStringLiteral("最後の夏");
const QString kNowhere = QStringLiteral("どこにもない題名");

QString titleOf(int number) {
    if (number == kFirstMatch || number == kSecondMatch)
        return QStringLiteral("%1 %2 Last summer").arg(kSearched).arg(number);
    return QStringLiteral("ｶｾｯﾄ %1 夏のドライブ\r\nSummer drive")
        .arg(number, 6, 10, QLatin1Char('0'));
}

// A store at path made by the program's own store, then filled with records of song lists of
// songLines lines in one transaction, with the import's statement.
void makeFilledStore(const QString& path, int records, int songLines) {
    {
        LabelStore store;
        if (store.open(path).access != StoreAccess::ReadWrite)
            fail(QStringLiteral("cannot make ") + path);
    }
    QList<AccessLabelRow> rows;
    rows.reserve(records);
    const QString sideA = songList(QLatin1Char('A'), songLines);
    const QString sideB = songList(QLatin1Char('B'), songLines);
    for (int n = 1; n <= records; ++n)
        rows.append({titleOf(n), sideA, sideB});
    SqliteConnection connection;
    if (const QString why = connection.open(path, sqliteOptions(kDefaultBusyTimeoutMs));
        !why.isEmpty())
        fail(why);
    QSqlDatabase& database = connection.database();
    if (const QString why =
            inWriteTransaction(database, [&] { return appendAccessRows(database, rows); });
        !why.isEmpty())
        fail(why);
}

// The store of 100,000 labels, each with song lists of 12 lines, in a scratch working directory:
// made by the program's own store, then filled in one transaction with the import's statement.
struct LabelDatabase {
    ScratchDirectory folder;

    LabelDatabase() { makeFilledStore(kStoreFileName, kRecords, 12); }
};

LabelDatabase& labelDatabase() {
    return shared<LabelDatabase>();
}

struct OpenStore {
    LabelStore store;
    OpenStore() {
        labelDatabase();
        if (store.open(kStoreFileName).access != StoreAccess::ReadWrite)
            fail(QStringLiteral("cannot open ") + kStoreFileName);
        const StoreResult<qint64> count = store.count();
        if (!count.ok() || count.value < kRecords)
            fail(QStringLiteral("the store holds too few records"));
    }
};

LabelStore& openStore() {
    return shared<OpenStore>().store;
}

void requireTitle(benchmark::State& state, const StoreResult<std::optional<LabelRecord>>& found,
                  int number) {
    if (!found.ok() || !found.value || found.value->title != titleOf(number))
        state.SkipWithError("the search found the wrong record");
}

void BM_StoreFindFirst(benchmark::State& state) {
    LabelStore& store = openStore();
    for (auto _ : state)
        requireTitle(state, store.findFirst(kSearched), kFirstMatch);
}
BENCHMARK(BM_StoreFindFirst)->Unit(benchmark::kMillisecond);

void BM_StoreFindNext(benchmark::State& state) {
    LabelStore& store = openStore();
    const StoreResult<std::optional<LabelRecord>> first = store.findFirst(kSearched);
    if (!first.ok() || !first.value)
        fail(QStringLiteral("no first match"));
    for (auto _ : state)
        requireTitle(state, store.findNext(kSearched, first.value->id), kSecondMatch);
}
BENCHMARK(BM_StoreFindNext)->Unit(benchmark::kMillisecond);

// The longest search: every title is read and none matches.
void BM_StoreFindNoMatch(benchmark::State& state) {
    LabelStore& store = openStore();
    for (auto _ : state) {
        const StoreResult<std::optional<LabelRecord>> found = store.findFirst(kNowhere);
        if (!found.ok() || found.value)
            state.SkipWithError("a title matched that none has");
    }
}
BENCHMARK(BM_StoreFindNoMatch)->Unit(benchmark::kMillisecond);

// The same, with a search text in full-width letters and accented capitals, which every title's
// Latin part is folded to meet.
void BM_StoreFindNoMatchFolded(benchmark::State& state) {
    LabelStore& store = openStore();
    for (auto _ : state) {
        const StoreResult<std::optional<LabelRecord>> found =
            store.findFirst(QStringLiteral("ＳＵＭＭＥＲ ÉTÉ"));
        if (!found.ok() || found.value)
            state.SkipWithError("a title matched that none has");
    }
}
BENCHMARK(BM_StoreFindNoMatchFolded)->Unit(benchmark::kMillisecond);

// Each add and each delete is its own transaction, committed to the disk as the window makes it.
void BM_StoreAdd(benchmark::State& state) {
    LabelStore& store = openStore();
    const LabelDocument document = labelWithSongs(30);
    std::vector<qint64> added;
    for (auto _ : state) {
        const StoreResult<qint64> id =
            store.add(document.title, document.sideASongs, document.sideBSongs);
        if (!id.ok())
            state.SkipWithError("the add failed");
        added.push_back(id.value);
    }
    for (const qint64 id : added)
        store.remove(id);
}
BENCHMARK(BM_StoreAdd)->Unit(benchmark::kMillisecond);

void BM_StoreRemove(benchmark::State& state) {
    LabelStore& store = openStore();
    const LabelDocument document = labelWithSongs(30);
    for (auto _ : state) {
        state.PauseTiming();
        const StoreResult<qint64> id =
            store.add(document.title, document.sideASongs, document.sideBSongs);
        state.ResumeTiming();
        const StoreResult<bool> removed = store.remove(id.value);
        if (!id.ok() || !removed.ok() || !removed.value)
            state.SkipWithError("the delete failed");
    }
}
BENCHMARK(BM_StoreRemove)->Unit(benchmark::kMillisecond);

// The database window over a stand-in for the main window, as its command opens it.
struct WindowHarness : test::CommandHarness<> {
    QWidget mainWindow;

    WindowHarness() {
        labelDatabase();
        mainWindow.setObjectName(QStringLiteral("frmMain"));
        context.window = &mainWindow;
        registerDatabaseCommands(commandSlots);
        state.document = labelWithSongs(30);
    }

    DatabaseWindow* open() {
        commandSlots.run(CommandSlot::Database, context);
        return window();
    }
    DatabaseWindow* window() const {
        return mainWindow.findChild<DatabaseWindow*>(QStringLiteral("frmDataBase"));
    }
    void close() {
        commandSlots.run(CommandSlot::CloseDatabaseWindow, context);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(const char* name) const {
        window()->findChild<QAbstractButton*>(QLatin1String(name))->click();
    }
    void setSearchText(const QString& text) const {
        window()->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(text);
    }
    QString shownTitle() const {
        const std::optional<LabelRecord>& current = window()->currentRecord();
        return current ? current->title : QString();
    }
};

WindowHarness& openWindow() {
    WindowHarness& harness = shared<WindowHarness>();
    if (!harness.window() && !harness.open())
        fail(QStringLiteral("the database window did not open"));
    return harness;
}

void requireShown(benchmark::State& state, const WindowHarness& harness, const QString& title) {
    if (harness.shownTitle() != title)
        state.SkipWithError("the window shows the wrong record");
    if (!harness.messages.shown.empty())
        state.SkipWithError("the window showed a message");
}

// From the click to the record shown, its place in the view counted and the navigator set.
void BM_WindowSearchFromStart(benchmark::State& state) {
    WindowHarness& harness = openWindow();
    harness.setSearchText(kSearched);
    for (auto _ : state)
        harness.click("Command5");
    requireShown(state, harness, titleOf(kFirstMatch));
}
BENCHMARK(BM_WindowSearchFromStart)->Unit(benchmark::kMillisecond);

void BM_WindowSearchOnward(benchmark::State& state) {
    WindowHarness& harness = openWindow();
    harness.setSearchText(kSearched);
    for (auto _ : state) {
        state.PauseTiming();
        harness.click("Command5");
        state.ResumeTiming();
        harness.click("Command1");
    }
    requireShown(state, harness, titleOf(kSecondMatch));
}
BENCHMARK(BM_WindowSearchOnward)->Unit(benchmark::kMillisecond);

// "データベース追加" with the label's texts; the new record is shown as the last one.
void BM_WindowAdd(benchmark::State& state) {
    WindowHarness& harness = openWindow();
    for (auto _ : state)
        harness.click("Command2");
    requireShown(state, harness, harness.state.document.title);
    // The other figures are for 100,000 records.
    LabelStore& store = openStore();
    while (store.count().value > kRecords) {
        const StoreResult<std::optional<LabelRecord>> last = store.last();
        if (!last.value || !store.remove(last.value->id).ok())
            fail(QStringLiteral("cannot take the added records out again"));
    }
}
BENCHMARK(BM_WindowAdd)->Unit(benchmark::kMillisecond);

// "データベース削除" of the record just added; the first record is shown after it.
void BM_WindowDelete(benchmark::State& state) {
    WindowHarness& harness = openWindow();
    for (auto _ : state) {
        state.PauseTiming();
        harness.click("Command2");
        state.ResumeTiming();
        harness.click("Command4");
    }
    requireShown(state, harness, titleOf(1));
}
BENCHMARK(BM_WindowDelete)->Unit(benchmark::kMillisecond);

// A store of a million labels beside the big one, with short song lists, and its window: the
// window's add and delete must not grow with the size of the store.
struct MillionRecordWindow {
    static constexpr int kMillion = 1000000;
    test::CommandHarness<> harness;
    QWidget mainWindow;
    DatabaseWindow* window = nullptr;

    MillionRecordWindow() {
        labelDatabase();
        const QString path = QStringLiteral("million.sqlite");
        makeFilledStore(path, kMillion, 2);
        auto store = std::make_unique<LabelStore>();
        if (store->open(path).access != StoreAccess::ReadWrite)
            fail(QStringLiteral("cannot open ") + path);
        mainWindow.setObjectName(QStringLiteral("frmMain"));
        harness.context.window = &mainWindow;
        harness.state.document = labelWithSongs(30);
        window = new DatabaseWindow(harness.context, std::move(store));
        window->show();
    }

    void click(const char* name) const {
        window->findChild<QAbstractButton*>(QLatin1String(name))->click();
    }
    bool showsLast() const {
        return window->currentRecord() &&
               window->currentRecord()->title == harness.state.document.title;
    }
};

// "データベース追加" and "データベース削除" in the window over a million records: from the click
// to the record shown with its place in the view.
void BM_WindowAddMillion(benchmark::State& state) {
    MillionRecordWindow& million = shared<MillionRecordWindow>();
    for (auto _ : state) {
        million.click("Command2");
        state.PauseTiming();
        if (!million.showsLast() || !million.harness.messages.shown.empty())
            state.SkipWithError("the window does not show the added record");
        million.click("Command4");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowAddMillion)->Unit(benchmark::kMillisecond);

void BM_WindowDeleteMillion(benchmark::State& state) {
    MillionRecordWindow& million = shared<MillionRecordWindow>();
    for (auto _ : state) {
        state.PauseTiming();
        million.click("Command2");
        state.ResumeTiming();
        million.click("Command4");
    }
    if (!million.window->currentRecord() || million.window->currentRecord()->title != titleOf(1) ||
        !million.harness.messages.shown.empty())
        state.SkipWithError("the window does not show the first record");
}
BENCHMARK(BM_WindowDeleteMillion)->Unit(benchmark::kMillisecond);

// The command "データベース操作" on a store of 100,000 records, to the window shown with its
// first record.
void BM_WindowOpen(benchmark::State& state) {
    WindowHarness& harness = openWindow();
    for (auto _ : state) {
        state.PauseTiming();
        harness.close();
        state.ResumeTiming();
        if (!harness.open())
            state.SkipWithError("the window did not open");
    }
    requireShown(state, harness, titleOf(1));
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond);

// Records whose title is one line of a given length, each after a short one, in stores of their
// own beside the big one, each with its window.
struct LongTitleWindows {
    struct Window {
        test::CommandHarness<> harness;
        QWidget mainWindow;
        DatabaseWindow* window = nullptr;
    };
    std::map<int, std::unique_ptr<Window>> windows;

    static QString titleOfLength(int length) {
        const QString piece = QStringLiteral("夏のドライブ Summer drive ");
        QString title;
        title.reserve(length);
        while (title.size() < length)
            title += piece;
        title.truncate(length);
        return title;
    }

    DatabaseWindow& windowFor(int length) {
        std::unique_ptr<Window>& made = windows[length];
        if (made)
            return *made->window;
        labelDatabase();
        made = std::make_unique<Window>();
        auto store = std::make_unique<LabelStore>();
        if (store->open(QStringLiteral("long-title-%1.sqlite").arg(length)).access !=
                StoreAccess::ReadWrite ||
            !store->add(QStringLiteral("short"), {}, {}).ok() ||
            !store->add(titleOfLength(length), {}, {}).ok())
            fail(QStringLiteral("cannot make the store of a long title"));
        made->mainWindow.setObjectName(QStringLiteral("frmMain"));
        made->harness.context.window = &made->mainWindow;
        made->window = new DatabaseWindow(made->harness.context, std::move(store));
        made->window->show();
        return *made->window;
    }
};

// From the click that moves onto a record whose title is one line of 100,000, 1 million and 6
// million characters to the window painted with it.
void BM_WindowShowLongTitle(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    DatabaseWindow& window = shared<LongTitleWindows>().windowFor(length);
    auto click = [&window](const char* name) {
        window.findChild<QAbstractButton*>(QLatin1String(name))->click();
    };
    for (auto _ : state) {
        state.PauseTiming();
        click("DataLabelFirst");
        window.repaint();
        state.ResumeTiming();
        click("DataLabelNext");
        window.repaint();
    }
    if (!window.currentRecord() || window.currentRecord()->title.size() != length)
        state.SkipWithError("the window shows the wrong record");
}
BENCHMARK(BM_WindowShowLongTitle)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(6000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

} // namespace plimo::bench
