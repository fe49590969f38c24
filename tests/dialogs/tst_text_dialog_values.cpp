// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/font_size_box.h"
#include "dialogs/title_offset.h"

#include <QTest>

#include <cmath>
#include <optional>

using namespace plimo;

// Checks the conversions between the text of the size and offset boxes and the stored numbers,
// without opening a dialog. Qt Test runs each check once for every row of the _data slot of the
// same name, and QFETCH picks a row's cells by column name. Sizes are only read from text, while
// offsets are both read and written, and the writing check feeds its text back into the reader.
// The metatype declaration lets an optional size serve as a column type.
Q_DECLARE_METATYPE(std::optional<qint16>)

// The texts of the size and offset boxes as the dialogs store them.
class TestTextDialogValues : public QObject {
    Q_OBJECT

private slots:
    void sizeToStore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint16>>("stored");
        using Size = std::optional<qint16>;

        QTest::newRow("whole") << "12" << Size(12);
        // A tie goes to the even neighbour, so 10.5 gives 10 while 11.5 gives 12. Rounding halves
        // up would fail this row, and cutting off the fraction would fail the next.
        QTest::newRow("half rounds down to even") << "10.5" << Size(10);
        QTest::newRow("half rounds up to even") << "11.5" << Size(12);
        QTest::newRow("above half") << "10.51" << Size(11);
        QTest::newRow("blanks around") << " 9 " << Size(9);
        QTest::newRow("full-width digits") << "１２．５" << Size(12);
        QTest::newRow("smallest") << "1" << Size(1);
        QTest::newRow("rounds up to the smallest") << "0.6" << Size(1);
        QTest::newRow("largest") << "32767" << Size(32767);
        QTest::newRow("rounds down to the largest") << "32767.4" << Size(32767);
        QTest::newRow("exponent") << "1e1" << Size(10);
        // An empty optional means there is no size to store. The range of 1 to 32767 applies after
        // rounding: 0.6 becomes 1 and passes, while 0.5 becomes 0 and is refused.
        QTest::newRow("zero") << "0" << Size();
        QTest::newRow("rounds to zero") << "0.5" << Size();
        QTest::newRow("negative") << "-5" << Size();
        QTest::newRow("above 16 bits") << "32768" << Size();
        // The tie between 32767 and 32768 goes to the even 32768, which a qint16 cannot hold.
        QTest::newRow("rounds above 16 bits") << "32767.5" << Size();
        QTest::newRow("empty") << "" << Size();
        QTest::newRow("letters") << "abc" << Size();
        QTest::newRow("unit after the number") << "12pt" << Size();
        QTest::newRow("decimal comma") << "10,5" << Size();
        QTest::newRow("thousands separator") << "1,000" << Size();
        QTest::newRow("infinity") << "inf" << Size();
        QTest::newRow("not a number") << "nan" << Size();
    }
    void sizeToStore() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint16>, stored);
        QCOMPARE(fontSizeToStore(text), stored);
    }

    void offsetFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("offsetMm");

        QTest::newRow("within") << "4" << 4.0f;
        // Offsets are clamped to 0 to 9 rather than refused, and text without a leading number
        // counts as 0.
        QTest::newRow("above 9") << "12" << 9.0f;
        QTest::newRow("below 0") << "-3" << 0.0f;
        QTest::newRow("no number") << "abc" << 0.0f;
        QTest::newRow("unit after the number") << "3mm" << 3.0f;
        QTest::newRow("leading blank") << " 2.5" << 2.5f;
        QTest::newRow("as the box shows zero") << " 0" << 0.0f;
        QTest::newRow("blanks inside") << "1 .2 5" << 1.25f;
        QTest::newRow("tab and line feed") << "\t3\n.5" << 3.5f;
        QTest::newRow("no leading digit") << ".5" << 0.5f;
        QTest::newRow("plus sign") << "+4" << 4.0f;
        QTest::newRow("second point ends the number") << "4.5.6" << 4.5f;
        QTest::newRow("comma ends the number") << "4,5" << 4.0f;
        QTest::newRow("exponent") << "5e-1" << 0.5f;
        QTest::newRow("exponent above 9") << "1e1" << 9.0f;
        QTest::newRow("exponent without digits") << "2e" << 2.0f;
        QTest::newRow("huge exponent") << "1e999" << 9.0f;
        QTest::newRow("tiny exponent") << "1e-999" << 0.0f;
        QTest::newRow("many digits") << "123456789012345678901234567890" << 9.0f;
        QTest::newRow("full-width") << "３ｍｍ" << 3.0f;
        QTest::newRow("sign alone") << "-" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("nine exactly") << "9" << 9.0f;
    }
    void offsetFromText() {
        QFETCH(QString, text);
        QFETCH(float, offsetMm);
        const float read = titleOffsetFromText(text);
        QCOMPARE(read, offsetMm);
        // Negative zero compares equal to zero, so QCOMPARE alone would let it through for input
        // such as "-3" or "-".
        QVERIFY(!std::signbit(read));
    }

    void offsetText_data() {
        QTest::addColumn<float>("offsetMm");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << 0.0f << " 0";
        QTest::newRow("fraction") << 2.5f << " 2.5";
        QTest::newRow("single precision, shortest") << 0.1f << " 0.1";
        QTest::newRow("nine") << 9.0f << " 9";
        // The minus sign takes the place of the leading blank, and the value is shown unclamped.
        QTest::newRow("negative from a file") << -3.0f << "-3";
        QTest::newRow("negative zero from a file") << -0.0f << " 0";
    }
    void offsetText() {
        QFETCH(float, offsetMm);
        QFETCH(QString, text);
        // A negative offset is left out because it reads back as 0, not as itself. The -0.0f row
        // does pass this condition.
        QCOMPARE(titleOffsetText(offsetMm), text);
        // What the box shows reads back as the stored value.
        if (offsetMm >= 0)
            QCOMPARE(titleOffsetFromText(text), offsetMm);
    }
};

QTEST_APPLESS_MAIN(TestTextDialogValues)
#include "tst_text_dialog_values.moc"
