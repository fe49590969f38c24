// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/preview_model.h"

#include <QTest>

#include <utility>

using namespace plimo;

// The preview's controls as the main window is built with them.
class TestPreviewModel : public QObject {
    Q_OBJECT

private slots:
    // Painting order: the lines, the labels with the filler, the text boxes, the picture.
    void controlsInPaintingOrder() {
        // The model is const here, so the loop also proves that the controls can be listed without
        // write access to the model.
        const PreviewModel model;
        QStringList names;
        for (const PreviewControl* control : model.controls())
            names << control->name;
        QStringList expected;
        // The whole list is 31 names: 11 lines, 9 labels, then the filler, nine text boxes and the
        // picture.
        for (int n = 1; n <= 11; ++n)
            expected << QStringLiteral("Line%1").arg(n);
        for (int n = 1; n <= 9; ++n)
            expected << QStringLiteral("Label%1").arg(n);
        expected << QStringLiteral("lblDamy") << QStringLiteral("txtT") << QStringLiteral("txtTC")
                 << QStringLiteral("txtTR") << QStringLiteral("txtA") << QStringLiteral("txtAC")
                 << QStringLiteral("txtAR") << QStringLiteral("txtB") << QStringLiteral("txtBC")
                 << QStringLiteral("txtBR") << QStringLiteral("Picture1");
        // Comparing the lists whole makes a missing, an extra or a swapped control fail, so a new
        // control has to be added above at its place in the painting order.
        QCOMPARE(names, expected);
    }

    // Compares addresses, not contents: both the const and the non-const lookup must return the
    // very control that the list holds, not a copy or another control of the same name.
    void findByName() {
        PreviewModel model;
        for (const PreviewControl* control : std::as_const(model).controls()) {
            QCOMPARE(std::as_const(model).find(control->name), control);
            QCOMPARE(model.find(control->name), control);
        }
        // One past the last line, a name in the wrong case and an empty name each give null, so
        // the lookup is exact and case-sensitive and callers must be ready for null.
        QVERIFY(model.find(QStringLiteral("Line12")) == nullptr);
        QVERIFY(model.find(QStringLiteral("label1")) == nullptr);
        QVERIFY(model.find(QString()) == nullptr);
    }

    // The accessors reach the control of the name they stand for.
    void accessorsMatchNames() {
        PreviewModel model;
        // Numbers count from 1, as in the control names, not from 0.
        for (int n = 1; n <= 11; ++n) {
            QCOMPARE(model.line(n).name, QStringLiteral("Line%1").arg(n));
            QCOMPARE(model.line(n).kind, PreviewControl::Kind::Line);
        }
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(model.label(n).name, QStringLiteral("Label%1").arg(n));
            QCOMPARE(model.label(n).kind, PreviewControl::Kind::Label);
        }
        // The three accessors share one signature, so pointers to them let a single loop check
        // each group against its name prefix.
        const struct {
            PreviewControl& (PreviewModel::*group)(TextAlign);
            const char* prefix;
        } groups[] = {{&PreviewModel::titleBox, "txtT"},
                      {&PreviewModel::sideASongBox, "txtA"},
                      {&PreviewModel::sideBSongBox, "txtB"}};
        for (const auto& g : groups) {
            const QString prefix = QLatin1String(g.prefix);
            // The left-aligned box carries the bare prefix and the others add a letter: txtT,
            // txtTC, txtTR.
            QCOMPARE((model.*g.group)(TextAlign::Left).name, prefix);
            QCOMPARE((model.*g.group)(TextAlign::Center).name, prefix + QLatin1Char('C'));
            QCOMPARE((model.*g.group)(TextAlign::Right).name, prefix + QLatin1Char('R'));
        }
        QCOMPARE(model.filler().name, QStringLiteral("lblDamy"));
        QCOMPARE(model.picture().name, QStringLiteral("Picture1"));
        QCOMPARE(model.picture().kind, PreviewControl::Kind::Picture);
    }

    void labelsAsBuilt() {
        PreviewModel model;
        for (int n = 1; n <= 9; ++n) {
            const PreviewControl& label = model.label(n);
            // With 1440 twips to the inch, 252 twips are 252 / 1440 * 25.4 = 4.445 mm, for labels
            // 4 to 7. The others have 255 twips, 4.4979 mm, which the tolerance lets match the
            // rounded 4.498.
            const bool dateOrSource = n >= 4 && n <= 7;
            // 255 and 252 twips.
            QVERIFY(qAbs(label.box.heightMm - (dateOrSource ? 4.445 : 4.498)) < 0.0005);
            QCOMPARE(label.align, n == 3 ? TextAlign::Center : TextAlign::Left);
            // The top byte is zero, so an opaque white with its alpha byte set to FF would not
            // match.
            QCOMPARE(label.backColor, 0x00FFFFFFu);
            QVERIFY(label.enabled);
        }
        QCOMPARE(model.label(8).text, QStringLiteral("S1"));
        QCOMPARE(model.label(9).text, QStringLiteral("S2"));
    }

    void fillerTakesNoClicks() {
        PreviewModel model;
        QVERIFY(!model.filler().enabled);
        QVERIFY(model.filler().text.isEmpty());
        QCOMPARE(model.filler().kind, PreviewControl::Kind::Label);
        for (const PreviewControl* control : std::as_const(model).controls()) {
            // The filler is itself in the list, so it is skipped by address; every other control
            // must be enabled.
            if (control != &model.filler())
                QVERIFY2(control->enabled, qPrintable(control->name));
        }
    }

    // One box of each group shows: the left-aligned one.
    void textBoxesAsBuilt() {
        PreviewModel model;
        // The type of the list is deduced from the accessors, which works only while none of the
        // three is overloaded. The table in accessorsMatchNames spells the type out instead.
        for (auto group :
             {&PreviewModel::titleBox, &PreviewModel::sideASongBox, &PreviewModel::sideBSongBox}) {
            for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
                const PreviewControl& box = (model.*group)(align);
                QCOMPARE(box.kind, PreviewControl::Kind::TextBox);
                QCOMPARE(box.align, align);
                QCOMPARE(box.visible, align == TextAlign::Left);
                QCOMPARE(box.backColor, 0x00FFFFFFu);
            }
        }
    }

    void pictureAsBuilt() {
        PreviewModel model;
        // QCOMPARE compares doubles with a small relative tolerance, so rounding in a unit
        // conversion does not fail this.
        QCOMPARE(model.picture().box.widthMm, 99.75);
        QCOMPARE(model.picture().backColor, 0x00FFFFFFu);
        QVERIFY(model.pictureImage().isNull());
    }
};

// Runs without an application object, so tests added here cannot use widgets or fonts.
QTEST_APPLESS_MAIN(TestPreviewModel)
#include "tst_preview_model.moc"
