// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_import.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace plimo {

// The lines an import will write, shown before anything is written: one list for a side, or both
// sides with the split point, which the user can move song by song. 了解 confirms, 取消 and the
// close box leave the label as it is.
class TrackImportDialog final : public QDialog {
    Q_OBJECT

public:
    TrackImportDialog(TrackImportPlan plan, const QString& source, std::optional<int> tapeMinutes,
                      QWidget* parent);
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

} // namespace plimo
