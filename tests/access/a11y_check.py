#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it, driven by keys alone.

Reads the running program's accessible tree from the AT-SPI bus, presses
keys with xdotool and reads the focus and the announcements back from the
bus. Fails when a control that takes the focus has no name or no role, when
an action of a window is not reached by keys, or when an announcement does
not arrive.

    a11y_check.py main WORK_DIR      the main window, its menu, every listed
                                     window and the announcements
    a11y_check.py first-start        the first start's progress window

A window is checked by listing it in WINDOWS: its title, the keys that open it
from the main window and the keys that close it.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Windows opened from the main window by their keys: "open" from the main
# window, "close" back to it (empty for a window that has no key to close it:
# it is checked last and left up), "pages" the keys that turn to each further
# page (tab) of the window. Every control of a page that takes the focus must have
# a name and a role and be reached by Tab.
WINDOWS = [
    {"title": "Receiver", "open": ["ctrl+r"], "close": ["Escape"]},
    {"title": "Copy sheet", "open": ["ctrl+k"], "close": ["Escape"], "pages": ["ctrl+Tab"]},
    {"title": "Review run", "open": ["ctrl+j"], "close": ["Escape"]},
    {"title": "Voxhive Keys", "open": ["ctrl+question"], "close": ["Escape"]},
    {"title": "Voxhive Contest", "open": ["ctrl+t"], "close": [], "pages": ["ctrl+Tab"]},
]

# Roles that say nothing about what a control is.
EMPTY_ROLES = {"unknown", "invalid", "filler", "redundant object"}

events = []
problems = []


def note(message):
    print("a11y_check: " + message, flush=True)


def problem(message):
    problems.append(message)
    print("a11y_check: FAIL " + message, flush=True)


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name or "",
                       source.description or "", event.detail1, source))
    except Exception:  # the object went while the event travelled
        pass


def listen():
    """Asks for the events once the program is on the bus: it learns of each
    listener as it comes, and sends nothing while it knows of none."""
    for kind in ("focus:", "object:state-changed:showing",
                 "object:property-change:accessible-name", "window:activate"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    pump(0.8)


def pump(seconds=0.3):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def keys(*names, pause=0.35):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=False)
        pump(pause)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=False)
    pump(0.3)


def x_focus(title, prefix=False):
    """Gives the X input focus to the newest visible window of that title
    (or, with prefix, of a title that begins with it)."""
    pattern = "^%s%s" % (re.escape(title), "" if prefix else "$")
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=False)
        pump(0.3)
    return bool(found)


