// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape_bias_dialog.h"

#include "document/label_document.h"

#include <QRadioButton>

namespace plimo {

namespace {

// Lets the user pick one of three tape biases. The strings below are both the captions of the
// radio buttons and the values kept in the document's tapeBias, so the constructor finds the
// button to check by comparing text, and writeFields stores the caption of the checked one. If a
// string is changed, labels that hold the old text open at the normal tape.
const QString kNormalBias = QStringLiteral("Normal / 120uS");
const QString kHighBias = QStringLiteral("High / 70uS");
const QString kMetalBias = QStringLiteral("Metal / 70uS");

} // namespace

TapeBiasDialog::TapeBiasDialog(LabelDocument& document, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmBias"), tr("ﾃｰﾌﾟ･ﾊﾞｲｱｽの設定"),
                 {1995, 2295, 3795, 1890}, DefaultButton::Ok),
      document_(document) {
    addLabel(QStringLiteral("Label1"), tr("ﾊﾞｲｱｽの種類:"), {120, 120, 1695, 255});
    addOkButton({2520, 240, 1215, 735});
    optNormal_ = addOption(QStringLiteral("optNormal"), kNormalBias, {360, 480, 1935, 270});
    optHigh_ = addOption(QStringLiteral("optHigh"), kHighBias, {360, 960, 1935, 270});
    addCancelButton({2520, 1080, 1215, 735});
    optMetal_ = addOption(QStringLiteral("optMetal"), kMetalBias, {360, 1440, 1935, 270});
    finishForm();

    // Anything else, the empty bias of a new label included, starts at the normal tape.
    if (document_.tapeBias == kHighBias)
        optHigh_->setChecked(true);
    else if (document_.tapeBias == kMetalBias)
        optMetal_->setChecked(true);
    else
        optNormal_->setChecked(true);
}

bool TapeBiasDialog::writeFields() {
    // One button is checked from the constructor on, so the last branch needs no test. A stored
    // text that matched no caption is overwritten with the normal bias here, even if the user
    // changed nothing.
    if (optNormal_->isChecked())
        document_.tapeBias = kNormalBias;
    else if (optHigh_->isChecked())
        document_.tapeBias = kHighBias;
    else
        document_.tapeBias = kMetalBias;
    return true;
}

} // namespace plimo
