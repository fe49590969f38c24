// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape_time_dialog.h"

#include "document/label_document.h"
#include "tracks/tape_length.h"

#include <QComboBox>

namespace plimo {

TapeTimeDialog::TapeTimeDialog(LabelDocument& document, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmTime"), tr("テープ時間設定"), {1095, 1620, 4095, 1455},
                 DefaultButton::Ok),
      document_(document) {
    addLabel(QStringLiteral("Label1"), tr("ﾃｰﾌﾟ時間:"), {120, 120, 1095, 255});
    cmbTime_ = addComboBox(QStringLiteral("cmbTime"), {1320, 120, 2655, 390});
    addOkButton({120, 720, 1815, 615});
    addCancelButton({2160, 720, 1815, 615});
    finishForm();

    cmbTime_->addItems(tapeTimeChoices());
    // Filling the list put its first entry in the box; the box shows the stored length instead,
    // also one that is not in the list or an empty one.
    showStoredText(*cmbTime_, document_.tapeTime);
}

bool TapeTimeDialog::writeFields() {
    document_.tapeTime = cmbTime_->currentText();
    return true;
}

} // namespace plimo
