# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Puts the web page together: the page's files and the module's script (core.js, the
WebAssembly inside it) in one folder, and into the service worker the list of files it keeps
and a version made from their contents. A file is written only when it changes.

Usage: assemble.py CORE_JS SITE_DIR PAGE_FILE...
"""

import hashlib
import json
import sys
from pathlib import Path


def write(path, data):
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main(core, site, page_files):
    site.mkdir(parents=True, exist_ok=True)
    contents = {"core.js": core.read_bytes()}
    worker = None
    for file in page_files:
        if file.name == "sw.js":
            worker = file.read_text(encoding="utf-8")
        else:
            contents[file.name] = file.read_bytes()
    digest = hashlib.sha256()
    for name in sorted(contents):
        digest.update(name.encode() + b"\0" + contents[name] + b"\0")
    # "./" is the page as a folder's address gives it.
    kept = ["./", *sorted(contents)]
    worker = (worker.replace("@VERSION@", digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps(kept)))
    contents["sw.js"] = worker.encode("utf-8")
    for name, data in contents.items():
        write(site / name, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2]), [Path(p) for p in sys.argv[3:]]))
