// SPDX-License-Identifier: GPL-3.0-or-later
#include "tag_text.h"

#include "document/cp932_codec.h"

#include <algorithm>

namespace plimo {

namespace {

// Latin-1 that a person wrote: no C1 control codes, and every character beyond ASCII a letter
// (é, ü, ß), not a sign (±, ², ¼) as lead and trail bytes of code page 932 turn into.
bool isSensibleLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            return true;
        if (u < 0xA0)
            return false;
        return c.isLetter();
    });
}

} // namespace

QString tagText(const QString& field) {
    const bool oneBytePerCharacter =
        std::all_of(field.begin(), field.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    const bool beyondAscii =
        std::any_of(field.begin(), field.end(), [](QChar c) { return c.unicode() >= 0x80; });
    if (!oneBytePerCharacter || !beyondAscii || isSensibleLatin1(field))
        return field;
    const QByteArray bytes = field.toLatin1();
    const QString decoded = decodeCp932(bytes);
    if (decoded.contains(QChar::ReplacementCharacter))
        return field;
    return decoded;
}

} // namespace plimo
