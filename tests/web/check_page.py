# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page in a real browser, headless, as a user works it: keys typed into the input box
and Enter pressed, the result read as the page shows it.

- The window's texts, its start (focus in the input box, its text selected), the two warnings
  in the page's alert region and the About box, where the focus goes after each, the access key,
  the result selected and copied, the labels and the keyboard's reach.
- The same texts as the window, and as the C library, for the command line test's values
  (tests/cli/check_program.py), and beside each the precise root with the C library's bits.
- A column of 10^4 values pasted in, answered as the command line's batch answers it, and copied
  back out.
- The page opened from disk, then served by a static server on 127.0.0.1, then reloaded with the
  server stopped (its service worker answers).
- The English gloss switched on and off.

The oracles are computed here: the window's answers on the toolkit in memory (window_answers),
the C library through ctypes (INVCALC_C_LIBRARY) and the command line program.

Usage: check_page.py BROWSER SITE_DIR WINDOW_ANSWERS PROGRAM WORK_DIR PRODUCT PUBLISHER
                     OWNER_LINE CONTACT_ADDRESS [--figures FILE]
"""

import argparse
import functools
import http.server
import json
import random
import shutil
import socket
import subprocess
import sys
import threading
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "cli"))
from c_library import SOLVED, CLibrary, bits, log_uniform  # noqa: E402
from check_program import sweep_values, window_answers  # noqa: E402
from checker import Checker  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

from browsers import BROWSERS  # noqa: E402

checker = Checker()
check = checker.check

COLUMN_VALUES = 10_000
TITLE_SECOND_LINE = " Tanα-α= u "
# The window's controls as the page must show them: element, text seen, and for a button the
# key underlined.
CONTROL_TEXTS = [
    ("Label2", "已知渐开线函数值 u :"),
    ("Label3", "计算角度α:"),
    ("Command1", "计 算(C)"),
    ("Command3", "关于..."),
]
ACCESS_KEYS = [("Command1", "C"), ("Command3", None)]
TITLE_TOOL_TIP = "Tanα-α=u中，α为弧度值"

# The page's state once the form has no focus change waiting: one round trip.
STATE = """window.inverseInvolute.settled() && (() => {
const input = document.getElementById('Text1');
const about = document.getElementById('about');
return {
  active: document.activeElement ? document.activeElement.id : null,
  input: input.value,
  selection: [input.selectionStart, input.selectionEnd],
  result: document.getElementById('Text2').value,
  precise: document.getElementById('precise').value,
  warning: document.getElementById('warning').innerText,
  about: about.open,
  aboutTitle: about.open ? document.getElementById('about-title').innerText : '',
  aboutText: about.open ? document.getElementById('about-text').innerText : '',
};
})()"""
SETTLED = "window.inverseInvolute.settled()"
READY = "window.inverseInvolute && window.inverseInvolute.ready && window.inverseInvolute.settled()"


def shown(text):
    """A message as the page shows it: its CR LF line breaks are line breaks."""
    return text.replace("\r\n", "\n")


def as_window(warning):
    """A warning the page shows, as window_answers writes it: its lines joined by a space."""
    return warning.replace("\n", " ")


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


class Session:
    """One browser on the page."""

    def __init__(self, browser):
        self.b = browser

    def open(self, url):
        self.b.get(url)
        self.b.wait(READY, f"the page at {url} did not start")
        return self.b.script(
            "return performance.getEntriesByName('inverse-involute-ready')[0].startTime")

    def state(self):
        return self.b.wait(STATE, "the form's focus changes were not delivered")

    def focus_input(self):
        """The focus in the input box, by keys sent to it, its GotFocus delivered."""
        if self.b.script("return document.activeElement.id") != "Text1":
            self.b.keys("Text1", Keys.CONTROL, "a", Keys.NULL)
            self.b.wait(SETTLED, "the input box's GotFocus was not delivered")

    def enter(self, value):
        """Types value over the input box's text and presses Enter; the page's state."""
        self.focus_input()
        self.b.keys("Text1", Keys.CONTROL, "a", Keys.NULL, value or Keys.BACKSPACE, Keys.ENTER)
        return self.state()

    def clipboard_source(self, text):
        """A text area outside the form holding text, as another program's window would."""
        self.b.script("""
            let area = document.getElementById('clipboard-source');
            if (!area) {
              area = document.createElement('textarea');
              area.id = 'clipboard-source';
              document.body.append(area);
            }
            area.value = arguments[0];""", text)

    def copy_text(self, text):
        """Puts text on the clipboard by Ctrl+A and Ctrl+C in a text area outside the form."""
        self.clipboard_source(text)
        self.b.keys("clipboard-source", Keys.CONTROL, "a", "c", Keys.NULL)

    def pasted_text(self):
        """What Ctrl+V pastes into an empty text area outside the form."""
        self.clipboard_source("")
        self.b.keys("clipboard-source", Keys.CONTROL, "v", Keys.NULL)
        return self.b.script("return document.getElementById('clipboard-source').value")


