// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp932_codec.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace plimo {

namespace {

// Converts between the bytes of text files and QString, and works out which encoding a file uses.
// decodeTextFile looks for a byte-order mark, then for well-formed UTF-8 beyond ASCII, and
// otherwise reads code page 932; decodePlaylistText adds Windows-1252 as a last choice. Where the
// bytes fit more than one encoding, isSensibleText judges the decoded words. Code page 932 goes
// through two iconv handles per thread, which keep state and are therefore reset before each
// conversion. In the other direction, encodeTextFile prefers code page 932 and falls back to
// marked UTF-8.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// The byte order must be the machine's own, because the converters work directly on QString's
// units. Naming it also keeps iconv from putting a byte-order mark before the text.
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// One converter for each direction, opened once: opening costs more than a short conversion.
class Converter {
public:
    // iconv_open reports failure as -1, not as null. qFatal ends the program, so a constructed
    // Converter holds an open handle and the destructor needs no test.
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            qFatal("The C library cannot convert %s to %s", from, to);
    }
    ~Converter() { iconv_close(handle_); }
    // The handle has a single owner; a copy would close it a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Runs one conversion step; returns false with errno set where it stopped.
    bool convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        // iconv advances both pointers and lowers both counts as it goes. After a failure they
        // stand at the input that stopped it, which is where decodeCp932 carries on.
        return iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    }
    void reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t handle_;
};

// A handle must not be used by two threads at once, so each thread opens its own on its first
// call.
Converter& decoder() {
    thread_local Converter converter(kUtf16, "CP932");
    return converter;
}

Converter& encoder() {
    thread_local Converter converter("CP932", kUtf16);
    return converter;
}

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0 when none starts
// there: no overlong forms, no surrogates, nothing beyond U+10FFFF.
int utf8SequenceLength(const unsigned char* bytes, qsizetype left) {
    // Reads the first byte unconditionally, so left must be at least 1; scanUtf8 calls it only
    // while bytes remain.
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    // Only the second byte's range depends on the lead. After E0 a value below A0 would be
    // overlong, and after ED a value above 9F would be a surrogate; F0 and F4 are narrowed in the
    // same way at U+10000 and U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first and keeps the reads of the following bytes inside the data.
    if (left < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    return length;
}

struct Utf8Scan {
    qsizetype badBytes = 0; // bytes that start no well-formed sequence
    bool beyondAscii = false;
};

Utf8Scan scanUtf8(QByteArrayView bytes) {
    Utf8Scan scan;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const int length = utf8SequenceLength(data + at, size - at);
        if (length == 0) {
            ++scan.badBytes;
            // Moves on by one byte only, so the rest of a broken sequence is examined too: E3 81
            // followed by "A" counts two bad bytes, and the "A" is still read as a character.
            ++at;
            continue;
        }
        scan.beyondAscii = scan.beyondAscii || length > 1;
        at += length;
    }
    return scan;
}

} // namespace

QString decodeCp932(QByteArrayView bytes, qsizetype* replacedBytes) {
    Converter& converter = decoder();
    converter.reset();
    // Every code page 932 character is one UTF-16 unit made of one or two bytes, and every bad
    // byte gives one U+FFFD, so the text is never longer than the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* const outStart = reinterpret_cast<char*>(text.data());
    char* out = outStart;
    size_t outLeft = static_cast<size_t>(bytes.size()) * 2;
    qsizetype replaced = 0;
    while (inLeft > 0) {
        // Success means that the whole input was consumed, so the loop goes round again only after
        // a replaced byte.
        if (converter.convert(in, inLeft, out, outLeft))
            break;
        if (errno == E2BIG)
            break; // cannot happen given the bound above; keep what was decoded
        // EILSEQ or EINVAL (a lead byte at the very end): one replacement, then the next byte.
        const char16_t replacement = u'\uFFFD';
        // The output is filled as raw bytes, so the replacement is copied in as two of them. The
        // bytes 41 81 end here with 81, a lead byte without its partner: the text is "A" and
        // U+FFFD, and one byte is counted as replaced.
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
        ++replaced;
        converter.reset();
    }
    text.truncate(static_cast<qsizetype>((out - outStart) / 2));
    if (replacedBytes)
        *replacedBytes = replaced;
    return text;
}

