// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"
#include "platform/message_sink.h"

#include <QByteArray>
#include <QString>

namespace plimo {

// The most lines a text may have to go into a CSV file.
inline constexpr int kCsvMaxLines = 65;

// The field that closes each section of a CSV file.
inline const QString kCsvSectionEnd = QStringLiteral("---");

// The CSV file of the label's title and its two song lists: one line for each, every line of the
// text a quoted field followed by a comma, then the quoted "---". A double quote inside a text is
// written as the full-width "＂". The bytes are code page 932 when it holds every character, else
// UTF-8 after a byte-order mark. A text of more than 65 lines, or one that ends in a carriage
// return without its line feed, cannot be written: bytes is left empty and the reason says which
// text.
SaveResult encodeCsvFile(const LabelDocument& document, QByteArray& bytes);

// Writes the CSV file at path the safe way: a failure leaves an existing file as it was, and a
// text that cannot be written touches no file at all.
SaveResult writeCsvFile(const QString& path, const LabelDocument& document);

// Reads the title and the song lists of A and B from a CSV file's bytes, straight into the
// document: each text is emptied just before its section is read, and every field read is added
// to it with a line break after it. A section ends at a field "---" or at the end of the file;
// empty fields after its "---" up to the end of that row are the padding a spreadsheet adds and
// are skipped, while a row that holds more after them is read on as it stands. A
// file that ends before a section has begun fails, leaving the texts read until then; the other
// fields of the document are never touched. Fields may be quoted, a quoted one running to its
// closing quote across commas and line ends (a doubled quote inside stands for one quote), or
// unquoted, ending at a comma or a line end without the blanks around them. Code page 932, UTF-8
// after a byte-order mark, or UTF-8 as decodeTextFile recognises it; the result counts the bytes
// that had to be replaced.
LoadResult decodeCsvFile(LabelDocument& document, QByteArrayView bytes);

// Reads the CSV file at path as decodeCsvFile does; a file that cannot be read, or is larger than
// kMaxTextFileBytes, changes nothing.
LoadResult readCsvFile(const QString& path, LabelDocument& document);

// What the user is told after a CSV load that went to its end but had to read some bytes as
// U+FFFD: empty when none had to be.
QString csvReplacedBytesNote(const LoadResult& result);

// What the user is told when a CSV save or load of the file at path failed for reason.
MessageRequest csvFailureMessage(const QString& path, const QString& reason);

} // namespace plimo
