// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_cli.h"

#include "document/command_line_load.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "platform/picture_loader.h"
#include "print/card_export.h"

#include <QImage>

#include <functional>
#include <limits>
#include <new>
#include <variant>

namespace plimo {

namespace {

// Runs the command line's export of label cards to a PDF, PNG or SVG, and gives printing its sheet
// options and label loading. The registration at the end ties the option names to checks of their
// values, and the code that later reads those values relies on these checks. An export first
// settles format, options and output path, and loads labels only after that, so a mistyped command
// costs no work. A single label and a sheet then take separate paths, which both end in one place
// that turns a failure or a lack of memory into a line of text and an exit status.
const QString kExportMode = QStringLiteral("--export");
const QString kPrintMode = QStringLiteral("--print");
const QString kDpiOption = QStringLiteral("--dpi");

// Text that is no number, or one too large for an int, clears the flag, so it is refused without
// relying on the 0 that toInt returns. Both limits are included: 72 and 1200 pass, 71 and 1201 do
// not.
bool isPngResolution(const QString& value) {
    bool number = false;
    const int dpi = value.toInt(&number);
    return number && dpi >= kMinPngDotsPerInch && dpi <= kMaxPngDotsPerInch;
}

// Zero is refused by the lower limit, and "abc" by the flag.
bool isCopyCount(const QString& value) {
    bool number = false;
    const int copies = value.toInt(&number);
    return number && copies >= 1 && copies <= kMaxSheetCopies;
}

bool isPaperName(const QString& value) {
    return paperNamed(value).has_value();
}

// The conversion is unchecked here because isPngResolution is the option's accepts test.
int dotsPerInchOf(const cli::Invocation& invocation) {
    return invocation.has(kDpiOption) ? invocation.value(kDpiOption).toInt()
                                      : kDefaultPngDotsPerInch;
}

// The export's end: the file written (0), or its reason on one line (1). A failed allocation in
// Qt or here throws; it ends the export with its message, before anything is written. A load
// that fails on the way returns its own status.
int exportStatus(const QString& out, const std::function<std::variant<int, QString>()>& write) {
    try {
        const std::variant<int, QString> written = write();
        // A number means that loading ended the export and its message has been printed, so
        // nothing is added here, unlike for a text, which is still to be shown.
        if (const int* status = std::get_if<int>(&written))
            return *status;
        const QString& failure = std::get<QString>(written);
        if (failure.isEmpty())
            return 0;
        printCommandLineError(out + QStringLiteral(": ") + failure);
        return 1;
    } catch (const std::bad_alloc&) {
        printCommandLineError(out + QStringLiteral(": ") + outOfMemoryMessage({}));
        return 1;
    }
}

// Loading happens inside the function handed to exportStatus, so an allocation that fails while
// labels or pictures are read is reported like one that fails while drawing.
int runSheetExport(const cli::Invocation& invocation, ExportFormat format,
                   const SheetOptions& options) {
    const bool withPicture = invocation.has(kWithPictureOption);
    return exportStatus(invocation.modeValue, [&]() -> std::variant<int, QString> {
        SheetLabels loaded = loadSheetLabels(invocation.operands, withPicture);
        if (loaded.exitStatus != 0)
            return loaded.exitStatus;
        return exportSheetFile(invocation.modeValue, format,
                               withCopies(std::move(loaded.labels), options.copies), withPicture,
                               options.cropMarks, options.paper, dotsPerInchOf(invocation));
    });
}

int runExport(const cli::Invocation& invocation) {
    const QString& out = invocation.modeValue;
    const std::optional<ExportFormat> format = exportFormatOf(out);
    if (!format) {
        printCommandLineError(out +
                              QStringLiteral(": the export is a .pdf, a .png or an .svg file"));
        return cli::kExitUsage;
    }
    // A resolution is refused rather than ignored for the vector formats: "--export card.pdf --dpi
    // 600" ends with the usage status although 600 is within the limits.
    if (*format != ExportFormat::Png && invocation.has(kDpiOption)) {
        printCommandLineError(QStringLiteral("'--dpi' applies to a .png export only"));
        return cli::kExitUsage;
    }
    const std::optional<SheetOptions> sheet = sheetOptionsOf(invocation, true);
    if (!sheet)
        return cli::kExitUsage;
    // The output is compared with the operands before any label is loaded, and a refusal gives
    // status 1 rather than the usage status.
    if (const QString refusal = outputOverInputMessage(out, invocation.operands);
        !refusal.isEmpty()) {
        printCommandLineError(refusal);
        return 1;
    }
    if (sheet->sheet)
        return runSheetExport(invocation, *format, *sheet);

    StderrMessageSink messages;
    const SystemClock clock;
    AppState state;
    // Without an operand, value(0) gives an empty name where at(0) would be out of range; this is
    // the case of a new label.
    const QString file = invocation.operands.value(0);
    const LoadResult load = loadCommandLineLabel(state, file, messages, clock);
    if (!load.loaded())
        return exitStatusOf(load);
    LabelDocument& document = state.document;
    // Asked before drawing so that the message can quote the kind. In a PDF export printCard would
    // only answer UnknownKind, which writeExportFile turns into its general text that the card
    // could not be drawn.
    if (!findCardGeometry(document.caseKind)) {
        printCommandLineError(file + QStringLiteral(": ") +
                              unknownCaseKindReason(document.caseKind));
        return 1;
    }
    applyStandardFontRule(document, SystemFontCatalogue(), messages);

    const bool withPicture = invocation.has(kWithPictureOption);
    return exportStatus(out, [&]() -> std::variant<int, QString> {
        // Loaded inside the function for exportStatus, so that a picture too large for memory ends
        // in a message. Without the option the null image stands in, and nothing is read.
        const QImage picture = withPicture ? commandLinePicture(document) : QImage();
        return exportCardFile(out, *format, document, withPicture, picture,
                              dotsPerInchOf(invocation), sheet->paper);
    });
}

} // namespace

// Checks which options go together, prints the reason for a refusal and returns nothing, which
// runExport turns into the usage status. paperAlone is true for an export, where the paper may be
// chosen without a sheet; it also decides which mode the message on too many operands names.
std::optional<SheetOptions> sheetOptionsOf(const cli::Invocation& invocation, bool paperAlone) {
    SheetOptions options;
    options.sheet = invocation.has(kSheetOption);
    for (const QString& option : {kCopiesOption, kCropMarksOption}) {
        if (!options.sheet && invocation.has(option)) {
            printCommandLineError(
                QStringLiteral("'%1' applies to a sheet only (--sheet)").arg(option));
            return std::nullopt;
        }
    }
    if (!options.sheet && !paperAlone && invocation.has(kPaperOption)) {
        printCommandLineError(QStringLiteral("'--paper' applies to a sheet only (--sheet)"));
        return std::nullopt;
    }
    // A sheet needs at least one file, while a single card takes none or one: "--export out.pdf a
    // b" is refused, and the same with --sheet is accepted.
    const qsizetype operands = invocation.operands.size();
    if (options.sheet && operands < 1) {
        printCommandLineError(QStringLiteral("'--sheet' needs one or more label files"));
        return std::nullopt;
    }
    if (!options.sheet && operands > 1) {
        printCommandLineError(
            QStringLiteral("too many operands for '%1' (several labels go on a "
                           "sheet: --sheet)")
                .arg(paperAlone ? QStringLiteral("--export") : QStringLiteral("--print")));
        return std::nullopt;
    }
    if (invocation.has(kCopiesOption))
        options.copies = invocation.value(kCopiesOption).toInt();
    options.cropMarks = invocation.has(kCropMarksOption);
    // The optional is dereferenced without a test because isPaperName has accepted the value; an
    // option added without that check would make this undefined.
    if (invocation.has(kPaperOption))
        options.paper = *paperNamed(invocation.value(kPaperOption));
    return options;
}

// Loads the files in their order, all or nothing: the first that fails empties the list and sets
// the status, and later files are not tried. A file named twice gives two labels.
SheetLabels loadSheetLabels(const QStringList& files, bool withPicture) {
    SheetLabels loaded;
    const SystemFontCatalogue fonts;
    const SystemClock clock;
    StderrMessageSink messages;
    for (const QString& file : files) {
        // A fresh state for each file, as its document is moved into the list below and must not
        // be used again.
        AppState state;
        const LoadResult load = loadCommandLineLabel(state, file, messages, clock);
        if (!load.loaded()) {
            // The window's message of an unknown header names no file; among several the user
            // must be told which one it was.
            if (load.status == LoadResult::Status::UnknownHeader)
                printCommandLineError(file + QStringLiteral(": ") + load.reason);
            loaded.exitStatus = exitStatusOf(load);
            loaded.labels.clear();
            return loaded;
        }
        LabelDocument& document = state.document;
        if (!findCardGeometry(document.caseKind)) {
            printCommandLineError(file + QStringLiteral(": ") +
                                  unknownCaseKindReason(document.caseKind));
            loaded.exitStatus = 1;
            loaded.labels.clear();
            return loaded;
        }
        applyStandardFontRule(document, fonts, messages);
        // The picture is found through the document's pictureFile, so it must be loaded before the
        // document is moved away.
        QImage picture = withPicture ? commandLinePicture(document) : QImage();
        loaded.labels.push_back({std::move(document), std::move(picture)});
    }
    return loaded;
}

// A picture that cannot be loaded is reported but does not end the export: the caller gets the
// image as the loader left it and goes on, so the exit status can still be 0.
QImage commandLinePicture(const LabelDocument& document) {
    PictureLoad load = loadPicture(document.pictureFile);
    if (load.status == PictureLoad::Status::Failed)
        printCommandLineError(document.pictureFile + QStringLiteral(": ") + load.reason);
    // A member of a local is not moved by a plain return, hence the explicit move.
    return std::move(load.image);
}

void registerExportCliMode(cli::Registry& registry) {
    // The operand count is left open here because its limit depends on --sheet, which
    // sheetOptionsOf looks at.
    registry.addMode(
        {.name = kExportMode,
         .valueName = QStringLiteral("OUT"),
         .operandSyntax = QStringLiteral("[FILE...]"),
         .minOperands = 0,
         .maxOperands = std::numeric_limits<int>::max(),
         .summary = QStringLiteral("draw the card of the label (a new one, or FILE) "
                                   "at real size on an A4 (or Letter) page into OUT: a .pdf, "
                                   "a .png or an .svg; with --sheet, the cards of "
                                   "every FILE side by side"),
         .app = cli::AppKind::Gui,
         .run = runExport});
    registry.addOption({.name = kDpiOption,
                        .valueName = QStringLiteral("N"),
                        .summary = QStringLiteral("the resolution of a .png export, %1 to %2 dots "
                                                  "per inch (default %3)")
                                       .arg(kMinPngDotsPerInch)
                                       .arg(kMaxPngDotsPerInch)
                                       .arg(kDefaultPngDotsPerInch),
                        .accepts = isPngResolution},
                       {kExportMode});
    registry.addOption({.name = kWithPictureOption,
                        .summary = QStringLiteral("draw the label's illustration too")},
                       {kExportMode, kPrintMode});
    registry.addOption({.name = kSheetOption,
                        .summary = QStringLiteral("lay the cards of one or more labels side by "
                                                  "side on the sheet, in their order, as many as "
                                                  "fit on a page, further pages as needed (a .png "
                                                  "or .svg holds one page)")},
                       {kExportMode, kPrintMode});
    registry.addOption(
        {.name = kCopiesOption,
         .valueName = QStringLiteral("N"),
         .summary =
             QStringLiteral("with --sheet: each label N times, 1 to %1").arg(kMaxSheetCopies),
         .accepts = isCopyCount},
        {kExportMode, kPrintMode});
    registry.addOption({.name = kCropMarksOption,
                        .summary = QStringLiteral("with --sheet: short hairline marks outside each "
                                                  "card at its corners and folds")},
                       {kExportMode, kPrintMode});
    // Offered in both modes, though sheetOptionsOf refuses it without --sheet when paperAlone is
    // false.
    registry.addOption({.name = kPaperOption,
                        .valueName = QStringLiteral("a4|letter"),
                        .summary = QStringLiteral("the paper of an export or a sheet (default "
                                                  "a4)"),
                        .accepts = isPaperName},
                       {kExportMode, kPrintMode});
}

} // namespace plimo
