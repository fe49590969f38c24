// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_fields.h"

namespace plimo {

SideFields sideFields(LabelDocument& document, const QString& editSide) {
    if (editSide == QStringLiteral("A"))
        return {QStringLiteral("A"), document.sideANr, document.sideADate, document.sideASource};
    return {QStringLiteral("B"), document.sideBNr, document.sideBDate, document.sideBSource};
}

QString sideCaption(const QString& initialCaption, const QString& side) {
    return initialCaption + side + QStringLiteral("面");
}

} // namespace plimo
