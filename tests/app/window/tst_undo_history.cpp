// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_registrars.h"
#include "app/window/main_window.h"
#include "app/window/undo_history.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_checks.h"
#include "document/csv_file.h"
#include "document/label_file.h"
#include "fixed_clock.h"
#include "layout/preview_model.h"
#include "print/print_test_support.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <new>
#include <variant>

using namespace plimo;
using namespace plimo::test;

namespace {

// Every command of the program, as it builds its window; the common dialog answers from a script.
struct Program : WindowHarness<ScriptedBackend> {
    Program() : WindowHarness(allCommands()) { window->show(); }

    static CommandSlots allCommands() {
        CommandSlots commandSlots;
        registerLayerCommands(commandSlots);
        return commandSlots;
    }
    const QUndoStack& stack() const { return window->history().stack(); }
    QString undoText() const { return window->menuAction(QStringLiteral("mnuUndo"))->text(); }
    QString redoText() const { return window->menuAction(QStringLiteral("mnuRedo"))->text(); }
};

// The fields that differ, by name, with both values: empty when the labels are the same.
QString differences(const LabelDocument& actual, const LabelDocument& expected) {
    QStringList differ;
    for (const DocumentField& field : documentFields()) {
        std::visit(
            [&](auto member) {
                if (actual.*member != expected.*member)
                    differ << QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
            },
            field.member);
    }
    if (actual.showSidePrefix != expected.showSidePrefix)
        differ << QStringLiteral("showSidePrefix");
    return differ.join(QLatin1Char(' '));
}

DialogStep typeAndConfirm(const char* box, QString text, const char* ok = "cmdOK") {
    return [box, text, ok](QDialog& dialog) {
        QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(box));
        QVERIFY2(control, box);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            control = combo->lineEdit();
        retype(*control, text);
        clickButton(dialog, QString::fromLatin1(ok));
    };
}

DialogStep chooseAndConfirm(const char* option) {
    return [option](QDialog& dialog) {
        auto* button = dialog.findChild<QRadioButton*>(QString::fromLatin1(option));
        QVERIFY2(button, option);
        QTest::mouseClick(button, Qt::LeftButton);
        clickButton(dialog, QStringLiteral("cmdOK"));
    };
}

DialogStep confirmUnchanged() {
    return [](QDialog& dialog) { clickButton(dialog, QStringLiteral("cmdOK")); };
}

DialogStep cancel() {
    return [](QDialog& dialog) { clickButton(dialog, QStringLiteral("cmdNG")); };
}

// Runs a menu item while the script answers its dialogs, and says whether every step was played.
bool runAnswered(Program& p, const QString& item, QList<DialogStep> steps) {
    ModalScript script(*p.window, std::move(steps));
    p.window->runMenuItem(item);
    return script.finished();
}

using Steps = QList<DialogStep>;

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestUndoHistory : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    QString labelFile;
    QString csvFile;

