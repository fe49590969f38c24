// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/routes.h"
#include "app/window/window_controls.h"
#include "command_harness.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace plimo;
using enum CommandSlot;

// Checks that the names of menu items, preview controls and toolbar keys lead to the right
// commands, in the right order and with the right session state. Tables of expected rows feed Qt
// Test data functions. The tests look up a route by name, run it against recording commands and
// compare what was recorded with the row. Further tests walk the real menu and toolbar tables, so
// an entry there without an expected row fails. The metatype declaration lets a vector of slots be
// a column in those data tables.
Q_DECLARE_METATYPE(std::vector<plimo::CommandSlot>)

namespace {

// Every slot filled with a command that notes which slot ran and the editSide and fileMode it
// saw when it started, as a dialog's load step would.
struct Recorder {
    // Holds copies of the two strings, so a later command or route that changes the session can't
    // alter what an earlier call saw.
    struct Call {
        CommandSlot slot;
        QString editSide;
        QString fileMode;
    };
    // In the order the commands ran, which is what lets checkRoute compare it index by index with
    // a row's slots.
    QList<Call> calls;
    CommandSlots commandSlots;

    // The commands capture this, so a Recorder has to stay where it was built: a copy's slots
    // would still append to the original's calls.
    Recorder() {
        // Casting the index relies on the slots being numbered from 0 without gaps up to
        // kCommandSlotCount. Filling them all means that a route reaching a wrong slot shows up as
        // a wrong entry, not as a missing one.
        for (int i = 0; i < kCommandSlotCount; ++i) {
            const auto slot = CommandSlot(i);
            commandSlots.fill(slot, [this, slot](CommandContext& context) {
                calls.append(
                    {slot, context.state.session.editSide, context.state.session.fileMode});
            });
        }
    }
};

using Fixture = test::CommandHarness<>;

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table, and its partner then runs once per row. The static helpers and checkRoute stay
// outside the slots section so that they aren't taken for tests.
class TestRoutes : public QObject {
    Q_OBJECT

    static void addRows() {
        // The column names must match the QFETCH names in checkRoute, and each row must stream its
        // values in this order. Columns have to exist before the first newRow, so the data
        // functions call this first.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("editSide"); // "-" when the route leaves it alone
        QTest::addColumn<std::vector<CommandSlot>>("commands");
    }

    // Every item of the menu table, with the side it sets and the slots it must reach; the check
    // below fails on an item that is missing here, so a new item comes with its row.
    struct MenuRow {
        QString item;
        QString editSide; // "-" when the route leaves it alone
        std::vector<CommandSlot> commands;
    };
    // Builds a fresh vector on each call. Callers that need iterators keep one copy in a local,
    // because iterators from two calls would belong to different vectors.
    static std::vector<MenuRow> menuRows() {
        const QString same = QStringLiteral("-");
        std::vector<MenuRow> rows = {
            {QStringLiteral("mnuNew"), same, {NewLabel}},
            {QStringLiteral("mnuSave"), same, {FileSelection}},
            {QStringLiteral("mnuLode"), same, {FileSelection}},
            {QStringLiteral("mnuSaveCSV"), same, {CsvSave}},
            {QStringLiteral("mnuLoadCSV"), same, {CsvLoad}},
            {QStringLiteral("mnuImportTracks"), same, {TrackImportBoth}},
            {QStringLiteral("mnuDB"), same, {Database}},
            {QStringLiteral("mnuLibrary"), same, {Library}},
            {QStringLiteral("mnuQuit"), same, {Quit}},
            {QStringLiteral("mnuHyoujun"), same, {StandardText}},
            {QStringLiteral("mnuKind"), same, {CaseStyle}},
            {QStringLiteral("mnuTime"), same, {TapeTime}},
            {QStringLiteral("mnuTapebias"), same, {TapeBias}},
            {QStringLiteral("mnuTitle"), same, {Title}},
            {QStringLiteral("mnuPicture"), same, {Picture}},
            {QStringLiteral("mnuPrintH"), same, {PrintWithoutPicture}},
            {QStringLiteral("mnuPrintHP"), same, {PrintWithPicture}},
            {QStringLiteral("mnuPrintSet"), same, {PrintSetup}},
            {QStringLiteral("mnuPrintPreview"), same, {PrintPreview}},
            {QStringLiteral("mnuPrintCalib"), same, {PrintCalibration}},
            {QStringLiteral("mnuPrintSheet"), same, {PrintSheet}},
            {QStringLiteral("mnuAbout"), same, {About}},
            {QStringLiteral("plimohelp"), same, {Help}},
        };
        // Five item stems times two sides add 10 rows to the 23 above. For example, "mnuNR_" with
        // side "A" gives item "mnuNR_A", expected editSide "A" and the single slot NoiseReduction.
        for (const char* side : {"A", "B"}) {
            const QString letter = QString::fromLatin1(side);
            for (const auto& [item, slot] :
                 std::initializer_list<std::pair<const char*, CommandSlot>>{
                     {"mnuNR_", NoiseReduction},
                     {"mnuDate_", Date},
                     {"mnuSource_", Source},
                     {"mnuName_", Songs},
                     {"mnuImportTracks_", TrackImport}})
                rows.push_back({QString::fromLatin1(item) + letter, letter, {slot}});
        }
        return rows;
    }

