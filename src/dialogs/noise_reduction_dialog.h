// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/side_fields.h"
#include "platform/form_dialog.h"

#include <array>

class QRadioButton;

namespace plimo {

// frmNR: the noise-reduction system of the side that editSide names.
class NoiseReductionDialog final : public FormDialog {
    Q_OBJECT

public:
    NoiseReductionDialog(LabelDocument& document, const QString& editSide,
                         QWidget* parent = nullptr);

protected:
    bool writeFields() override;

private:
    SideFields fields_;
    // optDNRB, optDNRC, optDNRS, optDBX, optOff, in the order of their systems.
    std::array<QRadioButton*, 5> options_{};
};

} // namespace plimo
