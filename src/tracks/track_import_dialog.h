// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_import.h"

#include <QDialog>

#include <optional>

class QEventLoop;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;

namespace plimo {

// The lines an import will write, shown before anything is written: one list for a side, or both
// sides with the split point, which the user can move song by song. 了解 confirms, 取消 and the
// close box leave the label as it is.
class TrackImportDialog final : public QDialog {
    Q_OBJECT

public:
    // leftOut: what the read could not take as it stands (entries not found, files not read),
    // one line each, shown under the lists so the user knows before confirming.
    TrackImportDialog(TrackImportPlan plan, const QString& source, std::optional<int> tapeMinutes,
                      const QStringList& leftOut, QWidget* parent);
    // The plan with the split the user left.
    const TrackImportPlan& plan() const { return plan_; }

private:
    void showSplit();

    TrackImportPlan plan_;
    std::optional<int> tapeMinutes_;
    QSpinBox* spnSplit_ = nullptr;
    QPlainTextEdit* txtA_ = nullptr;
    QPlainTextEdit* txtB_ = nullptr;
    QLabel* lblA_ = nullptr;
    QLabel* lblB_ = nullptr;
};

// The window over the main window while a slow import reads its files on a thread of its own:
// how many files it has read, and 取消. Application-modal, so nothing else edits the label
// meanwhile, yet the main window still repaints. A window, not a dialog: it comes and goes by
// itself when the reading ends.
class ImportProgressWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ImportProgressWindow(QWidget* parent);
    ~ImportProgressWindow() override;

    // Files done of total; no total (0) while the reader has not counted them.
    void showProgress(int done, int total);
    // Shows the window and waits until finish() (true) or until the user cancels (false).
    bool run();
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void end(bool finished);

    QProgressBar* bar_ = nullptr;
    QLabel* count_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool finished_ = false;
    bool ended_ = false;
};

} // namespace plimo
