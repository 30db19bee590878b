# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browsers the page's checks drive, headless, behind one small interface: Debian's
chromium through chromium-driver (python3-selenium), and firefox-esr through Marionette, the
remote protocol built into Firefox, which Debian ships no WebDriver server for (geckodriver is no
Debian package); the client below speaks it directly.

Keys are WebDriver's key codes (selenium's Keys) in both: a key sent is a key event the
browser dispatches as it does a user's, not an event made up in the page.
"""

import json
import os
import shutil
import socket
import subprocess
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# Bounds a busy 2-core machine meets: a start of the browser, a page's start, one answer.
START_TIMEOUT = 120
READY_TIMEOUT = 60
STEP_TIMEOUT = 30
# How often a wait looks again: a step is over in a few milliseconds.
POLL = 0.005


MODIFIERS = {Keys.CONTROL, Keys.SHIFT, Keys.ALT, Keys.META}


def key_actions(keys):
    """WebDriver's keyboard actions for keys as Send Keys reads them: a modifier stays down
    until NULL or the end, every other key is pressed and released."""
    actions = []
    held = []
    for key in keys:
        if key == Keys.NULL:
            actions += [{"type": "keyUp", "value": m} for m in reversed(held)]
            held = []
        elif key in MODIFIERS:
            actions.append({"type": "keyDown", "value": key})
            held.append(key)
        else:
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
    return actions + [{"type": "keyUp", "value": m} for m in reversed(held)]


class Chromium:
    name = "chromium"

    def __init__(self, work):
        options = webdriver.ChromeOptions()
        # --no-sandbox: a container (or root) has no user namespaces for chromium's sandbox;
        # --headless=new is the headless mode that runs the full browser, service workers and
        # clipboard included; /dev/shm may be small in a container.
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         "--window-size=800,900", f"--user-data-dir={work / 'chromium'}"):
            options.add_argument(argument)
        options.binary_location = "/usr/bin/chromium"
        service = Service("/usr/bin/chromedriver", log_path=str(work / "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_page_load_timeout(READY_TIMEOUT)
        self.driver.set_script_timeout(STEP_TIMEOUT)

    def get(self, url):
        self.driver.get(url)

    def refresh(self):
        self.driver.refresh()

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def keys(self, element_id, *keys):
        """As Firefox.keys: the element focused as Element Send Keys focuses it, then the keys as
        one request of keyboard actions (chromium-driver's Send Keys waits after each key)."""
        if self.script("return document.activeElement && document.activeElement.id") != \
                element_id:
            self.driver.find_element(By.ID, element_id).send_keys("")
        self.driver.execute("actions", {"actions": [
            {"type": "key", "id": "keyboard", "actions": key_actions("".join(keys))}]})
        self.driver.execute("clearActionState")

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def wait(self, condition, message, timeout=STEP_TIMEOUT):
        """Waits until the script `condition` returns true; its last value."""
        try:
            return WebDriverWait(self.driver, timeout, poll_frequency=POLL).until(
                lambda driver: driver.execute_script("return " + condition))
        except TimeoutException:
            raise AssertionError(f"{self.name}: {message} (waited {timeout} s for {condition})")

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def quit(self):
        self.driver.quit()


ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Firefox:
    """firefox-esr with a profile of its own, driven through Marionette on a port it picks."""

    name = "firefox"

    def __init__(self, work):
        profile = work / "firefox-profile"
        shutil.rmtree(profile, ignore_errors=True)
        profile.mkdir(parents=True)
        # Port 0: Firefox takes a free one and writes it into the profile.
        (profile / "user.js").write_text('user_pref("marionette.port", 0);\n'
                                         'user_pref("browser.shell.checkDefaultBrowser", false);\n')
        env = dict(os.environ, MOZ_HEADLESS="1")
        self.log = open(work / "firefox.log", "wb")
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--marionette", "--headless", "--no-remote", "--profile",
             str(profile), "about:blank"], stdout=self.log, stderr=subprocess.STDOUT, env=env)
        port_file = profile / "MarionetteActivePort"
        deadline = time.monotonic() + START_TIMEOUT
        while not (port_file.exists() and port_file.read_text().strip()):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"firefox-esr did not start Marionette (see {work}/firefox.log)")
            time.sleep(0.05)
        self.socket = socket.create_connection(("127.0.0.1", int(port_file.read_text())),
                                               timeout=START_TIMEOUT)
        self.buffer = b""
        self._read()  # the server's greeting
        self.serial = 0
        self._call("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
            "timeouts": {"script": STEP_TIMEOUT * 1000, "pageLoad": READY_TIMEOUT * 1000}}}})

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self._receive()
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            rest += self._receive()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def _receive(self):
        data = self.socket.recv(1 << 16)
        if not data:
            raise AssertionError("firefox-esr closed its Marionette connection")
        return data

    def _call(self, command, parameters=None):
        self.serial += 1
        message = json.dumps([0, self.serial, command, parameters or {}]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, serial, error, result = self._read()
            if kind == 1 and serial == self.serial:
                break
        if error:
            raise AssertionError(f"firefox: {command}: {error.get('error')}: {error.get('message')}")
        return result

    def _element(self, element_id):
        found = self._call("WebDriver:FindElement", {"using": "css selector",
                                                     "value": f"#{element_id}"})
        return found["value"][ELEMENT]

    def get(self, url):
        self._call("WebDriver:Navigate", {"url": url})

    def refresh(self):
        """A reload as the page's own location.reload() makes it: Marionette's WebDriver:Refresh
        went past the service worker, to the network."""
        self.script("window.oldDocument = true; setTimeout(() => location.reload(), 0);")
        self.wait("!window.oldDocument", "the page did not reload", READY_TIMEOUT)

    def script(self, code, *args):
        return self._call("WebDriver:ExecuteScript", {"script": code, "args": list(args)})["value"]

    def keys(self, element_id, *keys):
        """Focuses the element as Element Send Keys does, then presses the keys as a keyboard's
        actions (key_actions): Marionette's own Send Keys kept a modifier down past NULL."""
        if self.script("return document.activeElement && document.activeElement.id") != \
                element_id:
            self._call("WebDriver:ElementSendKeys", {"id": self._element(element_id), "text": ""})
        self._call("WebDriver:PerformActions", {"actions": [
            {"type": "key", "id": "keyboard", "actions": key_actions("".join(keys))}]})
        self._call("WebDriver:ReleaseActions")

    def click(self, element_id):
        self._call("WebDriver:ElementClick", {"id": self._element(element_id)})

    def wait(self, condition, message, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            value = self.script("return " + condition)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"{self.name}: {message} (waited {timeout} s for {condition})")
            time.sleep(POLL)

    def screenshot(self, path):
        raise NotImplementedError

    def quit(self):
        try:
            self._call("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (AssertionError, OSError):
            pass
        try:
            self.process.wait(timeout=START_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


BROWSERS = {"chromium": Chromium, "firefox": Firefox}
