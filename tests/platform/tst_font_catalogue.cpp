// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_catalogue.h"

#include <QFont>
#include <QFontInfo>
#include <QTest>

using namespace plimo;

// Against the fonts really installed: the IPA families, and the Windows families that labels name
// and that the IPA fonts draw.
class TestFontCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other test functions, so the substitutes are in place when the first
    // row is checked.
    void initTestCase() { registerFontSubstitutes(); }

    void installed_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("installed");

        QTest::newRow("IPAGothic") << "IPAGothic" << true;
        QTest::newRow("IPAPGothic") << "IPAPGothic" << true;
        QTest::newRow("IPAMincho") << "IPAMincho" << true;
        QTest::newRow("IPAPMincho") << "IPAPMincho" << true;
        // The Japanese family name of a font that also has a Latin one; the lookup must find it
        // under either.
        QTest::newRow("Japanese alias") << "IPA Pゴシック" << true;
        QTest::newRow("ＭＳ Ｐゴシック") << "ＭＳ Ｐゴシック" << true;
        QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック" << true;
        QTest::newRow("ＭＳ 明朝") << "ＭＳ 明朝" << true;
        QTest::newRow("ＭＳ Ｐ明朝") << "ＭＳ Ｐ明朝" << true;
        // The letters here are full-width, so ignoring case for ASCII alone would not find the
        // family.
        QTest::newRow("other case") << "ｍｓ ｐゴシック" << true;
        QTest::newRow("unknown") << "NoSuchFont-xyz" << false;
        // One character longer than an installed family; a comparison by prefix would wrongly
        // accept it.
        QTest::newRow("unknown Japanese") << "ＭＳ Ｐゴシック体" << false;
        QTest::newRow("empty") << "" << false;
    }
    void installed() {
        QFETCH(QString, family);
        QFETCH(bool, installed);

        QCOMPARE(SystemFontCatalogue().isInstalled(family), installed);
    }

    void windowsFamilyDrawsWithStandIn_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("drawnWith");

        QTest::newRow("ＭＳ Ｐゴシック") << "ＭＳ Ｐゴシック"
                                         << "IPAPGothic";
        QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック"
                                       << "IPAGothic";
        QTest::newRow("ＭＳ 明朝") << "ＭＳ 明朝"
                                   << "IPAMincho";
        QTest::newRow("ＭＳ Ｐ明朝") << "ＭＳ Ｐ明朝"
                                     << "IPAPMincho";
    }
    void windowsFamilyDrawsWithStandIn() {
        QFETCH(QString, family);
        QFETCH(QString, drawnWith);

        // QFont only keeps the name asked for, so its own family() would prove nothing. QFontInfo
        // reports the family that font matching really chose.
        QFont font(family);
        font.setPointSize(12);
        QCOMPARE(QFontInfo(font).family(), drawnWith);
    }

    void substitutesNameInstalledFamilies() {
        // Without the count, an empty list would pass, since the loop below would then check
        // nothing.
        QCOMPARE(fontSubstitutes().size(), std::size_t(4));
        for (const FontSubstitute& substitute : fontSubstitutes())
            QVERIFY2(SystemFontCatalogue().isInstalled(substitute.standIn),
                     qPrintable(substitute.standIn));
    }
};

// Font lookup needs a running GUI application, which this main creates before the tests start.
QTEST_MAIN(TestFontCatalogue)
#include "tst_font_catalogue.moc"
