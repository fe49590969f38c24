// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/command_slots.h"
#include "document/label_document.h"
#include "fixed_font_catalogue.h"
#include "platform/common_dialog.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"

#include <QImage>
#include <QStringList>

#include <utility>

// The commands of a layer as the main window runs them, without the window.
namespace plimo::test {

// What the main window hands a command: its state, the messages it shows (kept here), CMDialog1
// answered by Backend, Picture1's picture and a font catalogue that has the given families
// installed (none unless a test names some); no window to parent dialogs on. The slots are the
// test's to fill.
template <typename Backend = CancellingDialogBackend> struct CommandHarness {
    AppState state;
    RecordingMessageSink messages;
    Backend backend;
    CommonDialog dialog{backend};
    QImage picture;
    FixedFontCatalogue fonts;
    CommandContext context{state, messages, nullptr, dialog, picture, fonts, {}};
    CommandSlots commandSlots;

    explicit CommandHarness(QStringList installedFonts = {}) : fonts(std::move(installedFonts)) {}

    // Runs what the slot holds; false when it is empty.
    bool run(CommandSlot slot) { return commandSlots.run(slot, context); }
};

} // namespace plimo::test
