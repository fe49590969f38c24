// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_font_catalogue.h"
#include "layout/card_geometry.h"
#include "layout/preview_layout.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "preview_samples.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace plimo;
using namespace plimo::test;

// Drives the preview layout with label documents and checks the controls it leaves behind: boxes,
// texts, fonts, colours, visibility, line styles and picture. A test builds a Bench, edits its
// document, refreshes, then reads the model and the recorded messages. The model and the messages
// outlive a refresh, so many tests refresh twice: the first run sets up a state, the second shows
// what is replaced and what is kept. Expected places come partly from cardGeometry and partly from
// figures written out here, so a slip in either shows. The two metatypes let the enums travel
// through data columns.
Q_DECLARE_METATYPE(plimo::CaseKind)
Q_DECLARE_METATYPE(plimo::LineStyle)

namespace {

// Written out in full and compared whole, so any change to the wording the user sees fails the
// tests that expect it.
const QString kFontErrorText =
    QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。");
// The text is the same whichever file failed to load; it carries no file name, so the tests can
// compare it whole.
const QString kPictureMissingText = QStringLiteral(".BMP ファイルが見つかりませんでした.");

// Turns the enum the data rows use into the string a document stores. A value outside the switch
// gives a null QString, which the layout treats as an unknown kind and ignores.
QString caseKindName(CaseKind kind) {
    switch (kind) {
    case CaseKind::Normal:
        return case_kind::kNormal;
    case CaseKind::Slim1:
        return case_kind::kSlim1;
    case CaseKind::Slim2:
        return case_kind::kSlim2;
    }
    return {};
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// A label, its fonts, the controls and what the refresh reported.
struct Bench {
    // The families are the whole set of installed fonts for this bench. Passing an empty list
    // leaves not even the fallback installed, as fallbackFontMissingToo needs; passing only
    // kDefaultFont makes the four fonts set below missing ones.
    explicit Bench(CaseKind kind = CaseKind::Normal,
                   QStringList families = {kDefaultFont, kDrawingFont})
        : fonts(std::move(families)) {
        // The body runs after every member is built, so these assignments override what newLabel
        // put into the document.
        document.caseKind = caseKindName(kind);
        // No picture unless a test asks for one, so that no message comes from it.
        document.pictureFile.clear();
        // With the default families all four fonts are installed, so a plain refresh reports
        // nothing. They name kDrawingFont rather than the fallback so that a test can tell a
        // control that kept its font from one that fell back.
        document.standardFont = kDrawingFont;
        document.titleFont = kDrawingFont;
        document.sideAFont = kDrawingFont;
        document.sideBFont = kDrawingFont;
    }

    // The document is handed over as something the refresh can write to: a missing standard font
    // is replaced in it by kDefaultFont. Model and messages are passed along too, and nothing is
    // reset between calls.
    void refresh() { refreshPreview(model, document, {fonts, messages}); }

    FixedFontCatalogue fonts;
    // Messages pile up over successive refreshes. A test that counts those of its last refresh
    // must either clear the list first or know that the earlier ones reported nothing.
    RecordingMessageSink messages;
    // Kept from one refresh to the next, so whatever a refresh leaves alone still shows the
    // earlier value. Tests of skipped settings and hidden controls depend on this.
    PreviewModel model;
    LabelDocument document = newLabel();
};

// A failing QCOMPARE returns only from this helper: the failure is recorded, but the calling test
// goes on with its next statement.
void verifyMessage(const MessageRequest& shown, const QString& title, const QString& text) {
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.icon, MessageIcon::None);
    QCOMPARE(shown.buttons, MessageButtons::Ok);
}

// The count is exact and covers everything recorded, so a message of another sort fails either the
// count or the text. With a wrong count the helper returns before looking at the messages.
void verifyFontErrors(const RecordingMessageSink& messages, int count) {
    QCOMPARE(messages.shown.size(), count);
    for (const MessageRequest& shown : messages.shown)
        verifyMessage(shown, QStringLiteral("Font Error"), kFontErrorText);
}

// Takes previewHeightMm as the height, since the box is compared with what the screen shows.
RectMm boxOf(const TextBoxMm& box) {
    return {box.leftMm, box.topMm, box.widthMm, box.previewHeightMm};
}

// The labels the standard font reaches on a card with this many seal labels.
std::vector<int> standardLabelsOf(CaseKind kind, int sealCount) {
    // Labels 1 to 5 are set on each of the three kinds. The list stays in ascending order, and
    // missingStandardFont relies on label 1 being the first that is set.
    std::vector<int> labels{1, 2, 3, 4, 5};
    // Slim2 hides the two source labels and the layout skips them, so the standard font does not
    // reach them there.
    if (kind != CaseKind::Slim2)
        labels.insert(labels.end(), {6, 7});
    // Label 8 comes with the first seal and label 9 with the second. Normal with two seals gives 5
    // + 2 + 2 = 9 labels, Slim2 with two gives 5 + 2 = 7. This holds for counts 0 to 2, which are
    // what the callers pass.
    if (sealCount >= 1)
        labels.push_back(8);
    if (sealCount == 2)
        labels.push_back(9);
    return labels;
}

using Group = PreviewControl& (PreviewModel::*)(TextAlign);

// Pointers to members, so that one test body can serve the title and both song groups. Reading a
// document field is document.*fields.font; calling the box getter needs parentheses,
// (model.*fields.boxes)(align), because a call binds tighter than the .* operator.
struct GroupFields {
    Group boxes;
    qint16 LabelDocument::*align;
    QString LabelDocument::*text;
    QString LabelDocument::*font;
    qint16 LabelDocument::*size;
};

// The initialisers go by position. align and size have the same type, as do text and font, so
// swapping either pair would still compile and make the tests set the wrong field.
const GroupFields kTitleGroup{&PreviewModel::titleBox, &LabelDocument::titleAlign,
                              &LabelDocument::title, &LabelDocument::titleFont,
                              &LabelDocument::titleSize};
const GroupFields kSideAGroup{&PreviewModel::sideASongBox, &LabelDocument::sideAAlign,
                              &LabelDocument::sideASongs, &LabelDocument::sideAFont,
                              &LabelDocument::sideASize};
const GroupFields kSideBGroup{&PreviewModel::sideBSongBox, &LabelDocument::sideBAlign,
                              &LabelDocument::sideBSongs, &LabelDocument::sideBFont,
                              &LabelDocument::sideBSize};

// Any name other than the two tested for falls through to side B. A new group therefore needs its
// own case here as well as its name in addGroups and kAlignmentGroups. The reference returned is
// to a constant of this file, so it stays valid for the whole run.
const GroupFields& groupNamed(const QString& name) {
    if (name == QLatin1String("title"))
        return kTitleGroup;
    return name == QLatin1String("side A") ? kSideAGroup : kSideBGroup;
}

// The names groupNamed knows, as the data rows of the alignment tests name them.
const QStringList kAlignmentGroups = {QStringLiteral("title"), QStringLiteral("side A"),
                                      QStringLiteral("side B")};

// The order matters: the index is the number the document stores for the alignment, 0 for left, 1
// for centre and 2 for right. alignmentShowsOneBox compares the two directly.
constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};

} // namespace

