// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_command.h"

#include "document/command_slots.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "platform/picture_loader.h"
#include "platform/wait_cursor.h"
#include "print/card_printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace plimo {

namespace {

// Only the names are words; the patterns stay what the file dialog matches.
QString exportFilter() {
    // Name and pattern alternate, parted by bars, in the order PDF, PNG, SVG. A bar inside a
    // translated name would shift every pair after it.
    return QCoreApplication::translate("plimo::ExportCommand", "PDFﾌｧｲﾙ(*.PDF)") +
           QStringLiteral("|*.PDF|") +
           QCoreApplication::translate("plimo::ExportCommand", "PNGﾌｧｲﾙ(*.PNG)") +
           QStringLiteral("|*.PNG|") +
           QCoreApplication::translate("plimo::ExportCommand", "SVGﾌｧｲﾙ(*.SVG)") +
           QStringLiteral("|*.SVG");
}

// Fifteen seconds, in the milliseconds that QStatusBar::showMessage takes as its timeout.
constexpr int kWrittenMessageMs = 15000;

// The label's name with the extension of the export: "new.cab" proposes "new.pdf".
QString initialExportName(const QString& labelFileName) {
    const QFileInfo name(labelFileName);
    // Only the last extension goes: "a.b.cab" gives "a.b". A name that is all extension, such as
    // ".cab", has an empty base, so the whole name is kept and ".cab.pdf" is proposed.
    const QString base =
        name.completeBaseName().isEmpty() ? name.fileName() : name.completeBaseName();
    // A label that has no file name yet is proposed as "card.pdf".
    return (base.isEmpty() ? QStringLiteral("card") : base) + QStringLiteral(".pdf");
}

void tellFailure(CommandContext& context, const QString& path, const QString& why) {
    // Both texts go into one arg() call, which fills the places in a single pass, so a path that
    // itself contains "%2" is shown as it is.
    context.messages.show(
        {kApplicationTitle,
         QCoreApplication::translate("plimo::ExportCommand", "書き出しに失敗しました。\n%1\n%2")
             .arg(path, why),
         MessageIcon::Exclamation, MessageButtons::Ok});
}

// The status bar says what was written and where, for a while; the tape's words come back after.
void tellWritten(CommandContext& context, const QString& path) {
    // The cast gives null when the window is missing or is no QMainWindow; the export has
    // succeeded all the same and merely goes unannounced.
    auto* window = qobject_cast<QMainWindow*>(context.window);
    if (!window)
        return;
    const QFileInfo file(path);
    window->statusBar()->showMessage(
        QCoreApplication::translate("plimo::ExportCommand", "%1 を書き出しました（%2）")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
        kWrittenMessageMs);
}

// The sheet's cards, as the sheet print gathers them, written as plimo --export --sheet writes
// them.
void exportSheet(CommandContext& context, const QString& path, ExportFormat format,
                 const ExportChoice& choice) {
    const std::optional<std::vector<SheetLabel>> labels =
        windowSheetLabels(context, choice.sheetChoice, choice.withPicture);
    // Without labels the export ends here, before anything is written at path.
    if (!labels)
        return;
    WaitCursor wait;
    const QString failure =
        exportSheetFile(path, format, *labels, choice.withPicture, choice.sheetChoice.cropMarks,
                        choice.paper, choice.dotsPerInch);
    // The wait cursor goes before the outcome is told, since the failure message waits for the
    // user. An empty string from the export means success; otherwise it is the reason.
    wait.hide();
    if (!failure.isEmpty())
        tellFailure(context, path, failure);
    else
        tellWritten(context, path);
}

} // namespace

