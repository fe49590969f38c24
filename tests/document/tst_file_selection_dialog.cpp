// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/directory_list_box.h"
#include "document/file_list_box.h"
#include "document/file_selection_dialog.h"
#include "document/label_file.h"
#include "document_samples.h"
#include "platform/file_name.h"
#include "platform/form_look.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// The two prompts are compared with txtMess after a refused save or load, to show that a failed
// try leaves the prompt on the form as it was. loadSteps checks the same text another way, as the
// mode word followed by a fixed ending.
const QString kSavePrompt = QStringLiteral("保存するﾌｧｲﾙを選択");
const QString kLoadPrompt = QStringLiteral("読込するﾌｧｲﾙを選択");
const QString kGoneMessage = QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。");

// The label the user had before the dialog opened: every field differs from the sample file's.
LabelDocument labelBefore() {
    return garbageDocument();
}

// A mount table with the top of the file system and three volumes below the scratch folder, one
// of which is not there at all, as a stick pulled out while the list was being read.
VolumeTable volumesFor(const QString& scratch) {
    // Builds the lines in the layout of Linux's mountinfo: id, parent, device, root, mount point,
    // options, a lone dash, then type, source and options. For the third point the line reads "3 1
    // 8:3 / <scratch>/vol rw - ext4 /dev/sd3 rw".
    QByteArray text;
    int id = 1;
    // The points nest on purpose: a folder in vol lies below "/", the scratch folder and vol at
    // once, so the tests can see that the deepest one is shown as its volume. The folder gone is
    // listed here but initTestCase does not create it.
    for (const QString& point : {QStringLiteral("/"), scratch, scratch + QStringLiteral("/vol"),
                                 scratch + QStringLiteral("/gone")}) {
        // Fields are parted by spaces, so a space inside the mount point is written as the four
        // characters \040, as the kernel does. A plain space would shift the fields after it.
        text += QByteArray::number(id) + " 1 8:" + QByteArray::number(id) + " / " +
                point.toUtf8().replace(' ', "\\040") + " rw - ext4 /dev/sd" +
                QByteArray::number(id) + " rw\n";
        ++id;
    }
    return VolumeTable(parseMountInfo(text));
}

// Runs with the effective user nobody for the life of the object, so that file modes count as
// they do for a user (root reads every file whatever its mode).
class AsNobody {
public:
    // Only the effective user changes. The real user stays root, which is what lets the destructor
    // switch back. Without root to begin with, seteuid fails, switched() is false and nothing has
    // to be undone.
    AsNobody() : switched_(::seteuid(65534) == 0) {}
    ~AsNobody() {
        // Returning to root must succeed, because the rest of the test run works in the same
        // process. Going on as nobody would make later tests fail for reasons of their own, so the
        // run ends here.
        if (switched_ && ::seteuid(0) != 0)
            qFatal("could not become root again");
    }
    // A copy would have a destructor of its own, and the first of the two to go would make the
    // process root again while the other still counts on being nobody.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool switched() const { return switched_; }

private:
    bool switched_;
};

// Gives the rows from top to bottom, so a comparison with its result checks the sort order as well
// as the names.
QStringList itemTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Looks one level below the current folder, not through the whole tree. With no current item the
// loop does not start and the list is empty.
QStringList childTexts(const QTreeWidget& tree) {
    QStringList texts;
    const QTreeWidgetItem* current = tree.currentItem();
    for (int i = 0; current && i < current->childCount(); ++i)
        texts << current->child(i)->text(0);
    return texts;
}

// The dialog over its own label and session, as a command opens it.
struct Harness {
    // The label, session and message sink stand before the dialog because members are destroyed in
    // reverse order: the dialog goes first, while the state and sink it was given are still there.
    AppState state;
    RecordingMessageSink messages;
    std::unique_ptr<FileSelectionDialog> dialog;

    // Fills the state but makes no dialog yet. The dialog meets these values in open(), so a test
    // that needs another state has to change it between the two calls.
    Harness(const QString& mode, const QString& fileDir, const QString& fileName) {
        state.document = labelBefore();
        state.session.fileMode = mode;
        state.session.fileDir = fileDir;
        state.session.fileName = fileName;
    }
    // Loads the dialog and shows it, as the command does.
    bool open(const VolumeTable& volumes) {
        dialog = std::make_unique<FileSelectionDialog>(state, messages, nullptr, volumes);
        // Shown with show() and not exec(), so the call returns and the test can go on clicking.
        // Waiting until the window is exposed lets it be laid out first, which the helpers need as
        // they click at the place of a row.
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }

