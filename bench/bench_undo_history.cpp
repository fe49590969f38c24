// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's memory with big labels: 230 steps, each a new 10 MB song list (5 million
// characters), as a user who loads or pastes big lists again and again makes them. Without its
// budget the history would hold every one of them, 4.6 GB; the figure is the process's peak
// resident memory once the steps are done, and what the history counts for its steps. A program
// of its own, so that the peak is this benchmark's alone.
#include "app/window/undo_history.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace plimo::bench {

namespace {

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_UndoHistoryBigLabel(benchmark::State& state) {
    const int steps = int(state.range(0));
    constexpr qsizetype kChars = 5 * 1000 * 1000;
    for (auto _ : state) {
        AppState app;
        UndoHistory history(app, [] {});
        for (int i = 0; i < steps; ++i)
            history.run(QStringLiteral("A面の曲名の設定"),
                        [&] { app.document.sideASongs = QString(kChars, QChar(u'a' + i % 26)); });
        state.counters["steps_kept"] = history.stack().count();
        state.counters["stored_MB"] = double(history.storedBytes()) / (1024.0 * 1024.0);
    }
    state.counters["peak_RSS_MB"] = peakResidentMb();
}
BENCHMARK(BM_UndoHistoryBigLabel)->Arg(230)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace plimo::bench
