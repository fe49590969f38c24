// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_name.h"

#include <QCoreApplication>

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

// Converts file names between the system's bytes and QString so that a name which is not valid
// UTF-8 still reaches the same file. Decoding walks the bytes, turning each valid sequence into
// its character and each other byte into one escape unit; encoding undoes both. The two directions
// must agree on what counts as valid, or a name would come back with other bytes. The system calls
// stay on the byte side: a name is encoded before stat sees it, and the path from getcwd is
// decoded.
constexpr char16_t kEscapeBase = 0xDC00; // U+DC80 .. U+DCFF stand for the bytes 0x80 .. 0xFF

bool isEscapedByte(char16_t unit) {
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// The length of the valid UTF-8 sequence at data[i], or 0 when the byte there starts none.
// Overlong forms, surrogates and code points past U+10FFFF are not valid, so that every sequence
// accepted here is one that encodeFileName writes back the same.
int validSequenceAt(const unsigned char* data, qsizetype size, qsizetype i, char32_t& point) {
    const unsigned char lead = data[i];
    int length = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF; 0x80 to
    // 0xBF only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (i + length > size)
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = data[i + k];
        if ((next & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // The bytes E0 80 AF give 0x2F, below the minimum 0x800 for three bytes; accepted, they would
    // be written back as the single byte 2F.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString decodeFileName(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString name;
    name.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const unsigned char byte = data[i];
        if (byte < 0x80) {
            name.append(QChar(char16_t(byte)));
            ++i;
            continue;
        }
        char32_t point = 0;
        const int length = validSequenceAt(data, size, i, point);
        if (length == 0) {
            // Only this one byte is consumed, so a valid character right after it is still
            // recognised. The byte 0x83 becomes U+DC83.
            name.append(QChar(char16_t(kEscapeBase + byte)));
            ++i;
            continue;
        }
        if (point >= 0x10000) {
            name.append(QChar(QChar::highSurrogate(point)));
            name.append(QChar(QChar::lowSurrogate(point)));
        } else {
            name.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return name;
}

std::optional<QByteArray> encodeFileName(const QString& name) {
    QByteArray bytes;
    // Three bytes per unit is the most needed: a surrogate pair takes four for its two units.
    bytes.reserve(name.size() * 3);
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        char32_t point = unit;
        // The system reads a name up to its first NUL, so one inside would cut the name short.
        if (unit == 0)
            return std::nullopt;
        // Pairs are tested before escapes because the ranges overlap: U+1F480 is D83D DC80, whose
        // second unit alone would mean the byte 0x80.
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 >= size || !QChar::isLowSurrogate(name.at(i + 1).unicode()))
                return std::nullopt;
            point = QChar::surrogateToUcs4(unit, name.at(++i).unicode());
        } else if (isEscapedByte(unit)) {
            bytes.append(char(unit - kEscapeBase));
            continue;
        } else if (QChar::isLowSurrogate(unit)) {
            return std::nullopt;
        }
        if (point < 0x80) {
            bytes.append(char(point));
        } else if (point < 0x800) {
            bytes.append(char(0xC0 | (point >> 6)));
            bytes.append(char(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            bytes.append(char(0xE0 | (point >> 12)));
            bytes.append(char(0x80 | ((point >> 6) & 0x3F)));
            bytes.append(char(0x80 | (point & 0x3F)));
        } else {
            bytes.append(char(0xF0 | (point >> 18)));
            bytes.append(char(0x80 | ((point >> 12) & 0x3F)));
            bytes.append(char(0x80 | ((point >> 6) & 0x3F)));
            bytes.append(char(0x80 | (point & 0x3F)));
        }
    }
    return bytes;
}

QString displayFileName(const QString& name) {
    QString shown = name;
    for (QChar& unit : shown)
        if (isEscapedByte(unit.unicode()))
            unit = QChar::ReplacementCharacter;
    return shown;
}

QString unrepresentableFileName() {
    return QCoreApplication::translate("plimo::FileName",
                                       "ファイル名に使えない文字が含まれています");
}

bool isRegularFile(const QString& name) {
    const std::optional<QByteArray> bytes = encodeFileName(name);
    struct stat info {};
    // The result of encoding is tested before it is dereferenced. A failing stat, as for a missing
    // file, also answers false.
    return !name.isEmpty() && bytes && ::stat(bytes->constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

QString workingDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? decodeFileName(buffer) : QString();
}

} // namespace plimo
