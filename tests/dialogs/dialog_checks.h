// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QString>
#include <QTest>

// What the tests of every editing dialog share: a control as the layout table gives it, its
// caption, the keyboard as a user types on it, and where the focus is.
namespace plimo::test {

struct ControlSpec {
    const char* name;
    const char* className; // QLabel, QPushButton, QRadioButton, QComboBox, QLineEdit, …
    QString caption;       // a label's or button's caption; empty for boxes
    int leftTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
};

inline QString captionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return {};
}

// Types into a box as a user does: Latin text on the keyboard, Japanese through the input
// method, which hands the box the finished characters at once.
inline void typeText(QWidget& box, const QString& text) {
    bool latin = true;
    for (const QChar character : text)
        latin = latin && character.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(&box, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&box, &commit);
}

// Replaces a box's whole text as a user does: into the box, select all, then type over it (or
// delete it, to leave the box empty).
inline void retype(QWidget& box, const QString& text) {
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(&box, Qt::Key_Delete);
        return;
    }
    typeText(box, text);
}

// Shows the dialog as the active window, as a user meets it.
inline bool showActive(QDialog& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
}

// The control (a direct child of the form) that holds the keyboard focus: an editable box's own
// line edit counts as the box.
inline QString focusedControl(const QDialog& form) {
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->parentWidget() != &form)
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace plimo::test
