// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialog_checks.h"
#include "platform/form_look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// What the tests of the case style, tape and side settings dialogs share: their forms and controls
// as the layout tables give them, their lists, and the order Tab visits them in.
namespace plimo::test {

// Every control stands where its table puts it, is of its kind and carries its caption.
inline void verifyControls(QDialog& form, const QList<ControlSpec>& controls) {
    for (const ControlSpec& spec : controls) {
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(spec.name));
        QVERIFY2(control, spec.name);
        QVERIFY2(control->parentWidget() == &form, spec.name);
        QVERIFY2(control->inherits(spec.className), spec.name);
        QCOMPARE(captionOf(*control), spec.caption);
        QCOMPARE(control->geometry(),
                 twipsRect(spec.leftTwips, spec.topTwips, spec.widthTwips, spec.heightTwips));
    }
}

// The window's place and size, fixed, in the yellow look.
inline void verifyForm(QDialog& form, int leftTwips, int topTwips, int widthTwips,
                       int heightTwips) {
    const QRect outer = twipsRect(leftTwips, topTwips, widthTwips, heightTwips);
    QCOMPARE(form.pos(), outer.topLeft());
    QCOMPARE(form.size(), outer.size());
    QCOMPARE(form.minimumSize(), outer.size());
    QCOMPARE(form.maximumSize(), outer.size());
    const QColor yellow = QColor::fromRgb(QRgb(kFormYellowRgb));
    QCOMPARE(form.palette().color(QPalette::Window), yellow);
    for (const QLabel* label : form.findChildren<QLabel*>())
        QCOMPARE(label->palette().color(QPalette::Window), yellow);
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        QCOMPARE(button->palette().color(QPalette::Button), QPalette().color(QPalette::Base));
}

// Picks an entry from a box's list as a user does: open the list, click the entry.
inline void pickEntry(QComboBox& box, int position) {
    box.showPopup();
    QAbstractItemView* list = box.view();
    QVERIFY(list->isVisible());
    const QModelIndex entry = box.model()->index(position, box.modelColumn());
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QTRY_VERIFY(!list->isVisible());
}

inline QStringList entriesOf(const QComboBox& box) {
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// The controls that Tab visits, starting at the one that has the focus when the window opens,
// until the focus comes back to it; Shift+Tab visits them the other way round.
inline void verifyTabOrder(QDialog& form, const QStringList& expected) {
    const auto walk = [&form](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QStringList visited{focusedControl(form)};
        for (int presses = 0; presses < 20; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            const QString next = focusedControl(form);
            if (next == visited.first())
                break;
            visited << next;
        }
        return visited;
    };
    QCOMPARE(walk(Qt::Key_Tab, Qt::NoModifier), expected);
    QStringList backwards{expected.first()};
    for (qsizetype i = expected.size() - 1; i > 0; --i)
        backwards << expected[i];
    QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier), backwards);
}

} // namespace plimo::test
