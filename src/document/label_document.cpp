// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_document.h"

#include "platform/clock.h"

#include <array>

namespace plimo {

// Supplies the starting values of a label and a table that reaches its fields by name or in order.
// Of the two value setters, resetDocument replaces the whole label and part of the session, while
// setPreloadValues writes into the label it is given and leaves the other fields as they are. The
// table pairs a name with a pointer to member, so one visitor can handle fields of four types.
// label_file.cpp looks its fields up here and calls setPreloadValues before it parses a file.
void resetDocument(LabelDocument& document, EditorSession& session, const Clock& clock) {
    const QString today = dateText(clock.today());
    LabelDocument fresh;
    fresh.titleFont = kDefaultFont;
    fresh.titleSize = 12;
    fresh.titleBold = -1;
    fresh.caseKind = case_kind::kNormal;
    fresh.sideANr = QStringLiteral("off");
    fresh.sideADate = today;
    fresh.sideAFont = kDefaultFont;
    fresh.sideASize = 9;
    fresh.sideBNr = QStringLiteral("off");
    fresh.sideBDate = today;
    fresh.sideBFont = kDefaultFont;
    fresh.sideBSize = 9;
    fresh.pictureFile = QStringLiteral("default.bmp");
    fresh.standardFont = kDefaultFont;
    fresh.standardSize = 9;
    fresh.borderStyle = 3;
    fresh.sealCount = 1;
    fresh.titleForeColor = kWindowTextColor;
    fresh.standardColor = kWindowTextColor;
    fresh.sideAColor = kWindowTextColor;
    fresh.sideBColor = kWindowTextColor;
    fresh.titleBackColor = kWhite;
    // Carried over by hand, because the assignment below would otherwise set it back to 0.
    fresh.showSidePrefix = document.showSidePrefix;
    // One assignment, so nothing ever sees a half-reset label.
    document = std::move(fresh);

    session.fileMode.clear();
    session.fileName = QStringLiteral("new.cab");
    session.editSide = QStringLiteral("A");
}

// Sets exactly the 16 fields that follow pictureFile in the file order. A version 1.0 file ends at
// pictureFile, so after such a load these values are the ones that remain.
void setPreloadValues(LabelDocument& document) {
    document.standardFont = kDefaultFont;
    document.standardSize = 9;
    document.standardBold = 0;
    document.standardItalic = 0;
    document.sideABold = 0;
    document.sideAItalic = 0;
    document.sideBBold = 0;
    document.sideBItalic = 0;
    document.borderStyle = 3;
    document.sealCount = 1;
    document.titleOffset = 0;
    document.titleForeColor = kWindowTextColor;
    document.standardColor = kWindowTextColor;
    document.sideAColor = kWindowTextColor;
    document.sideBColor = kWindowTextColor;
    // A system colour resolved at drawing time, unlike the fixed white that resetDocument uses.
    document.titleBackColor = kWindowBackgroundColor;
}

namespace {

// Makes the name and the pointer from one token, so the two cannot drift apart.
#define PLIMO_FIELD(name)                                                                          \
    DocumentField {                                                                                \
#name, &LabelDocument::name                                                                \
    }

const std::array kFields = {
    PLIMO_FIELD(title),          PLIMO_FIELD(titleFont),      PLIMO_FIELD(titleSize),
    PLIMO_FIELD(titleBold),      PLIMO_FIELD(titleItalic),    PLIMO_FIELD(titleAlign),
    PLIMO_FIELD(caseKind),       PLIMO_FIELD(tapeTime),       PLIMO_FIELD(tapeBias),
    PLIMO_FIELD(sideANr),        PLIMO_FIELD(sideADate),      PLIMO_FIELD(sideASource),
    PLIMO_FIELD(sideASongs),     PLIMO_FIELD(sideAFont),      PLIMO_FIELD(sideASize),
    PLIMO_FIELD(sideAAlign),     PLIMO_FIELD(sideBNr),        PLIMO_FIELD(sideBDate),
    PLIMO_FIELD(sideBSource),    PLIMO_FIELD(sideBSongs),     PLIMO_FIELD(sideBFont),
    PLIMO_FIELD(sideBSize),      PLIMO_FIELD(sideBAlign),     PLIMO_FIELD(pictureFile),
    PLIMO_FIELD(standardFont),   PLIMO_FIELD(standardSize),   PLIMO_FIELD(standardBold),
    PLIMO_FIELD(standardItalic), PLIMO_FIELD(sideABold),      PLIMO_FIELD(sideAItalic),
    PLIMO_FIELD(sideBBold),      PLIMO_FIELD(sideBItalic),    PLIMO_FIELD(borderStyle),
    PLIMO_FIELD(sealCount),      PLIMO_FIELD(titleOffset),    PLIMO_FIELD(titleForeColor),
    PLIMO_FIELD(standardColor),  PLIMO_FIELD(sideAColor),     PLIMO_FIELD(sideBColor),
    PLIMO_FIELD(titleBackColor), PLIMO_FIELD(showSidePrefix),
};

#undef PLIMO_FIELD

} // namespace

std::span<const DocumentField> documentFields() {
    return kFields;
}

// Compares exactly, case included, and returns nullptr for an unknown name. The result points into
// the static table, so callers may keep it.
const DocumentField* findDocumentField(std::string_view name) {
    for (const DocumentField& field : kFields)
        if (field.name == name)
            return &field;
    return nullptr;
}

} // namespace plimo
