#pragma once

#include "print/card_export.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace plimo {

struct CommandContext;

// What the user chose for the last export; the next one starts from it.
struct ExportChoice {
    bool withPicture = false;
    int dotsPerInch = kDefaultPngDotsPerInch;
};

// frmExport: whether the illustration goes along, and for a PNG its resolution.
class ExportOptionsDialog final : public QDialog {
    Q_OBJECT

public:
    ExportOptionsDialog(ExportFormat format, const ExportChoice& choice, QWidget* parent);
    ExportChoice choice() const;

private:
    QCheckBox* chkPicture_ = nullptr;
    QSpinBox* dpi_ = nullptr;
};

// 書き出し…: the common save dialog for a PDF or a PNG, then the options, then the file, drawn
// by the same functions as plimo --export and with the same rules (the standard font's fallback,
// a picture that cannot be loaded left out), so that both write the same bytes for one label. A
// failed write says why and leaves no file behind; an existing file stays whole.
void runExportCommand(CommandContext& context, ExportChoice& choice);

} // namespace plimo
