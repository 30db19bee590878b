# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's costs in headless browsers: its size (each file, and gzip's size of each, as a
static host would serve it compressed), its start-up from navigation start to the window ready
(the page's mark inverse-involute-ready) opened from disk and served from 127.0.0.1 through its
service worker, and a column of 10^4 values from the click to the answers shown. Medians of
--rounds loads and columns, in each browser.

Usage: /usr/bin/python3 bench/web_bench.py [--build build-release] [--rounds R]
                                           [--browsers chromium firefox]
"""

import argparse
import functools
import gzip
import http.server
import pathlib
import statistics
import sys
import tempfile
import threading

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests"))
sys.path.insert(0, str(SOURCE / "tests/web"))
from browsers import BROWSERS  # noqa: E402
from c_library import log_uniform  # noqa: E402

COLUMN_VALUES = 10_000
READY = ("window.inverseInvolute && window.inverseInvolute.ready && "
         "window.inverseInvolute.settled()")
READY_MARK = "return performance.getEntriesByName('inverse-involute-ready')[0].startTime"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def loads(browser, url, rounds):
    times = []
    for _ in range(rounds):
        browser.get(url)
        browser.wait(READY, f"the page at {url} did not start")
        times.append(browser.script(READY_MARK))
    return statistics.median(times)


def columns(browser, rounds, precise):
    text = "\n".join(repr(u) for u in log_uniform(COLUMN_VALUES, seed=30))
    browser.script("document.getElementById('column-in').value = arguments[0];"
                   "document.getElementById('column-precise').checked = arguments[1];",
                   text, precise)
    times = []
    for _ in range(rounds):
        done = browser.script("return window.inverseInvolute.columnDone || 0")
        browser.click("column-solve")
        browser.wait(f"(window.inverseInvolute.columnDone || 0) > {done}", "no column answers")
        times.append(browser.script("return window.inverseInvolute.columnMilliseconds"))
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build-release"))
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--browsers", nargs="+", default=["chromium", "firefox"])
    args = parser.parse_args()
    site = pathlib.Path(args.build) / "web/site"
    files = sorted(f for f in site.iterdir() if f.is_file())
    print("| file | bytes | gzip -9, bytes |")
    print("|---|---|---|")
    for f in files:
        data = f.read_bytes()
        print(f"| `{f.name}` | {len(data)} | {len(gzip.compress(data, 9))} |")
    total = sum(f.stat().st_size for f in files)
    zipped = sum(len(gzip.compress(f.read_bytes(), 9)) for f in files)
    print(f"| all | {total} | {zipped} |")
    print()
    print(f"| browser, medians of {args.rounds} | start-up from disk, ms | start-up served, "
          f"through the service worker, ms | {COLUMN_VALUES} values, window's solve, ms | "
          f"{COLUMN_VALUES} values, precise solve, ms |")
    print("|---|---|---|---|---|")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        for name in args.browsers:
            with tempfile.TemporaryDirectory() as scratch:
                browser = BROWSERS[name](pathlib.Path(scratch))
                try:
                    from_disk = loads(browser, (site / "index.html").as_uri(), args.rounds)
                    url = f"http://127.0.0.1:{server.server_address[1]}/"
                    browser.get(url)
                    browser.wait("navigator.serviceWorker.controller !== null", "no service worker")
                    served = loads(browser, url, args.rounds)
                    window = columns(browser, args.rounds, False)
                    precise = columns(browser, args.rounds, True)
                finally:
                    browser.quit()
            print(f"| {name} | {from_disk:.0f} | {served:.0f} | {window:.0f} | {precise:.0f} |")
    finally:
        server.shutdown()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
