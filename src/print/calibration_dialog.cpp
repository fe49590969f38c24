// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration_dialog.h"

#include "platform/message_sink.h"
#include "print/calibration_store.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

namespace {

// Builds the form that edits one printer's calibration and reads the typed values back. The
// constructor lays out the controls, fills the four boxes from loadCalibration and ends with
// finishForm. Both writeFields, which stores, and printTestPage, which only tries the values out,
// go through typedCalibration, so neither goes on with a value its parser refused. The message
// sink is held by reference and has to outlive the dialog.
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1815;
constexpr int kBoxLeft = 2160;
constexpr int kBoxWidth = 1095;
constexpr int kButtonLeft = 3600;
constexpr int kButtonWidth = 1575;
constexpr int kButtonHeight = 495;
// The captions stand level with the boxes they name.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// The limit comes from the same constant that offsetMmFromText checks against, so the message and
// the check cannot drift apart. One arg call fills both places of %2.
QString offsetProblem(const QString& what) {
    return QCoreApplication::translate("plimo::CalibrationDialog",
                                       "%1は -%2 から %2 までの数 (mm) で入力してください。")
        .arg(what, calibrationValueText(kLargestOffsetMm));
}

QString scaleProblem(const QString& what) {
    return QCoreApplication::translate("plimo::CalibrationDialog",
                                       "%1は %2 から %3 までの数 (%) で入力してください。")
        .arg(what, calibrationValueText(kSmallestScalePercent),
             calibrationValueText(kLargestScalePercent));
}

} // namespace

CalibrationDialog::CalibrationDialog(const QString& printerName, MessageSink& messages,
                                     TestPrint testPrint, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmCalib"), tr("印刷位置の補正"), {1110, 1620, 5415, 3300},
                 DefaultButton::Ok),
      printerName_(printerName), messages_(messages), testPrint_(std::move(testPrint)) {
    addLabel(QStringLiteral("Label1"), tr("プリンター:"), {kLabelLeft, 180, 1095, 375},
             kLabelAlignment);
    QLabel* printer = addLabel(QStringLiteral("lblPrinter"), printerName, {1440, 180, 3735, 375},
                               kLabelAlignment);
    printer->setToolTip(printerName);

    const auto addRow = [this](int row, const QString& label, const QString& caption,
                               const QString& box) {
        // Rows start 480 apart and are 375 high, which leaves 105 between them: row 2 starts at
        // 720 + 2 * 480 = 1680.
        const int top = 720 + row * 480;
        addLabel(label, caption, {kLabelLeft, top, kLabelWidth, 375}, kLabelAlignment);
        QLineEdit* edit = addTextBox(box, {kBoxLeft, top, kBoxWidth, 375});
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    offsetX_ =
        addRow(0, QStringLiteral("Label2"), tr("横のずれ (mm):"), QStringLiteral("txtOffsetX"));
    offsetY_ =
        addRow(1, QStringLiteral("Label3"), tr("縦のずれ (mm):"), QStringLiteral("txtOffsetY"));
    scaleX_ = addRow(2, QStringLiteral("Label4"), tr("横の倍率 (%):"), QStringLiteral("txtScaleX"));
    scaleY_ = addRow(3, QStringLiteral("Label5"), tr("縦の倍率 (%):"), QStringLiteral("txtScaleY"));
    addLabel(QStringLiteral("Label6"), tr("ずれは右と下がプラス。0 mm と 100 % で補正なし。"),
             {kLabelLeft, 2700, 4935, 375}, kLabelAlignment);

    QPushButton* test = addButton(QStringLiteral("cmdTest"), tr("テスト印刷"),
                                  {kButtonLeft, 720, kButtonWidth, kButtonHeight});
    addOkButton({kButtonLeft, 1440, kButtonWidth, kButtonHeight});
    addCancelButton({kButtonLeft, 2040, kButtonWidth, kButtonHeight});
    connect(test, &QPushButton::clicked, this, &CalibrationDialog::printTestPage);

    // A printer with nothing stored opens on 0 and 100, the fallbacks of loadCalibration.
    const PrintCalibration stored = loadCalibration(printerName);
    offsetX_->setText(calibrationValueText(stored.offsetXMm));
    offsetY_->setText(calibrationValueText(stored.offsetYMm));
    scaleX_->setText(calibrationValueText(stored.scaleXPercent));
    scaleY_->setText(calibrationValueText(stored.scaleYPercent));

    finishForm();
}

// Reads the boxes in the order of the table and stops at the first refusal, so several bad values
// are reported one at a time. The partly filled result is then dropped.
std::optional<PrintCalibration> CalibrationDialog::typedCalibration() {
    PrintCalibration typed;
    struct Field {
        QLineEdit* box;
        double* value;
        std::optional<double> (*read)(const QString&);
        QString problem;
    };
    // Each row ties a box to the member it fills, the parser that holds its limits and the message
    // for a refusal. The pointers lead into typed, which therefore has to be declared before the
    // table and live as long.
    const Field fields[] = {
        {offsetX_, &typed.offsetXMm, offsetMmFromText, offsetProblem(tr("横のずれ"))},
        {offsetY_, &typed.offsetYMm, offsetMmFromText, offsetProblem(tr("縦のずれ"))},
        {scaleX_, &typed.scaleXPercent, scalePercentFromText, scaleProblem(tr("横の倍率"))},
        {scaleY_, &typed.scaleYPercent, scalePercentFromText, scaleProblem(tr("縦の倍率"))},
    };
    for (const Field& field : fields) {
        const std::optional<double> value = field.read(field.box->text());
        if (!value) {
            messages_.show(
                {kApplicationTitle, field.problem, MessageIcon::Exclamation, MessageButtons::Ok});
            // Focus and selection leave the refused text ready to be overwritten by typing.
            field.box->setFocus();
            field.box->selectAll();
            return std::nullopt;
        }
        *field.value = *value;
    }
    return typed;
}

bool CalibrationDialog::writeFields() {
    const std::optional<PrintCalibration> typed = typedCalibration();
    // typedCalibration has already named the bad value to the user, so no second message is shown.
    if (!typed)
        return false;
    // An empty printer name gives false here just as a failed write does, and both lead to the
    // message below.
    if (!storeCalibration(printerName_, *typed)) {
        messages_.show({kApplicationTitle, tr("補正の値を設定ファイルに保存できませんでした。"),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return false;
    }
    return true;
}

// Nothing is stored on this path. testPrint_ has to hold a callable, since calling an empty
// std::function throws.
void CalibrationDialog::printTestPage() {
    if (const std::optional<PrintCalibration> typed = typedCalibration())
        testPrint_(*typed);
}

} // namespace plimo
