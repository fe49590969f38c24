// SPDX-License-Identifier: GPL-3.0-or-later
// The plain text list, one song a line, from the bytes of a file: besides the promises of every
// reader, it never makes more songs than the file has lines.
#include "scratch_file.h"
#include "track_read_checks.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plimo::fuzz::ScratchFile file(QStringLiteral("songs.txt"));
    file.write(data, size);
    const plimo::TrackRead read = plimo::readTextTrackList(file.path());
    plimo::fuzz::checkTrackRead("fuzz_text_list", read);
    // CR, LF and CR LF each end a line; more songs than line ends plus one would be invented.
    const auto* begin = reinterpret_cast<const char*>(data);
    const size_t lines = 1 + size_t(std::count(begin, begin + size, '\n')) +
                         size_t(std::count(begin, begin + size, '\r'));
    if (read.list.tracks.size() > lines)
        plimo::fuzz::trackReadFailed("fuzz_text_list", "more songs than lines");
    return 0;
}
