// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_colors.h"

#include <QPalette>
#include <QTest>

using namespace plimo;

// Stored colours: RGB values with red in the low byte, and system colour references that follow
// the desktop on screen but print in the classic colours.
class TestSystemColors : public QObject {
    Q_OBJECT

private slots:
    void rgbValues_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("color");

        QTest::newRow("red is the low byte") << quint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("green") << quint32(0x00FF00) << QColor(0, 255, 0);
        QTest::newRow("blue is the third byte") << quint32(0xFF0000) << QColor(0, 0, 255);
        // Three different bytes expose any swap: the low byte 0x56 is red, 0x34 is green and 0x12
        // is blue.
        QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("yellow dialog background") << quint32(0x00FFFF) << QColor(255, 255, 0);
        // A top byte of 0x01 neither makes the value a system colour nor changes the result; only
        // the lower 24 bits count.
        QTest::newRow("stray top byte") << quint32(0x01FFFFFF) << QColor(255, 255, 255);
    }
    void rgbValues() {
        QFETCH(quint32, value);
        QFETCH(QColor, color);

        QVERIFY(!isSystemColor(value));
        QCOMPARE(resolvePaperColor(value), color);
        // Magenta is not expected by any row, so a plain value that wrongly took its colour from
        // the palette's text role would fail.
        QPalette palette;
        palette.setColor(QPalette::Text, Qt::magenta);
        QCOMPARE(resolveScreenColor(value, palette), color);
        // The way back cannot restore a stray top byte, so it is masked off: 0x01FFFFFF returns as
        // 0xFFFFFF.
        QCOMPARE(colorValueOf(color), value & 0xFFFFFF);
    }

    // Colours that are not held as RGB must be converted before their channels are read. Hue 0 at
    // full saturation is pure red, 0x0000FF; full CMYK yellow is red plus green, 0x00FFFF.
    void colorValueOfOtherSpecs() {
        QCOMPARE(colorValueOf(QColor::fromHsv(0, 255, 255)), quint32(0x0000FF));
        QCOMPARE(colorValueOf(QColor::fromCmykF(0, 0, 1, 0)), quint32(0x00FFFF));
    }

    void paperColors_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("color");

        // A reference is the flag plus an index, so the rows can name the bare index.
        const auto system = [](quint32 index) { return kSystemColorFlag + index; };
        QTest::newRow("window") << system(5) << QColor(255, 255, 255);
        QTest::newRow("window text") << system(8) << QColor(0, 0, 0);
        QTest::newRow("button face") << system(15) << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("button shadow") << system(16) << QColor(0x80, 0x80, 0x80);
        QTest::newRow("highlight") << system(13) << QColor(0, 0, 0x80);
        QTest::newRow("highlight text") << system(14) << QColor(255, 255, 255);
        QTest::newRow("desktop") << system(1) << QColor(0, 0x80, 0x80);
        QTest::newRow("scroll bar") << system(0) << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("info background") << system(24) << QColor(255, 255, 0xE1);
        // One past the info background at 24. An index without a colour of its own prints black,
        // and so does the largest value below.
        QTest::newRow("unknown index") << system(25) << QColor(0, 0, 0);
        QTest::newRow("largest index") << quint32(0xFFFFFFFF) << QColor(0, 0, 0);
    }
    void paperColors() {
        QFETCH(quint32, value);
        QFETCH(QColor, color);

        QVERIFY(isSystemColor(value));
        QCOMPARE(resolvePaperColor(value), color);
    }

    // Gives the bare index and the palette entry it must follow. Actual colours are not listed,
    // since on screen they depend on the theme.
    void screenColors_data() {
        QTest::addColumn<quint32>("index");
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("role");

        const auto active = QPalette::Active;
        QTest::newRow("window") << 5u << active << QPalette::Base;
        QTest::newRow("window text") << 8u << active << QPalette::Text;
        QTest::newRow("menu text") << 7u << active << QPalette::WindowText;
        QTest::newRow("button face") << 15u << active << QPalette::Button;
        QTest::newRow("button text") << 18u << active << QPalette::ButtonText;
        QTest::newRow("highlight") << 13u << active << QPalette::Highlight;
        QTest::newRow("highlight text") << 14u << active << QPalette::HighlightedText;
        // The one row that reads outside the Active group: grey text is the Text role as the
        // Disabled group has it.
        QTest::newRow("grey text") << 17u << QPalette::Disabled << QPalette::Text;
        QTest::newRow("info text") << 23u << active << QPalette::ToolTipText;
        QTest::newRow("info background") << 24u << active << QPalette::ToolTipBase;
        // On screen an unknown index falls back to the theme's text colour, where paper uses
        // black.
        QTest::newRow("unknown index") << 99u << active << QPalette::Text;
    }
    void screenColors() {
        QFETCH(quint32, index);
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, role);

        // A theme with a different colour in every place, so a wrong role or group shows.
        QPalette palette;
        // Runs on across the groups instead of restarting, so the same role differs between
        // groups. A shade of 2 gives (2, 6, 253).
        int shade = 0;
        for (const QPalette::ColorGroup g :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int r = 0; r < QPalette::NColorRoles; ++r, ++shade)
                palette.setColor(g, QPalette::ColorRole(r), QColor(shade, 3 * shade, 255 - shade));
        }
        // Looking up a role without a group reads the current group, so it is fixed to Active
        // here. Grey text must still name Disabled to pass.
        palette.setCurrentColorGroup(QPalette::Active);

        // The expected colour is read from the same palette, so the check is about the choice of
        // group and role alone.
        QCOMPARE(resolveScreenColor(kSystemColorFlag + index, palette), palette.color(group, role));
    }
};

QTEST_MAIN(TestSystemColors)
#include "tst_system_colors.moc"
