// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "platform/common_dialog.h"

#include <QFont>
#include <QObject>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plimo {

class FontCatalogue;
class MessageSink;

// The font name, size, bold and italic boxes of the title, song list and standard text dialogs,
// with their sample label and their font and colour buttons. The sample shows what the user sets
// as it is typed or ticked; it holds the working colours until the dialog confirms.
class FontFields : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QLineEdit* fontName;
        QLineEdit* size;
        QCheckBox* bold;
        QCheckBox* italic;
        QLabel* sample;
    };

    // The font and colour dialogs run through a common dialog of the dialog's own (CMDialog1,
    // CMDialog2 on frmTitle) over the program's dialog backend.
    FontFields(const Controls& controls, CommonDialogBackend& dialogs, QObject* parent);

    ColorValue sampleForeColor() const { return foreColor_; }
    ColorValue sampleBackColor() const { return backColor_; }
    void setSampleForeColor(ColorValue color);
    void setSampleBackColor(ColorValue color);

    // The load step that meets a stored font which is not installed. Such a font is replaced,
    // in the sample and in the document's field at once, by the new-label font, after the
    // message "Font Error"; the replacement stands even when the dialog is cancelled.
    void setSampleFontName(QString& documentFont, const FontCatalogue& fonts,
                           MessageSink& messages);
    void setSampleSize(double points);
    void setSampleStyle(bool bold, bool italic);

    // The font button: the font dialog starts on the boxes (on the stored size when the size
    // box holds no size a label can keep); a choice fills the boxes and the sample, a cancelled
    // dialog changes nothing.
    void chooseFont(qint16 storedSize);
    // The colour buttons start the colour dialog on the sample's colour; a cancelled dialog
    // changes nothing.
    void chooseForeColor();
    void chooseBackColor();

    // The size to store on confirm. When the size box holds none, says so, puts the cursor in
    // the box and gives nothing: the dialog stays open and writes nothing.
    std::optional<qint16> confirmedSize(MessageSink& messages) const;

private:
    void showSampleFont();
    void showSampleColors();
    std::optional<ColorValue> chooseColor(ColorValue initial);

    Controls controls_;
    CommonDialog dialog_;
    QFont sampleFont_;
    ColorValue foreColor_ = kWindowTextColor;
    ColorValue backColor_ = kWindowBackgroundColor;
};

} // namespace plimo
