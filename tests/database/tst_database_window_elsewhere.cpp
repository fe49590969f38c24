// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/document_texts.h"
#include "database_window_harness.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace plimo;

// frmDataBase on stores that others touch: a store another tool made, and a store that another
// copy of the program changes while the window shows it.
class TestDatabaseWindowElsewhere : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // The other copy of the program, with a connection of its own.
    struct OtherCopy {
        LabelStore store;
        OtherCopy() { store.open(kStoreFileName); }
        qint64 idOf(qint64 position) { return store.recordAt(position).value->id; }
    };

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void init() { QVERIFY(QDir::setCurrent(scratch.freshFolder())); }

    // The table mdb-schema and mdb-export make has no key: every record still has its place,
    // loads, takes an edited title and can be deleted.
    void storeConvertedByOtherTools() {
        QVERIFY(!test::storeConvertedByMdbTools(QDir::currentPath()).isEmpty());
        test::DatabaseHarness h;
        h.open();
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(h.position(), QStringLiteral("1 / 3"));
        h.click("DataLabelNext");
        QCOMPARE(h.position(), QStringLiteral("2 / 3"));
        QCOMPARE(h.shownTitle(), QStringLiteral("Plain ASCII title"));
        h.click("Command3");
        QCOMPARE(h.state.document.sideASongs, QStringLiteral("Track one\nTrack two"));

        h.text1()->selectAll();
        test::typeText(h.text1(), "Edited");
        h.click("DataLabelLast");
        QCOMPARE(h.position(), QStringLiteral("3 / 3"));
        h.click("Command4");
        QCOMPARE(h.position(), QStringLiteral("1 / 2"));
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(test::peekValue(kStoreFileName, "SELECT group_concat(Title, '|') FROM "
                                                 "(SELECT Title FROM Label_Index ORDER BY rowid)"),
                 QStringLiteral("夏のドライブ\n1995|Edited"));
    }

    // A table without SideB opens read-only: the window says what is missing, keeps what would
    // change the table disabled, and a load leaves side B empty.
    void storeWithoutAColumn() {
        QVERIFY(test::makeStoreWith(
            kStoreFileName, {"CREATE TABLE Label_Index (Title TEXT, SideA TEXT)",
                             "INSERT INTO Label_Index VALUES ('Only title', 'Only side A')"}));
        test::DatabaseHarness h;
        h.state.document.sideBSongs = QStringLiteral("old side B");
        h.open();
        QCOMPARE(h.messageTexts(),
                 QStringList{"Plimodb.sqlite を読み取り専用で開きました（表 Label_Index に列 "
                             "SideB がありません）"});
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!h.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(h.text1()->isReadOnly());
        h.click("Command3");
        QCOMPARE(h.state.document.title, QStringLiteral("Only title"));
        QCOMPARE(h.state.document.sideBSongs, QString());
    }

    void changeElsewhereIsShown_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("action"); // what the user does next
        QTest::addColumn<QString>("title");  // shown afterwards
        QTest::addColumn<QString>("position");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("loadedTitle"); // the label's title afterwards
        QTest::addColumn<QStringList>("stored");

        const QStringList refreshed{QStringLiteral("このレコードはほかで変更されていたため、"
                                                   "表示し直しました。")};
        QTest::newRow("retitled, then load")
            << "retitle"
            << "load"
            << "renamed"
            << "1 / 3" << refreshed << "label" << QStringList{"renamed", "two", "three"};
        QTest::newRow("deleted, then load")
            << "delete"
            << "load"
            << "two"
            << "1 / 2" << refreshed << "label" << QStringList{"two", "three"};
        QTest::newRow("emptied, then load") << "empty"
                                            << "load"
                                            << ""
                                            << "0 / 0" << refreshed << "label" << QStringList{};
        QTest::newRow("retitled, then delete")
            << "retitle"
            << "delete"
            << "renamed"
            << "1 / 3" << refreshed << "label" << QStringList{"renamed", "two", "three"};
        QTest::newRow("another added, then load")
            << "add"
            << "load"
            << "one"
            << "1 / 4" << QStringList{} << "one" << QStringList{"one", "two", "three", "four"};
        QTest::newRow("deleted, then next")
            << "delete"
            << "next"
            << "two"
            << "1 / 2" << QStringList{} << "label" << QStringList{"two", "three"};
        QTest::newRow("deleted, window activated")
            << "delete"
            << "activate"
            << "two"
            << "1 / 2" << QStringList{} << "label" << QStringList{"two", "three"};
    }
    // The window looks for changes made by other copies on each action: the record shown and
    // its position follow them, and a load or delete stops at a record the user has not seen.
    void changeElsewhereIsShown() {
        QFETCH(QString, change);
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, position);
        QFETCH(QStringList, messages);
        QFETCH(QString, loadedTitle);
        QFETCH(QStringList, stored);

        QVERIFY(test::addRecords({"one", "two", "three"}));
        test::DatabaseHarness h;
        h.state.document.title = QStringLiteral("label");
        h.open();
        QCOMPARE(h.position(), QStringLiteral("1 / 3"));

        OtherCopy other;
        if (change == "retitle")
            QVERIFY(other.store.updateTitle(other.idOf(0), "renamed").value);
        else if (change == "delete")
            QVERIFY(other.store.remove(other.idOf(0)).value);
        else if (change == "empty")
            for (int i = 0; i < 3; ++i)
                QVERIFY(other.store.remove(other.idOf(0)).value);
        else if (change == "add")
            QVERIFY(other.store.add("four", "a", "b").ok());

        if (action == "load")
            h.click("Command3");
        else if (action == "delete")
            h.click("Command4");
        else if (action == "next")
            h.click("DataLabelNext");
        else if (action == "activate") {
            h.window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(h.window()));
        }
        QCOMPARE(h.shownTitle(), title);
        QCOMPARE(h.position(), position);
        QCOMPARE(h.messageTexts(), messages);
        QCOMPARE(h.state.document.title, loadedTitle);
        QCOMPARE(test::storedTitles(), stored);
    }

    void editOfATitleChangedElsewhere_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("overwrite") << int(MessageAnswer::Yes) << QStringList{"mine", "two"};
        QTest::newRow("keep theirs") << int(MessageAnswer::No) << QStringList{"theirs", "two"};
    }
    // An edit of a title another copy changed after the window showed it asks before it
    // overwrites that change.
    void editOfATitleChangedElsewhere() {
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QVERIFY(test::addRecords({"one", "two"}));
        test::DatabaseHarness h;
        h.open();
        h.text1()->selectAll();
        test::typeText(h.text1(), "mine");
        OtherCopy other;
        QVERIFY(other.store.updateTitle(other.idOf(0), "theirs").value);

        h.messages.answers = {MessageAnswer(answer)};
        h.click("DataLabelNext");
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(h.messages.shown[0].text,
                 QStringLiteral("このレコードのタイトルは、表示したあとにほかで変更されています。"
                                "\n変更したタイトルで上書きしますか？"));
        QCOMPARE(test::storedTitles(), stored);
        QCOMPARE(h.shownTitle(), QStringLiteral("two"));
        h.click("DataLabelFirst");
        QCOMPARE(h.shownTitle(), stored[0]);
    }

    // Without a change elsewhere an edit is written without a question.
    void editWithoutAChangeElsewhereAsksNothing() {
        QVERIFY(test::addRecords({"one", "two"}));
        test::DatabaseHarness h;
        h.open();
        OtherCopy other;
        QVERIFY(other.store.updateTitle(other.idOf(1), "changed elsewhere").value);
        h.text1()->selectAll();
        test::typeText(h.text1(), "mine");
        h.click("DataLabelNext");
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(test::storedTitles(), (QStringList{"mine", "changed elsewhere"}));
        QCOMPARE(h.shownTitle(), QStringLiteral("changed elsewhere"));
    }
};

QTEST_MAIN(TestDatabaseWindowElsewhere)
#include "tst_database_window_elsewhere.moc"