std::optional<QByteArray> encodeCp932(const QString& text) {
    Converter& converter = encoder();
    converter.reset();
    // Two bytes for each UTF-16 unit are enough, as no code page 932 character is longer.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* out = bytes.data();
    size_t outLeft = static_cast<size_t>(bytes.size());
    // One character without a code refuses the whole text; nothing is replaced or dropped on the
    // way out.
    if (!converter.convert(in, inLeft, out, outLeft) || inLeft != 0)
        return std::nullopt;
    bytes.truncate(out - bytes.data());
    // Some characters share a code with another one (U+00A5 and the backslash, say); a text that
    // would not read back as itself is not one that code page 932 holds.
    if (decodeCp932(bytes) != text)
        return std::nullopt;
    return bytes;
}

QByteArray encodeTextFile(const QString& text) {
    if (std::optional<QByteArray> bytes = encodeCp932(text))
        return *std::move(bytes);
    // The mark makes decodeTextFile take these bytes as UTF-8 at once, without weighing them
    // against code page 932.
    QByteArray bytes(kUtf8Mark);
    bytes.append(text.toUtf8());
    return bytes;
}

namespace {

const QByteArray kUtf16LittleMark = QByteArrayLiteral("\xFF\xFE");
const QByteArray kUtf16BigMark = QByteArrayLiteral("\xFE\xFF");

// UTF-16 in the byte order given; a lone surrogate or an odd byte at the end is replaced.
QString decodeUtf16(QByteArrayView bytes, bool littleEndian, qsizetype* replacedBytes) {
    QString text;
    text.reserve(bytes.size() / 2 + 1);
    qsizetype replaced = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    auto unitAt = [&](qsizetype i) -> char16_t {
        const unsigned char a = data[2 * i];
        const unsigned char b = data[2 * i + 1];
        return littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (QChar::isHighSurrogate(unit) && i + 1 < units && QChar::isLowSurrogate(unitAt(i + 1))) {
            text.append(QChar(unit)).append(QChar(unitAt(i + 1)));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            text.append(QChar::ReplacementCharacter);
            // The count is in bytes, not characters: a lone surrogate adds 2, an odd last byte
            // adds 1.
            replaced += 2;
        } else {
            text.append(QChar(unit));
        }
    }
    if (bytes.size() % 2) {
        text.append(QChar::ReplacementCharacter);
        ++replaced;
    }
    if (replacedBytes)
        *replacedBytes = replaced;
    return text;
}

// Groups of scripts that one word may mix: Japanese writes kanji and both kana in one word.
int scriptGroup(QChar::Script script) {
    switch (script) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return QChar::Script_Han;
    default:
        return script;
    }
}

bool isHalfWidthKana(char32_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}

