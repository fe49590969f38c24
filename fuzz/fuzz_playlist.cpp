// SPDX-License-Identifier: GPL-3.0-or-later
// The M3U reader, from the bytes of a playlist. The playlist lies in a folder beside a text file
// and a file named like audio that holds none, so that entries can resolve, miss, or name a file
// TagLib refuses.
#include "scratch_file.h"
#include "track_read_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plimo::fuzz::ScratchFile file(QStringLiteral("list.m3u8"));
    static const bool siblings = [] {
        file.writeBeside(QStringLiteral("notes.txt"), "one\ntwo\n");
        file.writeBeside(QStringLiteral("song.flac"), "fLaC\0\0\0\x22");
        return true;
    }();
    (void)siblings;
    file.write(data, size);
    plimo::fuzz::checkTrackRead("fuzz_playlist", plimo::readPlaylist(file.path()));
    return 0;
}
