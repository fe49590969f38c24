// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_cli.h"

#include "document/command_line_load.h"
#include "document/csv_file.h"
#include "document/document_json.h"
#include "document/label_file.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/message_sink.h"

#include <algorithm>
#include <vector>

namespace plimo {

namespace {

const QString kDumpMode = QStringLiteral("--dump");
const QString kConvertMode = QStringLiteral("--convert");
const QString kImportCsvOption = QStringLiteral("--import-csv");

// The CSV load that --import-csv asks for. False when the load ended early; its reason is then on
// standard error and the texts read until then stay in the document.
bool importCsv(const cli::Invocation& invocation, LabelDocument& document) {
    const QString csv = invocation.value(kImportCsvOption);
    const LoadResult result = readCsvFile(csv, document);
    if (result.loaded()) {
        // Not a failure: the texts are in, but the user learns that some bytes were no text.
        if (const QString note = csvReplacedBytesNote(result); !note.isEmpty())
            printCommandLineError(csv + QStringLiteral(": ") + note);
        return true;
    }
    printCommandLineError(csv + QStringLiteral(": ") + result.reason);
    return false;
}

struct NamedStep {
    QString option;
    LoadedLabelStep step;
};

// The modes are registered once for the process; the layers above add their steps to the same
// list as they register.
std::vector<NamedStep>& loadedLabelSteps() {
    static std::vector<NamedStep> steps;
    return steps;
}

// Runs the step of every option given, in order, and stops at the first that fails.
bool runLoadedLabelSteps(const cli::Invocation& invocation, LabelDocument& document) {
    for (const NamedStep& entry : loadedLabelSteps())
        if (invocation.has(entry.option) && !entry.step(invocation, document))
            return false;
    return true;
}

int runDump(const cli::Invocation& invocation) {
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.value(0), messages, clock);
    int status = exitStatusOf(result);
    if (result.loaded() && !runLoadedLabelSteps(invocation, state.document))
        status = 1;
    // The document is printed whatever the loads did: a failed load shows what it left behind.
    printUtf8ToStdout(documentJson(state));
    return status;
}

int runConvert(const cli::Invocation& invocation) {
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.at(0), messages, clock);
    if (!result.loaded())
        return exitStatusOf(result);
    if (!runLoadedLabelSteps(invocation, state.document))
        return 1;
    const QString& out = invocation.operands.at(1);
    return exitStatusOfSave(out, writeLabelFileAt(state.document, out));
}

int runExportCsv(const cli::Invocation& invocation) {
    if (const QString refusal = outputOverInputMessage(invocation.modeValue, invocation.operands);
        !refusal.isEmpty()) {
        printCommandLineError(refusal);
        return 1;
    }
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.value(0), messages, clock);
    // The load has said what went wrong; a label read only in part is not exported.
    if (!result.loaded())
        return 1;
    const QString& out = invocation.modeValue;
    return exitStatusOfSave(out, writeCsvFile(out, state.document));
}

} // namespace

void registerDocumentCliModes(cli::Registry& registry) {
    registry.addMode({.name = kDumpMode,
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("print the label (a new one, or FILE) as JSON"),
                      .app = cli::AppKind::Core,
                      .run = runDump});
    registry.addMode({.name = kConvertMode,
                      .operandSyntax = QStringLiteral("IN OUT"),
                      .minOperands = 2,
                      .maxOperands = 2,
                      .summary = QStringLiteral("read the label file IN, write it to OUT as the "
                                                "current version"),
                      .app = cli::AppKind::Core,
                      .run = runConvert});
    registry.addMode({.name = QStringLiteral("--export-csv"),
                      .valueName = QStringLiteral("OUT.csv"),
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("write the title and song lists of the label (a "
                                                "new one, or FILE) to OUT.csv"),
                      .app = cli::AppKind::Core,
                      .run = runExportCsv});
    addLoadedLabelOption(registry,
                         {.name = kImportCsvOption,
                          .valueName = QStringLiteral("IN.csv"),
                          .summary = QStringLiteral("after the label is loaded, read its title and "
                                                    "song lists from IN.csv"),
                          // An empty name is no file, as for every other file name given.
                          .accepts = [](const QString& value) { return !value.isEmpty(); }},
                         importCsv);
}

void addLoadedLabelOption(cli::Registry& registry, cli::Option option, LoadedLabelStep step) {
    std::vector<NamedStep>& steps = loadedLabelSteps();
    const auto same = std::find_if(steps.begin(), steps.end(), [&option](const NamedStep& entry) {
        return entry.option == option.name;
    });
    if (same != steps.end())
        same->step = step;
    else
        steps.push_back({option.name, step});
    registry.addOption(std::move(option), {kDumpMode, kConvertMode});
}

} // namespace plimo
