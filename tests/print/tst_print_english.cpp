// SPDX-License-Identifier: GPL-3.0-or-later
// The printing texts in English, with the translation the program ships, and the same texts
// unchanged in Japanese when no translation is loaded.
#include "layout/card_geometry.h"
#include "print/calibration_dialog.h"
#include "print/calibration_page.h"
#include "print/card_export.h"
#include "print/card_printer.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "print/sheet_printer.h"
#include "recording_message_sink.h"
#include "recording_surface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace plimo;

namespace {

// A sheet that the layout spread over pages: cards cards over pages pages.
SheetLayout sheetOver(int pages, int cards) {
    SheetLayout layout;
    // There is one entry per page, made up front so that the loop can index them. A page that gets
    // no card stays in the layout and still counts as a sheet.
    layout.pages.resize(std::size_t(pages));
    // Cards are dealt out in turn: 5 cards over 3 pages give 2, 2 and 1, and 1 card over 2 pages
    // leaves the second empty. With any cards at all, pages must be above zero, because it is the
    // divisor.
    for (int card = 0; card < cards; ++card)
        layout.pages[std::size_t(card % pages)].cards.push_back({});
    return layout;
}

// Keeps just the words of the DrawText calls, so a check on this list says nothing about where a
// text was drawn.
QStringList drawnTexts(const RecordingSurface& surface) {
    QStringList texts;
    for (const SurfaceCall& call : surface.callsOf(SurfaceCall::Kind::DrawText))
        texts << call.text;
    return texts;
}

} // namespace

class TestPrintEnglish : public QObject {
    Q_OBJECT

    QTemporaryDir settingsHome_;
    // Loaded once in initTestCase and then installed or removed for each row. The application does
    // not take ownership of an installed translator, so it stays owned here.
    std::unique_ptr<QTranslator> english_;

    // Call this before making the text or widget under test, since translations are looked up when
    // a text is made. The translator is removed first, so it is never installed twice; removing
    // one that is not installed does no harm. A failed QVERIFY here leaves only this helper, but
    // the row is still marked as failed.
    void useLanguage(bool english) {
        QCoreApplication::removeTranslator(english_.get());
        if (english)
            QVERIFY(QCoreApplication::installTranslator(english_.get()));
    }

    // Adds a pair of rows, such as "offsets en" and "offsets ja". The values are streamed by
    // position, so the calling _data function must already have added a bool column and then a
    // QString column, and no others.
    static void addLanguageRows(const char* name, const QString& english, const QString& japanese) {
        QTest::newRow(qPrintable(QStringLiteral("%1 en").arg(QLatin1String(name))))
            << true << english;
        QTest::newRow(qPrintable(QStringLiteral("%1 ja").arg(QLatin1String(name))))
            << false << japanese;
    }

private slots:
    void initTestCase() {
        QVERIFY(settingsHome_.isValid());
        // This must come before any QSettings object is made, because setPath does not affect
        // existing ones. Qt ignores it for the native format on Windows and macOS.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome_.path());
        english_ = std::make_unique<QTranslator>();
        // PLIMO_ENGLISH_QM has to be a string literal from the build, as QStringLiteral takes
        // nothing else. If loading fails, Qt Test runs none of the test functions.
        QVERIFY(english_->load(QStringLiteral(PLIMO_ENGLISH_QM)));
    }
    // Runs after every row, failed ones included, so English cannot leak into the next row.
    void cleanup() { QCoreApplication::removeTranslator(english_.get()); }

