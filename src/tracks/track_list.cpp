// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_list.h"

#include "document/label_document.h"
#include "tracks/running_time.h"
#include "tracks/tag_text.h"

#include <algorithm>
#include <limits>

namespace plimo {

QString commonArtist(const std::vector<Track>& tracks) {
    if (tracks.empty())
        return {};
    const QString& first = tracks.front().artist;
    for (const Track& track : tracks)
        if (track.artist != first)
            return {};
    return first;
}

QString importedLine(const Track& track, const QString& albumArtist) {
    // A song list is one song a line: a line break inside a tag would make two songs of one.
    const auto oneLine = [](const QString& text) { return tagLine(text); };
    QString line = oneLine(track.title);
    const QString artist = oneLine(track.artist);
    if (!artist.isEmpty() && artist != oneLine(albumArtist))
        line += QStringLiteral(" / ") + artist;
    if (track.seconds)
        line +=
            (line.isEmpty() ? QString() : QStringLiteral(" ")) + formatRunningTime(*track.seconds);
    return line;
}

QStringList importedLines(const TrackList& list) {
    QStringList lines;
    lines.reserve(qsizetype(list.tracks.size()));
    for (const Track& track : list.tracks)
        lines.append(importedLine(track, list.albumArtist));
    return lines;
}

qint64 totalSeconds(const std::vector<Track>& tracks, int from, int to) {
    qint64 sum = 0;
    // The range is clamped to the list; an empty or reversed one sums to 0.
    for (int i = std::max(0, from); i < std::min(to, int(tracks.size())); ++i)
        sum += tracks[std::size_t(i)].seconds.value_or(0);
    return sum;
}

int bestSplit(const std::vector<Track>& tracks, std::optional<int> sideSeconds) {
    const int count = int(tracks.size());
    const qint64 all = totalSeconds(tracks, 0, count);
    // Without a single time there is nothing to weigh, against a tape or not: the songs are
    // shared out by count (a playlist of entries from another machine has no times at all).
    if (all == 0)
        return (count + 1) / 2;
    if (sideSeconds) {
        qint64 sideA = 0;
        int cut = 0;
        while (cut < count && sideA + tracks[std::size_t(cut)].seconds.value_or(0) <= *sideSeconds)
            sideA += tracks[std::size_t(cut++)].seconds.value_or(0);
        return cut;
    }
    int best = count;
    qint64 bestLonger = std::numeric_limits<qint64>::max();
    qint64 sideA = 0;
    for (int cut = 0; cut <= count; ++cut) {
        if (cut > 0)
            sideA += tracks[std::size_t(cut - 1)].seconds.value_or(0);
        const qint64 longer = std::max(sideA, all - sideA);
        // Of cuts that weigh the same (untimed songs weigh nothing), the one nearest the middle
        // of the list, so that untimed songs do not all end up on one side.
        const auto offMiddle = [count](int at) { return std::abs(2 * at - count); };
        if (longer < bestLonger || (longer == bestLonger && offMiddle(cut) <= offMiddle(best))) {
            bestLonger = longer;
            best = cut;
        }
    }
    return best;
}

QString songListText(const QStringList& lines) {
    return lines.join(kLineBreak);
}

} // namespace plimo
