# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the programs under test run: a private X server (Xvfb) with the openbox window manager,
a private D-Bus session bus and the accessibility bus; a private Wayland session (weston with
XWayland); or the display and Wine prefix a caller has set up already. Every process a session
starts ends with it.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from polling import TIMEOUT, Failure, log, wait_until

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import x_windows  # noqa: E402
from private_display import die_with_parent  # noqa: E402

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
                                   preexec_fn=die_with_parent, **options)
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

    def x_display(self):
        """The X display that X tools and the window search talk to."""
        return self.env["DISPLAY"]

    def shown_windows(self, pid=None, name=None):
        """The shown windows of process PID whose title matches NAME."""
        return x_windows.shown_windows(self.x_display(), pid=pid, name=name)

    def show_output(self, name, most=2000):
        """The end of what the started process NAME wrote on standard output and error, for a
        failed case; the session's folder goes when it stops."""
        path = os.path.join(self.dir, name + ".log")
        if os.path.exists(path):
            with open(path, "rb") as output:
                output.seek(max(0, os.path.getsize(path) - most))
                text = output.read().decode("utf-8", "replace").strip()
            log(f"      {name} wrote: {text!r}")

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
    show_output = Session.show_output
    x_display = Session.x_display
    shown_windows = Session.shown_windows


class WestonSession(Session):
    """A Wayland session: weston with its headless backend and XWayland, a D-Bus session bus and
    the AT-SPI bus. env has WAYLAND_DISPLAY and XDG_SESSION_TYPE; xwayland_display is the XWayland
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
        self.xwayland_display = line.split(prefix, 1)[1].split()[0]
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

    def x_display(self):
        return self.xwayland_display

    def xwayland_started(self):
        return self.weston_says("Spawned Xwayland") is not None

    def run(self, argv, input=None, check=True):
        """X tools (xdotool, xprop, xwininfo) talk to XWayland."""
        env = dict(self.env, DISPLAY=self.xwayland_display)
        result = subprocess.run(argv, env=env, input=input, capture_output=True, text=True,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise Failure(f"{argv} exited with {result.returncode}: {result.stderr.strip()}")
        return result.stdout
