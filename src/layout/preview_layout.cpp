// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_layout.h"

#include "layout/font_fallback.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "platform/picture_loader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace plimo {

namespace {

// The preview has seven frame-line controls and four guide-line controls, whatever the card has.
constexpr std::size_t kFrameLineControls = 7;
constexpr std::size_t kGuideLineControls = 4;
// On screen the upper seal label stands above the card and the lower one just under it, so that
// the window need not be taller than the card and one label.
constexpr double kSealLabelTopMm = 0;
constexpr double kSealLabelGapMm = 0.5;
constexpr double kSealLabelWidthMm = 100;
// The filler reaches this far into the lowered title box, so that no white seam shows between
// them.
constexpr double kFillerOverlapMm = 0.1;

// The bottom edge is drawn twice on a card with one fold fewer, so every frame-line control
// always has a line of the card.
std::vector<SegmentMm> frameLineControls(const CardGeometry& card) {
    std::vector<SegmentMm> lines = card.frameLines;
    const auto bottomEdge = std::find_if(lines.begin(), lines.end(), [&](const SegmentMm& s) {
        return s.from.yMm == card.bottomMm && s.to.yMm == card.bottomMm;
    });
    const SegmentMm edge = *bottomEdge;
    lines.insert(bottomEdge + 1, kFrameLineControls - lines.size(), edge);
    return lines;
}

// The side divider of the songs ends at the fold above the illustration panel, which the
// picture box covers; a card with fewer guide lines draws its last one twice.
std::vector<SegmentMm> guideLineControls(const CardGeometry& card) {
    std::vector<SegmentMm> lines = card.guideLines;
    for (SegmentMm& s : lines) {
        const bool divider = s.from.xMm == card.sideDividerXMm && s.to.xMm == card.sideDividerXMm;
        if (divider && s.to.yMm == card.bottomMm)
            s.to.yMm = card.illustrationPanel.topMm;
    }
    lines.resize(kGuideLineControls, lines.back());
    return lines;
}

bool fontSizeApplies(qint16 sizePt) {
    return sizePt >= 1;
}

// The title dialog keeps the offset within the spine; one from a file that leaves it is shown
// at the nearest end, so the title never covers the rows around the spine.
double shownTitleOffset(float titleOffset, const CardGeometry& card) {
    if (!std::isfinite(titleOffset))
        return 0;
    return std::clamp(double(titleOffset), 0.0, card.titleBox.previewHeightMm);
}

struct TextStyle {
    const QString& fontName;
    qint16 sizePt;
    bool bold;
    bool italic;
    ColorValue color;
};

// The three boxes of an alignment group, by alignment.
using AlignedBoxes = std::function<PreviewControl&(TextAlign)>;

class PreviewLayout {
public:
    PreviewLayout(PreviewModel& model, LabelDocument& document, const PreviewServices& services,
                  const CardGeometry& card)
        : model_(model), document_(document), services_(services), card_(card) {}

    // The order decides what a failure reaches: the font messages of the labels come before
    // the picture's, and from the picture on nothing that fails is reported but the picture.
    void run() {
        setFrameLineStyle();
        placeLines();
        placeStandardLabels();
        placeSealLabels();
        placePicture();
        reloadPicture();
        placeFiller();
        placeTitle();
        placeSongs(
            document_.sideAAlign,
            [this](TextAlign a) -> PreviewControl& { return model_.sideASongBox(a); },
            card_.sideASongBox, songStyleA(), document_.sideASongs);
        placeSongs(
            document_.sideBAlign,
            [this](TextAlign a) -> PreviewControl& { return model_.sideBSongBox(a); },
            card_.sideBSongBox, songStyleB(), document_.sideBSongs);
    }

private:
    // The frame lines take the border style; the guide lines are never touched and stay solid.
    void setFrameLineStyle() {
        // A style below 1 is no style: the lines keep the one they had.
        const std::optional<LineStyle> style = borderLineStyle(document_.borderStyle);
        if (!style)
            return;
        for (int n = 1; n <= int(kFrameLineControls); ++n)
            model_.line(n).lineStyle = *style;
    }

    void placeLines() {
        const std::vector<SegmentMm> frame = frameLineControls(card_);
        for (std::size_t i = 0; i < frame.size(); ++i)
            model_.line(int(i) + 1).line = frame[i];
        const std::vector<SegmentMm> guides = guideLineControls(card_);
        for (std::size_t i = 0; i < guides.size(); ++i)
            model_.line(int(kFrameLineControls + i) + 1).line = guides[i];
    }