def application(name="voxhive", seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        pump(0.2)
    return None


def states(obj):
    try:
        return {pyatspi.stateToString(s) for s in obj.getState().getStates()}
    except Exception:
        return set()


def walk(obj, depth=0):
    yield obj
    if depth > 40:
        return
    try:
        count = obj.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = obj.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def window(app, title, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.name == title and "showing" in states(top):
                return top
        pump(0.2)
    return None


def label(obj):
    return "%s %r" % (obj.getRoleName(), obj.name or "")


def check_tree(top, where):
    """Every focusable control showing has a name and a role that says what it is."""
    acting = []
    for obj in walk(top):
        s = states(obj)
        if "focusable" not in s or "showing" not in s:
            continue
        role = obj.getRoleName()
        # Parts of a control: a combo box's own list and field, a spin box's
        # field, the cells and headers of a view.
        parent = obj.parent
        parent_role = parent.getRoleName() if parent is not None else ""
        # A tab widget hands its focus to its tab list, which is checked.
        if any(c is not None and c.getRoleName() == "page tab list"
               for c in (obj.getChildAtIndex(i) for i in range(obj.childCount))):
            continue
        if parent_role in ("combo box", "spin button", "chart") or role in (
                "page tab",  # taken with its tab list, whose arrows pick it
                "table cell", "list item", "table column header", "table row header",
                "tree item", "column header", "row header"):
            continue
        if role in EMPTY_ROLES:
            problem("%s: a focusable %s has no role that says what it is" % (where, label(obj)))
        if not (obj.name or "").strip():
            problem("%s: a focusable %s has no name" % (where, role))
        if "enabled" in s:
            acting.append(obj)
    return acting


CELL_ROLES = ("table cell", "list item", "tree item")


def view_of(obj):
    """The view a focused cell or item belongs to; obj itself otherwise."""
    try:
        view = obj
        while view is not None and view.getRoleName() in CELL_ROLES:
            view = view.parent
        return view if view is not None else obj
    except Exception:
        return obj


def focused_since(mark):
    return [(e[1], e[2]) for e in events[mark:] if e[0].startswith("focus")]


def last_focus(mark):
    seen = focused_since(mark)
    return seen[-1] if seen else None


def tab_walk(acting, where, extra=0):
    """Tabs round the window; every acting control must take the focus."""
    wanted = {(o.getRoleName(), o.name or "") for o in acting}
    mark = len(events)
    for _ in range(len(wanted) * 2 + 4 + extra):
        keys("Tab", pause=0.15)
    pump(0.3)
    order, objects = [], []
    for e in events[mark:]:
        if not e[0].startswith("focus"):
            continue
        # A view's current cell takes the focus with the view: one stop.
        obj = view_of(e[5])
        stop = (obj.getRoleName(), obj.name or "") if obj is not e[5] else (e[1], e[2])
        if stop in order:
            break
        order.append(stop)
        objects.append(obj)
    note("%s: Tab order %s" % (where, " > ".join("%s %r" % s for s in order)))
    check_reading_order(order, objects, where)
    reached = set(focused_since(mark)) | set(order)
    for role, name in sorted(wanted - reached):
        problem("%s: Tab never reaches %s %r" % (where, role, name))
    note("%s: Tab reached %d of %d controls" % (where, len(wanted & reached), len(wanted)))


def check_reading_order(order, objects, where, same_row=8):
    """Tab goes round the controls as they are read: top to bottom, and left
    to right along a row (tops within same_row pixels)."""
    places = []
    for obj in objects:
        try:
            x, y, _, _ = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            return
        places.append((y, x))
    if len(places) < 3:
        return
    # The round begins wherever the focus was: start it at the first in reading order.
    first = min(range(len(places)), key=lambda i: places[i])
    ring = list(range(first, len(places))) + list(range(first))
    for a, b in zip(ring, ring[1:]):
        (ya, xa), (yb, xb) = places[a], places[b]
        if yb < ya - same_row or (abs(yb - ya) <= same_row and xb < xa):
            problem("%s: Tab goes from %s %r back up or left to %s %r" %
                    (where, order[a][0], order[a][1], order[b][0], order[b][1]))


def announced(mark, pattern, seconds=6):
    """The text of a notification matching pattern said since mark, or None."""
    end = time.time() + seconds
    regex = re.compile(pattern)
    while True:
        for e in events[mark:]:
            if e[1] == "notification" and e[0] == "object:state-changed:showing" and e[4] == 1 \
                    and regex.search(e[2]):
                return e[2]
        if time.time() >= end:
            return None
        pump(0.2)


def expect_announcement(mark, pattern, what, seconds=6):
    text = announced(mark, pattern, seconds)
    if text is None:
        said = sorted({e[2] for e in events[mark:] if e[1] == "notification"})
        problem("%s was not announced (heard: %s)" % (what, said or "nothing"))
    else:
        note("%s announced: %r" % (what, text))
    return text


def alert_box(mark, pattern, seconds=6):
    """A message box came up and its text is on the bus."""
    end = time.time() + seconds
    regex = re.compile(pattern)
    while time.time() < end:
        for e in events[mark:]:
            if e[0] == "window:activate" and e[1] == "alert" and regex.search(e[3]):
                note("message box on the bus: %r" % e[3])
                return e[3]
        pump(0.2)
    problem("no message box matching %r came up on the bus" % pattern)
    return None


def check_menu(app, main):
    """The window menu opens on the Menu key and on Shift+F10, every item reached."""
    for opener in ("Menu", "shift+F10"):
        x_focus("Voxhive")
        mark = len(events)
        keys(opener, pause=0.6)
        menus = [e for e in events[mark:] if e[0] == "object:state-changed:showing"
                 and e[1] == "popup menu" and e[4] == 1]
        if not menus:
            problem("%s does not open the window menu" % opener)
            continue
        menu = menus[-1][5]
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        items = [i for i in items if i is not None and i.getRoleName() == "menu item"
                 and "enabled" in states(i) and i.name]
        walk_mark = len(events)
        for _ in range(len(items) + 1):
            keys("Down", pause=0.15)
        reached = {name for role, name in focused_since(walk_mark) if role == "menu item"}
        for item in items:
            if item.name not in reached:
                problem("%s menu: Down never reaches %r" % (opener, item.name))
        note("%s opens the window menu; %d items reached" % (opener, len(reached)))
        # The submenus' items, each by the keys.
        for item in items:
            if item.childCount == 0:
                continue
            sub = item.getChildAtIndex(0)
            if sub is None or sub.getRoleName() != "popup menu":
                continue
            inner = [sub.getChildAtIndex(i) for i in range(sub.childCount)]
            inner = [i for i in inner if i is not None and i.getRoleName() == "menu item"
                     and "enabled" in states(i) and i.name]
            while last_focus(walk_mark) != ("menu item", item.name):
                keys("Down", pause=0.15)
                if len(events) - walk_mark > 400:
                    break
            sub_mark = len(events)
            keys("Right", pause=0.4)
            for _ in range(len(inner) + 1):
                keys("Down", pause=0.15)
            got = {name for role, name in focused_since(sub_mark) if role == "menu item"}
            for i in inner:
                if i.name not in got:
                    problem("%s menu: %r is not reached in %r" % (opener, i.name, item.name))
            note("%s menu: %d items of %r reached" % (opener, len(got), item.name))
            keys("Left", pause=0.3)
        keys("Escape", pause=0.5)


def check_windows(app, staying=False):
    """The windows that close (or, with staying, those that stay up: checked
    last, so that they are not in the way of the rest)."""
    for listed in WINDOWS:
        if bool(listed["close"]) == staying:
            continue
        x_focus("Voxhive")
        keys(*listed["open"], pause=0.8)
        top = window(app, listed["title"])
        if top is None:
            problem("%s does not open with %s" % (listed["title"], "+".join(listed["open"])))
            continue
        x_focus(listed["title"])
        acting = check_tree(top, listed["title"])
        tab_walk(acting, listed["title"], listed.get("extra_tabs", 0))
        # Each further page of the window, as its keys turn to it.
        for page, turn in enumerate(listed.get("pages", []), 2):
            keys(turn, pause=0.5)
            where = "%s, page %d" % (listed["title"], page)
            tab_walk(check_tree(top, where), where, listed.get("extra_tabs", 0))
        if not listed["close"]:
            continue
        keys(*listed["close"], pause=0.6)
        if window(app, listed["title"], seconds=1) is not None:
            problem("%s does not close with %s" % (listed["title"], " ".join(listed["close"])))


def opened(app, key, title):
    """The window its key opens from the main window; None, said, if none."""
    x_focus("Voxhive")
    keys(key, pause=0.8)
    top = window(app, title)
    if top is None:
        problem("%s does not open with %s" % (title, key))
    return top


def check_keys_table(app):
    """The Keys window's table is read cell by cell from the bus, headings
    too; Escape closes the window."""
    top = opened(app, "ctrl+question", "Voxhive Keys")
    if top is None:
        return
    table = find(top, "table", "Keys of every window")
    if table is None:
        problem("the Keys window has no table named for its keys")
        return
    cells = table.queryTable()
    headings = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
    if headings != ["Window", "Keys", "What they do"]:
        problem("the Keys table's headings read %r" % headings)
    rows = [[(cells.getAccessibleAt(r, c).name or "") for c in range(cells.nColumns)]
            for r in range(cells.nRows)]
    note("Keys table: %d rows, the first %r" % (len(rows), rows[0] if rows else None))
    if len(rows) < 40:
        problem("the Keys table reads %d rows" % len(rows))
    if rows and rows[0][:2] != ["Main window", "Space"]:
        problem("the Keys table's first row reads %r" % rows[0])
    for row in rows:
        if not all(cell.strip() for cell in row):
            problem("a row of the Keys table reads empty: %r" % row)
    if not any(row[0] == "Contest window" and "F6" in row[1] for row in rows):
        problem("the Keys table has no row for the contest window's F6")
    x_focus("Voxhive Keys")
    keys("Escape", pause=0.6)
    if window(app, "Voxhive Keys", seconds=1) is not None:
        problem("the Keys window does not close with Escape")


def pileup(command):
    """Start or Stop from the window menu's Pileup submenu, by mnemonics."""
    x_focus("Voxhive")
    keys("Menu", pause=0.5)
    keys("p", pause=0.4)
    keys("t" if command == "start" else "p", pause=0.5)


def find(top, role, pattern):
    regex = re.compile(pattern)
    for obj in walk(top):
        if obj.getRoleName() == role and regex.search(obj.name or ""):
            return obj
    return None


def check_picture_buttons(main):
    """The picture buttons press as buttons do, from the bus alone."""
    buttons = {}
    for obj in walk(main):
        if obj.name in ("Start pileup", "Stop", "Record (hold Space)", "Play (Tab)",
                        "Save (Enter)", "Delete call file"):
            buttons[obj.name] = obj
    for name, obj in sorted(buttons.items()):
        try:
            action = obj.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            names = []
        if name.startswith("Record"):
            continue
        if "Press" not in names:
            problem("the picture button %r offers no press action (%s)" % (name, names))
    if "Start pileup" not in buttons or "Stop" not in buttons:
        problem("Start and Stop are not on the bus")
        return
    mark = len(events)
    press(buttons["Start pileup"])
    expect_announcement(mark, r"Pileup started", "a pileup started by the bus's press")
    mark = len(events)
    press(buttons["Stop"])
    expect_announcement(mark, r"Pileup stopped", "a pileup stopped by the bus's press")


def press(obj):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
    pump(0.8)


def check_copy_sheet(app):
    sheet = opened(app, "ctrl+k", "Copy sheet")
    if sheet is None:
        return
    box = find(sheet, "check box", "verdict")
    if box is None:
        problem("the copy sheet has no check box for its verdicts")
        return
    if "checked" not in states(box):
        box.queryAction().doAction(0)
        pump(0.3)
    pileup("start")
    pump(3.0)
    x_focus("Copy sheet")
    mark = len(events)
    type_text("K1ABC")
    keys("Return", pause=0.5)
    expect_announcement(mark, r"K1ABC.*(correct|busted|dupe|phantom)", "the verdict of an entry")
    mark = len(events)
    x_focus("Voxhive")
    keys("Escape", pause=0.5)
    expect_announcement(mark, r"[Aa]ccuracy", "the copy sheet's result at Stop")
    # Its title tells the result now.
    if x_focus("Copy sheet", prefix=True):
        keys("Escape", pause=0.5)
    else:
        problem("the copy sheet is gone after Stop")


def check_list_recorder(app, work):
    x_focus("Voxhive")
    mark = len(events)
    keys("Menu", pause=0.5)
    keys("l", pause=1.0)
    if window(app, "Record a call list") is None:
        subprocess.run(["import", "-window", "root", "/tmp/a11y-list.png"], check=False)
        note("focus: %s" % focused_since(mark))
        problem("the call list's file window does not open from the menu")
        return
    chooser = window(app, "Record a call list")
    check_tree(chooser, "the call list's file window")
    x_focus("Record a call list")
    type_text(os.path.join(work, "list.txt"))
    keys("Return", pause=0.8)
    expect_announcement(mark, r"K1ABC", "the list recorder's first call")
    mark = len(events)
    x_focus("Voxhive - 1 of 2")
    keys("Next", pause=0.6)
    expect_announcement(mark, r"G4XYZ/P", "the list recorder's next call")
    # A take of silence: the idle server's monitor gives the recorder nothing.
    main = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Voxhive - 2 of 2$"],
                          capture_output=True, text=True).stdout.split()
    if main:
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", main[0]],
                                  capture_output=True, text=True).stdout
        size = dict(line.split("=") for line in geometry.split())
        x = 60 * int(size["WIDTH"]) // 239
        y = 10 * int(size["HEIGHT"]) // 65
        subprocess.run(["xdotool", "mousemove", "--window", main[0], str(x), str(y),
                        "mousedown", "1"], check=False)
        pump(1.0)
        subprocess.run(["xdotool", "mouseup", "1"], check=False)
        pump(1.0)
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=False)
        x_focus("Voxhive - 2 of 2")
        mark = len(events)
        keys("Return", pause=1.0)
        box = alert_box(mark, r"not saved", seconds=6)
        if box is not None:
            for e in events[mark:]:
                if e[0] == "window:activate" and e[1] == "alert":
                    check_tree(e[5], "a message box")
                    break
        keys("Return", pause=0.6)
    x_focus("Voxhive - 2 of 2")
    mark = len(events)
    keys("Next", pause=0.8)
    # The end of the list is told by its message box.
    alert_box(mark, r"list is done", seconds=6)
    keys("Return", pause=0.6)


