// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace plimo {

// The sheets a card is exported or laid out on, portrait.
enum class Paper { A4, Letter };

inline constexpr Paper kDefaultPaper = Paper::A4;

// Width and height in millimetres: 210 × 297, or 8.5 × 11 inches.
QSizeF paperSizeMm(Paper paper);
QPageSize::PageSizeId pageSizeIdOf(Paper paper);

// As the command line names them: "a4" or "letter", in any case.
std::optional<Paper> paperNamed(const QString& name);
QString paperName(Paper paper);

} // namespace plimo
