# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Builds the Debian package with CPack, unpacks it into a scratch root with dpkg-deb -x and
checks it: the exact file list, the Depends line's CJK font alternatives against the faces the
Qt backend substitutes, the changelog, the packaged program, and lintian with no error or
warning. Everything is written under WORK.

Usage: check_deb.py --cpack CPACK --build BUILD --work WORK --source SOURCE --lintian LINTIAN
                    --fonts "a | b" --app-id ID --executable NAME --version X.Y.Z
"""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402

TRANSLATIONS = "qt6-translations-l10n"

# The font families each Debian font package installs, as fontconfig names them.
FONT_PACKAGES = {
    "fonts-arphic-uming": {"AR PL UMing CN"},
    "fonts-arphic-ukai": {"AR PL UKai CN"},
    "fonts-noto-cjk": {"Noto Sans CJK SC", "Noto Serif CJK SC"},
    "fonts-wqy-microhei": {"WenQuanYi Micro Hei"},
}
LIBRARIES = ["libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6"]
TITLE_FACE = "幼圆"


def expected_files(app_id, executable):
    icons = [f"usr/share/icons/hicolor/{s}x{s}/apps/{app_id}.png" for s in (16, 32, 48)]
    return sorted([
        f"usr/bin/{executable}",
        f"usr/share/applications/{app_id}.desktop",
        f"usr/share/metainfo/{app_id}.metainfo.xml",
        f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg",
        f"usr/share/doc/{executable}/copyright",
        f"usr/share/doc/{executable}/changelog.gz",
        f"usr/share/man/man1/{executable}.1.gz",
    ] + icons)


def font_substitutes(source):
    """Face name -> substitute families, as font_substitutes.cpp installs them."""
    text = (source / "src" / "platform" / "qt" / "font_substitutes.cpp").read_text("utf-8")
    faces = {}
    for face, families in re.findall(
            r'insertSubstitutions\(\s*QStringLiteral\("([^"]+)"\),\s*\{(.*?)\}\)', text, re.S):
        faces[face] = re.findall(r'QStringLiteral\("([^"]+)"\)', families)
    return faces


def relations(field):
    """A Depends-style field as a list of alternative lists of bare package names."""
    return [[re.sub(r"\s*\(.*\)|:\S+", "", alt).strip() for alt in group.split("|")]
            for group in field.split(",") if group.strip()]


def main(argv):
    parser = argparse.ArgumentParser()
    for name in ("cpack", "build", "work", "source", "lintian", "fonts", "app-id", "executable",
                 "version"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args(argv[1:])
    work, source = Path(args.work), Path(args.source)
    shutil.rmtree(work, ignore_errors=True)
    (work / "tmp").mkdir(parents=True)
    env = dict(os.environ, TMPDIR=str(work / "tmp"))
    c = Checker()
    check = c.check

    def run(command, **kwargs):
        return subprocess.run(command, capture_output=True, text=True, env=env, **kwargs)

    made = run([args.cpack, "-G", "DEB", "--config", str(Path(args.build) / "CPackConfig.cmake"),
                "-B", str(work / "out")])
    debs = sorted((work / "out").glob("*.deb"))
    if made.returncode != 0 or len(debs) != 1:
        return c.fail(f"cpack exited {made.returncode} and made {[d.name for d in debs]}",
                      made.stdout + made.stderr)
    deb = debs[0]
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    check(deb.name == f"{args.executable}_{args.version}_{arch}.deb", f"package file {deb.name}")

    root = work / "root"
    if run(["dpkg-deb", "-x", str(deb), str(root)]).returncode != 0:
        return c.fail(f"dpkg-deb -x {deb} failed")
    files = sorted(str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir())
    wanted = expected_files(args.app_id, args.executable)
    for extra in sorted(set(files) - set(wanted)):
        check(False, f"packaged but not expected: {extra}")
    for missing in sorted(set(wanted) - set(files)):
        check(False, f"not packaged: {missing}")

    def field(name):
        return run(["dpkg-deb", "-f", str(deb), name]).stdout.strip()

    check(field("Version") == args.version, f"Version {field('Version')!r}")
    depends = relations(field("Depends"))
    fonts = [alts for alts in depends if any(a in FONT_PACKAGES for a in alts)]
    wanted_fonts = relations(args.fonts)
    check(fonts == wanted_fonts,
          f"font alternatives in Depends {fonts}, expected {wanted_fonts} (from {args.fonts!r})")
    faces = font_substitutes(source)
    check(sorted(faces) == sorted(["宋体", TITLE_FACE]), f"substituted faces {sorted(faces)}")
    for package in (fonts[0] if fonts else []):
        families = FONT_PACKAGES.get(package, set())
        for face, substitutes in faces.items():
            check(families & set(substitutes),
                  f"Depends offers {package}, whose {sorted(families)} is no substitute of {face}")
    for library in LIBRARIES:
        check(any(library in alts for alts in depends), f"Depends lacks {library}")
    # Qt's own texts in Chinese (translations.cpp loads the catalogue from this package).
    check([TRANSLATIONS] in depends, f"Depends lacks {TRANSLATIONS} on its own")
    # The title's face: its first substitute that a Debian package installs is recommended.
    title = next((f for f in faces.get(TITLE_FACE, [])
                  if any(f in fams for fams in FONT_PACKAGES.values())), None)
    recommends = [a for alts in relations(field("Recommends")) for a in alts]
    check(title is not None and any(title in FONT_PACKAGES.get(r, ()) for r in recommends),
          f"Recommends {recommends} lacks the package of {title}, the first face for {TITLE_FACE}")

    doc = root / "usr" / "share" / "doc" / args.executable
    copyright_file = doc / "copyright"
    if copyright_file.is_file():
        check(copyright_file.read_bytes() ==
              (source / "packaging" / "debian" / "copyright").read_bytes(),
              "packaged copyright differs from packaging/debian/copyright")
    changelog = doc / "changelog.gz"
    if changelog.is_file():
        top = gzip.decompress(changelog.read_bytes()).decode("utf-8")
        first = top.splitlines()[0] if top else ""
        check(first.startswith(f"{args.executable} ({args.version}) "),
              f"the changelog's newest entry is {first!r}, not version {args.version}")
        metainfo = ET.parse(source / "resources" / f"{args.app_id}.metainfo.xml")
        release = metainfo.getroot().find(f"releases/release[@version='{args.version}']")
        date = re.search(r"^ -- .*>  (.*)$", top, re.M)
        if check(release is not None and date, "no release date in metainfo or changelog"):
            shown = run(["date", "-u", "-d", date.group(1), "+%Y-%m-%d"]).stdout.strip()
            check(shown == release.get("date"),
                  f"changelog date {shown}, metainfo release date {release.get('date')}")

    # The packaged (stripped) program loads its libraries and refuses plainly without a display.
    program = root / "usr" / "bin" / args.executable
    if program.is_file():
        bare = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
        started = subprocess.run([str(program)], capture_output=True, text=True, env=bare,
                                 timeout=30)
        check(started.returncode == 1 and len(started.stderr.splitlines()) == 1,
              f"without a display: exit {started.returncode}, stderr {started.stderr!r}")
        # The program's own version is the package's.
        told = subprocess.run([str(program), "--version"], capture_output=True, text=True,
                              env=bare, timeout=30)
        check(told.returncode == 0 and told.stdout == f"{args.executable} {args.version}\n",
              f"--version: exit {told.returncode}, stdout {told.stdout!r}")

    lint = run([args.lintian, "--no-cfg", "--fail-on", "error,warning", "--display-info",
                str(deb)])
    print(f"lintian {deb.name} (exit {lint.returncode}):")
    print(lint.stdout.strip() or "  no tags")
    check(lint.returncode == 0, f"lintian exited {lint.returncode}: {lint.stderr.strip()}")
    check(not re.search(r"^[EW]: ", lint.stdout, re.M), "lintian reported errors or warnings")

    return c.report(lambda: f"{deb.name}: {len(files)} files, Depends {field('Depends')}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
