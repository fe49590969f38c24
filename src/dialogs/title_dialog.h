// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/form_dialog.h"

namespace plimo {

struct CommandContext;
class FontFields;

// frmTitle: the title text and its font, size, style, colours, alignment and offset from the top
// of the spine, and whether the seal labels put the side letter before it. Enter in the title box
// starts a new line; Esc opens the font dialog.
class TitleDialog : public FormDialog {
    Q_OBJECT

public:
    // Loads the document into the controls; a stored font that is not installed is replaced at
    // once (the font fallback).
    TitleDialog(CommandContext& context, QWidget* parent);

protected:
    bool writeFields() override;
    void escapePressed() override;

private:
    void load();

    CommandContext& context_;
    FontFields* fields_ = nullptr;
    QPlainTextEdit* txtTitle_ = nullptr;
    QPushButton* cmdModify_ = nullptr;
    QLineEdit* txtFont_ = nullptr;
    QLineEdit* txtSize_ = nullptr;
    QCheckBox* chkBold_ = nullptr;
    QCheckBox* chkItalic_ = nullptr;
    QRadioButton* optL_ = nullptr;
    QRadioButton* optC_ = nullptr;
    QRadioButton* optR_ = nullptr;
    QLineEdit* txtTPos_ = nullptr;
    QCheckBox* chkAB_ = nullptr;
};

} // namespace plimo