    // Messages put together from parts: every argument lands in its place, once, in both
    // languages, and a count takes the form its number needs.
    void composedMessages_data() {
        QTest::addColumn<bool>("english");
        // A key that composedMessages matches to one call, not a text to be shown. A new key needs
        // a branch there too.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // A case kind that looks like an argument must stay the file's text.
        QTest::newRow("case kind en")
            << true << QStringLiteral("unknown kind")
            << QStringLiteral("Cannot draw the card: the case kind “%2 Box” is none of 標準, ｽﾘﾑ1 "
                              "and ｽﾘﾑ2");
        QTest::newRow("case kind ja")
            << false << QStringLiteral("unknown kind")
            << QStringLiteral("ケースの種類「%2 Box」は 標準・ｽﾘﾑ1・ｽﾘﾑ2 のどれでもないので、"
                              "カードを描けません");
        QTest::newRow("memory en") << true << QStringLiteral("memory")
                                   << QStringLiteral("Out of memory: could not allocate room");
        QTest::newRow("memory ja")
            << false << QStringLiteral("memory")
            << QStringLiteral("メモリが足りません: roomを確保できませんでした");
        // The 5 and the 3 come from sheetOver(3, 5) in composedMessages, so the two must change
        // together.
        QTest::newRow("sheet pages en")
            << true << QStringLiteral("sheet pages")
            << QStringLiteral("5 cards need 3 sheets of paper, but PNG files hold only one. Export "
                              "to PDF or use fewer labels");
        QTest::newRow("sheet pages ja")
            << false << QStringLiteral("sheet pages")
            << QStringLiteral("カード 5 枚は用紙 3 枚に分かれますが、PNG ファイルには用紙 1 枚"
                              "しか入りません。PDF に書き出すか、ラベルを減らしてください");
        // The singular form: "1 card needs" here against "5 cards need" above.
        QTest::newRow("one card en")
            << true << QStringLiteral("one card")
            << QStringLiteral("1 card needs 2 sheets of paper, but SVG files hold only one. Export "
                              "to PDF or use fewer labels");
        QTest::newRow("preview copies en")
            << true << QStringLiteral("preview copies")
            << QStringLiteral("Print Preview: Print with Picture (3 copies)");
        QTest::newRow("preview copies ja") << false << QStringLiteral("preview copies")
                                           << QStringLiteral("印刷プレビュー：挿絵付印刷（3 部）");
        // A single copy leaves the count in brackets out of the title.
        QTest::newRow("preview one en") << true << QStringLiteral("preview one")
                                        << QStringLiteral("Print Preview: Print without Picture");
        QTest::newRow("printer error en")
            << true << QStringLiteral("printer error") << QStringLiteral("Printer error.");
        QTest::newRow("printer error ja") << false << QStringLiteral("printer error")
                                          << QStringLiteral("プリンターのエラーです。");
    }
    void composedMessages() {
        QFETCH(bool, english);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        useLanguage(english);
        // Stays empty when no branch knows the key. As no row expects an empty text, a mistyped
        // key fails the comparison.
        QString said;
        if (message == QLatin1String("unknown kind"))
            said = unknownCaseKindReason(QStringLiteral("%2 Box"));
        else if (message == QLatin1String("memory"))
            said = outOfMemoryMessage(QStringLiteral("room"));
        else if (message == QLatin1String("sheet pages"))
            said = sheetLayoutProblem(sheetOver(3, 5), ExportFormat::Png);
        else if (message == QLatin1String("one card"))
            said = sheetLayoutProblem(sheetOver(2, 1), ExportFormat::Svg);
        else if (message == QLatin1String("preview copies"))
            said = printPreviewTitle(true, 3);
        else if (message == QLatin1String("preview one"))
            said = printPreviewTitle(false, 1);
        else if (message == QLatin1String("printer error"))
            said = printerErrorText();
        QCOMPARE(said, expected);
    }

    // The test page's words follow the language; its numbers are the same in both.
    void calibrationPageWords_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        addLanguageRows("offsets",
                        QStringLiteral("Current correction: offset X +1.5 mm, offset Y -2 mm"),
                        QStringLiteral("今の補正: 横のずれ +1.5 mm、縦のずれ -2 mm"));
    }
    void calibrationPageWords() {
        QFETCH(bool, english);
        QFETCH(QString, expected);
        useLanguage(english);
        RecordingSurface surface;
        // The values are offset X, offset Y, scale X and scale Y. All four differ, so swapped
        // arguments would show in the texts.
        QVERIFY(printCalibrationPage(surface, cardGeometry(CaseKind::Normal), {1.5, -2, 100, 101}));
        const QStringList texts = drawnTexts(surface);
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1Char('\n'))));
        // The list is searched for a whole entry, so the line must be drawn in a single call with
        // exactly these words.
        QVERIFY(texts.contains(
            english ? QStringLiteral("Current correction: scale X 100 %, scale Y 101 %")
                    : QStringLiteral("今の補正: 横の倍率 100 %、縦の倍率 101 %")));
    }

    // The calibration dialog is laid out in fixed places: every caption and button text must
    // fit its control in either language, and a bad value is named in the user's language.
    void calibrationDialogFits_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        addLanguageRows("bad scale", QStringLiteral("Scale Y must be a number from 50 to 150 (%)."),
                        QStringLiteral("縦の倍率は 50 から 150 までの数 (%) で入力してください。"));
    }
    void calibrationDialogFits() {
        QFETCH(bool, english);
        QFETCH(QString, expected);
        useLanguage(english);
        // Declared before the dialog that is given it, so it is destroyed after the dialog.
        RecordingMessageSink messages;
        CalibrationDialog dialog(QStringLiteral("Laser"), messages, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(),
                 english ? QStringLiteral("Print Position") : QStringLiteral("印刷位置の補正"));
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        // Keeps the loop below from passing just because it found few labels or none.
        QVERIFY(labels.size() >= 6);
        for (const QLabel* label : labels) {
            // Measured as one line in the label's own font, against the room left inside its frame
            // and margins.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 > %4")
                                    .arg(label->objectName(), label->text())
                                    .arg(needed)
                                    .arg(label->contentsRect().width())));
        }
        auto* test = dialog.findChild<QPushButton*>(QStringLiteral("cmdTest"));
        QVERIFY(test);
        QCOMPARE(test->text(),
                 english ? QStringLiteral("Test Print") : QStringLiteral("テスト印刷"));
        // Strictly less here, because a button's width also includes its border.
        QVERIFY(test->fontMetrics().horizontalAdvance(test->text()) < test->width());

        // 7 lies below the lower limit of 50, so OK has to answer with the message about Scale Y.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtScaleY"))->setText(QStringLiteral("7"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // Checked before the element is read: a failed QCOMPARE returns, so shown[0] is not
        // reached on an empty list.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, expected);
        dialog.reject();
    }
};

// Supplies main() with the QApplication that the dialog's widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPrintEnglish)
#include "tst_print_english.moc"
