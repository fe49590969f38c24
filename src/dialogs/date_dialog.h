#pragma once

#include "dialogs/form_dialog.h"
#include "dialogs/side_fields.h"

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
