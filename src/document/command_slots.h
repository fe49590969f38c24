// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <array>
#include <functional>

class QImage;
class QWidget;

namespace plimo {

class CommonDialog;
class FontCatalogue;
class MessageSink;

// Every command that the main window's menus, toolbar and preview reach. The main window routes
// its controls to these; each feature fills the commandSlots of its commands from its own folder.
enum class CommandSlot {
    NewLabel,      // resetDocument, then refreshPreview
    FileSelection, // frmFilesel, modal; the route has set fileMode
    CsvSave,
    CsvLoad,
    Database, // frmDataBase, modeless
    Quit,
    StandardText,   // frmHyoujun
    CaseStyle,      // frmKind
    TapeTime,       // frmTime
    TapeBias,       // frmBias
    Title,          // frmTitle
    NoiseReduction, // frmNR; reads editSide
    Date,           // frmDate; reads editSide
    Source,         // frmSour; reads editSide
    Songs,          // frmSong; reads editSide
    Picture,        // the illustration command
    PrintWithoutPicture,
    PrintWithPicture,
    PrintSetup,
    PrintPreview,
    PrintCalibration, // frmCalib: the current printer's offset and scale
    About,
    Help,
    TrackImport,     // the side's song list from a track list; reads editSide
    TrackImportBoth, // both song lists from one track list
    PrintSheet,      // several cards on one sheet, on the current printer
    Library,         // frmLibrary: the whole labels of the store, modeless
    // Not a route: the quit confirmation closes the database window through it, whatever the
    // answer.
    CloseDatabaseWindow,
};

inline constexpr int kCommandSlotCount = int(CommandSlot::CloseDatabaseWindow) + 1;

// What a command works on. It lives as long as the main window.
struct CommandContext {
    AppState& state;
    MessageSink& messages;
    QWidget* window;            // the main window: parent of every dialog a command opens
    CommonDialog& commonDialog; // CMDialog1 of the main window
    QImage& picture;            // Picture1's picture, as the last refresh or command left it
    const FontCatalogue& fonts; // which font families count as installed
    // Told the path of each label file a command saved or loaded (the window keeps its recent
    // list with it); may be empty.
    std::function<void(const QString& path)> labelFileDone;
};

using Command = std::function<void(CommandContext&)>;

class CommandSlots {
public:
    void fill(CommandSlot slot, Command command) { commands_[index(slot)] = std::move(command); }
    bool filled(CommandSlot slot) const { return bool(commands_[index(slot)]); }
    // Runs the command when its slot is filled; reports whether it ran.
    bool run(CommandSlot slot, CommandContext& context) const {
        const Command& command = commands_[index(slot)];
        if (!command)
            return false;
        command(context);
        return true;
    }

private:
    static std::size_t index(CommandSlot slot) { return std::size_t(slot); }
    std::array<Command, kCommandSlotCount> commands_{};
};

} // namespace plimo
