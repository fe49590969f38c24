// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QByteArray>

namespace plimo {

// The label and the session as one JSON object, keys in the order of the records: what the
// command line's --dump prints and what outside checks read.
QByteArray documentJson(const AppState& state);

} // namespace plimo
