// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_readers.h"

#include <cstdio>
#include <cstdlib>

namespace plimo::fuzz {

[[noreturn]] inline void trackReadFailed(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// What every reader of a track list promises: a list that reads has a song, and a failure has a
// reason and no songs, so that nothing is replaced by nothing or by half a list.
inline void checkTrackRead(const char* target, const TrackRead& read) {
    if (read.ok()) {
        if (read.list.tracks.empty())
            trackReadFailed(target, "a list that read has no song");
        for (const Track& track : read.list.tracks)
            if (track.seconds && *track.seconds < 0)
                trackReadFailed(target, "a song lasts less than nothing");
    } else if (!read.list.tracks.empty()) {
        trackReadFailed(target, "a failed read came back with songs");
    }
}

} // namespace plimo::fuzz
