// SPDX-License-Identifier: GPL-3.0-or-later
#include "song_dialog.h"

#include "dialogs/font_fields.h"
#include "dialogs/font_size_box.h"
#include "dialogs/multi_line_text.h"
#include "dialogs/side_fields.h"
#include "dialogs/song_list_totals.h"
#include "document/command_slots.h"
#include "platform/common_dialog.h"
#include "platform/warning_color.h"
#include "tracks/side_totals.h"
#include "tracks/song_overflow.h"
#include "tracks/tape_length.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace plimo {

namespace {

// The totals take the bottom of the list's own frame, so that the form keeps its controls and
// their places.
constexpr int kTotalLines = 2;

// The song list with room kept below its text for the totals.
class SongListBox final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The margin lies outside the viewport, so the text neither scrolls nor paints under the
    // totals. setViewportMargins is protected in Qt, hence this public method.
    void setBottomMargin(int dots) { setViewportMargins(0, 0, 0, dots); }
};

} // namespace

const SongDialog::Side& SongDialog::sideOf(const QString& editSide) {
    using D = LabelDocument;
    static const Side sideA{QStringLiteral("A"), &D::sideASongs,  &D::sideAFont,  &D::sideASize,
                            &D::sideABold,       &D::sideAItalic, &D::sideAColor, &D::sideAAlign};
    static const Side sideB{QStringLiteral("B"), &D::sideBSongs,  &D::sideBFont,  &D::sideBSize,
                            &D::sideBBold,       &D::sideBItalic, &D::sideBColor, &D::sideBAlign};
    return editSide == sideA.letter ? sideA : sideB;
}

SongDialog::SongDialog(CommandContext& context, QWidget* parent)
    : FormDialog(parent, QStringLiteral("frmSong"), tr("曲名の設定 "), {975, 2355, 6210, 3990},
                 DefaultButton::None),
      context_(context), side_(sideOf(context.state.session.editSide)) {
    addLabel(QStringLiteral("Label1"), tr("ﾌｫﾝﾄ:"), {120, 120, 615, 375});
    txtFont_ = addTextBox(QStringLiteral("txtFont"), {840, 120, 3135, 405});
    addLabel(QStringLiteral("Label2"), tr("ｻｲｽﾞ:"), {4080, 120, 615, 375});
    txtSize_ = addTextBox(QStringLiteral("txtSize"), {4800, 120, 1335, 405});
    addLabel(QStringLiteral("Label3"), tr("曲名:"), {120, 600, 615, 375});
    // Held under its own type as well, because txtSong_ is a plain QPlainTextEdit and has no
    // setBottomMargin.
    auto* songList = new SongListBox(this);
    txtSong_ = addControl(songList, QStringLiteral("txtSong"), {840, 600, 4092, 1932});
    // Tab leaves the list for the next control instead of typing a tab character into it.
    txtSong_->setTabChangesFocus(true);
    // Always shown, so the width taken off for it when the totals are placed stays right however
    // long the list is.
    txtSong_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addOkButton({5040, 600, 1092, 732});
    QPushButton* cmdModify =
        addButton(QStringLiteral("cmdModify"), tr("字変更"), {5040, 1440, 1092, 732});
    QPushButton* cmdColor =
        addButton(QStringLiteral("cmdColor"), tr("色変更"), {5040, 2280, 1092, 732});
    addLabel(QStringLiteral("Label4"), tr("位置:"), {120, 2640, 612, 372});
    optL_ = addOption(QStringLiteral("optL"), tr("左"), {840, 2640, 1092, 276});
    optC_ = addOption(QStringLiteral("optC"), tr("中央"), {2160, 2640, 1092, 276});
    optR_ = addOption(QStringLiteral("optR"), tr("右"), {3480, 2640, 1092, 276});
    chkBold_ = addCheckBox(QStringLiteral("chkBold"), tr("ボールド体"), {840, 3000, 1812, 276});
    chkItalic_ =
        addCheckBox(QStringLiteral("chkItalic"), tr("イタリック体"), {2880, 3000, 1932, 276});
    addCancelButton({5040, 3120, 1092, 732});
    QLabel* sample = addSampleLabel({840, 3360, 4092, 492});
    // A child of the list box and not of its viewport, so it stays put while the text scrolls, and
    // its geometry is in the list box's coordinates.
    lblTotal_ = new QLabel(txtSong_);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    lblTotal_->setTextFormat(Qt::RichText);
    // Two lines: a total that does not fit the width is cut at its end, never pushed out of sight.
    lblTotal_->setWordWrap(false);
    lblTotal_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    finishForm();
    // Two lines of text and two dots to spare: a line spacing of 12 gives 2 * 12 + 2 = 26.
    const int totalHeight = kTotalLines * lblTotal_->fontMetrics().lineSpacing() + 2;
    songList->setBottomMargin(totalHeight);
    const QRect inside = txtSong_->contentsRect();
    // QRect::bottom() is the last row inside, hence the + 1: with rows 1 to 100 and a height of 26
    // the label starts at 100 + 1 - 26 = 75 and ends on row 100.
    lblTotal_->setGeometry(inside.left(), inside.bottom() + 1 - totalHeight,
                           inside.width() - txtSong_->verticalScrollBar()->sizeHint().width(),
                           totalHeight);

    fields_ = new FontFields({txtFont_, txtSize_, chkBold_, chkItalic_, sample},
                             context_.commonDialog.backend(), this);
    load();
    // SongListTotals counts the whole document in its constructor, so it is created once load()
    // has put the stored list in the box; after that it follows the edits.
    totals_ = new SongListTotals(*txtSong_->document(), this);
    // Called by hand because the signals are connected only below. In that order, filling the
    // boxes in load() does not recount once for each box, and showTotals never runs before totals_
    // exists.
    showTotals();
    connect(totals_, &SongListTotals::changed, this, &SongDialog::showTotals);
    connect(txtFont_, &QLineEdit::textChanged, this, &SongDialog::showTotals);
    connect(txtSize_, &QLineEdit::textChanged, this, &SongDialog::showTotals);
    connect(chkBold_, &QCheckBox::toggled, this, &SongDialog::showTotals);
    connect(chkItalic_, &QCheckBox::toggled, this, &SongDialog::showTotals);

    // The stored size is read at each click; a size typed in the box reaches the document only
    // through writeFields.
    connect(cmdModify, &QPushButton::clicked, this,
            [this] { fields_->chooseFont(context_.state.document.*side_.size); });
    connect(cmdColor, &QPushButton::clicked, fields_, &FontFields::chooseForeColor);
}

