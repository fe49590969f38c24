// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/document_texts.h"
#include "database_samples.h"

#include <QTest>

using namespace plimo;

// The three texts that travel between the label and a record, and the placeholders for the
// empty ones.
class TestDocumentTexts : public QObject {
    Q_OBJECT

    static LabelDocument someLabel() {
        // The three texts stay unset here; the tests fill them in, on the document under test and
        // on the expected one separately.
        LabelDocument document;
        document.titleFont = QStringLiteral("IPAPGothic");
        document.titleSize = 14;
        document.caseKind = case_kind::kSlim1;
        document.sideADate = QStringLiteral("03-14-1999");
        document.pictureFile = QStringLiteral("pic.bmp");
        document.titleBackColor = kWhite;
        document.showSidePrefix = 1;
        return document;
    }

private slots:
    void addFillsEmptyTextsInTheDocumentToo_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("storedA");
        QTest::addColumn<QString>("storedB");

        QTest::newRow("new label") << ""
                                   << ""
                                   << ""
                                   << "No Title"
                                   << "No Index"
                                   << "No Index";
        QTest::newRow("title only") << "夏"
                                    << ""
                                    << ""
                                    << "夏"
                                    << "No Index"
                                    << "No Index";
        QTest::newRow("side B only") << ""
                                     << ""
                                     << "b\r\nc"
                                     << "No Title"
                                     << "No Index"
                                     << "b\r\nc";
        // Only a text of length zero gets a placeholder. Trimming before the test for emptiness
        // would turn the space into "No Title" and the lone line break into "No Index".
        QTest::newRow("blank is not empty") << " "
                                            << "\r\n"
                                            << "x"
                                            << " "
                                            << "\r\n"
                                            << "x";
    }
    void addFillsEmptyTextsInTheDocumentToo() {
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QString, storedTitle);
        QFETCH(QString, storedA);
        QFETCH(QString, storedB);

        LabelDocument document = someLabel();
        document.title = title;
        document.sideASongs = sideA;
        document.sideBSongs = sideB;
        LabelDocument expected = someLabel();
        expected.title = storedTitle;
        expected.sideASongs = storedA;
        expected.sideBSongs = storedB;

        // The call also writes the placeholders into document, so it has to run before the
        // comparison below. The record has id 0, whereas the keys a store gives out are above 0.
        QCOMPARE(takeTextsForAdd(document), (LabelRecord{0, storedTitle, storedA, storedB}));
        QVERIFY(document == expected);
    }

    void loadReplacesOnlyTheThreeTexts() {
        LabelDocument document = someLabel();
        document.title = QStringLiteral("old");
        document.sideASongs = QStringLiteral("old A");
        document.sideBSongs = QStringLiteral("old B");
        LabelDocument expected = someLabel();
        expected.title = QStringLiteral("夏のドライブ\r\n1995");
        expected.sideASongs = QStringLiteral("海へ");
        // A field without value arrives as an empty text.
        expected.sideBSongs = QString();

        // The id 7 leaves no trace in the document. The null side B replaces "old B" and gets no
        // "No Index": placeholders come in when adding, not when loading.
        loadRecordTexts({7, expected.title, expected.sideASongs, QString()}, document);
        QVERIFY(document == expected);
    }
};

QTEST_GUILESS_MAIN(TestDocumentTexts)
#include "tst_document_texts.moc"