bool isSensibleWord(QStringView word) {
    int group = -1;
    qsizetype nonAscii = 0;
    bool beyondLatin1 = false;
    bool asciiLetters = false;
    bool accentedLatin = false;
    bool halfWidthKana = false;
    bool japanese = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char32_t c = word[i].isHighSurrogate() && i + 1 < word.size()
                               ? QChar::surrogateToUcs4(word[i], word[i + 1])
                               : word[i].unicode();
        if (c > 0xFFFF)
            ++i;
        if (c >= 0x80) {
            ++nonAscii;
            beyondLatin1 = beyondLatin1 || c > 0xFF;
        }
        const QChar::Script script = QChar::script(c);
        // These characters belong to no script and leave the group alone. The half-width sound
        // marks are among them, so they are still noted as half-width kana.
        if (script == QChar::Script_Common || script == QChar::Script_Inherited) {
            halfWidthKana = halfWidthKana || isHalfWidthKana(c);
            continue;
        }
        const int g = scriptGroup(script);
        if (g == QChar::Script_Latin)
            (c < 0x80 ? asciiLetters : accentedLatin) = true;
        else if (g == QChar::Script_Han)
            (isHalfWidthKana(c) ? halfWidthKana : japanese) = true;
        // Japanese words take plain Latin letters ("CDラジカセ", "Tシャツ"); no other two scripts
        // meet in a word, nor half-width katakana or accented letters with another script.
        const bool japaneseWithRomaji = (group == QChar::Script_Han && g == QChar::Script_Latin) ||
                                        (group == QChar::Script_Latin && g == QChar::Script_Han);
        if (group >= 0 && g != group && !japaneseWithRomaji)
            return false;
        // Once a word holds kanji or kana its group stays Han: "CDラジカセ" starts as Latin and
        // changes at "ラ", and a Latin letter after that would be compared with Han.
        if (group < 0 || g == QChar::Script_Han)
            group = g;
    }
    // Plain letters beside full-width Japanese pass, as in "Tシャツ". UTF-8 "Café" read as code page
    // 932 becomes "Cafﾃｩ", where letters meet half-width kana, and is refused.
    const bool mixed = (asciiLetters || accentedLatin) && (japanese || halfWidthKana);
    if (mixed && (accentedLatin || halfWidthKana))
        return false;
    // Only Latin words with a letter beyond ASCII go on to the counts below. "élève" has 2 of 5
    // and passes, as 4 is not above 5; "Ãœ" has 2 of 2 and fails.
    if (mixed || group != QChar::Script_Latin || nonAscii == 0)
        return true;
    // Accented letters stand beside plain ones in a Latin word; a word of them alone is one
    // letter ("à", "é") of Latin-1.
    if (nonAscii >= 2 && 2 * nonAscii > word.size())
        return false;
    return !(nonAscii == word.size() && beyondLatin1);
}

// Marks and surrogates count as letters so that a combining accent or a character beyond U+FFFF
// does not split a word.
bool isLetterLike(QChar c) {
    return c.isLetter() || c.isMark() || c.isSurrogate();
}

} // namespace

bool isSensibleText(QStringView text) {
    qsizetype wordStart = -1;
    // Runs one step past the end, where a space stands in, so that a word reaching the end of the
    // text is closed and judged as well.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u' ');
        const char16_t u = c.unicode();
        // One such character rejects the whole text. That includes the control codes which
        // decodeWindows1252 leaves in place for undefined bytes such as 81.
        if ((u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF) ||
            u == QChar::ReplacementCharacter ||
            (!c.isSurrogate() && c.category() == QChar::Other_NotAssigned))
            return false;
        if (isLetterLike(c)) {
            if (wordStart < 0)
                wordStart = i;
        } else if (wordStart >= 0) {
            if (!isSensibleWord(text.sliced(wordStart, i - wordStart)))
                return false;
            wordStart = -1;
        }
    }
    // A text without letters, an empty one included, gets here and passes.
    return true;
}

// Every byte yields exactly one character, so this cannot fail; whether the result makes sense is
// for the caller to test with isSensibleText.
QString decodeWindows1252(QByteArrayView bytes) {
    // 80-9F as Windows has them; 0 where it defines nothing and Latin-1's control code stays.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t mapped = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : 0;
        *out++ = QChar(mapped ? mapped : char16_t(b));
    }
    return text;
}

QString decodeIn(TextEncoding encoding, QByteArrayView bytes) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Utf16LittleEndian:
        return decodeUtf16(bytes, true, nullptr);
    case TextEncoding::Utf16BigEndian:
        return decodeUtf16(bytes, false, nullptr);
    case TextEncoding::Cp932:
        return decodeCp932(bytes);
    case TextEncoding::Windows1252:
        return decodeWindows1252(bytes);
    }
    return {};
}

namespace {

// What a byte-order mark says, or nothing without one.
std::optional<DecodedText> decodeMarked(QByteArrayView bytes) {
    DecodedText decoded;
    if (bytes.startsWith(kUtf8Mark)) {
        const QByteArrayView body = bytes.sliced(kUtf8Mark.size());
        decoded.text = QString::fromUtf8(body);
        // fromUtf8 does not tell how much it replaced, so a separate scan supplies the count.
        decoded.replacedBytes = scanUtf8(body).badBytes;
        decoded.encoding = TextEncoding::Utf8;
        decoded.markBytes = kUtf8Mark.size();
        return decoded;
    }
    const bool little = bytes.startsWith(kUtf16LittleMark);
    if (little || bytes.startsWith(kUtf16BigMark)) {
        decoded.text = decodeUtf16(bytes.sliced(2), little, &decoded.replacedBytes);
        decoded.encoding = little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
        decoded.markBytes = 2;
        return decoded;
    }
    return std::nullopt;
}

} // namespace

