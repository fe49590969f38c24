// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_fields.h"

namespace plimo {

// Binds references straight into the document's own strings, so assigning through the result
// changes the document, which must outlive it.
SideFields sideFields(LabelDocument& document, const QString& editSide) {
    if (editSide == QStringLiteral("A"))
        return {QStringLiteral("A"), document.sideANr, document.sideADate, document.sideASource};
    return {QStringLiteral("B"), document.sideBNr, document.sideBDate, document.sideBSource};
}

} // namespace plimo
