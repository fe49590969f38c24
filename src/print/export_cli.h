// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/paper.h"
#include "print/sheet_printer.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace plimo::cli {
class Registry;
struct Invocation;
} // namespace plimo::cli

namespace plimo {

struct LabelDocument;

// Shared by --export and --print. The registry keeps one entry for each option, so it is
// registered once, here, for both.
inline const QString kWithPictureOption = QStringLiteral("--with-picture");
inline const QString kSheetOption = QStringLiteral("--sheet");
inline const QString kCopiesOption = QStringLiteral("--copies");
inline const QString kCropMarksOption = QStringLiteral("--crop-marks");
inline const QString kPaperOption = QStringLiteral("--paper");

inline constexpr int kMaxSheetCopies = 100;

// The illustration a window-less mode draws with --with-picture: the picture the label names, or
// none when it cannot be loaded, which is said on one line of standard error.
QImage commandLinePicture(const LabelDocument& document);

// The sheet options a mode was given. A usage error (the complaint printed) gives none: --copies
// and --crop-marks go with --sheet only, --paper with --export or a sheet, and a sheet needs one
// or more labels, a single card at most one.
struct SheetOptions {
    bool sheet = false;
    int copies = 1;
    bool cropMarks = false;
    Paper paper = kDefaultPaper;
};
std::optional<SheetOptions> sheetOptionsOf(const cli::Invocation& invocation, bool paperAlone);

// Loads every label of a sheet in order, as the mode loads its one label (the standard font's
// rule included), with its picture when asked. A label that does not load, or whose case kind is
// none of the three, stops it with its exit status (its reason on standard error).
struct SheetLabels {
    std::vector<SheetLabel> labels;
    int exitStatus = 0;
};
SheetLabels loadSheetLabels(const QStringList& files, bool withPicture);

// --export, with --dpi and --with-picture.
void registerExportCliMode(cli::Registry& registry);

} // namespace plimo
