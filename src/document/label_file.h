// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"

#include <QByteArray>
#include <QString>

namespace plimo {

class MessageSink;

// Writes the label as a version 2.1 file at the session's path (fileDir followed by fileName).
SaveResult writeLabelFile(const LabelDocument& document, const EditorSession& session);
SaveResult writeLabelFileAt(const LabelDocument& document, const QString& path);

// Reads the file at the session's path into the document. The values that older versions lack
// are put in place first; a read that stops part-way leaves the fields read until then, and its
// reason names the field as the user knows it. An unknown header shows "Data File Error." through
// messages. A file larger than kMaxTextFileBytes is refused before it is read.
LoadResult readLabelFile(LabelDocument& document, const EditorSession& session,
                         MessageSink& messages);
LoadResult readLabelFileAt(LabelDocument& document, const QString& path, MessageSink& messages);

// The file's bytes: code page 932 when it holds every character, else UTF-8 after a byte-order
// mark, so that no character of the label is lost.
QByteArray encodeLabelFile(const LabelDocument& document);
// Reads a label file's bytes into the document, pre-load values first, as readLabelFileAt does:
// code page 932, UTF-8 after a byte-order mark, or UTF-8 as decodeTextFile recognises it.
LoadResult decodeLabelFile(LabelDocument& document, QByteArrayView bytes, MessageSink& messages);

} // namespace plimo