ExportOptionsDialog::ExportOptionsDialog(ExportFormat format, const ExportChoice& choice,
                                         CommonDialog& files, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(tr("書き出し"));
    auto* form = new QFormLayout(this);
    chkPicture_ = new QCheckBox(tr("挿絵も描く"), this);
    chkPicture_->setObjectName(QStringLiteral("chkPicture"));
    chkPicture_->setChecked(choice.withPicture);
    form->addRow(chkPicture_);
    dpi_ = new QSpinBox(this);
    dpi_->setObjectName(QStringLiteral("spinDpi"));
    // The range comes before the value, because a spin box clamps what it is given: under its
    // default range of 0 to 99, a value of 300 would become 99.
    dpi_->setRange(kMinPngDotsPerInch, kMaxPngDotsPerInch);
    dpi_->setSuffix(QStringLiteral(" dpi"));
    dpi_->setValue(choice.dotsPerInch);
    // For a PDF or SVG the box is greyed but keeps its number, so choice() hands it on unchanged
    // to the next PNG export.
    dpi_->setEnabled(format == ExportFormat::Png);
    form->addRow(tr("PNGの解像度:"), dpi_);
    paper_ = createPaperBox(choice.paper, this);
    form->addRow(tr("用紙:"), paper_);
    sheet_ = new SheetOptionsBox(choice.sheetChoice, files, this);
    sheet_->setCheckable(true);
    // The tick is held apart from the sheet's own settings, so these are returned by choice() even
    // when no sheet is wanted.
    sheet_->setChecked(choice.sheet);
    form->addRow(sheet_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("了解"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdNG"));
    // accept() and reject() set the result of exec(), by which runExportCommand tells whether to
    // go on.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

ExportChoice ExportOptionsDialog::choice() const {
    // The values are matched by position, so they must follow the order in which ExportChoice
    // declares its fields.
    return {chkPicture_->isChecked(), dpi_->value(), paperOf(*paper_), sheet_->isChecked(),
            sheet_->choice()};
}

void runExportCommand(CommandContext& context, ExportChoice& choice) {
    CommonDialog& dialog = context.commonDialog;
    dialog.dialogTitle = QCoreApplication::translate("plimo::ExportCommand", "書き出し");
    dialog.filter = exportFilter();
    dialog.defaultExt = QStringLiteral("pdf");
    dialog.fileName = initialExportName(context.state.session.fileName);
    dialog.cancelError = false;
    if (!dialog.showSave() || dialog.fileName.isEmpty())
        return;
    // The options dialog is given this same CommonDialog for its sheet box, so the path is copied
    // out before that dialog opens.
    const QString path = dialog.fileName;
    // The format follows from the path alone; the filter picked in the save dialog is not
    // consulted.
    const std::optional<ExportFormat> format = exportFormatOf(path);
    if (!format) {
        tellFailure(
            context, path,
            QCoreApplication::translate("plimo::ExportCommand",
                                        "書き出せるのは PDF（.pdf）、PNG（.png）と SVG（.svg）の"
                                        "ファイルです"));
        return;
    }
    ExportOptionsDialog options(*format, choice, dialog, context.window);
    // Cancelling here leaves the caller's choice as it was.
    if (options.exec() != QDialog::Accepted)
        return;
    // Stored before anything is written, so the next export starts from these settings even if
    // this one fails.
    choice = options.choice();
    if (choice.sheet) {
        exportSheet(context, path, *format, choice);
        return;
    }

    // The label as the command line would draw it after loading it, without touching the one
    // being edited.
    LabelDocument document = context.state.document;
    // Checked before the font rule and the picture, so that a label that cannot be drawn ends with
    // this one message.
    if (!findCardGeometry(document.caseKind)) {
        tellFailure(context, path, unknownCaseKindReason(document.caseKind));
        return;
    }
    applyStandardFontRule(document, context.fonts, context.messages);
    QImage picture;
    if (choice.withPicture) {
        PictureLoad load = loadPicture(document.pictureFile);
        // A failed load is reported but does not stop the export.
        if (load.status == PictureLoad::Status::Failed)
            context.messages.show({kApplicationTitle,
                                   QCoreApplication::translate("plimo::ExportCommand",
                                                               "%1\n%2\n挿絵なしで書き出します。")
                                       .arg(document.pictureFile, load.reason),
                                   MessageIcon::Exclamation, MessageButtons::Ok});
        picture = std::move(load.image);
    }

    WaitCursor wait;
    // withPicture stays true even after a failed load, so the image handed over can be null. The
    // resolution is passed for all three formats.
    const QString failure = exportCardFile(path, *format, document, choice.withPicture, picture,
                                           choice.dotsPerInch, choice.paper);
    wait.hide();
    if (!failure.isEmpty())
        tellFailure(context, path, failure);
    else
        tellWritten(context, path);
}

} // namespace plimo
