// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "command_harness.h"
#include "database/label_table.h"
#include "database/library_model.h"
#include "database/library_store.h"
#include "database/library_window.h"
#include "database/sqlite_connection.h"
#include "database/store_location.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace plimo;
using namespace plimo::bench;

namespace {

// Times the library window over a large SQLite label store, through its real list view and model.
// Both benchmarks share one Library object, whose constructor fills the store and writes a
// settings file pointing to it; each window is then built from that settings file. Rows arrive
// while events are handled, so the benchmarks call waitForRow after every action that needs a new
// row, and the time spent there is part of what they measure, except for the first page of the
// jump benchmark.
constexpr int kLabels = 100000;

// A library of 100,000 labels, made once; each with a title and ten songs a side.
struct Library {
    ScratchDirectory folder;
    StoreLocation location;
    QString settingsPath;

    Library() {
        location.path = folder.filePath(QStringLiteral("library.sqlite"));
        settingsPath = folder.filePath(QStringLiteral("plimo.conf"));
        {
            // The store lives only in this block: opening it makes the database in the empty
            // folder, and it is gone before the plain connection below opens the same file.
            LibraryStore made;
            if (const QString why = made.open(location); !why.isEmpty())
                fail(why);
        }
        SqliteConnection connection;
        if (const QString why =
                connection.open(location.path, sqliteOptions(kDefaultBusyTimeoutMs));
            !why.isEmpty())
            fail(why);
        QSqlDatabase& database = connection.database();
        LabelDocument document = labelWithSongs(10);
        // One transaction holds all the inserts, since a commit for each label would make the
        // set-up very slow. A non-empty string returned from the lambda is the error, and ends the
        // loop at the first failure.
        const QString why = inWriteTransaction(database, [&]() -> QString {
            for (int n = 0; n < kLabels; ++n) {
                document.title = QStringLiteral("夏のドライブ %1\r\nSummer drive").arg(n);
                const StoreResult<qint64> added =
                    insertLabel(database, document.title, document.sideASongs, document.sideBSongs);
                if (!added.ok())
                    return added.error;
                if (QString failed = insertWholeLabel(database, StoreEngine::Sqlite, added.value,
                                                      document, QString());
                    !failed.isEmpty())
                    return failed;
            }
            return {};
        });
        if (!why.isEmpty())
            fail(why);
        // QSettings writes its changes out when destroyed, so the file is complete before any
        // window reads it.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QLatin1String(kLibraryLocationKey), location.path);
    }
};

// Until the row shows its label (its page has come), or a minute has gone.
void waitForRow(const QAbstractItemModel& model, int row) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // The row count is tested first: an index past the end is invalid and gives an empty text,
        // which differs from "…" and would pass for a loaded row.
        if (model.rowCount() > row &&
            model.index(row, int(LibraryColumn::Title)).data().toString() != QStringLiteral("…"))
            return;
        if (waited.elapsed() > 60000)
            fail(QStringLiteral("the list did not show row %1").arg(row));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// From the window's making to its first rows on screen, sorted as it opens (newest first), and
// then by title; then a jump to the middle of the list, as dragging the scroll bar does.
void BM_LibraryWindowOpens(benchmark::State& state) {
    Library& library = shared<Library>();
    const bool byTitle = state.range(0) != 0;
    test::CommandHarness<> harness;
    QWidget mainWindow;
    harness.context.window = &mainWindow;
    for (auto _ : state) {
        auto* window = new LibraryWindow(harness.context, library.settingsPath);
        window->show();
        auto* list = window->findChild<QTableView*>(QStringLiteral("lstLabels"));
        if (byTitle)
            list->sortByColumn(int(LibraryColumn::Title), Qt::AscendingOrder);
        waitForRow(*list->model(), 0);
        // A partly filled list would give a figure for the wrong amount of work.
        if (list->model()->rowCount() != kLabels)
            fail(QStringLiteral("the list has %1 rows").arg(list->model()->rowCount()));
        // Destroying the window is left out of the time.
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryWindowOpens)
    ->ArgName("byTitle")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LibraryWindowJumps(benchmark::State& state) {
    Library& library = shared<Library>();
    test::CommandHarness<> harness;
    QWidget mainWindow;
    harness.context.window = &mainWindow;
    auto* window = new LibraryWindow(harness.context, library.settingsPath);
    window->show();
    auto* list = window->findChild<QTableView*>(QStringLiteral("lstLabels"));
    waitForRow(*list->model(), 0);
    // Starts at row 50,000, set again on each call.
    int row = kLabels / 2;
    for (auto _ : state) {
        list->scrollTo(list->model()->index(row, 0));
        waitForRow(*list->model(), row);
        // Another page each time: one already read would answer at once.
        row += LibraryListModel::kPageRows * 3;
    }
    delete window;
}
// The count is fixed because the row only grows: the twentieth jump goes to 50,000 + 57 *
// kPageRows, which stays below 100,000 only while a page has at most 877 rows. Beyond that,
// waitForRow would end the run after its minute.
BENCHMARK(BM_LibraryWindowJumps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
