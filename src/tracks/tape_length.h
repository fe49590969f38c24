// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace plimo {

// The lengths the tape-time dialog offers, shortest first ("10min" … "180min").
const QStringList& tapeTimeChoices();

// The length in minutes of both sides together that a tapeTime text names: "46min", "46 min",
// "46分", "C-46", "C46", "c46" and a bare "46" all mean 46; a text with no length in it (empty,
// "Normal", "0") means none is known.
std::optional<int> tapeMinutes(QStringView tapeTime);

// One side of a tape of that many minutes, in seconds: half of it.
constexpr int sideSecondsOf(int tapeMinutes) {
    return tapeMinutes * 30;
}

// The shortest of the dialog's lengths whose sides each hold the longer of the two sides, as its
// list entry ("50min"); none when even the longest is too short.
std::optional<QString> shortestTapeFor(qint64 sideASeconds, qint64 sideBSeconds);

// "50min" → "C-50", as people name a cassette.
QString cassetteName(int tapeMinutes);

} // namespace plimo
