// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"
#include "print/print_calibration.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace plimo {

class MessageSink;

// frmCalib: the calibration of one printer, in the program's yellow look. It opens on the values
// stored for that printer; 了解 stores what is typed and closes, 取消 and the close box store
// nothing. テスト印刷 prints the test page with the values typed, stored or not. A value that is
// no number within the limits is named in a message, and the dialog stays open on it. Esc closes
// it as 取消 does.
class CalibrationDialog final : public FormDialog {
    Q_OBJECT

public:
    using TestPrint = std::function<void(const PrintCalibration&)>;

    CalibrationDialog(const QString& printerName, MessageSink& messages, TestPrint testPrint,
                      QWidget* parent = nullptr);

private:
    bool writeFields() override;
    void escapePressed() override { reject(); }
    // The values typed, or nothing after the message about the first bad one.
    std::optional<PrintCalibration> typedCalibration();
    void printTestPage();

    QString printerName_;
    MessageSink& messages_;
    TestPrint testPrint_;
    QLineEdit* offsetX_ = nullptr;
    QLineEdit* offsetY_ = nullptr;
    QLineEdit* scaleX_ = nullptr;
    QLineEdit* scaleY_ = nullptr;
};

} // namespace plimo
