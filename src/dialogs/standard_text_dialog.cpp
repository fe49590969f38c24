// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard_text_dialog.h"

#include "dialogs/font_fields.h"
#include "document/command_slots.h"
#include "platform/common_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

// Edits the font, size, style and colour that the document keeps for its standard texts. The
// constructor adds the controls, hands them to a FontFields that runs the sample and the font and
// colour choosers, and then calls load() to fill everything from the document. Changes stay in the
// controls until writeFields copies them back, after the size has been confirmed.
StandardTextDialog::StandardTextDialog(CommandContext& context, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmHyoujun"), tr("標準文字の設定"),
                 {150, 1575, 5790, 2190}, DefaultButton::Ok),
      context_(context) {
    // Controls are added from top to bottom, not by kind, because the order of adding is the tab
    // order; the OK button comes first and the cancel button last.
    addOkButton({4080, 120, 1572, 372});
    addLabel(QStringLiteral("Label1"), tr("ﾌｫﾝﾄ:"), {120, 240, 735, 375});
    txtFont_ = addTextBox(QStringLiteral("txtFont"), {960, 240, 3015, 405});
    QPushButton* cmdModify =
        addButton(QStringLiteral("cmdModify"), tr("字変更"), {4080, 600, 1572, 372});
    chkBold_ = addCheckBox(QStringLiteral("chkBold"), tr("ボールド体"), {2160, 720, 1815, 270});
    addLabel(QStringLiteral("Label2"), tr("ｻｲｽﾞ:"), {120, 840, 735, 375});
    txtSize_ = addTextBox(QStringLiteral("txtSize"), {960, 840, 1095, 405});
    chkItalic_ =
        addCheckBox(QStringLiteral("chkItalic"), tr("イタリック体"), {2160, 1080, 1815, 270});
    QPushButton* cmdColor =
        addButton(QStringLiteral("cmdColor"), tr("色変更"), {4080, 1080, 1572, 372});
    QLabel* sample = addSampleLabel({480, 1440, 3492, 612});
    addCancelButton({4080, 1560, 1572, 372});
    finishForm();

    // Needs the finished controls, and must exist before load() and the connections below use it.
    // The dialog is its parent and so deletes it.
    fields_ = new FontFields({txtFont_, txtSize_, chkBold_, chkItalic_, sample},
                             context_.commonDialog.backend(), this);
    load();

    // The lambda reads standardSize at each click, so it passes the stored size and not what is
    // typed in the box.
    connect(cmdModify, &QPushButton::clicked, this,
            [this] { fields_->chooseFont(context_.state.document.standardSize); });
    connect(cmdColor, &QPushButton::clicked, fields_, &FontFields::chooseForeColor);
}

void StandardTextDialog::load() {
    LabelDocument& document = context_.state.document;
    // The font box is filled before the sample meets the font: after a fallback it still shows
    // the stored name, which confirming writes back, while cancelling keeps the replacement.
    txtFont_->setText(document.standardFont);
    txtSize_->setText(QString::number(document.standardSize));
    // Any flag other than 0 ticks the box, and the sample below follows the same rule.
    chkBold_->setChecked(document.standardBold != 0);
    chkItalic_->setChecked(document.standardItalic != 0);
    fields_->setSampleForeColor(document.standardColor);
    fields_->setSampleFontName(document.standardFont, context_.fonts, context_.messages);
    fields_->setSampleSize(document.standardSize);
    fields_->setSampleStyle(document.standardBold != 0, document.standardItalic != 0);
}

bool StandardTextDialog::writeFields() {
    // Confirmed before the first assignment, so a refused size leaves all the standard fields as
    // they were.
    const std::optional<qint16> size = fields_->confirmedSize(context_.messages);
    if (!size)
        return false;
    LabelDocument& document = context_.state.document;
    document.standardFont = txtFont_->text();
    document.standardSize = *size;
    document.standardBold = chkBold_->isChecked() ? 1 : 0;
    document.standardItalic = chkItalic_->isChecked() ? 1 : 0;
    document.standardColor = fields_->sampleForeColor();
    return true;
}

} // namespace plimo