def about_text(product, publisher, owner_line, contact):
    series = f"{publisher}自定义函数系列程序"
    return "\n".join([
        f"{product}    属于{series}", "", owner_line, "", "所有者声明：",
        f"  {product} 所提供的数据仅供各位参考。",
        "  欢迎大家在使用过程中多提意见，有不当之处请及时提出。",
        f"  E-mail:{contact}",
        f"  同时特别感谢曾经给“{series}”提出中肯改进意见的各位同仁。"])


def check_texts(s, args):
    b = s.b
    seen = b.script("""return {
        title: document.title, label1: document.getElementById('Label1').innerText,
        tip: document.getElementById('Label1').title, lang: document.documentElement.lang}""")
    check(seen["title"] == f"{args.publisher}\\{args.product}", f"page title {seen['title']!r}")
    check(seen["label1"] == f"{args.product}\n{TITLE_SECOND_LINE}",
          f"the title's two lines: {seen['label1']!r}")
    check(seen["tip"] == TITLE_TOOL_TIP, f"the title's tool tip: {seen['tip']!r}")
    check(seen["lang"] == "zh-CN", f"the page's language: {seen['lang']!r}")
    # Nothing comes from another site: every file the page loaded is beside it.
    foreign = b.script("""const here = location.href.replace(/[^/]*$/, '');
        return performance.getEntriesByType('resource').map((e) => e.name)
            .filter((name) => !name.startsWith(here));""")
    check(not foreign, f"the page loaded files from elsewhere: {foreign}")
    for element, text in CONTROL_TEXTS:
        got = b.script(f"return document.getElementById('{element}').innerText")
        check(got == text, f"{element} shows {got!r}, not {text!r}")
    for element, key in ACCESS_KEYS:
        got = b.script(f"""const u = document.querySelector('#{element} u');
                           return u ? u.textContent : null""")
        check(got == key, f"{element}'s underlined access key is {got!r}, not {key!r}")
    # Labelled inputs, the alert region, the result box read-only.
    labels = b.script("""const a = (id, n) => document.getElementById(id).getAttribute(n);
        return [a('Text1', 'aria-labelledby'), a('Text2', 'aria-labelledby'),
                document.querySelector('label[for=Text1]').id,
                document.querySelector('label[for=Text2]').id,
                a('warning', 'role'), document.getElementById('Text2').readOnly,
                document.getElementById('Text1').readOnly]""")
    check(labels == ["Label2", "Label3", "Label2", "Label3", "alert", True, False],
          f"labels, alert role, read-only boxes: {labels}")


