// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_dialog.h"

#include "document/command_slots.h"
#include "document/file_selection_dialog.h"
#include "document/startup_load.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"
#include "platform/picture_loader.h"
#include "print/card_printer.h"
#include "print/export_cli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Only the names are words; the patterns stay what the file dialog matches.
QString labelFilter() {
    return QCoreApplication::translate("plimo::SheetDialog", "ﾗﾍﾞﾙﾌｧｲﾙ(*.CAB)") +
           QStringLiteral("|*.CAB|") +
           QCoreApplication::translate("plimo::SheetDialog", "すべてのﾌｧｲﾙ(*.*)") +
           QStringLiteral("|*.*");
}

// The two buttons carry roles instead of being Qt's standard ones, so their texts are this
// program's own while the box still turns the accept role into accepted and the reject role into
// rejected. Those signals close the dialog with the matching result; nothing is read from the
// fields here.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QCoreApplication::translate("plimo::SheetDialog", "了解"),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses this button when no other button has the focus.
    ok->setDefault(true);
    buttons
        ->addButton(QCoreApplication::translate("plimo::SheetDialog", "取消"),
                    QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdNG"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void tellPictureLeftOut(CommandContext& context, const LabelDocument& document,
                        const QString& reason) {
    // The name and the reason go in through one arg call, so a "%2" inside the file name stays as
    // it is and is not replaced by the reason.
    context.messages.show(
        {kApplicationTitle,
         QCoreApplication::translate("plimo::SheetDialog", "%1\n%2\n挿絵なしで描きます。")
             .arg(document.pictureFile, reason),
         MessageIcon::Exclamation, MessageButtons::Ok});
}

// The label being edited has had the standard font's rule from the preview already; a label
// read from a file gets it here, as its preview would give it.
std::optional<SheetLabel> sheetLabelOf(CommandContext& context, LabelDocument document,
                                       const QString& path, bool withPicture) {
    // The kind is checked first, so a label that cannot be drawn costs no font check and no
    // picture load. An empty path means the label in the window: its message is the reason alone,
    // while a file's has its name on a line above.
    if (!findCardGeometry(document.caseKind)) {
        context.messages.show(
            {kApplicationTitle,
             (path.isEmpty() ? QString() : displayFileName(path) + QLatin1Char('\n')) +
                 unknownCaseKindReason(document.caseKind),
             MessageIcon::Exclamation, MessageButtons::Ok});
        return std::nullopt;
    }
    if (!path.isEmpty())
        applyStandardFontRule(document, context.fonts, context.messages);
    // Stays a null image when the sheet is wanted without pictures.
    QImage picture;
    if (withPicture) {
        PictureLoad load = loadPicture(document.pictureFile);
        // A picture that fails to load does not stop the sheet: the user is told, and the label is
        // still returned. Only a missing geometry makes this function return nothing.
        if (load.status == PictureLoad::Status::Failed)
            tellPictureLeftOut(context, document, load.reason);
        picture = std::move(load.image);
    }
    return SheetLabel{std::move(document), std::move(picture)};
}

} // namespace

// Each entry holds its Paper as a number in the item data, and paperOf reads that back, so neither
// the order nor the translated texts matter to the result. A new paper needs an entry here and a
// case in paperOf.
QComboBox* createPaperBox(Paper paper, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cboPaper"));
    box->addItem(QStringLiteral("A4 (210 × 297 mm)"), int(Paper::A4));
    box->addItem(QCoreApplication::translate("plimo::SheetDialog", "レター (8.5 × 11 インチ)"),
                 int(Paper::Letter));
    box->setCurrentIndex(box->findData(int(paper)));
    return box;
}

Paper paperOf(const QComboBox& box) {
    // Anything but Letter's number counts as A4.
    return box.currentData().toInt() == int(Paper::Letter) ? Paper::Letter : Paper::A4;
}