    // Each toolbar key and the menu item whose command it runs.
    static std::vector<std::pair<QString, QString>> toolbarRows() {
        // Both strings must match exactly: the first is looked up as a toolbar key, the second has
        // to equal the item name of a row in menuRows.
        const std::pair<const char*, const char*> rows[] = {
            {"Load", "mnuLode"},      {"Save", "mnuSave"},       {"Font", "mnuHyoujun"},
            {"Style", "mnuKind"},     {"Time", "mnuTime"},       {"Print", "mnuPrintH"},
            {"PrintP", "mnuPrintHP"}, {"PrintS", "mnuPrintSet"}, {"Database", "mnuDB"},
            {"Help", "plimohelp"},    {"Quit", "mnuQuit"},
        };
        std::vector<std::pair<QString, QString>> table;
        for (const auto& [key, item] : rows)
            table.emplace_back(QString::fromLatin1(key), QString::fromLatin1(item));
        return table;
    }

private slots:
    void menuItems_data() {
        addRows();
        for (const MenuRow& row : menuRows())
            QTest::newRow(qPrintable(row.item)) << row.item << row.editSide << row.commands;
    }

    // editSide is set before the first command starts; routes that are not per side leave it.
    void menuItems() { checkRoute(findMenuRoute); }

    void fileModeIsSetBeforeTheDialogOpens() {
        Recorder recorder;
        Fixture fixture;
        // Both runs share one context, so the second route also has to replace the mode that the
        // first one left behind.
        runRoute(*findMenuRoute(QStringLiteral("mnuSave")), recorder.commandSlots, fixture.context);
        runRoute(*findMenuRoute(QStringLiteral("mnuLode")), recorder.commandSlots, fixture.context);
        // Each of the two routes reaches one slot, FileSelection, so the recorded mode is the only
        // thing that tells the calls apart. The count comes first because the next lines index
        // into the list.
        QCOMPARE(recorder.calls.size(), 2);
        QCOMPARE(recorder.calls[0].fileMode, QStringLiteral("保存"));
        QCOMPARE(recorder.calls[1].fileMode, QStringLiteral("読込"));
    }

    void previewControls_data() {
        addRows();
        const QString same = QStringLiteral("-");
        const QString a = QStringLiteral("A");
        const QString b = QStringLiteral("B");
        // The control name doubles as the row's label in the test output.
        const auto row = [&](const char* control, const QString& side,
                             std::vector<CommandSlot> commands) {
            QTest::newRow(control) << QString::fromLatin1(control) << side << commands;
        };
        // The order of the slots counts: Label1 must run NoiseReduction and then Songs, and both
        // must see side "A".
        row("Label1", a, {NoiseReduction, Songs});
        row("Label2", b, {NoiseReduction, Songs});
        row("Label3", same, {TapeBias, TapeTime});
        row("Label4", a, {Date});
        row("Label5", b, {Date});
        row("Label6", a, {Source});
        row("Label7", b, {Source});
        row("Label8", same, {Title});
        row("Label9", same, {Title});
        row("txtT", same, {Title});
        row("txtTC", same, {Title});
        row("txtTR", same, {Title});
        row("txtA", a, {Songs});
        row("txtAC", a, {Songs});
        row("txtAR", a, {Songs});
        row("txtB", b, {Songs});
        row("txtBC", b, {Songs});
        row("txtBR", b, {Songs});
        row("Picture1", same, {Picture});
    }

