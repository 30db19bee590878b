# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the calculator on a real display from outside, as a person would, and reads back what
the person sees.

- Session: a private X server (Xvfb) with the openbox window manager, a private D-Bus session bus
  and the accessibility bus; or the display and Wine prefix a caller has set up already.
- Input: XTest input through xdotool, to whatever has the X focus or lies under the pointer.
- QtView reads the Linux program through the accessibility tree (AT-SPI), as screen readers do;
  WineView reads the Windows program through the Win32 API with win32_probe.exe, inside the prefix.
- Program: one started program with its view; expect() waits for the message boxes an action
  should bring, closes each with Enter, and then for the state the window should be left in.

Every wait polls with a generous timeout and fails with what it saw last; nothing sleeps for a
fixed time except the hold of a slow click and the short quiet spell at the end of a case.

Runs with Debian's /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0).
"""

import ctypes
import dataclasses
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import warnings

PR_SET_PDEATHSIG = 1
# libatspi complains on stderr when a program it was reading has gone; that is expected here.
warnings.filterwarnings("ignore", message=".*g_hash_table")
# Seconds for any one wait; a healthy run needs a small fraction of it.
TIMEOUT = float(os.environ.get("INVCALC_DESKTOP_TIMEOUT", "20"))
POLL = 0.01
QUIET = 0.2  # after the last expected change: nothing more may happen in this spell
# Two clicks closer than this in time and place make a double click (Qt: 400 ms and 5 px,
# Windows: 500 ms and 4 px).
DOUBLE_CLICK_S = 0.7
DOUBLE_CLICK_PX = 8

CAPTION = "Orvenda\\反渐开线函数"
CONTROLS = ("Label1", "Label2", "Text1", "Label3", "Text2", "Command1", "Command2", "Command3")


class Failure(AssertionError):
    pass


def log(*parts):
    print(*parts, flush=True)


def wait_until(what, read, check, timeout=TIMEOUT):
    """Polls read() until check(value) holds; returns that value or fails with the last one."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if check(value):
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; last seen: {value}")
        time.sleep(POLL)


# --- Processes and the session -----------------------------------------------------------------