private slots:
    void initTestCase() {
        QVERIFY(scratch.enter());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
        // A label unlike the new one in many fields, and a CSV file with three texts.
        AppState stored;
        resetDocument(stored.document, stored.session, FixedClock(QDate(2001, 2, 3)));
        stored.document.title = QStringLiteral("Stored\r\nTitle");
        stored.document.caseKind = case_kind::kSlim2;
        stored.document.sideASongs = QStringLiteral("one\r\ntwo");
        stored.document.sideBNr = QStringLiteral("Dolby C");
        stored.document.titleForeColor = 0x00112233;
        stored.document.borderStyle = 3;
        stored.document.pictureFile.clear();
        labelFile = scratch.filePath(QStringLiteral("stored.cab"));
        QVERIFY(writeLabelFileAt(stored.document, labelFile).saved);
        csvFile = scratch.filePath(QStringLiteral("texts.csv"));
        QVERIFY(writeBytes(csvFile, "\"T1\",\"T2\",\"---\"\r\n\"a\",\"---\"\r\n\"b\",\"---\"\r\n"));
    }

    // Each kind of step gives back the whole label field by field when it is undone, and the
    // same label as the step left it when it is done again.
    void undoAndRedoGiveBackTheLabel_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("stepName");
        QTest::newRow("title") << "mnuTitle"
                               << Steps{typeAndConfirm("txtTitle", QStringLiteral("New title"))}
                               << "タイトルの設定";
        QTest::newRow("songs B") << "mnuName_B"
                                 << Steps{typeAndConfirm("txtSong", QStringLiteral("song x"))}
                                 << "B面の曲名の設定";
        QTest::newRow("standard text")
            << "mnuHyoujun" << Steps{typeAndConfirm("txtSize", QStringLiteral("14"))}
            << "標準文字の設定";
        QTest::newRow("case style")
            << "mnuKind" << Steps{chooseAndConfirm("OptSlim1")} << "形状の設定";
        QTest::newRow("tape time")
            << "mnuTime" << Steps{typeAndConfirm("cmbTime", QStringLiteral("C-90"))}
            << "テープ時間の設定";
        QTest::newRow("tape bias")
            << "mnuTapebias" << Steps{chooseAndConfirm("optMetal")} << "テープ・バイアスの設定";
        QTest::newRow("noise reduction A")
            << "mnuNR_A" << Steps{chooseAndConfirm("optDNRC")} << "A面のノイズリダクションの設定";
        QTest::newRow("date A") << "mnuDate_A"
                                << Steps{typeAndConfirm("txtDate", QStringLiteral("夏"))}
                                << "A面の日付の設定";
        QTest::newRow("source B") << "mnuSource_B"
                                  << Steps{typeAndConfirm("cmbSource", QStringLiteral("LD"))}
                                  << "B面の音源の設定";
        QTest::newRow("load") << "mnuLode"
                              << Steps{typeAndConfirm("txtFName", QStringLiteral("stored.cab"),
                                                      "cmdOk")}
                              << "読込";
        QTest::newRow("csv load") << "mnuLoadCSV" << Steps{} << "CSV読込";
        QTest::newRow("new label") << "mnuNew" << Steps{} << "新規";
    }
    void undoAndRedoGiveBackTheLabel() {
        QFETCH(QString, item);
        QFETCH(Steps, steps);
        QFETCH(QString, stepName);
        Program p;
        p.state.document.title = QStringLiteral("Before");
        p.state.document.sideBSongs = QStringLiteral("kept");
        p.state.session.fileDir = scratch.path() + QLatin1Char('/');
        p.state.session.fileName = QStringLiteral("mine.cab");
        p.backend.fileAnswer = csvFile;
        p.window->refreshPreview();
        const AppState before = p.state;

        QVERIFY(runAnswered(p, item, steps));
        QCOMPARE(p.messages.shown.size() > 0, item == QStringLiteral("mnuLoadCSV"));
        const LabelDocument after = p.state.document;
        const EditorSession afterSession = p.state.session;
        QVERIFY2(!differences(after, before.document).isEmpty(), "the step changed nothing");
        QCOMPARE(p.stack().count(), 1);
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: ") + stepName);
        QVERIFY(!p.window->menuAction(QStringLiteral("mnuRedo"))->isEnabled());

        p.window->history().undo();
        QCOMPARE(differences(p.state.document, before.document), QString());
        QCOMPARE(p.state.session.fileName, before.session.fileName);
        QCOMPARE(p.state.session.fileDir, before.session.fileDir);
        QCOMPARE(p.window->preview().find(QStringLiteral("txtT"))->text, before.document.title);
        QVERIFY(!p.window->menuAction(QStringLiteral("mnuUndo"))->isEnabled());
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す"));
        QCOMPARE(p.redoText(), QStringLiteral("&R/やり直し: ") + stepName);

        p.window->history().redo();
        QCOMPARE(differences(p.state.document, after), QString());
        QCOMPARE(p.state.session.fileName, afterSession.fileName);
        QCOMPARE(p.state.session.fileDir, afterSession.fileDir);
    }

    // A track list into side B, after its preview is confirmed, is one step named for the side.
    void trackImportIsAStep() {
        Program p;
        const QString list = scratch.filePath(QStringLiteral("tracks.txt"));
        QVERIFY(writeBytes(list, "One\nTwo\n"));
        p.backend.fileAnswer = list;
        p.state.document.sideBSongs = QStringLiteral("old");
        const LabelDocument before = p.state.document;
        QVERIFY(runAnswered(p, QStringLiteral("mnuImportTracks_B"), {confirmUnchanged()}));
        QVERIFY(p.state.document.sideBSongs.startsWith(QStringLiteral("One")));
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: B面の曲目の取込"));
        p.window->history().undo();
        QCOMPARE(differences(p.state.document, before), QString());
    }

    // A load names the file it read; taking it back names the label's own file again.
    void undoOfALoadNamesTheFileBefore() {
        Program p;
        p.state.session.fileDir = QStringLiteral("/elsewhere/");
        p.state.session.fileName = QStringLiteral("old.cab");
        p.window->loadLabelFrom(labelFile);
        QCOMPARE(p.state.session.fileName, QStringLiteral("stored.cab"));
        QCOMPARE(p.state.document.caseKind, case_kind::kSlim2);
        p.window->history().undo();
        QCOMPARE(p.state.session.fileDir, QStringLiteral("/elsewhere/"));
        QCOMPARE(p.state.session.fileName, QStringLiteral("old.cab"));
        QCOMPARE(p.state.document.caseKind, case_kind::kNormal);
    }

    // Several steps are taken back one by one, newest first, and done again in order.
    void severalStepsInTurn() {
        Program p;
        const LabelDocument start = p.state.document;
        QVERIFY(runAnswered(p, QStringLiteral("mnuTitle"),
                            {typeAndConfirm("txtTitle", QStringLiteral("One"))}));
        const LabelDocument afterTitle = p.state.document;
        QVERIFY(runAnswered(p, QStringLiteral("mnuKind"), {chooseAndConfirm("OptSlim2")}));
        const LabelDocument afterKind = p.state.document;
        // One click, two dialogs, two steps.
        QVERIFY(runAnswered(p, QStringLiteral("mnuNR_A"), {chooseAndConfirm("optDBX")}));
        ModalScript script(*p.window, {chooseAndConfirm("optDNRB"),
                                       typeAndConfirm("txtSong", QStringLiteral("s"))});
        p.window->runPreviewControl(QStringLiteral("Label2"));
        QVERIFY(script.finished());
        QCOMPARE(p.stack().count(), 5);
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: B面の曲名の設定"));
        p.window->history().undo();
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: B面のノイズリダクションの設定"));
        p.window->history().undo();
        p.window->history().undo();
        QCOMPARE(differences(p.state.document, afterKind), QString());
        p.window->history().undo();
        QCOMPARE(differences(p.state.document, afterTitle), QString());
        p.window->history().undo();
        QCOMPARE(differences(p.state.document, start), QString());
        p.window->history().redo();
        p.window->history().redo();
        QCOMPARE(differences(p.state.document, afterKind), QString());
        // A new step after an undo drops what could have been done again.
        QVERIFY(runAnswered(p, QStringLiteral("mnuTitle"),
                            {typeAndConfirm("txtTitle", QStringLiteral("Two"))}));
        QVERIFY(!p.window->menuAction(QStringLiteral("mnuRedo"))->isEnabled());
        QCOMPARE(p.stack().count(), 3);
    }

    // A dialog confirmed without a change, a cancelled one, a save and a print add nothing.
    void nothingChangedIsNoStep() {
        Program p;
        QVERIFY(runAnswered(p, QStringLiteral("mnuTitle"), {confirmUnchanged()}));
        QVERIFY(runAnswered(p, QStringLiteral("mnuKind"), {cancel()}));
        QVERIFY(runAnswered(p, QStringLiteral("mnuName_A"), {confirmUnchanged()}));
        p.state.session.fileDir = scratch.path() + QLatin1Char('/');
        QVERIFY(runAnswered(p, QStringLiteral("mnuSave"),
                            {typeAndConfirm("txtFName", QStringLiteral("saved.cab"), "cmdOk")}));
        QVERIFY(QFile::exists(scratch.filePath(QStringLiteral("saved.cab"))));
        QCOMPARE(p.stack().count(), 0);
        QVERIFY(!p.window->menuAction(QStringLiteral("mnuUndo"))->isEnabled());
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す"));
    }

    // The database window changes the label while no command runs; its redraw makes the step.
    void aChangeOutsideACommandIsAStep() {
        Program p;
        p.state.document.title = QStringLiteral("From the database");
        p.state.refreshPreview();
        QCOMPARE(p.stack().count(), 1);
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: データベース操作"));
        p.window->history().undo();
        QCOMPARE(p.state.document.title, QString());
        // A redraw with nothing changed adds nothing.
        p.state.refreshPreview();
        QCOMPARE(p.stack().count(), 1);
    }

    void keepsAtLeastAHundredSteps() {
        Program p;
        const LabelDocument start = p.state.document;
        constexpr int kSteps = 150;
        for (int i = 1; i <= kSteps; ++i)
            p.window->history().run(QStringLiteral("タイトルの設定"),
                                    [&] { p.state.document.title = QString::number(i); });
        QCOMPARE(p.stack().count(), kSteps);
        for (int i = 0; i < kSteps; ++i)
            p.window->history().undo();
        QCOMPARE(differences(p.state.document, start), QString());
    }

    // A thousand steps of a normal label, no more: the oldest go first.
    void keepsAThousandSteps() {
        Program p;
        for (int i = 1; i <= UndoHistory::kStepLimit + 20; ++i)
            p.window->history().run(QStringLiteral("タイトルの設定"),
                                    [&] { p.state.document.title = QString::number(i); });
        QCOMPARE(p.stack().count(), UndoHistory::kStepLimit);
        for (int i = 0; i < UndoHistory::kStepLimit; ++i)
            p.window->history().undo();
        QCOMPARE(p.state.document.title, QStringLiteral("20"));
    }

    // Big labels: the steps' labels stay within the memory budget however many steps come, the
    // oldest go first, and what is kept still takes the label back step by step. A song list of
    // 4 MiB characters is 8 MiB of memory; each step holds the list before and after.
    void bigLabelsStayWithinTheBudget() {
        Program p;
        constexpr qsizetype kChars = 4 * 1024 * 1024;
        constexpr int kSteps = 100;
        const auto songsOf = [](int i) { return QString(kChars, QChar(u'a' + i % 26)); };
        for (int i = 1; i <= kSteps; ++i) {
            p.window->history().run(QStringLiteral("A面の曲名の設定"),
                                    [&] { p.state.document.sideASongs = songsOf(i); });
            QVERIFY2(p.window->history().storedBytes() <= UndoHistory::kMemoryBudget,
                     qPrintable(QString::number(p.window->history().storedBytes())));
        }
        const int kept = p.stack().count();
        // Each step costs 16 MiB as counted: between twelve and sixteen fit in 256 MiB.
        QVERIFY2(kept >= 10 && kept <= 16, qPrintable(QString::number(kept)));
        QCOMPARE(p.undoText(), QStringLiteral("&U/元に戻す: A面の曲名の設定"));
        for (int i = 0; i < kept; ++i) {
            p.window->history().undo();
            QCOMPARE(p.state.document.sideASongs.front(), songsOf(kSteps - 1 - i).front());
        }
        QVERIFY(!p.stack().canUndo());
        p.window->history().redo();
        QCOMPARE(p.state.document.sideASongs.front(), songsOf(kSteps - kept + 1).front());
    }

    // A text that no step changes costs nothing however big it is: a big label keeps its
    // thousand steps of small edits.
    void sharedTextsCostNothing() {
        Program p;
        p.state.document.sideBSongs = QString(32 * 1024 * 1024, QLatin1Char('x'));
        for (int i = 1; i <= UndoHistory::kStepLimit; ++i)
            p.window->history().run(QStringLiteral("タイトルの設定"),
                                    [&] { p.state.document.title = QString::number(i); });
        QCOMPARE(p.stack().count(), UndoHistory::kStepLimit);
        QVERIFY(p.window->history().storedBytes() < 8 * 1024 * 1024);
    }

    // Memory that runs out in the middle of a command: the message box says so, the label is as it
    // was before the command (the half-made change and the new name gone), the history keeps what
    // it had, and the window goes on.
    void memoryRunningOutInACommand() {
        CommandSlots commandSlots;
        commandSlots.fill(CommandSlot::Title, [](CommandContext& context) {
            context.state.document.title = QStringLiteral("half");
            context.state.session.fileName = QStringLiteral("other.cab");
            throw std::bad_alloc();
        });
        WindowHarness<ScriptedBackend> w(std::move(commandSlots));
        w.window->history().run(QStringLiteral("A面の曲名の設定"),
                                [&] { w.state.document.sideASongs = QStringLiteral("kept"); });
        const LabelDocument before = w.state.document;
        const EditorSession session = w.state.session;
        w.window->runMenuItem(QStringLiteral("mnuTitle"));
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].text,
                 QStringLiteral("メモリが足りません。ラベルは元のままです。"));
        QCOMPARE(w.messages.shown[0].icon, MessageIcon::Exclamation);
        QCOMPARE(differences(w.state.document, before), QString());
        QCOMPARE(w.state.session, session);
        QCOMPARE(w.window->history().stack().count(), 1);
        // The preview shows the label as it is, and the history still takes it back.
        w.window->history().undo();
        QCOMPARE(w.state.document.sideASongs, QString());
        w.window->history().redo();
        QCOMPARE(w.state.document.sideASongs, QStringLiteral("kept"));
    }

    // Ctrl+Z takes back, Ctrl+Shift+Z and Ctrl+Y do again.
    void theKeys_data() {
        QTest::addColumn<int>("redoKey");
        QTest::addColumn<int>("redoModifiers");
        QTest::newRow("Ctrl+Shift+Z")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    }
    void theKeys() {
        QFETCH(int, redoKey);
        QFETCH(int, redoModifiers);
        Program p;
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        p.window->history().run(QStringLiteral("タイトルの設定"),
                                [&] { p.state.document.title = QStringLiteral("T"); });
        QTest::keyClick(p.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.state.document.title, QString());
        QTest::keyClick(p.window.get(), Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
        QCOMPARE(p.state.document.title, QStringLiteral("T"));
    }
};

QTEST_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
