// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/side_fields.h"
#include "platform/form_dialog.h"

class QComboBox;

namespace plimo {

// frmSour: the sound source of the side that editSide names, chosen from the list or typed.
class SourceDialog final : public FormDialog {
    Q_OBJECT

public:
    SourceDialog(LabelDocument& document, const QString& editSide, QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    SideFields fields_;
    QComboBox* cmbSource_ = nullptr;
};

} // namespace plimo