    // findChild matches the type and the object name together and gives null when either does not
    // fit. The names below are therefore part of what is tested: renaming a control on the form
    // breaks the accessors.
    template <typename T> T* control(const char* name) const {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* txtFName() const { return control<QLineEdit>("txtFName"); }
    QComboBox* drive1() const { return control<QComboBox>("Drive1"); }
    DirectoryListBox* dir1() const { return control<DirectoryListBox>("Dir1"); }
    FileListBox* file1() const { return control<FileListBox>("File1"); }
    QString txtMess() const { return control<QPlainTextEdit>("txtMess")->toPlainText(); }
    QPushButton* cmdOk() const { return control<QPushButton>("cmdOk"); }
    QPushButton* cmdNG() const { return control<QPushButton>("cmdNG"); }

    // Both halves are needed. A QDialog starts with the result 0, which is also the value of
    // Rejected, so the result alone could not tell a cancelled dialog from one that is still open.
    bool closedWith(QDialog::DialogCode code) const {
        return !dialog->isVisible() && dialog->result() == code;
    }
    // Joins the messages as "title: text | title: text" for the output of a failed check, so that
    // an unexpected message shows its wording and not just its count.
    QString shownTexts() const {
        QStringList texts;
        for (const MessageRequest& shown : messages.shown)
            texts << shown.title + QStringLiteral(": ") + shown.text;
        return texts.join(QStringLiteral(" | "));
    }
};

void pickDrive(QComboBox* drives, const QString& volume) {
    // findText compares the whole entry by default, so looking for "/" does not stop at another
    // path that begins with a slash.
    const int index = drives->findText(volume);
    // An entry that is not in the list gives -1. The check leaves the helper at that point, before
    // the combo box is set to no entry at all.
    QVERIFY2(index >= 0, qPrintable(volume));
    // What the combo box does when the user picks an entry.
    drives->setCurrentIndex(index);
    // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the user.
    // The signal is sent by hand after the index has moved, the order in which a real pick
    // arrives.
    emit drives->activated(index);
}

// Clicks the row that shows the given text, so for a file named in other bytes the caller passes
// the readable form. With twice set, a double-click follows the single one at the same place.
void clickFile(FileListBox* files, const QString& name, bool twice) {
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    // Exactly one row must match: none would leave first() without an item, and two would leave
    // open which file was clicked.
    QCOMPARE(found.size(), qsizetype(1));
    const QPoint at = files->visualItemRect(found.first()).center();
    // The click goes to the viewport, since that is the widget inside an item view that takes the
    // mouse, and visualItemRect gives its rectangle in the viewport's coordinates.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickFolder(DirectoryListBox* folders, const QString& name) {
    // The search covers the whole tree, so the name can be that of a folder above the current one
    // as well as below it. The tests use this to go up, with scratchName(), and then down into
    // another folder.
    const QList<QTreeWidgetItem*> found =
        folders->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    // The walk through the tree meets a parent before its children. Should a folder higher up on
    // the way have the same name, the last match is the one further down.
    const QPoint at = folders->visualItemRect(found.last()).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
}

// Writes a file by its bytes, with the system's calls: Qt cannot name a file that is no UTF-8.
bool writeRaw(const QByteArray& path, const QByteArray& bytes) {
    // O_TRUNC empties a file that is already there, so writing the sample again brings back its
    // exact bytes even after a longer label was saved over it.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close comes first in the condition so that the descriptor is given back even when the write
    // fell short. The result is true only if all the bytes were taken and the close reported no
    // error.
    return ::close(fd) == 0 && written;
}

// Gives an empty array when the file cannot be opened, and what was read so far when a read fails.
// Callers compare with a full label, so either case shows up as a difference.
QByteArray readRaw(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

// A hex escape in a C++ string runs on for as long as hex digits follow. The "-" here and the "."
// in the next name end it after c4; a letter from a to f in that place would be taken into the
// number.
const QByteArray kShiftJisFolder = "\x89\xc4-folder"; // 乾 in Shift_JIS
const QByteArray kShiftJisLabel = "\x89\xc4.cab";
// Neither byte is valid UTF-8 where it stands: 0x89 can only continue a character and has no start
// before it, and 0xC4 starts one that "-" or "." does not continue. Each is replaced on its own,
// which gives two U+FFFD.
const QString kShownFolder = QStringLiteral("\uFFFD\uFFFD-folder");
const QString kShownLabel = QStringLiteral("\uFFFD\uFFFD.cab");

} // namespace

// frmFilesel: its controls, the load steps, saving and loading through 了解, the file and folder
// lists, the drive list of volumes, and what a failed save or load leaves behind.
class TestFileSelectionDialog : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    // Full paths without a separator at the end, set once in initTestCase. The session's fileDir
    // carries the separator, so the tests add '/' where they fill or compare that field and leave
    // it off where they compare a list's path().
    QString work, labels, bad;