DecodedText decodeTextFile(QByteArrayView bytes) {
    if (std::optional<DecodedText> marked = decodeMarked(bytes))
        return *std::move(marked);
    DecodedText decoded;
    const Utf8Scan scan = scanUtf8(bytes);
    // Pure ASCII reads the same in UTF-8 and is left to the code page 932 path below, which keeps
    // the default encoding.
    if (scan.badBytes == 0 && scan.beyondAscii) {
        QString utf8 = QString::fromUtf8(bytes);
        // Short code page 932 texts can also be well-formed UTF-8. The bytes C5 BD are "Ž" in
        // UTF-8, a lone letter beyond Latin-1 and so not sensible, but "ﾅｽ" in code page 932,
        // which wins. If neither reading is sensible, UTF-8 stays.
        if (!isSensibleText(utf8)) {
            qsizetype replaced = 0;
            QString cp932 = decodeCp932(bytes, &replaced);
            if (replaced == 0 && isSensibleText(cp932)) {
                decoded.text = std::move(cp932);
                return decoded;
            }
        }
        decoded.text = std::move(utf8);
        decoded.encoding = TextEncoding::Utf8;
        return decoded;
    }
    decoded.text = decodeCp932(bytes, &decoded.replacedBytes);
    return decoded;
}

DecodedText decodePlaylistText(QByteArrayView bytes) {
    DecodedText decoded = decodeTextFile(bytes);
    // Windows-1252 is tried only after a doubtful code page 932 result. "Caf" followed by the byte
    // E9 leaves a lead byte without its partner, so one byte was replaced; the western reading
    // "Café" is sensible and is returned instead.
    if (decoded.encoding != TextEncoding::Cp932 ||
        (decoded.replacedBytes == 0 && isSensibleText(decoded.text)))
        return decoded;
    QString western = decodeWindows1252(bytes);
    if (!isSensibleText(western))
        return decoded;
    decoded.text = std::move(western);
    decoded.replacedBytes = 0;
    decoded.encoding = TextEncoding::Windows1252;
    return decoded;
}

QString messageExcerpt(QStringView item, qsizetype maxLength) {
    // At least one unit is asked for, even with a maxLength of 0 or less, so the index length - 1
    // below is valid whenever something is cut off.
    qsizetype length = std::min(item.size(), std::max<qsizetype>(maxLength, 1));
    // A cut between the halves of a surrogate pair would leave half a character, so the first half
    // is dropped too.
    if (length < item.size() && item[length - 1].isHighSurrogate())
        --length;
    QString text;
    text.reserve(length + 8);
    for (qsizetype i = 0; i < length; ++i) {
        // Control characters are written out so that the excerpt stays on one line. The limit
        // applies to the units taken from item, so the result can be longer: a single U+0001
        // becomes the four characters \x01.
        const char16_t c = item[i].unicode();
        if (c == u'\r')
            text.append(QStringLiteral("\\r"));
        else if (c == u'\n')
            text.append(QStringLiteral("\\n"));
        else if (c == u'\t')
            text.append(QStringLiteral("\\t"));
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            text.append(QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0')));
        else
            text.append(QChar(c));
    }
    if (length < item.size())
        text.append(QStringLiteral("…"));
    return text;
}

QString quotedItem(QStringView text) {
    QString item;
    item.reserve(text.size() + 2);
    item.append(QLatin1Char('"'));
    // A quotation mark inside the text becomes the full-width U+FF02, which leaves the outer two
    // as the only ASCII ones.
    for (QChar c : text)
        item.append(c == QLatin1Char('"') ? QChar(0xFF02) : c);
    item.append(QLatin1Char('"'));
    return item;
}

} // namespace plimo
