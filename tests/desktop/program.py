# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""One started program with its view and the user's input: expect() waits for the message boxes
an action should bring, closes each with Enter, and then for the state the window should be left
in. Snapshot and Box are what a view reads of the window, as a person sees it.
"""

import dataclasses
import time

from polling import POLL, QUIET, TIMEOUT, Failure, wait_until
from user_input import Input

# Two clicks closer than this in time and place make a double click (Qt: 400 ms and 5 px,
# Windows: 500 ms and 4 px).
DOUBLE_CLICK_S = 0.7
DOUBLE_CLICK_PX = 8


# --- What a person sees ------------------------------------------------------------------------


@dataclasses.dataclass(frozen=True)
class Box:
    """A message box: its title and its lines."""
    title: str
    lines: tuple

    @staticmethod
    def of(title, text):
        return Box(title, tuple(text.replace("\r\n", "\n").split("\n")))


@dataclasses.dataclass
class Snapshot:
    window: bool = False  # the calculator's window is shown
    texts: dict = dataclasses.field(default_factory=dict)  # control name -> text or caption
    focus: str = None  # control with the keyboard focus, if any
    selection: tuple = None  # start and end of Text1's selection, in characters
    boxes: tuple = ()  # open message boxes
    box_active: bool = False  # a message box is the active window
    rects: dict = dataclasses.field(default_factory=dict)  # name or "client" -> x, y, w, h
    ended: bool = False  # the program has ended

    def selected(self):
        if self.selection is None or "Text1" not in self.texts:
            return None
        start, end = self.selection
        return self.texts["Text1"][start:end]

    def __str__(self):
        if self.ended:
            return "program ended"
        if not self.window:
            return "no window"
        return (f"Text1={self.texts.get('Text1')!r} Text2={self.texts.get('Text2')!r} "
                f"focus={self.focus} selected={self.selected()!r} boxes={list(self.boxes)}")



# --- A program under test ----------------------------------------------------------------------


@dataclasses.dataclass(frozen=True)
class Outcome:
    """What an action should bring: these boxes in this order, each closed with Enter; then the
    program ended, or the window left like this (None: not checked)."""
    boxes: tuple = ()
    ends: bool = False
    text1: str = None
    text2: str = None
    focus: str = None
    selected: str = None  # the selected part of Text1

    def left_as(self, snap):
        return (snap.window and not snap.boxes
                and (self.text1 is None or snap.texts.get("Text1") == self.text1)
                and (self.text2 is None or snap.texts.get("Text2") == self.text2)
                and (self.focus is None or snap.focus == self.focus)
                and (self.selected is None or snap.selected() == self.selected))


class Program:
    """A started calculator, its view and the user's input."""

    def __init__(self, session, argv, make_view, name="program", env=None, on_x=True):
        """Starts the program and waits for its window: active with the focus in Text1, and
        placed as X has it; or, with on_x False (a Wayland window, or one not to be driven),
        only shown."""
        self.session = session
        self.input = Input(session)
        self.process = session.start(name, argv, env)
        self.view = make_view(self.process.pid)
        self.last = None
        if on_x:
            self.ready = wait_until("the window with the focus in Text1", self.snapshot,
                                    lambda s: s.ended or (s.window and s.focus == "Text1"
                                                          and not s.boxes))
        else:
            # Only a Wayland compositor knows where its windows are, and one with no input
            # devices activates nothing.
            self.ready = wait_until("the window", self.snapshot, lambda s: s.ended or s.window)
        if self.ready.ended:
            raise Failure(f"the program ended at start with {self.process.returncode}")
        if not on_x:
            self.rects = None
            return
        # Rectangles in screen pixels, as X places the window. Qt's accessibility tree gives
        # its own device-independent pixels, which differ when the desktop is scaled.
        view = self.view.snapshot(full=True)
        x, y, w, _h = self.client_geometry()
        vx, vy, vw, _vh = view.rects["client"]
        self.scale = w / vw
        self.origin = (x, y, vx, vy)
        view.rects = {k: self._on_screen(r) for k, r in view.rects.items()}
        self.ready = view
        self.rects = view.rects  # the window does not move

    def snapshot(self):
        if self.process.poll() is not None:
            self.last = Snapshot(ended=True)
        else:
            self.last = self.view.snapshot()
        return self.last

    def _on_screen(self, rect):
        x, y, vx, vy = self.origin

        def px(v):
            return int(v * self.scale + 0.5)
        return (x + px(rect[0] - vx), y + px(rect[1] - vy), px(rect[2]), px(rect[3]))

    # The window as X and the window manager have it.
    def x_windows(self):
        """The program's shown windows on the X display named as the calculator's."""
        return self.session.shown_windows(pid=self.process.pid, name="^Orvenda")

    def x_window(self):
        return wait_until("the window on the X display", self.x_windows,
                          lambda ids: len(ids) == 1)[0]

    def client_geometry(self):
        info = self.session.run(["xwininfo", "-id", self.x_window()])
        value = {}
        for line in info.splitlines():
            key, _, rest = line.strip().partition(":")
            value[key] = rest.strip()
        return tuple(int(value[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                             "Width", "Height"))

    def _property(self, name):
        return self.session.run(["xprop", "-id", self.x_window(), name]).partition("=")[2]

    def frame_extents(self):
        """Left, right, top and bottom of the frame the window manager drew."""
        return tuple(int(v) for v in self._property("_NET_FRAME_EXTENTS").split(","))

    def frame_geometry(self):
        x, y, w, h = self.client_geometry()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def allowed_actions(self):
        return [a.strip() for a in self._property("_NET_WM_ALLOWED_ACTIONS").split(",")]

    def stop(self):
        self.view.close()
        self.session.processes.stop(self.process)

    def centre(self, name):
        x, y, w, h = self.rects[name]
        return (x + w // 2, y + h // 2)

    def _click_point(self, name):
        """The middle of the control; or, right after a click there, a point a quarter of the way
        along it, so that two clicks never make a double click (which a text box takes as
        selecting a word, without taking the focus)."""
        x, y, w, h = self.rects[name]
        points = [(x + w // 2, y + h // 2), (x + w // 4, y + h // 2), (x + 3 * w // 4, y + h // 2)]
        last = getattr(self, "_last_click", None)
        if last is not None and time.monotonic() - last[1] < DOUBLE_CLICK_S:
            points = [p for p in points
                      if max(abs(p[0] - last[0][0]), abs(p[1] - last[0][1])) > DOUBLE_CLICK_PX]
        self._last_click = (points[0], time.monotonic())
        return points[0]

    def click(self, name, hold_ms=None):
        point = self._click_point(name)
        if hold_ms is None:
            self.input.click(point)
        else:
            self.input.held_click(point, hold_ms)

    def steady(self, what, check, timeout=TIMEOUT):
        """Waits for the window to satisfy check, with no message box open and the program
        running; a box or an end on the way fails at once."""
        def done(snap):
            if snap.ended:
                raise Failure(f"the program ended while waiting for {what}")
            if snap.boxes:
                raise Failure(f"message box {list(snap.boxes)} while waiting for {what}")
            return check(snap)
        return wait_until(what, self.snapshot, done, timeout)

    def replace_input(self, text):
        """Into Text1, all of its text selected, and text typed over it."""
        snap = self.steady("the window", lambda s: s.window)
        if snap.focus != "Text1":
            self.click("Text1")
            self.steady("the focus in Text1", lambda s: s.focus == "Text1")
        self.input.key("End", "shift+Home")
        self.steady("Text1 all selected", lambda s: s.selected() == s.texts["Text1"])
        if text:
            self.input.type(text)
        else:
            self.input.key("BackSpace")
        self.steady(f"Text1 to read {text!r}", lambda s: s.texts["Text1"] == text)

    def next_box(self):
        """Waits for a message box; fails if the program ends or the window comes back first."""
        def seen(snap):
            if snap.ended:
                raise Failure("the program ended; a message box was expected")
            return bool(snap.boxes) and snap.box_active
        return wait_until("a message box", self.snapshot, seen).boxes

    def close_box(self):
        self.input.key("Return")
        return wait_until("the box to close", self.snapshot, lambda s: s.ended or not s.boxes)

    def expect(self, outcome, what="", quiet=QUIET):
        for number, expected in enumerate(outcome.boxes, 1):
            boxes = self.next_box()
            if boxes != (expected,):
                raise Failure(f"{what}: box {number} of {len(outcome.boxes)}: expected "
                              f"{expected}, saw {list(boxes)}")
            self.close_box()
        if outcome.ends:
            def ended(snap):
                if snap.boxes:
                    raise Failure(f"{what}: message box {list(snap.boxes)}; the program should "
                                  "have ended")
                return snap.ended
            wait_until(f"{what}: the program to end", self.snapshot, ended)
            if self.process.returncode != 0:
                raise Failure(f"{what}: the program ended with {self.process.returncode}")
            return self.last
        self.steady(f"{what}: the window left as {outcome}", outcome.left_as)
        # Nothing more may follow: no late box, no end, and the state holds.
        deadline = time.monotonic() + quiet
        while time.monotonic() < deadline:
            snap = self.snapshot()
            if not outcome.left_as(snap):
                raise Failure(f"{what}: after the expected outcome came {snap}")
            time.sleep(POLL)
        return self.last
