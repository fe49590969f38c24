#include "document_cli.h"

#include "document/command_line_load.h"
#include "document/document_json.h"
#include "document/label_file.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/message_sink.h"

namespace plimo {

namespace {

int runDump(const cli::Invocation& invocation) {
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.value(0), messages, clock);
    // The document is printed whatever the load did: a failed load shows what it left behind.
    printUtf8ToStdout(documentJson(state));
    return exitStatusOf(result);
}

int runConvert(const cli::Invocation& invocation) {
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const LoadResult result =
        loadCommandLineLabel(state, invocation.operands.at(0), messages, clock);
    if (!result.loaded())
        return exitStatusOf(result);
    const QString& out = invocation.operands.at(1);
    const SaveResult saved = writeLabelFileAt(state.document, out);
    if (!saved.saved) {
        printCommandLineError(out + QStringLiteral(": ") + saved.reason);
        return 1;
    }
    return 0;
}

} // namespace

void registerDocumentCliModes(cli::Registry& registry) {
    registry.addMode({.name = QStringLiteral("--dump"),
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("print the label (a new one, or FILE) as JSON"),
                      .app = cli::AppKind::Core,
                      .run = runDump});
    registry.addMode({.name = QStringLiteral("--convert"),
                      .operandSyntax = QStringLiteral("IN OUT"),
                      .minOperands = 2,
                      .maxOperands = 2,
                      .summary = QStringLiteral("read the label file IN, write it to OUT as the "
                                                "current version"),
                      .app = cli::AppKind::Core,
                      .run = runConvert});
}

} // namespace plimo
