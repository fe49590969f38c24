// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_import.h"

#include "tracks/tape_length.h"

#include <algorithm>

namespace plimo {

// Turns a track list into the label's song texts in two stages: planTrackImport makes a plan,
// which changes no label, and applyTrackImport writes it. The plan keeps one ordered list and a
// count for side A, from which both sides' lines are cut on demand.
std::optional<ImportSide> importSideOf(const QString& text) {
    if (text == QLatin1String("A"))
        return ImportSide::A;
    if (text == QLatin1String("B"))
        return ImportSide::B;
    if (text == QLatin1String("both"))
        return ImportSide::Both;
    return std::nullopt;
}

QStringList TrackImportPlan::sideALines() const {
    switch (side) {
    case ImportSide::A:
        return lines;
    case ImportSide::B:
        return {};
    case ImportSide::Both:
        // sideBLines clamps alike, so the parts meet without loss or repeat: with 5 lines and a
        // count of 7, A gets all five and B none.
        return lines.mid(0, std::clamp(sideACount, 0, int(lines.size())));
    }
    return {};
}

QStringList TrackImportPlan::sideBLines() const {
    switch (side) {
    case ImportSide::A:
        return {};
    case ImportSide::B:
        return lines;
    case ImportSide::Both:
        return lines.mid(std::clamp(sideACount, 0, int(lines.size())));
    }
    return {};
}

TrackImportPlan planTrackImport(const TrackList& list, ImportSide side,
                                std::optional<int> tapeMinutes) {
    TrackImportPlan plan;
    plan.side = side;
    plan.lines = importedLines(list);
    if (side == ImportSide::Both) {
        const std::optional<int> sideSeconds =
            tapeMinutes ? std::optional<int>(sideSecondsOf(*tapeMinutes)) : std::nullopt;
        // The split is found on the tracks but cuts plan.lines, so importedLines must give one
        // line per track in the same order.
        plan.sideACount = bestSplit(list.tracks, sideSeconds);
    } else {
        plan.sideACount = side == ImportSide::A ? int(plan.lines.size()) : 0;
    }
    return plan;
}

void applyTrackImport(const TrackImportPlan& plan, LabelDocument& document) {
    // A side the import does not cover keeps its songs.
    if (plan.side != ImportSide::B)
        document.sideASongs = songListText(plan.sideALines());
    if (plan.side != ImportSide::A)
        document.sideBSongs = songListText(plan.sideBLines());
}

} // namespace plimo
