#pragma once

#include "dialogs/settings_form.h"
#include "dialogs/side_fields.h"

class QLineEdit;

namespace plimo {

// frmDate: the recording date of the side that editSide names, as free text.
class DateDialog final : public SettingsForm {
    Q_OBJECT

public:
    DateDialog(LabelDocument& document, const QString& editSide, QWidget* parent = nullptr);

protected:
    void writeFields() override;

private:
    SideFields fields_;
    QLineEdit* txtDate_ = nullptr;
};

} // namespace plimo
