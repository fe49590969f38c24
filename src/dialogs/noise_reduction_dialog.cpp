// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise_reduction_dialog.h"

#include <QRadioButton>

namespace plimo {

namespace {

struct NoiseReductionOption {
    const char16_t* name;
    const char16_t* system; // the stored text, also the option's caption
    int topTwips;
    int widthTwips;
    int heightTwips;
};

// The row order matters: options_ is filled by the same index, and the last row is what
// writeFields stores when no button is ticked, so "off" has to stay last.
constexpr std::array<NoiseReductionOption, 5> kOptions{{
    {u"optDNRB", u"Dolby B", 480, 1455, 270},
    {u"optDNRC", u"Dolby C", 960, 1455, 270},
    {u"optDNRS", u"Dolby S", 1440, 1452, 252},
    {u"optDBX", u"dbx", 1920, 1452, 276},
    {u"optOff", u"off", 2400, 1452, 276},
}};

constexpr int kOptionLeftTwips = 480;
// cmdNG stands between the second and the third option, in the visual order and so in the tab
// order.
constexpr std::size_t kOptionsAboveCancel = 2;

} // namespace

NoiseReductionDialog::NoiseReductionDialog(LabelDocument& document, const QString& editSide,
                                           QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmNR"), tr("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 "),
                 {3000, 2310, 3885, 2880}, DefaultButton::Ok),
      fields_(sideFields(document, editSide)) {
    addLabel(QStringLiteral("Label1"), tr("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの種類:"), {120, 120, 2415, 255});
    addOkButton({2520, 360, 1215, 735});
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (i == kOptionsAboveCancel)
            addCancelButton({2520, 1320, 1215, 735});
        const NoiseReductionOption& option = kOptions[i];
        options_[i] =
            addOption(QString::fromUtf16(option.name), QString::fromUtf16(option.system),
                      {kOptionLeftTwips, option.topTwips, option.widthTwips, option.heightTwips});
    }
    finishForm();

    setWindowTitle(tr("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 %1面").arg(fields_.side));
    // A stored system that is none of the five leaves every option cleared.
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (fields_.noiseReduction == QString::fromUtf16(kOptions[i].system))
            options_[i]->setChecked(true);
}

bool NoiseReductionDialog::writeFields() {
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (options_[i]->isChecked()) {
            fields_.noiseReduction = QString::fromUtf16(kOptions[i].system);
            return true;
        }
    }
    // Reached when the stored text matched no row and the user ticked nothing: confirming then
    // replaces that unknown text with "off".
    fields_.noiseReduction = QString::fromUtf16(kOptions.back().system);
    return true;
}

} // namespace plimo