// Fills the sample, the list and the boxes from the side's stored fields. It needs fields_ and the
// controls to exist, and runs once, from the constructor.
void SongDialog::load() {
    LabelDocument& document = context_.state.document;
    // The caption names the side the dialog edits, also when editSide holds something else.
    setWindowTitle(tr("曲名の設定 %1面").arg(side_.letter));
    fields_->setSampleForeColor(document.*side_.color);
    fields_->setSampleFontName(document.*side_.font, context_.fonts, context_.messages);
    fields_->setSampleSize(document.*side_.size);
    fields_->setSampleStyle(document.*side_.bold != 0, document.*side_.italic != 0);
    setMultiLineText(*txtSong_, document.*side_.songs);
    // Read from the document after setSampleFontName has run, so the box shows the name as that
    // call leaves it. StandardTextDialog fills its font box before that call instead.
    txtFont_->setText(document.*side_.font);
    txtSize_->setText(QString::number(document.*side_.size));
    // Any flag that is not 0 draws the list bold or italic, so it ticks the box.
    chkBold_->setChecked(document.*side_.bold != 0);
    chkItalic_->setChecked(document.*side_.italic != 0);
    // A stored value other than 0, 1 or 2 leaves all three options cleared.
    const qint16 align = document.*side_.align;
    optL_->setChecked(align == 0);
    optC_->setChecked(align == 1);
    optR_->setChecked(align == 2);
}

// Rebuilds the label from the counts in totals_ and from a copy of the document that takes the
// font settings in the boxes, so the real document stays untouched until writeFields. It runs
// after each change to the list, the font name, the size, bold or italic. Colour and alignment are
// not connected, as neither enters the figures.
void SongDialog::showTotals() {
    const LabelDocument& document = context_.state.document;
    const SideTotal total = totals_->total();
    const std::optional<int> minutes = tapeMinutes(document.tapeTime);

    // The count is of the list as it would print with the font the boxes hold now.
    LabelDocument printed = document;
    printed.*side_.font = txtFont_->text();
    // When the text gives no size to store, as may happen halfway through typing, the copy keeps
    // the stored size and the count goes on with that.
    if (const std::optional<qint16> size = fontSizeToStore(txtSize_->text()))
        printed.*side_.size = *size;
    printed.*side_.bold = chkBold_->isChecked() ? 1 : 0;
    printed.*side_.italic = chkItalic_->isChecked() ? 1 : 0;
    const MeasuredFont font{printed.*side_.font, printed.*side_.size, printed.*side_.bold != 0,
                            printed.*side_.italic != 0};
    // lineHeightMm_ belongs to measuredFont_, so the two change together. The optional starts
    // empty and so differs from any font, which makes the first call measure. Typing in the list
    // leaves the font equal and skips the measuring.
    if (measuredFont_ != font) {
        lineHeightMm_ = songLineHeightMm(printed, side_.letter.front());
        measuredFont_ = font;
    }
    // The line count comes from totals_, because the songs in the copy are still the stored ones
    // and not those in the box.
    const int overflow = songOverflowLines(document.caseKind, side_.letter.front(),
                                           totals_->printedLines(), lineHeightMm_);

    // The totals on the first line, what needs the user's eye on the second.
    QStringList warnings;
    if (const QString excess = sideExcessText(total, minutes); !excess.isEmpty())
        warnings << excess;
    if (overflow > 0)
        warnings << tr("カードに入らない行 %1").arg(overflow);
    // The label shows rich text, so the plain totals are escaped before any markup is added to
    // them.
    QString html = sideTotalText(total, minutes).toHtmlEscaped();
    if (!warnings.isEmpty())
        // What stands out on the form: the excess and the lines that do not fit.
        html += QStringLiteral("<br>") +
                warningHtml(warnings.join(QLatin1Char(' ')),
                            lblTotal_->palette().color(lblTotal_->backgroundRole()));
    lblTotal_->setText(html);
}

// Stores the whole form or nothing: the size is confirmed first, so a refused one returns false
// before any field of the side has changed.
bool SongDialog::writeFields() {
    const std::optional<qint16> size = fields_->confirmedSize(context_.messages);
    if (!size)
        return false;
    LabelDocument& document = context_.state.document;
    document.*side_.songs = multiLineText(*txtSong_);
    document.*side_.font = txtFont_->text();
    document.*side_.size = *size;
    // Flags are stored as 0 or 1 whatever they held before: a stored -1 ticks the box in load()
    // and comes back as 1.
    document.*side_.bold = chkBold_->isChecked() ? 1 : 0;
    document.*side_.italic = chkItalic_->isChecked() ? 1 : 0;
    document.*side_.color = fields_->sampleForeColor();
    // Right is the fallback, not tested for: with no option ticked, as after loading an unknown
    // alignment, 2 is stored.
    document.*side_.align = optL_->isChecked() ? 0 : optC_->isChecked() ? 1 : 2;
    return true;
}

} // namespace plimo
