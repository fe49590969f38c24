// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding of tag texts, from the bytes of a tag field. The first byte chooses how the tag
// declares the rest (Latin-1, UTF-16 with its byte-order mark, UTF-16 big or little endian,
// UTF-8), TagLib turns them into its string as it does when it reads a file, and the program's
// decoding takes that text as the readers do. Text that is plain ASCII, or that holds characters
// beyond Latin-1, is never changed: only bytes mistaken for Latin-1 may be read again.
#include "tracks/tag_text.h"

#include <taglib/tbytevector.h>
#include <taglib/tstring.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_tag_text: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static constexpr TagLib::String::Type kTypes[] = {TagLib::String::Latin1, TagLib::String::UTF16,
                                                      TagLib::String::UTF16BE, TagLib::String::UTF8,
                                                      TagLib::String::UTF16LE};
    const TagLib::String::Type type = kTypes[data[0] % std::size(kTypes)];
    const TagLib::ByteVector bytes(reinterpret_cast<const char*>(data + 1),
                                   static_cast<unsigned int>(size - 1));
    const TagLib::String field(bytes, type);
    const QString text = QString::fromStdWString(field.toWString());
    const QString shown = plimo::tagText(text);

    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const bool beyondLatin1 =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    if ((ascii || beyondLatin1) && shown != text)
        fail("a text that is no Latin-1 mistake was changed");
    // Code page 932 takes one or two bytes a character: a re-read text is never longer.
    if (shown.size() > text.size())
        fail("the decoded text is longer than its bytes");
    return 0;
}
