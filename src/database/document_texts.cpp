// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_texts.h"

#include <QCoreApplication>

namespace plimo {

namespace {

// Carries a label's title and song lists between document and record; filled writes the
// placeholder through its reference, so document and record end up with the same text.
const QString& filled(QString& text, const QString& placeholder) {
    if (text.isEmpty())
        text = placeholder;
    return text;
}

} // namespace

LabelRecord takeTextsForAdd(LabelDocument& document) {
    LabelRecord record;
    record.title = filled(document.title, kNoTitle);
    record.sideA = filled(document.sideASongs, kNoIndex);
    record.sideB = filled(document.sideBSongs, kNoIndex);
    return record;
}

QString noRecordMessage() {
    return QCoreApplication::translate("plimo::DocumentTexts", "レコードがありません。");
}

// Empty texts in the record clear the document's; no placeholder is put in here.
void loadRecordTexts(const LabelRecord& record, LabelDocument& document) {
    document.title = record.title;
    document.sideASongs = record.sideA;
    document.sideBSongs = record.sideB;
}

} // namespace plimo
