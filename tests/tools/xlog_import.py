# SPDX-License-Identifier: GPL-3.0-or-later
# Drives a running xlog through the accessibility bus: each ADIF file given
# is taken in by Log > Import as a new log, which Log > Save then writes as
# HOME/.xlog/NAME.xlog.
#   xlog_import.py HOME FILE.adi...
import os
import sys
import time

import pyatspi

TIMEOUT = 60
# The whole run ends well before the test's own wait for it, so that the
# shell around it still stops xlog and its servers.
DEADLINE = time.monotonic() + 180


def wait_for(what, get):
    end = min(time.monotonic() + TIMEOUT, DEADLINE)
    while time.monotonic() < end:
        found = get()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"xlog_import: no {what} in time")


def find(node, role, name=None, showing=False, depth=0):
    # A node gone while walked (a dialog closing) is only not found.
    try:
        if (node.getRoleName() == role and (name is None or node.name == name) and
                (not showing or node.getState().contains(pyatspi.STATE_SHOWING))):
            return node
        if depth < 24:
            for child in node:
                hit = find(child, role, name, showing, depth + 1)
                if hit:
                    return hit
    except Exception:
        pass
    return None


def press(node, role, name):
    # On a loaded machine the node found can be gone or not yet ready by the
    # time it is pressed: found again until the press is taken.
    def pressed():
        target = find(node, role, name, showing=role != "menu item")
        try:
            return target is not None and target.queryAction().doAction(0)
        except Exception:
            return False
    wait_for(f"{role} '{name}' to press", pressed)
    time.sleep(0.3)


def saved_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return -1
    return text.count("\n") if text.endswith("\n") else -1


def xlog():
    for app in pyatspi.Registry.getDesktop(0):
        if app and app.name == "xlog" and find(app, "menu item", "Import..."):
            return app
    return None


def main():
    home, files = sys.argv[1], sys.argv[2:]
    app = wait_for("xlog on the accessibility bus", xlog)
    for path in files:
        name = os.path.splitext(os.path.basename(path))[0]
        saved = os.path.join(home, ".xlog", name + ".xlog")
        press(app, "menu item", "Import...")
        dialog = wait_for("import assistant",
                          lambda: find(app, "frame", "xlog - import", showing=True))
        press(dialog, "push button", "Forward")
        # The log's file; the type is ADIF 3 unless chosen otherwise.
        entry = wait_for("file entry", lambda: find(dialog, "text", showing=True))
        entry.queryEditableText().setTextContents(path)
        combo = wait_for("log type", lambda: find(dialog, "combo box", showing=True))
        if combo.name != "adif v3":
            sys.exit(f"xlog_import: the log type is {combo.name}")
        for _ in range(3):  # the kind of import (a new log), the remark, the end
            press(dialog, "push button", "Forward")
        press(dialog, "push button", "Apply")
        press(app, "menu item", "Save")
        # Written whole: its header line and a line a record.
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = 1 + f.read().upper().count("<EOR>")
        wait_for(f"{saved} of {lines} lines", lambda: saved_lines(saved) == lines)
        print(f"xlog_import: {path} saved as {saved}")


main()
