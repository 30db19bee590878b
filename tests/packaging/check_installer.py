# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the Windows installer silently under Wine, once per machine (/AllUsers) and once per user
(/CurrentUser), and checks each install: the files, the Start-menu shortcut and its target, the
uninstall entry of Add/Remove Programs against the installed program's version block, the
installed program starting and showing its window, and the silent uninstall removing all of it.
Each adds its folder to PATH (/AddToPath: the user's, or per machine the system's), so that
`cmd /c inverse-involute --solve` answers; the uninstall leaves PATH as it was. Per user, PATH in
each state it may be found in (none, ending in ";", holding the folder already, too long for
NSIS, moved or grown after the install), and an install without the spreadsheet parts.

Then, with their pages open, the program is started after their first look: the installer and
the uninstaller must look again before the first file is replaced or removed, ask the user in
Chinese, naming no button (Wine here labels them in English, as a Windows in another language
would), and end with code 2 on Cancel, with nothing changed. The script CPack compiled must make
that second look the first thing each section does.

Runs inside a Wine session (DISPLAY and WINEPREFIX set, a fresh prefix, a window manager and a
persistent wineserver), which windows_installer.sh starts for it.

Usage: check_installer.py WORK_DIR PROGRAM PACKAGES_DIR BASENAME LICENSE PROBE CONSOLE DLL...
                          MODULE LISTENER
PROBE is message_box_probe.exe of the cross build, LISTENER its setting_change_listener.exe;
CONSOLE, the DLLs and MODULE are what the install must hold beside PROGRAM. Debian's python3-pefile reads the version
blocks: run it with /usr/bin/python3.
"""

import json
import os
import re
import struct
import subprocess
import sys
import time
from pathlib import Path, PureWindowsPath

import pefile

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from x_windows import wait_for_windows  # noqa: E402

SHORTCUT_NAME = "反渐开线函数.lnk"
INSTALL_FOLDER = "反渐开线函数"
SHORTCUT_DESCRIPTION = "由已知渐开线函数值求压力角"
WINDOW_NAME = "Orvenda"
PROGRAM_FILES = {"inverse-involute.exe", "inverse-involute.com", "LICENSE.txt", "uninstall.exe"}
SPREADSHEET_FILES = {"inverse-involute-x86.dll", "inverse-involute-x64.dll", "InverseInvolute.bas"}
INSTALLED_FILES = PROGRAM_FILES | SPREADSHEET_FILES
# Where PATH is kept, per mode; what the uninstall entry records of it.
PATH_KEYS = {"HKEY_LOCAL_MACHINE": r"SYSTEM\CurrentControlSet\Control\Session Manager\Environment",
             "HKEY_CURRENT_USER": "Environment"}
PATH_VALUES = ("PathEntry", "PathCreated")
# Debian's makensis holds 1024 characters a string: a PATH this long is left alone.
LONG_PATH = ";".join(f"C:\\Tools\\Folder{i:04d}" for i in range(60))
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\org.orvenda.InverseInvolute"
# Where each mode puts things: the registry root, the Start menu, the program folder's parent.
MODES = {
    "AllUsers": ("HKEY_LOCAL_MACHINE", r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs",
                 r"C:\Program Files"),
    "CurrentUser": ("HKEY_CURRENT_USER",
                    r"C:\users\{user}\AppData\Roaming\Microsoft\Windows\Start Menu\Programs",
                    r"C:\users\{user}\AppData\Local\Programs"),
}
ROOTS = ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER")
STEP_TIMEOUT = 180
UNINSTALL_TIMEOUT = 60
# The uninstaller runs on from a copy of itself, $TEMP\~nsuN.tmp\Un.exe, which removes a few files
# and keys; on a loaded machine Wine alone may take many seconds to start it.
COPY_TIMEOUT = STEP_TIMEOUT
ESC_ATTEMPTS = 10
EXIT_RUNNING = 2  # the installer's and uninstaller's code when the program runs
# The captions of the installer's and the uninstaller's windows and message boxes.
CAPTIONS = {"installer": "反渐开线函数 安装", "uninstaller": "反渐开线函数 卸载"}
IDRETRY, IDCANCEL = 4, 2
# What the two buttons read on a Chinese Windows: a prompt that quotes them is wrong elsewhere.
CHINESE_LABELS = ("重试", "取消")
PAGE_STEPS = 6  # Enter on each page until the box shows: more pages than the installer has


def version_strings(exe):
    """The one string table of an executable's version block (NSIS files it under the ANSI
    code page of the language, the program under Unicode)."""
    pe = pefile.PE(str(exe))
    infos = {info.Key: info for info in pe.FileInfo[0]} if getattr(pe, "FileInfo", None) else {}
    strings = infos.get(b"StringFileInfo")
    if strings is None or len(strings.StringTable) != 1:
        return {}
    return {k.decode(): v.decode() for k, v in strings.StringTable[0].entries.items()}


def shortcut_target(data):
    """The target path of a shell link, from its item id list (the Unicode names in it).
    MS-SHLLINK: header, then LinkTargetIDList when flag 1 is set. A drive item holds "C:\\"; a
    file or folder item ends in a block whose Unicode long name is followed by a NUL and the
    block's offset."""
    (header_size,) = struct.unpack_from("<I", data, 0)
    (flags,) = struct.unpack_from("<I", data, 0x14)
    if not flags & 1:
        return None
    at = header_size + 2
    (list_size,) = struct.unpack_from("<H", data, header_size)
    end = at + list_size
    parts = []
    while at < end:
        (size,) = struct.unpack_from("<H", data, at)
        if size == 0:
            break
        item = data[at:at + size]
        kind = item[2] & 0x70
        if kind == 0x20:
            parts.append(item[3:].split(b"\0")[0].decode("ascii").rstrip("\\"))
        elif kind == 0x30:
            stop = size - 4
            start = stop
            while start >= 2 and item[start - 2:start] != b"\0\0":
                start -= 2
            parts.append(item[start:stop].decode("utf-16-le"))
        at += size
    return "\\".join(parts)


