// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper.h"

#include "platform/units.h"

namespace plimo {

// Maps a paper to its portrait millimetres, Qt page size and lowercase name, treating whatever is
// not Letter as A4; only the name lookup can come back empty.
QSizeF paperSizeMm(Paper paper) {
    switch (paper) {
    case Paper::Letter:
        return {8.5 * units::kMmPerInch, 11 * units::kMmPerInch};
    case Paper::A4:
        break;
    }
    return {210, 297};
}

QPageSize::PageSizeId pageSizeIdOf(Paper paper) {
    return paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4;
}

std::optional<Paper> paperNamed(const QString& name) {
    if (name.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
        return Paper::A4;
    if (name.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
        return Paper::Letter;
    // The whole name must match, so an empty one or "a4 " with a trailing space gives nothing
    // rather than kDefaultPaper.
    return std::nullopt;
}

QString paperName(Paper paper) {
    return paper == Paper::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
}

} // namespace plimo