def check_window(s, args, answers):
    """The window's behaviour, step by step, against the window's own answers."""
    b = s.b
    state = s.state()
    check(state["active"] == "Text1" and state["input"] == "0.02734" and
          state["selection"] == [0, 7], f"at start: {state}")
    # Enter at start solves 0.02734 and moves the focus to Calculate.
    b.keys("Text1", Keys.ENTER)
    state = s.state()
    result = answers["0.02734"][0]
    check(state["result"] == result and state["active"] == "Command1" and not state["warning"],
          f"Enter at start: {state}, expected {result!r} with the focus on Command1")
    # The result box selected and copied; Ctrl+C at a button copies the result.
    b.keys("Command1", Keys.CONTROL, "c", Keys.NULL)
    pasted = s.pasted_text()
    check(pasted == result, f"Ctrl+C at Calculate copied {pasted!r}, not {result!r}")
    b.keys("Text2", Keys.CONTROL, "a", "c", Keys.NULL)
    selection = b.script("const e = document.getElementById('Text2');"
                         "return [e.selectionStart, e.selectionEnd]")
    pasted = s.pasted_text()
    check(selection == [0, len(result)] and pasted == result,
          f"the result box selected {selection} and copied {pasted!r}")
    # A character typed empties the result box at once.
    s.focus_input()
    b.keys("Text1", Keys.END, "1")
    state = s.state()
    check(state["result"] == "" and state["precise"] == "",
          f"typing did not empty the result: {state}")

    for value, warning in (("abc", answers["abc"][1]), ("", answers[""][1]),
                           ("1.2.3", answers["1.2.3"][1]), ("0", answers["0"][1]),
                           ("-0.02734", answers["-0.02734"][1]), ("1e-12", answers["1e-12"][1])):
        state = s.enter(value)
        check(as_window(state["warning"]) == warning and state["result"] == "" and
              state["active"] == "Text1" and state["selection"] == [0, utf16_length(value)],
              f"{value!r} then Enter: {state}; expected the warning {warning!r}, the input "
              f"selected")
    state = s.enter("1e-2")
    check(state["result"] == answers["1e-2"][0] and abs(float(state["result"]) - 17.6) < 0.05,
          f"1e-2: {state}")

    # Leaving the input box checks it: Tab with letters warns and comes back.
    s.focus_input()
    b.keys("Text1", Keys.CONTROL, "a", Keys.NULL, "xyz", Keys.TAB)
    state = s.state()
    check(as_window(state["warning"]) == answers["abc"][1] and state["active"] == "Text1" and
          state["selection"] == [0, 3], f"Tab away from letters: {state}")

    # Alt and the access key calculates.
    s.focus_input()
    b.keys("Text1", Keys.CONTROL, "a", Keys.NULL, "0.5", Keys.ALT, "c", Keys.NULL)
    state = s.state()
    check(state["result"] == answers["0.5"][0] and state["active"] == "Command1",
          f"Alt+C: {state}")

    # About: the box, then the focus in the input box with its text selected.
    expected_about = about_text(args.product, args.publisher, args.owner_line, args.contact)
    b.click("Command3")
    state = s.state()
    ok_button = b.script("return document.getElementById('about-ok').innerText")
    check(state["about"] and state["aboutTitle"] == f"关于 {args.product}" and
          state["aboutText"] == expected_about and ok_button == "确定",
          f"About: {state}, its button {ok_button!r}")
    b.keys("about-ok", Keys.ENTER)
    state = s.state()
    check(state["active"] == "Text1" and state["selection"] == [0, 3],
          f"after About: {state}")
    # About with letters in the box: the input warning only.
    s.focus_input()
    b.keys("Text1", Keys.CONTROL, "a", Keys.NULL, "abc")
    b.click("Command3")
    state = s.state()
    check(not state["about"] and as_window(state["warning"]) == answers["abc"][1] and
          state["active"] == "Text1", f"About with letters: {state}")
    # About after a range failure shows the box: the number passes the check.
    s.enter("0")
    b.click("Command3")
    state = s.state()
    check(state["about"] and as_window(state["warning"]) == answers["0"][1],
          f"About after a range failure: {state}")
    b.keys("about-ok", Keys.ENTER)
    state = s.state()
    check(not state["about"], f"the About box did not close: {state}")


def check_keyboard_reach(s):
    """Every control of the page is reached by Tab, the window's in its tab order; the switch
    before them by Shift+Tab."""
    b = s.b
    s.enter("0.5")
    s.focus_input()
    wanted = ["Text1", "Text2", "precise", "Command1", "Command3", "column-in",
              "column-precise", "column-solve", "column-out", "column-copy"]
    order = []
    # Up to the page's last control: past it the focus would leave the page for the browser's.
    while len(order) < len(wanted):
        active = b.script("return document.activeElement.id")
        order.append(active)
        if not active or active == wanted[-1]:
            break
        b.keys(active, Keys.TAB)
        s.state()
    check(order[:len(wanted)] == wanted, f"Tab reached {order}, not {wanted}")
    s.focus_input()
    b.keys("Text1", Keys.SHIFT, Keys.TAB, Keys.NULL)
    active = b.script("return document.activeElement.id")
    check(active == "gloss-switch", f"Shift+Tab from the input box reached {active!r}")


