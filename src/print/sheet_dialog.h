// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/paper.h"
#include "print/sheet_printer.h"

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace plimo {

class CommonDialog;
struct CommandContext;

// What the user chose for the last sheet; the next one starts from it.
struct SheetChoice {
    int copies = 1;
    bool cropMarks = false;
    // Label files whose cards follow the current label's, in this order.
    QStringList otherLabels;
};

// The paper list of the print and export options: A4 and Letter.
QComboBox* createPaperBox(Paper paper, QWidget* parent);
Paper paperOf(const QComboBox& box);

// The sheet's own options: how many of each card, crop marks, and the other labels that go on it.
// Checkable in the export's options ("シートに並べる"), where a single card is the default.
class SheetOptionsBox final : public QGroupBox {
    Q_OBJECT

public:
    SheetOptionsBox(const SheetChoice& choice, CommonDialog& files, QWidget* parent);
    SheetChoice choice() const;

private:
    void addLabel();
    void removeLabel();
    QListWidgetItem* addLabelItem(const QString& path);

    CommonDialog& files_;
    QSpinBox* copies_ = nullptr;
    QCheckBox* cropMarks_ = nullptr;
    QListWidget* labels_ = nullptr;
};

// frmSheet: the sheet print's options: with the picture or without, the paper, the sheet.
class SheetPrintDialog final : public QDialog {
    Q_OBJECT

public:
    SheetPrintDialog(bool withPicture, Paper paper, const SheetChoice& choice, CommonDialog& files,
                     QWidget* parent);
    bool withPicture() const;
    Paper paper() const;
    SheetChoice choice() const;

private:
    QCheckBox* picture_ = nullptr;
    QComboBox* paper_ = nullptr;
    SheetOptionsBox* sheet_ = nullptr;
};

// The cards of a sheet from the window: the label being edited (as it stands, not as last saved),
// then each other label file as 読込 would read it with the standard font's rule applied (the
// edited one has it from the preview), each with its picture when asked, then repeated. A file that
// cannot be read, or a label of a kind that prints nothing, is said and gives none; a picture that
// cannot be loaded is said and left out.
std::optional<std::vector<SheetLabel>>
windowSheetLabels(CommandContext& context, const SheetChoice& choice, bool withPicture);

} // namespace plimo
