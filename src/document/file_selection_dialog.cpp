// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_selection_dialog.h"

#include "document/directory_list_box.h"
#include "document/file_list_box.h"
#include "document/label_file.h"
#include "platform/console.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <new>

namespace plimo {

namespace {

const QString kLabelFilePattern = QStringLiteral("*.cab");

// The working directory, byte for byte where the system can say.
QString workingFolder() {
    const QString folder = workingDirectory();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

// The folder a stored fileDir stands for: the working directory when it is empty.
QString folderOf(const QString& fileDir) {
    return fileDir.isEmpty() ? workingFolder() : QDir::cleanPath(QDir(fileDir).absolutePath());
}

// The captions stand level with the boxes they name.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

FileSelectionDialog::FileSelectionDialog(AppState& state, MessageSink& messages, QWidget* parent,
                                         const VolumeTable& volumes)
    : FormDialog(parent, QStringLiteral("frmFilesel"), tr("ﾌｧｲﾙ選択"), {1110, 1620, 6615, 4230},
                 DefaultButton::Ok),
      state_(state), messages_(messages), volumes_(volumes) {
    buildControls();
    finishForm();
    runLoadSteps();
}

void FileSelectionDialog::buildControls() {
    addLabel(QStringLiteral("Label1"), tr("ﾌｧｲﾙ名:"), {240, 120, 975, 255}, kLabelAlignment);
    txtFName_ = addTextBox(QStringLiteral("txtFName"), {1320, 120, 1935, 405});
    txtFName_->setText(kLabelFilePattern);

    addLabel(QStringLiteral("Label2"), tr("ﾄﾞﾗｲﾌﾞ:"), {240, 720, 975, 255}, kLabelAlignment);
    // A list to choose from, not a box to type in.
    drive1_ = addControl(new QComboBox(this), QStringLiteral("Drive1"), {1320, 720, 1935, 390});
    // A long mount point does not fit the box; the tip shows it whole.
    connect(drive1_, &QComboBox::currentTextChanged, drive1_, &QWidget::setToolTip);
    const QString workingDirectory = workingFolder();
    // Each entry shows its mount point readably and keeps it byte for byte as its data.
    for (const QString& volume :
         volumes_.volumes({folderOf(state_.session.fileDir), workingDirectory}))
        drive1_->addItem(displayFileName(volume), volume);
    // A new drive list shows the drive of the working directory.
    driveIndex_ = drive1_->findData(volumes_.volumeOf(workingDirectory));
    drive1_->setCurrentIndex(driveIndex_);
    connect(drive1_, &QComboBox::activated, this, &FileSelectionDialog::changeDrive);

    addLabel(QStringLiteral("Label3"), tr("ﾃﾞｨﾚｸﾄﾘ:"), {240, 1200, 975, 255}, kLabelAlignment);
    dir1_ = addControl(new DirectoryListBox(this), QStringLiteral("Dir1"), {240, 1560, 3015, 2430});

    addLabel(QStringLiteral("Label5"), tr("ﾒｯｾｰｼﾞ:"), {3480, 120, 975, 255}, kLabelAlignment);
    // The dialog's own messages: nothing to edit, nothing for Tab to stop at.
    txtMess_ =
        addControl(new QPlainTextEdit(this), QStringLiteral("txtMess"), {3480, 480, 3015, 615});
    txtMess_->setReadOnly(true);
    txtMess_->setFocusPolicy(Qt::NoFocus);
    txtMess_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMess_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    addLabel(QStringLiteral("Label4"), tr("ﾌｧｲﾙ選択:"), {3480, 1200, 1215, 255}, kLabelAlignment);
    file1_ = addControl(new FileListBox(kLabelFilePattern, this), QStringLiteral("File1"),
                        {3480, 1560, 1695, 2370});

    addOkButton({5400, 1560, 1095, 1095}, QStringLiteral("cmdOk"));
    addCancelButton({5400, 2880, 1095, 1095});

    connect(dir1_, &DirectoryListBox::pathChanged, file1_, &FileListBox::setPath);
    // A folder chosen in the tree may lie on another volume; the drive list follows it.
    connect(dir1_, &DirectoryListBox::pathChanged, this, &FileSelectionDialog::selectDriveOf);
    connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = file1_->selectedItems();
        if (!chosen.isEmpty())
            showName(FileListBox::fileName(chosen.first()));
    });
    connect(file1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        showName(FileListBox::fileName(item));
        confirm();
    });
}

void FileSelectionDialog::runLoadSteps() {
    // Only a working directory that is gone too makes both steps fail; one message says it.
    bool toldFallBack = false;
    if (!file1_->setPath(folderOf(state_.session.fileDir))) {
        fallBackToWorkingDirectory();
        toldFallBack = true;
    }
    if (!dir1_->setPath(folderOf(state_.session.fileDir)) && !toldFallBack)
        fallBackToWorkingDirectory();
    // The volume that holds the folder is selected without leaving the folder.
    selectDriveOf(dir1_->path());
    showPrompt();
    showName(state_.session.fileName);
}

