// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"

class QRadioButton;

namespace plimo {

struct LabelDocument;

// frmBias: the tape's bias / EQ, one of three.
class TapeBiasDialog final : public FormDialog {
    Q_OBJECT

public:
    explicit TapeBiasDialog(LabelDocument& document, QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    LabelDocument& document_;
    QRadioButton* optNormal_ = nullptr;
    QRadioButton* optHigh_ = nullptr;
    QRadioButton* optMetal_ = nullptr;
};

} // namespace plimo
