// SPDX-License-Identifier: GPL-3.0-or-later
// The card on screens of every desktop scale: each line and the spine fill in the device's own
// pixels where the printed card has them, found in both pictures with the print tests' ink test.
#include "layout/preview_layout.h"
#include "layout/preview_widget.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "preview_samples.h"
#include "print/painter_surface.h"
#include "print/print_test_support.h"
#include "recording_message_sink.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <optional>

using namespace plimo;
using namespace plimo::test;

Q_DECLARE_METATYPE(plimo::CaseKind)

namespace {

constexpr double kDotsPerMmAt96 = 96 / 25.4;
// A light fill, which the ink test does not take for a line.
constexpr quint32 kPaleYellow = 0x0080FFFF;

QString caseKindName(CaseKind kind) {
    const QString kinds[] = {case_kind::kNormal, case_kind::kSlim1, case_kind::kSlim2};
    return kinds[int(kind)];
}

// One card as the preview shows it on a screen of the ratio, at the zoom, and as it prints at
// the same dots per millimetre.
struct Pictures {
    Pictures(CaseKind kind, int borderStyle, double ratio, double zoom) : widget(model) {
        document.caseKind = caseKindName(kind);
        document.pictureFile.clear();
        document.borderStyle = qint16(borderStyle);
        document.title.clear();
        document.titleBackColor = kPaleYellow;
        document.sealCount = 2;
        refreshPreview(model, document, {fonts, messages});
        widget.setZoom(zoom);
        widget.resize(widget.sizeHint());

        const QSize devicePixels(int(std::ceil(widget.width() * ratio)),
                                 int(std::ceil(widget.height() * ratio)));
        shown = QImage(devicePixels, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::white);
        widget.render(&shown);
        shown.setDevicePixelRatio(1);

        paper = QImage(devicePixels, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        dotsPerMm = kDotsPerMmAt96 * ratio * zoom;
        printed = printCardOn(painter, dotsPerMm * 25.4, dotsPerMm * 25.4, document, false,
                              QImage()) == PrintCardResult::Printed;
    }

    SystemFontCatalogue fonts;
    RecordingMessageSink messages;
    LabelDocument document = newLabel();
    PreviewModel model;
    PreviewWidget widget;
    QImage shown;
    QImage paper;
    double dotsPerMm = 0;
    bool printed = false;
};

// The rows (or columns) near a line's place in which the line is inked over most of its length
// (a share of it, for a dashed one), leaving its ends, where other lines cross.
QList<int> lineFound(const QImage& image, const SegmentMm& line, double dotsPerMm, double share) {
    const bool horizontal = line.from.yMm == line.to.yMm;
    const double acrossMm = horizontal ? line.from.yMm : line.from.xMm;
    const double startMm =
        (horizontal ? std::min(line.from.xMm, line.to.xMm) : std::min(line.from.yMm, line.to.yMm)) +
        1;
    const double endMm =
        (horizontal ? std::max(line.from.xMm, line.to.xMm) : std::max(line.from.yMm, line.to.yMm)) -
        1;
    const int start = int(startMm * dotsPerMm);
    const int end = int(endMm * dotsPerMm);
    const int expected = int(acrossMm * dotsPerMm);
    QList<int> found;
    for (int at = expected - 3; at <= expected + 3; ++at) {
        int inked = 0;
        for (int along = start; along < end; ++along)
            inked += (horizontal ? isInk(image, along, at) : isInk(image, at, along)) ? 1 : 0;
        if (inked >= share * (end - start))
            found << at;
    }
    return found;
}

// The smallest rectangle that holds every pixel of the colour.
QRect extentOf(const QImage& image, QRgb color) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) == (color & 0xffffff))
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

int farthestEdge(const QRect& a, const QRect& b) {
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

} // namespace

class TestPreviewScales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    void linesAndFillAtEveryScale_data() {
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("zoom");
        const double ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 3};
        // Every zoom step at the common desktop scales, as far as a picture of a few megapixels.
        for (double ratio : ratios) {
            for (double zoom : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0}) {
                if (ratio * zoom <= 4.5)
                    QTest::addRow("Normal solid %g x %g", ratio, zoom)
                        << CaseKind::Normal << 1 << ratio << zoom;
            }
        }
        for (double ratio : ratios) {
            QTest::addRow("Slim1 solid %g", ratio) << CaseKind::Slim1 << 1 << ratio << 1.0;
            QTest::addRow("Slim2 dashed %g", ratio) << CaseKind::Slim2 << 2 << ratio << 1.0;
            QTest::addRow("Normal dash-dot %g", ratio) << CaseKind::Normal << 4 << ratio << 1.0;
        }
    }

    // Every line of the card shows on screen, one device pixel wide or more, within a pixel of
    // where the printed card at the same resolution has it; the spine fill covers the pixels
    // that the printed one covers, give or take one at each edge.
    void linesAndFillAtEveryScale() {
        QFETCH(CaseKind, kind);
        QFETCH(int, borderStyle);
        QFETCH(double, ratio);
        QFETCH(double, zoom);
        Pictures pictures(kind, borderStyle, ratio, zoom);
        QVERIFY(pictures.printed);

        int checked = 0;
        for (int number = 1; number <= 11; ++number) {
            const PreviewControl& line = pictures.model.line(number);
            QVERIFY(line.visible);
            const bool frame = number <= 7;
            // A dash-dot line is inked over half of its length, a dashed one over three
            // quarters; on the screen and on paper alike.
            const double share = !frame || borderStyle == 1 ? 0.97 : 0.4;
            const QList<int> onScreen =
                lineFound(pictures.shown, line.line, pictures.dotsPerMm, share);
            const QList<int> onPaper =
                lineFound(pictures.paper, line.line, pictures.dotsPerMm, share);
            const QString where = QStringLiteral("%1: row or column %2 on screen, %3 on paper")
                                      .arg(line.name)
                                      .arg(onScreen.isEmpty() ? -1 : onScreen.first())
                                      .arg(onPaper.isEmpty() ? -1 : onPaper.first());
            QVERIFY2(!onScreen.isEmpty(), qPrintable(where));
            QVERIFY2(!onPaper.isEmpty(), qPrintable(where));
            QVERIFY2(std::abs(onScreen.first() - onPaper.first()) <= 1, qPrintable(where));
            ++checked;
        }
        QCOMPARE(checked, 11);

        const QRect fillShown = extentOf(pictures.shown, qRgb(255, 255, 128));
        const QRect fillPrinted = extentOf(pictures.paper, qRgb(255, 255, 128));
        QVERIFY(!fillPrinted.isEmpty());
        QVERIFY2(
            farthestEdge(fillShown, fillPrinted) <= 1,
            qPrintable(QStringLiteral("(%1, %2)-(%3, %4) on screen, (%5, %6)-(%7, %8) on paper")
                           .arg(fillShown.left())
                           .arg(fillShown.top())
                           .arg(fillShown.right())
                           .arg(fillShown.bottom())
                           .arg(fillPrinted.left())
                           .arg(fillPrinted.top())
                           .arg(fillPrinted.right())
                           .arg(fillPrinted.bottom())));
    }
};

QTEST_MAIN(TestPreviewScales)
#include "tst_preview_scales.moc"
