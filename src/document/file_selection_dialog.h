// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "document/label_loading.h"
#include "document/volume_list.h"
#include "platform/form_dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace plimo {

class DirectoryListBox;
class FileListBox;
class MessageSink;

// frmFilesel: saves or loads the label, as fileMode says, at the folder and name the user picks.
// It opens in the folder of the last file saved or loaded, with its name filled in; the drive
// list holds the mounted volumes. A save or load that fails says why and leaves the label, the
// folder and the name as they were, and the dialog stays open for another choice. Like every
// frm… dialog it leaves the redraw to the main window, which refreshes the preview once it is
// active again. There is no cancel button for Esc; the close box and 取消 close the dialog.
class FileSelectionDialog final : public FormDialog {
    Q_OBJECT

public:
    // Runs the load steps; a stored folder that is gone is told about and replaced by the
    // working directory.
    FileSelectionDialog(AppState& state, MessageSink& messages, QWidget* parent = nullptr,
                        const VolumeTable& volumes = VolumeTable::system());

private:
    void buildControls();
    void runLoadSteps();
    void fallBackToWorkingDirectory();
    void selectDriveOf(const QString& folder);
    void changeDrive(int index);
    // Saves or loads; false when that failed and the dialog stays open.
    bool writeFields() override;
    bool save(const EditorSession& before);
    bool load(const EditorSession& before);
    bool refuse(const EditorSession& before, const QString& failure, const QString& path,
                const QString& problem);
    void showPrompt();
    void showName(const QString& name);
    QString chosenName() const;

    AppState& state_;
    MessageSink& messages_;
    VolumeTable volumes_;
    QLineEdit* txtFName_ = nullptr;
    QComboBox* drive1_ = nullptr;
    DirectoryListBox* dir1_ = nullptr;
    QPlainTextEdit* txtMess_ = nullptr;
    FileListBox* file1_ = nullptr;
    int driveIndex_ = -1; // the volume shown before the user picks another
    // The name txtFName shows as long as the user has not typed over it: the name itself, where
    // the box can show only a readable form of it.
    QString shownName_;
};

} // namespace plimo
