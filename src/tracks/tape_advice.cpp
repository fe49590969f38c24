// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape_advice.h"

#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "layout/preview_widget.h"
#include "platform/units.h"
#include "platform/warning_color.h"
#include "tracks/running_time.h"
#include "tracks/side_totals.h"
#include "tracks/song_overflow.h"
#include "tracks/tape_length.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

namespace plimo {

namespace {

// Presents the tape and overflow figures in two forms: rich text for a status bar label and red
// marks painted over the preview. TapeAdvice::refresh passes the current document to both, and an
// edit shows only after that call. The text is worked out afresh from tapeTotals each time, while
// OverflowMarks keeps the line counts and the case kind, so that a repaint does not measure the
// lists again. The text helpers return HTML whose plain parts are already escaped, so the pieces
// are joined without escaping them a second time.
QString sideHtml(const QString& name, const SideTotal& total, qint64 overSeconds,
                 const QColor& ground) {
    QString html = (name + QStringLiteral(" ") + formatRunningTime(total.seconds)).toHtmlEscaped();
    html += untimedLinesText(total.untimedLines).toHtmlEscaped();
    // The excess is 0 both when the side fits and when no tape length is known, so neither case
    // adds a warning.
    if (overSeconds > 0)
        html += warningHtml(excessText(overSeconds), ground);
    return html;
}

// The mark's text and its place: at the bottom right corner of the side's song column, just
// above the fold.
QString markText(int lines) {
    // translate() puts the count in place of %n and lets a translation choose its plural form by
    // it.
    return QCoreApplication::translate("plimo::TapeAdvice", "▼ 入らない %n 行", nullptr, lines);
}

QString wideMarkText(int lines) {
    return QCoreApplication::translate("plimo::TapeAdvice", "◀▶ はみ出す %n 行", nullptr, lines);
}

constexpr double kMarkHeightMm = 4;

// A mark whose bottom-right corner lies at the point, in millimetres.
QRectF markRectAt(double rightMm, double bottomMm, double textWidthDots) {
    constexpr double kPaddingMm = 1;
    const double width = textWidthDots + 2 * units::mmToScreenDots(kPaddingMm);
    const double right = units::mmToScreenDots(rightMm);
    const double bottom = units::mmToScreenDots(bottomMm);
    const double height = units::mmToScreenDots(kMarkHeightMm);
    // The box grows left and up from its corner, so a longer text never pushes the mark past the
    // right edge it is aligned to.
    return QRectF(right - width, bottom - height, width, height);
}

// A side's marks stand one above the other at the foot of its column, just above the fold: the
// lines below the panel lowest, the wide lines above them.
QRectF markRect(const CardGeometry& geometry, bool sideA, double textWidthDots, int row = 0) {
    const TextBoxMm& box = sideA ? geometry.sideASongBox : geometry.sideBSongBox;
    // Row 0 ends 0.5 mm above the fold and reaches up to 4.5 mm; row 1 ends at 5 mm, which leaves
    // a gap of 0.5 mm between them.
    return markRectAt(box.leftMm + box.widthMm,
                      geometry.songPanel.bottomMm - 0.5 - row * (kMarkHeightMm + 0.5),
                      textWidthDots);
}

void drawMark(QPainter& painter, const QRectF& dots, const QString& text) {
    painter.setPen(Qt::NoPen);
    // White on the red: the marks stand on the card, which is paper on every palette.
    painter.setBrush(kWarningRed);
    painter.drawRoundedRect(dots, 3, 3);
    // drawText uses the pen, which was off until here so that the box gets no outline.
    painter.setPen(Qt::white);
    painter.drawText(dots, Qt::AlignCenter, text);
}

} // namespace

QString tapeStatusHtml(const LabelDocument& document, const QColor& ground) {
    const TapeTotals totals = tapeTotals(document);
    // The separators are the words' own: a Japanese line parts its phrases with an ideographic
    // space, which other languages do not use.
    const auto joined = [](const QString& first, const QString& second) {
        // Both texts go in with one arg() call, which replaces in a single pass: a percent sign
        // inside the first cannot be taken for a place marker.
        return QCoreApplication::translate("plimo::TapeAdvice", "%1　%2").arg(first, second);
    };
    QString html = joined(sideHtml(QCoreApplication::translate("plimo::TapeAdvice", "A面"),
                                   totals.sideA, totals.overASeconds, ground),
                          sideHtml(QCoreApplication::translate("plimo::TapeAdvice", "B面"),
                                   totals.sideB, totals.overBSeconds, ground)) +
                   QStringLiteral("<br>");
    // A 46-minute tape reads as C-46 with 23:00 a side, as sideSecondsOf(46) is 1380.
    const QString tape =
        totals.tapeMinutes
            ? QCoreApplication::translate("plimo::TapeAdvice", "テープ %1（片面 %2）")
                  .arg(cassetteName(*totals.tapeMinutes),
                       formatRunningTime(sideSecondsOf(*totals.tapeMinutes)))
                  .toHtmlEscaped()
            : QCoreApplication::translate("plimo::TapeAdvice", "テープ時間なし").toHtmlEscaped();
    if (!totals.suggestsShorterFit())
        return html + tape;
    // The inner dereference relies on shortestTape being an entry of tapeTimeChoices(), which
    // tapeMinutes can read: "50min" gives 50 and so "C-50". Without such an entry even the longest
    // tape is too short, and the advice becomes a warning.
    const QString fit =
        totals.shortestTape
            ? QCoreApplication::translate("plimo::TapeAdvice", "%1 なら収まります")
                  .arg(cassetteName(*tapeMinutes(*totals.shortestTape)))
                  .toHtmlEscaped()
            : warningHtml(QCoreApplication::translate("plimo::TapeAdvice",
                                                      "一覧のどのテープにも収まりません"),
                          ground);
    return html + joined(tape, fit);
}

OverflowMarks::OverflowMarks(QWidget& preview) : QWidget(&preview) {
    setObjectName(QStringLiteral("overflowMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a background of its own the widget leaves the card beneath it visible between the
    // marks.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(preview.rect());
    // Qt does not resize a child along with its parent, so the filter watches the preview for
    // that.
    preview.installEventFilter(this);
}

// Takes the counts for later paints. Call it after a change to the case kind, the songs, the title
// or their fonts and alignment, or the marks show the former state.
void OverflowMarks::refresh(const LabelDocument& document) {
    caseKind_ = document.caseKind;
    linesA_ = songOverflowLines(document, QLatin1Char('A'));
    linesB_ = songOverflowLines(document, QLatin1Char('B'));
    wideA_ = songWideLines(document, QLatin1Char('A'));
    wideB_ = songWideLines(document, QLatin1Char('B'));
    wideTitle_ = titleWideLines(document);
    update();
}

bool OverflowMarks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is passed on rather than consumed, so the preview still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void OverflowMarks::paintEvent(QPaintEvent*) {
    const CardGeometry* geometry = findCardGeometry(caseKind_);
    if (!geometry ||
        (linesA_ == 0 && linesB_ == 0 && wideA_ == 0 && wideB_ == 0 && wideTitle_ == 0))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The marks stand on the card, so they follow its zoom.
    if (const auto* preview = qobject_cast<const PreviewWidget*>(parentWidget()))
        painter.scale(preview->cardScale(), preview->cardScale());
    QFont font = painter.font();
    // The size is in unzoomed dots, like the rectangles; the painter's scale enlarges both
    // together.
    font.setPixelSize(qRound(units::mmToScreenDots(2.8)));
    font.setBold(true);
    painter.setFont(font);
    for (const bool sideA : {true, false}) {
        const int lines = sideA ? linesA_ : linesB_;
        const int wide = sideA ? wideA_ : wideB_;
        if (lines > 0) {
            const QString text = markText(lines);
            drawMark(painter,
                     markRect(*geometry, sideA, painter.fontMetrics().horizontalAdvance(text)),
                     text);
        }
        if (wide > 0) {
            const QString text = wideMarkText(wide);
            // The wide mark moves up a row only when the mark for lines below the panel takes the
            // lowest one.
            drawMark(painter,
                     markRect(*geometry, sideA, painter.fontMetrics().horizontalAdvance(text),
                              lines > 0 ? 1 : 0),
                     text);
        }
    }
    // The title's mark stands at the foot of the spine, apart from the song columns, so it needs
    // no row.
    if (wideTitle_ > 0) {
        const QString text = wideMarkText(wideTitle_);
        drawMark(painter,
                 markRectAt(geometry->titleBox.leftMm + geometry->titleBox.widthMm,
                            geometry->spine.bottomMm - 0.5,
                            painter.fontMetrics().horizontalAdvance(text)),
                 text);
    }
}

// The marks belong to the preview, their parent. The state is held by reference and must outlive
// this object.
TapeAdvice::TapeAdvice(QMainWindow& window, QWidget& preview, const AppState& state)
    : state_(state), status_(new QLabel), marks_(new OverflowMarks(preview)) {
    status_->setObjectName(QStringLiteral("lblTapeTimes"));
    status_->setTextFormat(Qt::RichText);
    // Room for both lines from the start, so that the window's first size shows the whole card
    // above them.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    QStatusBar* bar = window.statusBar();
    bar->setObjectName(QStringLiteral("tapeStatusBar"));
    bar->setSizeGripEnabled(false);
    // Adding the label makes the status bar its parent and owner; the stretch factor lets it take
    // the spare width.
    bar->addWidget(status_, 1);
}

void TapeAdvice::refresh() {
    // The label's actual background colour goes along so that the warning red can be matched to
    // it.
    status_->setText(
        tapeStatusHtml(state_.document, status_->palette().color(status_->backgroundRole())));
    marks_->refresh(state_.document);
}

} // namespace plimo
