// SPDX-License-Identifier: GPL-3.0-or-later
#include "routes.h"

#include <algorithm>

namespace plimo {

namespace {

using enum CommandSlot;

// Turns the name of a menu item, toolbar key or preview control into a route and runs that route
// on the program's command slots. Each of the three tables is built on first use and then kept
// until the program ends, so the pointers and the span handed out stay valid. The toolbar table
// copies its rows from the menu table, so a change to a menu row reaches its key as well. A caller
// looks a route up, may ask whether it is available, and then runs it: session values first,
// commands after.
const QString kSideA = QStringLiteral("A");
const QString kSideB = QStringLiteral("B");

const std::vector<Route>& menuTable() {
    // Each row gives the control, the side, the file mode and the commands, in that order. An
    // empty {} for side or mode leaves the session's value alone. mnuSave and mnuLode run the same
    // FileSelection command and differ only in the mode they set.
    static const std::vector<Route> routes = {
        {QStringLiteral("mnuNew"), {}, {}, {NewLabel}},
        {QStringLiteral("mnuSave"), {}, QStringLiteral("保存"), {FileSelection}},
        {QStringLiteral("mnuLode"), {}, QStringLiteral("読込"), {FileSelection}},
        {QStringLiteral("mnuSaveCSV"), {}, {}, {CsvSave}},
        {QStringLiteral("mnuLoadCSV"), {}, {}, {CsvLoad}},
        {QStringLiteral("mnuImportTracks"), {}, {}, {TrackImportBoth}},
        {QStringLiteral("mnuDB"), {}, {}, {Database}},
        {QStringLiteral("mnuLibrary"), {}, {}, {Library}},
        {QStringLiteral("mnuQuit"), {}, {}, {Quit}},
        {QStringLiteral("mnuHyoujun"), {}, {}, {StandardText}},
        {QStringLiteral("mnuKind"), {}, {}, {CaseStyle}},
        {QStringLiteral("mnuTime"), {}, {}, {TapeTime}},
        {QStringLiteral("mnuTapebias"), {}, {}, {TapeBias}},
        {QStringLiteral("mnuTitle"), {}, {}, {Title}},
        {QStringLiteral("mnuNR_A"), kSideA, {}, {NoiseReduction}},
        {QStringLiteral("mnuDate_A"), kSideA, {}, {Date}},
        {QStringLiteral("mnuSource_A"), kSideA, {}, {Source}},
        {QStringLiteral("mnuName_A"), kSideA, {}, {Songs}},
        {QStringLiteral("mnuImportTracks_A"), kSideA, {}, {TrackImport}},
        {QStringLiteral("mnuNR_B"), kSideB, {}, {NoiseReduction}},
        {QStringLiteral("mnuDate_B"), kSideB, {}, {Date}},
        {QStringLiteral("mnuSource_B"), kSideB, {}, {Source}},
        {QStringLiteral("mnuName_B"), kSideB, {}, {Songs}},
        {QStringLiteral("mnuImportTracks_B"), kSideB, {}, {TrackImport}},
        {QStringLiteral("mnuPicture"), {}, {}, {Picture}},
        {QStringLiteral("mnuPrintH"), {}, {}, {PrintWithoutPicture}},
        {QStringLiteral("mnuPrintHP"), {}, {}, {PrintWithPicture}},
        {QStringLiteral("mnuPrintSet"), {}, {}, {PrintSetup}},
        {QStringLiteral("mnuPrintPreview"), {}, {}, {PrintPreview}},
        {QStringLiteral("mnuPrintCalib"), {}, {}, {PrintCalibration}},
        {QStringLiteral("mnuPrintSheet"), {}, {}, {PrintSheet}},
        {QStringLiteral("mnuAbout"), {}, {}, {About}},
        {QStringLiteral("plimohelp"), {}, {}, {Help}},
    };
    return routes;
}

// Each toolbar key runs the command of a menu item.
const std::vector<Route>& toolbarTable() {
    static const std::vector<Route> routes = [] {
        const std::pair<const char16_t*, const char16_t*> keys[] = {
            {u"Load", u"mnuLode"},      {u"Save", u"mnuSave"},       {u"Font", u"mnuHyoujun"},
            {u"Style", u"mnuKind"},     {u"Time", u"mnuTime"},       {u"Print", u"mnuPrintH"},
            {u"PrintP", u"mnuPrintHP"}, {u"PrintS", u"mnuPrintSet"}, {u"Database", u"mnuDB"},
            {u"Help", u"plimohelp"},    {u"Quit", u"mnuQuit"},
        };
        std::vector<Route> table;
        for (const auto& [key, item] : keys) {
            // The result is dereferenced without a test, so every item named in keys must have a
            // row in menuTable(); rename one there and it must be renamed here. The row is copied
            // because the next line changes its control: "Save" becomes mnuSave's route, file mode
            // and command included, under its own name.
            Route route = *findMenuRoute(QString::fromUtf16(item));
            route.control = QString::fromUtf16(key);
            table.push_back(std::move(route));
        }
        return table;
    }();
    return routes;
}

// A control may run several commands: Label1 sets side A, then runs NoiseReduction and after it
// Songs. The order within a row is the order in which they run.
const std::vector<Route>& previewTable() {
    static const std::vector<Route> routes = {
        {QStringLiteral("Label1"), kSideA, {}, {NoiseReduction, Songs}},
        {QStringLiteral("Label2"), kSideB, {}, {NoiseReduction, Songs}},
        {QStringLiteral("Label3"), {}, {}, {TapeBias, TapeTime}},
        {QStringLiteral("Label4"), kSideA, {}, {Date}},
        {QStringLiteral("Label5"), kSideB, {}, {Date}},
        {QStringLiteral("Label6"), kSideA, {}, {Source}},
        {QStringLiteral("Label7"), kSideB, {}, {Source}},
        {QStringLiteral("Label8"), {}, {}, {Title}},
        {QStringLiteral("Label9"), {}, {}, {Title}},
        {QStringLiteral("txtT"), {}, {}, {Title}},
        {QStringLiteral("txtTC"), {}, {}, {Title}},
        {QStringLiteral("txtTR"), {}, {}, {Title}},
        {QStringLiteral("txtA"), kSideA, {}, {Songs}},
        {QStringLiteral("txtAC"), kSideA, {}, {Songs}},
        {QStringLiteral("txtAR"), kSideA, {}, {Songs}},
        {QStringLiteral("txtB"), kSideB, {}, {Songs}},
        {QStringLiteral("txtBC"), kSideB, {}, {Songs}},
        {QStringLiteral("txtBR"), kSideB, {}, {Songs}},
        {QStringLiteral("Picture1"), {}, {}, {Picture}},
    };
    return routes;
}

// Compares whole names, case included, and takes the first match. The pointer leads into the
// vector passed in, so that vector must outlive it, as the static tables do.
const Route* findIn(const std::vector<Route>& routes, const QString& name) {
    const auto found = std::find_if(routes.begin(), routes.end(),
                                    [&](const Route& route) { return route.control == name; });
    return found == routes.end() ? nullptr : &*found;
}

} // namespace

std::span<const Route> menuRoutes() {
    return menuTable();
}

const Route* findMenuRoute(const QString& itemName) {
    return findIn(menuTable(), itemName);
}

const Route* findToolbarRoute(const QString& key) {
    return findIn(toolbarTable(), key);
}

const Route* findPreviewRoute(const QString& controlName) {
    return findIn(previewTable(), controlName);
}

// One filled slot is enough: Label3 is available with TapeTime alone. A route without commands is
// not available.
bool routeAvailable(const Route& route, const CommandSlots& commandSlots) {
    return std::any_of(route.commands.begin(), route.commands.end(),
                       [&](CommandSlot slot) { return commandSlots.filled(slot); });
}

void runRoute(const Route& route, const CommandSlots& commandSlots, CommandContext& context) {
    // Set before the loop, since the commands read the session. A route that names no side keeps
    // the last one: after Label1, running mnuTitle leaves editSide at "A".
    if (route.editSide)
        context.state.session.editSide = *route.editSide;
    if (route.fileMode)
        context.state.session.fileMode = *route.fileMode;
    for (CommandSlot slot : route.commands)
        commandSlots.run(slot, context);
}

} // namespace plimo
