#pragma once

#include "dialogs/form_dialog.h"
#include "dialogs/side_fields.h"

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
