// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape_times_cli.h"

#include "document/command_line_load.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/message_sink.h"
#include "tracks/side_totals.h"
#include "tracks/song_overflow.h"

namespace plimo {

namespace {

// Prints a label's running times, tape figures and overflow counts as JSON for the --tape-times
// mode. The registered mode runs runTapeTimes, which loads the label into a state of its own,
// prints what tapeTimesJson makes of it and turns the load's result into the exit status. The
// figures come from the same functions that feed the status bar and the preview marks, so the two
// agree for the same label.
int runTapeTimes(const cli::Invocation& invocation) {
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    // FILE may be left out; value(0) then yields a default string where plain indexing would be
    // out of range.
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.value(0), messages, clock);
    // As --dump: the figures are printed whatever the load did, of what it left behind.
    printUtf8ToStdout(tapeTimesJson(state.document));
    return exitStatusOf(result);
}

QByteArray jsonString(const QString& text) {
    QByteArray out = "\"";
    // Going byte by byte is sound in UTF-8: no byte of a multi-byte character equals a quote or a
    // backslash.
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    return out + "\"";
}

} // namespace

QByteArray tapeTimesJson(const LabelDocument& document) {
    const TapeTotals totals = tapeTotals(document);
    const auto number = [](qint64 value) { return QByteArray::number(value); };
    QByteArray out = "{";
    const auto field = [&out](const char* key, const QByteArray& value) {
        // Before the first field out holds just the opening brace, so a size above 1 means that a
        // comma is due.
        out += out.size() > 1 ? ",\n  \"" : "\n  \"";
        out += key;
        out += "\": ";
        out += value;
    };
    field("sideA", number(totals.sideA.seconds));
    field("sideB", number(totals.sideB.seconds));
    field("untimedA", number(totals.sideA.untimedLines));
    field("untimedB", number(totals.sideB.untimedLines));
    field("tapeMinutes", totals.tapeMinutes ? number(*totals.tapeMinutes) : "null");
    // An excess of 0 also stands for an unknown tape length; a reader tells the two apart by
    // tapeMinutes being null.
    field("overA", number(totals.overASeconds));
    field("overB", number(totals.overBSeconds));
    // The list's entries are plain ASCII ("50min"): nothing in them needs escaping beyond quotes.
    field("shortestTape", totals.shortestTape ? jsonString(*totals.shortestTape) : "null");
    field("overflowLinesA", number(songOverflowLines(document, QLatin1Char('A'))));
    field("overflowLinesB", number(songOverflowLines(document, QLatin1Char('B'))));
    field("wideLinesA", number(songWideLines(document, QLatin1Char('A'))));
    field("wideLinesB", number(songWideLines(document, QLatin1Char('B'))));
    out += "\n}\n";
    return out;
}

void registerTapeTimesCliMode(cli::Registry& registry) {
    registry.addMode({.name = QStringLiteral("--tape-times"),
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("print the running times of the label's sides (a "
                                                "new label, or FILE) against its tape as JSON"),
                      // The lines that fit on the panel are measured in the printed fonts.
                      .app = cli::AppKind::Gui,
                      .run = runTapeTimes});
}

} // namespace plimo
