// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/routes.h"
#include "app/window/window_controls.h"
#include "command_harness.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

using namespace plimo;
using enum CommandSlot;

Q_DECLARE_METATYPE(std::vector<plimo::CommandSlot>)

namespace {

// Every slot filled with a command that notes which slot ran and the editSide and fileMode it
// saw when it started, as a dialog's load step would.
struct Recorder {
    struct Call {
        CommandSlot slot;
        QString editSide;
        QString fileMode;
    };
    QList<Call> calls;
    CommandSlots commandSlots;

    Recorder() {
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

class TestRoutes : public QObject {
    Q_OBJECT

    static void addRows() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("editSide"); // "-" when the route leaves it alone
        QTest::addColumn<std::vector<CommandSlot>>("commands");
    }

private slots:
    void menuItems_data() {
        addRows();
        const QString same = QStringLiteral("-");
        const auto row = [&](const char* control, const QString& side,
                             std::vector<CommandSlot> commands) {
            QTest::newRow(control) << QString::fromLatin1(control) << side << commands;
        };
        row("mnuNew", same, {NewLabel});
        row("mnuSave", same, {FileSelection});
        row("mnuLode", same, {FileSelection});
        row("mnuSaveCSV", same, {CsvSave});
        row("mnuLoadCSV", same, {CsvLoad});
        row("mnuDB", same, {Database});
        row("mnuQuit", same, {Quit});
        row("mnuHyoujun", same, {StandardText});
        row("mnuKind", same, {CaseStyle});
        row("mnuTime", same, {TapeTime});
        row("mnuTapebias", same, {TapeBias});
        row("mnuTitle", same, {Title});
        row("mnuPicture", same, {Picture});
        row("mnuPrintH", same, {PrintWithoutPicture});
        row("mnuPrintHP", same, {PrintWithPicture});
        row("mnuPrintSet", same, {PrintSetup});
        row("mnuPrintPreview", same, {PrintPreview});
        row("mnuPrintCalib", same, {PrintCalibration});
        row("mnuAbout", same, {About});
        row("plimohelp", same, {Help});
        for (const char* side : {"A", "B"}) {
            const QString letter = QString::fromLatin1(side);
            for (const auto& [item, slot] :
                 std::initializer_list<std::pair<const char*, CommandSlot>>{
                     {"mnuNR_", NoiseReduction},
                     {"mnuDate_", Date},
                     {"mnuSource_", Source},
                     {"mnuName_", Songs}}) {
                const QString name = QString::fromLatin1(item) + letter;
                QTest::newRow(qPrintable(name)) << name << letter << std::vector{slot};
            }
        }
    }

    // editSide is set before the first command starts; routes that are not per side leave it.
    void menuItems() { checkRoute(findMenuRoute); }

    void fileModeIsSetBeforeTheDialogOpens() {
        Recorder recorder;
        Fixture fixture;
        runRoute(*findMenuRoute(QStringLiteral("mnuSave")), recorder.commandSlots, fixture.context);
        runRoute(*findMenuRoute(QStringLiteral("mnuLode")), recorder.commandSlots, fixture.context);
        QCOMPARE(recorder.calls.size(), 2);
        QCOMPARE(recorder.calls[0].fileMode, QStringLiteral("保存"));
        QCOMPARE(recorder.calls[1].fileMode, QStringLiteral("読込"));
    }

    void previewControls_data() {
        addRows();
        const QString same = QStringLiteral("-");
        const QString a = QStringLiteral("A");
        const QString b = QStringLiteral("B");
        const auto row = [&](const char* control, const QString& side,
                             std::vector<CommandSlot> commands) {
            QTest::newRow(control) << QString::fromLatin1(control) << side << commands;
        };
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
        const std::pair<const char*, const char*> rows[] = {
            {"Load", "mnuLode"},      {"Save", "mnuSave"},       {"Font", "mnuHyoujun"},
            {"Style", "mnuKind"},     {"Time", "mnuTime"},       {"Print", "mnuPrintH"},
            {"PrintP", "mnuPrintHP"}, {"PrintS", "mnuPrintSet"}, {"Database", "mnuDB"},
            {"Help", "plimohelp"},    {"Quit", "mnuQuit"},
        };
        for (const auto& [key, item] : rows)
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromLatin1(item);
        for (const char* notAKey : {"", "TapeTime", "Print Pic", "load", "Print "})
            QTest::newRow(qPrintable(QStringLiteral("not a key: '%1'").arg(notAKey)))
                << QString::fromLatin1(notAKey) << QString();
    }
    void toolbarKeys() {
        QFETCH(QString, key);
        QFETCH(QString, menuItem);
        const Route* route = findToolbarRoute(key);
        if (menuItem.isEmpty()) {
            QVERIFY(!route);
            return;
        }
        QVERIFY(route);
        const Route* item = findMenuRoute(menuItem);
        QVERIFY(item);
        QCOMPARE(route->commands, item->commands);
        QCOMPARE(route->editSide, item->editSide);
        QCOMPARE(route->fileMode, item->fileMode);
    }

    void everyToolbarButtonHasItsRoute() {
        int separators = 0;
        for (const ToolbarButton& button : toolbarButtons()) {
            if (button.isSeparator()) {
                ++separators;
                QCOMPARE(button.picture, 0);
                continue;
            }
            QVERIFY2(findToolbarRoute(button.key), qPrintable(button.key));
        }
        QCOMPARE(separators, 1);
        QCOMPARE(toolbarButtons()[10].isSeparator(), true);
    }

    void everyMenuItemHasItsRoute() {
        const auto check = [](const MenuEntry& entry, auto& self) -> void {
            for (const MenuEntry& item : entry.items) {
                if (item.isSeparator())
                    continue;
                if (!item.items.empty())
                    self(item, self);
                else
                    QVERIFY2(findMenuRoute(item.name), qPrintable(item.name));
            }
        };
        for (const MenuEntry& menu : menuBarEntries())
            check(menu, check);
    }

    // A two-dialog click opens the second once the first has closed, also when the user cancelled
    // the first: the commands are real modal dialogs here.
    void secondDialogOpensAfterTheFirstClosesEvenWhenCancelled() {
        QStringList events;
        CommandSlots commandSlots;
        const auto modal = [&events](const QString& name, bool accept) {
            return [&events, name, accept](CommandContext&) {
                QDialog dialog;
                QTimer::singleShot(0, &dialog, [&] {
                    events << name + QStringLiteral(" open");
                    accept ? dialog.accept() : dialog.reject();
                });
                dialog.exec();
                events << name + QStringLiteral(" closed");
            };
        };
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
        QVERIFY(!routeAvailable(label3, commandSlots));
        commandSlots.fill(TapeTime, [](CommandContext&) {});
        QVERIFY(routeAvailable(label3, commandSlots));
        // The filled half of a two-dialog route still runs.
        int ran = 0;
        commandSlots.fill(TapeTime, [&ran](CommandContext&) { ++ran; });
        Fixture fixture;
        runRoute(label3, commandSlots, fixture.context);
        QCOMPARE(ran, 1);
    }

private:
    void checkRoute(const Route* (*find)(const QString&)) {
        QFETCH(QString, control);
        QFETCH(QString, editSide);
        QFETCH(std::vector<CommandSlot>, commands);
        const Route* route = find(control);
        QVERIFY(route);
        Recorder recorder;
        Fixture fixture;
        fixture.state.session.editSide = QStringLiteral("-");
        runRoute(*route, recorder.commandSlots, fixture.context);
        QCOMPARE(recorder.calls.size(), qsizetype(commands.size()));
        for (qsizetype i = 0; i < recorder.calls.size(); ++i) {
            QCOMPARE(recorder.calls[i].slot, commands[std::size_t(i)]);
            QCOMPARE(recorder.calls[i].editSide, editSide);
        }
    }
};

QTEST_MAIN(TestRoutes)
#include "tst_routes.moc"
