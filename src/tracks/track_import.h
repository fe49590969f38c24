// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "tracks/track_list.h"

#include <QStringList>

#include <optional>

namespace plimo {

enum class ImportSide { A, B, Both };

// "A", "B" or "both" as the command line writes them; none for anything else.
std::optional<ImportSide> importSideOf(const QString& text);

// What an import writes: the song lines in order and, for both sides, how many of them go to
// side A. A side's list is replaced by its lines.
struct TrackImportPlan {
    ImportSide side = ImportSide::Both;
    QStringList lines;
    int sideACount = 0;

    QStringList sideALines() const;
    QStringList sideBLines() const;
};

// The lines of the list for the side, cut at the best split when both sides take it; the
// tape the label names, when it names one, fills side A first.
TrackImportPlan planTrackImport(const TrackList& list, ImportSide side,
                                std::optional<int> tapeMinutes);

void applyTrackImport(const TrackImportPlan& plan, LabelDocument& document);

} // namespace plimo
