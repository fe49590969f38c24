#pragma once

#include <QString>

#include <optional>

namespace plimo {

// The largest size a label can store: sizes are 16-bit integers.
inline constexpr int kLargestStoredFontSize = 32767;

// The number a size box holds ("12", "10.5", full-width digits too); nothing when it holds none.
std::optional<double> typedFontSize(const QString& text);

// What a size box stores: its number rounded to the nearest whole number, halves to the even
// neighbour (10.5 gives 10, 11.5 gives 12). Nothing unless that is a size from 1 to 32767, so a
// label never gets a size of 0 or below, which draws no text at all.
std::optional<qint16> fontSizeToStore(const QString& text);

} // namespace plimo
