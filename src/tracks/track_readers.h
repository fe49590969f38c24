// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_list.h"

#include <QString>

namespace plimo {

// A track list read from a file or folder, or the reason it could not be read (naming the file).
// A list that was read may still say what it left out. Every text of these that comes from a
// file (a playlist's line, a name found in a folder) is quoted as messages quote it: control
// characters escaped, stray bytes of a name as U+FFFD, a long text cut with "…".
struct TrackRead {
    TrackList list;
    QString error; // empty when the list was read
    // The playlist's entries that are not on this machine, one a line, as the playlist writes
    // them: a line each was made from its #EXTINF or its file's name.
    QStringList notFound;
    // The audio files that could not be read ("name: reason"): a folder's are left out, a
    // playlist's and a CUE sheet's give what their list says of them.
    QStringList unreadable;

    bool ok() const { return error.isEmpty(); }
};

// The most songs a list gives: a cassette holds a few dozen; a file of more lines than this is no
// track list, and reading it would only cost memory.
constexpr int kMaxTracks = 100000;

// Reads whatever path names: a folder of audio files, an M3U or M3U8 playlist (.m3u, .m3u8), a
// CUE sheet (.cue), an audio file TagLib reads, or else a plain text list, one song a line. A
// list without a single song is a failure too, so that nothing is replaced by nothing. Names are
// those of the command line and of decodeFileName: a name's bytes reach the file whatever they
// are.
TrackRead readTrackSource(const QString& path);

TrackRead readTextTrackList(const QString& path);
TrackRead readPlaylist(const QString& path);
TrackRead readCueSheet(const QString& path);
TrackRead readAudioFile(const QString& path);
TrackRead readAudioFolder(const QString& path);

// The readers of files that come from other programs, on their bytes, with the folder their
// relative names are in.
TrackRead readTextTrackListBytes(const QByteArray& bytes, const QString& shownName);
TrackRead readPlaylistBytes(const QByteArray& bytes, const QString& folder,
                            const QString& shownName);
TrackRead readCueSheetBytes(const QByteArray& bytes, const QString& folder,
                            const QString& shownName);

// The name of a source as the messages about it show it: control characters escaped, stray bytes
// as U+FFFD.
QString trackSourceName(const QString& path);

// Whether the name ends in an extension of the audio files TagLib reads.
bool hasAudioExtension(const QString& path);

// Whether path names a regular file with an audio file's extension, and how many such files lie
// in its folder (it included); asked with the names' own bytes, so a name in any bytes is found.
bool isAudioFile(const QString& path);
int audioFilesBeside(const QString& path);

// The folder a file lies in, by its name only, so that the stray bytes of a name survive.
QString containingFolder(const QString& path);

// What an import that was read left out, one line each, as the window and the command line say
// it: the playlist's entries that are not here, then the files that could not be read.
QStringList leftOutLines(const QString& source, const TrackRead& read);

} // namespace plimo
