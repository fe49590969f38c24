// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_dialog.h"

#include <QComboBox>

namespace plimo {

namespace {

// Lets the user pick one side's sound source from a fixed list or type another. The constructor
// binds fields_ to the document's strings through sideFields, builds the form, fills the list and
// then shows the stored source. writeFields assigns through that binding, so the text lands in the
// document at once.
const QStringList& sourceEntries() {
    static const QStringList entries{
        QStringLiteral("CD"),    QStringLiteral("DAT"),    QStringLiteral("MD"),
        QStringLiteral("DCC"),   QStringLiteral("GM音源"), QStringLiteral("MTR"),
        QStringLiteral("HDR"),   QStringLiteral("ﾃｰﾌﾟ"),   QStringLiteral("ﾚｺｰド"),
        QStringLiteral("ﾁｭｰﾅｰ"), QStringLiteral("生録音")};
    return entries;
}

} // namespace

SourceDialog::SourceDialog(LabelDocument& document, const QString& editSide, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmSour"), tr("音源の設定 "), {2490, 2280, 3465, 1380},
                 DefaultButton::Ok),
      fields_(sideFields(document, editSide)) {
    addLabel(QStringLiteral("Label1"), tr("音源:"), {120, 120, 615, 255});
    cmbSource_ = addComboBox(QStringLiteral("cmbSource"), {840, 120, 2535, 390});
    addOkButton({120, 600, 1575, 615});
    addCancelButton({1800, 600, 1575, 615});
    finishForm();

    // fields_.side is "A" or "B" whatever editSide holds, so the caption names the side really
    // edited.
    setWindowTitle(tr("音源の設定 %1面").arg(fields_.side));
    cmbSource_->addItems(sourceEntries());
    // Filling the list puts its first entry in the box, so the stored source comes after it.
    showStoredText(*cmbSource_, fields_.source);
}

// Takes the text as it stands, listed or not; nothing is checked, so it never refuses.
bool SourceDialog::writeFields() {
    fields_.source = cmbSource_->currentText();
    return true;
}

} // namespace plimo
