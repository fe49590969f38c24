// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "label_samples.h"
#include "recording_surface.h"

#include <QDate>
#include <QList>
#include <QString>

// What the card drawing tests share: a label whose every text and setting can be told apart, and
// the texts a recording surface was given, with the font and colour in force for each.
namespace plimo::test {

// Starts from a new label with a fixed date, so results don't depend on the day of the run, then
// overwrites fields with values that differ between title, standard text and the two sides. A text
// drawn with the wrong side's font or colour therefore shows up.
inline LabelDocument distinctLabel(const QString& caseKind) {
    LabelDocument d = newLabel(QDate(2024, 2, 9));
    d.caseKind = caseKind;
    d.title = QStringLiteral("Title");
    d.tapeBias = QStringLiteral("High");
    d.tapeTime = QStringLiteral("46min");
    d.sideANr = QStringLiteral("Dolby B");
    d.sideBNr = QStringLiteral("dbx");
    d.sideADate = QStringLiteral("01-02-1995");
    d.sideBDate = QStringLiteral("03-04-1996");
    d.sideASource = QStringLiteral("CD");
    d.sideBSource = QStringLiteral("FM");
    // Two songs split by CR LF, against a single one on side B.
    d.sideASongs = QStringLiteral("a1\r\na2");
    d.sideBSongs = QStringLiteral("b1");
    d.standardFont = QStringLiteral("StandardFont");
    d.standardSize = 8;
    d.standardBold = 1;
    d.standardItalic = 0;
    d.standardColor = 0x112233;
    d.titleFont = QStringLiteral("TitleFont");
    d.titleSize = 14;
    // Set flags appear as -1 here and as 1 elsewhere in this label, so both non-zero forms are
    // used.
    d.titleBold = -1;
    d.titleItalic = -1;
    d.titleForeColor = 0x445566;
    d.titleBackColor = 0x0000FF;
    d.sideAFont = QStringLiteral("SideAFont");
    d.sideASize = 9;
    d.sideABold = 0;
    d.sideAItalic = 1;
    d.sideAColor = 0x778899;
    d.sideBFont = QStringLiteral("SideBFont");
    d.sideBSize = 10;
    d.sideBBold = 1;
    d.sideBItalic = 1;
    d.sideBColor = 0xAABBCC;
    d.borderStyle = 1;
    d.sealCount = 0;
    d.showSidePrefix = 0;
    return d;
}

// The font name is empty and the colour 0 when nothing was set before the text was drawn.
struct DrawnText {
    QString text;
    QPointF topLeft;
    QString fontName;
    quint32 color = 0;
};

// The texts in the order they were drawn.
inline QList<DrawnText> drawnTexts(const RecordingSurface& surface) {
    // Replays the calls while carrying the last font name and colour forward. SetFont TitleFont,
    // SetTextColor 0x445566, then DrawText gives an entry with both; a second DrawText straight
    // after inherits them too.
    QList<DrawnText> drawn;
    QString fontName;
    quint32 color = 0;
    for (const SurfaceCall& call : surface.calls) {
        if (call.kind == SurfaceCall::Kind::SetFont)
            fontName = call.font.name;
        else if (call.kind == SurfaceCall::Kind::SetTextColor)
            color = call.color;
        else if (call.kind == SurfaceCall::Kind::DrawText)
            drawn.append({call.text, call.from, fontName, color});
    }
    return drawn;
}

// Picks out one part of a distinctLabel() card by its font name, in drawing order. The list is
// empty when nothing used that font.
inline QList<DrawnText> drawnInFont(const RecordingSurface& surface, const QString& fontName) {
    QList<DrawnText> matching;
    for (const DrawnText& text : drawnTexts(surface)) {
        if (text.fontName == fontName)
            matching.append(text);
    }
    return matching;
}

} // namespace plimo::test
