// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace plimo {

// Code page 932 exactly as Microsoft's table has it (glibc's "CP932"); bytes that are not valid
// code page 932 become U+FFFD, one for each byte that cannot start a character. Their number goes
// to replacedBytes when it is given.
QString decodeCp932(QByteArrayView bytes, qsizetype* replacedBytes = nullptr);

// The bytes of a text that code page 932 holds exactly; nullopt when a character has no code,
// or would not come back as itself when read (characters that share a code with another).
std::optional<QByteArray> encodeCp932(const QString& text);

// The bytes of one of the program's text files (labels, CSV): code page 932 where it holds the
// text exactly, else UTF-8 after a byte-order mark, so that no character is lost.
QByteArray encodeTextFile(const QString& text);

// The characters of a text file, and how many of its bytes stood for none and were read as U+FFFD.
struct DecodedText {
    QString text;
    qsizetype replacedBytes = 0;
};

// A text file in either form, or one that another program wrote: UTF-8 without a byte-order
// mark is read as UTF-8 when every byte of it is well-formed UTF-8 and some character is beyond
// ASCII. Code page 932 Japanese text practically never passes that test, as its double-byte codes
// and half-width katakana break UTF-8's rules at once; anything else is code page 932.
DecodedText decodeTextFile(QByteArrayView bytes);

// A text item of those files, in double quotes. They have no escape for a quote inside: a
// full-width one stands for it, reads back as itself and keeps every later field in place.
QString quotedItem(QStringView text);

} // namespace plimo
