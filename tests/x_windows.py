# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finding a program's shown windows on an X display, as a task list does, by a walk of the
window tree that survives windows coming and going while it walks.

xdotool's search cannot be used for this: it asks about each window it has listed, and when one
of them is destroyed in between (a program that just ended, a toolkit's short-lived helper
window, a frame the window manager replaces), the X error ends xdotool at once with exit code 1
and nothing found, however long --sync would have waited. A loaded machine makes that gap wide.
Here an error only means that the window is gone, and the walk goes on.
"""

import collections
import ctypes
import re
import time

_IS_VIEWABLE = 2
_ANY_PROPERTY_TYPE = 0
_SUCCESS = 0
# Between two walks of the tree while waiting for a window: short beside any start-up.
_POLL = 0.05
# How long a wait for a program's first window may last: a Qt or Wine program shows it within a
# few seconds even on a loaded 2-core machine.
SHOWN_WITHIN = 60


class _WindowAttributes(ctypes.Structure):
    # Xlib's XWindowAttributes, of which only map_state is read.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def _load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
    for name, args, result in [
        ("XOpenDisplay", [ctypes.c_char_p], p),
        ("XCloseDisplay", [p], i),
        ("XDefaultRootWindow", [p], ul),
        ("XInternAtom", [p, ctypes.c_char_p, i], ul),
        ("XQueryTree", [p, ul, ctypes.POINTER(ul), ctypes.POINTER(ul),
                        ctypes.POINTER(ctypes.POINTER(ul)), ctypes.POINTER(ctypes.c_uint)], i),
        ("XGetWindowAttributes", [p, ul, ctypes.POINTER(_WindowAttributes)], i),
        ("XGetWindowProperty", [p, ul, ul, ctypes.c_long, ctypes.c_long, i, ul,
                                ctypes.POINTER(ul), ctypes.POINTER(i), ctypes.POINTER(ul),
                                ctypes.POINTER(ul), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))],
         i),
        ("XFree", [p], i),
    ]:
        function = getattr(x, name)
        function.argtypes, function.restype = args, result
    return x


_xlib = _load_xlib()
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window destroyed mid-walk makes the request about it fail; the request's own result says so,
# and Xlib's default handler, which ends the process, must not run.
_ignore_errors = _ERROR_HANDLER(lambda _display, _event: 0)
_xlib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_xlib.XSetErrorHandler(_ignore_errors)


class _Connection:
    def __init__(self, display):
        self.handle = _xlib.XOpenDisplay(display.encode())
        if not self.handle:
            raise OSError(f"cannot open the X display {display}")
        self.atoms = {}

    def close(self):
        _xlib.XCloseDisplay(self.handle)

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = _xlib.XInternAtom(self.handle, name.encode(), 0)
        return self.atoms[name]

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        listed, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not _xlib.XQueryTree(self.handle, window, ctypes.byref(root), ctypes.byref(parent),
                                ctypes.byref(listed), ctypes.byref(count)):
            return []
        found = [listed[k] for k in range(count.value)]
        if listed:
            _xlib.XFree(listed)
        return found

    def viewable(self, window):
        attributes = _WindowAttributes()
        return bool(_xlib.XGetWindowAttributes(self.handle, window, ctypes.byref(attributes))
                    and attributes.map_state == _IS_VIEWABLE)

    def property(self, window, name):
        """(format, bytes) of the window's property NAME, or None when it has none or is gone."""
        kind, size, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), \
            ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if _xlib.XGetWindowProperty(self.handle, window, self.atom(name), 0, 1 << 16, 0,
                                    _ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(size),
                                    ctypes.byref(count), ctypes.byref(after),
                                    ctypes.byref(data)) != _SUCCESS or not data:
            return None
        try:
            if kind.value == 0:
                return None
            # Xlib hands 32-bit items back as longs.
            item = {8: 1, 16: 2, 32: ctypes.sizeof(ctypes.c_long)}[size.value]
            return size.value, ctypes.string_at(data, count.value * item)
        finally:
            _xlib.XFree(data)

    def pid(self, window):
        value = self.property(window, "_NET_WM_PID")
        if value is None or value[0] != 32:
            return None
        return int.from_bytes(value[1][:ctypes.sizeof(ctypes.c_long)], "little")

    def name(self, window):
        for atom in ("_NET_WM_NAME", "WM_NAME"):
            value = self.property(window, atom)
            if value is not None and value[0] == 8:
                return value[1].decode("utf-8", "replace")
        return None


def shown_windows(display, pid=None, name=None):
    """The viewable windows on DISPLAY (":N") whose _NET_WM_PID is PID and whose title matches
    the regular expression NAME (each when given), in the tree's order, as the decimal ids that
    xprop, xwininfo and xdotool take; windows that go away during the walk are left out."""
    connection = _Connection(display)
    try:
        found = []
        root = _xlib.XDefaultRootWindow(connection.handle)
        pending = collections.deque(connection.children(root))
        while pending:
            window = pending.popleft()
            # No window inside an unmapped one is viewable.
            if not connection.viewable(window):
                continue
            pending.extend(connection.children(window))
            if pid is not None and connection.pid(window) != pid:
                continue
            if name is not None and not re.search(name, connection.name(window) or ""):
                continue
            found.append(str(window))
        return found
    finally:
        connection.close()


def wait_for_windows(display, pid=None, name=None, alive=None, timeout=SHOWN_WITHIN):
    """shown_windows() once it finds any, polled until TIMEOUT seconds have passed, or [] then.
    ALIVE, when given, is asked between walks; a false answer (the program ended) ends the wait
    at once."""
    deadline = time.monotonic() + timeout
    while True:
        found = shown_windows(display, pid=pid, name=name)
        if found or time.monotonic() > deadline or (alive is not None and not alive()):
            return found
        time.sleep(_POLL)
