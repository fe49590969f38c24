/*
 * Shows the song lines an import would write, one column for each side concerned, for the user to
 * accept or refuse. The dialog works on its own copy of the plan: for both sides, the spin box
 * changes only how many lines go to side A, and showSplit redraws the lists and summaries from the
 * plan. The constructor builds the widgets first and calls showSplit last, so the first display
 * and later changes take the same path. The document is not touched here.
 */
#include "track_import_dialog.h"

#include "platform/warning_color.h"
#include "tracks/side_totals.h"
#include "tracks/track_list.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Builds the rich text shown above a list. The plain parts are escaped, while warningHtml's result
// goes in as markup. Side "A面" with 12 lines starts as "A面（12 曲）<br>", then comes the total; the
// warning follows only when sideExcessText returns some text.
QString sideSummaryHtml(const QString& side, const QStringList& lines,
                        std::optional<int> tapeMinutes, const QColor& ground) {
    const SideTotal total = sideTotal(songListText(lines));
    QString html = QStringLiteral("%1（%2 曲）").arg(side).arg(lines.size()).toHtmlEscaped() +
                   QStringLiteral("<br>") + sideTotalText(total, tapeMinutes).toHtmlEscaped();
    const QString excess = sideExcessText(total, tapeMinutes);
    if (!excess.isEmpty())
        html += warningHtml(excess, ground);
    return html;
}

QPlainTextEdit* previewList(const QString& name) {
    auto* list = new QPlainTextEdit;
    list->setObjectName(name);
    list->setReadOnly(true);
    // Unwrapped, so that a long title does not look like two songs.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMinimumSize(300, 220);
    return list;
}

QLabel* summaryLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    // The summaries are HTML from sideSummaryHtml, so the format is fixed rather than guessed from
    // the text.
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

TrackImportDialog::TrackImportDialog(TrackImportPlan plan, const QString& source,
                                     std::optional<int> tapeMinutes, QWidget* parent)
    : QDialog(parent), plan_(std::move(plan)), tapeMinutes_(tapeMinutes) {
    setObjectName(QStringLiteral("frmTrackImport"));
    setWindowTitle(QStringLiteral("曲目の取込"));
    auto* layout = new QVBoxLayout(this);
    auto* sourceLabel = new QLabel(QStringLiteral("取込元: ") + QDir::toNativeSeparators(source));
    sourceLabel->setObjectName(QStringLiteral("lblSource"));
    // A path may hold characters such as < or &, which the label's automatic format could take for
    // markup.
    sourceLabel->setTextFormat(Qt::PlainText);
    sourceLabel->setWordWrap(true);
    layout->addWidget(sourceLabel);

    const bool both = plan_.side == ImportSide::Both;
    auto* note = new QLabel(
        both ? QStringLiteral("A面とB面の曲名を次の行で置き換えます。分けるところを選べます。")
             : QStringLiteral("%1面の曲名を次の行で置き換えます。")
                   .arg(plan_.side == ImportSide::A ? QLatin1Char('A') : QLatin1Char('B')));
    note->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(note);

    auto* grid = new QGridLayout;
    // A one-sided import builds only its own column; showSplit tests the pointers for that.
    if (both || plan_.side == ImportSide::A) {
        lblA_ = summaryLabel(QStringLiteral("lblSideA"));
        txtA_ = previewList(QStringLiteral("txtPreviewA"));
        grid->addWidget(lblA_, 0, 0);
        grid->addWidget(txtA_, 1, 0);
    }
    if (both || plan_.side == ImportSide::B) {
        lblB_ = summaryLabel(QStringLiteral("lblSideB"));
        txtB_ = previewList(QStringLiteral("txtPreviewB"));
        grid->addWidget(lblB_, 0, 1);
        grid->addWidget(txtB_, 1, 1);
    }
    // Only here do the widgets in the grid get the dialog as their parent, through the layout the
    // grid joins.
    layout->addLayout(grid);

    if (both) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("A面の曲数:"));
        spnSplit_ = new QSpinBox;
        spnSplit_->setObjectName(QStringLiteral("spnSplit"));
        // The range comes before the value, as a spin box clamps to its range, 0 to 99 by default:
        // with 120 lines, a split at 110 would be cut to 99.
        spnSplit_->setRange(0, int(plan_.lines.size()));
        spnSplit_->setValue(plan_.sideACount);
        label->setBuddy(spnSplit_);
        row->addWidget(label);
        row->addWidget(spnSplit_);
        row->addStretch();
        layout->addLayout(row);
        // Connected after the value is set, so that building the row does not call showSplit.
        connect(spnSplit_, &QSpinBox::valueChanged, this, [this](int count) {
            plan_.sideACount = count;
            showSplit();
        });
    }

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("了解"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdNG"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showSplit();
}

void TrackImportDialog::showSplit() {
    if (txtA_) {
        const QStringList lines = plan_.sideALines();
        txtA_->setPlainText(lines.join(QLatin1Char('\n')));
        lblA_->setText(sideSummaryHtml(QStringLiteral("A面"), lines, tapeMinutes_,
                                       lblA_->palette().color(lblA_->backgroundRole())));
    }
    if (txtB_) {
        const QStringList lines = plan_.sideBLines();
        txtB_->setPlainText(lines.join(QLatin1Char('\n')));
        lblB_->setText(sideSummaryHtml(QStringLiteral("B面"), lines, tapeMinutes_,
                                       lblB_->palette().color(lblB_->backgroundRole())));
    }
}

} // namespace plimo
