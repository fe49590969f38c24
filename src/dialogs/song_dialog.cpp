#include "song_dialog.h"

#include "dialogs/font_fields.h"
#include "dialogs/multi_line_text.h"
#include "dialogs/side_fields.h"
#include "document/command_slots.h"
#include "platform/common_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

namespace {

const QString kInitialCaption = QStringLiteral("曲名の設定 ");

} // namespace

const SongDialog::Side& SongDialog::sideOf(const QString& editSide) {
    using D = LabelDocument;
    static const Side sideA{QStringLiteral("A"), &D::sideASongs,  &D::sideAFont,  &D::sideASize,
                            &D::sideABold,       &D::sideAItalic, &D::sideAColor, &D::sideAAlign};
    static const Side sideB{QStringLiteral("B"), &D::sideBSongs,  &D::sideBFont,  &D::sideBSize,
                            &D::sideBBold,       &D::sideBItalic, &D::sideBColor, &D::sideBAlign};
    return editSide == sideA.letter ? sideA : sideB;
}

SongDialog::SongDialog(CommandContext& context, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmSong"), kInitialCaption, {975, 2355, 6210, 3990},
                 DefaultButton::None),
      context_(context), side_(sideOf(context.state.session.editSide)) {
    addLabel(QStringLiteral("Label1"), QStringLiteral("ﾌｫﾝﾄ:"), {120, 120, 615, 375});
    txtFont_ = addTextBox(QStringLiteral("txtFont"), {840, 120, 3135, 405});
    addLabel(QStringLiteral("Label2"), QStringLiteral("ｻｲｽﾞ:"), {4080, 120, 615, 375});
    txtSize_ = addTextBox(QStringLiteral("txtSize"), {4800, 120, 1335, 405});
    addLabel(QStringLiteral("Label3"), QStringLiteral("曲名:"), {120, 600, 615, 375});
    txtSong_ = addMultiLineTextBox(QStringLiteral("txtSong"), {840, 600, 4092, 1932});
    txtSong_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addOkButton({5040, 600, 1092, 732});
    QPushButton* cmdModify =
        addButton(QStringLiteral("cmdModify"), QStringLiteral("字変更"), {5040, 1440, 1092, 732});
    QPushButton* cmdColor =
        addButton(QStringLiteral("cmdColor"), QStringLiteral("色変更"), {5040, 2280, 1092, 732});
    addLabel(QStringLiteral("Label4"), QStringLiteral("位置:"), {120, 2640, 612, 372});
    optL_ = addOption(QStringLiteral("optL"), QStringLiteral("左"), {840, 2640, 1092, 276});
    optC_ = addOption(QStringLiteral("optC"), QStringLiteral("中央"), {2160, 2640, 1092, 276});
    optR_ = addOption(QStringLiteral("optR"), QStringLiteral("右"), {3480, 2640, 1092, 276});
    chkBold_ = addCheckBox(QStringLiteral("chkBold"), QStringLiteral("ボールド体"),
                           {840, 3000, 1812, 276});
    chkItalic_ = addCheckBox(QStringLiteral("chkItalic"), QStringLiteral("イタリック体"),
                             {2880, 3000, 1932, 276});
    addCancelButton({5040, 3120, 1092, 732});
    QLabel* sample = addSampleLabel({840, 3360, 4092, 492});
    finishForm();

    fields_ = new FontFields({txtFont_, txtSize_, chkBold_, chkItalic_, sample},
                             context_.commonDialog.backend(), this);
    load();

    connect(cmdModify, &QPushButton::clicked, this,
            [this] { fields_->chooseFont(context_.state.document.*side_.size); });
    connect(cmdColor, &QPushButton::clicked, fields_, &FontFields::chooseForeColor);
}

void SongDialog::load() {
    LabelDocument& document = context_.state.document;
    // The caption names the side the dialog edits, also when editSide holds something else.
    setWindowTitle(sideCaption(kInitialCaption, side_.letter));
    fields_->setSampleForeColor(document.*side_.color);
    fields_->setSampleFontName(document.*side_.font, context_.fonts, context_.messages);
    fields_->setSampleSize(document.*side_.size);
    fields_->setSampleStyle(document.*side_.bold != 0, document.*side_.italic != 0);
    setMultiLineText(*txtSong_, document.*side_.songs);
    txtFont_->setText(document.*side_.font);
    txtSize_->setText(QString::number(document.*side_.size));
    // Any flag that is not 0 draws the list bold or italic, so it ticks the box.
    chkBold_->setChecked(document.*side_.bold != 0);
    chkItalic_->setChecked(document.*side_.italic != 0);
    const qint16 align = document.*side_.align;
    optL_->setChecked(align == 0);
    optC_->setChecked(align == 1);
    optR_->setChecked(align == 2);
}

bool SongDialog::writeFields() {
    const std::optional<qint16> size = fields_->confirmedSize(context_.messages);
    if (!size)
        return false;
    LabelDocument& document = context_.state.document;
    document.*side_.songs = multiLineText(*txtSong_);
    document.*side_.font = txtFont_->text();
    document.*side_.size = *size;
    document.*side_.bold = chkBold_->isChecked() ? 1 : 0;
    document.*side_.italic = chkItalic_->isChecked() ? 1 : 0;
    document.*side_.color = fields_->sampleForeColor();
    document.*side_.align = optL_->isChecked() ? 0 : optC_->isChecked() ? 1 : 2;
    return true;
}

} // namespace plimo
