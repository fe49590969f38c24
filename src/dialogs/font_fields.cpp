// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_fields.h"

#include "dialogs/font_size_box.h"
#include "layout/font_fallback.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "platform/system_colors.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace plimo {

namespace {

// The font dialog lists the printer's fonts (2) and shows a Help button (4).
constexpr int kFontDialogFlags = 6;
// The colour dialog opens on the given colour (1) and keeps its custom colours closed (4).
constexpr int kColorDialogFlags = 5;

QString badSizeText() {
    return QCoreApplication::translate("plimo::FontFields",
                                       "ｻｲｽﾞには 1 から %1 までの数を入力してください。")
        .arg(kLargestFontSize);
}

} // namespace

FontFields::FontFields(const Controls& controls, CommonDialogBackend& dialogs, QObject* parent)
    : QObject(parent), controls_(controls), dialog_(dialogs), sampleFont_(controls.sample->font()) {
    // Only what the user types or ticks reaches the sample here; the load and the font button
    // set the sample themselves, in their own order. A name being typed is shown as it stands,
    // without asking whether it is installed.
    connect(controls_.fontName, &QLineEdit::textEdited, this, [this](const QString& name) {
        sampleFont_.setFamily(name);
        showSampleFont();
    });
    connect(controls_.size, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (fontSizeToStore(text))
            setSampleSize(*typedFontSize(text));
    });
    connect(controls_.bold, &QCheckBox::clicked, this, [this](bool ticked) {
        sampleFont_.setBold(ticked);
        showSampleFont();
    });
    connect(controls_.italic, &QCheckBox::clicked, this, [this](bool ticked) {
        sampleFont_.setItalic(ticked);
        showSampleFont();
    });
}

void FontFields::setSampleForeColor(ColorValue color) {
    foreColor_ = color;
    showSampleColors();
}

void FontFields::setSampleBackColor(ColorValue color) {
    backColor_ = color;
    showSampleColors();
}

void FontFields::setSampleFontName(QString& documentFont, const FontCatalogue& fonts,
                                   MessageSink& messages) {
    keepInstalledFont(documentFont, fonts, messages);
    sampleFont_.setFamily(documentFont);
    showSampleFont();
}

void FontFields::setSampleSize(double points) {
    sampleFont_.setPixelSize(std::max(1, qRound(units::pointsToScreenDots(points))));
    showSampleFont();
}

void FontFields::setSampleStyle(bool bold, bool italic) {
    sampleFont_.setBold(bold);
    sampleFont_.setItalic(italic);
    showSampleFont();
}

void FontFields::chooseFont(qint16 storedSize) {
    dialog_.flags = kFontDialogFlags;
    dialog_.fontName = controls_.fontName->text();
    const QString sizeText = controls_.size->text();
    dialog_.fontSize = fontSizeToStore(sizeText) ? float(*typedFontSize(sizeText)) : storedSize;
    dialog_.fontBold = controls_.bold->isChecked();
    dialog_.fontItalic = controls_.italic->isChecked();
    if (!dialog_.showFont())
        return;
    controls_.fontName->setText(dialog_.fontName);
    controls_.size->setText(fontSizeText(dialog_.fontSize));
    controls_.bold->setChecked(dialog_.fontBold);
    controls_.italic->setChecked(dialog_.fontItalic);
    sampleFont_.setFamily(dialog_.fontName);
    setSampleStyle(dialog_.fontBold, dialog_.fontItalic);
    setSampleSize(dialog_.fontSize);
}

std::optional<ColorValue> FontFields::chooseColor(ColorValue initial) {
    dialog_.flags = kColorDialogFlags;
    dialog_.color = initial;
    if (!dialog_.showColor())
        return std::nullopt;
    return dialog_.color;
}

void FontFields::chooseForeColor() {
    if (const std::optional<ColorValue> chosen = chooseColor(foreColor_))
        setSampleForeColor(*chosen);
}

void FontFields::chooseBackColor() {
    if (const std::optional<ColorValue> chosen = chooseColor(backColor_))
        setSampleBackColor(*chosen);
}

std::optional<qint16> FontFields::confirmedSize(MessageSink& messages) const {
    const std::optional<qint16> size = fontSizeToStore(controls_.size->text());
    if (!size) {
        messages.show(
            {kApplicationTitle, badSizeText(), MessageIcon::Exclamation, MessageButtons::Ok});
        controls_.size->setFocus();
        controls_.size->selectAll();
    }
    return size;
}

void FontFields::showSampleFont() {
    controls_.sample->setFont(sampleFont_);
}

void FontFields::showSampleColors() {
    // The sample shows the text as the card does, and the card is paper: a system colour takes
    // its printed value (window text black, window background white), whatever the desktop's
    // theme and the form's yellow.
    QLabel& sample = *controls_.sample;
    QPalette palette = sample.palette();
    palette.setColor(QPalette::WindowText, resolvePaperColor(foreColor_));
    palette.setColor(QPalette::Window, resolvePaperColor(backColor_));
    sample.setPalette(palette);
    sample.setAutoFillBackground(true);
}

} // namespace plimo
