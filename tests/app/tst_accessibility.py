#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's main window as a screen reader reads it through AT-SPI.

    tst_accessibility.py PLIMO ja|en [--dump]

Starts PLIMO on an X server, a D-Bus session and an accessibility bus of its own, in the
desktop language given (LANG, with no LC_ALL or LANGUAGE to override it), and reads the main
window's tree: the menus and every item in them, the toolbar and its buttons, the status bar and
the card's parts. It fails on any control without a name; in Japanese on any caption that is
not the program's own, and in English on any Japanese outside what the card itself shows.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

JAPANESE = re.compile("[\u3040-\u30ff\u3400-\u9fff\uff66-\uff9f]")

# Roles a user meets as a control or a text to read: each needs a name.
NAMED_ROLES = {
    "check box", "check menu item", "combo box", "frame", "list", "menu", "menu item",
    "page tab", "push button", "radio button", "radio menu item", "scroll pane", "status bar",
    "text", "toggle button", "tool bar",
}

# The program's own captions, as the window shows them in Japanese.
JAPANESE_MENUS = ["F/ﾌｧｲﾙ", "E/編集", "V/表示", "P/印刷", "H/ﾍﾙﾌﾟ"]
JAPANESE_ITEMS = ["N/新規", "S/保存", "L/読込", "C/CSV保存", "V/CSV読込", "D/データベース操作",
                  "Q/終了", "M/標準文字", "K/形状", "J/ﾃｰﾌﾟ時間", "T/ﾃｰﾌﾟ･ﾊﾞｲｱｽ", "I/ﾀｲﾄﾙ名",
                  "A/A面", "B/B面", "R/ﾉｲｽﾞﾘﾀﾞｸｼｮﾝ", "D/日付", "S/音源", "N/曲名",
                  "Z/挿絵", "2/挿絵無し印刷", "3/挿絵付印刷", "4/プリンタ設定",
                  "5/印刷プレビュー", "6/印刷位置の補正", "A/PLIMOについて", "H/PLIMOヘルプ"]
TOOLBAR_BUTTONS = ["Load", "Save", "Font", "Style", "TapeTime", "Print", "Print Pic",
                   "Print Set", "Database", "Help", "Quit"]
# The card's parts a new label shows, and what a click on each opens.
CARD_PARTS = {
    "ja": ["タイトル", "シール1のタイトル", "テープ・バイアスと時間", "A面のNRと曲目", "A面の日付",
           "A面の音源", "A面の曲目", "B面のNRと曲目", "B面の日付", "B面の音源", "B面の曲目"],
    "en": ["Title", "Seal 1 title", "Tape bias and time", "Side A NR and songs", "Side A date",
           "Side A source", "Side A songs", "Side B NR and songs", "Side B date",
           "Side B source", "Side B songs"],
}
CARD = {"ja": "カード", "en": "Card"}
# The font sample of a dialog shows the chosen font's Japanese letters in either language.
FONT_SAMPLE = "Sample サンプル"
# A language is offered under its own name too, so that a user who reads only it finds it.
LANGUAGE_ITEMS = {"Japanese (日本語)"}
LOCALES = {"ja": "ja_JP.UTF-8", "en": "en_US.UTF-8"}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def read_nodes(pyatspi, root):
    """Every node under root: (path, role, name, description, showing, node)."""
    nodes = []

    def walk(node, path, depth):
        if node is None or depth > 40:
            return
        try:
            role = node.getRoleName()
            name = node.name or ""
            description = node.description or ""
            states = node.getState()
            # Menu items are read without opening their menus, which leaves them not showing.
            showing = states.contains(pyatspi.STATE_SHOWING) or role in (
                "menu", "menu item", "check menu item", "radio menu item", "separator")
        except Exception as error:  # a node that went away while read
            nodes.append((path, "<gone>", str(error), "", False, None))
            return
        here = path + "/" + role + ("[" + name + "]" if name else "")
        nodes.append((here, role, name, description, showing, node))
        for child in node:
            walk(child, here, depth + 1)

    for window in root:
        walk(window, "", 0)
    return nodes


