// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/common_dialog.h"

#include <QString>

#include <optional>

namespace plimo {

// What a size box stores: its number rounded to the nearest whole number, halves to the even
// neighbour (10.5 gives 10, 11.5 gives 12). Nothing unless that is a size from 1 to 32767, so a
// label never gets a size of 0 or below, which draws no text at all.
std::optional<qint16> fontSizeToStore(const QString& text);

} // namespace plimo
