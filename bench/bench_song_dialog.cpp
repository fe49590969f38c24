// SPDX-License-Identifier: GPL-3.0-or-later
// The song dialog at each key on a long list: what the window's thread does from the key to the
// totals drawn again (the key's edit, the side's total and the lines that run off the panel).
#include "bench_support.h"
#include "command_harness.h"
#include "dialogs/song_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace plimo::bench {

namespace {

void press(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

// A key typed in the middle of the list; the key that takes it back, so that every iteration
// starts from the same list, is left out of the measure. Events the key leaves behind (the
// repaint) are run inside it.
void BM_SongDialogKey(benchmark::State& state) {
    test::CommandHarness<> harness({kDefaultFont});
    harness.state.document.caseKind = case_kind::kNormal;
    harness.state.document.tapeTime = QStringLiteral("C-90");
    harness.state.document.sideASongs = timedSongList(int(state.range(0)));
    harness.state.session.editSide = QStringLiteral("A");
    SongDialog dialog(harness.context, nullptr);
    dialog.show();
    auto* list = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtSong"));
    const auto* total = dialog.findChild<QLabel*>(QStringLiteral("lblTotal"));
    if (!list || !total)
        fail(QStringLiteral("no song list in the dialog"));
    list->setFocus();
    QTextCursor cursor(list->document()->findBlockByNumber(int(state.range(0)) / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 2);
    list->setTextCursor(cursor);
    QApplication::processEvents();
    const QString before = total->text();
    for (auto _ : state) {
        // "(5:30)" becomes "(5:340)", which is no time, and back.
        press(list, Qt::Key_4, QStringLiteral("4"));
        QApplication::processEvents();
        state.PauseTiming();
        if (total->text() == before)
            fail(QStringLiteral("the totals did not follow the key"));
        press(list, Qt::Key_Backspace, QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (total->text() != before)
        fail(QStringLiteral("the totals did not come back"));
}
BENCHMARK(BM_SongDialogKey)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the dialog on the list: the totals are counted once, in full.
void BM_SongDialogOpen(benchmark::State& state) {
    test::CommandHarness<> harness({kDefaultFont});
    harness.state.document.caseKind = case_kind::kNormal;
    harness.state.document.sideASongs = timedSongList(int(state.range(0)));
    harness.state.session.editSide = QStringLiteral("A");
    for (auto _ : state) {
        SongDialog dialog(harness.context, nullptr);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_SongDialogOpen)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace plimo::bench
