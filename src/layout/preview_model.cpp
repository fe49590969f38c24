// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_model.h"

#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/units.h"

#include <utility>

namespace plimo {

namespace {

// The fixed heights of the one-line labels: the headings, the tape line and the seal labels are
// one pixel taller than the date and source lines.
constexpr double kTallLabelTwips = 255;
constexpr double kShortLabelTwips = 252;
// What the controls are built with. Nothing shows them in these places: the first refresh lays
// them out on the card.
constexpr double kBuiltWidthMm = 50;
constexpr double kBuiltTextBoxHeightMm = 10;

PreviewControl control(const QString& name, PreviewControl::Kind kind) {
    PreviewControl c;
    c.name = name;
    c.kind = kind;
    c.fontName = kDefaultFont;
    return c;
}

QString numbered(const char* prefix, int number) {
    return QLatin1String(prefix) + QString::number(number);
}

} // namespace

PreviewModel::PreviewModel() {
    for (int i = 0; i < int(lines_.size()); ++i)
        lines_[std::size_t(i)] = control(numbered("Line", i + 1), PreviewControl::Kind::Line);

    for (int i = 0; i < int(labels_.size()); ++i) {
        const int number = i + 1;
        PreviewControl& label = labels_[std::size_t(i)];
        label = control(numbered("Label", number), PreviewControl::Kind::Label);
        const bool shortLabel = number >= 4 && number <= 7;
        label.box = {0, 0, kBuiltWidthMm,
                     units::twipsToMm(shortLabel ? kShortLabelTwips : kTallLabelTwips)};
    }
    labels_[2].align = TextAlign::Center;
    labels_[7].text = QStringLiteral("S1");
    labels_[8].text = QStringLiteral("S2");

    filler_ = control(QStringLiteral("lblDamy"), PreviewControl::Kind::Label);
    filler_.enabled = false;
    filler_.box = {0, 0, kBuiltWidthMm, 0};

    static const char* const textBoxNames[] = {"txtT",  "txtTC", "txtTR", "txtA", "txtAC",
                                               "txtAR", "txtB",  "txtBC", "txtBR"};
    static const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (std::size_t i = 0; i < textBoxes_.size(); ++i) {
        PreviewControl& box = textBoxes_[i];
        box = control(QLatin1String(textBoxNames[i]), PreviewControl::Kind::TextBox);
        box.align = aligns[i % 3];
        // Only the left-aligned box of each group shows until the alignment picks another.
        box.visible = box.align == TextAlign::Left;
        box.box = {0, 0, kBuiltWidthMm, kBuiltTextBoxHeightMm};
    }

    picture_ = control(QStringLiteral("Picture1"), PreviewControl::Kind::Picture);
    const RectMm& illustration = cardGeometry(CaseKind::Normal).illustrationBox;
    picture_.box = {0, 0, illustration.widthMm, illustration.heightMm};
}

std::array<const PreviewControl*, 31> PreviewModel::controls() const {
    std::array<const PreviewControl*, 31> all{};
    std::size_t next = 0;
    for (const PreviewControl& c : lines_)
        all[next++] = &c;
    for (const PreviewControl& c : labels_)
        all[next++] = &c;
    all[next++] = &filler_;
    for (const PreviewControl& c : textBoxes_)
        all[next++] = &c;
    all[next++] = &picture_;
    return all;
}

const PreviewControl* PreviewModel::find(const QString& name) const {
    for (const PreviewControl* c : controls()) {
        if (c->name == name)
            return c;
    }
    return nullptr;
}

PreviewControl* PreviewModel::find(const QString& name) {
    return const_cast<PreviewControl*>(std::as_const(*this).find(name));
}

} // namespace plimo
