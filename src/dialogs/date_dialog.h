// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/side_fields.h"
#include "platform/form_dialog.h"

class QLineEdit;

namespace plimo {

// frmDate: the recording date of the side that editSide names, as free text.
class DateDialog final : public FormDialog {
    Q_OBJECT

public:
    DateDialog(LabelDocument& document, const QString& editSide, QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    SideFields fields_;
    QLineEdit* txtDate_ = nullptr;
};

} // namespace plimo
