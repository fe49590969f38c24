// SPDX-License-Identifier: GPL-3.0-or-later
// The CUE sheet reader, from the bytes of a sheet, beside a file named like audio that holds none
// (the last track of a file asks it for its length).
#include "scratch_file.h"
#include "track_read_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plimo::fuzz::ScratchFile file(QStringLiteral("album.cue"));
    static const bool siblings = [] {
        file.writeBeside(QStringLiteral("album.wav"), "RIFF\x04\0\0\0WAVE");
        return true;
    }();
    (void)siblings;
    file.write(data, size);
    const plimo::TrackRead read = plimo::readCueSheet(file.path());
    plimo::fuzz::checkTrackRead("fuzz_cue_sheet", read);
    return 0;
}
