// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration_page.h"

#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/print_surface.h"
#include "print/calibration_store.h"

#include <QCoreApplication>

#include <cmath>

namespace plimo {

namespace {

// Draws the calibration test page in millimetres: the card's frame, a ruler along each of its four
// edges, then lines of text. PageWriter carries one success flag through the whole page; after a
// failure the remaining drawing is skipped and false is returned. Order matters: the unit is set
// before any coordinate is sent, and each font before anything is measured in it. The calibration
// is only printed as text and shifts or scales no coordinate here.
constexpr double kMarkMm = 1;
constexpr double kFiveMarkMm = 1.75;
constexpr double kTenMarkMm = 2.5;
constexpr double kNumberGapMm = 0.5;
constexpr int kNumberSizePoints = 5;
// Numbers this close to the crossing edge would run into its ruler.
constexpr double kCornerClearMm = 4;
constexpr int kTextSizePoints = 8;
constexpr quint32 kBlack = 0x000000;

// Tens are tested first because they are multiples of 5 too: 20 gives 2.5, 15 gives 1.75 and 13
// gives 1.
double markLength(int mm) {
    if (mm % 10 == 0)
        return kTenMarkMm;
    return mm % 5 == 0 ? kFiveMarkMm : kMarkMm;
}

// Draws in order and stops at the first step that fails.
class PageWriter {
public:
    explicit PageWriter(PrintSurface& surface) : surface_(surface) {}

    bool ok() const { return ok_; }
    // A failure sticks, whatever later results are. The argument is evaluated before the call, so
    // callers write page.ok() && ... to keep the surface untouched once a step has failed.
    void step(bool result) { ok_ = ok_ && result; }
    void segment(double x1, double y1, double x2, double y2) {
        if (ok_)
            step(surface_.drawSegment({x1, y1}, {x2, y2}));
    }
    void text(double x, double y, const QString& text) {
        if (ok_)
            step(surface_.drawText({x, y}, text));
    }
    // Gives access for settings and measuring; calls made through it are not held back by ok_.
    PrintSurface& surface() { return surface_; }

private:
    PrintSurface& surface_;
    bool ok_ = true;
};

// Marks along a horizontal edge, from the edge into the card: inward is +1 (down) or -1 (up).
void rulerAcross(PageWriter& page, double yMm, double fromXMm, double toXMm, double inward) {
    // Rounding inwards keeps the marks on whole millimetres between the two ends: from 3.2 to 98.7
    // they run from 4 to 98.
    for (int x = int(std::ceil(fromXMm)); x <= int(std::floor(toXMm)); ++x) {
        const double length = markLength(x);
        page.segment(x, yMm, x, yMm + inward * length);
        // The mark is already drawn at this point, so only the number is left out: with the edge
        // at 7, the 10 is 3 mm away and stays bare.
        if (x % 10 != 0 || x - fromXMm < kCornerClearMm || toXMm - x < kCornerClearMm)
            continue;
        const QString number = QString::number(x);
        const double width = page.surface().textWidth(number);
        const double height = page.surface().lineHeight();
        // Text is placed by its top, so above a bottom edge its height comes off as well: at 100,
        // with a mark of 2.5 and a height of 2, the top is 100 - 2.5 - 0.5 - 2 = 95.
        const double top =
            inward > 0 ? yMm + length + kNumberGapMm : yMm - length - kNumberGapMm - height;
        page.text(x - width / 2, top, number);
    }
}

// Marks along a vertical edge: inward is +1 (to the right) or -1 (to the left).
void rulerDown(PageWriter& page, double xMm, double fromYMm, double toYMm, double inward) {
    for (int y = int(std::ceil(fromYMm)); y <= int(std::floor(toYMm)); ++y) {
        const double length = markLength(y);
        page.segment(xMm, y, xMm + inward * length, y);
        if (y % 10 != 0 || y - fromYMm < kCornerClearMm || toYMm - y < kCornerClearMm)
            continue;
        const QString number = QString::number(y);
        const double width = page.surface().textWidth(number);
        const double height = page.surface().lineHeight();
        // Text is placed by its left side, so at the right edge the number's own width comes off
        // too and it ends 0.5 mm short of the mark.
        const double left =
            inward > 0 ? xMm + length + kNumberGapMm : xMm - length - kNumberGapMm - width;
        page.text(left, y - height / 2, number);
    }
}

// A minus sign comes with the number itself and zero gets no sign: 1.5 becomes "+1.5 mm", -2
// becomes "-2 mm".
QString signedMm(double mm) {
    return (mm > 0 ? QStringLiteral("+") : QString()) + calibrationValueText(mm) +
           QStringLiteral(" mm");
}

} // namespace

bool printCalibrationPage(PrintSurface& surface, const CardGeometry& card,
                          const PrintCalibration& calibration) {
    PageWriter page(surface);
    page.step(surface.setUnit(PrintSurface::Unit::Millimetres));
    page.step(page.ok() && surface.setLineStyle(PrintSurface::LineStyle::Solid));
    for (const SegmentMm& line : card.frameLines)
        page.segment(line.from.xMm, line.from.yMm, line.to.xMm, line.to.yMm);

    page.step(page.ok() && surface.setTextColor(kBlack));
    // The rulers centre their numbers by widths measured in the current font, so this one has to
    // be in force before they run.
    page.step(page.ok() && surface.setFont({kDefaultFont, kNumberSizePoints, false, false}));
    // PageWriter does not guard the measuring calls in the rulers, so a page that has already
    // failed skips them here.
    if (page.ok()) {
        rulerAcross(page, card.topMm, card.leftMm, card.rightMm, +1);
        rulerAcross(page, card.bottomMm, card.leftMm, card.rightMm, -1);
        rulerDown(page, card.leftMm, card.topMm, card.bottomMm, +1);
        rulerDown(page, card.rightMm, card.topMm, card.bottomMm, -1);
    }

    page.step(page.ok() && surface.setFont({kDefaultFont, kTextSizePoints, false, false}));
    if (page.ok()) {
        const double left = card.leftMm + 8;
        // Measured after the font change, so the spacing follows the 8 point text and not the
        // smaller ruler numbers.
        const double lineMm = surface.lineHeight() * 1.5;
        // In the song panel, clear of every fold.
        double top = card.songPanel.topMm + 5;
        const QStringList lines = {
            QCoreApplication::translate("plimo::CalibrationPage",
                                        "PLIMO 印刷位置の補正 テスト印刷"),
            QCoreApplication::translate("plimo::CalibrationPage", "枠の大きさ: 横 %1 mm × 縦 %2 mm")
                .arg(calibrationValueText(card.rightMm - card.leftMm),
                     calibrationValueText(card.bottomMm - card.topMm)),
            QCoreApplication::translate("plimo::CalibrationPage",
                                        "目盛りは用紙の印刷できる範囲の左上からの距離 (mm)"),
            QCoreApplication::translate("plimo::CalibrationPage",
                                        "今の補正: 横のずれ %1、縦のずれ %2")
                .arg(signedMm(calibration.offsetXMm), signedMm(calibration.offsetYMm)),
            QCoreApplication::translate("plimo::CalibrationPage",
                                        "今の補正: 横の倍率 %1 %、縦の倍率 %2 %")
                .arg(calibrationValueText(calibration.scaleXPercent),
                     calibrationValueText(calibration.scaleYPercent)),
        };
        for (const QString& line : lines) {
            page.text(left, top, line);
            top += lineMm;
        }
    }
    // The document is ended only when every step before it has succeeded.
    page.step(page.ok() && surface.endDocument());
    return page.ok();
}

} // namespace plimo