def check_values(s, library, values, answers):
    """Each value typed and Enter pressed: the window's text, the C library's, and the precise
    root's bits."""
    wrong = []
    for value in values:
        state = s.enter(value)
        result, warning = answers[value]
        status, text = library.solve_text(value)
        if status == SOLVED:
            expected = {"result": text, "warning": "", "active": "Command1"}
        else:
            expected = {"result": "", "warning": shown(text), "active": "Text1"}
        got = {k: state[k] for k in expected}
        if got != expected or result != expected["result"] or \
                (warning and warning != text.replace("\r\n", " ")):
            wrong.append(f"{value!r}: page {got}, library {expected}, window {result!r} "
                         f"{warning!r}")
            continue
        if status == SOLVED:
            precise_status, precise = library.precise_text(value)
            root = library.precise(library.text_value(value)[1])
            if state["precise"] != precise or bits(float(state["precise"])) != bits(root[2]):
                wrong.append(f"{value!r}: precise {state['precise']!r}, library {precise!r} "
                             f"({root[2]!r})")
        elif state["precise"]:
            wrong.append(f"{value!r}: a precise root {state['precise']!r} beside a warning")
    check(not wrong, f"{len(wrong)} of {len(values)} values differ, such as {wrong[:5]}")
    return len(values) - len(wrong)


def column_values():
    """10^4 values as a spreadsheet column would hold them, refused ones among them."""
    rng = random.Random(30)
    odd = ["abc", "", "0", "-1", "572956.23", "1e400", "０．０２７３４", " 0.5 ", "1,000", "\ufeff0.5"]
    values = [repr(u) for u in log_uniform(COLUMN_VALUES, seed=30)]
    for i in range(0, COLUMN_VALUES, 97):
        values[i] = rng.choice(odd)
    return values


def check_column(s, program, figures):
    b = s.b
    values = column_values()
    text = "\n".join(values) + "\n"
    for precise in (False, True):
        s.copy_text(text)
        b.keys("column-in", Keys.CONTROL, "a", "v", Keys.NULL)
        pasted = b.script("return document.getElementById('column-in').value")
        check(pasted == text, f"the column pasted is not the column copied "
                              f"({len(pasted)} of {len(text)} characters)")
        checked = b.script("return document.getElementById('column-precise').checked")
        if checked != precise:
            b.keys("column-precise", Keys.SPACE)
        done = b.script("return window.inverseInvolute.columnDone || 0")
        b.click("column-solve")
        b.wait(f"(window.inverseInvolute.columnDone || 0) > {done}", "the column was not solved")
        out, notes, milliseconds = b.script("""return [
            document.getElementById('column-out').value,
            Array.from(document.querySelectorAll('#column-notes li')).map((li) => li.textContent),
            window.inverseInvolute.columnMilliseconds]""")
        done = subprocess.run([program, *(["--precise"] if precise else []), "--solve"],
                              input=text.encode(), capture_output=True, timeout=120)
        lines = done.stdout.decode().split("\n")
        check(lines[-1] == "" and out.split("\n") == lines[:-1],
              f"column ({'precise' if precise else 'window'}): the answers differ from the "
              f"command line's")
        check(notes == done.stderr.decode().splitlines() and len(notes) > 0,
              f"column: notes {notes[:3]} differ from the command line's "
              f"{done.stderr.decode().splitlines()[:3]}")
        figures[f"column_ms_{'precise' if precise else 'window'}"] = milliseconds
        print(f"column of {len(values)} values ({'precise' if precise else 'window'}): "
              f"{len(notes)} refused, {milliseconds:.0f} ms")
    # Copied back out, as the button copies it.
    b.click("column-copy")
    b.wait("document.getElementById('column-status').textContent !== ''", "no copy status")
    pasted = s.pasted_text()
    out = b.script("return document.getElementById('column-out').value")
    check(pasted == out, "the column copied back differs from the column shown")


