// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_record.h"
#include "document/label_document.h"

namespace plimo {

// What the database window shows and stores in place of texts a label does not have.
inline const QString kNoTitle = QStringLiteral("No Title");
inline const QString kNoIndex = QStringLiteral("No Index");
// Shown when load or delete finds no current record.
QString noRecordMessage();

// The three texts that "add" stores: an empty title becomes "No Title" and an empty song list
// "No Index", in the document too, so that the preview shows what was stored.
LabelRecord takeTextsForAdd(LabelDocument& document);

// "Load": the record's title and song lists replace the document's; nothing else changes.
void loadRecordTexts(const LabelRecord& record, LabelDocument& document);

} // namespace plimo
