// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_totals.h"

#include "tracks/running_time.h"
#include "tracks/tape_length.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// Trimming takes the ideographic space too.
bool isBlankLine(QStringView line) {
    return line.trimmed().isEmpty();
}

// Visits at least one line: empty text gives one empty line, and a final newline gives an empty
// line after it. Of "\r\n", neither character reaches visit.
template <typename Visit> void forEachLine(QStringView text, Visit visit) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        QStringView line = text.mid(start, end < 0 ? text.size() - start : end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        visit(line);
        if (end < 0)
            return;
        start = end + 1;
    }
}

// Zero when the tape length is unknown, as well as when the side fits.
qint64 overSeconds(const SideTotal& side, std::optional<int> minutes) {
    return minutes ? std::max<qint64>(0, side.seconds - sideSecondsOf(*minutes)) : 0;
}

} // namespace

SideTotal sideTotal(QStringView songs) {
    SideTotal total;
    forEachLine(songs, [&total](QStringView line) {
        if (isBlankLine(line))
            return;
        // Tests whether a time was found, not its value, so a song marked "0:00" counts as timed.
        if (const std::optional<int> seconds = runningTimeSeconds(line)) {
            total.seconds += *seconds;
            ++total.timedLines;
        } else {
            ++total.untimedLines;
        }
    });
    return total;
}

// Without any time there is nothing to fit. With times, an unknown tape length is reason enough; a
// known one must be exceeded on a side.
bool TapeTotals::suggestsShorterFit() const {
    if (sideA.seconds == 0 && sideB.seconds == 0)
        return false;
    return !tapeMinutes || overASeconds > 0 || overBSeconds > 0;
}

TapeTotals tapeTotals(const LabelDocument& document) {
    TapeTotals totals;
    totals.sideA = sideTotal(document.sideASongs);
    totals.sideB = sideTotal(document.sideBSongs);
    totals.tapeMinutes = tapeMinutes(document.tapeTime);
    // The excess needs both the side's sum and the tape length, so those are set first.
    totals.overASeconds = overSeconds(totals.sideA, totals.tapeMinutes);
    totals.overBSeconds = overSeconds(totals.sideB, totals.tapeMinutes);
    totals.shortestTape = shortestTapeFor(totals.sideA.seconds, totals.sideB.seconds);
    return totals;
}

// Blank lines between songs take up room and count; empty ones at the end do not. "A\n\nB\n\n"
// gives 3. A line of spaces counts as text here, though sideTotal skips it.
int printedLineCount(QStringView songs) {
    int lines = 0;
    int lastWithText = -1;
    forEachLine(songs, [&](QStringView line) {
        if (!line.isEmpty())
            lastWithText = lines;
        ++lines;
    });
    return lastWithText + 1;
}

int linesBelowPanel(QStringView songs, double firstTopMm, double panelBottomMm,
                    double lineHeightMm) {
    return linesBelowPanel(printedLineCount(songs), firstTopMm, panelBottomMm, lineHeightMm);
}

int linesBelowPanel(int printed, double firstTopMm, double panelBottomMm, double lineHeightMm) {
    // Written as !(x > 0) so that a NaN height is caught too, before the division below.
    if (printed <= 0 || !(lineHeightMm > 0) || !std::isfinite(lineHeightMm))
        return 0;
    // A line fits when its bottom is on or above the fold; the tolerance keeps a line that ends
    // exactly at the fold from being lost to rounding.
    const double room = (panelBottomMm - firstTopMm) / lineHeightMm + 1e-9;
    // Capped at printed before the cast, so a huge quotient cannot overflow int. With 20 mm of
    // room, 4 mm lines and 7 printed, 5 fit and 2 are returned.
    const int fitting = room <= 0 ? 0 : int(std::min(std::floor(room), double(printed)));
    return printed - fitting;
}

// The count passed to translate fills %n; with no untimed lines the text is empty, so it can be
// appended unconditionally.
QString untimedLinesText(int lines) {
    return lines > 0 ? QCoreApplication::translate("plimo::SideTotals", "（時間なし %n 曲）",
                                                   nullptr, lines)
                     : QString();
}

QString excessText(qint64 overSeconds) {
    return overSeconds > 0 ? QCoreApplication::translate("plimo::SideTotals", "（%1 超過）")
                                 .arg(formatRunningTime(overSeconds))
                           : QString();
}

QString sideTotalText(const SideTotal& total, std::optional<int> tapeMinutes) {
    QString text = QCoreApplication::translate("plimo::SideTotals", "合計 %1")
                       .arg(formatRunningTime(total.seconds));
    text += untimedLinesText(total.untimedLines);
    // The side's capacity is added only for a known tape length; the excess is left to
    // sideExcessText.
    if (tapeMinutes)
        text += QCoreApplication::translate("plimo::SideTotals", "／片面 %1")
                    .arg(formatRunningTime(sideSecondsOf(*tapeMinutes)));
    return text;
}

// Goes through the same overSeconds as tapeTotals, so text and figures agree; empty when nothing
// runs over.
QString sideExcessText(const SideTotal& total, std::optional<int> tapeMinutes) {
    return excessText(overSeconds(total, tapeMinutes));
}

} // namespace plimo
