// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace plimo {

// A song line that ends in a running time ("Song 3:45", "Song\t(03:45)", "曲 ３：４５",
// "Suite 1:02:03"): the time in seconds. The time stands apart from the name by blanks or a tab
// (or is the whole line), in ASCII or full-width digits and colon, bare or in round or square
// brackets. Anything else is a line without a time.
std::optional<int> runningTimeSeconds(QStringView line);

// The same line cut in two: the name before the time (blanks trimmed) and the time, or the whole
// line and none.
struct TimedLine {
    QStringView name;
    std::optional<int> seconds;
};
TimedLine splitRunningTime(QStringView line);

// m:ss, the minutes as many as they are ("3:05", "62:03"), as imported lines and totals show it.
QString formatRunningTime(qint64 seconds);

} // namespace plimo
