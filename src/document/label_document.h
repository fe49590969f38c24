// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <span>
#include <string_view>
#include <variant>

namespace plimo {

class Clock;

// An RGB colour (red in the low byte) or, with the top bit set, a reference to a system colour
// that is resolved when it is drawn.
using ColorValue = quint32;

inline constexpr ColorValue kWindowTextColor = 0x80000008;
inline constexpr ColorValue kWindowBackgroundColor = 0x80000005;
inline constexpr ColorValue kWhite = 0x00FFFFFF;

namespace case_kind {
inline const QString kNormal = QStringLiteral("標準");
inline const QString kSlim1 = QStringLiteral("ｽﾘﾑ1");
inline const QString kSlim2 = QStringLiteral("ｽﾘﾑ2");
} // namespace case_kind

inline const QString kDefaultFont = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kLineBreak = QStringLiteral("\r\n");

// Every setting of the label being edited. Fields stand in the order the program has always
// kept them in; the label data file uses an order of its own.
struct LabelDocument {
    QString title;
    QString titleFont;
    qint16 titleSize = 0;
    qint16 titleBold = 0;   // -1 bold, 0 not
    qint16 titleItalic = 0; // -1 italic, 0 not
    qint16 titleAlign = 0;
    QString caseKind;
    QString tapeTime;
    QString tapeBias;
    QString sideANr;
    QString sideADate;
    QString sideASource;
    QString sideASongs;
    QString sideAFont;
    qint16 sideASize = 0;
    qint16 sideAAlign = 0;
    QString sideBNr;
    QString sideBDate;
    QString sideBSource;
    QString sideBSongs;
    QString sideBFont;
    qint16 sideBSize = 0;
    qint16 sideBAlign = 0;
    QString pictureFile;
    QString standardFont;
    qint16 standardSize = 0;
    qint16 standardBold = 0;
    qint16 standardItalic = 0;
    qint16 sideABold = 0;
    qint16 sideAItalic = 0;
    qint16 sideBBold = 0;
    qint16 sideBItalic = 0;
    qint16 borderStyle = 0;
    qint16 sealCount = 0;
    float titleOffset = 0;
    ColorValue titleForeColor = 0;
    ColorValue standardColor = 0;
    ColorValue sideAColor = 0;
    ColorValue sideBColor = 0;
    ColorValue titleBackColor = 0;
    // Part of the label's look, but never saved: only the title dialog changes it.
    qint16 showSidePrefix = 0;

    bool operator==(const LabelDocument&) const = default;
};

// The print modes printWithPicture holds; a reader takes any value but 0 as with the picture.
inline constexpr qint16 kPrintWithPicture = -1;
inline constexpr qint16 kPrintWithoutPicture = 0;

// Editor state that is never saved.
struct EditorSession {
    QString fileMode;
    QString fileName;
    QString fileDir; // empty (the working directory) or a path that ends in '/'
    QString editSide;
    qint16 printWithPicture = kPrintWithoutPicture; // the last print's mode, as below
    QString lineBreak = kLineBreak;

    bool operator==(const EditorSession&) const = default;
};

// The one label and its editor state, owned by main() and handed to every window by reference.
struct AppState {
    LabelDocument document;
    EditorSession session;
    // Installed by the main window, so that a command of a lower layer can make the screen follow
    // the document without knowing the window.
    std::function<void()> refreshPreviewHook;
    // Paints the preview again as it stands, for a change that lays nothing out anew (a picture
    // put into Picture1).
    std::function<void()> repaintPreviewHook;

    void refreshPreview() const {
        if (refreshPreviewHook)
            refreshPreviewHook();
    }
    void repaintPreview() const {
        if (repaintPreviewHook)
            repaintPreviewHook();
    }
};

// The path of the current label file: the directory followed directly by the name.
inline QString labelFilePath(const EditorSession& session) {
    return session.fileDir + session.fileName;
}

// Puts the new-label values in place; keeps fileDir, lineBreak, printWithPicture and
// showSidePrefix.
void resetDocument(LabelDocument& document, EditorSession& session, const Clock& clock);

// The values a load puts in place before it reads a file, for the fields that old versions lack.
void setPreloadValues(LabelDocument& document);

using DocumentMember = std::variant<QString LabelDocument::*, qint16 LabelDocument::*,
                                    float LabelDocument::*, ColorValue LabelDocument::*>;

struct DocumentField {
    std::string_view name;
    DocumentMember member;
};

// Every field of LabelDocument, named and in its order.
std::span<const DocumentField> documentFields();
const DocumentField* findDocumentField(std::string_view name);

} // namespace plimo
