// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>
#include <vector>

namespace plimo {

// One entry of the menu bar: a menu, an item, a separator ("-") or a submenu. The entries the
// window makes itself (undo and redo, whose captions name the step; the export; the recent
// labels, the zoom and the screen's measure) stand in the table at their places like every other,
// marked, with no route of their own.
struct MenuEntry {
    QString name;    // "mnuFile", "mnuSave", "mnuD"
    QString caption; // "&F/ﾌｧｲﾙ", untranslated (see shownCaption); "-" for a separator line
    std::vector<MenuEntry> items{};
    bool madeByWindow = false;
    bool submenu = false; // a menu whose items the window fills in, though the table lists none

    bool isSeparator() const { return caption == QStringLiteral("-"); }
    bool isMenu() const { return submenu || !items.empty(); }
};

// The menu bar, menus in order, each with its items in order.
std::span<const MenuEntry> menuBarEntries();

struct ToolbarButton {
    QString caption;
    QString key;     // empty for the separator
    QString tooltip; // untranslated (see shownTooltip)
    int picture = 0; // 1-based index into the toolbar's pictures; 0 for the separator

    bool isSeparator() const { return key.isEmpty(); }
};

// Toolbar1's buttons, top to bottom.
std::span<const ToolbarButton> toolbarButtons();

// What the menu bar and the toolbar show: the table's texts in the program's language.
QString shownCaption(const MenuEntry& entry);
QString shownTooltip(const ToolbarButton& button);

// The keys of a menu item, the one shown beside it first; none for most items.
QList<QKeySequence> menuShortcuts(const QString& itemName);

inline const QString kMainWindowCaption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");

} // namespace plimo
