// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_controls.h"

#include <QHash>

namespace plimo {

namespace {

MenuEntry item(const char16_t* name, const char16_t* caption) {
    return {QString::fromUtf16(name), QString::fromUtf16(caption)};
}

// An entry the window makes itself, at its place in the table.
MenuEntry windowItem(const char16_t* name, const char16_t* caption) {
    return {QString::fromUtf16(name), QString::fromUtf16(caption), {}, true};
}

MenuEntry sideMenu(const char16_t* name, const char16_t* caption, const QString& side) {
    return {QString::fromUtf16(name),
            QString::fromUtf16(caption),
            {
                {QStringLiteral("mnuNR_") + side, QStringLiteral("&R/ﾉｲｽﾞﾘﾀﾞｸｼｮﾝ")},
                {QStringLiteral("mnuDate_") + side, QStringLiteral("&D/日付")},
                {QStringLiteral("mnuSource_") + side, QStringLiteral("&S/音源")},
                {QStringLiteral("mnuName_") + side, QStringLiteral("&N/曲名")},
                {QStringLiteral("mnuImportTracks_") + side, QStringLiteral("&T/曲目の取込…")},
            }};
}

} // namespace

std::span<const MenuEntry> menuBarEntries() {
    static const std::vector<MenuEntry> menus = {
        {QStringLiteral("mnuFile"),
         QStringLiteral("&F/ﾌｧｲﾙ"),
         {
             item(u"mnuNew", u"&N/新規"),
             item(u"mnuSave", u"&S/保存"),
             item(u"mnuLode", u"&L/読込"),
             item(u"mnuSaveCSV", u"&C/CSV保存"),
             item(u"mnuLoadCSV", u"&V/CSV読込"),
             item(u"mnuImportTracks", u"&T/曲目の取込…"),
             item(u"mnuDB", u"&D/データベース操作"),
             item(u"mnuLibrary", u"&Y/ライブラリ…"),
             windowItem(u"mnuExport", u"&E/書き出し…"),
             {QStringLiteral("mnuRecent"), QStringLiteral("&R/最近使ったファイル"), {}, true, true},
             item(u"mnuD", u"-"),
             item(u"mnuQuit", u"&Q/終了"),
         }},
        {QStringLiteral("mnuEdit"),
         QStringLiteral("&E/編集"),
         {
             windowItem(u"mnuUndo", u"&U/元に戻す"),
             windowItem(u"mnuRedo", u"&R/やり直し"),
             item(u"mnuUndoD", u"-"),
             item(u"mnuHyoujun", u"&M/標準文字"),
             item(u"mnuKind", u"&K/形状"),
             item(u"mnuTime", u"&J/ﾃｰﾌﾟ時間"),
             item(u"mnuTapebias", u"&T/ﾃｰﾌﾟ･ﾊﾞｲｱｽ"),
             item(u"mnuTitle", u"&I/ﾀｲﾄﾙ名"),
             sideMenu(u"mnuAside", u"&A/A面", QStringLiteral("A")),
             sideMenu(u"mnuBside", u"&B/B面", QStringLiteral("B")),
             item(u"mnuPicture", u"&Z/挿絵"),
         }},
        // The zoom's items first, which the window makes, then the screen's own measure.
        {QStringLiteral("mnuView"),
         QStringLiteral("&V/表示"),
         {
             item(u"mnuViewD", u"-"),
             windowItem(u"mnuScreenCalibration", u"&C/画面の実寸合わせ…"),
         },
         true,
         true},
        {QStringLiteral("mnuPrint"),
         QStringLiteral("&P/印刷"),
         {
             item(u"mnuPrintH", u"&2/挿絵無し印刷"),
             item(u"mnuPrintHP", u"&3/挿絵付印刷"),
             item(u"mnuPrintSet", u"&4/プリンタ設定"),
             item(u"mnuPrintPreview", u"&5/印刷プレビュー"),
             item(u"mnuPrintCalib", u"&6/印刷位置の補正"),
             item(u"mnuPrintSheet", u"&7/シート印刷…"),
         }},
        {QStringLiteral("mnuHelp"),
         QStringLiteral("&H/ﾍﾙﾌﾟ"),
         {
             item(u"mnuAbout", u"&A/PLIMOについて"),
             item(u"plimohelp", u"&H/PLIMOヘルプ"),
         }},
    };
    return menus;
}

std::span<const ToolbarButton> toolbarButtons() {
    static const std::vector<ToolbarButton> buttons = {
        {QStringLiteral("Load"), QStringLiteral("Load"), QStringLiteral("読み込み"), 1},
        {QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("保存"), 2},
        {QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("標準フォント"), 3},
        {QStringLiteral("Style"), QStringLiteral("Style"), QStringLiteral("形状"), 4},
        {QStringLiteral("TapeTime"), QStringLiteral("Time"), QStringLiteral("テープ時間"), 5},
        {QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("挿絵無し印刷"), 6},
        {QStringLiteral("Print Pic"), QStringLiteral("PrintP"), QStringLiteral("挿絵付き印刷"), 7},
        {QStringLiteral("Print Set"), QStringLiteral("PrintS"), QStringLiteral("プリンタ設定"), 8},
        {QStringLiteral("Database"), QStringLiteral("Database"), QStringLiteral("データベース"), 9},
        {QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("ヘルプ"), 10},
        {{}, {}, {}, 0},
        {QStringLiteral("Quit"), QStringLiteral("Quit"), QStringLiteral("終了"), 11},
    };
    return buttons;
}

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
    return shortcuts.value(itemName);
}

} // namespace plimo
