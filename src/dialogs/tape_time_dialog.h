// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"

class QComboBox;

namespace plimo {

struct LabelDocument;

// frmTime: the tape length, chosen from the list or typed as free text.
class TapeTimeDialog final : public FormDialog {
    Q_OBJECT

public:
    explicit TapeTimeDialog(LabelDocument& document, QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    LabelDocument& document_;
    QComboBox* cmbTime_ = nullptr;
};

} // namespace plimo
