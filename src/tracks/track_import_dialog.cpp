// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_import_dialog.h"

#include "platform/warning_color.h"
#include "tracks/side_totals.h"
#include "tracks/track_list.h"
#include "tracks/track_readers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {

// Builds the two windows of a track import: a preview that a plan's lines fill, and a progress
// window that waits in a nested event loop. In the preview, the plan is the only state: the split
// box writes its count into the plan, and the lists and summaries are then redrawn from it.
// Nothing here writes to the label; the caller takes the plan back from the dialog. In the
// progress window, every way of ending sets the same two flags, and the first one decides the
// result.
QString sideSummaryHtml(const QString& side, const QStringList& lines,
                        std::optional<int> tapeMinutes, const QColor& ground) {
    const SideTotal total = sideTotal(songListText(lines));
    QString html = QCoreApplication::translate("plimo::TrackImportDialog", "%1（%n 曲）", nullptr,
                                               int(lines.size()))
                       .arg(side)
                       .toHtmlEscaped() +
                   QStringLiteral("<br>") + sideTotalText(total, tapeMinutes).toHtmlEscaped();
    const QString excess = sideExcessText(total, tapeMinutes);
    // Without an excess text no markup is added, so the summary stays at two lines.
    if (!excess.isEmpty())
        html += warningHtml(excess, ground);
    return html;
}

// The list has no parent yet; the caller must put it in a layout, which hands it to the dialog.
QPlainTextEdit* previewList(const QString& name) {
    auto* list = new QPlainTextEdit;
    list->setObjectName(name);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMinimumSize(300, 220);
    return list;
}

// Rich text is set outright because the summary carries a line break and warning markup; whatever
// plain text goes in must be escaped first.
QLabel* summaryLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

// The plan is moved into plan_, so the body must read plan_ and not the emptied parameter.
TrackImportDialog::TrackImportDialog(TrackImportPlan plan, const QString& source,
                                     std::optional<int> tapeMinutes, const QStringList& leftOut,
                                     QWidget* parent)
    : QDialog(parent), plan_(std::move(plan)), tapeMinutes_(tapeMinutes) {
    setObjectName(QStringLiteral("frmTrackImport"));
    setWindowTitle(tr("曲目の取込"));
    auto* layout = new QVBoxLayout(this);
    auto* sourceLabel = new QLabel(tr("取込元: %1").arg(trackSourceName(source)));
    sourceLabel->setObjectName(QStringLiteral("lblSource"));
    // A file name may hold characters that look like markup; with QLabel's automatic format they
    // could be rendered instead of shown.
    sourceLabel->setTextFormat(Qt::PlainText);
    sourceLabel->setWordWrap(true);
    layout->addWidget(sourceLabel);

    const bool both = plan_.side == ImportSide::Both;
    auto* note = new QLabel(
        both ? tr("A面とB面の曲名を次の行で置き換えます。分けるところを選べます。")
             : tr("%1面の曲名を次の行で置き換えます。")
                   .arg(plan_.side == ImportSide::A ? QLatin1Char('A') : QLatin1Char('B')));
    note->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(note);

    auto* grid = new QGridLayout;
    // Label and list are made as a pair, or both pointers stay null. showSplit() relies on this
    // when it tests only the list.
    if (both || plan_.side == ImportSide::A) {
        lblA_ = summaryLabel(QStringLiteral("lblSideA"));
        txtA_ = previewList(QStringLiteral("txtPreviewA"));
        txtA_->setAccessibleName(tr("A面の曲目"));
        grid->addWidget(lblA_, 0, 0);
        grid->addWidget(txtA_, 1, 0);
    }
    if (both || plan_.side == ImportSide::B) {
        lblB_ = summaryLabel(QStringLiteral("lblSideB"));
        txtB_ = previewList(QStringLiteral("txtPreviewB"));
        txtB_->setAccessibleName(tr("B面の曲目"));
        grid->addWidget(lblB_, 0, 1);
        grid->addWidget(txtB_, 1, 1);
    }
    layout->addLayout(grid);

    if (!leftOut.isEmpty()) {
        auto* label = new QLabel(tr("次の %n 件は見つからないか読めませんでした"
                                    "（プレイリストの項目はその曲名かファイル名で取り込みます）:",
                                    nullptr, int(leftOut.size())));
        label->setObjectName(QStringLiteral("lblLeftOut"));
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* list = new QPlainTextEdit(leftOut.join(QLatin1Char('\n')));
        list->setObjectName(QStringLiteral("txtLeftOut"));
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Five lines of text plus 12 pixels: at a line spacing of 16 that is 92 pixels. Longer
        // lists scroll instead of pushing the buttons down.
        list->setMaximumHeight(list->fontMetrics().lineSpacing() * 5 + 12);
        label->setBuddy(list);
        layout->addWidget(list);
    }

    if (both) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(tr("A面の曲数:"));
        spnSplit_ = new QSpinBox;
        spnSplit_->setObjectName(QStringLiteral("spnSplit"));
        // The range must come before the value: a spin box starts with 0 to 99 and would cut a
        // count of 120 to 99. Both ends are allowed, so either side may be left without songs.
        spnSplit_->setRange(0, int(plan_.lines.size()));
        spnSplit_->setValue(plan_.sideACount);
        label->setBuddy(spnSplit_);
        row->addWidget(label);
        row->addWidget(spnSplit_);
        row->addStretch();
        layout->addLayout(row);
        // The count is stored first because showSplit() reads the split from plan_, not from the
        // box.
        connect(spnSplit_, &QSpinBox::valueChanged, this, [this](int count) {
            plan_.sideACount = count;
            showSplit();
        });
    }

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("了解"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdNG"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The first fill. The split box was connected after its value was set, and a single side has
    // no box, so without this call the lists would open empty.
    showSplit();
}

