#pragma once

#include "dialogs/settings_form.h"

class QComboBox;

namespace plimo {

struct LabelDocument;

// frmTime: the tape length, chosen from the list or typed as free text.
class TapeTimeDialog final : public SettingsForm {
    Q_OBJECT

public:
    explicit TapeTimeDialog(LabelDocument& document, QWidget* parent = nullptr);

protected:
    void writeFields() override;

private:
    LabelDocument& document_;
    QComboBox* cmbTime_ = nullptr;
};

} // namespace plimo
