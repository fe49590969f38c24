#include "print_cli.h"

#include "document/command_line_load.h"
#include "layout/card_geometry.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "platform/picture_loader.h"
#include "print/card_export.h"

#include <QImage>

#include <new>

namespace plimo {

namespace {

const QString kExportMode = QStringLiteral("--export");
const QString kPrintMode = QStringLiteral("--print");
const QString kDpiOption = QStringLiteral("--dpi");

bool isPngResolution(const QString& value) {
    bool number = false;
    const int dpi = value.toInt(&number);
    return number && dpi >= kMinPngDotsPerInch && dpi <= kMaxPngDotsPerInch;
}

int runExport(const cli::Invocation& invocation) {
    const QString& out = invocation.modeValue;
    const std::optional<ExportFormat> format = exportFormatOf(out);
    if (!format) {
        printCommandLineError(out + QStringLiteral(": the export is a .pdf or a .png file"));
        return cli::kExitUsage;
    }
    if (*format != ExportFormat::Png && invocation.has(kDpiOption)) {
        printCommandLineError(QStringLiteral("'--dpi' applies to a .png export only"));
        return cli::kExitUsage;
    }

    StderrMessageSink messages;
    const SystemClock clock;
    AppState state;
    const QString file = invocation.operands.value(0);
    const LoadResult load = loadCommandLineLabel(state, file, messages, clock);
    if (!load.loaded())
        return exitStatusOf(load);
    LabelDocument& document = state.document;
    if (!findCardGeometry(document.caseKind)) {
        printCommandLineError(file + QStringLiteral(": ") +
                              unknownCaseKindReason(document.caseKind));
        return 1;
    }
    applyStandardFontRule(document, SystemFontCatalogue(), messages);

    const bool withPicture = invocation.has(kWithPictureOption);
    // A failed allocation in Qt or here throws; it ends the export with its message, before
    // anything is written.
    try {
        const QImage picture = withPicture ? commandLinePicture(document) : QImage();
        const QString failure =
            exportCardFile(out, *format, document, withPicture, picture,
                           invocation.has(kDpiOption) ? invocation.value(kDpiOption).toInt()
                                                      : kDefaultPngDotsPerInch);
        if (failure.isEmpty())
            return 0;
        printCommandLineError(out + QStringLiteral(": ") + failure);
        return 1;
    } catch (const std::bad_alloc&) {
        printCommandLineError(out + QStringLiteral(": ") + outOfMemoryMessage({}));
        return 1;
    }
}

} // namespace

QImage commandLinePicture(const LabelDocument& document) {
    PictureLoad load = loadPicture(document.pictureFile);
    if (load.status == PictureLoad::Status::Failed)
        printCommandLineError(document.pictureFile + QStringLiteral(": ") + load.reason);
    return std::move(load.image);
}

void registerExportCliMode(cli::Registry& registry) {
    registry.addMode({.name = kExportMode,
                      .valueName = QStringLiteral("OUT"),
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("draw the card of the label (a new one, or FILE) "
                                                "at real size on an A4 page into OUT: a .pdf, "
                                                "or a .png"),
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
}

} // namespace plimo
