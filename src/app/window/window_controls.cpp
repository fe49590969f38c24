// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_controls.h"

#include <QCoreApplication>
#include <QHash>

namespace plimo {

namespace {

// Builds the fixed tables behind the menu bar, the toolbar and the keyboard shortcuts, and turns
// their stored texts into the ones on screen. Small helpers fill in the entries; menuBarEntries()
// and toolbarButtons() each make their table on the first call and hand out a read-only view of
// it. An entry's text goes through shownCaption() or shownTooltip() for the current language, and
// a menu item's name is the key to its shortcuts in menuShortcuts(). Texts are marked for
// translation under one context, and the two lookup functions must name that same context.
MenuEntry item(const char16_t* name, const char16_t* caption) {
    // Items and both flags keep their defaults, so isMenu() is false for the result. With the
    // caption u"-" the same call makes a separator.
    return {QString::fromUtf16(name), QString::fromUtf16(caption)};
}

// An entry the window makes itself, at its place in the table.
MenuEntry windowItem(const char16_t* name, const char16_t* caption) {
    // The fields are filled by position, so the empty item list has to stand before the flag. The
    // last field, submenu, stays false, and the entry counts as an item, not a menu.
    return {QString::fromUtf16(name), QString::fromUtf16(caption), {}, true};
}

// The table keeps a caption's Japanese source; the window translates it as it builds the menus
// (shownCaption), so that the table, made once, does not keep the language of its first use.
QString source(const char* caption) {
    // shownCaption() and shownTooltip() turn this text back into UTF-8 to look it up, so the
    // conversion must give back exactly the bytes of the marked literal; otherwise no translation
    // would match.
    return QString::fromUtf8(caption);
}

// The type of the caption literal picks the overload: QT_TRANSLATE_NOOP leaves a plain narrow
// string, which comes here, while u"-" goes to the char16_t form and needs no translation.
MenuEntry item(const char16_t* name, const char* caption) {
    return {QString::fromUtf16(name), source(caption)};
}

// The narrow-string counterpart of windowItem() above, for marked captions such as those of
// mnuUndo and mnuExport.
MenuEntry windowItem(const char16_t* name, const char* caption) {
    return {QString::fromUtf16(name), source(caption), {}, true};
}

// Makes the submenu of one side. The side is appended to each item's name to keep the two submenus
// apart: "A" gives mnuNR_A, mnuDate_A and so on, "B" gives mnuNR_B. The captions carry no side, so
// both submenus share one translation for each item.
MenuEntry sideMenu(const char16_t* name, const char* caption, const QString& side) {
    // The submenu flag can stay false here, because a list of items that is not empty already
    // makes isMenu() true.
    return {QString::fromUtf16(name),
            source(caption),
            {
                {QStringLiteral("mnuNR_") + side,
                 source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&R/ﾉｲｽﾞﾘﾀﾞｸｼｮﾝ"))},
                {QStringLiteral("mnuDate_") + side,
                 source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&D/日付"))},
                {QStringLiteral("mnuSource_") + side,
                 source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&S/音源"))},
                {QStringLiteral("mnuName_") + side,
                 source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&N/曲名"))},
                {QStringLiteral("mnuImportTracks_") + side,
                 source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&T/曲目の取込…"))},
            }};
}

} // namespace

// The span points into a table that lives until the program's statics are destroyed, so callers
// may keep it, and pointers to its entries, while the program runs. Nothing may be added to the
// table after it is made.
std::span<const MenuEntry> menuBarEntries() {
    // Built once, on the first call. An entry that lists no items but still opens as a menu needs
    // the submenu flag: mnuRecent has an empty list, yet isMenu() is true for it, while mnuUndo,
    // with only madeByWindow set, stays an item. The order written here is the order handed out.
    static const std::vector<MenuEntry> menus = {
        {QStringLiteral("mnuFile"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&F/ﾌｧｲﾙ")),
         {
             item(u"mnuNew", QT_TRANSLATE_NOOP("plimo::WindowControls", "&N/新規")),
             item(u"mnuSave", QT_TRANSLATE_NOOP("plimo::WindowControls", "&S/保存")),
             item(u"mnuLode", QT_TRANSLATE_NOOP("plimo::WindowControls", "&L/読込")),
             item(u"mnuSaveCSV", QT_TRANSLATE_NOOP("plimo::WindowControls", "&C/CSV保存")),
             item(u"mnuLoadCSV", QT_TRANSLATE_NOOP("plimo::WindowControls", "&V/CSV読込")),
             item(u"mnuImportTracks", QT_TRANSLATE_NOOP("plimo::WindowControls", "&T/曲目の取込…")),
             item(u"mnuDB", QT_TRANSLATE_NOOP("plimo::WindowControls", "&D/データベース操作")),
             item(u"mnuLibrary", QT_TRANSLATE_NOOP("plimo::WindowControls", "&Y/ライブラリ…")),
             windowItem(u"mnuExport", QT_TRANSLATE_NOOP("plimo::WindowControls", "&E/書き出し…")),
             {QStringLiteral("mnuRecent"),
              source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&R/最近使ったファイル")),
              {},
              true,
              true},
             item(u"mnuD", u"-"),
             item(u"mnuQuit", QT_TRANSLATE_NOOP("plimo::WindowControls", "&Q/終了")),
         }},
        {QStringLiteral("mnuEdit"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&E/編集")),
         {
             windowItem(u"mnuUndo", QT_TRANSLATE_NOOP("plimo::WindowControls", "&U/元に戻す")),
             windowItem(u"mnuRedo", QT_TRANSLATE_NOOP("plimo::WindowControls", "&R/やり直し")),
             item(u"mnuUndoD", u"-"),
             item(u"mnuHyoujun", QT_TRANSLATE_NOOP("plimo::WindowControls", "&M/標準文字")),
             item(u"mnuKind", QT_TRANSLATE_NOOP("plimo::WindowControls", "&K/形状")),
             item(u"mnuTime", QT_TRANSLATE_NOOP("plimo::WindowControls", "&J/ﾃｰﾌﾟ時間")),
             item(u"mnuTapebias", QT_TRANSLATE_NOOP("plimo::WindowControls", "&T/ﾃｰﾌﾟ･ﾊﾞｲｱｽ")),
             item(u"mnuTitle", QT_TRANSLATE_NOOP("plimo::WindowControls", "&I/ﾀｲﾄﾙ名")),
             sideMenu(u"mnuAside", QT_TRANSLATE_NOOP("plimo::WindowControls", "&A/A面"),
                      QStringLiteral("A")),
             sideMenu(u"mnuBside", QT_TRANSLATE_NOOP("plimo::WindowControls", "&B/B面"),
                      QStringLiteral("B")),
             item(u"mnuPicture", QT_TRANSLATE_NOOP("plimo::WindowControls", "&Z/挿絵")),
         }},
        // The zoom's items first, which the window makes, then the screen's own measure and the
        // interface's language.
        {QStringLiteral("mnuView"),
         QCoreApplication::translate("plimo::WindowControls", "&V/表示"),
         {
             item(u"mnuViewD", u"-"),
             {QStringLiteral("mnuScreenCalibration"),
              QCoreApplication::translate("plimo::WindowControls", "&C/画面の実寸合わせ…"),
              {},
              true},
             {QStringLiteral("mnuLanguage"),
              QCoreApplication::translate("plimo::WindowControls", "&L/言語 (Language)"),
              {},
              true,
              true},
         },
         true,
         true},
        {QStringLiteral("mnuPrint"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&P/印刷")),
         {
             item(u"mnuPrintH", QT_TRANSLATE_NOOP("plimo::WindowControls", "&2/挿絵無し印刷")),
             item(u"mnuPrintHP", QT_TRANSLATE_NOOP("plimo::WindowControls", "&3/挿絵付印刷")),
             item(u"mnuPrintSet", QT_TRANSLATE_NOOP("plimo::WindowControls", "&4/プリンタ設定")),
             item(u"mnuPrintPreview",
                  QT_TRANSLATE_NOOP("plimo::WindowControls", "&5/印刷プレビュー")),
             item(u"mnuPrintCalib",
                  QT_TRANSLATE_NOOP("plimo::WindowControls", "&6/印刷位置の補正")),
             item(u"mnuPrintSheet", QT_TRANSLATE_NOOP("plimo::WindowControls", "&7/シート印刷…")),
         }},
        {QStringLiteral("mnuHelp"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "&H/ﾍﾙﾌﾟ")),
         {
             item(u"mnuAbout", QT_TRANSLATE_NOOP("plimo::WindowControls", "&A/PLIMOについて")),
             item(u"plimohelp", QT_TRANSLATE_NOOP("plimo::WindowControls", "&H/PLIMOヘルプ")),
         }},
    };
    return menus;
}

// Like menuBarEntries(), it returns a view of a table made on the first call and left unchanged
// afterwards.
std::span<const ToolbarButton> toolbarButtons() {
    // The picture number is written out for each button because it does not follow from the
    // position: Load stands at position 0 with picture 1, but Quit stands at position 11 with
    // picture 11, since the separator before it takes a place and no picture. The key can differ
    // from the caption too, as "PrintP" for "Print Pic", so one must not be used for the other.
    static const std::vector<ToolbarButton> buttons = {
        {QStringLiteral("Load"), QStringLiteral("Load"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "読み込み")), 1},
        {QStringLiteral("Save"), QStringLiteral("Save"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "保存")), 2},
        {QStringLiteral("Font"), QStringLiteral("Font"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "標準フォント")), 3},
        {QStringLiteral("Style"), QStringLiteral("Style"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "形状")), 4},
        {QStringLiteral("TapeTime"), QStringLiteral("Time"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "テープ時間")), 5},
        {QStringLiteral("Print"), QStringLiteral("Print"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "挿絵無し印刷")), 6},
        {QStringLiteral("Print Pic"), QStringLiteral("PrintP"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "挿絵付き印刷")), 7},
        {QStringLiteral("Print Set"), QStringLiteral("PrintS"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "プリンタ設定")), 8},
        {QStringLiteral("Database"), QStringLiteral("Database"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "データベース")), 9},
        {QStringLiteral("Help"), QStringLiteral("Help"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "ヘルプ")), 10},
        {{}, {}, {}, 0},
        {QStringLiteral("Quit"), QStringLiteral("Quit"),
         source(QT_TRANSLATE_NOOP("plimo::WindowControls", "終了")), 11},
    };
    return buttons;
}