SheetOptionsBox::SheetOptionsBox(const SheetChoice& choice, CommonDialog& files, QWidget* parent)
    : QGroupBox(tr("シートに並べる"), parent), files_(files) {
    setObjectName(QStringLiteral("fraSheet"));
    auto* form = new QFormLayout(this);
    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("spinCopies"));
    // The range is set before the value because the spin box clamps to the range it has at that
    // moment: a stored count of 0 shows as 1, and one above kMaxSheetCopies as that maximum.
    copies_->setRange(1, kMaxSheetCopies);
    copies_->setSuffix(tr(" 枚ずつ"));
    copies_->setValue(choice.copies);
    form->addRow(tr("各ラベルを:"), copies_);
    cropMarks_ = new QCheckBox(tr("トンボ（裁ち落としの目印）を付ける"), this);
    cropMarks_->setObjectName(QStringLiteral("chkCropMarks"));
    cropMarks_->setChecked(choice.cropMarks);
    form->addRow(cropMarks_);

    labels_ = new QListWidget(this);
    labels_->setObjectName(QStringLiteral("lstLabels"));
    labels_->setAccessibleName(tr("続けて並べるラベル"));
    // Room for about four lines of text.
    labels_->setMinimumHeight(labels_->fontMetrics().height() * 4);
    for (const QString& path : choice.otherLabels)
        addLabelItem(path);
    auto* add = new QPushButton(tr("追加…"), this);
    add->setObjectName(QStringLiteral("cmdAddLabel"));
    auto* remove = new QPushButton(tr("削除"), this);
    remove->setObjectName(QStringLiteral("cmdRemoveLabel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(labels_, 1);
    row->addLayout(buttons);
    form->addRow(tr("続けて並べるラベル:"), row);
    connect(add, &QPushButton::clicked, this, &SheetOptionsBox::addLabel);
    connect(remove, &QPushButton::clicked, this, &SheetOptionsBox::removeLabel);
}

// Reads the widgets afresh at each call. The paths come from the item data, not from the shortened
// text on show, and keep the list's order, with a path added twice appearing twice.
SheetChoice SheetOptionsBox::choice() const {
    SheetChoice choice;
    choice.copies = copies_->value();
    choice.cropMarks = cropMarks_->isChecked();
    for (int i = 0; i < labels_->count(); ++i)
        choice.otherLabels.append(labels_->item(i)->data(Qt::UserRole).toString());
    return choice;
}

// Fills in the file dialog's fields before each use, as the object belongs to the caller and may
// hold values from elsewhere. The chosen file is not opened here; windowSheetLabels finds out
// whether it is a label.
void SheetOptionsBox::addLabel() {
    files_.dialogTitle = tr("シートに並べるラベル");
    files_.filter = labelFilter();
    files_.defaultExt = QStringLiteral("cab");
    files_.fileName.clear();
    files_.cancelError = false;
    // A cancelled dialog or an empty name leaves the list as it was.
    if (!files_.showOpen() || files_.fileName.isEmpty())
        return;
    // The new entry becomes the current one, which is the one removeLabel takes out.
    labels_->setCurrentItem(addLabelItem(files_.fileName));
}

// The name alone, so that several fit; the whole path shows under the pointer.
QListWidgetItem* SheetOptionsBox::addLabelItem(const QString& path) {
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(displayFileName(QFileInfo(path).fileName()), labels_);
    item->setToolTip(displayFileName(path));
    item->setData(Qt::UserRole, path);
    return item;
}

void SheetOptionsBox::removeLabel() {
    // Deleting an item also takes it out of its list. With nothing selected currentItem is null,
    // and deleting null does nothing.
    delete labels_->currentItem();
}

SheetPrintDialog::SheetPrintDialog(bool withPicture, Paper paper, const SheetChoice& choice,
                                   CommonDialog& files, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmSheet"));
    setWindowTitle(tr("シート印刷"));
    auto* form = new QFormLayout(this);
    picture_ = new QCheckBox(tr("挿絵も印刷する"), this);
    picture_->setObjectName(QStringLiteral("chkPicture"));
    picture_->setChecked(withPicture);
    form->addRow(picture_);
    paper_ = createPaperBox(paper, this);
    form->addRow(tr("用紙:"), paper_);
    sheet_ = new SheetOptionsBox(choice, files, this);
    form->addRow(sheet_);
    form->addRow(okCancel(this));
}

bool SheetPrintDialog::withPicture() const {
    return picture_->isChecked();
}

Paper SheetPrintDialog::paper() const {
    return paperOf(*paper_);
}

SheetChoice SheetPrintDialog::choice() const {
    return sheet_->choice();
}

// Builds the sheet's labels all or nothing: the window's label first, then the listed files in
// order. The first label that cannot be used ends the work with an empty result, and labels
// already gathered are dropped.
std::optional<std::vector<SheetLabel>>
windowSheetLabels(CommandContext& context, const SheetChoice& choice, bool withPicture) {
    std::vector<SheetLabel> labels;
    // sheetLabelOf takes the document by value, so the one being edited is copied and stays
    // unchanged.
    std::optional<SheetLabel> current =
        sheetLabelOf(context, context.state.document, QString(), withPicture);
    if (!current)
        return std::nullopt;
    labels.push_back(std::move(*current));
    const SystemClock clock;
    for (const QString& path : choice.otherLabels) {
        // Each file gets a state of its own, reset before loading, so nothing of the window's
        // label or of the file before it carries over.
        AppState other;
        resetDocument(other.document, other.session, clock);
        const LoadResult loaded = loadLabelArgument(other, path, context.messages);
        if (loaded.status == LoadResult::Status::Failed) {
            context.messages.show({kApplicationTitle,
                                   fileFailureText(loadFailureText(), path, loaded.reason),
                                   MessageIcon::Exclamation, MessageButtons::Ok});
            return std::nullopt;
        }
        // A file of an unknown version has been told about; what it would give is no label.
        if (loaded.status != LoadResult::Status::Loaded)
            return std::nullopt;
        std::optional<SheetLabel> label =
            sheetLabelOf(context, std::move(other.document), path, withPicture);
        if (!label)
            return std::nullopt;
        labels.push_back(std::move(*label));
    }
    // Copies are made last, so each listed path is loaded once whatever the count, and its
    // messages do not repeat for each copy.
    return withCopies(std::move(labels), choice.copies);
}

} // namespace plimo