    void previewControls() { checkRoute(findPreviewRoute); }

    void previewControlsWithoutARoute_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("filler") << QStringLiteral("lblDamy");
        QTest::newRow("line") << QStringLiteral("Line1");
        // An empty name must find no route, just like an unknown one.
        QTest::newRow("nothing") << QString();
    }
    void previewControlsWithoutARoute() {
        QFETCH(QString, control);
        QVERIFY(!findPreviewRoute(control));
    }

    // Each key runs the command of its menu item; the match is exact, and the separator and the
    // captions that differ from their keys ("TapeTime", "Print Pic") are no keys.
    void toolbarKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("menuItem");
        for (const auto& [key, item] : toolbarRows())
            QTest::newRow(qPrintable(key)) << key << item;
        // An empty menuItem marks these rows as ones that must find nothing. "load" differs from
        // the key "Load" only in case, and "Print " from "Print" only in its trailing space.
        for (const char* notAKey : {"", "TapeTime", "Print Pic", "load", "Print "})
            QTest::newRow(qPrintable(QStringLiteral("not a key: '%1'").arg(notAKey)))
                << QString::fromLatin1(notAKey) << QString();
    }
    void toolbarKeys() {
        QFETCH(QString, key);
        QFETCH(QString, menuItem);
        const Route* route = findToolbarRoute(key);
        // Returning here keeps the negative rows away from the code below, which dereferences the
        // route.
        if (menuItem.isEmpty()) {
            QVERIFY(!route);
            return;
        }
        QVERIFY(route);
        // The slots the menu item's row names, not only whatever the item's route reaches.
        const std::vector<MenuRow> rows = menuRows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const MenuRow& each) { return each.item == menuItem; });
        QVERIFY(row != rows.end());
        QCOMPARE(route->commands, row->commands);
        // The comparison with the row covers the slots alone. Comparing with the menu route as
        // well ties editSide and fileMode to the item, so "Save" must carry the same mode as
        // "mnuSave".
        const Route* item = findMenuRoute(menuItem);
        QVERIFY(item);
        QCOMPARE(route->commands, item->commands);
        QCOMPARE(route->editSide, item->editSide);
        QCOMPARE(route->fileMode, item->fileMode);
    }

    void everyToolbarButtonHasItsRoute() {
        int separators = 0;
        for (const ToolbarButton& button : toolbarButtons()) {
            // A separator has no key to look up; it is only counted and must have picture 0.
            if (button.isSeparator()) {
                ++separators;
                QCOMPARE(button.picture, 0);
                continue;
            }
            QVERIFY2(findToolbarRoute(button.key), qPrintable(button.key));
            const auto rows = toolbarRows();
            // The route alone isn't enough: a key that toolbarRows lacks would never have its
            // commands compared in toolbarKeys.
            QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                 [&](const auto& row) { return row.first == button.key; }),
                     qPrintable(button.key + QStringLiteral(" has no row")));
        }
        QCOMPARE(separators, 1);
        // Counted from zero, so the separator is the eleventh entry of the toolbar.
        QCOMPARE(toolbarButtons()[10].isSeparator(), true);
    }

    // Each item of the menu bar's table is a row of menuItems above (and so reaches the slots
    // named there), and each toolbar key a row of toolbarKeys.
    void everyMenuItemIsInTheRoutingTable() {
        QStringList tabled;
        for (const MenuRow& row : menuRows())
            tabled << row.item;
        QStringList items;
        // A lambda can't refer to itself by name while its type is being deduced, so it receives
        // itself as the self argument in order to descend into submenus.
        const auto collect = [&](const MenuEntry& entry, auto& self) -> void {
            for (const MenuEntry& item : entry.items) {
                // The window's own entries have no route: the window makes them.
                if (item.isSeparator() || (item.madeByWindow && !item.isMenu()))
                    continue;
                // A submenu adds its children but not its own name, so only leaf items need a row
                // and a route. This also holds for a submenu marked madeByWindow, which the test
                // above lets through.
                if (item.isMenu())
                    self(item, self);
                else
                    items << item.name;
            }
        };
        for (const MenuEntry& menu : menuBarEntries())
            collect(menu, collect);
        // With an empty list the loop below would pass without having checked anything.
        QVERIFY(!items.isEmpty());
        for (const QString& item : items) {
            QVERIFY2(tabled.contains(item), qPrintable(item + QStringLiteral(" has no row")));
            QVERIFY2(findMenuRoute(item), qPrintable(item));
        }
        // And no row names an item the menus do not have.
        for (const QString& row : tabled)
            QVERIFY2(items.contains(row), qPrintable(row + QStringLiteral(" is in no menu")));
    }

    // A two-dialog click opens the second once the first has closed, also when the user cancelled
    // the first: the commands are real modal dialogs here.
    void secondDialogOpensAfterTheFirstClosesEvenWhenCancelled() {
        QStringList events;
        CommandSlots commandSlots;
        // Makes a command that opens a dialog and closes it again by itself. The inner lambda
        // copies name and accept because it runs after this call has returned; events is taken by
        // reference and must outlive the commands.
        const auto modal = [&events](const QString& name, bool accept) {
            return [&events, name, accept](CommandContext&) {
                QDialog dialog;
                // Has to be set before exec, which blocks until the dialog closes. The zero timer
                // fires once exec's own event loop is running, so "open" is noted while the dialog
                // is up.
                QTimer::singleShot(0, &dialog, [&] {
                    events << name + QStringLiteral(" open");
                    accept ? dialog.accept() : dialog.reject();
                });
                dialog.exec();
                events << name + QStringLiteral(" closed");
            };
        };
        // The first dialog is rejected and the second accepted, so the expected list is complete
        // only if the rejection doesn't stop the route.
        commandSlots.fill(NoiseReduction, modal(QStringLiteral("frmNR"), false));
        commandSlots.fill(Songs, modal(QStringLiteral("frmSong"), true));
        Fixture fixture;
        runRoute(*findPreviewRoute(QStringLiteral("Label1")), commandSlots, fixture.context);
        QCOMPARE(events,
                 (QStringList{QStringLiteral("frmNR open"), QStringLiteral("frmNR closed"),
                              QStringLiteral("frmSong open"), QStringLiteral("frmSong closed")}));
    }

    void availabilityFollowsTheFilledSlots() {
        CommandSlots commandSlots;
        const Route& label3 = *findPreviewRoute(QStringLiteral("Label3"));
        // Label3 leads to TapeBias and TapeTime. With neither filled the route isn't available;
        // filling TapeTime alone is enough to make it so.
        QVERIFY(!routeAvailable(label3, commandSlots));
        commandSlots.fill(TapeTime, [](CommandContext&) {});
        QVERIFY(routeAvailable(label3, commandSlots));
        // The filled half of a two-dialog route still runs.
        int ran = 0;
        // Replaces the empty command filled in above, so that the run can be counted. TapeBias
        // stays unfilled, and the route must pass over it to reach a count of 1.
        commandSlots.fill(TapeTime, [&ran](CommandContext&) { ++ran; });
        Fixture fixture;
        runRoute(label3, commandSlots, fixture.context);
        QCOMPARE(ran, 1);
    }

