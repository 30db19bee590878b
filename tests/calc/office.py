# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Debian's LibreOffice, headless, in a scratch folder of its own: a private user profile
(-env:UserInstallation), and HOME, TMPDIR, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and the shared
extensions' cache in that folder too, so that a run writes nothing under the user's HOME nor, as
root, into /var/spool/libreoffice. Every soffice and unopkg runs in a process group of its own
under a time limit, and the whole group is killed when it is over, so a hung office fails its
test instead of stopping CI.

The Calc add-in is either bundled (a folder holding unpacked extensions, as Debian's
/usr/lib/libreoffice/share/extensions, named with -env:BUNDLED_EXTENSIONS) or added as an .oxt
with unopkg; the Python module is found through PYTHONPATH and LD_LIBRARY_PATH as given.
"""

import contextlib
import os
import pathlib
import shutil
import signal
import subprocess
import time

SOFFICE = "/usr/lib/libreoffice/program/soffice"
UNOPKG = "/usr/lib/libreoffice/program/unopkg"
# A first start with a fresh profile takes a few seconds; a hang is anything much longer.
TIME_LIMIT = 180


class OfficeFailed(Exception):
    pass


class PrivateOffice:
    def __init__(self, work, bundled=None, python_path=(), library_path=(), locale="C.UTF-8"):
        self.work = pathlib.Path(work).resolve()
        shutil.rmtree(self.work, ignore_errors=True)
        self.home = self.work / "home"
        self.xdg_config = self.work / "xdg-config"
        self.runtime = self.work / "runtime"
        self.tmp = self.work / "tmp"
        for folder in (self.home, self.xdg_config, self.runtime, self.tmp):
            folder.mkdir(parents=True)
        self.runtime.chmod(0o700)
        self.profile = self.work / "profile"
        self.shared_cache = self.work / "shared-extensions"
        self.bundled = pathlib.Path(bundled).resolve() if bundled else None
        self.python_path = [str(p) for p in python_path]
        self.library_path = [str(p) for p in library_path]
        self.locale = locale

    def environment(self):
        env = dict(os.environ, HOME=str(self.home), TMPDIR=str(self.tmp),
                   XDG_RUNTIME_DIR=str(self.runtime), XDG_CONFIG_HOME=str(self.xdg_config),
                   LC_ALL=self.locale, PYTHONDONTWRITEBYTECODE="1")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        for name, parts in (("PYTHONPATH", self.python_path),
                            ("LD_LIBRARY_PATH", self.library_path)):
            if parts:
                env[name] = os.pathsep.join(parts + [p for p in [env.get(name)] if p])
        return env

    def options(self):
        options = [f"-env:UserInstallation={self.profile.as_uri()}",
                   f"-env:UNO_SHARED_PACKAGES_CACHE={self.shared_cache.as_uri()}"]
        if self.bundled:
            options.append(f"-env:BUNDLED_EXTENSIONS={self.bundled.as_uri()}")
        return options

    def run(self, command, timeout=TIME_LIMIT):
        """Runs an office program to its end; kills its whole process group past the limit."""
        process = subprocess.Popen(command, env=self.environment(), stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, start_new_session=True, text=True)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            raise OfficeFailed(f"{command[0]} still ran after {timeout} s and was killed")
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)  # anything it left behind
        if process.returncode != 0:
            raise OfficeFailed(f"{' '.join(command)} exited with {process.returncode}:\n{output}")
        self.output = output  # the last run's standard output and error
        return output

    def convert(self, document, filter_name, out_dir, timeout=TIME_LIMIT):
        """soffice --headless --convert-to: the converted file's path."""
        out_dir = pathlib.Path(out_dir)
        out_dir.mkdir(parents=True, exist_ok=True)
        extension = filter_name.split(":")[0]
        self.run([SOFFICE, *self.options(), "--headless", "--norestore", "--convert-to",
                  filter_name, "--outdir", str(out_dir), str(document)], timeout)
        converted = out_dir / (pathlib.Path(document).stem + "." + extension)
        if not converted.is_file():
            raise OfficeFailed(f"soffice wrote no {converted}")
        return converted

    def add_extension(self, oxt):
        """unopkg add, as the Extension Manager installs an .oxt (shared: unopkg refuses a user
        installation as root; the shared cache is this office's own)."""
        return self.run([UNOPKG, "add", "--shared", "--suppress-license", *self.options(),
                         str(oxt)])

    @contextlib.contextmanager
    def connected(self, timeout=TIME_LIMIT):
        """A running headless office and the UNO component context to drive it with."""
        import uno  # python3-uno, only where a test talks to the office

        pipe = f"invcalc-{os.getpid()}-{time.monotonic_ns()}"
        process = subprocess.Popen(
            [SOFFICE, *self.options(), "--headless", "--invisible", "--norestore",
             f"--accept=pipe,name={pipe};urp;"],
            env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        try:
            local = uno.getComponentContext()
            resolver = local.ServiceManager.createInstanceWithContext(
                "com.sun.star.bridge.UnoUrlResolver", local)
            deadline = time.monotonic() + timeout
            while True:
                try:
                    context = resolver.resolve(f"uno:pipe,name={pipe};urp;"
                                               "StarOffice.ComponentContext")
                    break
                except Exception:
                    if process.poll() is not None or time.monotonic() > deadline:
                        raise OfficeFailed("soffice did not answer on its pipe") from None
                    time.sleep(0.1)
            yield context
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            with contextlib.suppress(Exception):  # the bridge goes as the office ends
                desktop.terminate()
            process.wait(timeout=60)
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    @staticmethod
    def new_hidden_sheet(context, automatic=True):
        """(document, its first sheet) of a new, hidden spreadsheet in a connected office;
        automatic=False turns its automatic calculation off, as a benchmark times its own."""
        from com.sun.star.beans import PropertyValue

        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                   context)
        document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
        document.enableAutomaticCalculation(automatic)
        return document, document.Sheets.getByIndex(0)

    def written_to_home(self):
        """What the office left in its HOME: nothing, with a private profile."""
        return sorted(str(p.relative_to(self.home)) for p in self.home.rglob("*"))

    def default_profile(self):
        """The profile LibreOffice makes without -env:UserInstallation, which must not exist."""
        return [p for p in (self.xdg_config / "libreoffice", self.home / ".config/libreoffice")
                if p.exists()]
