// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "platform/form_dialog.h"

#include <optional>

namespace plimo {

struct CommandContext;
class FontFields;
class SongListTotals;

// frmSong: the song list of one side and its font, size, style, colour and alignment. editSide
// "A" edits side A, any other value side B. Enter in the list starts a new line; neither Enter
// in a box nor Esc closes the dialog.
class SongDialog : public FormDialog {
    Q_OBJECT

public:
    SongDialog(CommandContext& context, QWidget* parent);

protected:
    bool writeFields() override;

private:
    // The fields of one side of the label.
    struct Side {
        QString letter; // "A" or "B"
        QString LabelDocument::*songs;
        QString LabelDocument::*font;
        qint16 LabelDocument::*size;
        qint16 LabelDocument::*bold;
        qint16 LabelDocument::*italic;
        ColorValue LabelDocument::*color;
        qint16 LabelDocument::*align;
    };
    static const Side& sideOf(const QString& editSide);

    void load();
    // The side's running time against the tape and the lines that run off the printed panel, for
    // the list and the font as they stand in the dialog. Advisory: nothing is refused.
    void showTotals();

    CommandContext& context_;
    const Side& side_;
    FontFields* fields_ = nullptr;
    QLineEdit* txtFont_ = nullptr;
    QLineEdit* txtSize_ = nullptr;
    QPlainTextEdit* txtSong_ = nullptr;
    QRadioButton* optL_ = nullptr;
    QRadioButton* optC_ = nullptr;
    QRadioButton* optR_ = nullptr;
    QCheckBox* chkBold_ = nullptr;
    QCheckBox* chkItalic_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    SongListTotals* totals_ = nullptr;
    // The printed line height, measured again only when the font the boxes hold changes.
    struct MeasuredFont {
        QString font;
        qint16 size = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const MeasuredFont&) const = default;
    };
    std::optional<MeasuredFont> measuredFont_;
    double lineHeightMm_ = 0;
};

} // namespace plimo