    // In the order the labels have always been set, the headings first: a standard font that
    // fails is reported at the first label, and the later ones get the fallback.
    void placeStandardLabels() {
        const double sideWidth = card_.sideASongBox.widthMm;
        placeStandardLabel(model_.label(1), card_.sideAHeader, sideWidth,
                           sideHeaderText(QLatin1Char('A'), document_.sideANr));
        placeStandardLabel(model_.label(2), card_.sideBHeader, sideWidth,
                           sideHeaderText(QLatin1Char('B'), document_.sideBNr));
        // The tape line is centred across the whole width of the card.
        placeStandardLabel(model_.label(3), card_.tapeLine, card_.titleBox.widthMm,
                           tapeLineText(document_.tapeBias, document_.tapeTime));
        if (card_.sideADateSourceLine) {
            placeStandardLabel(model_.label(4), *card_.sideADateSourceLine, sideWidth,
                               dateSourceLineText(document_.sideADate, document_.sideASource));
            placeStandardLabel(model_.label(5), *card_.sideBDateSourceLine, sideWidth,
                               dateSourceLineText(document_.sideBDate, document_.sideBSource));
            // Left where they were: the sources share the date lines on this card.
            model_.label(6).visible = false;
            model_.label(7).visible = false;
            return;
        }
        placeStandardLabel(model_.label(4), *card_.sideADateLine, sideWidth,
                           dateLineText(document_.sideADate));
        placeStandardLabel(model_.label(5), *card_.sideBDateLine, sideWidth,
                           dateLineText(document_.sideBDate));
        model_.label(6).visible = true;
        model_.label(7).visible = true;
        placeStandardLabel(model_.label(6), *card_.sideASourceLine, sideWidth,
                           sourceLineText(document_.sideASource));
        placeStandardLabel(model_.label(7), *card_.sideBSourceLine, sideWidth,
                           sourceLineText(document_.sideBSource));
    }

    void placeSealLabels() {
        PreviewControl& upper = model_.label(8);
        PreviewControl& lower = model_.label(9);
        upper.visible = false;
        lower.visible = false;
        const qint16 count = document_.sealCount;
        if (count != 1 && count != 2)
            return;
        placeStandardLabel(upper, {card_.sealLabelA.xMm, kSealLabelTopMm}, kSealLabelWidthMm,
                           sealLabelText(document_, QLatin1Char('A')));
        upper.visible = true;
        if (count != 2)
            return;
        placeStandardLabel(lower, {card_.sealLabelB.xMm, card_.bottomMm + kSealLabelGapMm},
                           kSealLabelWidthMm, sealLabelText(document_, QLatin1Char('B')));
        lower.visible = true;
    }

    // refreshPreview has set the height.
    void placePicture() {
        RectMm& box = model_.picture().box;
        box.leftMm = card_.illustrationBox.leftMm;
        box.topMm = card_.illustrationBox.topMm;
    }

    // The file is opened again at every refresh, so a picture that went away is told at every
    // refresh while it is gone.
    void reloadPicture() {
        PictureLoad load = plimo::loadPicture(document_.pictureFile);
        switch (load.status) {
        case PictureLoad::Status::Loaded:
            model_.pictureImage() = std::move(load.image);
            return;
        case PictureLoad::Status::Empty:
            model_.pictureImage() = QImage();
            return;
        case PictureLoad::Status::Failed:
            services_.messages.show(
                {kApplicationTitle,
                 QCoreApplication::translate("plimo::PreviewLayout",
                                             ".BMP ファイルが見つかりませんでした."),
                 MessageIcon::None, MessageButtons::Ok});
            return;
        }
    }

    // The filler paints the part of the spine above a lowered title box.
    void placeFiller() {
        PreviewControl& filler = model_.filler();
        const double offset = shownTitleOffset(document_.titleOffset, card_);
        if (offset <= 0) {
            filler.visible = false;
            return;
        }
        filler.visible = true;
        filler.backColor = document_.titleBackColor;
        filler.box = {card_.spineFill.leftMm, card_.spineFill.topMm, card_.spineFill.widthMm,
                      offset + kFillerOverlapMm};
    }

