// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_document.h"
#include "document_samples.h"
#include "fixed_clock.h"
#include "platform/clock.h"

#include <QTest>

using namespace plimo;
using namespace plimo::test;

// The new label, File > New, the pre-load values and the list of fields that the file, the
// round-trip checks and --dump walk through.
class TestLabelDocument : public QObject {
    Q_OBJECT

    static EditorSession usedSession() {
        // Stands outside the private slots, because QtTest runs those as tests. The mode, file
        // name and side must differ from what a reset puts there, or a reset that skipped one of
        // them would still pass.
        EditorSession session;
        session.fileMode = QStringLiteral("読込");
        session.fileName = QStringLiteral("loaded.cab");
        session.fileDir = QStringLiteral("/home/user/labels/");
        session.editSide = QStringLiteral("B");
        session.printWithPicture = -1;
        session.lineBreak = QStringLiteral("\n"); // not the usual one, so that a reset shows
        return session;
    }

private slots:
    void newLabel_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("padded month and day") << QDate(2024, 2, 9) << "02-09-2024";
        QTest::newRow("two-digit month and day") << QDate(1995, 12, 31) << "12-31-1995";
    }
    void newLabel() {
        QFETCH(QDate, today);
        QFETCH(QString, dateText);

        LabelDocument document = garbageDocument();
        EditorSession session = usedSession();
        resetDocument(document, session, FixedClock(today));

        // All 41 fields are set by hand, even where a value may equal the default, so the
        // expectation does not lean on LabelDocument's initialisers. A field added to the document
        // needs its own line here.
        LabelDocument expected;
        expected.title = QString();
        expected.titleFont = QStringLiteral("ＭＳ Ｐゴシック");
        expected.titleSize = 12;
        expected.titleBold = -1;
        expected.titleItalic = 0;
        expected.titleAlign = 0;
        expected.caseKind = QStringLiteral("標準");
        expected.tapeTime = QString();
        expected.tapeBias = QString();
        expected.sideANr = QStringLiteral("off");
        expected.sideADate = dateText;
        expected.sideASource = QString();
        expected.sideASongs = QString();
        expected.sideAFont = QStringLiteral("ＭＳ Ｐゴシック");
        expected.sideASize = 9;
        expected.sideAAlign = 0;
        expected.sideBNr = QStringLiteral("off");
        expected.sideBDate = dateText;
        expected.sideBSource = QString();
        expected.sideBSongs = QString();
        expected.sideBFont = QStringLiteral("ＭＳ Ｐゴシック");
        expected.sideBSize = 9;
        expected.sideBAlign = 0;
        expected.pictureFile = QStringLiteral("default.bmp");
        expected.standardFont = QStringLiteral("ＭＳ Ｐゴシック");
        expected.standardSize = 9;
        expected.standardBold = 0;
        expected.standardItalic = 0;
        expected.sideABold = 0;
        expected.sideAItalic = 0;
        expected.sideBBold = 0;
        expected.sideBItalic = 0;
        expected.borderStyle = 3;
        expected.sealCount = 1;
        expected.titleOffset = 0;
        expected.titleForeColor = 0x80000008;
        expected.standardColor = 0x80000008;
        expected.sideAColor = 0x80000008;
        expected.sideBColor = 0x80000008;
        expected.titleBackColor = 0x00FFFFFF;
        expected.showSidePrefix = 1; // the title dialog's, not the reset's
        QCOMPARE(documentDifferences(document, expected), QStringList());
    }

    // File > New after a label was loaded: the document is new, the folder and the print and
    // line-break settings stay.
    void newKeepsSessionSettings() {
        LabelDocument document = garbageDocument();
        // newLabel expects 1 in this field after a reset; here 0 goes in and 0 must come out. A
        // reset that wrote either value would fail one of the two tests.
        document.showSidePrefix = 0;
        EditorSession session = usedSession();
        resetDocument(document, session, FixedClock(QDate(2001, 7, 4)));

        EditorSession expected = usedSession();
        expected.fileMode = QString();
        expected.fileName = QStringLiteral("new.cab");
        expected.editSide = QStringLiteral("A");
        QCOMPARE(session.fileMode, expected.fileMode);
        QCOMPARE(session.fileName, expected.fileName);
        QCOMPARE(session.editSide, expected.editSide);
        QCOMPARE(session.fileDir, QStringLiteral("/home/user/labels/"));
        QCOMPARE(session.printWithPicture, qint16(-1));
        QCOMPARE(session.lineBreak, QStringLiteral("\n"));
        QVERIFY(session == expected);
        QCOMPARE(document.showSidePrefix, qint16(0));
        QCOMPARE(document.sideADate, QStringLiteral("07-04-2001"));
    }

    // The pre-load values replace exactly the fields that old versions lack; the others, the
    // title and song lists among them, keep what the document held.
    void preloadValues() {
        LabelDocument document = garbageDocument();
        setPreloadValues(document);
        LabelDocument expected = garbageDocument();
        putPreloadValues(expected);
        QCOMPARE(documentDifferences(document, expected), QStringList());
        // A literal, because the comparison above would also pass if both functions held the same
        // wrong colour. It differs from the 0x00FFFFFF of a new label, so resetDocument cannot
        // take the place of setPreloadValues.
        QCOMPARE(document.titleBackColor, ColorValue(0x80000005));
        QCOMPARE(document.title, QStringLiteral("garbage title"));
    }

    // Every field once, in the document's order, each name naming its own member: the
    // round-trip checks and --dump rely on this list to see the whole label.
    void fieldList() {
        const QStringList expectedNames = {
            "title",          "titleFont",     "titleSize",      "titleBold",   "titleItalic",
            "titleAlign",     "caseKind",      "tapeTime",       "tapeBias",    "sideANr",
            "sideADate",      "sideASource",   "sideASongs",     "sideAFont",   "sideASize",
            "sideAAlign",     "sideBNr",       "sideBDate",      "sideBSource", "sideBSongs",
            "sideBFont",      "sideBSize",     "sideBAlign",     "pictureFile", "standardFont",
            "standardSize",   "standardBold",  "standardItalic", "sideABold",   "sideAItalic",
            "sideBBold",      "sideBItalic",   "borderStyle",    "sealCount",   "titleOffset",
            "titleForeColor", "standardColor", "sideAColor",     "sideBColor",  "titleBackColor",
            "showSidePrefix",
        };
        QStringList names;
        for (const DocumentField& field : documentFields())
            names << fieldName(field);
        QCOMPARE(names, expectedNames);

        // Changing a field through its member changes that field and no other one.
        const LabelDocument garbage = garbageDocument();
        for (const DocumentField& field : documentFields()) {
            LabelDocument changed;
            // The fields have several types, so the member pointer sits in a variant and the
            // visitor copies through whichever one it holds. Each garbage value must differ from
            // the field's default: an equal one would give no difference, and the check below
            // would fail for a field that is listed correctly.
            std::visit([&](auto member) { changed.*member = garbage.*member; }, field.member);
            const QStringList differences = documentDifferences(changed, LabelDocument());
            // The colon keeps similar names apart: a line for titleFont also starts with "title",
            // but not with "title:".
            QVERIFY2(differences.size() == 1 &&
                         differences.first().startsWith(fieldName(field) + QLatin1Char(':')),
                     qPrintable(fieldName(field) + QLatin1String(" changed ") +
                                differences.join(QLatin1String("; "))));

            // Compares addresses, not contents. The lookup must return the very entry that
            // documentFields() hands out, so that list has to stay the same object from call to
            // call.
            QCOMPARE(findDocumentField(field.name), &field);
        }
        QCOMPARE(findDocumentField("noSuchField"), nullptr);
        QCOMPARE(findDocumentField("Title"), nullptr);
    }
};

// Makes no application object, as nothing here needs an event loop. The moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestLabelDocument)
#include "tst_label_document.moc"
