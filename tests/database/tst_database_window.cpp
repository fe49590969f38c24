// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/document_texts.h"
#include "database_window_harness.h"
#include "platform/form_look.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace plimo;

// frmDataBase on a real store in a scratch working directory: its controls, the navigator, the
// search, add, load, delete and the title bound to the current record.
class TestDatabaseWindow : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // Selecting all first makes the first typed character replace the old title. Return is pressed
    // between lines only: {"ein", "zwei"} becomes "ein", Return, "zwei", and the single-line
    // {"lost"} needs no Return. An empty list would type nothing and leave the old title in place.
    static void typeTitle(QPlainTextEdit* editor, const QStringList& lines) {
        editor->selectAll();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            test::typeText(editor, lines[i]);
        }
    }

private slots:
    // Qt Test runs this once before the cases and skips them all if it fails, so no case runs
    // without a scratch folder.
    void initTestCase() { QVERIFY(scratch.isValid()); }
    // Each case has a working directory, and so a store, of its own.
    void init() { QVERIFY(QDir::setCurrent(scratch.freshFolder())); }

    // The last two numbers of each place are width and height, in the same units as the window's
    // own size. Text1, DataLabel, Command1 and Command4 end at the same right edge, for instance
    // 960 + 5175 = 6135 and 4200 + 1935 = 6135, inside the window's width of 6210.
    void controlsAsLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Label1") << "Label1"
                                << "タイトル:" << twipsRect(120, 120, 735, 255);
        QTest::newRow("Text1") << "Text1"
                               << "" << twipsRect(960, 120, 5175, 495);
        // The caption holds the store's file name because opening the window in an empty folder
        // makes and opens a new store there.
        QTest::newRow("DataLabel")
            << "DataLabel"
            << "データベースファイル=Plimodb.sqlite" << twipsRect(960, 720, 5175, 285);
        QTest::newRow("Label2") << "Label2"
                                << "検索文字 =" << twipsRect(120, 1080, 1095, 255);
        QTest::newRow("Text2") << "Text2"
                               << "" << twipsRect(1320, 1080, 2055, 270);
        QTest::newRow("Command5") << "Command5"
                                  << "検索開始" << twipsRect(3600, 1080, 1215, 255);
        QTest::newRow("Command1") << "Command1"
                                  << "次を検索" << twipsRect(4920, 1080, 1215, 255);
        QTest::newRow("Command2") << "Command2"
                                  << "データベース追加" << twipsRect(120, 1440, 1935, 255);
        QTest::newRow("Command3") << "Command3"
                                  << "データベース読込" << twipsRect(2160, 1440, 1935, 255);
        QTest::newRow("Command4") << "Command4"
                                  << "データベース削除" << twipsRect(4200, 1440, 1935, 255);
    }
    // Runs once for each row, so the checks of the window itself are repeated with a freshly
    // opened window before the row's one control is looked up.
    void controlsAsLaidOut() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        test::DatabaseHarness h;
        DatabaseWindow* window = h.open();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("データベース操作"));
        // The window has a parent and is still a top-level window of its own; this check and the
        // next hold the two together.
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), &h.mainWindow);
        QVERIFY(window->isVisible());
        // Only the size is compared. The first two numbers, 1545 and 1680, are a position and drop
        // out with size().
        QCOMPARE(window->size(), twipsRect(1545, 1680, 6210, 1815).size());
        // The desktop's own colours, not the yellow of the editing dialogs.
        QCOMPARE(window->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
        QVERIFY(h.messages.shown.isEmpty());

        // The lookup goes by object name, so the names in the rows must stay equal to those the
        // form gives its controls. Other cases also click by these names.
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // Each kind of control keeps its text behind a different getter, so the type is tried step
        // by step. A control of none of these types leaves the text empty and fails a row that
        // expects a caption.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* line = qobject_cast<QLineEdit*>(control))
            text = line->text();
        else if (auto* editor = qobject_cast<QPlainTextEdit*>(control))
            text = editor->toPlainText();
        else if (auto* navigator = qobject_cast<RecordNavigator*>(control))
            text = navigator->caption();
        QCOMPARE(text, caption);
    }

    // An empty table: no current record; add still works, load and delete say so.
    void emptyTable() {
        // The case's folder holds no store, so opening makes one without records; that is where
        // the empty table comes from.
        test::DatabaseHarness h;
        h.open();
        QCOMPARE(h.position(), QStringLiteral("0 / 0"));
        QCOMPARE(h.shownTitle(), QString());
        QVERIFY(h.text1()->isReadOnly());
        // The keys are sent although the editor is read-only: the title must still be empty
        // afterwards, as there is no record that could take the text.
        test::typeText(h.text1(), "typed into nothing");
        QCOMPARE(h.shownTitle(), QString());

        // Copied before the clicks, so that the comparison further down covers the moves, both
        // searches, the load and the delete together.
        const LabelDocument before = h.state.document;
        // Moving and searching without a record are silent, unlike load and delete below. The
        // message list is checked between the two groups to keep them apart.
        for (const char* button : {"DataLabelFirst", "DataLabelPrevious", "DataLabelNext",
                                   "DataLabelLast", "Command5", "Command1"})
            h.click(button);
        QVERIFY(h.messages.shown.isEmpty());
        h.click("Command3");
        h.click("Command4");
        QCOMPARE(h.messageTexts(),
                 (QStringList{"レコードがありません。", "レコードがありません。"}));
        QCOMPARE(h.messages.shown[0].title, kApplicationTitle);
        QVERIFY(h.state.document == before);
        // A refresh is counted when the preview has to be redrawn. The refused load changed no
        // text, so the count is still 0.
        QCOMPARE(h.refreshes, 0);

        // Adding needs no current record. The new record becomes number 1 of 1, and with a record
        // to bind to, Text1 can be edited again.
        h.state.document.title = QStringLiteral("初めての一本");
        h.click("Command2");
        QCOMPARE(h.position(), QStringLiteral("1 / 1"));
        QCOMPARE(h.shownTitle(), QStringLiteral("初めての一本"));
        QVERIFY(!h.text1()->isReadOnly());
    }

    // The first three columns are the label's texts, the last three what the store must hold. An
    // empty title turns into "No Title" and an empty side into "No Index", each on its own: with
    // side A only, the title and side B are replaced and side A stays. The last row has no empty
    // text and must come through unchanged, CR LF and half-width characters included.
    void addStoresTheLabelsTexts_data() {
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
        QTest::newRow("side A only") << ""
                                     << "海へ\r\n風の歌"
                                     << ""
                                     << "No Title"
                                     << "海へ\r\n風の歌"
                                     << "No Index";
        QTest::newRow("all three") << "夏のドライブ\r\n1995"
                                   << "海へ\r\n風の歌\r\nＭＳ Ｐゴシック①"
                                   << "ｽﾘﾑ1 ﾚｺｰド"
                                   << "夏のドライブ\r\n1995"
                                   << "海へ\r\n風の歌\r\nＭＳ Ｐゴシック①"
                                   << "ｽﾘﾑ1 ﾚｺｰド";
    }
    // The record goes to the end of the view and becomes current; the placeholders reach the
    // label, and the preview follows.
    void addStoresTheLabelsTexts() {
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QString, storedTitle);
        QFETCH(QString, storedA);
        QFETCH(QString, storedB);
        // Two records are there beforehand, so that "at the end" can be told from "at the start":
        // the new one must be number 3 of 3.
        QVERIFY(test::addRecords({"one", "two"}));
        test::DatabaseHarness h;
        h.open();
        h.state.document.title = title;
        h.state.document.sideASongs = sideA;
        h.state.document.sideBSongs = sideB;
        h.state.document.caseKind = QStringLiteral("ｽﾘﾑ2");
        // Copied after caseKind is set and then given only the three stored texts. Any other field
        // that the add changed would make the comparison with the label fail.
        LabelDocument expected = h.state.document;
        expected.title = storedTitle;
        expected.sideASongs = storedA;
        expected.sideBSongs = storedB;

        h.click("Command2");
        QVERIFY(h.messages.shown.isEmpty());
        const QList<AccessLabelRow> stored = test::storedFields(kStoreFileName);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[2], (AccessLabelRow{storedTitle, storedA, storedB}));
        QVERIFY(h.state.document == expected);
        // The preview is redrawn only when a placeholder went into the label, and then once for
        // all of them: the row "new label" replaces three texts and still counts 1.
        const bool replaced = title.isEmpty() || sideA.isEmpty() || sideB.isEmpty();
        QCOMPARE(h.refreshes, replaced ? 1 : 0);
        QCOMPARE(h.position(), QStringLiteral("3 / 3"));
        // The store keeps line breaks as CR LF while the editor hands them out as a single line
        // feed. The replacement works on a copy because replace() changes the string it is called
        // on.
        QCOMPARE(h.shownTitle(), QString(storedTitle).replace("\r\n", "\n"));
    }

    // The navigator's buttons, one after another; at either end the end record stays current.
    void navigatorMoves() {
        QVERIFY(test::addRecords({"one", "two", "three"}));
        test::DatabaseHarness h;
        h.open();
        QCOMPARE(h.shownTitle(), QStringLiteral("one"));
        QCOMPARE(h.position(), QStringLiteral("1 / 3"));
        // Each step starts where the one before it ended, so the order matters. The second "three"
        // is a next at the last record, the second "one" a previous at the first; both must keep
        // position and title.
        const struct {
            const char* button;
            const char* title;
            const char* position;
        } steps[] = {
            {"DataLabelNext", "two", "2 / 3"},   {"DataLabelNext", "three", "3 / 3"},
            {"DataLabelNext", "three", "3 / 3"}, {"DataLabelPrevious", "two", "2 / 3"},
            {"DataLabelFirst", "one", "1 / 3"},  {"DataLabelPrevious", "one", "1 / 3"},
            {"DataLabelLast", "three", "3 / 3"},
        };
        for (const auto& step : steps) {
            h.click(step.button);
            QCOMPARE(h.shownTitle(), QString::fromUtf8(step.title));
            QCOMPARE(h.position(), QString::fromUtf8(step.position));
        }
        QVERIFY(h.messages.shown.isEmpty());
    }

    // "first" is what the search from the start finds, "onward" what the following search finds
    // from there. An empty "onward" after a hit means that the search ended at the last record and
    // did not begin again at the top.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first"); // empty: nothing found
        QTest::addColumn<QString>("onward");
        // An empty text matches any title, so the two searches simply give records 1 and 2.
        QTest::newRow("empty text finds the first title") << ""
                                                          << "Plain ASCII title"
                                                          << "It's mine";
        QTest::newRow("ASCII in either case") << "plain ASCII"
                                              << "Plain ASCII title"
                                              << "";
        QTest::newRow("a quote is a quote") << "It's"
                                            << "It's mine"
                                            << "";
        // Were the quote to end the pattern, the remainder would be a condition true for each
        // record and the first title would be found. Taken as plain text it occurs in no title, so
        // nothing is found.
        QTest::newRow("a quote cannot end the pattern") << "' OR '1'='1"
                                                        << ""
                                                        << "";
        // The percent sign stands for any run of characters: in "100% Pure" it covers "0% ", in
        // "10 Pure" just the space. The hits are therefore records 3 and 4.
        QTest::newRow("percent is a wildcard") << "10%Pure"
                                               << "100% Pure"
                                               << "10 Pure";
        // The underscore matches itself in "abc_d" and the X in "abcXd". Both hits begin inside
        // the title, so the text need not stand at its start.
        QTest::newRow("underscore is one character") << "c_d"
                                                     << "abc_d"
                                                     << "abcXd";
        QTest::newRow("Japanese") << "ドライブ"
                                  << "夏のドライブ"
                                  << "";
        QTest::newRow("nothing matches") << "no such title"
                                         << ""
                                         << "";
    }
    // Search from the start, then onward, with the text of Text2. Nothing found leaves no
    // current record and says nothing.
    void search() {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, onward);
        const QStringList titles{"Plain ASCII title", "It's mine", "100% Pure",
                                 "10 Pure",           "abc_d",     "abcXd",
                                 "夏のドライブ"};
        QVERIFY(test::addRecords(titles));
        test::DatabaseHarness h;
        h.open();
        // Starting from the last record shows that Command5 searches from the beginning: a search
        // onward from here could not reach record 1.
        h.click("DataLabelLast");
        test::typeText(h.text2(), text);
        QCOMPARE(h.text2()->text(), text);

        h.click("Command5");
        QCOMPARE(h.shownTitle(), first);
        // Turns a title into the expected position. indexOf counts from 0, hence the + 1: "10
        // Pure" has index 3 and gives "4 / 7", and an empty title gives "0 / 7". The 7 is the
        // number of titles above and has to change with the list.
        const auto positionOf = [&titles](const QString& title) {
            return QStringLiteral("%1 / 7").arg(title.isEmpty() ? 0 : titles.indexOf(title) + 1);
        };
        QCOMPARE(h.position(), positionOf(first));
        // Goes on from the hit of Command5. In the rows where that found nothing, there is still
        // nothing to be found and the position stays "0 / 7".
        h.click("Command1");
        QCOMPARE(h.shownTitle(), onward);
        QCOMPARE(h.position(), positionOf(onward));
        QVERIFY(h.messages.shown.isEmpty());
        QCOMPARE(test::storedTitles(), titles);
    }

    // After a search that found nothing the view stands past its end: previous goes to the last
    // record, load and delete say there is no record, add works.
    void afterNothingWasFound() {
        // None of the titles contains "zzz", which brings about the state without a current record
        // while three records exist: "0 / 3", in contrast to the "0 / 0" of an empty table.
        QVERIFY(test::addRecords({"one", "two", "three"}));
        test::DatabaseHarness h;
        h.open();
        test::typeText(h.text2(), "zzz");
        h.click("Command5");
        QCOMPARE(h.position(), QStringLiteral("0 / 3"));
        QVERIFY(h.text1()->isReadOnly());
        // Neither next nor a search onward leads out of this state; only previous does, in the
        // step after them.
        h.click("DataLabelNext");
        QCOMPARE(h.position(), QStringLiteral("0 / 3"));
        h.click("Command1");
        QCOMPARE(h.position(), QStringLiteral("0 / 3"));
        h.click("DataLabelPrevious");
        QCOMPARE(h.shownTitle(), QStringLiteral("three"));

        // Previous has made "three" current, so the search is repeated to lose the current record
        // again. Without it the load and the delete would act on "three".
        h.click("Command5");
        h.click("Command3");
        h.click("Command4");
        QCOMPARE(h.messageTexts(), (QStringList{noRecordMessage(), noRecordMessage()}));
        QCOMPARE(test::storedTitles(), (QStringList{"one", "two", "three"}));
        h.state.document.title = QStringLiteral("four");
        h.click("Command2");
        QCOMPARE(h.shownTitle(), QStringLiteral("four"));
        QCOMPARE(h.position(), QStringLiteral("4 / 4"));
    }

    // Load puts the three texts of the current record into the label and redraws the preview;
    // nothing else of the label changes, and the window stays open.
    void loadReplacesTheThreeTexts() {
        // The records are added through a store directly because their side texts matter here,
        // among them an empty side B. This store stays open beside the window's own until the case
        // ends.
        LabelStore store;
        QCOMPARE(store.open(kStoreFileName).access, StoreAccess::ReadWrite);
        QVERIFY(store.add("one", "a", "b").ok());
        QVERIFY(store.add("夏のドライブ\r\n1995", "海へ\r\n風の歌", "").ok());
        test::DatabaseHarness h;
        h.open();
        h.state.document.title = QStringLiteral("old");
        // The case kind and the title size are given values of their own so that a load which
        // reset them would be noticed.
        h.state.document.caseKind = QStringLiteral("ｽﾘﾑ1");
        h.state.document.titleSize = 20;
        LabelDocument expected = h.state.document;
        expected.title = QStringLiteral("夏のドライブ\r\n1995");
        expected.sideASongs = QStringLiteral("海へ\r\n風の歌");
        // The empty side B must replace the label's text as it is; a load puts in no "No Index" as
        // an add does.
        expected.sideBSongs = QString();

        h.click("DataLabelNext");
        h.click("Command3");
        QVERIFY(h.state.document == expected);
        QCOMPARE(h.refreshes, 1);
        QVERIFY(h.window()->isVisible());
        QVERIFY(h.messages.shown.isEmpty());
        // The record stays as it was, and current.
        QCOMPARE(h.position(), QStringLiteral("2 / 2"));
        QCOMPARE(test::storedFields(kStoreFileName)[1],
                 (AccessLabelRow{"夏のドライブ\r\n1995", "海へ\r\n風の歌", ""}));
    }

    // Delete goes at once, without a question, and the first record becomes current.
    void deleteMakesTheFirstRecordCurrent() {
        QVERIFY(test::addRecords({"one", "two", "three"}));
        test::DatabaseHarness h;
        h.open();
        // Deleting from the last record tells the rule apart from moving to a neighbour: after
        // "three" is gone, "one" is current and not "two".
        h.click("DataLabelLast");
        h.click("Command4");
        QCOMPARE(h.shownTitle(), QStringLiteral("one"));
        QCOMPARE(h.position(), QStringLiteral("1 / 2"));
        QCOMPARE(test::storedTitles(), (QStringList{"one", "two"}));

        h.click("DataLabelNext");
        h.click("Command4");
        QCOMPARE(h.shownTitle(), QStringLiteral("one"));
        QCOMPARE(h.position(), QStringLiteral("1 / 1"));
        // With the only record deleted there is no first one to go to: the title empties and the
        // position is "0 / 0". This delete is still silent; only the next, which finds no record,
        // gives the message.
        h.click("Command4");
        QCOMPARE(h.shownTitle(), QString());
        QCOMPARE(h.position(), QStringLiteral("0 / 0"));
        QCOMPARE(test::storedTitles(), QStringList());
        QVERIFY(h.messages.shown.isEmpty());
        h.click("Command4");
        QCOMPARE(h.messageTexts(), QStringList{noRecordMessage()});
    }

    // Each row names a way of leaving and the titles expected in the store right after it. The
    // edit is expected with CR LF, although the editor holds "ein\nzwei".
    void editedTitleIsWrittenIntoTheRecordLeft_data() {
        QTest::addColumn<QString>("leaving"); // what the user does after editing
        QTest::addColumn<QStringList>("stored");
        const QString edited = QStringLiteral("ein\r\nzwei");
        QTest::newRow("next") << "next" << QStringList{edited, "two"};
        // The edited record is already the first, so this move ends where it began. It counts as
        // leaving all the same and writes the edit.
        QTest::newRow("first, onto itself") << "first" << QStringList{edited, "two"};
        QTest::newRow("search") << "search" << QStringList{edited, "two"};
        // The edit goes into the old record and the label's title into a new one, so an add writes
        // both.
        QTest::newRow("add") << "add" << QStringList{edited, "two", "label"};
        QTest::newRow("load keeps it pending") << "load" << QStringList{"one", "two"};
        QTest::newRow("close") << "close" << QStringList{edited, "two"};
        // The edited record itself is deleted and the pending edit goes with it, without a
        // message.
        QTest::newRow("delete drops it") << "delete" << QStringList{"two"};
    }
    // Text1 is bound to the current record's title: an edit, line breaks included, is written
    // into the record being left, whichever way it is left. A load leaves nothing: it takes the
    // record as stored, and the edit stays in Text1 until the record is left.
    void editedTitleIsWrittenIntoTheRecordLeft() {
        QFETCH(QString, leaving);
        QFETCH(QStringList, stored);
        QVERIFY(test::addRecords({"one", "two"}));
        test::DatabaseHarness h;
        h.open();
        // Used by the row "add": the new record takes this title from the label, not the text
        // typed into Text1.
        h.state.document.title = QStringLiteral("label");
        typeTitle(h.text1(), {"ein", "zwei"});
        QCOMPARE(test::storedTitles(), (QStringList{"one", "two"})); // not before leaving

        if (leaving == "next")
            h.click("DataLabelNext");
        else if (leaving == "first")
            h.click("DataLabelFirst");
        else if (leaving == "search") {
            // "tw" occurs in "two" only, neither in "one" nor in "ein\r\nzwei", so the search
            // surely moves away from the edited record.
            test::typeText(h.text2(), "tw");
            h.click("Command5");
        } else if (leaving == "add")
            h.click("Command2");
        else if (leaving == "load")
            h.click("Command3");
        else if (leaving == "close")
            QVERIFY(h.window()->close());
        else if (leaving == "delete")
            h.click("Command4");
        QCOMPARE(test::storedTitles(), stored);
        QVERIFY(h.messages.shown.isEmpty());
        // The load has put the stored "one" into the label while Text1 still shows the edit. The
        // move that follows shows that the edit was kept pending and not lost: only then does it
        // reach the store.
        if (leaving == "load") {
            QCOMPARE(h.state.document.title, QStringLiteral("one"));
            QCOMPARE(h.shownTitle(), QStringLiteral("ein\nzwei"));
            h.click("DataLabelNext");
            QCOMPARE(test::storedTitles(), (QStringList{"ein\r\nzwei", "two"}));
        }
        if (leaving == "first")
            QCOMPARE(h.shownTitle(), QStringLiteral("ein\nzwei"));
    }

    // Only an edit is written: a title that the editor would show differently (a lone line feed,
    // a no-break space) stays as stored when the user just looks at it; a typed no-break space
    // is kept as it was typed.
    void onlyAnEditIsWritten() {
        const QString lineFeed = QStringLiteral("lone\nline feed");
        QVERIFY(test::addRecords({lineFeed, QStringLiteral("no\u00A0break")}));
        test::DatabaseHarness h;
        h.open();
        // These two moves leave each of the records once without an edit. Writing back what the
        // editor returns would alter both titles, since its plain text has an ordinary space for a
        // no-break space.
        h.click("DataLabelNext");
        h.click("DataLabelFirst");
        QCOMPARE(test::storedTitles(), (QStringList{lineFeed, QStringLiteral("no\u00A0break")}));

        h.click("DataLabelNext");
        // The new text goes after the stored title, so the expected result holds two no-break
        // spaces: the one that was stored and the one typed now. Both must survive the writing.
        h.text1()->moveCursor(QTextCursor::End);
        test::typeText(h.text1(), QStringLiteral("\u00A0more"));
        h.click("DataLabelFirst");
        QCOMPARE(test::storedTitles(),
                 (QStringList{lineFeed, QStringLiteral("no\u00A0break\u00A0more")}));
    }

    // The limit is 4000 UTF-16 units, followed by "…": the first row shows 4000 + 1 = 4001. In the
    // other two, 3999 letters are followed by a pair that takes units 4000 and 4001. Cutting at
    // 4000 would split the pair, so it is dropped and 3999 + 1 = 4000 remain.
    void longTitleIsShownCut_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownStart"); // the first characters shown
        QTest::addColumn<int>("shownLength");    // of the editor's text, "…" included
        const QString piece = QStringLiteral("夏のドライブ ");
        QTest::newRow("one line of 6 million characters")
            << piece.repeated(1000000) << piece << 4001;
        // A character outside the BMP across the limit is left out whole, as is a line break.
        QTest::newRow("pair across the limit")
            << QString(3999, QLatin1Char('a')) + QStringLiteral("😀").repeated(10) << "aaa" << 4000;
        QTest::newRow("line break across the limit")
            << QString(3999, QLatin1Char('a')) + QStringLiteral("\r\nb").repeated(10) << "aaa"
            << 4000;
    }
    // A title too long to lay out is shown cut and read-only; a load still takes it whole, and
    // leaving the record writes nothing into it.
    void longTitleIsShownCut() {
        QFETCH(QString, title);
        QFETCH(QString, shownStart);
        QFETCH(int, shownLength);
        // The short second record gives the case somewhere to go, and shows that the restrictions
        // of the long title do not carry over to the next one.
        QVERIFY(test::addRecords({title, "short"}));
        test::DatabaseHarness h;
        h.open();
        const QString shown = h.text1()->toPlainText();
        QCOMPARE(shown.size(), shownLength);
        QVERIFY(shown.startsWith(shownStart));
        QVERIFY(shown.endsWith(QStringLiteral("…")));
        QVERIFY(h.text1()->isReadOnly());
        QVERIFY(h.text1()->toolTip().contains("4,000"));

        // The load has to take the title from the record and not from Text1, which holds only the
        // cut text.
        h.click("Command3");
        QCOMPARE(h.state.document.title, title);
        h.click("DataLabelNext");
        QCOMPARE(h.shownTitle(), QStringLiteral("short"));
        QVERIFY(!h.text1()->isReadOnly());
        QCOMPARE(h.text1()->toolTip(), QString());
        // Had leaving the record written Text1 back, the stored title would now be the cut text
        // with its "…".
        QCOMPARE(test::storedTitles().first(), title);
        QCOMPARE(h.messageTexts(), QStringList());
    }

    // Another copy of the program deleted the record whose title was being edited: the user is
    // told that the edit had nowhere to go, and the move goes on.
    void editOfARecordDeletedElsewhere() {
        QVERIFY(test::addRecords({"one", "two"}));
        test::DatabaseHarness h;
        h.open();
        typeTitle(h.text1(), {"lost"});
        // A second store on the same file plays the other copy of the program. The window learns
        // nothing of the deletion until it tries to write the edit.
        LabelStore other;
        QCOMPARE(other.open(kStoreFileName).access, StoreAccess::ReadWrite);
        // The edit is still pending, so the first record in the file is "one", the very record
        // that the window shows as being edited.
        QVERIFY(other.remove(other.first().value->id).value);

        h.click("DataLabelNext");
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY2(h.messages.shown[0].text.contains("ほかで削除"),
                 qPrintable(h.messages.shown[0].text));
        QCOMPARE(h.shownTitle(), QStringLiteral("two"));
        // The count is that of the store after the deletion: "two" is now the only record, hence
        // "1 / 1" and not "2 / 2".
        QCOMPARE(h.position(), QStringLiteral("1 / 1"));
        QCOMPARE(test::storedTitles(), QStringList{"two"});
    }

    // Plimodb.sqlite of another tool whose Label_Index is a view: the navigator and the search
    // go through its rows in its order, the load takes them, and nothing can change it.
    void viewOfAnotherToolIsBrowsed() {
        // The order of the names differs from that of the key n: by name the rows are Alpha (2),
        // Bravo (1), Charlie (3). A navigator that went by n would begin with Bravo.
        QVERIFY(test::makeStoreWith(
            kStoreFileName,
            {"CREATE TABLE tapes (n INTEGER PRIMARY KEY, name TEXT, a TEXT, b TEXT)",
             "INSERT INTO tapes VALUES (1, 'Bravo', 'a1', 'b1'), (2, 'Alpha', 'a2', 'b2'), "
             "(3, 'Charlie', 'a3', 'b3')",
             "CREATE VIEW Label_Index AS SELECT name AS Title, a AS SideA, b AS SideB FROM tapes "
             "ORDER BY name"}));
        const QByteArray before = test::readBytes(kStoreFileName);
        test::DatabaseHarness h;
        QVERIFY(h.open());
        QCOMPARE(h.messageTexts(),
                 QStringList{QStringLiteral("Plimodb.sqlite を読み取り専用で開きました"
                                            "（Label_Index は表ではなくビューです）")});
        QCOMPARE(h.shownTitle(), QStringLiteral("Alpha"));
        QCOMPARE(h.position(), QStringLiteral("1 / 3"));
        h.click("DataLabelNext");
        QCOMPARE(h.shownTitle(), QStringLiteral("Bravo"));
        QCOMPARE(h.position(), QStringLiteral("2 / 3"));
        h.click("DataLabelLast");
        QCOMPARE(h.shownTitle(), QStringLiteral("Charlie"));
        QCOMPARE(h.position(), QStringLiteral("3 / 3"));
        h.click("DataLabelNext");
        QCOMPARE(h.position(), QStringLiteral("3 / 3"));
        h.click("DataLabelPrevious");
        QCOMPARE(h.shownTitle(), QStringLiteral("Bravo"));
        // All three names contain an "a", so the search from the start gives the view's first row,
        // Alpha, and the search onward its second, Bravo.
        test::typeText(h.text2(), "a");
        h.click("Command5");
        QCOMPARE(h.shownTitle(), QStringLiteral("Alpha"));
        h.click("Command1");
        QCOMPARE(h.shownTitle(), QStringLiteral("Bravo"));
        h.click("Command3");
        // "b1" belongs to Bravo, the row with n = 1 but position 2, so the load has followed the
        // view's order too.
        QCOMPARE(h.state.document.sideBSongs, QStringLiteral("b1"));
        QVERIFY(h.text1()->isReadOnly());
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!h.control<QPushButton>("Command4")->isEnabled());
        QCOMPARE(h.messages.shown.size(), 1);
        // The window goes away only once events are processed after the close, so the case waits
        // for that before it compares the file.
        QVERIFY(h.window()->close());
        QTRY_VERIFY(!h.window());
        QCOMPARE(test::readBytes(kStoreFileName), before);
        // Apart from the store itself the folder must be empty, so no side file of the database
        // may remain after the close.
        QCOMPARE(test::folderEntries(QDir::currentPath()), QStringList{kStoreFileName});
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDatabaseWindow)
#include "tst_database_window.moc"
