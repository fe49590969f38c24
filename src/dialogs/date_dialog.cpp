// SPDX-License-Identifier: GPL-3.0-or-later
#include "date_dialog.h"

#include <QLineEdit>

namespace plimo {

// Edits one side's date as a single line of text: the constructor takes that side's fields and
// fills the box from them, and writeFields puts the text back.
DateDialog::DateDialog(LabelDocument& document, const QString& editSide, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmDate"), tr("日付の設定 "), {2895, 2295, 3000, 1440},
                 DefaultButton::Ok),
      fields_(sideFields(document, editSide)) {
    addLabel(QStringLiteral("Label1"), tr("日付:"), {120, 120, 735, 375});
    txtDate_ = addTextBox(QStringLiteral("txtDate"), {720, 120, 2175, 405});
    addOkButton({120, 600, 1335, 735});
    addCancelButton({1560, 600, 1335, 735});
    finishForm();

    // Replaces the caption passed to FormDialog, which names no side.
    setWindowTitle(tr("日付の設定 %1面").arg(fields_.side));
    txtDate_->setText(fields_.date);
}

bool DateDialog::writeFields() {
    // Nothing is parsed or refused: an emptied box stores an empty date.
    fields_.date = txtDate_->text();
    return true;
}

} // namespace plimo
