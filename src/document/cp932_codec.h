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

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Cp932, Windows1252 };

// The characters of a text file, how many of its bytes stood for none and were read as U+FFFD,
// and the encoding it was read in (after its byte-order mark, if it had one).
struct DecodedText {
    QString text;
    qsizetype replacedBytes = 0;
    TextEncoding encoding = TextEncoding::Cp932;
    qsizetype markBytes = 0; // the byte-order mark's length, 0 without one
};

// A text file in either form, or one that another program wrote. After a byte-order mark it is
// UTF-8 or UTF-16 (little- or big-endian) as the mark says. Without one, bytes that are all
// well-formed UTF-8 with some character beyond ASCII are UTF-8, unless that reading is no
// sensible text while code page 932 reads them as such: half-width katakana such as "ﾄｷﾒｷ"
// (C4 B7 D2 B7) happen to be well-formed UTF-8 ("ķҷ"). Anything else is code page 932, whose
// double-byte codes and half-width katakana break UTF-8's rules at once.
DecodedText decodeTextFile(QByteArrayView bytes);

// The same for a playlist or a CUE sheet, which players and rippers of the western world write in
// Windows-1252 (Latin-1 with signs in 80-9F): bytes that are not UTF-8 are that when code page
// 932 makes no sensible text of them and Windows-1252 does ("Caf\xE9" is "Café").
DecodedText decodePlaylistText(QByteArrayView bytes);

// Bytes read one character per byte as Windows-1252; the five bytes it leaves undefined stay the
// C1 control codes of Latin-1.
QString decodeWindows1252(QByteArrayView bytes);

// Bytes read in the encoding given (no byte-order mark).
QString decodeIn(TextEncoding encoding, QByteArrayView bytes);

// Whether a text reads as something a person wrote rather than bytes read in the wrong encoding:
// no control codes of C1, private-use or unassigned characters and no U+FFFD; every word (a run
// of letters) in one script, the Japanese ones (kanji, hiragana, katakana) counting as one; and
// a Latin word is not mostly accented letters ("ÀÁÂ" is how "ﾀﾁﾂ" reads as Latin-1).
bool isSensibleText(QStringView text);

// A text from a file as a message quotes it: every control character written as an escape (\r,
// \n, \t, \x1b), so that no byte of the file reaches a terminal raw or hides in the message,
// and cut after `length` characters with "…", never inside a surrogate pair.
QString messageExcerpt(QStringView text, qsizetype length = 40);

// A text item of those files, in double quotes. They have no escape for a quote inside: a
// full-width one stands for it, reads back as itself and keeps every later field in place.
QString quotedItem(QStringView text);

} // namespace plimo
