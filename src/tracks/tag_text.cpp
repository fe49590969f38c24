// SPDX-License-Identifier: GPL-3.0-or-later
#include "tag_text.h"

#include "document/cp932_codec.h"

#include <algorithm>

namespace plimo {

namespace {

// Latin-1 that a person wrote: no C1 control codes, and every character beyond ASCII a letter
// (é, ü, ß), not a sign (±, ², ¼) as lead and trail bytes of code page 932 turn into.
// Its words must be sensible too: "ÀÁÂÃÄ" is how the half-width katakana "ﾀﾁﾂﾃﾄ" read.
bool isSensibleLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) {
                           const char16_t u = c.unicode();
                           if (u < 0x80)
                               return true;
                           if (u < 0xA0)
                               return false;
                           return c.isLetter();
                       }) &&
           isSensibleText(text);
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
    qsizetype replaced = 0;
    const QString decoded = decodeCp932(bytes, &replaced);
    return replaced == 0 ? decoded : field;
}

QString tagLine(const QString& field) {
    QString line;
    line.reserve(field.size());
    bool inControls = false;
    for (const QChar c : field) {
        const bool control = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        if (!control)
            line.append(c);
        else if (!inControls)
            line.append(QLatin1Char(' '));
        inControls = control;
    }
    return line.trimmed();
}

} // namespace plimo
