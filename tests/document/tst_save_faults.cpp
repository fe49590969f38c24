// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_harness.h"
#include "document/backup.h"
#include "document/csv_file.h"
#include "document/directory_list_box.h"
#include "document/file_commands.h"
#include "document/file_selection_dialog.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "program_run.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// The label on the disk before the save: small, so that it fits where nothing else does.
LabelDocument oldLabel() {
    LabelDocument document = newLabel(kWindowToday);
    document.title = QStringLiteral("Old label");
    document.pictureFile.clear();
    return document;
}

// The label being saved: larger than the old one, so that it needs room the disk does not have.
LabelDocument newerLabel() {
    LabelDocument document = oldLabel();
    document.title = QStringLiteral("Newer label");
    QStringList a, b;
    for (int i = 1; i <= 60; ++i) {
        a << QStringLiteral("Side A, song number %1, which has a long name").arg(i);
        b << QStringLiteral("Side B, song number %1, which has a long name").arg(i);
    }
    document.sideASongs = a.join(kLineBreak);
    document.sideBSongs = b.join(kLineBreak);
    return document;
}

// Writes into the folder until its disk takes no more.
bool fillUp(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(fd);
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && disk.f_bavail == 0;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

// Answers every file dialog with one path.
class ChosenFile final : public CommonDialogBackend {
public:
    QString path;
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return path; }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }
};

// The user saves (or, with the key "Load", loads) through frmFilesel in folder under name; a save
// that fails leaves the dialog open, and the user then closes it with 取消.
void saveInFileSelection(MainWindow& window, const QString& folder, const QString& name,
                         const QString& key = QStringLiteral("Save")) {
    QObject waiting;
    QTimer::singleShot(0, &waiting, [&] {
        auto* dialog = qobject_cast<FileSelectionDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<DirectoryListBox*>(QStringLiteral("Dir1"))->setPath(folder);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtFName"))->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdNG")),
                              Qt::LeftButton);
    });
    window.runToolbarKey(key);
}

// Under AddressSanitizer the process reserves terabytes of address space before main(), so a
// limit on it cannot be set for the whole program; allocations beyond a size fail instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Big enough that reading it needs far more memory than the limits below leave, and still below
// the size the readers take at all.
constexpr qsizetype kBigTextLength = 60'000'000;

// The program's address space when it runs out of memory: room to start (about 100 MB with Qt
// and its libraries), none for a label of kBigTextLength.
constexpr rlim_t kProgramMemoryLimit = 200u * 1024 * 1024;

QProcessEnvironment sanitizerFailsBigAllocations(QProcessEnvironment environment,
                                                 const char* largest) {
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":allocator_may_return_null=1") + QLatin1String(largest));
    return environment;
}

