// SPDX-License-Identifier: GPL-3.0-or-later
#include "case_style_dialog.h"

#include "document/label_document.h"
#include "platform/message_sink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

#include <optional>

namespace plimo {

namespace {

// The stored borderStyle is the position in this list plus one; the names are the form's only,
// so they follow the language.
QStringList frameLineEntries() {
    return {QCoreApplication::translate("plimo::CaseStyleDialog", "実線"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "鎖線"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "点線"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "一点鎖線"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "二点鎖線"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "透明")};
}

// The stored sealCount is the position in this list.
QStringList sealEntries() {
    return {QCoreApplication::translate("plimo::CaseStyleDialog", "無し"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "１枚"),
            QCoreApplication::translate("plimo::CaseStyleDialog", "２枚")};
}

// A stored value outside the list selects no entry.
void selectPosition(QComboBox& box, int position) {
    box.setCurrentIndex(position >= 0 && position < box.count() ? position : -1);
}

// The position of the entry the box shows, or nothing when its text, chosen or typed, is none of
// them: confirming then keeps the field as it was rather than storing a style or count that does
// not exist.
std::optional<qint16> shownPosition(const QComboBox& box) {
    const int position = box.findText(box.currentText());
    if (position < 0)
        return std::nullopt;
    return qint16(position);
}

} // namespace

CaseStyleDialog::CaseStyleDialog(LabelDocument& document, MessageSink& messages, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmKind"), tr("ﾗﾍﾞﾙ形状の設定"), {1440, 1575, 3435, 3015},
                 DefaultButton::Ok),
      document_(document) {
    addLabel(QStringLiteral("Label1"), tr("ｹｰｽの種類:"), {120, 120, 1215, 255});
    addOkButton({2160, 240, 1215, 735});
    // The options are read by which one is chosen, never by their captions, which show the kinds
    // as the label file names them in Japanese and translated elsewhere.
    optNormal_ = addOption(QStringLiteral("OptNormal"), tr("標準"), {720, 480, 1095, 270});
    optSlim1_ = addOption(QStringLiteral("OptSlim1"), tr("ｽﾘﾑ1"), {720, 960, 1095, 270});
    addCancelButton({2160, 1080, 1215, 735});
    optSlim2_ = addOption(QStringLiteral("OptSlim2"), tr("ｽﾘﾑ2"), {720, 1440, 1095, 285});
    addLabel(QStringLiteral("Label2"), tr("枠線:"), {120, 2040, 855, 255});
    cmbWaku_ = addComboBox(QStringLiteral("cmbWaku"), {1080, 2040, 2295, 390});
    addLabel(QStringLiteral("Label3"), tr("ｼ-ﾙ数:"), {120, 2520, 855, 255});
    cmbSeal_ = addComboBox(QStringLiteral("cmbSeal"), {1080, 2520, 2295, 390});
    finishForm();
    load(messages);
}

void CaseStyleDialog::load(MessageSink& messages) {
    const QString& kind = document_.caseKind;
    if (kind == case_kind::kNormal)
        optNormal_->setChecked(true);
    else if (kind == case_kind::kSlim1)
        optSlim1_->setChecked(true);
    else if (kind == case_kind::kSlim2)
        optSlim2_->setChecked(true);
    else
        messages.show({QStringLiteral("Error"), QStringLiteral("ClbKind Error"), MessageIcon::None,
                       MessageButtons::Ok});

    cmbWaku_->addItems(frameLineEntries());
    selectPosition(*cmbWaku_, document_.borderStyle - 1);
    cmbSeal_->addItems(sealEntries());
    selectPosition(*cmbSeal_, document_.sealCount);
}

bool CaseStyleDialog::writeFields() {
    if (optNormal_->isChecked())
        document_.caseKind = case_kind::kNormal;
    else if (optSlim1_->isChecked())
        document_.caseKind = case_kind::kSlim1;
    else
        document_.caseKind = case_kind::kSlim2;

    if (const std::optional<qint16> position = shownPosition(*cmbWaku_))
        document_.borderStyle = qint16(*position + 1);
    if (const std::optional<qint16> position = shownPosition(*cmbSeal_))
        document_.sealCount = *position;
    return true;
}

} // namespace plimo
