#include "command_harness.h"
#include "document/csv_file.h"
#include "document/directory_list_box.h"
#include "document/file_commands.h"
#include "document/file_selection_dialog.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "program_run.h"
#include "test_support.h"
#include "window_harness.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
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

// The user saves through frmFilesel into folder under name; a save that fails leaves the dialog
// open, and the user then closes it with 取消.
void saveInFileSelection(MainWindow& window, const QString& folder, const QString& name) {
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
    window.runToolbarKey(QStringLiteral("Save"));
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

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    void windowSave_data() { addDiskRows(); }
    void windowSave() {
        PLIMO_REQUIRE_ROOT();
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
        PLIMO_REQUIRE_ROOT();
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
        PLIMO_REQUIRE_ROOT();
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
};

QTEST_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
