// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_list.h"

#include <QString>

namespace plimo {

// A track list read from a file or folder, or the reason it could not be read (naming the file).
struct TrackRead {
    TrackList list;
    QString error; // empty when the list was read

    bool ok() const { return error.isEmpty(); }
};

// Reads whatever path names: a folder of audio files, an M3U or M3U8 playlist (.m3u, .m3u8), a
// CUE sheet (.cue), an audio file TagLib reads, or else a plain text list, one song a line. A
// list without a single song is a failure too, so that nothing is replaced by nothing.
TrackRead readTrackSource(const QString& path);

TrackRead readTextTrackList(const QString& path);
TrackRead readPlaylist(const QString& path);
TrackRead readCueSheet(const QString& path);
TrackRead readAudioFile(const QString& path);
TrackRead readAudioFolder(const QString& path);

// Whether the name ends in an extension of the audio files TagLib reads.
bool hasAudioExtension(const QString& path);

} // namespace plimo