// Qt Test runs the private slots, and a slot with the suffix _data fills the rows for the test of
// the same name. The helpers above the slots section are not slots, so they are not run as tests.
// Each test builds its own Bench, which keeps the tests independent of their order.
class TestPreviewLayout : public QObject {
    Q_OBJECT

    static void addKinds() {
        // The column's name and type must match the QFETCH in each test that uses these rows; a
        // mismatch shows only when the test runs.
        QTest::addColumn<CaseKind>("kind");
        QTest::newRow("Normal") << CaseKind::Normal;
        QTest::newRow("Slim1") << CaseKind::Slim1;
        QTest::newRow("Slim2") << CaseKind::Slim2;
    }

    static void addGroups() {
        // Only the name travels in the row. The test looks up the member pointers with groupNamed,
        // so these spellings must be ones it tells apart.
        QTest::addColumn<QString>("group");
        for (const char* name : {"title", "side A", "side B"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    // The frame controls take the card's outline and folds in order; a card with one fold fewer
    // draws its bottom edge twice. The guide controls take the guide lines, the songs' divider
    // cut at the fold above the illustration panel; a card with one fewer draws its last twice.
    void linesFollowTheGeometry_data() { addKinds(); }
    void linesFollowTheGeometry() {
        QFETCH(CaseKind, kind);
        Bench bench(kind);
        bench.refresh();
        const CardGeometry& g = cardGeometry(kind);

        // A copy, because the expected list is padded below and the geometry itself must stay as
        // it is.
        std::vector<SegmentMm> frame = g.frameLines;
        // Seven frame controls exist, but a card may have only six lines. Doubling the fourth puts
        // it at controls 4 and 5 and moves the fifth and sixth lines on to controls 6 and 7.
        if (frame.size() == 6)
            frame.insert(frame.begin() + 4, frame[3]);
        // Stops the test here if the geometry has another number of lines, before the loop below
        // would index past the end.
        QCOMPARE(frame.size(), std::size_t(7));
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(bench.model.line(n).line, frame[std::size_t(n - 1)]);

        std::vector<SegmentMm> guides = g.guideLines;
        // The divider is recognised by its place, from the side divider's x down to the card's
        // bottom, and cut at the top of the illustration panel. On a Normal card the geometry runs
        // it to 162 mm and the screen stops it at 98 mm. The loop changes the copy, not the
        // geometry.
        for (SegmentMm& s : guides) {
            if (s.from.xMm == g.sideDividerXMm && s.to.yMm == g.bottomMm)
                s.to.yMm = g.illustrationPanel.topMm;
        }
        // Four guide controls, but Slim2 has three guide lines: the last is repeated, so controls
        // 10 and 11 coincide.
        if (guides.size() == 3)
            guides.push_back(guides.back());
        for (int n = 8; n <= 11; ++n)
            QCOMPARE(bench.model.line(n).line, guides[std::size_t(n - 8)]);
    }

    // As the screen has always shown it: the divider of the songs ends at the fold.
    void songDividerEndsAtTheFold_data() {
        // Figures written out rather than taken from the geometry, so a wrong entry there is
        // caught, which linesFollowTheGeometry would simply follow. The divider is control 11 on
        // the first two kinds and control 9 on Slim2, where it is the second guide line.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<SegmentMm>("expected");
        QTest::newRow("Normal") << CaseKind::Normal << 11 << SegmentMm{{61, 34}, {61, 98}};
        QTest::newRow("Slim1") << CaseKind::Slim1 << 11 << SegmentMm{{61, 30}, {61, 75}};
        QTest::newRow("Slim2") << CaseKind::Slim2 << 9 << SegmentMm{{61, 20}, {61, 79}};
    }
    void songDividerEndsAtTheFold() {
        QFETCH(CaseKind, kind);
        QFETCH(int, line);
        QFETCH(SegmentMm, expected);
        Bench bench(kind);
        bench.refresh();
        QCOMPARE(bench.model.line(line).line, expected);
    }

    // Checks the doubled controls against plain figures. The spare control has to be given a line
    // too: left alone, it would go on showing the line of the card laid out before.
    void slim2DrawsTwoLinesTwice() {
        Bench bench(CaseKind::Slim2);
        bench.refresh();
        const SegmentMm bottom{{10, 143}, {112, 143}};
        const SegmentMm belowDates{{10, 30}, {112, 30}};
        QCOMPARE(bench.model.line(4).line, bottom);
        QCOMPARE(bench.model.line(5).line, bottom);
        QCOMPARE(bench.model.line(10).line, belowDates);
        QCOMPARE(bench.model.line(11).line, belowDates);
        // The extra parentheses keep the preprocessor from splitting the braced value at its
        // commas into several macro arguments.
        QCOMPARE(bench.model.line(2).line, (SegmentMm{{10, 15}, {112, 15}}));
        QCOMPARE(bench.model.line(8).line, (SegmentMm{{10, 20}, {112, 20}}));
    }

    // Every label and box at its geometry item, with the places only the screen has: the tape
    // line across 101 mm, the upper seal label above the card and the lower one 0.5 mm under
    // it, each 100 mm wide.
    void controlsFollowTheGeometry_data() {
        // The lower seal top is the card's bottom plus 0.5 mm: the Normal card ends at 162 mm,
        // which gives 162.5. The test checks the figure against both the control and the geometry.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<double>("lowerSealTop");
        QTest::addColumn<double>("pictureTop");
        QTest::addColumn<double>("pictureHeight");
        QTest::newRow("Normal") << CaseKind::Normal << 162.5 << 99.0 << 62.0;
        QTest::newRow("Slim1") << CaseKind::Slim1 << 120.5 << 76.0 << 43.0;
        QTest::newRow("Slim2") << CaseKind::Slim2 << 143.5 << 80.0 << 62.0;
    }
    void controlsFollowTheGeometry() {
        QFETCH(CaseKind, kind);
        QFETCH(double, lowerSealTop);
        QFETCH(double, pictureTop);
        QFETCH(double, pictureHeight);
        Bench bench(kind);
        // Both seal labels must be in use, or labels 8 and 9 would not be placed and their boxes
        // could not be compared.
        bench.document.sealCount = 2;
        bench.refresh();
        const CardGeometry& g = cardGeometry(kind);
        // A model no layout has touched. Label heights are expected to stay as they were built, so
        // labelAt takes the height from here and the place and width from the layout's rules.
        const PreviewModel built;
        PreviewModel& m = bench.model;
        auto labelAt = [&](int n, PointMm anchor, double width) {
            return RectMm{anchor.xMm, anchor.yMm, width, built.find(m.label(n).name)->box.heightMm};
        };

        QCOMPARE(m.label(1).box, labelAt(1, g.sideAHeader, 50));
        QCOMPARE(m.label(2).box, labelAt(2, g.sideBHeader, 50));
        QCOMPARE(m.label(3).box, labelAt(3, g.tapeLine, 101));
        // On Slim2 date and source share one line and have an anchor of their own. The anchors are
        // dereferenced, so each branch reads only those its kind of card uses.
        if (kind == CaseKind::Slim2) {
            QCOMPARE(m.label(4).box, labelAt(4, *g.sideADateSourceLine, 50));
            QCOMPARE(m.label(5).box, labelAt(5, *g.sideBDateSourceLine, 50));
        } else {
            QCOMPARE(m.label(4).box, labelAt(4, *g.sideADateLine, 50));
            QCOMPARE(m.label(5).box, labelAt(5, *g.sideBDateLine, 50));
            QCOMPARE(m.label(6).box, labelAt(6, *g.sideASourceLine, 50));
            QCOMPARE(m.label(7).box, labelAt(7, *g.sideBSourceLine, 50));
        }
        QCOMPARE(m.label(6).visible, kind != CaseKind::Slim2);
        QCOMPARE(m.label(7).visible, kind != CaseKind::Slim2);
        // Only x comes from the geometry here. The seal labels' y is the screen's own: 0 for the
        // upper one, and just below the card for the lower one.
        QCOMPARE(m.label(8).box, labelAt(8, {g.sealLabelA.xMm, 0}, 100));
        QCOMPARE(m.label(9).box, labelAt(9, {g.sealLabelB.xMm, lowerSealTop}, 100));
        QCOMPARE(lowerSealTop, g.bottomMm + 0.5);

        QVERIFY(m.titleBox(TextAlign::Left).visible);
        QCOMPARE(m.titleBox(TextAlign::Left).box, boxOf(g.titleBox));
        QCOMPARE(m.sideASongBox(TextAlign::Left).box, boxOf(g.sideASongBox));
        QCOMPARE(m.sideBSongBox(TextAlign::Left).box, boxOf(g.sideBSongBox));
        QCOMPARE(m.picture().box, g.illustrationBox);
        QCOMPARE(m.picture().box.topMm, pictureTop);
        QCOMPARE(m.picture().box.heightMm, pictureHeight);
        QVERIFY(!m.filler().visible);
        QVERIFY(bench.messages.shown.isEmpty());
    }

    // What each control shows, in which font and colours.
    void contentsAndStyles_data() {
        // The wording differs by kind, down to the spacing: two blanks after Date on Normal and
        // Slim1, but one on Slim2, where the source follows after a slash.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<QString>("dateA");
        QTest::addColumn<QString>("dateB");
        QTest::newRow("Normal") << CaseKind::Normal << "Date  01-02-1995"
                                << "Date  03-04-1996";
        QTest::newRow("Slim1") << CaseKind::Slim1 << "Date  01-02-1995"
                               << "Date  03-04-1996";
        QTest::newRow("Slim2") << CaseKind::Slim2 << "Date 01-02-1995 / CD"
                               << "Date 03-04-1996 / FM";
    }
    void contentsAndStyles() {
        QFETCH(CaseKind, kind);
        QFETCH(QString, dateA);
        QFETCH(QString, dateB);
        Bench bench(kind);
        // The values differ between the two sides and between title, songs and standard text, so a
        // field read from the wrong group shows up. Flags are given as both 1 and -1, and one
        // colour has its top bit set, to show that it passes through unchanged.
        LabelDocument& d = bench.document;
        d.tapeBias = QStringLiteral("High / 70uS");
        d.tapeTime = QStringLiteral("90min");
        d.sideANr = QStringLiteral("Dolby B");
        d.sideBNr = QStringLiteral("dbx");
        d.sideADate = QStringLiteral("01-02-1995");
        d.sideBDate = QStringLiteral("03-04-1996");
        d.sideASource = QStringLiteral("CD");
        d.sideBSource = QStringLiteral("FM");
        d.standardSize = 11;
        d.standardBold = 1;
        d.standardItalic = 1;
        d.standardColor = 0x00123456;
        d.title = QStringLiteral("Side by side\r\nsecond line");
        d.titleSize = 20;
        d.titleBold = -1;
        d.titleItalic = 0;
        d.titleForeColor = 0x000000FF;
        d.titleBackColor = 0x0000FF00;
        d.sideASongs = QStringLiteral("one\r\ntwo");
        d.sideASize = 8;
        d.sideABold = 0;
        d.sideAItalic = 1;
        d.sideAColor = 0x00FF0000;
        d.sideBSongs = QStringLiteral("three");
        d.sideBSize = 10;
        d.sideBBold = 1;
        d.sideBItalic = 0;
        d.sideBColor = 0x80000012;
        d.sealCount = 2;
        // The refresh may write to the document, so a copy is kept to prove that it changes
        // nothing when every font is installed.
        const LabelDocument before = d;
        bench.refresh();
        QCOMPARE(d, before);
        PreviewModel& m = bench.model;

        QCOMPARE(m.label(1).text, QStringLiteral("Side A  / NR Dolby B"));
        QCOMPARE(m.label(2).text, QStringLiteral("Side B  / NR dbx"));
        QCOMPARE(m.label(3).text, QStringLiteral("Tape Bias / EQ  High / 70uS / Time 90min"));
        QCOMPARE(m.label(4).text, dateA);
        QCOMPARE(m.label(5).text, dateB);
        // Labels 6 and 7 are hidden on Slim2 and not written, so their text says nothing about
        // this document.
        if (kind != CaseKind::Slim2) {
            QCOMPARE(m.label(6).text, QStringLiteral("Source  CD"));
            QCOMPARE(m.label(7).text, QStringLiteral("Source  FM"));
        }
        QCOMPARE(m.label(8).text, d.title);
        QCOMPARE(m.label(9).text, d.title);
        // Walks the labels in use on this kind of card. Their text colour follows the document,
        // while their background is expected to be white.
        for (int n : standardLabelsOf(kind, 2)) {
            const PreviewControl& label = m.label(n);
            QCOMPARE(label.fontName, kDrawingFont);
            QCOMPARE(label.fontSizePt, 11);
            QVERIFY(label.bold);
            QVERIFY(label.italic);
            QCOMPARE(label.foreColor, 0x00123456u);
            QCOMPARE(label.backColor, 0x00FFFFFFu);
        }

        const PreviewControl& title = m.titleBox(TextAlign::Left);
        QCOMPARE(title.text, d.title);
        QCOMPARE(title.fontName, kDrawingFont);
        QCOMPARE(title.fontSizePt, 20);
        QVERIFY(title.bold);
        QVERIFY(!title.italic);
        QCOMPARE(title.foreColor, 0x000000FFu);
        QCOMPARE(title.backColor, 0x0000FF00u);

        const PreviewControl& songsA = m.sideASongBox(TextAlign::Left);
        QCOMPARE(songsA.text, d.sideASongs);
        QCOMPARE(songsA.fontSizePt, 8);
        QVERIFY(!songsA.bold);
        QVERIFY(songsA.italic);
        QCOMPARE(songsA.foreColor, 0x00FF0000u);
        // The song boxes keep the white they were built with, whatever the spine's colour.
        QCOMPARE(songsA.backColor, 0x00FFFFFFu);

        const PreviewControl& songsB = m.sideBSongBox(TextAlign::Left);
        QCOMPARE(songsB.text, d.sideBSongs);
        QCOMPARE(songsB.fontSizePt, 10);
        QVERIFY(songsB.bold);
        QVERIFY(!songsB.italic);
        QCOMPARE(songsB.foreColor, 0x80000012u);
        QCOMPARE(songsB.backColor, 0x00FFFFFFu);
    }

    // Any non-zero flag is on: a title flag read as 1 from a file draws bold all the same.
    void styleFlagsNonZeroAreOn() {
        // Tries 1, -1, 2 and 7, so a test against one particular value would fail. Side A is left
        // alone and must not be bold, which shows that a flag affects only its own group.
        Bench bench;
        bench.document.titleBold = 1;
        bench.document.titleItalic = -1;
        bench.document.standardBold = -1;
        bench.document.standardItalic = 2;
        bench.document.sideBBold = 7;
        bench.refresh();
        QVERIFY(bench.model.titleBox(TextAlign::Left).bold);
        QVERIFY(bench.model.titleBox(TextAlign::Left).italic);
        QVERIFY(bench.model.label(1).bold);
        QVERIFY(bench.model.label(1).italic);
        QVERIFY(bench.model.sideBSongBox(TextAlign::Left).bold);
        QVERIFY(!bench.model.sideASongBox(TextAlign::Left).bold);
    }

    // A kind the program does not know lays nothing out, loads no picture and reports nothing,
    // even where a known kind would have complained.
    void unknownCaseKindChangesNothing_data() {
        // The document's names for the kinds are matched exactly: a null name, an English word and
        // a look-alike spelling all count as unknown.
        QTest::addColumn<QString>("caseKind");
        QTest::newRow("empty") << QString();
        QTest::newRow("English") << QStringLiteral("Normal");
        QTest::newRow("full-width katakana") << QStringLiteral("スリム1");
    }
    void unknownCaseKindChangesNothing() {
        QFETCH(QString, caseKind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picturePath = dir.filePath(QStringLiteral("card.bmp"));
        QVERIFY(patternImage(6, 4).save(picturePath, "BMP"));

        // Begins with a known kind, a picture and a centred title, so that there is a real layout
        // to lose. A refresh that cleared or moved anything would then differ from the snapshot.
        Bench bench(CaseKind::Slim1);
        bench.document.pictureFile = picturePath;
        bench.document.title = QStringLiteral("before");
        bench.document.titleAlign = 1;
        bench.refresh();
        const std::vector<PreviewControl> before = snapshot(bench.model);
        const QImage pictureBefore = bench.model.pictureImage();

        // Besides the kind, everything a layout would react to is changed. The missing font and
        // the missing picture would each bring a message if the refresh got that far.
        bench.document.caseKind = caseKind;
        bench.document.title = QStringLiteral("after");
        bench.document.titleAlign = 2;
        bench.document.standardFont = QStringLiteral("Not installed");
        bench.document.pictureFile = dir.filePath(QStringLiteral("missing.bmp"));
        // Copied after the edits, so the comparison also shows that the uninstalled standard font
        // was not replaced by the fallback.
        const LabelDocument document = bench.document;
        bench.messages.shown.clear();
        bench.refresh();

        QVERIFY(bench.messages.shown.isEmpty());
        QVERIFY(snapshot(bench.model) == before);
        QCOMPARE(bench.model.pictureImage(), pictureBefore);
        QCOMPARE(bench.document, document);
    }

    // A standard font that is not installed: one message for the setting that failed, which is
    // skipped; the document takes the fallback and the labels after it read that.
    void missingStandardFont_data() {
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("sealCount");
        QTest::newRow("Normal, two seals") << CaseKind::Normal << 2;
        QTest::newRow("Slim2, one seal") << CaseKind::Slim2 << 1;
    }
    // The first refresh gives the labels kDrawingFont. In the second, label 1 fails on the missing
    // font, reports it and puts the fallback into the document; the labels after it read the
    // fallback, which is installed. That is why several labels yield a single message.
    void missingStandardFont() {
        QFETCH(CaseKind, kind);
        QFETCH(int, sealCount);
        Bench bench(kind);
        bench.document.sealCount = qint16(sealCount);
        bench.refresh();
        QCOMPARE(bench.model.label(1).fontName, kDrawingFont);

        bench.document.standardFont = QStringLiteral("存在しない書体");
        // Size and text change together with the font name, to show that label 1 skips only the
        // name and still takes the settings that follow it.
        bench.document.standardSize = 14;
        bench.document.sideANr = QStringLiteral("dbx");
        bench.refresh();

        verifyFontErrors(bench.messages, 1);
        QCOMPARE(bench.document.standardFont, kDefaultFont);
        // Label1 is set first: it keeps its font, and takes every setting after the name.
        const PreviewControl& first = bench.model.label(1);
        QCOMPARE(first.fontName, kDrawingFont);
        QCOMPARE(first.fontSizePt, 14);
        QCOMPARE(first.text, QStringLiteral("Side A  / NR dbx"));
        for (int n : standardLabelsOf(kind, sealCount)) {
            if (n == 1)
                continue;
            QCOMPARE(bench.model.label(n).fontName, kDefaultFont);
            QCOMPARE(bench.model.label(n).fontSizePt, 14);
        }

        // The fallback is installed: the next refresh has nothing to say, and Label1 follows.
        bench.messages.shown.clear();
        bench.refresh();
        QVERIFY(bench.messages.shown.isEmpty());
        QCOMPARE(bench.model.label(1).fontName, kDefaultFont);
    }

    // Not even the fallback is installed: every label's font setting fails in turn, each with
    // its message, and each label keeps the font it had. Only standardFont changes in the
    // document.
    void fallbackFontMissingToo_data() {
        // One message for each label in use: the five common ones, two more for the sources except
        // on Slim2, and one for each seal. Slim2 with two seals makes 5 + 0 + 2 = 7.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("sealCount");
        QTest::addColumn<int>("messages");
        QTest::newRow("Normal, two seals") << CaseKind::Normal << 2 << 9;
        QTest::newRow("Normal, no seal") << CaseKind::Normal << 0 << 7;
        QTest::newRow("Slim1, one seal") << CaseKind::Slim1 << 1 << 8;
        QTest::newRow("Slim2, two seals") << CaseKind::Slim2 << 2 << 7;
        QTest::newRow("Slim2, no seal") << CaseKind::Slim2 << 0 << 5;
    }
    void fallbackFontMissingToo() {
        QFETCH(CaseKind, kind);
        QFETCH(int, sealCount);
        QFETCH(int, messages);
        // An empty catalogue. The title and song fonts are missing as well, but those are passed
        // over silently and do not add to the count.
        Bench bench(kind, {});
        bench.document.sealCount = qint16(sealCount);
        bench.document.standardSize = 13;
        // A marker no layout would write, set on all nine labels, hidden ones included, so any
        // font name written during the refresh is noticed.
        for (int n = 1; n <= 9; ++n)
            bench.model.label(n).fontName = QStringLiteral("as before");
        // Taken before the refresh, with the one field that may change already set to what it
        // should become.
        LabelDocument expected = bench.document;
        expected.standardFont = kDefaultFont;

        bench.refresh();

        verifyFontErrors(bench.messages, messages);
        QCOMPARE(bench.document, expected);
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(bench.model.label(n).fontName, QStringLiteral("as before"));
        for (int n : standardLabelsOf(kind, sealCount))
            QCOMPARE(bench.model.label(n).fontSizePt, 13);
    }

    // From the title on, a font that is not installed is passed over silently: the box keeps
    // its font, takes everything else, and the document keeps the name.
    void missingTextBoxFontIsSkippedSilently_data() { addGroups(); }
    // The first refresh puts kDrawingFont into the box. The second names a missing font next to a
    // new size and a new text, so the assertions can separate the one skipped setting from those
    // that still apply.
    void missingTextBoxFontIsSkippedSilently() {
        QFETCH(QString, group);
        const GroupFields& fields = groupNamed(group);
        Bench bench;
        bench.refresh();

        bench.document.*fields.font = QStringLiteral("Gone");
        bench.document.*fields.size = 15;
        bench.document.*fields.text = QStringLiteral("new text");
        bench.refresh();

        QVERIFY(bench.messages.shown.isEmpty());
        const PreviewControl& box = (bench.model.*fields.boxes)(TextAlign::Left);
        QCOMPARE(box.fontName, kDrawingFont);
        QCOMPARE(box.fontSizePt, 15);
        QCOMPARE(box.text, QStringLiteral("new text"));
        QCOMPARE(bench.document.*fields.font, QStringLiteral("Gone"));
    }

    // A size below one point cannot be set: the controls keep theirs, and the font message,
    // which names the font, does not come for it.
    void sizeBelowOnePointKeepsTheSize() {
        // The first refresh sets the sizes of a new label: 9 for the labels, 12 for the title and
        // 9 for the songs. The second asks for 0 and -4 and must leave them all standing.
        Bench bench;
        bench.document.sealCount = 2;
        bench.refresh();
        bench.document.standardSize = 0;
        bench.document.titleSize = -4;
        bench.document.sideASize = 0;
        // Shows that a refused size does not end the work on that box: its italic flag is still
        // taken.
        bench.document.sideAItalic = 1;
        bench.refresh();
        QVERIFY(bench.messages.shown.isEmpty());
        for (int n : standardLabelsOf(CaseKind::Normal, 2))
            QCOMPARE(bench.model.label(n).fontSizePt, 9);
        QCOMPARE(bench.model.titleBox(TextAlign::Left).fontSizePt, 12);
        QCOMPARE(bench.model.sideASongBox(TextAlign::Left).fontSizePt, 9);
        QVERIFY(bench.model.sideASongBox(TextAlign::Left).italic);
    }

    void pictureIsLoadedAtEveryRefresh() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("card.bmp"));
        QVERIFY(patternImage(7, 5).save(path, "BMP"));
        Bench bench;
        bench.document.pictureFile = path;
        bench.refresh();
        QVERIFY(bench.messages.shown.isEmpty());
        // Comparing QImages takes their pixel format into account, and a picture read from a file
        // may come back in another one. Converting first leaves only size and pixels to compare.
        QCOMPARE(bench.model.pictureImage().convertToFormat(QImage::Format_RGB32),
                 patternImage(7, 5));

        // The file is read again, not kept from the first time.
        QVERIFY(patternImage(3, 9).save(path, "BMP"));
        bench.refresh();
        QCOMPARE(bench.model.pictureImage().convertToFormat(QImage::Format_RGB32),
                 patternImage(3, 9));
    }

    // A picture that cannot be loaded: the message at every refresh, and the picture that was
    // there stays.
    void unloadablePictureKeepsTheLastOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // null: no such file
        QTest::newRow("missing") << QStringLiteral("missing.bmp") << QByteArray();
        // The contents begin with the two letters of a real bitmap, so the file has to be decoded
        // to find out that it is not one.
        QTest::newRow("not a picture")
            << QStringLiteral("text.bmp") << QByteArray("BM this is not a bitmap\r\n");
        // An empty but non-null array: the file is created with no bytes in it, unlike the first
        // row, whose file does not exist.
        QTest::newRow("empty file") << QStringLiteral("empty.bmp") << QByteArray("");
    }
    void unloadablePictureKeepsTheLastOne() {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString good = dir.filePath(QStringLiteral("good.bmp"));
        QVERIFY(patternImage(5, 5).save(good, "BMP"));
        const QString bad = dir.filePath(name);
        // Tests for null, not for empty; with isEmpty the zero-byte file would never be written
        // and the row would repeat the missing one.
        if (!contents.isNull())
            QVERIFY(writeBytes(bad, contents));

        Bench bench;
        bench.document.pictureFile = good;
        bench.refresh();
        bench.document.pictureFile = bad;
        for (int i = 0; i < 3; ++i)
            bench.refresh();

        // The refresh with the good picture reported nothing, so all three messages come from the
        // three refreshes after it, one each.
        QCOMPARE(bench.messages.shown.size(), 3);
        for (const MessageRequest& shown : bench.messages.shown)
            verifyMessage(shown, kApplicationTitle, kPictureMissingText);
        QCOMPARE(bench.model.pictureImage().convertToFormat(QImage::Format_RGB32),
                 patternImage(5, 5));
    }

    // With no earlier picture to keep, a failed load leaves the image null, and it still brings
    // the message.
    void pictureNeverLoadedStaysEmpty() {
        QTemporaryDir dir;
        Bench bench;
        bench.document.pictureFile = dir.filePath(QStringLiteral("missing.bmp"));
        bench.refresh();
        QCOMPARE(bench.messages.shown.size(), 1);
        QVERIFY(bench.model.pictureImage().isNull());
    }

    // An empty name is a choice of no picture, not a failed load: the earlier image is dropped and
    // nothing is reported, where a missing file would keep the image and complain.
    void emptyPictureNameEmptiesThePicture() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("card.bmp"));
        QVERIFY(patternImage(4, 4).save(path, "BMP"));
        Bench bench;
        bench.document.pictureFile = path;
        bench.refresh();
        QVERIFY(!bench.model.pictureImage().isNull());
        bench.document.pictureFile.clear();
        bench.refresh();
        QVERIFY(bench.model.pictureImage().isNull());
        QVERIFY(bench.messages.shown.isEmpty());
    }

    // The labels are laid out before the picture is loaded, and report first.
    void fontMessagesComeBeforeThePictures() {
        QTemporaryDir dir;
        // Only the fallback is installed. The standard font fails once and the later labels then
        // find kDefaultFont; the title and song fonts are missing too but stay silent. That leaves
        // one font message and one for the picture.
        Bench bench(CaseKind::Normal, {kDefaultFont});
        bench.document.standardFont = QStringLiteral("Gone");
        bench.document.pictureFile = dir.filePath(QStringLiteral("missing.bmp"));
        bench.refresh();
        QCOMPARE(bench.messages.shown.size(), 2);
        verifyMessage(bench.messages.shown[0], QStringLiteral("Font Error"), kFontErrorText);
        verifyMessage(bench.messages.shown[1], kApplicationTitle, kPictureMissingText);
    }

    // Each alignment shows its own box of the group and hides the other two.
    void alignmentShowsOneBox_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("align");
        for (const QString& group : kAlignmentGroups) {
            for (int align = 0; align < 3; ++align)
                QTest::addRow("%s %d", qPrintable(group), align) << group << align;
        }
    }
    void alignmentShowsOneBox() {
        QFETCH(QString, group);
        QFETCH(int, align);
        const GroupFields& fields = groupNamed(group);
        Bench bench;
        bench.document.*fields.align = qint16(align);
        bench.document.*fields.text = QStringLiteral("shown");
        bench.refresh();
        // Where a newly built model has its left box, before any layout. The shown box must have
        // moved away from there, which proves it was placed and not merely made visible.
        const RectMm place = (PreviewModel().*fields.boxes)(TextAlign::Left).box;
        for (int a = 0; a < 3; ++a) {
            const PreviewControl& box = (bench.model.*fields.boxes)(kAligns[a]);
            QCOMPARE(box.visible, a == align);
            if (a == align) {
                QCOMPARE(box.text, QStringLiteral("shown"));
                QVERIFY(!(box.box == place));
            } else {
                // Nothing was laid out in this model before, so a hidden box with text would mean
                // that the layout wrote to more than the box it shows.
                QVERIFY(box.text.isEmpty());
            }
        }
    }

    // Switching the alignment hides the box that showed; it keeps the text it held.
    void hiddenBoxKeepsItsText_data() { addGroups(); }
    // Shows the centre box first, then the left one. Only the box that is shown receives the new
    // text; the centre box is switched off and otherwise left as it was.
    void hiddenBoxKeepsItsText() {
        QFETCH(QString, group);
        const GroupFields& fields = groupNamed(group);
        Bench bench;
        bench.document.*fields.align = 1;
        bench.document.*fields.text = QStringLiteral("old text");
        bench.refresh();
        bench.document.*fields.align = 0;
        bench.document.*fields.text = QStringLiteral("new text");
        bench.refresh();
        const PreviewControl& left = (bench.model.*fields.boxes)(TextAlign::Left);
        const PreviewControl& centre = (bench.model.*fields.boxes)(TextAlign::Center);
        QVERIFY(left.visible);
        QCOMPARE(left.text, QStringLiteral("new text"));
        QVERIFY(!centre.visible);
        QCOMPARE(centre.text, QStringLiteral("old text"));
        QVERIFY(!(bench.model.*fields.boxes)(TextAlign::Right).visible);
    }

    // An alignment that names no box changes none of the three; the rest of the refresh runs.
    void unknownAlignmentChangesNoBox_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("align");
        for (const QString& group : kAlignmentGroups) {
            // The values just outside the range on both sides, and the largest the 16-bit field
            // can hold.
            for (int align : {3, -1, 32767})
                QTest::addRow("%s %d", qPrintable(group), align) << group << align;
        }
    }
    // The first refresh shows the right box, so the group has a visible box that a wrong fallback
    // to left or a blanket hiding would disturb.
    void unknownAlignmentChangesNoBox() {
        QFETCH(QString, group);
        QFETCH(int, align);
        const GroupFields& fields = groupNamed(group);
        Bench bench;
        bench.document.*fields.align = 2;
        bench.document.*fields.text = QStringLiteral("before");
        bench.refresh();
        // Holds copies, not references: the second refresh works on the same controls, and
        // references would compare them with themselves.
        std::vector<PreviewControl> before;
        for (TextAlign a : kAligns)
            before.push_back((bench.model.*fields.boxes)(a));

        bench.document.*fields.align = qint16(align);
        bench.document.*fields.text = QStringLiteral("after");
        bench.document.*fields.size = 20;
        // The new kind of card would move the group's boxes if they were laid out at all. Label 1
        // at 30.5 mm with its new text shows that the rest of the Slim1 layout did run.
        bench.document.caseKind = case_kind::kSlim1;
        bench.document.sideANr = QStringLiteral("dbx");
        bench.refresh();

        for (std::size_t i = 0; i < 3; ++i)
            QVERIFY((bench.model.*fields.boxes)(kAligns[i]) == before[i]);
        QCOMPARE(bench.model.label(1).text, QStringLiteral("Side A  / NR dbx"));
        QCOMPARE(bench.model.label(1).box.topMm, 30.5);
    }

    void sealLabels_data() {
        // Only exactly 1 and exactly 2 show anything. Three is not taken as at least two: it hides
        // both labels, as minus one does.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<int>("sealCount");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("lower");
        QTest::newRow("none") << CaseKind::Normal << 0 << false << false;
        QTest::newRow("one") << CaseKind::Normal << 1 << true << false;
        QTest::newRow("two") << CaseKind::Normal << 2 << true << true;
        QTest::newRow("three") << CaseKind::Normal << 3 << false << false;
        QTest::newRow("minus one") << CaseKind::Normal << -1 << false << false;
        QTest::newRow("Slim1 two") << CaseKind::Slim1 << 2 << true << true;
        QTest::newRow("Slim2 two") << CaseKind::Slim2 << 2 << true << true;
        QTest::newRow("Slim2 one") << CaseKind::Slim2 << 1 << true << false;
    }
    void sealLabels() {
        QFETCH(CaseKind, kind);
        QFETCH(int, sealCount);
        QFETCH(bool, upper);
        QFETCH(bool, lower);
        Bench bench(kind);
        // Both labels are shown first, so that a row expecting them hidden proves they were
        // switched off and not just never switched on.
        bench.document.sealCount = 2;
        bench.refresh();
        bench.document.sealCount = qint16(sealCount);
        bench.document.title = QStringLiteral("Mix");
        bench.refresh();
        QCOMPARE(bench.model.label(8).visible, upper);
        QCOMPARE(bench.model.label(9).visible, lower);
        if (upper) {
            QCOMPARE(bench.model.label(8).box.topMm, 0.0);
            QCOMPARE(bench.model.label(8).text, QStringLiteral("Mix"));
        }
        if (lower) {
            QCOMPARE(bench.model.label(9).box.topMm, cardGeometry(kind).bottomMm + 0.5);
            QCOMPARE(bench.model.label(9).text, QStringLiteral("Mix"));
        }
    }

    void sidePrefix_data() {
        // The prefix goes in front of the whole title, so only its first line carries it; the line
        // after the break stays as it is.
        QTest::addColumn<int>("showSidePrefix");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("off") << 0 << "Summer\r\n1995"
                             << "Summer\r\n1995";
        QTest::newRow("on") << 1 << "A: Summer\r\n1995"
                            << "B: Summer\r\n1995";
    }
    void sidePrefix() {
        QFETCH(int, showSidePrefix);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        Bench bench;
        bench.document.sealCount = 2;
        bench.document.showSidePrefix = qint16(showSidePrefix);
        bench.document.title = QStringLiteral("Summer\r\n1995");
        bench.refresh();
        QCOMPARE(bench.model.label(8).text, upper);
        QCOMPARE(bench.model.label(9).text, lower);
        // The title box shows the title alone.
        QCOMPARE(bench.model.titleBox(TextAlign::Left).text, bench.document.title);
    }

    // The frame lines take the border style; the guide lines stay solid. A value below 1 is no
    // style at all and leaves the frame as it was.
    void borderStyle_data() {
        // From 6 upwards the frame is invisible, however large the number. The rows for 0 and -1
        // expect dash-dot because the test sets style 4 before applying the row's value.
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<LineStyle>("expected");
        QTest::newRow("1 solid") << 1 << LineStyle::Solid;
        QTest::newRow("2 dashed") << 2 << LineStyle::Dash;
        QTest::newRow("3 dotted") << 3 << LineStyle::Dot;
        QTest::newRow("4 dash-dot") << 4 << LineStyle::DashDot;
        QTest::newRow("5 dash-dot-dot") << 5 << LineStyle::DashDotDot;
        QTest::newRow("6 transparent") << 6 << LineStyle::Invisible;
        QTest::newRow("7") << 7 << LineStyle::Invisible;
        QTest::newRow("32767") << 32767 << LineStyle::Invisible;
        QTest::newRow("0 keeps") << 0 << LineStyle::DashDot;
        QTest::newRow("-1 keeps") << -1 << LineStyle::DashDot;
    }
    void borderStyle() {
        QFETCH(int, borderStyle);
        QFETCH(LineStyle, expected);
        Bench bench(CaseKind::Slim1);
        // Gives the frame a style that differs from the solid guide lines, so keeping the old
        // style can be told from falling back to solid.
        bench.document.borderStyle = 4;
        bench.refresh();
        bench.document.borderStyle = qint16(borderStyle);
        bench.refresh();
        QVERIFY(bench.messages.shown.isEmpty());
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(bench.model.line(n).lineStyle, expected);
        for (int n = 8; n <= 11; ++n)
            QCOMPARE(bench.model.line(n).lineStyle, LineStyle::Solid);
    }

    // The filler covers the spine above a lowered title, 0.1 mm into the title box, whose
    // bottom stays where it was.
    void titleOffset_data() {
        // With an offset of 9 on a Normal card the title runs from 21.5 + 9 = 30.5 to 33.5 and the
        // filler from 21.5 to 30.6. At 40 the title's top stops at the spine's bottom, 33.5,
        // leaving no height. Rows without a filler carry zeros for its edges, which are not
        // compared.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<float>("offset");
        QTest::addColumn<bool>("filler");
        QTest::addColumn<double>("fillerTop");
        QTest::addColumn<double>("fillerBottom");
        QTest::addColumn<double>("titleTop");
        QTest::addColumn<double>("titleBottom");
        QTest::newRow("Normal 0") << CaseKind::Normal << 0.0f << false << 0.0 << 0.0 << 21.5
                                  << 33.5;
        QTest::newRow("Normal 9") << CaseKind::Normal << 9.0f << true << 21.5 << 30.6 << 30.5
                                  << 33.5;
        QTest::newRow("Normal 2.5")
            << CaseKind::Normal << 2.5f << true << 21.5 << 24.1 << 24.0 << 33.5;
        QTest::newRow("Slim1 9") << CaseKind::Slim1 << 9.0f << true << 20.5 << 29.6 << 29.5 << 29.5;
        QTest::newRow("Slim2 0") << CaseKind::Slim2 << 0.0f << false << 0.0 << 0.0 << 5.5 << 14.5;
        QTest::newRow("Slim2 9") << CaseKind::Slim2 << 9.0f << true << 5.5 << 14.6 << 14.5 << 14.5;
        // Only a file can hold these: the spine is filled and the title sits at its bottom, or
        // the title stays in the spine.
        QTest::newRow("Normal 40")
            << CaseKind::Normal << 40.0f << true << 21.5 << 33.6 << 33.5 << 33.5;
        QTest::newRow("Normal -3")
            << CaseKind::Normal << -3.0f << false << 0.0 << 0.0 << 21.5 << 33.5;
    }
    void titleOffset() {
        QFETCH(CaseKind, kind);
        QFETCH(float, offset);
        QFETCH(bool, filler);
        QFETCH(double, fillerTop);
        QFETCH(double, fillerBottom);
        QFETCH(double, titleTop);
        QFETCH(double, titleBottom);
        Bench bench(kind);
        bench.document.titleBackColor = 0x00336699;
        // An earlier offset puts the filler on show and lowers the title. The second refresh must
        // start from the geometry again: offsets that added up, or a filler left visible, would
        // fail the rows for 0 and -3.
        bench.document.titleOffset = 5;
        bench.refresh();
        bench.document.titleOffset = offset;
        bench.refresh();

        const PreviewControl& damy = bench.model.filler();
        QCOMPARE(damy.visible, filler);
        if (filler) {
            QCOMPARE(damy.backColor, 0x00336699u);
            QCOMPARE(damy.box.leftMm, 10.5);
            QCOMPARE(damy.box.widthMm, 101.0);
            QVERIFY(near(damy.box.topMm, fillerTop));
            QVERIFY2(near(damy.box.bottomMm(), fillerBottom),
                     QByteArray::number(damy.box.bottomMm()));
        }
        const PreviewControl& title = bench.model.titleBox(TextAlign::Left);
        QCOMPARE(title.backColor, 0x00336699u);
        QVERIFY(near(title.box.topMm, titleTop));
        QVERIFY(near(title.box.bottomMm(), titleBottom));
        // A value beyond the spine is limited only in the drawing; the document keeps the number
        // it was given.
        QCOMPARE(bench.document.titleOffset, offset);
    }

    // The date lines move into the song panel and take the sources; the source labels hide
    // where they were and come back on the next Normal card.
    void normalToSlim2AndBack() {
        // One model goes through Normal, Slim2 and Normal again, with side A's source changed on
        // the way, so a leftover from either layout would show.
        Bench bench;
        bench.document.sideASource = QStringLiteral("CD");
        bench.document.sideBSource = QStringLiteral("LP");
        bench.refresh();
        QCOMPARE(bench.model.label(6).text, QStringLiteral("Source  CD"));
        QCOMPARE(bench.model.label(4).box.topMm, 10.5);

        bench.document.caseKind = case_kind::kSlim2;
        bench.document.sideASource = QStringLiteral("FM");
        bench.refresh();
        // The hidden source labels keep the 15.5 mm and the text of the Normal card. Label 6 still
        // says CD although the document now says FM, which appears in the date line instead.
        for (int n : {6, 7}) {
            QVERIFY(!bench.model.label(n).visible);
            QCOMPARE(bench.model.label(n).box.topMm, 15.5);
        }
        QCOMPARE(bench.model.label(6).text, QStringLiteral("Source  CD"));
        QCOMPARE(bench.model.label(4).text, QStringLiteral("Date 02-09-2024 / FM"));
        QCOMPARE(bench.model.label(5).text, QStringLiteral("Date 02-09-2024 / LP"));
        QCOMPARE(bench.model.label(4).box.topMm, 25.5);

        // Going back must turn the labels visible again, bring them up to date with FM, take the
        // source out of the date line and move that line from 25.5 back to 10.5 mm.
        bench.document.caseKind = case_kind::kNormal;
        bench.refresh();
        for (int n : {6, 7}) {
            QVERIFY(bench.model.label(n).visible);
            QCOMPARE(bench.model.label(n).box.topMm, 15.5);
        }
        QCOMPARE(bench.model.label(6).text, QStringLiteral("Source  FM"));
        QCOMPARE(bench.model.label(7).text, QStringLiteral("Source  LP"));
        QCOMPARE(bench.model.label(4).text, QStringLiteral("Date  02-09-2024"));
        QCOMPARE(bench.model.label(4).box.topMm, 10.5);
        QVERIFY(bench.messages.shown.isEmpty());
    }

    // Each layout lays out its own card whatever caseKind says; refreshPreview is what picks.
    void layoutsLayOutTheirOwnCard() {
        Bench bench;
        bench.model.picture().box.heightMm = 43;
        layoutSlim1Preview(bench.model, bench.document, {bench.fonts, bench.messages});
        QCOMPARE(bench.model.line(4).line, (SegmentMm{{10, 75}, {112, 75}}));
        layoutSlim2Preview(bench.model, bench.document, {bench.fonts, bench.messages});
        QVERIFY(!bench.model.label(6).visible);
        layoutNormalPreview(bench.model, bench.document, {bench.fonts, bench.messages});
        QCOMPARE(bench.model.line(4).line, (SegmentMm{{10, 98}, {112, 98}}));
        QVERIFY(bench.model.label(6).visible);
    }
};

// Supplies main with the Qt application the tests run in. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestPreviewLayout)
#include "tst_preview_layout.moc"
