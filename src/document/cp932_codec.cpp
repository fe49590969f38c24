// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp932_codec.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace plimo {

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// One converter for each direction, opened once: opening costs more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            qFatal("The C library cannot convert %s to %s", from, to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Runs one conversion step; returns false with errno set where it stopped.
    bool convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        return iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    }
    void reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t handle_;
};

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
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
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
        if (converter.convert(in, inLeft, out, outLeft))
            break;
        if (errno == E2BIG)
            break; // cannot happen given the bound above; keep what was decoded
        // EILSEQ or EINVAL (a lead byte at the very end): one replacement, then the next byte.
        const char16_t replacement = u'\uFFFD';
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
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* out = bytes.data();
    size_t outLeft = static_cast<size_t>(bytes.size());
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
    QByteArray bytes(kUtf8Mark);
    bytes.append(text.toUtf8());
    return bytes;
}

DecodedText decodeTextFile(QByteArrayView bytes) {
    DecodedText decoded;
    if (bytes.startsWith(kUtf8Mark)) {
        const QByteArrayView body = bytes.sliced(kUtf8Mark.size());
        decoded.text = QString::fromUtf8(body);
        decoded.replacedBytes = scanUtf8(body).badBytes;
        return decoded;
    }
    const Utf8Scan scan = scanUtf8(bytes);
    if (scan.badBytes == 0 && scan.beyondAscii) {
        decoded.text = QString::fromUtf8(bytes);
        return decoded;
    }
    decoded.text = decodeCp932(bytes, &decoded.replacedBytes);
    return decoded;
}

QString quotedItem(QStringView text) {
    QString item;
    item.reserve(text.size() + 2);
    item.append(QLatin1Char('"'));
    for (QChar c : text)
        item.append(c == QLatin1Char('"') ? QChar(0xFF02) : c);
    item.append(QLatin1Char('"'));
    return item;
}

} // namespace plimo
