// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QStringList>
#include <QTest>

// The buttons of the editing dialogs as a user presses them and a test reads them: which option
// buttons are on, a click on a button, and the two ways out that must write nothing, 取消 and
// the close box of the title bar.
namespace plimo::test {

// The names of the option buttons that are on, run together: empty when none is, two names
// when a fault leaves two on.
inline QString checkedOptions(const QDialog& dialog, const QStringList& names) {
    QString checked;
    for (const QString& name : names) {
        const auto* option = dialog.findChild<QAbstractButton*>(name);
        if (!option)
            checked += QStringLiteral("<no ") + name + QLatin1Char('>');
        else if (option->isChecked())
            checked += name;
    }
    return checked;
}

inline void clickButton(const QDialog& dialog, const QString& name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// One row for each way out, in a column closeBox.
inline void addCancelRows() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

inline void cancelBy(QDialog& dialog, bool closeBox) {
    if (closeBox)
        dialog.close();
    else
        clickButton(dialog, QStringLiteral("cmdNG"));
}

// The dialog has gone without being confirmed.
inline void verifyCancelled(const QDialog& dialog) {
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

} // namespace plimo::test
