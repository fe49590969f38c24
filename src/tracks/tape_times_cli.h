// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace plimo::cli {
class Registry;
}

namespace plimo {

struct LabelDocument;

// --tape-times [FILE].
void registerTapeTimesCliMode(cli::Registry& registry);

// The JSON object --tape-times prints for the label: the side totals, the tape, the shortest tape
// that holds both sides and the lines that run off each printed panel.
QByteArray tapeTimesJson(const LabelDocument& document);

} // namespace plimo