// Recomputes each shown side from plan_, so it can be called again after every change of the
// split.
void TrackImportDialog::showSplit() {
    if (txtA_) {
        const QStringList lines = plan_.sideALines();
        txtA_->setPlainText(lines.join(QLatin1Char('\n')));
        lblA_->setText(sideSummaryHtml(tr("A面"), lines, tapeMinutes_,
                                       lblA_->palette().color(lblA_->backgroundRole())));
    }
    if (txtB_) {
        const QStringList lines = plan_.sideBLines();
        txtB_->setPlainText(lines.join(QLatin1Char('\n')));
        lblB_->setText(sideSummaryHtml(tr("B面"), lines, tapeMinutes_,
                                       lblB_->palette().color(lblB_->backgroundRole())));
    }
}

ImportProgressWindow::ImportProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmImportProgress"));
    setWindowTitle(tr("曲目の取込"));
    setWindowModality(Qt::ApplicationModal);
    // Closing must only hide the window: run() still reads its members after the loop ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("曲目を読み込んでいます…"));
    layout->addWidget(label);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("barProgress"));
    bar_->setAccessibleName(label->text());
    bar_->setMinimumWidth(320);
    // A range of 0 to 0 makes the bar show activity without a percentage until a total is known.
    bar_->setRange(0, 0);
    layout->addWidget(bar_);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("lblCount"));
    layout->addWidget(count_);
    auto* buttons = new QDialogButtonBox;
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdNG"));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { end(false); });
    layout->addWidget(buttons);
}

ImportProgressWindow::~ImportProgressWindow() = default;

// The count is capped at the total, since QProgressBar ignores a value above its maximum: 12 of 10
// shows as "10 / 10". A total of zero or less returns to the busy bar and clears the count.
void ImportProgressWindow::showProgress(int done, int total) {
    if (total <= 0) {
        bar_->setRange(0, 0);
        count_->clear();
        return;
    }
    bar_->setRange(0, total);
    bar_->setValue(std::min(done, total));
    count_->setText(QStringLiteral("%1 / %2").arg(std::min(done, total)).arg(total));
}

bool ImportProgressWindow::run() {
    // Reading may end before the window is shown. The loop must not start then, because end() acts
    // only once and would never quit it.
    if (ended_)
        return finished_;
    QEventLoop loop;
    // end() reaches the loop through this pointer. The loop lives on this stack frame, so the
    // pointer is cleared once exec() returns.
    loop_ = &loop;
    // Over the middle of the main window, as a dialog would be placed.
    adjustSize();
    // Uses the size that adjustSize() has just set: a 360 by 120 window over a centre of (500,
    // 400) goes to (320, 340). Without a parent the position is left alone.
    if (const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr)
        move(over->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    loop.exec();
    loop_ = nullptr;
    hide();
    // Starts out false, so a loop left by any way other than finish() counts as cancelled.
    return finished_;
}

void ImportProgressWindow::finish() {
    end(true);
}

// The first call wins: a finish() that arrives after a cancel leaves the result false, and closing
// after finish() leaves it true. The flags have no lock, so calls belong on the window's thread.
void ImportProgressWindow::end(bool finished) {
    if (ended_)
        return;
    ended_ = true;
    finished_ = finished;
    if (loop_)
        loop_->quit();
}

// The close box counts as a cancel; without end() the window would vanish while run() went on
// waiting.
void ImportProgressWindow::closeEvent(QCloseEvent* event) {
    end(false);
    event->accept();
}

// A plain QWidget does not act on Escape as a QDialog does, so it is handled here; other keys go
// on to the base class.
void ImportProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        end(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace plimo