def _die_with_parent():
    """In a child before exec: the kernel ends it when this run ends, however that happens."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Processes:
    """Processes this run started, each in its own process group, stopped again in reverse."""

    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.started = []

    def start(self, name, argv, env, **options):
        out = open(os.path.join(self.log_dir, name + ".log"), "ab")
        options.setdefault("stdout", out)
        options.setdefault("stderr", out)
        process = subprocess.Popen(argv, env=env, start_new_session=True,
                                   preexec_fn=_die_with_parent, **options)
        out.close()
        self.started.append(process)
        return process

    def stop(self, process, timeout=5.0):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # Whatever the group still holds (a bus the launcher started, say) goes too.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)
        self.started.clear()


def read_line_from(fd, what, timeout=TIMEOUT):
    """The first line a child writes to the pipe fd (Xvfb's display, a bus address)."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(f"no {what} within {timeout} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise Failure(f"no {what}: the child closed its end")
        data += chunk
    os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


class Session:
    """A private desktop: Xvfb on a display it picks itself, openbox, a D-Bus session bus and the
    AT-SPI bus. The environment for programs started in it is env; stop() ends it all."""

    def __init__(self, screen=(1024, 768), accessibility=True, window_manager=True):
        self.dir = tempfile.mkdtemp(prefix="session-", dir=os.getcwd())
        self.processes = Processes(self.dir)
        self.screen = screen
        self.env = clean_environment()
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        # No user settings of the window manager or the toolkit, and what they keep for a user
        # (openbox's log, caches) stays in the session's folder.
        home = os.path.join(self.dir, "home")
        os.mkdir(home)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        try:
            self._start_x(screen)
            if window_manager:
                self._start_window_manager()
            if accessibility:
                self.start_accessibility()
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        self.processes.stop_all()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _start_x(self, screen):
        read_end, write_end = os.pipe()
        self.processes.start(
            "xvfb",
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen[0]}x{screen[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            self.env, pass_fds=[write_end])
        os.close(write_end)
        self.env["DISPLAY"] = ":" + read_line_from(read_end, "display number from Xvfb")

    def _start_window_manager(self):
        self.processes.start("openbox", ["openbox", "--sm-disable"], self.env)
        # openbox announces itself on the root window once it manages the screen.
        wait_until("openbox to manage the screen",
                   lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                   lambda out: "window id" in out)

    def start_accessibility(self):
        """A private session bus, the accessibility bus on it, and Qt told to publish its tree."""
        read_end, write_end = os.pipe()
        self.processes.start(
            "dbus", ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            self.env, pass_fds=[write_end])
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_end, "session bus address")
        self.processes.start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher",
                                            "--launch-immediately"], self.env)
        # Programs find the accessibility bus through the session bus, as on a desktop.
        wait_until("the accessibility bus",
                   lambda: self.run(["dbus-send", "--session", "--print-reply=literal",
                                     "--dest=org.a11y.Bus", "/org/a11y/bus",
                                     "org.a11y.Bus.GetAddress"], check=False),
                   lambda out: "unix:" in out)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # This process reads the tree: the bus settings must be in place before Atspi loads.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            if name in self.env:
                os.environ[name] = self.env[name]

    def run(self, argv, input=None, check=True):
        result = subprocess.run(argv, env=self.env, input=input, capture_output=True, text=True,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise Failure(f"{argv} exited with {result.returncode}: {result.stderr.strip()}")
        return result.stdout

    def screenshot(self, name):
        """The screen as it is, for a failed case, beside the test's other output."""
        folder = os.environ.get("INVCALC_DESKTOP_SHOTS", os.getcwd())
        path = os.path.join(folder, "".join(c if c.isalnum() else "_" for c in name) + ".png")
        result = subprocess.run(["import", "-window", "root", path], env=self.env,
                                capture_output=True, timeout=TIMEOUT)
        if result.returncode == 0:
            log(f"      screen: {path}")

    def set_dpi(self, dpi):
        """Xft.dpi in the X resources, as a desktop's scaling setting writes it; read by programs
        started afterwards."""
        self.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n")

    def start(self, name, argv, env=None, **options):
        return self.processes.start(name, argv, self.env if env is None else env, **options)


def clean_environment():
    """The caller's environment without anything that would choose a display, a toolkit platform
    or a bus for the programs under test."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                        "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XAUTHORITY")}
    env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return env


class ExistingSession:
    """The display (and Wine prefix) the caller set up, as tests/win32/wine_session.sh with does."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="session-", dir=os.getcwd())
        self.processes = Processes(self.dir)
        self.env = dict(os.environ)
        if "DISPLAY" not in self.env:
            raise Failure("no DISPLAY: run inside tests/win32/wine_session.sh with")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.processes.stop_all()
        shutil.rmtree(self.dir, ignore_errors=True)

    run = Session.run
    start = Session.start
    screenshot = Session.screenshot


class WestonSession(Session):
    """A Wayland session: weston with its headless backend and XWayland, a D-Bus session bus and
    the AT-SPI bus. env has WAYLAND_DISPLAY and XDG_SESSION_TYPE; x_display is the XWayland
    display, which weston starts when an X client first connects."""

    def __init__(self):
        super().__init__(window_manager=False)

    def _start_x(self, _screen):
        self.socket = "wayland-invcalc"
        self.weston_log = os.path.join(self.dir, "weston-own.log")
        self.processes.start(
            "weston", ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                       f"--socket={self.socket}", "--no-config", "--idle-time=0",
                       f"--log={self.weston_log}"], self.env)
        prefix = "xserver listening on display "
        line = wait_until("weston's XWayland display", lambda: self.weston_says(prefix),
                          lambda found: found is not None)
        self.x_display = line.split(prefix, 1)[1].split()[0]
        wait_until("weston's socket", lambda: os.path.exists(
            os.path.join(self.env["XDG_RUNTIME_DIR"], self.socket)), bool)
        self.env.update(WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")

    def weston_says(self, text):
        """The first line of weston's log that holds text, if any."""
        try:
            with open(self.weston_log, encoding="utf-8", errors="replace") as log_file:
                return next((line for line in log_file if text in line), None)
        except FileNotFoundError:
            return None

    def xwayland_started(self):
        return self.weston_says("Spawned Xwayland") is not None

    def run(self, argv, input=None, check=True):
        """X tools (xdotool, xprop, xwininfo) talk to XWayland."""
        env = dict(self.env, DISPLAY=self.x_display)
        result = subprocess.run(argv, env=env, input=input, capture_output=True, text=True,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise Failure(f"{argv} exited with {result.returncode}: {result.stderr.strip()}")
        return result.stdout


# --- Input -------------------------------------------------------------------------------------


class Input:
    """XTest input through xdotool: what a mouse and a keyboard send."""

    def __init__(self, session):
        self.session = session

    def xdotool(self, *args):
        self.session.run(["xdotool", *map(str, args)])

    # xdotool's mousemove --sync waits for a motion, and so forever when the pointer is there
    # already; the server handles the motion before the button that follows it anyway.
    def click(self, point):
        """A quick click: press and release sent together (xdotool's click)."""
        self.xdotool("mousemove", *point, "click", "--delay", 0, 1)

    def held_click(self, point, hold_ms):
        """Press, hold, release: a click as a deliberate hand makes it."""
        self.xdotool("mousemove", *point, "mousedown", 1, "sleep", hold_ms / 1000, "mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--delay", 0, *keys)

    def type(self, text, delay_ms=12):
        self.xdotool("type", "--delay", delay_ms, text)

    def clipboard(self, data, selection="clipboard"):
        """Puts data on the clipboard (or the primary selection) as another program does; xclip
        serves it until another program takes the selection over."""
        subprocess.run(["xclip", "-selection", selection, "-i"], env=self.session.env,
                       input=data.encode(), check=True, timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def read_clipboard(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.session.env,
                                capture_output=True, timeout=TIMEOUT)
        return result.stdout.decode() if result.returncode == 0 else None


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
        return self.session.run(["xdotool", "search", "--all", "--onlyvisible",
                                 "--pid", str(self.process.pid), "--name", "^Orvenda"],
                                check=False).split()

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