def shortcut_description(data):
    """The description (NAME_STRING) of a shell link: the first of its StringData, after the
    item id list and the link info, when the header's HasName flag (4) is set."""
    (header_size,) = struct.unpack_from("<I", data, 0)
    (flags,) = struct.unpack_from("<I", data, 0x14)
    at = header_size
    if flags & 1:
        (list_size,) = struct.unpack_from("<H", data, at)
        at += 2 + list_size
    if flags & 2:
        (info_size,) = struct.unpack_from("<I", data, at)
        at += info_size
    if not flags & 4:
        return None
    (count,) = struct.unpack_from("<H", data, at)
    if flags & 0x80:
        return data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
    return data[at + 2:at + 2 + count].decode("mbcs", errors="replace")


class Session:
    def __init__(self, work):
        self.prefix = Path(os.environ["WINEPREFIX"])
        self.work = work

    def unix(self, windows_path):
        """C:\\a\\b as a path inside the prefix (its C: drive)."""
        path = PureWindowsPath(windows_path)
        if path.drive.upper() != "C:":
            raise ValueError(f"{windows_path} is not on drive C:")
        return self.prefix.joinpath("drive_c", *path.parts[1:])

    @staticmethod
    def windows(unix_path):
        return "Z:" + str(unix_path).replace("/", "\\")

    def wine(self, *args):
        """Runs a Windows program to its end. Its output goes to a file: Wine's helpers outlive
        the program with its output open, so a pipe would not close when it ends."""
        with open(self.work / "wine.log", "a") as log:
            return subprocess.run(["wine", *args], stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=log, timeout=STEP_TIMEOUT)

    def registry_keys(self, key):
        """The values of KEY under HKLM and HKCU, each as {name: text} or None when absent; one
        Wine start for both."""
        found = {}
        exports = []
        for root in ROOTS:
            out = self.work / f"{root}.reg"
            out.unlink(missing_ok=True)
            exports.append((root, out))
        command = []
        for root, out in exports:
            command += ["&"] if command else []
            command += ["regedit", "/E", self.windows(out), f"{root}\\{key}"]
        self.wine("cmd", "/c", *command)
        for root, out in exports:
            text = out.read_bytes().decode("utf-16") if out.is_file() else ""
            if f"[{root}\\{key}]".lower() not in text.lower():
                found[root] = None
                continue
            values = found[root] = {}
            for line in text.splitlines():
                if line.startswith('"') and "=" in line:
                    name, _, value = line.partition("=")
                    if value.startswith('"'):
                        value = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
                    values[name.strip('"')] = value
        return found


