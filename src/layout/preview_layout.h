// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "layout/preview_model.h"

namespace plimo {

class FontCatalogue;
class MessageSink;

// What a refresh needs beyond the document and the controls.
struct PreviewServices {
    const FontCatalogue& fonts;
    MessageSink& messages;
};

// Rebuilds every preview control from the document for its caseKind, and reloads the illustration
// from disk. An unknown caseKind leaves every control as it was. The only field of the document it
// may change is standardFont (set to the fallback font when it is not installed).
void refreshPreview(PreviewModel& model, LabelDocument& document, const PreviewServices& services);

// The three layouts that refreshPreview picks from; each expects Picture1's height to be set.
void layoutNormalPreview(PreviewModel& model, LabelDocument& document,
                         const PreviewServices& services);
void layoutSlim1Preview(PreviewModel& model, LabelDocument& document,
                        const PreviewServices& services);
void layoutSlim2Preview(PreviewModel& model, LabelDocument& document,
                        const PreviewServices& services);

} // namespace plimo