def unnamed(nodes):
    problems = []
    for path, role, name, description, showing, node in nodes:
        if role == "<gone>":
            problems.append("%s could not be read: %s" % (path, name))
        elif role in NAMED_ROLES and showing and not name.strip():
            problems.append("%s has no name" % path)
    return problems


def read_tree(language, dump):
    """Runs inside the private session: reads the program's tree and checks it."""
    import pyatspi

    app = None
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for candidate in desktop:
            if candidate is not None and candidate.name == "plimo":
                frames = [c for c in candidate if c is not None and c.getRoleName() == "frame"]
                if frames and frames[0].childCount > 0:
                    app = candidate
        if app:
            break
        time.sleep(0.3)
    if not app:
        fail("the program did not show up on the accessibility bus")
    # The window fills in as its first refresh ends.
    time.sleep(1)

    nodes = read_nodes(pyatspi, app)
    if dump:
        for path, role, name, description, showing, node in nodes:
            print(("  " if showing else "- ") + path + (" {" + description + "}" if description else ""))

    problems = []
    frame_nodes = [n for n in nodes if n[1] == "frame"]
    if not frame_nodes:
        problems.append("no main window")
    problems += unnamed(nodes)

    def names(role):
        return [n[2] for n in nodes if n[1] == role]

    # The menu bar's titles are items of the bar; the items inside sit in their popup menus.
    bars = [n[0] for n in nodes if n[1] == "menu bar"]
    menus = [n[2] for n in nodes
             if bars and n[1] == "menu item" and n[0] == bars[0] + "/menu item[" + n[2] + "]"]
    items = [n[2] for n in nodes if "/popup menu/" in n[0]
             and n[1] in ("menu item", "check menu item", "radio menu item")]
    buttons = [n[2] for n in nodes if n[1] == "push button" and "/tool bar" in n[0]]
    if not any(n[1] == "status bar" for n in nodes):
        problems.append("no status bar")
    if len(buttons) < len(TOOLBAR_BUTTONS):
        problems.append("toolbar buttons read: %s" % buttons)
    for button in TOOLBAR_BUTTONS:
        if button not in buttons:
            problems.append("toolbar button %r missing (read: %s)" % (button, buttons))

    card = [n for n in nodes if n[2] == CARD[language] and n[1] == "panel"]
    if not card:
        problems.append("no card %r" % CARD[language])
    else:
        card_path = card[0][0]
        parts = [n[2] for n in nodes
                 if n[0].startswith(card_path + "/") and n[0].count("/") == card_path.count("/") + 1]
        for part in CARD_PARTS[language]:
            if part not in parts:
                problems.append("card part %r missing (read: %s)" % (part, parts))
        if any(n[1] != "push button" for n in nodes
               if n[0].startswith(card_path + "/") and n[2] in CARD_PARTS[language]):
            problems.append("a card part is not a button")

    if language == "ja":
        for menu in JAPANESE_MENUS:
            if menu not in menus:
                problems.append("menu %r missing (read: %s)" % (menu, menus))
        for item in JAPANESE_ITEMS:
            if item not in items:
                problems.append("menu item %r missing" % item)
    else:
        # Only what the card shows (its parts' descriptions) may be Japanese: the label's own
        # texts are never translated.
        for path, role, name, description, showing, node in nodes:
            on_card = card and path.startswith(card[0][0] + "/")
            if name in LANGUAGE_ITEMS and role == "menu item":
                continue
            if JAPANESE.search(name) or (JAPANESE.search(description) and not on_card):
                problems.append("Japanese in English: %s {%s}" % (path, description))
    if len(items) < len(JAPANESE_ITEMS):
        problems.append("only %d menu items read" % len(items))

    # A reader's press on the title opens its dialog, whose controls must be named as well.
    dialog_nodes = []
    title = [n for n in nodes if card and n[0].startswith(card[0][0] + "/")
             and n[2] == CARD_PARTS[language][0]]
    if title:
        try:
            title[0][5].queryAction().doAction(0)
        except Exception as error:
            problems.append("the title part cannot be pressed: %s" % error)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not dialog_nodes:
            time.sleep(0.3)
            for window in app:
                if window is not None and window.getRoleName() == "dialog":
                    dialog_nodes = read_nodes(pyatspi, [window])
        if not dialog_nodes:
            problems.append("pressing the title part opened no dialog")
        if dump:
            for n in dialog_nodes:
                print(("  " if n[4] else "- ") + n[0])
        problems += unnamed(dialog_nodes)
        if len([n for n in dialog_nodes if n[1] == "push button"]) < 2:
            problems.append("the title dialog's buttons were not read")
        if language == "en":
            # The dialog's boxes hold the label's own texts (its font's name); their names,
            # like every caption, are English.
            for path, role, name, description, showing, node in dialog_nodes:
                if name == FONT_SAMPLE:
                    continue
                if JAPANESE.search(name) or JAPANESE.search(description):
                    problems.append("Japanese in English: %s {%s}" % (path, description))

    if problems:
        fail("\n  ".join([""] + problems))
    print("PASS: %d nodes, %d menus, %d menu items, %d toolbar buttons, card parts read; "
          "%d nodes in the title dialog" % (len(nodes), len(menus), len(items), len(buttons),
                                            len(dialog_nodes)))