def check_gloss(s, answers):
    b = s.b
    b.click("gloss-switch")
    shown_gloss = b.script("""return [document.body.classList.contains('glossed'),
        document.getElementById('gloss-switch').getAttribute('aria-pressed'),
        document.getElementById('Text1-gloss').offsetParent !== null,
        document.getElementById('Text1-gloss').lang]""")
    check(shown_gloss == [True, "true", True, "en"], f"the English gloss on: {shown_gloss}")
    state = s.enter("abc")
    check(state["warning"] == answers["abc"][1] + "\nPlease enter a valid number!",
          f"the warning with its gloss: {state['warning']!r}")
    b.click("gloss-switch")
    hidden = b.script("return document.getElementById('Text1-gloss').offsetParent === null")
    check(hidden, "the English gloss did not go")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files, which no browser may keep in its HTTP cache: offline, only the service
    worker has them."""

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def check_served_and_offline(s, site, library):
    """Served from 127.0.0.1, kept by the service worker, then reloaded with no server."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    port = server.server_address[1]
    try:
        started = s.open(f"http://127.0.0.1:{port}/")
        s.b.wait("navigator.serviceWorker.controller !== null && "
                 "navigator.serviceWorker.controller.state === 'activated'",
                 "no active service worker controls the page")
        state = s.enter("0.02734")
        check(state["result"] == library.solve_text("0.02734")[1], f"served: {state}")
    finally:
        server.shutdown()
        server.server_close()
        thread.join()
    with socket.socket() as probe:
        check(probe.connect_ex(("127.0.0.1", port)) != 0, "the server still answers")
    s.b.refresh()
    s.b.wait(READY, "the page did not start again offline")
    state = s.enter("1")
    check(state["result"] == library.solve_text("1")[1] and state["precise"] ==
          library.precise_text("1")[1], f"offline: {state}")
    return started


def main():
    parser = argparse.ArgumentParser()
    for name in ("browser", "site", "window_answers", "program", "work", "product", "publisher",
                 "owner_line", "contact"):
        parser.add_argument(name)
    parser.add_argument("--figures")
    args = parser.parse_args()
    site = Path(args.site)
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    if not (site / "index.html").exists():
        return checker.fail(f"no web page in {site}: build the target web_page")
    library = CLibrary()
    sweep = sweep_values()
    extra = ["abc", "", "1.2.3", "0", "-0.02734", "1e-12", "1e-2", "0.5", "0.02734", "1"]
    oracle_values = list(dict.fromkeys(sweep + extra))
    answers = dict(zip(oracle_values, window_answers(args.window_answers, oracle_values)))

    browser = BROWSERS[args.browser](work)
    figures = {"browser": args.browser}
    try:
        return run(browser, args, site, library, sweep, answers, figures)
    except AssertionError as error:
        return checker.fail(str(error), traceback.format_exc())
    finally:
        browser.quit()


def run(browser, args, site, library, sweep, answers, figures):
    s = Session(browser)
    figures["startup_ms_file"] = s.open((site / "index.html").as_uri())
    check_texts(s, args)
    check_window(s, args, answers)
    check_keyboard_reach(s)
    same = check_values(s, library, sweep, answers)
    check_column(s, args.program, figures)
    check_gloss(s, answers)
    figures["startup_ms_http"] = check_served_and_offline(s, site, library)
    figures["page_bytes"] = sum(f.stat().st_size for f in site.iterdir() if f.is_file())
    if args.figures:
        Path(args.figures).write_text(json.dumps(figures, indent=1) + "\n")
    return checker.report(
        f"{args.browser}: the page's texts, warnings, About box and focus as the window's; "
        f"{same} of {len(sweep)} values as the window and the C library, precise roots bit for "
        f"bit; a column of {COLUMN_VALUES} values as the command line's; from file://, "
        f"http://127.0.0.1 and offline. Start-up {figures['startup_ms_file']:.0f} ms from disk; "
        f"page {figures['page_bytes']} bytes")


if __name__ == "__main__":
    sys.exit(main())
