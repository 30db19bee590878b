#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Takes the README's picture of the web page, docs/screenshot-web.png: the built page
(build-release/web/site) opened from disk in headless chromium, Enter pressed on the default
value, the window's part of the page with the answer and the precise root beside it.

Usage, from the source folder, after the release build: /usr/bin/python3 scripts/screenshot-web.py
"""

import pathlib
import sys
import tempfile

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests/web"))
from browsers import Chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def main():
    site = SOURCE / "build-release/web/site/index.html"
    out = SOURCE / "docs/screenshot-web.png"
    with tempfile.TemporaryDirectory() as scratch:
        browser = Chromium(pathlib.Path(scratch))
        try:
            browser.get(site.as_uri())
            browser.wait("window.inverseInvolute && window.inverseInvolute.ready && "
                         "window.inverseInvolute.settled()", "the page did not start")
            browser.keys("Text1", Keys.ENTER)
            browser.wait("window.inverseInvolute.settled() && "
                         "document.getElementById('Text2').value !== ''", "no answer")
            browser.driver.find_element(By.ID, "FormInv").screenshot(str(out))
        finally:
            browser.quit()
    print(f"wrote {out.relative_to(SOURCE)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