// The program itself with its memory limited, as `ulimit -v` does.
ProgramRun runWithMemoryLimit(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (kAddressSanitizer)
        environment = sanitizerFailsBigAllocations(environment, ":max_allocation_size_mb=32");
    else
        process.setChildProcessModifier([] {
            const rlimit limit{kProgramMemoryLimit, kProgramMemoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PLIMO_BINARY), arguments);
    ProgramRun result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A label whose title is one line of kBigTextLength characters.
LabelDocument bigLabel() {
    LabelDocument document = oldLabel();
    document.title = QString(kBigTextLength, QLatin1Char('t'));
    return document;
}

// This process's address space now, in bytes.
rlim_t addressSpaceInUse() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

// From here on this process may take only room more bytes of address space.
bool limitMemoryTo(rlim_t room) {
    const rlim_t now = addressSpaceInUse();
    const rlimit limit{now + room, RLIM_INFINITY};
    return now > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

const char kScenarioVariable[] = "PLIMO_MEMORY_SCENARIO";
const char kFolderVariable[] = "PLIMO_MEMORY_FOLDER";

// What the user was told, as one line for a failure report.
QString toldOf(const RecordingMessageSink& messages) {
    QStringList texts;
    for (const MessageRequest& shown : messages.shown)
        texts << shown.text;
    return texts.join(QStringLiteral(" | "));
}

QString toldOutOfMemoryOnce(const RecordingMessageSink& messages) {
    if (messages.shown.size() != 1 ||
        !messages.shown[0].text.contains(QStringLiteral("メモリが足りません")))
        return QStringLiteral("told: ") + toldOf(messages);
    return {};
}

// One of the window's file commands, run in this process (a child of the test) once its memory
// is limited; empty when the command said so and left the label and the disk as they were.
QString runMemoryScenario(const QString& scenario, const QString& folder) {
    // Room for what the commands need around the file, none for the file's text.
    constexpr rlim_t kRoomToRead = 100u * 1024 * 1024;
    constexpr rlim_t kRoomToWrite = 30u * 1024 * 1024;
    if (scenario == QLatin1String("backup")) {
        // Before a print or at a quit: the backup is given up with the reason, the old one kept.
        const QByteArray older = encodeLabelFile(oldLabel());
        if (!QDir::setCurrent(folder) || !writeBytes(QStringLiteral("backup.cab"), older))
            return QStringLiteral("cannot prepare the folder");
        const LabelDocument big = bigLabel();
        if (!limitMemoryTo(kRoomToWrite))
            return QStringLiteral("cannot limit the memory");
        const SaveResult result = writeBackup(big);
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &unlimited);
        if (result.saved || !result.reason.contains(QStringLiteral("メモリが足りません")))
            return QStringLiteral("the backup said: ") + result.reason;
        if (readBytes(QStringLiteral("backup.cab")) != older ||
            entriesOf(folder) != QStringList{"backup.cab"})
            return QStringLiteral("the old backup did not stay as it was");
        return {};
    }
    const bool load = scenario.endsWith(QLatin1String("load"));
    const bool csv = scenario.startsWith(QLatin1String("csv"));
    const QString name = load ? (csv ? QStringLiteral("big.csv") : QStringLiteral("big.cab"))
                              : (csv ? QStringLiteral("old.csv") : QStringLiteral("old.cab"));
    QByteArray onDisk;
    if (csv && !encodeCsvFile(load ? bigLabel() : oldLabel(), onDisk).saved)
        return QStringLiteral("no CSV to start from");
    if (!csv)
        onDisk = encodeLabelFile(load ? bigLabel() : oldLabel());
    if (!writeBytes(folder + '/' + name, onDisk))
        return QStringLiteral("cannot write ") + name;
    const LabelDocument before = load ? oldLabel() : bigLabel();

    RecordingMessageSink* messages = nullptr;
    AppState* state = nullptr;
    std::unique_ptr<WindowHarness<>> window;
    std::unique_ptr<CommandHarness<ChosenFile>> command;
    if (csv) {
        command = std::make_unique<CommandHarness<ChosenFile>>();
        registerFileCommands(command->commandSlots);
        command->backend.path = folder + '/' + name;
        messages = &command->messages;
        state = &command->state;
    } else {
        // The main window stays hidden: its preview would lay out the whole big title, which
        // takes minutes, before the dialog opens.
        window = std::make_unique<WindowHarness<>>(commandSlotsFilledBy(registerFileCommands));
        messages = &window->messages;
        state = &window->state;
    }
    state->document = before;
    state->session.fileDir = folder + '/';
    state->session.fileName = QStringLiteral("before.cab");

    if (!limitMemoryTo(load ? kRoomToRead : kRoomToWrite))
        return QStringLiteral("cannot limit the memory");
    if (csv)
        command->run(load ? CommandSlot::CsvLoad : CommandSlot::CsvSave);
    else
        saveInFileSelection(*window->window, folder, name,
                            load ? QStringLiteral("Load") : QStringLiteral("Save"));
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &unlimited);

    if (const QString told = toldOutOfMemoryOnce(*messages); !told.isEmpty())
        return told;
    if (!(state->document == before))
        return QStringLiteral("the label changed");
    if (state->session.fileName != QStringLiteral("before.cab"))
        return QStringLiteral("the session names ") + state->session.fileName;
    if (readBytes(folder + '/' + name) != onDisk)
        return name + QStringLiteral(" changed on the disk");
    if (entriesOf(folder) != QStringList{name})
        return QStringLiteral("the folder holds ") + entriesOf(folder).join(' ');
    return {};
}

// The process of one scenario: a QApplication of its own, the result on standard error.
int runMemoryScenarioProcess(const QString& scenario) {
    int argc = 1;
    char name[] = "tst_save_faults";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const QString failure = runMemoryScenario(scenario, qEnvironmentVariable(kFolderVariable));
    if (failure.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
    return 1;
}

} // namespace

// A save onto a disk that is full, or into a folder that is read-only, by each way the program
// saves: the window's file selection, the CSV save and --convert. The file that was there stays
// as it was, byte for byte, nothing is left beside it, and the user is told which file and why.
// As root (CI) file modes stop nothing, so the disk is a small tmpfs, filled up or remounted
// read-only.
class TestSaveFaults : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    // The disk a save meets, and what the user is told about it.
    static void addDiskRows() {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("entries"); // what the folder holds besides the old file
        const QString full = QStringLiteral("ディスクに空きがありません");
        QTest::newRow("full disk")
            << QByteArray("size=64k") << false << full << QStringList{"filler"};
        // No new file can be made beside the old one, so the save writes over it in place.
        QTest::newRow("full disk, no inode left")
            << QByteArray("size=64k,nr_inodes=3") << false << full << QStringList{"filler"};
        QTest::newRow("read-only folder")
            << QByteArray("size=64k") << true
            << QStringLiteral("読み取り専用のファイルシステムです") << QStringList();
    }

    // Puts the old file on the freshly mounted disk, then makes the disk read-only or fills it
    // up. Returns the folder, or nothing when that could not be done.
    static QString prepare(ScratchMount& mount, const QString& folder, const QString& name,
                           const QByteArray& old, bool readOnly) {
        if (!mount.mounted() || !writeBytes(folder + '/' + name, old))
            return {};
        if (readOnly ? !mount.remountReadOnly() : !fillUp(folder))
            return {};
        return folder;
    }

public:
    // A child started by windowMemoryRunsOut runs its scenario instead of the tests.
    static void initMain() {
        const QString scenario = qEnvironmentVariable(kScenarioVariable);
        if (!scenario.isEmpty())
            std::exit(runMemoryScenarioProcess(scenario));
    }

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    void windowSave_data() { addDiskRows(); }
    void windowSave() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(QByteArray, options);
        QFETCH(bool, readOnly);
        QFETCH(QString, says);
        QFETCH(QStringList, entries);
        const QByteArray old = encodeLabelFile(oldLabel());
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, options);
        QVERIFY(!prepare(mount, folder, QStringLiteral("old.cab"), old, readOnly).isEmpty());

        WindowHarness<> w(commandSlotsFilledBy(registerFileCommands));
        w.state.document = newerLabel();
        w.state.session.fileDir = scratch.path() + '/';
        w.state.session.fileName = QStringLiteral("before.cab");
        w.window->show();
        saveInFileSelection(*w.window, folder, QStringLiteral("old.cab"));

        QCOMPARE(readBytes(folder + QStringLiteral("/old.cab")), old);
        QCOMPARE(entriesOf(folder), sorted(QStringList{"old.cab"} + entries));
        QCOMPARE(w.messages.shown.size(), 1);
        const QString text = w.messages.shown[0].text;
        QVERIFY2(text.contains(folder + QStringLiteral("/old.cab")), qPrintable(text));
        QVERIFY2(text.contains(says), qPrintable(text));
        // The session still names the last file that was saved.
        QCOMPARE(w.state.session.fileDir, scratch.path() + '/');
        QCOMPARE(w.state.session.fileName, QStringLiteral("before.cab"));
        QVERIFY(w.state.document == newerLabel());
    }

    void csvSave_data() { addDiskRows(); }
    void csvSave() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(QByteArray, options);
        QFETCH(bool, readOnly);
        QFETCH(QString, says);
        QFETCH(QStringList, entries);
        QByteArray old;
        QVERIFY(encodeCsvFile(oldLabel(), old).saved);
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, options);
        QVERIFY(!prepare(mount, folder, QStringLiteral("old.csv"), old, readOnly).isEmpty());

        CommandHarness<ChosenFile> c;
        registerFileCommands(c.commandSlots);
        c.state.document = newerLabel();
        int refreshes = 0;
        c.state.refreshPreviewHook = [&refreshes] { ++refreshes; };
        c.backend.path = folder + QStringLiteral("/old.csv");
        QVERIFY(c.run(CommandSlot::CsvSave));

        QCOMPARE(readBytes(c.backend.path), old);
        QCOMPARE(entriesOf(folder), sorted(QStringList{"old.csv"} + entries));
        QCOMPARE(c.messages.shown.size(), 1);
        const QString text = c.messages.shown[0].text;
        QVERIFY2(text.contains(c.backend.path), qPrintable(text));
        QVERIFY2(text.contains(says), qPrintable(text));
        QCOMPARE(refreshes, 0);
        QVERIFY(c.state.document == newerLabel());
    }

    void convert_data() { addDiskRows(); }
    void convert() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(QByteArray, options);
        QFETCH(bool, readOnly);
        QFETCH(QString, says);
        QFETCH(QStringList, entries);
        const QString in = scratch.filePath(QStringLiteral("newer.cab"));
        QVERIFY(writeLabelFileAt(newerLabel(), in).saved);
        const QByteArray old = encodeLabelFile(oldLabel());
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, options);
        QVERIFY(!prepare(mount, folder, QStringLiteral("old.cab"), old, readOnly).isEmpty());

        const QString out = folder + QStringLiteral("/old.cab");
        const ProgramRun run = runProgram({QStringLiteral("--convert"), in, out});
        QCOMPARE(run.status, 1);
        verifyComplaint(run, out, says);
        QCOMPARE(readBytes(out), old);
        QCOMPARE(entriesOf(folder), sorted(QStringList{"old.cab"} + entries));
    }

    void memoryRunsOut_data() {
        QTest::addColumn<QStringList>("arguments"); // %BIG% the big label, %OLD% a file to keep
        QTest::addColumn<QString>("old");           // the name of the file to keep
        QTest::newRow("dump") << QStringList{"--dump", "%BIG%"} << "old.cab";
        QTest::newRow("convert over a label")
            << QStringList{"--convert", "%BIG%", "%OLD%"} << "old.cab";
        QTest::newRow("export-csv over a CSV file")
            << QStringList{"--export-csv", "%OLD%", "%BIG%"} << "old.csv";
    }
    // Memory that runs out in a mode without a window: one line that says so, status 1, no
    // output, and the file that was there is as it was, with nothing beside it.
    void memoryRunsOut() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, old);
        const QString folder = scratch.freshFolder();
        const QString big = folder + QStringLiteral("/big.cab");
        QVERIFY(writeLabelFileAt(bigLabel(), big).saved);
        QByteArray oldBytes;
        QVERIFY(encodeCsvFile(oldLabel(), oldBytes).saved);
        if (old.endsWith(QLatin1String(".cab")))
            oldBytes = encodeLabelFile(oldLabel());
        const QString kept = folder + '/' + old;
        QVERIFY(writeBytes(kept, oldBytes));
        arguments.replaceInStrings(QStringLiteral("%BIG%"), big);
        arguments.replaceInStrings(QStringLiteral("%OLD%"), kept);

        const ProgramRun run = runWithMemoryLimit(arguments);
        QByteArray err = run.err;
        // The sanitizer's own warning of the allocation it refused.
        if (kAddressSanitizer) {
            QByteArrayList lines = err.split('\n');
            lines.removeIf([](const QByteArray& line) { return line.startsWith("=="); });
            err = lines.join('\n');
        }
        QCOMPARE(err, QStringLiteral("plimo: メモリが足りません\n").toUtf8());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(readBytes(kept), oldBytes);
        QCOMPARE(entriesOf(folder), sorted(QStringList{"big.cab", old}));
    }

    void windowMemoryRunsOut_data() {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("label load") << "label load";
        QTest::newRow("label save") << "label save";
        QTest::newRow("CSV load") << "csv load";
        QTest::newRow("CSV save") << "csv save";
        QTest::newRow("backup") << "backup";
    }
    // Memory that runs out in a file command of the window: the user is told, the label and the
    // file on the disk stay as they were, and the program runs on. Each case runs in a child of
    // this test, whose memory is limited once it has started.
    void windowMemoryRunsOut() {
        QFETCH(QString, scenario);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kScenarioVariable), scenario);
        environment.insert(QLatin1String(kFolderVariable), scratch.freshFolder());
        if (kAddressSanitizer)
            environment = sanitizerFailsBigAllocations(environment, "");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, err.constData());
    }
};

QTEST_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