private:
    // Shared by the menu and the preview tests, which differ only in the lookup function they hand
    // in. It reads the current data row itself, so it works only within a test whose data function
    // has called addRows.
    void checkRoute(const Route* (*find)(const QString&)) {
        QFETCH(QString, control);
        QFETCH(QString, editSide);
        QFETCH(std::vector<CommandSlot>, commands);
        const Route* route = find(control);
        QVERIFY(route);
        Recorder recorder;
        Fixture fixture;
        // The marker is the same "-" that the rows use. A route that leaves the side alone
        // therefore records "-" and matches its row, while one that sets a side by mistake records
        // something else.
        fixture.state.session.editSide = QStringLiteral("-");
        runRoute(*route, recorder.commandSlots, fixture.context);
        // Compared before the loop, so a missing or extra command fails here and the index into
        // commands stays in range. The cast gives both sizes the same signed type.
        QCOMPARE(recorder.calls.size(), qsizetype(commands.size()));
        for (qsizetype i = 0; i < recorder.calls.size(); ++i) {
            QCOMPARE(recorder.calls[i].slot, commands[std::size_t(i)]);
            // Checked for each call, so in a route with two slots the side must already be set for
            // the first command and still be set for the second.
            QCOMPARE(recorder.calls[i].editSide, editSide);
        }
    }
};

// Supplies main, with the application object that the modal dialogs above need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestRoutes)
#include "tst_routes.moc"
