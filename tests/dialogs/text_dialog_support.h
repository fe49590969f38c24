// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_harness.h"
#include "dialog_buttons.h"
#include "dialog_checks.h"
#include "dialogs/song_dialog.h"
#include "dialogs/standard_text_dialog.h"
#include "dialogs/title_dialog.h"
#include "fixed_clock.h"
#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/form_look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <memory>

// What the tests of the title, song list and standard text dialogs share: a command context over
// a scripted font and colour dialog, the dialogs by kind, and their controls as a user meets them.
namespace plimo::test {

// The font and colour dialogs as a script: each answers what the test put in, and every request
// is kept so that the test can see what the dialog was started on.
class ScriptedDialogBackend final : public CommonDialogBackend {
public:
    struct FontRequest {
        FontChoice initial;
        int flags;
    };
    struct ColorRequest {
        quint32 initial;
        int flags;
    };

    std::optional<QString> chooseFile(const FileDialogRequest&) override { return {}; }
    std::optional<quint32> chooseColor(quint32 initial, int flags) override {
        colorRequests.append({initial, flags});
        return colorAnswer;
    }
    std::optional<FontChoice> chooseFont(const FontChoice& initial, int flags) override {
        fontRequests.append({initial, flags});
        return fontAnswer;
    }

    std::optional<FontChoice> fontAnswer; // nothing: the user cancels
    std::optional<quint32> colorAnswer;
    QList<FontRequest> fontRequests;
    QList<ColorRequest> colorRequests;
};

inline const QString kInstalledFont = QStringLiteral("IPAMincho");
inline const QString kMissingFont = QStringLiteral("Ｆｏｏ明朝");

// A new label, a window-less context and a font catalogue that has the new-label font and one
// other family.
struct DialogRig : CommandHarness<ScriptedDialogBackend> {
    DialogRig() : CommandHarness({kDefaultFont, kInstalledFont}) {
        const FixedClock clock(QDate(1999, 3, 14));
        resetDocument(state.document, state.session, clock);
    }
};

enum class TextDialogKind { Title, SongsA, SongsB, Standard };

inline std::unique_ptr<QDialog> openDialog(TextDialogKind kind, CommandContext& context) {
    switch (kind) {
    case TextDialogKind::Title:
        return std::make_unique<TitleDialog>(context, nullptr);
    case TextDialogKind::SongsA:
        context.state.session.editSide = QStringLiteral("A");
        return std::make_unique<SongDialog>(context, nullptr);
    case TextDialogKind::SongsB:
        context.state.session.editSide = QStringLiteral("B");
        return std::make_unique<SongDialog>(context, nullptr);
    case TextDialogKind::Standard:
        return std::make_unique<StandardTextDialog>(context, nullptr);
    }
    return {};
}

// The document fields that each dialog's font controls edit.
struct FontFieldsOf {
    QString LabelDocument::*font;
    qint16 LabelDocument::*size;
    qint16 LabelDocument::*bold;
    ColorValue LabelDocument::*color;
    qint16 boldOn; // what a ticked bold box stores: -1 for the title, 1 else
};

inline FontFieldsOf fontFieldsOf(TextDialogKind kind) {
    using D = LabelDocument;
    switch (kind) {
    case TextDialogKind::Title:
        return {&D::titleFont, &D::titleSize, &D::titleBold, &D::titleForeColor, -1};
    case TextDialogKind::SongsA:
        return {&D::sideAFont, &D::sideASize, &D::sideABold, &D::sideAColor, 1};
    case TextDialogKind::SongsB:
        return {&D::sideBFont, &D::sideBSize, &D::sideBBold, &D::sideBColor, 1};
    case TextDialogKind::Standard:
        return {&D::standardFont, &D::standardSize, &D::standardBold, &D::standardColor, 1};
    }
    return {};
}

template <typename Control> Control* control(const QDialog& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

inline void click(const QDialog& dialog, const char* name) {
    clickButton(dialog, QString::fromLatin1(name));
}

// A check box or option button takes a click on its mark and its caption, not on the empty rest
// of its place.
inline void tick(QAbstractButton* button) {
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline bool confirmed(const QDialog& dialog) {
    return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
}

inline QList<QWidget*> focusableControls(const QDialog& dialog) {
    QList<QWidget*> focusable;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus)
            focusable << child;
    }
    return focusable;
}

// The focusable controls as the eye reads them: row by row from the top, each row from the left.
inline QStringList visualOrderOf(const QDialog& dialog) {
    QList<QWidget*> controls = focusableControls(dialog);
    std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft();
        const QPoint pb = b->geometry().topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList names;
    for (const QWidget* control : controls)
        names << control->objectName();
    return names;
}

// The controls Tab visits, from the given one round to it again.
inline QStringList tabOrderFrom(const QDialog& dialog, const QString& firstName) {
    const QList<QWidget*> focusable = focusableControls(dialog);
    QWidget* first = dialog.findChild<QWidget*>(firstName);
    QStringList names;
    QWidget* current = first;
    do {
        names << current->objectName();
        do {
            current = current->nextInFocusChain();
        } while (!focusable.contains(current) && current != first);
    } while (current != first && names.size() <= focusable.size());
    return names;
}

} // namespace plimo::test
