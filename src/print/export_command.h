// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/card_export.h"
#include "print/sheet_dialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace plimo {

class CommonDialog;
struct CommandContext;

// What the user chose for the last export; the next one starts from it.
struct ExportChoice {
    bool withPicture = false;
    int dotsPerInch = kDefaultPngDotsPerInch;
    Paper paper = kDefaultPaper;
    // Several cards on the sheet rather than the label's one.
    bool sheet = false;
    SheetChoice sheetChoice;
};

// frmExport: whether the illustration goes along, for a PNG its resolution, the paper, and
// whether the page holds a sheet of cards.
class ExportOptionsDialog final : public QDialog {
    Q_OBJECT

public:
    ExportOptionsDialog(ExportFormat format, const ExportChoice& choice, CommonDialog& files,
                        QWidget* parent);
    ExportChoice choice() const;

private:
    QCheckBox* chkPicture_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QComboBox* paper_ = nullptr;
    SheetOptionsBox* sheet_ = nullptr;
};

// 書き出し…: the common save dialog for a PDF, a PNG or an SVG, then the options, then the file,
// drawn by the same functions as plimo --export and with the same rules (the standard font's
// fallback, a picture that cannot be loaded left out), so that both write the same bytes for one
// label. A failed write says why and leaves no file behind; an existing file stays whole.
void runExportCommand(CommandContext& context, ExportChoice& choice);

} // namespace plimo
