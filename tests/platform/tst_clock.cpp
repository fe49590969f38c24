// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <QTest>

using namespace plimo;

// Checks that dates are written as month-day-year with leading zeros, and that the clock takes its
// date from PLIMO_TODAY when that holds a real date in the same form. Text that is empty, ordered
// otherwise or names no real day falls back to the system's date.
class TestClock : public QObject {
    Q_OBJECT

private slots:
    void dateText_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << QDate(2026, 1, 2) << "01-02-2026";
        QTest::newRow("two digits") << QDate(1995, 12, 31) << "12-31-1995";
    }
    void dateText() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(plimo::dateText(date), text);
    }

    void todayFromEnvironment_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("expected"); // invalid: the system's date
        QTest::newRow("valid") << QByteArray("07-04-1989") << QDate(1989, 7, 4);
        QTest::newRow("leap day") << QByteArray("02-29-2024") << QDate(2024, 2, 29);
        QTest::newRow("no such day") << QByteArray("02-30-2024") << QDate();
        QTest::newRow("other order") << QByteArray("1989-07-04") << QDate();
        QTest::newRow("empty") << QByteArray("") << QDate();
    }
    void todayFromEnvironment() {
        QFETCH(QByteArray, value);
        QFETCH(QDate, expected);
        qputenv("PLIMO_TODAY", value);
        const QDate today = SystemClock().today();
        // Unset before the comparison, because a failing QCOMPARE returns at once and would leave
        // the variable set for later rows.
        qunsetenv("PLIMO_TODAY");
        QCOMPARE(today, expected.isValid() ? expected : QDate::currentDate());
    }
};

QTEST_APPLESS_MAIN(TestClock)
#include "tst_clock.moc"
