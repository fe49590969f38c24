// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/card_geometry.h"
#include "platform/line_style.h"

#include <QImage>
#include <QString>

#include <array>

namespace plimo {

enum class TextAlign { Left, Center, Right };

// One control of the preview, as the window would hold it. The layout sets these properties, the
// preview widget paints them; a property that a layout step fails to set keeps its old value.
struct PreviewControl {
    enum class Kind { Line, Label, TextBox, Picture };

    QString name; // "Line1", "Label3", "txtTC", "Picture1", "lblDamy"
    Kind kind = Kind::Label;
    bool visible = true;
    bool enabled = true; // a disabled control takes no clicks
    SegmentMm line;      // lines only
    LineStyle lineStyle = LineStyle::Solid;
    RectMm box; // every other kind
    TextAlign align = TextAlign::Left;
    QString fontName;
    int fontSizePt = 9;
    bool bold = false;
    bool italic = false;
    quint32 foreColor = 0x80000008; // window text
    quint32 backColor = 0x00FFFFFF;
    QString text; // caption of a label, contents of a text box

    bool operator==(const PreviewControl&) const = default;
};

// The retained controls of the preview. Each kind of control sits in its own block, and the
// blocks are painted in this order: lines, labels (lblDamy with them), text boxes, the picture.
class PreviewModel {
public:
    // The controls as the main window is built with them, before the first refresh lays them
    // out.
    PreviewModel();

    PreviewControl& line(int number) { return lines_[std::size_t(number - 1)]; }   // Line1..11
    PreviewControl& label(int number) { return labels_[std::size_t(number - 1)]; } // Label1..9
    PreviewControl& filler() { return filler_; }                                   // lblDamy
    // The title group: txtT, txtTC, txtTR; side A: txtA, txtAC, txtAR; side B: txtB, txtBC, txtBR.
    PreviewControl& titleBox(TextAlign align) { return textBoxes_[std::size_t(align)]; }
    PreviewControl& sideASongBox(TextAlign align) { return textBoxes_[3 + std::size_t(align)]; }
    PreviewControl& sideBSongBox(TextAlign align) { return textBoxes_[6 + std::size_t(align)]; }
    PreviewControl& picture() { return picture_; }
    // What Picture1 shows, at its own pixel size from its top-left corner.
    QImage& pictureImage() { return pictureImage_; }
    const QImage& pictureImage() const { return pictureImage_; }

    // Every control, in painting order.
    std::array<const PreviewControl*, 31> controls() const;
    const PreviewControl* find(const QString& name) const;
    PreviewControl* find(const QString& name);

private:
    std::array<PreviewControl, 11> lines_;
    std::array<PreviewControl, 9> labels_;
    PreviewControl filler_;
    std::array<PreviewControl, 9> textBoxes_;
    PreviewControl picture_;
    QImage pictureImage_;
};

} // namespace plimo