    void placeTitle() {
        PreviewControl* box =
            showAligned(document_.titleAlign,
                        [this](TextAlign a) -> PreviewControl& { return model_.titleBox(a); });
        if (!box)
            return;
        const TextBoxMm place = card_.titleBoxAt(shownTitleOffset(document_.titleOffset, card_));
        box->box = {place.leftMm, place.topMm, place.widthMm, place.previewHeightMm};
        applyTextBoxStyle(*box, {document_.titleFont, document_.titleSize, document_.titleBold != 0,
                                 document_.titleItalic != 0, document_.titleForeColor});
        box->backColor = document_.titleBackColor;
        box->text = document_.title;
    }

    // The song boxes keep the white they were built with.
    void placeSongs(qint16 align, const AlignedBoxes& boxes, const TextBoxMm& place,
                    const TextStyle& style, const QString& songs) {
        PreviewControl* box = showAligned(align, boxes);
        if (!box)
            return;
        box->box = {place.leftMm, place.topMm, place.widthMm, place.previewHeightMm};
        applyTextBoxStyle(*box, style);
        box->text = songs;
    }

    TextStyle songStyleA() const {
        return {document_.sideAFont, document_.sideASize, document_.sideABold != 0,
                document_.sideAItalic != 0, document_.sideAColor};
    }
    TextStyle songStyleB() const {
        return {document_.sideBFont, document_.sideBSize, document_.sideBBold != 0,
                document_.sideBItalic != 0, document_.sideBColor};
    }

    // Shows the box of the group that the alignment names and hides the other two; an alignment
    // that names none changes none of them. The hidden boxes keep what they hold.
    static PreviewControl* showAligned(qint16 align, const AlignedBoxes& boxes) {
        if (align < 0 || align > 2)
            return nullptr;
        for (int a = 0; a < 3; ++a)
            boxes(TextAlign(a)).visible = a == align;
        return &boxes(TextAlign(align));
    }

    void placeStandardLabel(PreviewControl& label, PointMm anchor, double widthMm,
                            const QString& caption) {
        label.box.leftMm = anchor.xMm;
        label.box.topMm = anchor.yMm;
        label.box.widthMm = widthMm;
        applyStandardFontName(label);
        if (fontSizeApplies(document_.standardSize))
            label.fontSizePt = document_.standardSize;
        label.bold = document_.standardBold != 0;
        label.italic = document_.standardItalic != 0;
        label.foreColor = document_.standardColor;
        label.text = caption;
    }

    // A standard font that is not installed is reported and replaced in the document, so that
    // the labels after this one, and the saved label, get one that is; this label keeps the
    // font it had until the next refresh.
    void applyStandardFontName(PreviewControl& label) {
        if (keepInstalledFont(document_.standardFont, services_.fonts, services_.messages))
            label.fontName = document_.standardFont;
    }

    // From the title on, a setting that cannot be applied is passed over without a word.
    void applyTextBoxStyle(PreviewControl& box, const TextStyle& style) const {
        if (services_.fonts.isInstalled(style.fontName))
            box.fontName = style.fontName;
        if (fontSizeApplies(style.sizePt))
            box.fontSizePt = style.sizePt;
        box.bold = style.bold;
        box.italic = style.italic;
        box.foreColor = style.color;
    }

    PreviewModel& model_;
    LabelDocument& document_;
    const PreviewServices& services_;
    const CardGeometry& card_;
};

void layoutPreview(PreviewModel& model, LabelDocument& document, const PreviewServices& services,
                   CaseKind kind) {
    PreviewLayout(model, document, services, cardGeometry(kind)).run();
}

} // namespace

void refreshPreview(PreviewModel& model, LabelDocument& document, const PreviewServices& services) {
    const CardGeometry* card = findCardGeometry(document.caseKind);
    if (!card)
        return;
    model.picture().box.heightMm = card->illustrationBox.heightMm;
    switch (card->kind) {
    case CaseKind::Normal:
        layoutNormalPreview(model, document, services);
        return;
    case CaseKind::Slim1:
        layoutSlim1Preview(model, document, services);
        return;
    case CaseKind::Slim2:
        layoutSlim2Preview(model, document, services);
        return;
    }
}

void layoutNormalPreview(PreviewModel& model, LabelDocument& document,
                         const PreviewServices& services) {
    layoutPreview(model, document, services, CaseKind::Normal);
}

void layoutSlim1Preview(PreviewModel& model, LabelDocument& document,
                        const PreviewServices& services) {
    layoutPreview(model, document, services, CaseKind::Slim1);
}

void layoutSlim2Preview(PreviewModel& model, LabelDocument& document,
                        const PreviewServices& services) {
    layoutPreview(model, document, services, CaseKind::Slim2);
}

} // namespace plimo
