// SPDX-License-Identifier: GPL-3.0-or-later
// The preview against the printed card: every line of the title and the song lists stands where
// the paper puts it, measured on the real fonts through the surface that prints and exports.
#include "layout/preview_layout.h"
#include "layout/preview_text.h"
#include "layout/preview_widget.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "preview_samples.h"
#include "print/painter_surface.h"
#include "recording_message_sink.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>

using namespace plimo;
using namespace plimo::test;

Q_DECLARE_METATYPE(plimo::CaseKind)

namespace {

constexpr double kScreenDpi = 96;
constexpr double kScreenPixelMm = 25.4 / kScreenDpi;

QString caseKindName(CaseKind kind) {
    const QString kinds[] = {case_kind::kNormal, case_kind::kSlim1, case_kind::kSlim2};
    return kinds[int(kind)];
}

// Prints through the surface the export uses and keeps where each text was drawn.
class DrawnTexts final : public PrintSurface {
public:
    explicit DrawnTexts(PrintSurface& target) : target_(target) {}

    bool setUnit(Unit unit) override { return target_.setUnit(unit); }
    bool setLineStyle(LineStyle style) override { return target_.setLineStyle(style); }
    bool drawSegment(QPointF from, QPointF to) override { return target_.drawSegment(from, to); }
    bool fillRectangle(QRectF corners, quint32 color) override {
        return target_.fillRectangle(corners, color);
    }
    bool setFont(const Font& font) override { return target_.setFont(font); }
    bool setTextColor(quint32 color) override { return target_.setTextColor(color); }
    double textWidth(const QString& text) override { return target_.textWidth(text); }
    double lineHeight() override { return target_.lineHeight(); }
    bool drawText(QPointF topLeft, const QString& text) override {
        places.insert({text, topLeft});
        return target_.drawText(topLeft, text);
    }
    std::optional<QRectF> pageMm() const override { return target_.pageMm(); }
    double twipsPerPixelX() const override { return target_.twipsPerPixelX(); }
    double twipsPerPixelY() const override { return target_.twipsPerPixelY(); }
    bool drawPicture(const QImage& picture, QRect devicePixels) override {
        return target_.drawPicture(picture, devicePixels);
    }
    bool endDocument() override { return target_.endDocument(); }

    std::multimap<QString, QPointF> places;

private:
    PrintSurface& target_;
};

// Every line of a list says which list and which line it is, so the printed one is found by its
// text.
QString numberedLines(const QString& prefix, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines.join(QStringLiteral("\r\n"));
}

struct Card {
    Card(CaseKind kind, int sizePt, float titleOffsetMm = 0) : widget(model) {
        document.caseKind = caseKindName(kind);
        document.pictureFile.clear();
        // The seal labels print the title's lines too.
        document.sealCount = 0;
        document.titleSize = qint16(sizePt);
        document.sideASize = qint16(sizePt);
        document.sideBSize = qint16(sizePt);
        document.title = numberedLines(QStringLiteral("Title "), 5);
        // Each alignment once: paper moves a centred or right-aligned line by whole millimetres.
        document.titleAlign = 1;
        document.titleOffset = titleOffsetMm;
        document.sideAAlign = 0;
        document.sideBAlign = 2;
        document.sideASongs = numberedLines(QStringLiteral("A面 曲 "), 40);
        document.sideBSongs = numberedLines(QStringLiteral("B side song "), 40);
        widget.resize(widget.sizeHint());
        refreshPreview(model, document, {fonts, messages});
    }