// Looks the caption up anew on each call, so a menu built after a change of language gets the new
// texts. A caption without a translation comes back as it is stored, which also lets "-" pass
// through.
QString shownCaption(const MenuEntry& entry) {
    // The temporary byte array lives until the whole expression ends, so the pointer stays valid
    // during the call.
    return QCoreApplication::translate("plimo::WindowControls", entry.caption.toUtf8().constData());
}

// Works as shownCaption() does, with the button's tooltip as the key.
QString shownTooltip(const ToolbarButton& button) {
    return QCoreApplication::translate("plimo::WindowControls",
                                       button.tooltip.toUtf8().constData());
}

// Finds the keys by the entry's exact name, including its case and odd spellings such as mnuLode.
// A name changed in the menu table alone would lose its shortcut without any error. The zoom names
// do not stand in that table; they are here for the items the window makes itself. Where an item
// has several keys their order matters: mnuRedo gives Ctrl+Shift+Z first, then Ctrl+Y.
QList<QKeySequence> menuShortcuts(const QString& itemName) {
    // Ctrl+plus comes in three ways: Ctrl+Shift+= on the main keys (which Qt hands over as
    // Ctrl++), the keypad's plus (Ctrl++ with the keypad's modifier, which Qt drops) and Ctrl+=.
    static const QHash<QString, QList<QKeySequence>> shortcuts = {
        {QStringLiteral("mnuNew"), {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {QStringLiteral("mnuLode"), {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {QStringLiteral("mnuSave"), {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {QStringLiteral("mnuExport"), {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {QStringLiteral("mnuQuit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {QStringLiteral("mnuUndo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {QStringLiteral("mnuRedo"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {QStringLiteral("mnuPrintH"), {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {QStringLiteral("mnuPrintPreview"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}},
        {QStringLiteral("mnuZoomIn"),
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {QStringLiteral("mnuZoomOut"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {QStringLiteral("mnuZoomActual"), {QKeySequence(Qt::CTRL | Qt::Key_0)}},
    };
    // A name that is not in the hash, such as mnuAbout, gives an empty list; value() adds nothing
    // to the hash.
    return shortcuts.value(itemName);
}

} // namespace plimo
