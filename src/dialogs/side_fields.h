// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

namespace plimo {

// The fields of the side that the per-side dialogs edit. Only an editSide of exactly "A" is side
// A; any other value is side B.
struct SideFields {
    QString side; // "A" or "B", the side these fields belong to
    QString& noiseReduction;
    QString& date;
    QString& source;
};

SideFields sideFields(LabelDocument& document, const QString& editSide);

} // namespace plimo
