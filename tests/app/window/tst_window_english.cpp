// SPDX-License-Identifier: GPL-3.0-or-later
// The window, its dialogs and messages with the English translation installed, and without it:
// the texts put together from parts come out whole in both languages, the menus the window builds
// follow the language whenever they are built, and each English menu has accelerators of its own.
#include "app/window/main_window.h"
#include "app/window/undo_history.h"
#include "app/window/window_controls.h"
#include "database/document_texts.h"
#include "dialogs/date_dialog.h"
#include "dialogs/noise_reduction_dialog.h"
#include "dialogs/song_dialog.h"
#include "document/command_slots.h"
#include "document/label_document.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace plimo;

namespace {

enum class Composed { DateStep, TrackImportStep, DateCaption, NoiseReductionCaption, NoRecord };

// What the program shows for one of the texts it puts together, over a label of its own.
QString composed(Composed which, const QString& side) {
    LabelDocument document;
    EditorSession session;
    session.editSide = side;
    switch (which) {
    case Composed::DateStep:
        return stepNameOf(CommandSlot::Date, session);
    case Composed::TrackImportStep:
        return stepNameOf(CommandSlot::TrackImport, session);
    case Composed::DateCaption:
        return DateDialog(document, side).windowTitle();
    case Composed::NoiseReductionCaption:
        return NoiseReductionDialog(document, side).windowTitle();
    case Composed::NoRecord:
        return noRecordMessage();
    }
    return {};
}

// The letter after the single "&" of a caption, or nothing when it has none or more than one.
QChar accelerator(const QString& caption) {
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= caption.size() || caption.indexOf(QLatin1Char('&'), mark + 1) >= 0)
        return {};
    return caption.at(mark + 1).toLower();
}

bool hasLetters(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

bool hasJapanese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x3000)
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Composed)

class TestEnglishTexts : public QObject {
    Q_OBJECT

    test::ScratchWorkingDirectory scratch;
    std::unique_ptr<QTranslator> english;

    void speakEnglish() {
        english = std::make_unique<QTranslator>();
        QVERIFY2(english->load(QStringLiteral(PLIMO_ENGLISH_QM)), PLIMO_ENGLISH_QM);
        QVERIFY(QCoreApplication::installTranslator(english.get()));
    }

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }
    void cleanup() { english.reset(); }

    void composedTexts_data() {
        QTest::addColumn<Composed>("which");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("inEnglish");
        QTest::newRow("date step, side B")
            << Composed::DateStep << "B" << QStringLiteral("B面の日付の設定") << "Side B Date";
        QTest::newRow("track import step, side A")
            << Composed::TrackImportStep << "A" << QStringLiteral("A面の曲目の取込")
            << "Side A Track Import";
        QTest::newRow("date dialog, side A")
            << Composed::DateCaption << "A" << QStringLiteral("日付の設定 A面") << "Side A Date";
        // Any side other than exactly "A" is side B, in the caption too.
        QTest::newRow("noise reduction dialog, side a")
            << Composed::NoiseReductionCaption << "a" << QStringLiteral("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 B面")
            << "Side B Noise Reduction";
        QTest::newRow("no record")
            << Composed::NoRecord << "" << QStringLiteral("レコードがありません。")
            << "There is no record.";
    }
    void composedTexts() {
        QFETCH(Composed, which);
        QFETCH(QString, side);
        QFETCH(QString, japanese);
        QFETCH(QString, inEnglish);
        QCOMPARE(composed(which, side), japanese);
        speakEnglish();
        QCOMPARE(composed(which, side), inEnglish);
        english.reset();
        QCOMPARE(composed(which, side), japanese);
    }

    // The menu table is made once; a window built in English after one built in Japanese shows
    // English menus, and the next Japanese one Japanese menus again.
    void menusFollowTheLanguage() {
        const auto topCaptions = [] {
            test::WindowHarness<> w;
            QStringList captions;
            for (const QAction* menu : w.window->menuBar()->actions())
                if (menu->objectName() != QLatin1String("mnuView")) // its items are made elsewhere
                    captions << menu->text();
            return captions;
        };
        const QStringList japanese{QStringLiteral("&F/ﾌｧｲﾙ"), QStringLiteral("&E/編集"),
                                   QStringLiteral("&P/印刷"), QStringLiteral("&H/ﾍﾙﾌﾟ")};
        QCOMPARE(topCaptions(), japanese);
        speakEnglish();
        QCOMPARE(topCaptions(), (QStringList{"&File", "&Edit", "&Print", "&Help"}));
        english.reset();
        QCOMPARE(topCaptions(), japanese);
    }

    // In English every item of the menus has one accelerator, none shared within its menu, and
    // no Japanese left; the toolbar's tips are English too.
    void englishMenusHaveTheirOwnAccelerators() {
        speakEnglish();
        test::WindowHarness<> w;
        const auto check = [](const QMenu& menu, auto& self) -> void {
            QSet<QChar> seen;
            for (const QAction* action : menu.actions()) {
                // The zoom's steps are figures, chosen by their keys; the language menu has its
                // own check, and so has the screen's measure until it is translated with it.
                if (action->isSeparator() || !hasLetters(action->text()) ||
                    action->objectName() == QLatin1String("mnuLanguage") ||
                    action->objectName() == QLatin1String("mnuScreenCalibration"))
                    continue;
                const QString text = action->text().section(QLatin1Char(':'), 0, 0);
                QVERIFY2(!hasJapanese(text), qPrintable(action->objectName() + ": " + text));
                const QChar key = accelerator(text);
                QVERIFY2(!key.isNull(), qPrintable(menu.objectName() + ": " + text));
                QVERIFY2(!seen.contains(key), qPrintable(menu.objectName() + ": " + text));
                seen.insert(key);
                // The recent labels are file names.
                if (action->menu() && action->objectName() != QLatin1String("mnuRecent"))
                    self(*action->menu(), self);
            }
        };
        QSet<QChar> topKeys;
        for (const QAction* top : w.window->menuBar()->actions()) {
            // The view menu's own caption is translated with the language menu.
            if (top->objectName() != QLatin1String("mnuView")) {
                QVERIFY2(!hasJapanese(top->text()), qPrintable(top->text()));
                QVERIFY(!topKeys.contains(accelerator(top->text())));
                topKeys.insert(accelerator(top->text()));
            }
            check(*top->menu(), check);
        }
        for (const ToolbarButton& button : toolbarButtons())
            if (!button.isSeparator())
                QVERIFY2(!hasJapanese(shownTooltip(button)), qPrintable(shownTooltip(button)));
    }
};

QTEST_MAIN(TestEnglishTexts)
#include "tst_window_english.moc"
