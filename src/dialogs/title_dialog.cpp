// SPDX-License-Identifier: GPL-3.0-or-later
#include "title_dialog.h"

#include "dialogs/font_fields.h"
#include "dialogs/multi_line_text.h"
#include "dialogs/title_offset.h"
#include "document/command_slots.h"
#include "platform/common_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

namespace {

// The title's own flags hold -1 for on, unlike every other style flag.
constexpr qint16 kTitleFlagOn = -1;

} // namespace

TitleDialog::TitleDialog(CommandContext& context, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmTitle"), tr("ﾀｲﾄﾙの設定"), {180, 1935, 7860, 3090},
                 DefaultButton::None),
      context_(context) {
    addLabel(QStringLiteral("Label1"), tr("ﾀｲﾄﾙ:"), {120, 120, 615, 375});
    txtTitle_ = addMultiLineTextBox(QStringLiteral("txtTitle"), {840, 120, 5895, 855});
    addOkButton({6840, 120, 972, 492});
    cmdModify_ = addButton(QStringLiteral("cmdModify"), tr("字変更"), {6840, 720, 972, 492});
    addLabel(QStringLiteral("Label2"), tr("ﾌｫﾝﾄ:"), {120, 1200, 615, 375});
    txtFont_ = addTextBox(QStringLiteral("txtFont"), {840, 1200, 3492, 408});
    addLabel(QStringLiteral("Label3"), tr("ｻｲｽﾞ:"), {4560, 1200, 612, 372});
    txtSize_ = addTextBox(QStringLiteral("txtSize"), {5280, 1200, 1452, 408});
    QPushButton* cmdColor =
        addButton(QStringLiteral("cmdColor"), tr("表色変"), {6840, 1320, 972, 492});
    chkBold_ = addCheckBox(QStringLiteral("chkBold"), tr("ﾎﾞｰﾙﾄﾞ体"), {120, 1800, 1335, 270});
    chkItalic_ = addCheckBox(QStringLiteral("chkItalic"), tr("ｲﾀﾘｯｸ体"), {1560, 1800, 1215, 270});
    addLabel(QStringLiteral("Label4"), tr("位置:"), {2880, 1800, 615, 375});
    optL_ = addOption(QStringLiteral("optL"), tr("左"), {3600, 1800, 975, 270});
    optC_ = addOption(QStringLiteral("optC"), tr("中央"), {4680, 1800, 975, 270});
    optR_ = addOption(QStringLiteral("optR"), tr("右"), {5760, 1800, 975, 270});
    QPushButton* cmdBColor =
        addButton(QStringLiteral("CmdBColor"), tr("裏色変"), {6840, 1920, 975, 495});
    addLabel(QStringLiteral("Label5"), tr("文字位置調整(上からのmm):"), {120, 2160, 3132, 252});
    QLabel* sample = addSampleLabel({3480, 2280, 3252, 732});
    txtTPos_ = addTextBox(QStringLiteral("txtTPos"), {120, 2520, 1455, 405});
    chkAB_ = addCheckBox(QStringLiteral("chkAB"), tr("A:B:表示"), {1800, 2520, 1575, 390});
    addCancelButton({6840, 2520, 975, 495});
    finishForm();

    // FontFields is handed the controls, so they must exist by now; load() and the connections
    // below use fields_, so it has to be created before them. The sample gets its own colours in
    // load(), after finishForm() has run.
    fields_ = new FontFields({txtFont_, txtSize_, chkBold_, chkItalic_, sample},
                             context_.commonDialog.backend(), this);
    load();

    // The size passed on is the one stored in the document, read at each click. What has been
    // typed into txtSize_ since load() does not reach it.
    connect(cmdModify_, &QPushButton::clicked, this,
            [this] { fields_->chooseFont(context_.state.document.titleSize); });
    connect(cmdColor, &QPushButton::clicked, fields_, &FontFields::chooseForeColor);
    connect(cmdBColor, &QPushButton::clicked, fields_, &FontFields::chooseBackColor);
}

void TitleDialog::load() {
    LabelDocument& document = context_.state.document;
    fields_->setSampleForeColor(document.titleForeColor);
    fields_->setSampleBackColor(document.titleBackColor);
    // Must run before txtFont_ is filled below: a stored font that is not installed is replaced
    // here, and the box then shows the document's new font name.
    fields_->setSampleFontName(document.titleFont, context_.fonts, context_.messages);
    fields_->setSampleSize(document.titleSize);
    fields_->setSampleStyle(document.titleBold != 0, document.titleItalic != 0);
    setMultiLineText(*txtTitle_, document.title);
    txtFont_->setText(document.titleFont);
    txtSize_->setText(QString::number(document.titleSize));
    // Only -1 ticks the boxes: a title flag read from a file as 1 draws bold, yet shows cleared.
    chkBold_->setChecked(document.titleBold == kTitleFlagOn);
    chkItalic_->setChecked(document.titleItalic == kTitleFlagOn);
    // An alignment other than 0, 1 or 2 checks none of the three options.
    optL_->setChecked(document.titleAlign == 0);
    optC_->setChecked(document.titleAlign == 1);
    optR_->setChecked(document.titleAlign == 2);
    txtTPos_->setText(titleOffsetText(document.titleOffset));
    chkAB_->setChecked(document.showSidePrefix != 0);
}

bool TitleDialog::writeFields() {
    // The size is settled before the first assignment, so a refused one returns false with none of
    // the fields below stored.
    const std::optional<qint16> size = fields_->confirmedSize(context_.messages);
    if (!size)
        return false;
    LabelDocument& document = context_.state.document;
    document.title = multiLineText(*txtTitle_);
    document.titleFont = txtFont_->text();
    document.titleSize = *size;
    // The colours have no box of their own; the sample carries them from load() to here.
    document.titleForeColor = fields_->sampleForeColor();
    document.titleBackColor = fields_->sampleBackColor();
    // A flag that was loaded as 1 showed a cleared box, so accepting the dialog untouched turns it
    // into 0.
    document.titleBold = chkBold_->isChecked() ? kTitleFlagOn : 0;
    document.titleItalic = chkItalic_->isChecked() ? kTitleFlagOn : 0;
    // Right alignment is what remains when neither of the other options is checked, so a stored
    // alignment of 5, which checked nothing, comes back as 2.
    document.titleAlign = optL_->isChecked() ? 0 : optC_->isChecked() ? 1 : 2;
    // Any text is accepted, since the conversion limits the result itself: "12" is stored as 9,
    // while "-3" and an empty box are stored as 0.
    document.titleOffset = titleOffsetFromText(txtTPos_->text());
    document.showSidePrefix = chkAB_->isChecked() ? 1 : 0;
    return true;
}

void TitleDialog::escapePressed() {
    // Going through the button gives Esc the same path as a mouse click, by way of the connection
    // made in the constructor.
    cmdModify_->click();
}

} // namespace plimo
