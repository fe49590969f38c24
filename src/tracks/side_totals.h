// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QString>

#include <optional>

namespace plimo {

// What one side's song list adds up to. Blank lines are no songs: they count neither way.
struct SideTotal {
    // Of the lines that end in a running time; 64 bits, as a hostile label may hold millions
    // of lines of 999:59.
    qint64 seconds = 0;
    int timedLines = 0;   // lines that carry a time
    int untimedLines = 0; // song lines without one
};

SideTotal sideTotal(QStringView songs);

// Both sides against the tape that tapeTime names. Advisory: nothing here changes the label.
struct TapeTotals {
    SideTotal sideA;
    SideTotal sideB;
    std::optional<int> tapeMinutes; // none when tapeTime names no length
    qint64 overASeconds = 0;        // beyond the side's length, 0 when it fits or none is known
    qint64 overBSeconds = 0;
    std::optional<QString> shortestTape; // the dialog's shortest entry that holds both sides
    // The tape is known to be too short, or none is chosen: the shortest one is worth naming.
    bool suggestsShorterFit() const;
};

TapeTotals tapeTotals(const LabelDocument& document);

// How many lines of a printed list lie, in whole or in part, below the bottom of its panel: the
// list's first line starts at firstTopMm, each line is lineHeightMm high. Lines after the last
// one with any text in it draw nothing and do not count.
int linesBelowPanel(QStringView songs, double firstTopMm, double panelBottomMm,
                    double lineHeightMm);
// The same for a list that prints printedLines lines.
int linesBelowPanel(int printedLines, double firstTopMm, double panelBottomMm, double lineHeightMm);
// The lines of a list that print: up to the last one with anything in it.
int printedLineCount(QStringView songs);

// The side total in words, as the song dialog shows it: "合計 22:10（時間なし 1 曲）／片面 23:00".
QString sideTotalText(const SideTotal& total, std::optional<int> tapeMinutes);
// The totals' words that the song dialog and the status bar share: "（時間なし 2 曲）" for lines
// without a time and "（1:05 超過）" for the time past the side's length; empty for none.
QString untimedLinesText(int lines);
QString excessText(qint64 overSeconds);
// "（2:10 超過）" when the side is longer than the tape's side, else empty.
QString sideExcessText(const SideTotal& total, std::optional<int> tapeMinutes);

} // namespace plimo
