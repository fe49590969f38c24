// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"

namespace plimo {

struct CommandContext;
class FontFields;

// frmHyoujun: the font, size, style and colour of the standard texts (the tape line, the side
// headings, dates, sources and the seal labels). Enter confirms; Esc does nothing.
class StandardTextDialog : public FormDialog {
    Q_OBJECT

public:
    StandardTextDialog(CommandContext& context, QWidget* parent);

protected:
    bool writeFields() override;

private:
    void load();

    CommandContext& context_;
    FontFields* fields_ = nullptr;
    QLineEdit* txtFont_ = nullptr;
    QLineEdit* txtSize_ = nullptr;
    QCheckBox* chkBold_ = nullptr;
    QCheckBox* chkItalic_ = nullptr;
};

} // namespace plimo
