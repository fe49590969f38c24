// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/print_surface.h"

#include <QString>

#include <optional>

class QImage;

namespace plimo {

class FontCatalogue;
class MessageSink;
struct LabelDocument;

enum class PrintCardResult {
    Printed,     // drawn and the document ended
    UnknownKind, // caseKind is none of the three kinds: nothing was drawn
    Failed,      // the surface failed at a step; what was drawn before stays, the document is open
};

// Draws the whole card of the document's case kind on one page and ends the document. The
// illustration is drawn only when withPicture is set; a null picture draws nothing there.
PrintCardResult printCard(PrintSurface& surface, const LabelDocument& document, bool withPicture,
                          const QImage& picture);
// The same card without ending the document, for a page that holds more than one; the surface is
// left in millimetres. Printed means drawn.
PrintCardResult printCardContent(PrintSurface& surface, const LabelDocument& document,
                                 bool withPicture, const QImage& picture);

// Prints a text that may hold line breaks (LF, or CR LF) in the surface's current font and colour:
// line i at topMm + i line heights, each placed by alignedX in the box. Lines are never wrapped or
// clipped; lines wholly outside the surface's page are not sent. An alignment other than 0, 1 or
// 2 prints nothing. False when the surface failed.
bool printMultiline(PrintSurface& surface, const QString& text, double topMm, double leftMm,
                    double widthMm, int alignment);

// Why a label whose caseKind is none of the three kinds is not printed, for the command line.
QString unknownCaseKindReason(const QString& caseKind);

} // namespace plimo
