// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "geometry_strings.h"
#include "label_samples.h"
#include "layout/preview_model.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <vector>

// What the preview tests share: a new label, and a whole snapshot of the preview's controls.
namespace plimo::test {

inline LabelDocument newLabel() {
    return newLabel(QDate(2024, 2, 9));
}

// A family that draws here, for labels that must show real glyphs.
inline const QString kDrawingFont = QStringLiteral("IPAGothic");

inline std::vector<PreviewControl> snapshot(const PreviewModel& model) {
    std::vector<PreviewControl> controls;
    for (const PreviewControl* control : model.controls())
        controls.push_back(*control);
    return controls;
}

// Each pixel a colour of its own, so a pixel on screen names the picture pixel it shows.
inline QImage patternImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, 200));
    }
    return image;
}

} // namespace plimo::test