    // The card as --export draws it, at the screen's resolution.
    QImage exported(DrawnTexts** recorded = nullptr) {
        QImage page(widget.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PainterSurface surface(painter, kScreenDpi, kScreenDpi);
        drawn = std::make_unique<DrawnTexts>(surface);
        if (printCard(*drawn, document, false, QImage()) != PrintCardResult::Printed)
            return {};
        if (recorded)
            *recorded = drawn.get();
        return page;
    }

    QImage shown() {
        QImage image(widget.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        widget.render(&image);
        return image;
    }

    // The visible box of each group.
    std::vector<const PreviewControl*> textBoxes() {
        std::vector<const PreviewControl*> boxes;
        for (const TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            for (PreviewControl* box :
                 {&model.titleBox(a), &model.sideASongBox(a), &model.sideBSongBox(a)}) {
                if (box->visible)
                    boxes.push_back(box);
            }
        }
        return boxes;
    }

    SystemFontCatalogue fonts;
    RecordingMessageSink messages;
    PreviewModel model;
    LabelDocument document = newLabel();
    PreviewWidget widget;
    std::unique_ptr<DrawnTexts> drawn;
};

bool isInk(QRgb pixel) {
    return qGray(pixel) < 160;
}

// The first row with ink in each run of inked rows, inside the columns and rows given.
QList<int> inkTops(const QImage& image, int left, int right, int top, int bottom) {
    QList<int> tops;
    bool inRun = false;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (ink && !inRun)
            tops << y;
        inRun = ink;
    }
    return tops;
}

int dots(double mm) {
    return int(std::lround(mm / kScreenPixelMm));
}

// The runs of inked rows inside the columns and rows given, each with its first and last inked
// column.
struct InkedLine {
    int top;
    int bottom;
    int left;
    int right;
};
QList<InkedLine> inkedLines(const QImage& image, int left, int right, int top, int bottom) {
    QList<InkedLine> lines;
    bool inRun = false;
    for (int y = top; y < bottom; ++y) {
        int first = -1;
        int last = -1;
        for (int x = left; x < right; ++x) {
            if (isInk(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0 && !inRun)
            lines.append({y, y, first, last});
        if (first >= 0) {
            InkedLine& line = lines.last();
            line.bottom = y;
            line.left = std::min(line.left, first);
            line.right = std::max(line.right, last);
        }
        inRun = first >= 0;
    }
    return lines;
}

} // namespace

class TestPreviewPaper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    void kindsAndSizes_data() {
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("sizePt");
        QTest::addColumn<float>("titleOffsetMm");
        for (const auto& [kind, name] :
             {std::pair{CaseKind::Normal, "Normal"}, std::pair{CaseKind::Slim1, "Slim1"},
              std::pair{CaseKind::Slim2, "Slim2"}}) {
            for (const auto& [size, offset] :
                 {std::pair{9, 0.0f}, std::pair{12, 1.75f}, std::pair{20, 0.5f}})
                QTest::addRow("%s %d pt", name, size) << kind << size << offset;
        }
    }

    // Each line the preview shows has the place that printing gives the same line, and the
    // preview shows every line whose top lies inside its box.
    void linesStandWhereTheyPrint_data() { kindsAndSizes_data(); }
    void linesStandWhereTheyPrint() {
        QFETCH(CaseKind, kind);
        QFETCH(int, sizePt);
        QFETCH(float, titleOffsetMm);
        Card card(kind, sizePt, titleOffsetMm);
        DrawnTexts* printed = nullptr;
        QVERIFY(!card.exported(&printed).isNull());

        for (const PreviewControl* box : card.textBoxes()) {
            const PreviewText text(*box, std::numeric_limits<int>::max());
            for (const PreviewText::Line& line : text.lines()) {
                const auto found = printed->places.find(line.text);
                QVERIFY2(found != printed->places.end(), qPrintable(line.text));
                const QPointF paper = found->second;
                QVERIFY2(std::abs(line.topMm - paper.y()) <= kScreenPixelMm &&
                             std::abs(line.leftMm - paper.x()) <= kScreenPixelMm,
                         qPrintable(QStringLiteral("%1: (%2, %3) on screen, (%4, %5) on paper")
                                        .arg(line.text)
                                        .arg(line.leftMm)
                                        .arg(line.topMm)
                                        .arg(paper.x())
                                        .arg(paper.y())));
            }
            int printedInside = 0;
            for (const QString& written : box->text.split(QStringLiteral("\r\n"))) {
                const auto found = printed->places.find(written);
                if (found != printed->places.end() && found->second.y() < box->box.bottomMm())
                    ++printedInside;
            }
            QCOMPARE(int(text.lines().size()), printedInside);
            QVERIFY(printedInside >= 1);
        }
    }

    // The ink itself: in the song columns, every line that shows starts its glyphs on the same
    // pixel row, give or take one, as the export's picture of the card.
    void inkStandsWhereItPrints_data() { kindsAndSizes_data(); }
    void inkStandsWhereItPrints() {
        QFETCH(CaseKind, kind);
        QFETCH(int, sizePt);
        Card card(kind, sizePt);
        // One stroke a line, so that lines never touch; paper does not cut the title off, so
        // its lines would run into the songs.
        card.document.title.clear();
        card.document.sideASongs = QStringLiteral("一\r\n").repeated(40);
        refreshPreview(card.model, card.document, {card.fonts, card.messages});
        const QImage paper = card.exported();
        const QImage screen = card.shown();
        const CardGeometry& geometry = cardGeometry(kind);
        const TextBoxMm& songs = geometry.sideASongBox;
        const int left = dots(songs.leftMm);
        const int right = dots(songs.leftMm + songs.widthMm);
        const int top = dots(songs.topMm);
        const int bottom = dots(songs.topMm + songs.previewHeightMm) - 1;

        const QList<int> onScreen = inkTops(screen, left, right, top, bottom);
        const QList<int> onPaper = inkTops(paper, left, right, top, bottom);
        QVERIFY(onScreen.size() >= 2);
        // The last line on screen may be cut off before its ink starts.
        QVERIFY2(std::abs(int(onScreen.size()) - int(onPaper.size())) <= 1,
                 qPrintable(QStringLiteral("%1 lines on screen, %2 on paper")
                                .arg(onScreen.size())
                                .arg(onPaper.size())));
        for (int i = 0; i < std::min(onScreen.size(), onPaper.size()); ++i)
            QVERIFY2(std::abs(onScreen[i] - onPaper[i]) <= 1,
                     qPrintable(QStringLiteral("line %1: row %2 on screen, %3 on paper")
                                    .arg(i + 1)
                                    .arg(onScreen[i])
                                    .arg(onPaper[i])));
    }
    // Real song lines in the fonts labels use, plain, bold and italic, left and right aligned:
    // every line's ink, its top, bottom and both ends, stands within one pixel of where the
    // export at the screen's 96 dpi puts it.
    void songLinesInkWhereTheyPrint_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("sizePt");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        for (const char* family : {"ＭＳ Ｐゴシック", "ＭＳ 明朝"}) {
            for (int size : {8, 9, 10, 11, 12, 14})
                QTest::addRow("%s %d pt", family, size)
                    << QString::fromUtf8(family) << size << false << false;
            QTest::addRow("%s 9 pt bold", family)
                << QString::fromUtf8(family) << 9 << true << false;
            QTest::addRow("%s 9 pt italic", family)
                << QString::fromUtf8(family) << 9 << false << true;
        }
    }
    void songLinesInkWhereTheyPrint() {
        QFETCH(QString, family);
        QFETCH(int, sizePt);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        Card card(CaseKind::Normal, sizePt);
        LabelDocument& document = card.document;
        document.title.clear();
        // Capitals and digits: no descenders nor accents, so that the lines never touch.
        QStringList songs;
        for (int i = 1; i <= 30; ++i)
            songs << QStringLiteral("%1. SONG %2 HIT").arg(i).arg(i * 7);
        document.sideASongs = songs.join(QStringLiteral("\r\n"));
        document.sideBSongs = document.sideASongs;
        document.sideAFont = document.sideBFont = family;
        document.sideABold = document.sideBBold = bold ? 1 : 0;
        document.sideAItalic = document.sideBItalic = italic ? 1 : 0;
        refreshPreview(card.model, card.document, {card.fonts, card.messages});
        const QImage paper = card.exported();
        const QImage screen = card.shown();
        QVERIFY(!paper.isNull());

        const CardGeometry& geometry = cardGeometry(CaseKind::Normal);
        for (const TextBoxMm& songsBox : {geometry.sideASongBox, geometry.sideBSongBox}) {
            const int left = dots(songsBox.leftMm);
            const int right = dots(songsBox.leftMm + songsBox.widthMm);
            const int top = dots(songsBox.topMm);
            // Leaving the last line, which the screen cuts off at the box.
            const int bottom = dots(songsBox.topMm + songsBox.previewHeightMm - 6);
            const QList<InkedLine> onScreen = inkedLines(screen, left, right, top, bottom);
            const QList<InkedLine> onPaper = inkedLines(paper, left, right, top, bottom);
            QVERIFY(onScreen.size() >= 8);
            QCOMPARE(onScreen.size(), onPaper.size());
            for (int i = 0; i < onScreen.size(); ++i) {
                const InkedLine& a = onScreen[i];
                const InkedLine& b = onPaper[i];
                QVERIFY2(std::abs(a.top - b.top) <= 1 && std::abs(a.bottom - b.bottom) <= 1 &&
                             std::abs(a.left - b.left) <= 1 && std::abs(a.right - b.right) <= 1,
                         qPrintable(QStringLiteral("line %1: rows %2-%3, columns %4-%5 on screen; "
                                                   "rows %6-%7, columns %8-%9 on paper")
                                        .arg(i + 1)
                                        .arg(a.top)
                                        .arg(a.bottom)
                                        .arg(a.left)
                                        .arg(a.right)
                                        .arg(b.top)
                                        .arg(b.bottom)
                                        .arg(b.left)
                                        .arg(b.right)));
            }
        }
    }
};

QTEST_MAIN(TestPreviewPaper)
#include "tst_preview_paper.moc"
