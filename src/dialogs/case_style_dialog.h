// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"

class QComboBox;
class QRadioButton;

namespace plimo {

class MessageSink;
struct LabelDocument;

// frmKind: the kind of case, the line style of the card's frame lines and the number of seal
// labels.
class CaseStyleDialog final : public FormDialog {
    Q_OBJECT

public:
    // Loads the document's values; an unknown kind of case is reported through messages.
    CaseStyleDialog(LabelDocument& document, MessageSink& messages, QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    void load(MessageSink& messages);

    LabelDocument& document_;
    QRadioButton* optNormal_ = nullptr;
    QRadioButton* optSlim1_ = nullptr;
    QRadioButton* optSlim2_ = nullptr;
    QComboBox* cmbWaku_ = nullptr;
    QComboBox* cmbSeal_ = nullptr;
};

} // namespace plimo
