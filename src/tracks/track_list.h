// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plimo {

// One song of a track list, as a playlist, a CUE sheet or a file's tags give it.
struct Track {
    QString title;
    QString artist;
    std::optional<int> seconds;
};

struct TrackList {
    std::vector<Track> tracks;
    // The album's artist: the one a track's artist is left out for.
    QString albumArtist;
};

// The album's artist when the list names none: the artist all tracks share, or empty.
QString commonArtist(const std::vector<Track>& tracks);

// The song line of a track: its title, " / " and its artist where that differs from the album's,
// then its running time (m:ss) after a blank, so that the side totals count it.
QString importedLine(const Track& track, const QString& albumArtist);
QStringList importedLines(const TrackList& list);

// Where a list of songs is cut between the sides: the first `sideACount` go to side A.
// With the length of a side known, side A takes as many songs as fit on it; otherwise the cut
// makes the longer side as short as it can be (on a tie side A takes more). Songs without a time
// count as none.
int bestSplit(const std::vector<Track>& tracks, std::optional<int> sideSeconds);

// The seconds of the songs [from, to).
qint64 totalSeconds(const std::vector<Track>& tracks, int from, int to);

// Song lines joined as a song list holds them.
QString songListText(const QStringList& lines);

} // namespace plimo
