// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_cli.h"

#include "database/library_store.h"
#include "database/store_location.h"
#include "document/command_line_load.h"
#include "document/label_file.h"
#include "document/safe_save.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/cli_registry.h"
#include "platform/console.h"
#include "platform/file_name.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "print/card_export.h"
#include "print/card_printer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/stat.h>

#include <limits>
#include <new>

namespace plimo {

namespace {

// Runs the command line's library modes: adding label files, searching them and exporting one
// label. Each run function checks its arguments, finds the StoreLocation, opens a LibraryStore of
// its own and turns the result into JSON or a file, with errors going through
// printCommandLineError. A mistake in the command ends with kExitUsage, a failure of the work with
// 1. Export takes the most steps: it refuses to write over the library, fetches the label's bytes,
// closes the store and only then writes. registerLibraryCliModes ties the functions to their
// options.
const QString kAddMode = QStringLiteral("--library-add");
const QString kSearchMode = QStringLiteral("--library-search");
const QString kExportMode = QStringLiteral("--library-export");
const QString kLibraryOption = QStringLiteral("--library");

// The store a mode works on: --library, given before the operands or, for --library-export,
// after OUT as its usage writes it; else the default. None when it cannot be used (said).
std::optional<StoreLocation> locationOf(const QString& given, bool mustExist) {
    // Null means the option was not given, which is different from an empty value; the callers
    // turn an empty one down before they come here.
    if (given.isNull())
        return defaultStoreLocation();
    QString problem;
    std::optional<StoreLocation> location = parseStoreLocation(given, &problem);
    if (!location) {
        // A refused URI may hold a password: it is not shown again.
        printCommandLineError(problem);
        return std::nullopt;
    }
    // Reading a library that is not there makes none.
    if (mustExist && location->engine == StoreEngine::Sqlite &&
        !QFileInfo::exists(location->path)) {
        printCommandLineError(
            QCoreApplication::translate("plimo::LibraryCli", "%1: ライブラリがありません")
                .arg(location->path));
        return std::nullopt;
    }
    // For PostgreSQL nothing is tested here; a server that can't be reached shows up when the
    // store is opened.
    return location;
}

// Turns a missing option into a null QString, the mark the other overload reads as "use the
// default".
std::optional<StoreLocation> locationOf(const cli::Invocation& invocation, bool mustExist) {
    return locationOf(invocation.has(kLibraryOption) ? invocation.value(kLibraryOption) : QString(),
                      mustExist);
}

// Prints the reason itself, so that a caller only has to return 1.
bool openStore(LibraryStore& store, const StoreLocation& location) {
    const QString why = store.open(location);
    if (why.isEmpty())
        return true;
    printCommandLineError(why);
    return false;
}

// Compact JSON on a single line closed by a newline, so a script can read the result as one line.
void printJson(const QJsonDocument& document) {
    printToStdout(QString::fromUtf8(document.toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
}

// "--library ''" is a mistake in the command, as a missing value is, not a store that failed.
bool emptyLibraryGiven(const cli::Invocation& invocation) {
    // True means the mistake has been reported and the caller has to return kExitUsage. An option
    // left out altogether is no mistake.
    if (!invocation.has(kLibraryOption) || !invocation.value(kLibraryOption).isEmpty())
        return false;
    printCommandLineError(QCoreApplication::translate(
        "plimo::LibraryCli",
        "--library には SQLite のファイルか postgresql:// の URI を指定します"));
    return true;
}

int runAdd(const cli::Invocation& invocation) {
    if (emptyLibraryGiven(invocation))
        return cli::kExitUsage;
    // Adding does not ask that the library exists beforehand, unlike search and export.
    const std::optional<StoreLocation> location = locationOf(invocation, false);
    if (!location)
        return 1;
    LibraryStore store;
    if (!openStore(store, *location))
        return 1;
    // One bad file does not stop the report: what was added and skipped is printed along with the
    // failures.
    const LibraryAddReport report = store.addFiles(invocation.operands, {});
    QJsonArray failed;
    for (const LibraryFailure& failure : report.failed)
        // A name that is no UTF-8 is shown with U+FFFD for its odd bytes: JSON holds text.
        failed.append(QJsonObject{{QStringLiteral("file"), displayFileName(failure.file)},
                                  {QStringLiteral("reason"), failure.reason}});
    // QJsonObject keeps its keys sorted, so the output reads added, failed, skipped, whatever the
    // order here.
    printJson(QJsonDocument(QJsonObject{{QStringLiteral("added"), report.added},
                                        {QStringLiteral("skipped"), report.skipped},
                                        {QStringLiteral("failed"), failed}}));
    // Skipped labels leave the status at 0; a single failed file makes it 1, even if others were
    // added.
    return report.failed.empty() ? 0 : 1;
}

// A search that finds nothing is a success: it prints [] and returns 0. Only a store that can't be
// found, opened or searched gives 1.
int runSearch(const cli::Invocation& invocation) {
    if (emptyLibraryGiven(invocation))
        return cli::kExitUsage;
    const std::optional<StoreLocation> location = locationOf(invocation, true);
    if (!location)
        return 1;
    LibraryStore store;
    if (!openStore(store, *location))
        return 1;
    const auto found = store.search(invocation.modeValue);
    if (!found.ok()) {
        printCommandLineError(location->shown() + QStringLiteral(": ") + found.error);
        return 1;
    }
    QJsonArray matches;
    for (const LibraryMatch& match : found.value)
        matches.append(QJsonObject{{QStringLiteral("id"), match.id},
                                   {QStringLiteral("title"), match.title},
                                   {QStringLiteral("where"), whereName(match.where)},
                                   {QStringLiteral("line"), match.line},
                                   {QStringLiteral("file"), match.file}});
    printJson(QJsonDocument(matches));
    return 0;
}

// Draws the stored label as --export draws a label it loaded: the same checks, the same font
// rule, no picture, the default resolution and paper.
QString exportDrawing(const QString& out, ExportFormat format, const QByteArray& file) {
    AppState state;
    StderrMessageSink messages;
    const LoadResult load = decodeLabelFile(state.document, file, messages);
    if (!load.loaded())
        return load.reason;
    LabelDocument& document = state.document;
    // Tested before any drawing, since a case kind without a geometry has no card to draw.
    if (!findCardGeometry(document.caseKind))
        return unknownCaseKindReason(document.caseKind);
    // The rule works on the document itself, so it has to run before the export reads it.
    applyStandardFontRule(document, SystemFontCatalogue(), messages);
    return exportCardFile(out, format, document, false, QImage(), kDefaultPngDotsPerInch,
                          kDefaultPaper);
}

// The file that writing at path would replace: its links followed as far as they lead (a link
// to nothing yet still names the file it would make), in its folder's canonical spelling.
QString fileWrittenAt(const QString& path) {
    QFileInfo info(path);
    // Follows links of the file itself; those among its folders are resolved by canonicalFilePath
    // below. The limit of 40 ends a loop such as a -> b -> a.
    for (int links = 0; info.isSymLink() && links < 40; ++links)
        info = QFileInfo(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that doesn't exist; the absolute path then has to
    // do.
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// An export written over the library's own file, or over its journal, would destroy the library
// it was read from. The message that says so, else empty.
QString overTheLibraryMessage(const QString& out, const StoreLocation& location) {
    if (location.engine != StoreEngine::Sqlite)
        return {};
    // Files are compared in two ways. The names also work for a file that does not exist yet, such
    // as a -wal that SQLite has still to make; device and inode also find a hard link, whose name
    // tells nothing.
    const QString written = fileWrittenAt(out);
    const QString store = fileWrittenAt(location.path);
    struct stat target {};
    const bool exists = ::stat(QFile::encodeName(out).constData(), &target) == 0;
    // The library itself, then the names SQLite gives its write-ahead log, shared memory and
    // rollback journal.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = store + QLatin1String(suffix);
        struct stat info {};
        const bool same =
            written == file || (exists && ::stat(QFile::encodeName(file).constData(), &info) == 0 &&
                                info.st_dev == target.st_dev && info.st_ino == target.st_ino);
        if (same)
            return QCoreApplication::translate("plimo::LibraryCli",
                                               "%1: 書き出し先がライブラリ %2 のファイルです")
                .arg(out, location.shown());
    }
    return {};
}

// Checks the operands, the number and the file type before it looks for the library, so a mistyped
// command is answered with kExitUsage and no store is touched.
int runExport(const cli::Invocation& invocation) {
    QStringList operands = invocation.operands;
    QString given = invocation.has(kLibraryOption) ? invocation.value(kLibraryOption) : QString();
    // "--library-export ID OUT --library LOCATION", as the usage writes it.
    if (operands.size() == 3 && operands.at(1) == kLibraryOption && given.isNull()) {
        given = operands.at(2);
        operands = operands.mid(0, 1);
    } else if (operands.size() == 2 && operands.at(1).startsWith(kLibraryOption + '=') &&
               given.isNull()) {
        // Skips the option's name and the "=". "--library=" leaves an empty text that is not null,
        // which the next test refuses.
        given = operands.at(1).mid(kLibraryOption.size() + 1);
        operands = operands.mid(0, 1);
    }
    if (operands.size() != 1 || (given.isEmpty() && !given.isNull())) {
        printCommandLineError(QCoreApplication::translate(
            "plimo::LibraryCli",
            "--library-export には番号と書き出すファイルを一つずつ指定します"));
        return cli::kExitUsage;
    }
    // Digits, with a minus at most: a number, though perhaps one that names no label (a key is
    // never 0 or less, nor larger than 64 bits hold), which is said once the library is open.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const QString& idText = invocation.modeValue;
    if (!digits.match(idText).hasMatch()) {
        printCommandLineError(
            QCoreApplication::translate("plimo::LibraryCli", "%1: ラベルの番号ではありません")
                .arg(invocation.modeValue));
        return cli::kExitUsage;
    }
    const QString& out = operands.at(0);
    // A .cab gets the stored bytes as they are; the other types are drawn. Past the test below,
    // format holds a value whenever asLabelFile is false, which the dereference in the drawing
    // branch relies on.
    const bool asLabelFile = out.endsWith(QLatin1String(".cab"), Qt::CaseInsensitive);
    const std::optional<ExportFormat> format = exportFormatOf(out);
    if (!asLabelFile && !format) {
        printCommandLineError(
            QCoreApplication::translate(
                "plimo::LibraryCli", "%1: 書き出すファイルは .cab、.pdf、.png、.svg のどれかです")
                .arg(out));
        return cli::kExitUsage;
    }
    const std::optional<StoreLocation> location = locationOf(given, true);
    if (!location)
        return 1;
    // Comes before the store is opened, so a refused export leaves the library alone.
    if (const QString refusal = overTheLibraryMessage(out, *location); !refusal.isEmpty()) {
        printCommandLineError(refusal);
        return 1;
    }
    LibraryStore store;
    if (!openStore(store, *location))
        return 1;
    // toLongLong clears fits for a number beyond 64 bits. 0, -3 and 9223372036854775808 all skip
    // the read, leave file without a value and end at the message that there is no such label.
    bool fits = false;
    const qint64 id = idText.toLongLong(&fits);
    StoreResult<std::optional<QByteArray>> file;
    if (fits && id > 0)
        file = store.labelFile(id);
    // Two different outcomes: an error means the store could not be read, while a missing value
    // means it was read and holds no such label.
    if (!file.ok()) {
        printCommandLineError(location->shown() + QStringLiteral(": ") + file.error);
        return 1;
    }
    if (!file.value) {
        printCommandLineError(
            QCoreApplication::translate("plimo::LibraryCli", "%1: 番号 %2 のラベルはありません")
                .arg(location->shown(), idText));
        return 1;
    }
    // The label's bytes are in memory by now, so the library need not stay open while the file is
    // drawn and written.
    store.close();
    // Drawing and saving can need a lot of memory; running out of it becomes a message and status
    // 1 instead of ending the program with an uncaught exception.
    try {
        if (asLabelFile)
            return exitStatusOfSave(out, replaceFileContents(out, *file.value));
        const QString failure = exportDrawing(out, *format, *file.value);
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

// The operand limits given here decide which commands reach the run functions, so they have to
// agree with what those accept.
void registerLibraryCliModes(cli::Registry& registry) {
    registry.addMode({.name = kAddMode,
                      .operandSyntax = QStringLiteral("FILE..."),
                      .minOperands = 1,
                      .maxOperands = std::numeric_limits<int>::max(),
                      .summary = QStringLiteral("add each label file (a folder is walked for "
                                                "*.cab files) to the library, a label already in "
                                                "it skipped; print {added, skipped, failed} as "
                                                "JSON"),
                      .app = cli::AppKind::Core,
                      .run = runAdd});
    registry.addMode({.name = kSearchMode,
                      .valueName = QStringLiteral("TEXT"),
                      .summary = QStringLiteral("print the library's labels whose title or songs "
                                                "hold TEXT, best first, as a JSON array"),
                      .app = cli::AppKind::Core,
                      .run = runSearch});
    // Up to 3 operands, though the syntax names one: "--library LOCATION" written after OUT
    // arrives as two more, which runExport sorts out. The drawing uses the system's fonts, hence
    // AppKind::Gui where the other modes use Core.
    registry.addMode({.name = kExportMode,
                      .valueName = QStringLiteral("ID"),
                      .operandSyntax = QStringLiteral("OUT"),
                      .minOperands = 1,
                      .maxOperands = 3,
                      .summary = QStringLiteral("write the library's label ID to OUT: a .cab "
                                                "file exactly as it was added, or a .pdf, .png or "
                                                ".svg as --export draws it"),
                      .app = cli::AppKind::Gui,
                      .run = runExport});
    // One option for all three modes, so its value is read in the same way by each.
    registry.addOption({.name = kLibraryOption,
                        .valueName = QStringLiteral("LOCATION"),
                        .summary = QStringLiteral("the library: a SQLite file or a postgresql:// "
                                                  "URI (default Plimodb.sqlite here)")},
                       {kAddMode, kSearchMode, kExportMode});
}

} // namespace plimo