def reg_string(data):
    """A .reg file's value: (type, text) for "text", hex(2): and hex(1):, else None."""
    if data.startswith('"'):
        return "REG_SZ", data[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    for prefix, kind in (("hex(2):", "REG_EXPAND_SZ"), ("hex(1):", "REG_SZ")):
        if data.startswith(prefix):
            raw = bytes(int(b, 16) for b in data[len(prefix):].split(",") if b.strip())
            return kind, raw.decode("utf-16-le").rstrip("\0")
    return None


def read_path(session, root):
    """PATH of ROOT as (type, text), or None when it has none."""
    out = session.work / "path.reg"
    out.unlink(missing_ok=True)
    session.wine("regedit", "/E", session.windows(out), f"{root}\\{PATH_KEYS[root]}")
    text = out.read_bytes().decode("utf-16") if out.is_file() else ""
    joined = text.replace("\\\r\n  ", "").replace("\\\n  ", "")
    for line in joined.splitlines():
        name, _, data = line.partition("=")
        if name.strip('"').lower() == "path":
            return reg_string(data)
    return None


def write_path(session, root, value):
    """Sets PATH of ROOT to (type, text), or removes it for None."""
    if value is None:
        data = "-"
    else:
        kind, text = value
        if kind == "REG_EXPAND_SZ":
            raw = (text + "\0").encode("utf-16-le")
            data = "hex(2):" + ",".join(f"{b:02x}" for b in raw)
        else:
            data = '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
    reg = session.work / "set-path.reg"
    content = (f"Windows Registry Editor Version 5.00\r\n\r\n[{root}\\{PATH_KEYS[root]}]\r\n"
               f'"Path"={data}\r\n')
    reg.write_bytes(b"\xff\xfe" + content.encode("utf-16-le"))
    session.wine("regedit", "/S", session.windows(reg))


def console_answer(session):
    """What `cmd /c inverse-involute --solve 1 abc` does in a new console, from a folder without
    the program: found through PATH, it answers 1 and refuses abc."""
    out, err = session.work / "cmd.out", session.work / "cmd.err"
    with open(out, "wb") as o, open(err, "wb") as e:
        run = subprocess.run(["wine", "cmd", "/c", "inverse-involute", "--solve", "1", "abc"],
                             stdin=subprocess.DEVNULL, stdout=o, stderr=e, cwd=session.work,
                             timeout=STEP_TIMEOUT)
    return out.read_bytes(), err.read_bytes(), run.returncode


SOLVED_1 = (b"64.8741619370191\n\n",
            'inverse-involute: argument 3 "abc": 请输入一个有效数值!\n'.encode(), 1)


def snapshot(session, folder, shortcut, root):
    """What an install left: each file's bytes, the shortcut's, and the uninstall entry."""
    files = {p.name: p.read_bytes() for p in folder.iterdir()} if folder.is_dir() else {}
    link = shortcut.read_bytes() if shortcut.is_file() else None
    return files, link, session.registry_keys(UNINSTALL_KEY)[root]


def check_while_running(session, c, tag, installer, location, folder, shortcut, root):
    """With the program running, the installer and the uninstaller, run silently, change
    nothing and exit with code 2: the uninstaller run in place (_?=, so that its own exit code
    is the one seen), and as Add/Remove Programs starts it (it runs on from a copy of itself)."""
    before = snapshot(session, folder, shortcut, root)
    uninstaller = f"{location}\\uninstall.exe"
    for what, argv, code in (
            ("the installer", [str(installer), "/S", tag], EXIT_RUNNING),
            # _?= must come last and unquoted, spaces and all: one argument a word, which Wine
            # joins with spaces and quotes none of.
            ("the uninstaller in place", [uninstaller, "/S", tag, *f"_?={location}".split(" ")],
             EXIT_RUNNING),
            ("the uninstaller", [uninstaller, "/S", tag], None)):
        run = session.wine(*argv)
        if code is not None:
            c.check(run.returncode == code,
                    f"{tag}: {what}, the program running, exited {run.returncode}, not {code}")
        else:
            wait_for_uninstaller_copies(session)
        after = snapshot(session, folder, shortcut, root)
        c.check(after == before, f"{tag}: {what} changed the install while the program ran: "
                f"files {sorted(after[0])}, shortcut {after[1] is not None}, entry {after[2]}")


def start_program(path):
    """Starts the Windows program at PATH; (its process, its windows once shown, or [])."""
    started = subprocess.Popen(["wine", path], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    return started, wait_for_windows(os.environ["DISPLAY"], name=WINDOW_NAME,
                                     alive=lambda: started.poll() is None)


def end_program(started, found):
    """Ends the program with Esc, as a user does; False when it had to be killed."""
    # A window just mapped may not have the focus yet when the key arrives, so Esc is pressed
    # again until it ends.
    for _ in range(ESC_ATTEMPTS if found else 0):
        subprocess.run(["xdotool", "windowactivate", "--sync", found[0], "key", "Escape"],
                       capture_output=True, timeout=30)
        try:
            started.wait(timeout=3)
            break
        except subprocess.TimeoutExpired:
            pass
    if started.poll() is None:
        started.kill()
        started.wait()
        return not found
    return True


def uninstaller_copies(session):
    """The process ids of the uninstaller's copies still running in this session's prefix."""
    prefix = f"WINEPREFIX={session.prefix}".encode()
    running = []
    for entry in Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes()
            if b"\\~nsu" in command and prefix in (entry / "environ").read_bytes().split(b"\0"):
                running.append(int(entry.name))
        except (OSError, ValueError):
            continue  # gone, or not a process
    return running


def wait_for_uninstaller_copies(session):
    """Until the uninstaller's copy has done its work and ended (COPY_TIMEOUT at most)."""
    deadline = time.monotonic() + COPY_TIMEOUT
    while uninstaller_copies(session) and time.monotonic() < deadline:
        time.sleep(0.2)


def uninstall_silently(session, c, tag, location, folder, shortcut, what=None):
    """The uninstaller as Add/Remove Programs starts it for a silent removal (TAG its mode's
    switch; WHAT names the case in messages, TAG by default). It runs on from a copy of itself,
    so that it can delete itself: wait for that copy's work to show."""
    what = what or tag
    run = session.wine(f"{location}\\uninstall.exe", "/S", tag)
    c.check(run.returncode == 0, f"{what}: uninstaller exited {run.returncode}")
    wait_for_uninstaller_copies(session)
    deadline = time.monotonic() + UNINSTALL_TIMEOUT
    while True:
        left = [] if folder.exists() else [
            r for r, v in session.registry_keys(UNINSTALL_KEY).items() if v is not None]
        if (not folder.exists() and not left) or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    c.check(not folder.exists(), f"{what}: {folder} is still there after uninstalling")
    c.check(not shortcut.exists(), f"{what}: the shortcut is still there after uninstalling")
    c.check(not left, f"{what}: an uninstall entry is still in {left} after uninstalling")


def message_box(session, probe, seconds, press=None):
    """The message box on the display as PROBE reads it (title, text, [[id, label]...]), or
    None when none shows within SECONDS; PRESS, a button's id, is then pressed."""
    out = session.work / "probe.out"
    with open(out, "w") as sink:
        run = subprocess.run(["wine", str(probe), str(seconds),
                              *([str(press)] if press else [])],
                             stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.DEVNULL,
                             timeout=STEP_TIMEOUT)
    lines = out.read_text("utf-8", errors="replace").splitlines()
    return json.loads(lines[-1]) if run.returncode == 0 and lines else None


def check_prompt(c, what, box):
    """The prompt a running program brings: Retry and Cancel, its text in Chinese, naming
    neither button, since Windows labels them in its own language."""
    ids = sorted(button[0] for button in box["buttons"])
    c.check(ids == sorted([IDRETRY, IDCANCEL]), f"{what}: the box's buttons are {box['buttons']}")
    text = box["text"]
    c.check(re.search("[\u4e00-\u9fff]", text) and "正在运行" in text,
            f"{what}: the prompt {text!r} is not the Chinese one")
    shown = [label.replace("&", "") for _, label in box["buttons"]]
    for label in [*shown, *CHINESE_LABELS]:
        for quoted in (f"“{label}”", f'"{label}"', f"「{label}」"):
            c.check(quoted not in text, f"{what}: the prompt {text!r} names the button {quoted}")
    print(f"{what}: {box['title']}: {text!r}, buttons {shown}")


def started_while_open(session, c, what, argv, program, probe):
    """Starts the installer or the uninstaller (ARGV) with its pages, starts the program once
    its first page shows, then goes on page by page with Enter until the box that asks to close
    the program shows; presses Cancel on it. Returns the exit code (None when no box came)."""
    caption = CAPTIONS[what]
    with open(session.work / "wine.log", "a") as log:
        opened = subprocess.Popen(["wine", *argv], stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=log)
    try:
        pages = wait_for_windows(os.environ["DISPLAY"], name=caption,
                                 alive=lambda: opened.poll() is None)
        c.check(pages, f"the {what}'s pages did not show")
        early = message_box(session, probe, 1)
        c.check(early is None, f"the {what} asked before the program ran: {early}")
        started, found = start_program(Session.windows(program))
        c.check(found, f"the program started beside the {what} shows no window")
        box = None
        for _ in range(PAGE_STEPS if pages and found else 0):
            subprocess.run(["xdotool", "windowactivate", "--sync", pages[0], "key", "Return"],
                           capture_output=True, timeout=30)
            box = message_box(session, probe, 3, IDCANCEL)
            if box is not None:
                break
        c.check(box is not None, f"the {what} went on with the program running, and did not ask")
        if box is not None:
            check_prompt(c, f"the {what}", box)
        code = opened.wait(timeout=STEP_TIMEOUT) if box is not None else None
        c.check(end_program(started, found), f"the program beside the {what} did not end on Esc")
        return code
    finally:
        if opened.poll() is None:
            opened.kill()
            opened.wait()


def check_started_while_open(session, c, installer, program, probe, user):
    """The program started while the installer's, then the uninstaller's, pages are open."""
    mode = "CurrentUser"
    root, menu, parent = (p.format(user=user) for p in MODES[mode])
    tag = f"/{mode}"
    shortcut = session.unix(f"{menu}\\{SHORTCUT_NAME}")
    programs = session.unix(parent)

    def state():
        folders = sorted(p.name for p in programs.iterdir()) if programs.is_dir() else []
        return folders, shortcut.is_file(), session.registry_keys(UNINSTALL_KEY)

    before = state()
    code = started_while_open(session, c, "installer", [str(installer), tag], program, probe)
    c.check(code == EXIT_RUNNING, f"{tag}: the installer, told Cancel, exited {code}")
    c.check(state() == before, f"{tag}: the installer changed {before} to {state()}")

    run = session.wine(str(installer), "/S", tag)
    if not c.check(run.returncode == 0, f"{tag}: installer exited {run.returncode}"):
        return
    location = session.registry_keys(UNINSTALL_KEY)[root].get("InstallLocation", "")
    folder = session.unix(location)
    before = snapshot(session, folder, shortcut, root)
    # In place (_?= last, a word an argument), so that its own exit code is seen.
    code = started_while_open(session, c, "uninstaller",
                              [f"{location}\\uninstall.exe", tag,
                               *f"_?={location}".split(" ")], program, probe)
    c.check(code == EXIT_RUNNING, f"{tag}: the uninstaller, told Cancel, exited {code}")
    after = snapshot(session, folder, shortcut, root)
    c.check(after == before, f"{tag}: the uninstaller changed the install: files "
            f"{sorted(after[0])}, shortcut {after[1] is not None}, entry {after[2]}")
    uninstall_silently(session, c, tag, location, folder, shortcut)


def check_second_look(c, script):
    """The look right before the files: the first command of each section."""
    text = script.read_text("utf-8") if script.is_file() else ""
    for section, call in (('Section "!${PRODUCT}" SecProgram', "Call WaitForProgramToClose"),
                          ('Section "Uninstall"', "Call un.WaitForProgramToClose")):
        body = text.partition(section)[2].partition("SectionEnd")[0]
        commands = [line.strip() for line in body.splitlines()
                    if line.strip() and not line.strip().startswith(";")]
        c.check(commands[:1] == [call], f"{section} begins with {commands[:2]}, not {call}")


def check_module(c, tag, module, values, folder):
    """The installed VBA module is the source in Windows' line ends, and it looks for the DLLs it
    declares in the folder the installer records: its key and value name are the uninstall
    entry's."""
    source = module.read_text(encoding="utf-8")
    installed = folder / module.name
    c.check(installed.is_file() and installed.read_bytes() == source.replace("\n", "\r\n").encode(),
            f"{tag}: the installed {module.name} is not the module with Windows line ends")
    constants = dict(re.findall(r'^Private Const (\w+) As String = _?\s*"([^"]*)"', source, re.M))
    c.check(constants.get("UNINSTALL_KEY") == UNINSTALL_KEY,
            f"{tag}: the module reads {constants.get('UNINSTALL_KEY')!r}, the installer writes "
            f"{UNINSTALL_KEY!r}")
    where = values.get(constants.get("INSTALL_VALUE", ""))
    declared = set(re.findall(r'Lib "(inverse-involute-[^"]+\.dll)"', source))
    c.check(where and declared == {"inverse-involute-x86.dll", "inverse-involute-x64.dll"} and
            all((folder / name).is_file() for name in declared),
            f"{tag}: the module's value {constants.get('INSTALL_VALUE')!r} gives {where!r}, "
            f"and its DLLs {sorted(declared)} are not all there")


class Listener:
    """setting_change_listener.exe: counts the WM_SETTINGCHANGE broadcasts about the environment
    that a running program receives."""

    def __init__(self, session, program):
        self.file = session.work / "setting-changes.txt"
        self.file.unlink(missing_ok=True)
        self.process = subprocess.Popen(["wine", str(program), session.windows(self.file), "600"],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while self.lines() == [] and time.monotonic() < deadline:
            time.sleep(0.2)

    def lines(self):
        return self.file.read_text().split() if self.file.is_file() else []

    def heard(self):
        return self.lines().count("Environment")

    def stop(self):
        self.process.kill()
        self.process.wait()


def check_mode(session, c, mode, installer, program, licence, user, built, module, listener):
    root, menu, parent = (p.format(user=user) for p in MODES[mode])
    tag = f"/{mode}"
    before = len(c.failures)
    path_before = read_path(session, root)
    heard = Listener(session, listener)
    c.check(heard.lines() == ["ready"], f"{tag}: the listener did not start: {heard.lines()}")
    run = session.wine(str(installer), "/S", tag, "/AddToPath")
    if not c.check(run.returncode == 0, f"{tag}: installer exited {run.returncode}"):
        heard.stop()
        return
    told = heard.heard()
    c.check(told == 1, f"{tag}: running programs were told {told} times of the change to PATH")

    entries = session.registry_keys(UNINSTALL_KEY)
    values = entries[root]
    if not c.check(values is not None, f"{tag}: no uninstall entry {root}\\{UNINSTALL_KEY}"):
        return
    for other in (r for r in ROOTS if r != root):
        c.check(entries[other] is None, f"{tag}: an uninstall entry in {other} as well")
    location = values.get("InstallLocation", "")
    c.check(PureWindowsPath(location).parent == PureWindowsPath(parent),
            f"{tag}: installed in {location!r}, expected a folder of {parent!r}")
    folder = session.unix(location)

    found = {p.name for p in folder.iterdir()} if folder.is_dir() else set()
    c.check(found == INSTALLED_FILES, f"{tag}: {folder} holds {sorted(found)}")
    for file in [program, *built]:
        installed = folder / file.name
        c.check(installed.is_file() and installed.read_bytes() == file.read_bytes(),
                f"{tag}: the installed {file.name} differs from {file}")
    text = licence.read_text(encoding="utf-8").replace("\n", "\r\n").encode("utf-8")
    copied = folder / "LICENSE.txt"
    c.check(copied.is_file() and copied.read_bytes() == text,
            f"{tag}: LICENSE.txt is not the licence with Windows line ends")

    # Add/Remove Programs shows the version block's name, version and publisher.
    block = version_strings(program)
    for value, key in (("DisplayName", "ProductName"), ("DisplayVersion", "ProductVersion"),
                       ("Publisher", "CompanyName")):
        shown = values.get(value)
        c.check(shown == block.get(key) and shown,
                f"{tag}: {value} {shown!r}, the version block's {key} {block.get(key)!r}")
    uninstaller = f'"{location}\\uninstall.exe"'
    c.check(values.get("UninstallString") == f"{uninstaller} {tag}",
            f"{tag}: UninstallString {values.get('UninstallString')!r}")
    c.check(values.get("QuietUninstallString") == f"{uninstaller} /S {tag}",
            f"{tag}: QuietUninstallString {values.get('QuietUninstallString')!r}")

    # The folder at the end of PATH, the uninstall entry recording what was added; a new console
    # finds the console companion there.
    added = ("REG_EXPAND_SZ", location) if path_before is None else (
        path_before[0], path_before[1] + ("" if path_before[1].endswith(";") else ";") + location)
    c.check(read_path(session, root) == added,
            f"{tag}: PATH {read_path(session, root)}, expected {added}")
    c.check(values.get("PathEntry") == added[1][len(path_before[1] if path_before else ""):],
            f"{tag}: the uninstall entry records {values.get('PathEntry')!r} as added to PATH")
    answer = console_answer(session)
    c.check(answer == SOLVED_1, f"{tag}: cmd /c inverse-involute --solve 1 abc gave {answer}")
    # The library's VBA module finds the DLLs in the folder the uninstall entry records.
    check_module(c, tag, module, values, folder)

    # Wine writes the link's ANSI path in its own code page, where the Chinese folder name is
    # lost, and then cannot start the link; the item id list keeps the Unicode names.
    shortcut = session.unix(f"{menu}\\{SHORTCUT_NAME}")
    if c.check(shortcut.is_file(), f"{tag}: no shortcut {menu}\\{SHORTCUT_NAME}"):
        target = shortcut_target(shortcut.read_bytes())
        wanted = f"{location}\\inverse-involute.exe".lower()
        c.check(target is not None and target.lower() == wanted,
                f"{tag}: the shortcut points at {target!r}")
        description = shortcut_description(shortcut.read_bytes())
        c.check(description == SHORTCUT_DESCRIPTION,
                f"{tag}: the shortcut's description is {description!r}")
    # The uninstaller's version block calls it an uninstaller.
    described = version_strings(folder / "uninstall.exe").get("FileDescription", "")
    c.check(described.endswith("卸载程序"),
            f"{tag}: uninstall.exe describes itself as {described!r}")

    # The installed program starts and shows its window.
    started, found = start_program(f"{location}\\inverse-involute.exe")
    c.check(found, f"{tag}: no window of the installed program within 60 s")
    if found:
        check_while_running(session, c, tag, installer, location, folder, shortcut, root)
    c.check(end_program(started, found), f"{tag}: the installed program did not end on Esc")
    # Once the window has gone, a batch of the console companion waiting for its next line
    # holds them off too.
    answers = session.work / "batch.out"
    with open(answers, "wb") as out:
        batch = subprocess.Popen(["wine", f"{location}\\inverse-involute.com", "--solve"],
                                 stdin=subprocess.PIPE, stdout=out, stderr=subprocess.DEVNULL)
        batch.stdin.write(b"1\n")
        batch.stdin.flush()
        deadline = time.monotonic() + 60
        while b"\n" not in answers.read_bytes() and time.monotonic() < deadline:
            time.sleep(0.2)
        if c.check(answers.read_bytes() == SOLVED_1[0][:-1],
                   f"{tag}: the console companion answered {answers.read_bytes()!r}"):
            check_while_running(session, c, tag, installer, location, folder, shortcut, root)
        batch.stdin.close()
        batch.wait(timeout=60)
    uninstall_silently(session, c, tag, location, folder, shortcut)
    c.check(read_path(session, root) == path_before,
            f"{tag}: PATH after uninstalling {read_path(session, root)}, before {path_before}")
    c.check(heard.heard() - told == 1, f"{tag}: running programs were told "
            f"{heard.heard() - told} times of the uninstall's change to PATH")
    heard.stop()
    if len(c.failures) == before:
        print(f"{tag}: installed in {location}; files, shortcut, uninstall entry and window OK; "
              "removed")


def install_folder(user):
    return MODES["CurrentUser"][2].format(user=user) + "\\" + INSTALL_FOLDER


def check_path_cases(session, c, installer, user):
    """Per user, PATH in each state an install may find it in, or a user may leave it in: what
    the install leaves, what the uninstall entry records, and what the uninstall leaves."""
    root, menu, _ = (p.format(user=user) for p in MODES["CurrentUser"])
    loc = install_folder(user)
    shortcut = session.unix(f"{menu}\\{SHORTCUT_NAME}")
    expand = "REG_EXPAND_SZ"
    # (name, PATH before, switches, PATH after the install, PATH set before the uninstall or
    # None, PATH after the uninstall)
    cases = [
        ("no PATH", None, ["/AddToPath"], (expand, loc), None, None),
        ("a REG_SZ PATH ending in ;, no spreadsheet parts", ("REG_SZ", "C:\\a;"),
         ["/AddToPath", "/NoSpreadsheet"], ("REG_SZ", "C:\\a;" + loc), None, ("REG_SZ", "C:\\a;")),
        ("the folder in PATH already", (expand, f"{loc};C:\\a"), ["/AddToPath"],
         (expand, f"{loc};C:\\a"), None, (expand, f"{loc};C:\\a")),
        ("not asked to", (expand, "C:\\a"), [], (expand, "C:\\a"), None, (expand, "C:\\a")),
        ("too long for NSIS", (expand, LONG_PATH), ["/AddToPath"], (expand, LONG_PATH), None,
         (expand, LONG_PATH)),
        ("moved after the install", (expand, "%SystemRoot%\\a;C:\\b"), ["/AddToPath"],
         (expand, f"%SystemRoot%\\a;C:\\b;{loc}"), (expand, f"C:\\x;{loc};%SystemRoot%\\a;C:\\b"),
         (expand, "C:\\x;%SystemRoot%\\a;C:\\b")),
        ("grown too long after the install", (expand, "C:\\a"), ["/AddToPath"],
         (expand, f"C:\\a;{loc}"), (expand, f"{LONG_PATH};{loc}"), (expand, f"{LONG_PATH};{loc}")),
    ]
    for name, before, switches, installed, changed, after in cases:
        write_path(session, root, before)
        run = session.wine(str(installer), "/S", "/CurrentUser", *switches)
        if not c.check(run.returncode == 0, f"{name}: the installer exited {run.returncode}"):
            continue
        seen = read_path(session, root)
        c.check(seen == installed, f"{name}: PATH after the install {seen}, expected {installed}")
        entry = session.registry_keys(UNINSTALL_KEY)[root] or {}
        recorded = installed != before
        c.check(("PathEntry" in entry) == recorded,
                f"{name}: the uninstall entry records {entry.get('PathEntry')!r}")
        files = {p.name for p in session.unix(loc).iterdir()} if session.unix(loc).is_dir() else set()
        wanted = PROGRAM_FILES if "/NoSpreadsheet" in switches else INSTALLED_FILES
        c.check(files == wanted, f"{name}: the folder holds {sorted(files)}")
        if changed is not None:
            write_path(session, root, changed)
        uninstall_silently(session, c, "/CurrentUser", loc, session.unix(loc), shortcut, name)
        seen = read_path(session, root)
        c.check(seen == after, f"{name}: PATH after the uninstall {seen}, expected {after}")
    write_path(session, root, None)
    print(f"PATH per user: {len(cases)} cases through an install and an uninstall")


def main(argv):
    work, program, packages, basename, licence, probe = (Path(a) for a in argv[1:7])
    built = [Path(a) for a in argv[7:]]  # the console program, the DLLs, the module, the listener
    module = next(b for b in built if b.suffix == ".bas")
    listener = next(b for b in built if b.name == "setting_change_listener.exe")
    built = [b for b in built if b not in (module, listener)]
    installer = packages / f"{basename}.exe"
    work.mkdir(parents=True, exist_ok=True)
    session = Session(work)
    c = Checker()
    if not installer.is_file():
        return c.fail(f"no installer {installer}")
    shown = version_strings(installer)
    block = version_strings(program)
    for key in ("ProductName", "CompanyName", "ProductVersion", "LegalCopyright"):
        c.check(shown.get(key) == block.get(key),
                f"installer's {key} {shown.get(key)!r}, the program's {block.get(key)!r}")

    # The branding line (packed into the installer's compressed header, so read from the script
    # CPack compiled): the program's name and version, not the compiler's.
    script = packages / "_CPack_Packages" / "win32" / "NSIS" / "project.nsi"
    branding = [line.strip() for line in script.read_text("utf-8").splitlines()
                if line.strip().startswith("BrandingText")] if script.is_file() else []
    c.check(branding == ['BrandingText "${PRODUCT} ${VERSION}"'],
            f"the installer's branding lines {branding}")
    check_second_look(c, script)
    users = session.prefix / "drive_c" / "users"
    user = next((p.name for p in users.iterdir() if p.name.lower() != "public"), "")
    for mode in MODES:
        check_mode(session, c, mode, installer, program, licence, user, built, module, listener)
    check_path_cases(session, c, installer, user)
    check_started_while_open(session, c, installer, program, probe, user)

    return c.report(f"{installer.name}: installed, started and removed per machine and per user")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