def main_check(work):
    app = application()
    if app is None:
        problem("the program never showed on the accessibility bus")
        return
    listen()
    main = window(app, "Voxhive")
    if main is None:
        problem("the main window is not on the bus")
        return
    only = os.environ.get("VOXHIVE_A11Y_ONLY", "")
    if only == "list":
        check_list_recorder(app, work)
        return
    if only == "copy+list":
        check_copy_sheet(app)
        check_list_recorder(app, work)
        return
    if only == "windows":
        check_windows(app)
        check_keys_table(app)
        check_windows(app, staying=True)
        return
    if only == "dump":
        for listed in WINDOWS:
            x_focus("Voxhive")
            keys(*listed["open"], pause=0.8)
            top = window(app, listed["title"])
            for obj in walk(top) if top else []:
                note("  %s %r %s" % (label(obj), obj.description, sorted(states(obj))))
            keys(*listed["close"], pause=0.6)
        return
    check_tree(main, "main window")
    check_menu(app, main)
    check_picture_buttons(main)
    mark = len(events)
    pileup("start")
    expect_announcement(mark, r"Pileup started", "the start of a pileup")
    mark = len(events)
    x_focus("Voxhive")
    keys("Escape", pause=0.5)
    expect_announcement(mark, r"Pileup stopped", "the end of a pileup")
    check_windows(app)
    check_keys_table(app)
    check_copy_sheet(app)
    check_list_recorder(app, work)
    check_windows(app, staying=True)


def first_start_check():
    app = application()
    if app is None:
        problem("the program never showed on the accessibility bus")
        return
    listen()
    progress = window(app, "Voxhive")
    if progress is None:
        problem("the progress window is not on the bus")
        return
    check_tree(progress, "first-start progress")
    bar = find(progress, "progress bar", ".")
    if bar is None:
        for obj in walk(progress):
            note("  %s %s" % (label(obj), sorted(states(obj))))
        problem("the progress window has no named progress bar")
    else:
        note("progress bar: %r, value %s" % (bar.name, bar.queryValue().currentValue))
        # The name in the language asked for (VOXHIVE_A11Y_BAR).
        wanted = os.environ.get("VOXHIVE_A11Y_BAR")
        if wanted and bar.name != wanted:
            problem("the progress bar is named %r, not %r" % (bar.name, wanted))
    x_focus("Voxhive")
    keys("Escape", pause=1.0)


if __name__ == "__main__":
    if sys.argv[1:2] == ["main"]:
        main_check(sys.argv[2])
    elif sys.argv[1:2] == ["first-start"]:
        first_start_check()
    else:
        sys.exit(__doc__)
    sys.exit(1 if problems else 0)