void FileSelectionDialog::showName(const QString& name) {
    shownName_ = name;
    txtFName_->setText(displayFileName(name));
}

QString FileSelectionDialog::chosenName() const {
    const QString text = txtFName_->text();
    return text == displayFileName(shownName_) ? shownName_ : text;
}

void FileSelectionDialog::fallBackToWorkingDirectory() {
    messages_.show({kApplicationTitle, tr("前回のパスが存在しませんので、起動パスに変更します。"),
                    MessageIcon::None, MessageButtons::Ok});
    file1_->setPath(workingFolder());
    state_.session.fileDir.clear();
}

void FileSelectionDialog::selectDriveOf(const QString& folder) {
    const QString volume = volumes_.volumeOf(folder);
    int index = drive1_->findData(volume);
    if (index < 0) {
        drive1_->addItem(displayFileName(volume), volume);
        index = drive1_->count() - 1;
    }
    drive1_->setCurrentIndex(index);
    driveIndex_ = index;
}

void FileSelectionDialog::changeDrive(int index) {
    if (index == driveIndex_)
        return;
    if (dir1_->setPath(drive1_->itemData(index).toString())) {
        driveIndex_ = index;
        return;
    }
    messages_.show(
        {tr("File Select"), tr("Drive not ready"), MessageIcon::Exclamation, MessageButtons::Ok});
    // Back to the volume shown before; its folder list never left the folder it showed.
    drive1_->setCurrentIndex(driveIndex_);
}

void FileSelectionDialog::showPrompt() {
    // Each mode's prompt is whole, so that a language can word it its own way.
    const QString& mode = state_.session.fileMode;
    if (mode == kFileModeSave)
        txtMess_->setPlainText(tr("保存するﾌｧｲﾙを選択"));
    else if (mode == kFileModeLoad)
        txtMess_->setPlainText(tr("読込するﾌｧｲﾙを選択"));
    else
        txtMess_->setPlainText(tr("%1するﾌｧｲﾙを選択").arg(mode));
}

bool FileSelectionDialog::writeFields() {
    // With the working directory gone no folder may be listed at all; the file would otherwise go
    // to a folder the user never saw.
    if (file1_->path().isEmpty()) {
        messages_.show({kApplicationTitle,
                        tr("ファイルを置くフォルダがありません。ﾃﾞｨﾚｸﾄﾘの一覧でフォルダを"
                           "選んでください。"),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return false;
    }
    EditorSession& session = state_.session;
    const EditorSession before = session;
    QString folder = file1_->path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    session.fileDir = folder;
    session.fileName = chosenName();

    bool done = false;
    if (session.fileMode == kFileModeSave) {
        done = save(before);
    } else if (session.fileMode == kFileModeLoad) {
        done = load(before);
    } else {
        messages_.show(
            {tr("Error"), tr("File Mode Error"), MessageIcon::Exclamation, MessageButtons::Ok});
        // Nothing was saved or loaded, so the folder and name still name the last file that was.
        session.fileDir = before.fileDir;
        session.fileName = before.fileName;
        done = true;
    }
    // The main window redraws the preview when it is active again after the dialog has closed.
    return done;
}

bool FileSelectionDialog::save(const EditorSession& before) {
    EditorSession& session = state_.session;
    const QString path = labelFilePath(session);
    txtMess_->setPlainText(tr("保存中"));
    QString problem = fileNameProblem(session.fileName);
    if (problem.isEmpty()) {
        try {
            const SaveResult saved = writeLabelFile(state_.document, session);
            if (saved.saved)
                return true;
            problem = saved.reason;
        } catch (const std::bad_alloc&) {
            // The file on the disk is as it was: the new one is made beside it first.
            problem = outOfMemoryReason();
        }
    }
    return refuse(before, tr("レーベルファイルの保存に失敗しました。"), path, problem);
}

bool FileSelectionDialog::load(const EditorSession& before) {
    txtMess_->setPlainText(tr("読込中"));
    if (loadSessionLabel(state_, before, messages_))
        return true;
    // The dialog stays open on what the user chose.
    showPrompt();
    return false;
}

// The dialog stays open on what the user chose, and the session names the last file that was
// saved or loaded, as before the attempt.
bool FileSelectionDialog::refuse(const EditorSession& before, const QString& failure,
                                 const QString& path, const QString& problem) {
    state_.session.fileDir = before.fileDir;
    state_.session.fileName = before.fileName;
    showPrompt();
    messages_.show({kApplicationTitle, fileFailureText(failure, path, problem),
                    MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
}

} // namespace plimo
