// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks_cli.h"

#include "document/command_line_load.h"
#include "document/document_cli.h"
#include "tracks/tape_length.h"
#include "tracks/track_import.h"
#include "tracks/track_readers.h"

namespace plimo {

namespace {

const QString kImportTracksOption = QStringLiteral("--import-tracks");
const QString kSideOption = QStringLiteral("--side");

bool importTracks(const cli::Invocation& invocation, LabelDocument& document) {
    const QString source = invocation.value(kImportTracksOption);
    const ImportSide side = invocation.has(kSideOption)
                                ? importSideOf(invocation.value(kSideOption)).value()
                                : ImportSide::Both;
    const TrackRead read = readTrackSource(source);
    // What the list left out, one line each, whether or not the rest could be read.
    for (const QString& line : leftOutLines(source, read))
        printCommandLineError(line);
    if (!read.ok()) {
        printCommandLineError(read.error);
        return false;
    }
    applyTrackImport(planTrackImport(read.list, side, tapeMinutes(document.tapeTime)), document);
    return true;
}

// --side says where --import-tracks writes; alone it would do nothing, which a caller should hear.
bool checkSide(const cli::Invocation& invocation, LabelDocument&) {
    if (invocation.has(kImportTracksOption))
        return true;
    printCommandLineError(QStringLiteral("'--side' goes with '--import-tracks'"));
    return false;
}

} // namespace

void registerTracksCliOptions(cli::Registry& registry) {
    addLoadedLabelOption(
        registry,
        {.name = kImportTracksOption,
         .valueName = QStringLiteral("SOURCE"),
         .summary = QStringLiteral("after the label is loaded, read the song lists "
                                   "from SOURCE: a text list, an M3U playlist, a "
                                   "CUE sheet, an audio file or a folder of them"),
         // An empty name is no file, as everywhere else on the command line.
         .accepts = [](const QString& value) { return !value.isEmpty(); }},
        importTracks);
    addLoadedLabelOption(
        registry,
        {.name = kSideOption,
         .valueName = QStringLiteral("A|B|both"),
         .summary = QStringLiteral("the sides --import-tracks writes (default both)"),
         .accepts = [](const QString& value) { return importSideOf(value).has_value(); }},
        checkSide);
}

} // namespace plimo
