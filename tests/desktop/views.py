# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the driver reads what a person sees. QtView reads the Linux program through the
accessibility tree (AT-SPI), as screen readers do (Debian's python3-gi and gir1.2-atspi-2.0);
WineView reads the Windows program through the Win32 API with win32_probe.exe, inside the prefix.
Both answer with a Snapshot.
"""

import json
import select
import subprocess
import warnings

from polling import TIMEOUT, Failure
from program import Box, Snapshot

# libatspi complains on stderr when a program it was reading has gone; that is expected here.
warnings.filterwarnings("ignore", message=".*g_hash_table")

CAPTION = "Orvenda\\反渐开线函数"
CONTROLS = ("Label1", "Label2", "Text1", "Label3", "Text2", "Command1", "Command2", "Command3")


class QtView:
    """The Linux program through AT-SPI: its window, controls in table order, and alerts."""

    FOCUSABLE = ("Text1", "Text2", "Command1", "Command2", "Command3")

    def __init__(self, pid):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi
        self.pid = pid
        self.app = None
        self.controls = None  # name -> node, once the window is there

    def _find_app(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    # Read every property afresh: a cached state may be stale.
                    app.set_cache_mask(self.Atspi.Cache.NONE)
                    return app
            except Exception:
                continue
        return None

    def _extents(self, node):
        e = node.get_extents(self.Atspi.CoordType.SCREEN)
        return (e.x, e.y, e.width, e.height)

    def _has(self, node, state):
        return node.get_state_set().contains(state)

    def snapshot(self, full=False):
        """The boxes, the texts of the text boxes, the selection and the focus; with full, also
        every control's caption and rectangle."""
        try:
            return self._snapshot(full)
        except Exception as error:  # the program went away mid-read, or its tree is changing
            return Snapshot(texts={"error": str(error)})

    def _snapshot(self, full):
        Atspi = self.Atspi
        if self.app is None:
            self.app = self._find_app()
            if self.app is None:
                return Snapshot()
        snap = Snapshot()
        boxes = []
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is None or not self._has(top, Atspi.StateType.SHOWING):
                continue
            role = top.get_role()
            if role in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
                labels = [top.get_child_at_index(j) for j in range(top.get_child_count())]
                text = "\n".join(c.get_name() for c in labels
                                 if c is not None and c.get_role() == Atspi.Role.LABEL)
                boxes.append(Box.of(top.get_name(), text))
                snap.box_active = snap.box_active or self._has(top, Atspi.StateType.ACTIVE)
            elif top.get_name() == CAPTION:
                snap.window = True
                self._read_controls(top, snap, full)
        snap.boxes = tuple(boxes)
        return snap

    def _read_controls(self, window, snap, full):
        Atspi = self.Atspi
        if self.controls is None:
            count = window.get_child_count()
            if count != len(CONTROLS):
                raise Failure(f"the window has {count} controls, not {len(CONTROLS)}")
            self.controls = {name: window.get_child_at_index(i) for i, name in enumerate(CONTROLS)}
        if full:
            snap.rects["client"] = self._extents(window)
            for name, node in self.controls.items():
                snap.rects[name] = self._extents(node)
                snap.texts[name] = node.get_name()
        for name in ("Text1", "Text2"):
            snap.texts[name] = self.controls[name].get_text(0, -1)
        text1 = self.controls["Text1"]
        if text1.get_n_selections() > 0:
            selection = text1.get_selection(0)
            snap.selection = (selection.start_offset, selection.end_offset)
        else:
            snap.selection = (0, 0)
        for name in self.FOCUSABLE:
            if self._has(self.controls[name], Atspi.StateType.FOCUSED):
                snap.focus = name
                break

    def box_buttons(self):
        """The names of the buttons of each shown message box, as a screen reader says them."""
        Atspi = self.Atspi
        found = []
        try:
            for i in range(self.app.get_child_count() if self.app is not None else 0):
                top = self.app.get_child_at_index(i)
                if (top is None or not self._has(top, Atspi.StateType.SHOWING)
                        or top.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG)):
                    continue
                # The buttons sit in the box's button row, not directly in the box.
                buttons, nodes = [], [top]
                while nodes:
                    node = nodes.pop(0)
                    children = [node.get_child_at_index(j) for j in range(node.get_child_count())]
                    nodes.extend(c for c in children if c is not None)
                    if node.get_role() == Atspi.Role.PUSH_BUTTON:
                        buttons.append(node.get_name())
                found.append(tuple(buttons))
        except Exception as error:  # the box went away mid-read
            return (str(error),)
        return tuple(found)

    def close(self):
        pass


class WineView:
    """The Windows program through the Win32 API: win32_probe.exe answers one line of JSON for
    each line it reads."""

    def __init__(self, session, probe):
        self.probe = session.start("probe", ["wine", probe], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE)
        if not self._read().get("ready"):
            raise Failure("the probe did not start")

    def _read(self):
        fd = self.probe.stdout.fileno()
        if not select.select([fd], [], [], TIMEOUT)[0]:
            raise Failure("the probe did not answer")
        line = self.probe.stdout.readline()
        if not line:
            raise Failure("the probe ended")
        return json.loads(line)

    def snapshot(self, full=False):
        self.probe.stdin.write(b"\n")
        self.probe.stdin.flush()
        state = self._read()
        if not state["window"]:
            return Snapshot()
        snap = Snapshot(window=True, focus=state.get("focus"),
                        box_active=bool(state["boxes"]) and not state.get("active_is_form"))
        snap.rects["client"] = tuple(state["client"])
        for name, control in state["controls"].items():
            snap.texts[name] = control["text"]
            snap.rects[name] = tuple(control["rect"])
        if "selection" in state:
            snap.selection = tuple(state["selection"])
        snap.boxes = tuple(Box.of(b["title"] or "", b["text"] or "") for b in state["boxes"])
        return snap

    def clipboard(self):
        """The text a Windows program pasting now would get; Wine takes the X clipboard over in
        its own time."""
        self.probe.stdin.write(b"clipboard\n")
        self.probe.stdin.flush()
        return self._read().get("clipboard")

    def close(self):
        try:
            self.probe.stdin.close()
            self.probe.wait(TIMEOUT)
        except (OSError, subprocess.TimeoutExpired):
            pass