    QString at(const QString& name) const { return scratch.filePath(name); }
    VolumeTable volumes() const { return volumesFor(scratch.path()); }
    // The last part of the scratch path, which is the text its item has in the folder tree.
    // doubleClickFolder takes it to climb from a folder such as labels to the one that holds
    // labels, bad and vol.
    QString scratchName() const { return scratch.path().section(u'/', -1); }

private slots:
    // Builds the folders that the tests share. Tests that overwrite or add something here put it
    // back themselves, because later ones expect exactly these names and contents.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        work = at(QStringLiteral("work"));
        labels = at(QStringLiteral("labels"));
        bad = at(QStringLiteral("bad"));
        // dir.cab is a folder with a label file's ending: it has to show up among the folders, not
        // the files, and a save under that name has to be refused. Making vol/deep makes vol as
        // well.
        for (const QString& folder : {work, labels, bad, labels + "/dir.cab", labels + "/sub",
                                      labels + "/.hiddendir", at(QStringLiteral("vol/deep"))})
            QVERIFY(QDir().mkpath(folder));
        // The endings differ in case to show that the file list ignores it, and .hidden.cab has to
        // stay out of the list. The copy in sub gives that folder one file of its own, so a test
        // can see the list change.
        for (const char* name : {"a.cab", "B.CAB", "c.Cab", ".hidden.cab", "sub/inner.cab"})
            QVERIFY(writeBytes(labels + '/' + QLatin1String(name), sampleFile21()));
        QVERIFY(writeBytes(labels + "/notes.txt", "not a label"));
        // Starts as a complete set of lines and spoils a single one: the title size becomes a
        // word. The load then has just that one reason to fail.
        QList<QByteArray> noNumber = sampleLines();
        noNumber[item::titleSize] = "big";
        QVERIFY(writeBytes(bad + "/cut.cab",
                           labelFileBytes("Plimo_v2.1_Data", sampleLines(5), QByteArray())));
        QVERIFY(writeBytes(bad + "/nonumber.cab", labelFileBytes("Plimo_v2.1_Data", noNumber)));
        QVERIFY(writeBytes(bad + "/empty.cab", QByteArray()));
        QVERIFY(writeBytes(bad + "/v19.cab", labelFileBytes("Plimo_v1.9_Data", sampleLines())));
        // A good label like the others. It becomes unreadable only when failedLoadChangesNothing
        // takes its permissions away, so the mode of the file is the one thing that stops that
        // load.
        QVERIFY(writeBytes(bad + "/locked.cab", sampleFile21()));
        // Comes last, once the folder exists. From here on an empty fileDir stands for work, and
        // the relative path "../labels/" leads to labels.
        QVERIFY(scratch.enter(QStringLiteral("work")));
    }
    // Qt Test calls this after each test function and each data row. A new.cab left by
    // saveUntouched would otherwise still be there when unknownMode checks that none was written.
    void cleanup() { QFile::remove(work + QStringLiteral("/new.cab")); }
    // Qt's own removal of the scratch folder cannot name what is no UTF-8.
    void cleanupTestCase() {
        ::unlink((oddFolder() + '/' + kShiftJisLabel).constData());
        ::rmdir(oddFolder().constData());
    }

    // A folder and a label named in Shift_JIS bytes, as an older system left them.
    QByteArray oddFolder() const {
        // Put together as bytes: the scratch path is encoded the way Qt encodes file names, and
        // the odd part is added untouched. The result can go straight to the system's calls.
        return QFile::encodeName(at(QStringLiteral("odd"))) + '/' + kShiftJisFolder;
    }
    // The form in which paths and session names are compared. It is not for display: what the
    // lists and the name box show is compared with kShownFolder and kShownLabel instead.
    QString oddFolderName() const { return decodeFileName(oddFolder()); }
    bool makeOddFiles() const {
        QDir().mkpath(at(QStringLiteral("odd")));
        ::mkdir(oddFolder().constData(), 0755);
        // Safe to call again from each test. The folder may already be there, so the result of
        // mkdir is not looked at; a folder that is really missing makes this write fail. The label
        // gets its sample bytes back each time.
        return writeRaw(oddFolder() + '/' + kShiftJisLabel, sampleFile21());
    }

    // The lists show such names readably, with U+FFFD, and still reach the files themselves.
    void namesInOtherBytesAreListed() {
        QVERIFY(makeOddFiles());
        // Opens one level above the odd folder, so that it appears as a child and has to be
        // entered by a double-click. The tests that follow open inside it.
        Harness h(kFileModeLoad, at(QStringLiteral("odd/")), QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        QCOMPARE(childTexts(*h.dir1()), QStringList{kShownFolder});
        doubleClickFolder(h.dir1(), kShownFolder);
        QCOMPARE(h.dir1()->path(), oddFolderName());
        QCOMPARE(h.file1()->path(), oddFolderName());
        QCOMPARE(itemTexts(*h.file1()), QStringList{kShownLabel});
    }

    void pickedNameInOtherBytes_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("load") << kFileModeLoad;
        QTest::newRow("save") << kFileModeSave;
    }
    // A label picked in the list is read from, or saved to, the very file: its bytes, not the
    // readable form the box shows.
    void pickedNameInOtherBytes() {
        QFETCH(QString, mode);
        QVERIFY(makeOddFiles());
        Harness h(mode, oddFolderName() + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        clickFile(h.file1(), kShownLabel, false);
        QCOMPARE(h.txtFName()->text(), kShownLabel);
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QVERIFY2(h.closedWith(QDialog::Accepted), qPrintable(h.shownTexts()));
        QVERIFY2(h.messages.shown.isEmpty(), qPrintable(h.shownTexts()));
        QCOMPARE(h.state.session.fileDir, oddFolderName() + '/');
        QCOMPARE(h.state.session.fileName, decodeFileName(kShiftJisLabel));
        // The load row expects the sample's items laid over the label from before. The save row
        // reads the file back by its bytes, so a save that went to any other name would show as an
        // unchanged file.
        if (mode == kFileModeLoad)
            QVERIFY(h.state.document == withSampleItems(labelBefore()));
        else
            QCOMPARE(readRaw(oddFolder() + '/' + kShiftJisLabel), encodeLabelFile(labelBefore()));
        // Nothing was written under the readable form of the name.
        QCOMPARE(folderEntries(oddFolderName(), EntryKind::Files),
                 QStringList{decodeFileName(kShiftJisLabel)});
        // The next use of the dialog proposes the same file, still readable.
        Harness again(kFileModeLoad, h.state.session.fileDir, h.state.session.fileName);
        // Nothing is clicked in this second dialog. The name comes from the session alone, so this
        // shows that a stored name finds the file again although the box displays it with U+FFFD.
        QVERIFY(again.open(volumes()));
        QCOMPARE(again.txtFName()->text(), kShownLabel);
        QTest::mouseClick(again.cmdOk(), Qt::LeftButton);
        QVERIFY2(again.closedWith(QDialog::Accepted), qPrintable(again.shownTexts()));
        QCOMPARE(again.state.session.fileName, decodeFileName(kShiftJisLabel));
        // After the save row the file holds the label from before, so the sample is written back.
        QVERIFY(writeRaw(oddFolder() + '/' + kShiftJisLabel, sampleFile21()));
    }

    // Typing over the picked name takes what was typed; a name no file can have is refused with
    // a reason, and nothing is written.
    void typedOverAPickedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a plain name") << QStringLiteral("typed.cab") << true;
        // 0xD800 is the first half of a surrogate pair, and the "." after it is no second half.
        // Such a string has no UTF-8 form and so cannot become a file name.
        QTest::newRow("a lone surrogate")
            << QStringLiteral("x") + QChar(0xD800) + QStringLiteral(".cab") << false;
    }
    void typedOverAPickedName() {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QVERIFY(makeOddFiles());
        Harness h(kFileModeSave, oddFolderName() + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        // The file is picked first so that the dialog has its bytes at hand. The text set next
        // must win over them: had the pick been kept, the save would go to the picked file, which
        // the last check of the test would notice.
        clickFile(h.file1(), kShownLabel, false);
        h.txtFName()->setText(typed);
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        const QStringList files = folderEntries(oddFolderName(), EntryKind::Files);
        if (saved) {
            QVERIFY(h.closedWith(QDialog::Accepted));
            QCOMPARE(h.state.session.fileName, typed);
            QCOMPARE(files, (QStringList{typed, decodeFileName(kShiftJisLabel)}));
            // Takes the typed file away again, so that the next row finds only the odd label in
            // the folder, as its comparison expects.
            QCOMPARE(::unlink((oddFolder() + '/' + typed.toUtf8()).constData()), 0);
        } else {
            QVERIFY(h.dialog->isVisible());
            QCOMPARE(h.messages.shown.size(), 1);
            QVERIFY2(h.messages.shown[0].text.contains(QStringLiteral("使えない文字")),
                     qPrintable(h.messages.shown[0].text));
            QCOMPARE(files, QStringList{decodeFileName(kShiftJisLabel)});
            QCOMPARE(h.state.session.fileName, QStringLiteral("before.cab"));
        }
        QCOMPARE(readRaw(oddFolder() + '/' + kShiftJisLabel), sampleFile21());
    }

    // Places are left, top, width and height in twips, inside the form. File1, for example, begins
    // at 3480 and is 1695 wide, so it ends at 5175, left of the buttons at 5400; these end at
    // 6495, within the form's 6615.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        // The control's name serves as the row's tag too, so a failure names the control. Captions
        // go through fromUtf8 because they are Japanese; the names and class names are plain
        // ASCII.
        const auto row = [](const char* name, const char* kind, const char* caption, QRect place) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QString::fromUtf8(caption) << place;
        };
        row("Label1", "QLabel", "ﾌｧｲﾙ名:", {240, 120, 975, 255});
        row("txtFName", "QLineEdit", "", {1320, 120, 1935, 405});
        row("Label2", "QLabel", "ﾄﾞﾗｲﾌﾞ:", {240, 720, 975, 255});
        row("Drive1", "QComboBox", "", {1320, 720, 1935, 390});
        row("Label3", "QLabel", "ﾃﾞｨﾚｸﾄﾘ:", {240, 1200, 975, 255});
        row("Dir1", "QTreeWidget", "", {240, 1560, 3015, 2430});
        row("Label5", "QLabel", "ﾒｯｾｰｼﾞ:", {3480, 120, 975, 255});
        row("txtMess", "QPlainTextEdit", "", {3480, 480, 3015, 615});
        row("Label4", "QLabel", "ﾌｧｲﾙ選択:", {3480, 1200, 1215, 255});
        row("File1", "QListWidget", "", {3480, 1560, 1695, 2370});
        row("cmdOk", "QPushButton", "了解", {5400, 1560, 1095, 1095});
        row("cmdNG", "QPushButton", "取消", {5400, 2880, 1095, 1095});
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        Harness h(kFileModeSave, QString(), QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        QCOMPARE(h.dialog->objectName(), QStringLiteral("frmFilesel"));
        QCOMPARE(h.dialog->windowTitle(), QStringLiteral("ﾌｧｲﾙ選択"));
        // Only the size is compared. The left and top passed here drop out with size(), as the
        // place of a window on the screen is up to the window system.
        QCOMPARE(h.dialog->size(), twipsRect(1110, 1620, 6615, 4230).size());
        auto* control = h.dialog->findChild<QWidget*>(name);
        QVERIFY(control);
        // inherits also accepts a derived class, which is needed for Dir1 and File1: they are a
        // DirectoryListBox and a FileListBox, checked here by their Qt base.
        QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
        QCOMPARE(control->geometry(),
                 twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
            // Just one of the two buttons may be the default, since Enter goes to it: 了解 has to be
            // confirmed by the key and 取消 must not be.
            QCOMPARE(button->isDefault(), name == QStringLiteral("cmdOk"));
        }
    }

    void yellowLook() {
        Harness h(kFileModeSave, QString(), QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        const QColor yellow(255, 255, 0);
        QCOMPARE(h.dialog->palette().color(QPalette::Window), yellow);
        QCOMPARE(h.control<QLabel>("Label4")->palette().color(QPalette::Window), yellow);
        // The desktop's window background, as the window-background colour reference shows it.
        QCOMPARE(h.cmdOk()->palette().color(QPalette::Button), QPalette().color(QPalette::Base));
    }

    void loadSteps_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fileDir");
        QTest::addColumn<QString>("folder"); // what the folder and file lists show
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("fileDirAfter");
        QTest::addColumn<bool>("gone");

        const QString scratchPath = scratch.path();
        const QString vol = at(QStringLiteral("vol"));
        // The folder work lies below both "/" and the scratch folder, and the deeper of the two is
        // its volume. fileDir stays empty: showing the working directory does not store it, only a
        // save or load does.
        QTest::newRow("empty: the working directory")
            << kFileModeSave << QString() << work << scratchPath << QString() << false;
        QTest::newRow("the stored folder")
            << kFileModeLoad << labels + '/' << labels << scratchPath << labels + '/' << false;
        // Three listed volumes contain vol/deep, and vol is the deepest. The lists must stay in
        // deep and not jump to the volume's top when the drive list is set to vol.
        QTest::newRow("a folder on another volume stays the folder")
            << kFileModeLoad << vol + "/deep/" << vol + "/deep" << vol << vol + "/deep/" << false;
        // Seen from work, "../labels/" is labels. The lists show the resolved path, while the
        // session keeps the text as it was stored.
        QTest::newRow("a folder relative to the working directory")
            << kFileModeSave << QStringLiteral("../labels/") << labels << scratchPath
            << QStringLiteral("../labels/") << false;
        QTest::newRow("the top of the file system")
            << kFileModeLoad << QStringLiteral("/") << QStringLiteral("/") << QStringLiteral("/")
            << QStringLiteral("/") << false;
        // For a lost folder fileDirAfter is empty, the same as for a new label: the old path is
        // dropped from the session while the dialog opens, before anything is confirmed.
        QTest::newRow("a folder that is gone") << kFileModeLoad << at(QStringLiteral("no-such/"))
                                               << work << scratchPath << QString() << true;
        // The path exists but is a file, so a test for mere existence would not be enough; it has
        // to be treated like a folder that is gone.
        QTest::newRow("a file where the folder was")
            << kFileModeSave << labels + "/a.cab/" << work << scratchPath << QString() << true;
    }
    // The lists open in fileDir and the drive list shows its volume; a stored folder that is gone
    // is told about once and the working directory takes its place.
    void loadSteps() {
        QFETCH(QString, mode);
        QFETCH(QString, fileDir);
        QFETCH(QString, folder);
        QFETCH(QString, drive);
        QFETCH(QString, fileDirAfter);
        QFETCH(bool, gone);
        Harness h(mode, fileDir, QStringLiteral("my label.cab"));
        QVERIFY(h.open(volumes()));
        QCOMPARE(h.file1()->path(), folder);
        QCOMPARE(h.dir1()->path(), folder);
        QCOMPARE(h.drive1()->currentText(), drive);
        QCOMPARE(h.txtMess(), mode + QStringLiteral("するﾌｧｲﾙを選択"));
        QCOMPARE(h.txtFName()->text(), QStringLiteral("my label.cab"));
        QCOMPARE(h.state.session.fileDir, fileDirAfter);
        QCOMPARE(h.messages.shown.size(), gone ? 1 : 0);
        if (gone) {
            QCOMPARE(h.messages.shown[0].title, kApplicationTitle);
            QCOMPARE(h.messages.shown[0].text, kGoneMessage);
            QCOMPARE(h.messages.shown[0].buttons, MessageButtons::Ok);
        }
        QVERIFY(h.state.document == labelBefore());
    }

    // The drive list of the running system holds the volume of the working directory.
    void systemVolumes() {
        // The volumes of the machine are not known beforehand, so the expected entry is worked out
        // with volumeOf from the same system table.
        Harness h(kFileModeSave, QString(), QStringLiteral("new.cab"));
        QVERIFY(h.open(VolumeTable::system()));
        QCOMPARE(h.drive1()->currentText(), VolumeTable::system().volumeOf(work));
        QCOMPARE(h.dir1()->path(), work);
    }

    void listsShowLabelFilesAndFolders() {
        Harness h(kFileModeLoad, labels + '/', QStringLiteral("a.cab"));
        QVERIFY(h.open(volumes()));
        // B.CAB between a.cab and c.Cab shows an order that ignores case; by character code the
        // capital B would come first. The folder dir.cab, the hidden label and notes.txt are in
        // labels too and must be missing here.
        QCOMPARE(itemTexts(*h.file1()), (QStringList{"a.cab", "B.CAB", "c.Cab"}));
        QCOMPARE(childTexts(*h.dir1()), (QStringList{"dir.cab", "sub"}));
        // The way down from the top, each folder open.
        const QTreeWidgetItem* current = h.dir1()->currentItem();
        QCOMPARE(current->text(0), QStringLiteral("labels"));
        QStringList way;
        for (const QTreeWidgetItem* up = current; up; up = up->parent())
            way.prepend(up->text(0));
        // Climbing from the current item and putting each name in front gives the path from the
        // top down. The top item's own text is left out by mid(1), as the slash in front stands
        // for it: tmp, x and labels become /tmp/x/labels.
        QCOMPARE(QStringLiteral("/") + way.mid(1).join(u'/'), labels);
    }

    // A double-click opens a folder, and the file list follows it.
    void folderListDrivesFileList() {
        Harness h(kFileModeLoad, labels + '/', QStringLiteral("a.cab"));
        QVERIFY(h.open(volumes()));
        doubleClickFolder(h.dir1(), QStringLiteral("sub"));
        QCOMPARE(h.dir1()->path(), labels + "/sub");
        QCOMPARE(h.file1()->path(), labels + "/sub");
        QCOMPARE(itemTexts(*h.file1()), QStringList{"inner.cab"});
        // Double-clicks a folder above the current one, so the way up is tried as well. The
        // scratch folder holds folders but no label, which is why the file list has to be empty
        // afterwards.
        doubleClickFolder(h.dir1(), scratchName());
        QCOMPARE(h.file1()->path(), scratch.path());
        QVERIFY(h.file1()->count() == 0);
    }

    // Picking another volume shows its top; one that cannot be read is told about, and the lists
    // stay where they were.
    void drives() {
        Harness h(kFileModeSave, labels + '/', QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        const QString vol = at(QStringLiteral("vol"));
        pickDrive(h.drive1(), vol);
        QCOMPARE(h.dir1()->path(), vol);
        QCOMPARE(h.file1()->path(), vol);
        QCOMPARE(h.drive1()->toolTip(), vol);
        QVERIFY(h.messages.shown.isEmpty());

        // The volume is in the table but has no folder on the disk. pickDrive has already moved
        // the combo box to it, so the dialog must set the box back to vol besides showing the
        // message.
        pickDrive(h.drive1(), at(QStringLiteral("gone")));
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, QStringLiteral("File Select"));
        QCOMPARE(h.messages.shown[0].text, QStringLiteral("Drive not ready"));
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Exclamation);
        QCOMPARE(h.drive1()->currentText(), vol);
        QCOMPARE(h.dir1()->path(), vol);

        // One more pick after the failure shows that the drive list still works and that the
        // refused volume left nothing behind.
        pickDrive(h.drive1(), QStringLiteral("/"));
        QCOMPARE(h.dir1()->path(), QStringLiteral("/"));
        QCOMPARE(h.file1()->path(), QStringLiteral("/"));
    }

    // A folder opened in the tree that lies on another volume selects that volume in the drive
    // list, and picking the volume left before goes back to its top.
    void driveListFollowsTheFolderList() {
        // Begins in a folder below vol. The double-click on the scratch folder then leaves vol
        // without touching the drive list, which has to change by itself.
        Harness h(kFileModeLoad, at(QStringLiteral("vol/deep/")), QString());
        QVERIFY(h.open(volumes()));
        const QString vol = at(QStringLiteral("vol"));
        QCOMPARE(h.drive1()->currentText(), vol);
        doubleClickFolder(h.dir1(), scratchName());
        QCOMPARE(h.dir1()->path(), scratch.path());
        QCOMPARE(h.drive1()->currentText(), scratch.path());
        pickDrive(h.drive1(), vol);
        QCOMPARE(h.dir1()->path(), vol);
        QCOMPARE(h.file1()->path(), vol);
        QVERIFY(h.messages.shown.isEmpty());
    }

    // With the working directory itself gone there is no folder to show: the user hears it once,
    // and 了解 writes nothing anywhere until a folder is chosen.
    void workingDirectoryGone() {
        const QString gone = at(QStringLiteral("gone-work"));
        QVERIFY(QDir().mkpath(gone));
        // The process enters the folder before it is deleted. Linux allows this and leaves a
        // working directory that has no path any more, the state the dialog has to cope with.
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir(gone).removeRecursively());
        Harness h(kFileModeSave, at(QStringLiteral("missing/")), QStringLiteral("nowhere.cab"));
        // The result is kept and checked only after the working directory is back. A failed check
        // leaves the function at once, and the later tests would then run in a folder that no
        // longer exists.
        const bool opened = h.open(volumes());
        QVERIFY(scratch.enter(QStringLiteral("work")));
        QVERIFY(opened);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].text,
                 QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。"));
        QTest::mouseClick(h.dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                          Qt::LeftButton);
        QVERIFY(h.dialog->isVisible());
        QCOMPARE(h.messages.shown.size(), 2);
        QVERIFY(h.messages.shown[1].text.contains(QStringLiteral("フォルダがありません")));
        // With no folder, joining an empty path, the separator and the name would give a file in
        // the top of the file system. This is the place where a careless save would have put it.
        QVERIFY(!QFile::exists(QStringLiteral("/nowhere.cab")));
        QCOMPARE(h.state.session.fileName, QStringLiteral("nowhere.cab"));
    }

    // Saving a new label without touching anything writes new.cab into the working directory and
    // gives fileDir that folder with its separator.
    void saveUntouched() {
        Harness h(kFileModeSave, QString(), QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QVERIFY(h.closedWith(QDialog::Accepted));
        QCOMPARE(readBytes(work + "/new.cab"), encodeLabelFile(labelBefore()));
        QCOMPARE(h.state.session.fileDir, work + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("new.cab"));
        QVERIFY2(h.messages.shown.isEmpty(), qPrintable(h.shownTexts()));
        // Saving must not alter the label in memory, only the session's folder and name.
        QVERIFY(h.state.document == labelBefore());
    }

    // A typed name is saved as it stands, without an extension; Enter confirms as 了解 does, Esc
    // does nothing.
    void typedNameAndEnter() {
        Harness h(kFileModeSave, labels + '/', QStringLiteral("a.cab"));
        QVERIFY(h.open(volumes()));
        // A QDialog closes on Escape by default, so the form has to hold the key back. This comes
        // before the typing, while the dialog is untouched.
        QTest::keyClick(h.dialog.get(), Qt::Key_Escape);
        QVERIFY(h.dialog->isVisible());
        h.txtFName()->setFocus();
        // Selects the proposed a.cab so that the typed letters replace it and are not added to it.
        h.txtFName()->selectAll();
        QTest::keyClicks(h.txtFName(), QStringLiteral("plain"));
        QTest::keyClick(h.txtFName(), Qt::Key_Return);
        QVERIFY(h.closedWith(QDialog::Accepted));
        QCOMPARE(readBytes(labels + "/plain"), encodeLabelFile(labelBefore()));
        QCOMPARE(h.state.session.fileName, QStringLiteral("plain"));
        QVERIFY(QFile::remove(labels + "/plain"));
    }

    void rootOfAVolumeGivesOneSeparator_data() {
        QTest::addColumn<QString>("volume");
        QTest::newRow("a volume below the top") << at(QStringLiteral("vol"));
        QTest::newRow("the top of the file system") << QStringLiteral("/");
    }
    void rootOfAVolumeGivesOneSeparator() {
        QFETCH(QString, volume);
        if (volume == QStringLiteral("/"))
            PLIMO_REQUIRE_OTHER_USERS(); // writes a file into the top folder
        // The process id keeps runs apart and makes a clash with a file of the user unlikely,
        // which matters for the row that writes into the real top folder.
        const QString name = QStringLiteral("plimo-test-%1.cab").arg(::getpid());
        // The top already ends in its separator, so "/" must stay "/" and not become "//", while
        // ".../vol" must become ".../vol/".
        const QString expected = volume.endsWith(u'/') ? volume : volume + '/';
        // Nothing is left behind, whatever the outcome.
        const auto removeFile = qScopeGuard([&] { QFile::remove(expected + name); });
        // The session starts in labels, so the file can end up in the volume's top only if the
        // pick in the drive list decides where the save goes.
        Harness h(kFileModeSave, labels + '/', name);
        QVERIFY(h.open(volumes()));
        pickDrive(h.drive1(), volume);
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QCOMPARE(h.state.session.fileDir, expected);
        QVERIFY(QFileInfo::exists(expected + name));
    }

    // A click on a file puts its name in the box; 了解 loads it, with every field of the file.
    void loadThroughCmdOk() {
        // There is no before.cab in labels, so the load can succeed only with the name taken from
        // the click.
        Harness h(kFileModeLoad, labels + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        clickFile(h.file1(), QStringLiteral("B.CAB"), false);
        QCOMPARE(h.txtFName()->text(), QStringLiteral("B.CAB"));
        QVERIFY(h.dialog->isVisible());
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QVERIFY(h.closedWith(QDialog::Accepted));
        // Compares field by field, so that a failure lists the fields that differ, where a plain
        // == would only say that something does.
        const QStringList differences =
            documentDifferences(h.state.document, withSampleItems(labelBefore()));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        QCOMPARE(h.state.session.fileDir, labels + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("B.CAB"));
        QVERIFY2(h.messages.shown.isEmpty(), qPrintable(h.shownTexts()));
    }

    void doubleClickConfirms_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("load") << kFileModeLoad;
        QTest::newRow("save") << kFileModeSave;
    }
    void doubleClickConfirms() {
        QFETCH(QString, mode);
        const QString target = labels + "/c.Cab";
        // The save row overwrites c.Cab, a file the tests share, so its bytes are kept here and
        // written back at the end.
        const QByteArray original = readBytes(target);
        Harness h(mode, labels + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        clickFile(h.file1(), QStringLiteral("c.Cab"), true);
        QVERIFY(h.closedWith(QDialog::Accepted));
        QCOMPARE(h.state.session.fileName, QStringLiteral("c.Cab"));
        if (mode == kFileModeLoad) {
            QVERIFY(h.state.document == withSampleItems(labelBefore()));
        } else {
            QCOMPARE(readBytes(target), encodeLabelFile(labelBefore()));
            QVERIFY(writeBytes(target, original));
        }
    }

    // 取消 and the close box leave the session as it was, whatever the lists were moved to.
    void cancelKeepsTheSession_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelKeepsTheSession() {
        QFETCH(bool, closeBox);
        Harness h(kFileModeSave, labels + '/', QStringLiteral("a.cab"));
        QVERIFY(h.open(volumes()));
        // Moves the drive, the folder and the name away from the session's values first. If the
        // dialog stored any of them as they changed, and not on confirming, the comparisons below
        // would fail.
        pickDrive(h.drive1(), at(QStringLiteral("vol")));
        doubleClickFolder(h.dir1(), QStringLiteral("deep"));
        QCOMPARE(h.dir1()->path(), at(QStringLiteral("vol/deep")));
        h.txtFName()->setText(QStringLiteral("other.cab"));
        if (closeBox)
            h.dialog->close();
        else
            QTest::mouseClick(h.cmdNG(), Qt::LeftButton);
        // Closing a QDialog by its close box counts as a rejection, so both rows end with the same
        // result as 取消.
        QVERIFY(h.closedWith(QDialog::Rejected));
        QCOMPARE(h.state.session.fileDir, labels + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("a.cab"));
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("vol/deep/other.cab"))));
    }

    void failedLoadChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("asUser"); // read as an ordinary user, for whom modes count
        QTest::newRow("missing file") << "missing.cab"
                                      << "見つかりません" << false;
        QTest::newRow("cut short") << "cut.cab"
                                   << "途中で終わっています" << false;
        QTest::newRow("no number") << "nonumber.cab"
                                   << "数値ではありません" << false;
        QTest::newRow("empty file") << "empty.cab"
                                    << "ファイルが空です" << false;
        QTest::newRow("unreadable file") << "locked.cab"
                                         << "権限がありません" << true;
        // The file meant by this path exists and is a good label, so it is the slash in the name
        // that has to be refused, not the file.
        QTest::newRow("a name with a folder in it") << "../labels/a.cab"
                                                    << "「/」は使えません" << false;
        QTest::newRow("no name") << ""
                                 << "入力されていません" << false;
    }
    // The message names the file and says why; the label, the folder and the name stay as they
    // were before the load began, and the dialog stays open for another choice.
    void failedLoadChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(bool, asUser);
        if (asUser)
            PLIMO_REQUIRE_OTHER_USERS(); // to become an ordinary user and back
        // The session points to labels while the lists are then led to bad. The two differ, so it
        // can be seen that a failed load does not store the folder shown.
        Harness h(kFileModeLoad, labels + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        doubleClickFolder(h.dir1(), scratchName());
        doubleClickFolder(h.dir1(), QStringLiteral("bad"));
        QCOMPARE(h.file1()->path(), bad);
        h.txtFName()->setText(name);
        {
            // The pointer lives in this block, so its end makes the process root again before the
            // checks, and so does an early return from a failed check inside it.
            std::unique_ptr<AsNobody> user;
            if (asUser) {
                // Others are allowed to pass through and read the scratch folder and bad, so that
                // nobody gets as far as the file itself. The changes are made while still root,
                // since nobody may not change the modes of root's files.
                QVERIFY(QFile::setPermissions(
                    scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ExeOther | QFile::ReadOther));
                QVERIFY(QFile::setPermissions(bad, QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ExeOther |
                                                       QFile::ReadOther));
                // An empty set takes every permission away, the owner's too. Root could still read
                // the file, hence the switch of user that follows.
                QVERIFY(QFile::setPermissions(bad + "/locked.cab", {}));
                user = std::make_unique<AsNobody>();
                QVERIFY(user->switched());
            }
            QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        }
        QVERIFY(h.dialog->isVisible());
        QCOMPARE(h.messages.shown.size(), 1);
        const MessageRequest& shown = h.messages.shown[0];
        QCOMPARE(shown.title, kApplicationTitle);
        // The message has to give the path as shown folder plus typed text. For the empty name
        // that is just bad and the separator.
        QVERIFY2(shown.text.contains(bad + '/' + name), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        const QStringList differences = documentDifferences(h.state.document, labelBefore());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        QCOMPARE(h.state.session.fileDir, labels + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("before.cab"));
        QCOMPARE(h.txtMess(), kLoadPrompt);

        // The next try goes through.
        h.messages.shown.clear();
        // The list must still show bad after the failure. Loading v19.cab brings a message about
        // its version but closes the dialog with Accepted, which is enough to show that the dialog
        // can still be used.
        clickFile(h.file1(), QStringLiteral("v19.cab"), false);
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QVERIFY(h.closedWith(QDialog::Accepted));
    }

    // An unknown version is told about; the dialog closes on the values a load puts in first and
    // the file's name.
    void unknownHeader() {
        Harness h(kFileModeLoad, bad + '/', QStringLiteral("v19.cab"));
        QVERIFY(h.open(volumes()));
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        // Unlike the failures above, this one counts as a finished load: the dialog closes as
        // accepted and the session takes the folder and name, although none of the file's items
        // reached the label.
        QVERIFY(h.closedWith(QDialog::Accepted));
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, QStringLiteral("Error"));
        QCOMPARE(h.messages.shown[0].text, QStringLiteral("Data File Error."));
        // The expected label is built by the same steps: the one from before, with the preload
        // values put over it. Fields that those values do not touch must still be as they were.
        LabelDocument expected = labelBefore();
        putPreloadValues(expected);
        const QStringList differences = documentDifferences(h.state.document, expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        QCOMPARE(h.state.session.fileDir, bad + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("v19.cab"));
    }

    void failedSaveIsTold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The folder sub exists in labels, so a save that took the slash as part of a path would
        // succeed. The check at the end of the test looks for the file this would leave.
        QTest::newRow("a name with a folder in it") << "sub/x.cab"
                                                    << "「/」は使えません";
        QTest::newRow("no name") << ""
                                 << "入力されていません";
        QTest::newRow("a folder of that name") << "dir.cab"
                                               << "フォルダです";
    }
    void failedSaveIsTold() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Harness h(kFileModeSave, work + '/', QStringLiteral("before.cab"));
        QVERIFY(h.open(volumes()));
        // Goes up from work to the scratch folder and down into labels, so the session's folder
        // and the one shown differ when the save is refused.
        doubleClickFolder(h.dir1(), scratchName());
        doubleClickFolder(h.dir1(), QStringLiteral("labels"));
        h.txtFName()->setText(name);
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY2(h.messages.shown[0].text.contains(labels + '/' + name),
                 qPrintable(h.messages.shown[0].text));
        QVERIFY2(h.messages.shown[0].text.contains(reason), qPrintable(h.messages.shown[0].text));
        QCOMPARE(h.state.session.fileDir, work + '/');
        QCOMPARE(h.state.session.fileName, QStringLiteral("before.cab"));
        QCOMPARE(h.txtMess(), kSavePrompt);
        QVERIFY(!QFileInfo::exists(labels + "/sub/x.cab"));
    }

    // A read-only disk: the message says so and names the file; nothing is left on it.
    void saveOnAReadOnlyDisk() {
        PLIMO_REQUIRE_MOUNT();
        const QString disk = at(QStringLiteral("ro"));
        QVERIFY(QDir().mkpath(disk));
        // Mounted read-only from the start: the folder can be opened and listed as usual, and only
        // the save meets the error.
        ScratchMount mount(disk, "size=64k,ro");
        QVERIFY(mount.mounted());
        Harness h(kFileModeSave, disk + '/', QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QVERIFY(h.dialog->isVisible());
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY(h.messages.shown[0].text.contains(disk + "/new.cab"));
        QVERIFY2(h.messages.shown[0].text.contains(QStringLiteral("読み取り専用")),
                 qPrintable(h.messages.shown[0].text));
        // Hidden entries are counted too, so a temporary file left from the attempt would not go
        // unnoticed.
        QVERIFY(QDir(disk).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QCOMPARE(h.state.session.fileDir, disk + '/');
    }

    // No command leaves another mode; should one, nothing is read or written.
    void unknownMode() {
        // An empty mode is neither of the two the dialog knows. It still opens, and the mode is
        // reported only when 了解 is pressed.
        Harness h(QString(), QString(), QStringLiteral("new.cab"));
        QVERIFY(h.open(volumes()));
        QTest::mouseClick(h.cmdOk(), Qt::LeftButton);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, QStringLiteral("Error"));
        QCOMPARE(h.messages.shown[0].text, QStringLiteral("File Mode Error"));
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Exclamation);
        // Relies on cleanup() having removed the new.cab of earlier tests; this is the path an
        // untouched save would have written.
        QVERIFY(!QFileInfo::exists(work + "/new.cab"));
        QCOMPARE(h.state.session.fileDir, QString());
        QVERIFY(h.state.document == labelBefore());
    }
};

// Makes the application object, which widgets need, and runs the private slots as tests. The moc
// file is included after it because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestFileSelectionDialog)
#include "tst_file_selection_dialog.moc"