def start_session(scratch):
    """An X server, a D-Bus session and an accessibility bus of this run's own.

    Each runs in a process group of its own, so that what it starts (the accessibility bus's
    daemon and registry) ends with it."""
    env = dict(os.environ)
    # The buses' sockets and caches go into the scratch folder, not the user's.
    env["HOME"] = scratch
    env["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")
    env["XDG_RUNTIME_DIR"] = os.path.join(scratch, "runtime")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"], stdout=subprocess.PIPE, stderr=open(os.path.join(scratch, "xvfb.log"), "w"),
        start_new_session=True)
    display = xvfb.stdout.readline().decode().strip()
    if not display:
        fail("Xvfb did not start")
    env["DISPLAY"] = ":" + display
    launch = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True,
                            text=True, check=True)
    bus_pid = None
    for line in launch.stdout.splitlines():
        match = re.match(r"(\w+)='?([^';]*)'?;", line)
        if match:
            env[match.group(1)] = match.group(2)
            if match.group(1) == "DBUS_SESSION_BUS_PID":
                bus_pid = int(match.group(2))
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           start_new_session=True)
    return env, [xvfb, bus], bus_pid


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--read":
        read_tree(sys.argv[2], "--dump" in sys.argv)
        return
    if len(sys.argv) < 3 or sys.argv[2] not in LOCALES:
        fail("usage: tst_accessibility.py PLIMO ja|en [--dump]")
    program, language = os.path.abspath(sys.argv[1]), sys.argv[2]
    scratch = tempfile.mkdtemp(prefix="plimo-a11y-")
    processes = []
    bus_pid = None
    try:
        env, processes, bus_pid = start_session(scratch)
        for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env.update({
            "LANG": LOCALES[language],
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "XDG_CONFIG_HOME": os.path.join(scratch, "config"),
        })
        log = open(os.path.join(scratch, "plimo.log"), "w")
        plimo = subprocess.Popen([program], cwd=scratch, env=env, stdout=log, stderr=log,
                                 start_new_session=True)
        processes.append(plimo)
        reader = subprocess.run(["/usr/bin/python3", os.path.abspath(__file__), "--read",
                                 language] + sys.argv[3:], env=env, timeout=120)
        if plimo.poll() is not None:
            fail("the program ended early:\n" + open(os.path.join(scratch, "plimo.log")).read())
        sys.exit(reader.returncode)
    finally:
        for process in reversed(processes):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        if bus_pid:
            try:
                os.kill(bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
