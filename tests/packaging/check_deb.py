# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Builds the Debian packages with CPack, one for each component the build has, unpacks each
into a scratch root of its own with dpkg-deb -x and checks it against its row of PACKAGES: the
package file's name, the control fields, the exact file list, the Depends line (fixed
relations, and a package for every shared library its programs and modules need), the
copyright file and the changelog, what only that package holds (the program running, the
library's symbols, a C program built against the -dev package, the Python module imported and
its version found by importlib.metadata, the add-in's manifest, Octave's functions run by
octave-cli), and lintian with no error or warning on each; and that a plain cmake --install
installs just the program's files.
Everything is written under WORK.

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
from staging import check_metadata  # noqa: E402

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

SONAME = "libinverse-involute.so.1"
LIBRARY_PACKAGE = "libinverse-involute1"
# Where Debian's python3 finds Debian's packages: the package and its dist-info folder.
PYTHON_SITE = "usr/lib/python3/dist-packages"
# Where Debian's LibreOffice finds the extensions that packages bring (bundled extensions).
EXTENSIONS_DIR = "usr/lib/libreoffice/share/extensions"
# Octave's functions, each a MEX file with its help beside it.
OCTAVE_FUNCTIONS = ["invinvolute", "involute"]
# What tests/library/example.c prints.
EXAMPLE_OUTPUT = "24.2824753288526\n17.5767722241857\n2\n0.014904\n"


def program_files(a):
    icons = [f"usr/share/icons/hicolor/{s}x{s}/apps/{a.app_id}.png" for s in (16, 32, 48)]
    return [
        f"usr/bin/{a.executable}",
        f"usr/share/applications/{a.app_id}.desktop",
        f"usr/share/metainfo/{a.app_id}.metainfo.xml",
        f"usr/share/icons/hicolor/scalable/apps/{a.app_id}.svg",
        f"usr/share/man/man1/{a.executable}.1.gz",
    ] + icons


def library_files(a):
    return [f"usr/lib/{a.multiarch}/{SONAME}", f"usr/lib/{a.multiarch}/{SONAME}.0.0"]


def development_files(a):
    lib = f"usr/lib/{a.multiarch}"
    cmake = f"{lib}/cmake/inverse-involute/inverse-involute"
    return [
        "usr/include/inverse_involute.h",
        f"{lib}/libinverse-involute.so",
        f"{lib}/pkgconfig/inverse-involute.pc",
        f"{cmake}-config.cmake",
        f"{cmake}-config-version.cmake",
        f"{cmake}-targets.cmake",
        f"{cmake}-targets-release.cmake",
    ]


def octave_files(a):
    return [f"{a.octave_site}/{name}{suffix}" for name in OCTAVE_FUNCTIONS
            for suffix in (".m", ".mex")]


# One row per component: the package's name, section, architecture ("host" or "all"),
# Multi-Arch field, its files (the exact list, or a folder all its files are under, beside its
# doc folder) and the relations its Depends holds besides those on shared libraries; VERSION
# stands for the version being packaged. The program's row holds what it held as the only
# package.
PACKAGES = {
    "program": dict(name="{executable}", section="science", arch="host", multi_arch="no",
                    files=program_files, depends=[TRANSLATIONS]),
    "library": dict(name=LIBRARY_PACKAGE, section="libs", arch="host", multi_arch="same",
                    files=library_files, depends=[]),
    "development": dict(name="libinverse-involute-dev", section="libdevel", arch="host",
                        multi_arch="same", files=development_files,
                        depends=[f"{LIBRARY_PACKAGE} (= VERSION)"]),
    # The shared-library relation comes from the library's symbols file, hence ">=".
    "python": dict(name="python3-inverse-involute", section="python", arch="host",
                   multi_arch="no", files=PYTHON_SITE,
                   depends=[f"{LIBRARY_PACKAGE} (>= VERSION)"], recommends=["python3-numpy"]),
    "calc": dict(name="libreoffice-inverse-involute", section="math", arch="all", multi_arch="no",
                 files=EXTENSIONS_DIR,
                 depends=["libreoffice-calc | libreoffice-calc-nogui", "python3-uno",
                          f"{LIBRARY_PACKAGE} (= VERSION)"]),
    "octave": dict(name="octave-inverse-involute", section="math", arch="host",
                   multi_arch="no", files=octave_files,
                   depends=["octave", f"{LIBRARY_PACKAGE} (>= VERSION)"]),
}
# Every build has these; the others once their components have install rules.
ALWAYS = ["program", "library", "development"]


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


def cpack_components(build):
    """The components CPack makes packages of, from its configuration."""
    text = (Path(build) / "CPackConfig.cmake").read_text("utf-8")
    found = re.search(r'^set\(CPACK_COMPONENTS_ALL "([^"]*)"\)', text, re.M)
    return found.group(1).split(";") if found else []


class Package:
    def __init__(self, component, row, args, deb, root):
        self.component, self.row, self.deb, self.root = component, row, deb, root
        self.name = row["name"].format(executable=args.executable)

    def field(self, run, name):
        return run(["dpkg-deb", "-f", str(self.deb), name]).stdout.strip()

    def files(self):
        return sorted(str(p.relative_to(self.root)) for p in self.root.rglob("*")
                      if not p.is_dir())

    def elf_files(self):
        found = []
        for path in self.root.rglob("*"):
            if path.is_file() and not path.is_symlink() and path.read_bytes()[:4] == b"\x7fELF":
                found.append(path)
        return found


def needed(run, path):
    dynamic = run(["readelf", "-d", str(path)]).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic), dynamic


def owner(run, multiarch, soname):
    """The installed Debian package that holds a shared library, or None."""
    for folder in (f"/usr/lib/{multiarch}", f"/lib/{multiarch}"):
        found = run(["dpkg", "-S", f"{folder}/{soname}"])
        if found.returncode == 0:
            return found.stdout.split(":")[0].strip()
    return None


def check_program(c, run, args, package, packages, work, source):
    check = c.check
    depends = relations(package.field(run, "Depends"))
    fonts = [alts for alts in depends if any(a in FONT_PACKAGES for a in alts)]
    wanted_fonts = relations(args.fonts)
    check(fonts == wanted_fonts,
          f"font alternatives in Depends {fonts}, expected {wanted_fonts} (from {args.fonts!r})")
    faces = font_substitutes(source)
    check(sorted(faces) == sorted(["宋体", TITLE_FACE]), f"substituted faces {sorted(faces)}")
    for name in (fonts[0] if fonts else []):
        families = FONT_PACKAGES.get(name, set())
        for face, substitutes in faces.items():
            check(families & set(substitutes),
                  f"Depends offers {name}, whose {sorted(families)} is no substitute of {face}")
    for library in LIBRARIES:
        check(any(library in alts for alts in depends), f"Depends lacks {library}")
    # Qt's own texts in Chinese (translations.cpp loads the catalogue from this package).
    check([TRANSLATIONS] in depends, f"Depends lacks {TRANSLATIONS} on its own")
    # The title's face: its first substitute that a Debian package installs is recommended.
    title = next((f for f in faces.get(TITLE_FACE, [])
                  if any(f in fams for fams in FONT_PACKAGES.values())), None)
    recommends = [a for alts in relations(package.field(run, "Recommends")) for a in alts]
    check(title is not None and any(title in FONT_PACKAGES.get(r, ()) for r in recommends),
          f"Recommends {recommends} lacks the package of {title}, the first face for {TITLE_FACE}")

    # The packaged (stripped) program loads its libraries and refuses plainly without a display.
    program = package.root / "usr" / "bin" / args.executable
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


def check_library(c, run, args, package, packages, work, source):
    check = c.check
    library = package.root / "usr" / "lib" / args.multiarch / SONAME
    if not check(library.is_file(), f"no {SONAME}"):
        return
    dynamic = run(["readelf", "-d", str(library)]).stdout
    soname = re.search(r"Library soname: \[([^\]]+)\]", dynamic)
    # Debian names a library's package for its SONAME: libfoo.so.1 is in libfoo1.
    named = soname and re.sub(r"\.so\.", "", soname.group(1)) == package.name
    check(named, f"SONAME {soname and soname.group(1)} for the package {package.name}")

    control = work / "control" / package.name
    control.parent.mkdir(exist_ok=True)
    if not check(run(["dpkg-deb", "-e", str(package.deb), str(control)]).returncode == 0,
                 f"dpkg-deb -e {package.deb} failed"):
        return
    scripts = sorted(p.name for p in control.iterdir())
    check(scripts == ["control", "md5sums", "shlibs", "symbols", "triggers"],
          f"control files {scripts}")
    shlibs = f"libinverse-involute {args.version.split('.')[0]} {package.name} (>= {args.version})"
    if (control / "shlibs").is_file():
        check((control / "shlibs").read_text().strip() == shlibs,
              f"shlibs {(control / 'shlibs').read_text()!r}, expected {shlibs!r}")
    if (control / "triggers").is_file():
        check((control / "triggers").read_text() == "activate-noawait ldconfig\n",
              f"triggers {(control / 'triggers').read_text()!r}")
    symbols = source / "packaging" / "debian" / f"{package.name}.symbols"
    if (control / "symbols").is_file():
        check((control / "symbols").read_bytes() == symbols.read_bytes(),
              f"the packaged symbols file differs from {symbols}")
    # The symbols file lists exactly the library's exports (dpkg-gensymbols fails at -c4 on a
    # symbol added or gone).
    tree = work / "gensymbols" / package.name
    shutil.copytree(package.root, tree, symlinks=True)
    (tree / "DEBIAN").mkdir()
    shutil.copy(symbols, tree / "DEBIAN" / "symbols")
    compared = run(["dpkg-gensymbols", "-c4", f"-p{package.name}", f"-P{tree}",
                    f"-I{symbols}", f"-v{args.version}", f"-O{work / 'gensymbols' / 'out'}"])
    check(compared.returncode == 0,
          f"the symbols file does not match the library's exports:\n{compared.stdout}"
          f"{compared.stderr}")


def check_development(c, run, args, package, packages, work, source):
    check = c.check
    lib = package.root / "usr" / "lib" / args.multiarch
    link = lib / "libinverse-involute.so"
    check(link.is_symlink() and os.readlink(link) == SONAME,
          f"libinverse-involute.so is no link to {SONAME}")
    pc = lib / "pkgconfig" / "inverse-involute.pc"
    if pc.is_file():
        text = pc.read_text()
        check(re.search(r"^prefix=/usr$", text, re.M), "the pkg-config file's prefix is not /usr")
        check(re.search(rf"^libdir=\$\{{prefix\}}/lib/{args.multiarch}$", text, re.M),
              "the pkg-config file's libdir is not the multiarch folder")
        check(re.search(rf"^Version: {re.escape(args.version)}$", text, re.M),
              "the pkg-config file's version is not the package's")
    # A C program built against the unpacked runtime and -dev packages, as a user builds it.
    library = packages.get("library")
    if not library or not pc.is_file():
        return
    sdk = work / "sdk"
    shutil.rmtree(sdk, ignore_errors=True)
    for p in (library, package):
        run(["dpkg-deb", "-x", str(p.deb), str(sdk)])
    env = dict(os.environ, PKG_CONFIG_PATH=str(sdk / "usr/lib" / args.multiarch / "pkgconfig"),
               PKG_CONFIG_SYSROOT_DIR=str(sdk))
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "inverse-involute"],
                           capture_output=True, text=True, env=env)
    if not check(flags.returncode == 0, f"pkg-config failed: {flags.stderr}"):
        return
    example = work / "example"
    built = run(["cc", "-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic",
                 str(source / "tests" / "library" / "example.c"), "-o", str(example),
                 *flags.stdout.split()])
    if check(built.returncode == 0, f"the example did not build: {built.stderr}"):
        ran = subprocess.run([str(example)], capture_output=True, text=True,
                             env=dict(os.environ, LD_LIBRARY_PATH=str(sdk / "usr/lib" /
                                                                      args.multiarch)))
        check(ran.stdout == EXAMPLE_OUTPUT, f"the example printed {ran.stdout!r}")


def check_python(c, run, args, package, packages, work, source):
    check = c.check
    modules = [f for f in package.files() if re.search(r"\.cpython-3\d+-[^/]*\.so$", f)]
    if not check(len(modules) == 1, f"extension modules {modules}, expected one"):
        return
    module = package.root / modules[0]
    check(modules[0].endswith(f"-{args.multiarch}.so"), f"{modules[0]} is not for {args.multiarch}")
    check(SONAME in needed(run, module)[0], f"{modules[0]} does not link {SONAME}")
    # The python3 versions that load the module, as dh-python has them.
    minor = int(re.search(r"\.cpython-3(\d+)-", modules[0]).group(1))
    depends = [d.strip() for d in package.field(run, "Depends").split(",")]
    for wanted in (f"python3 (>= 3.{minor}~)", f"python3 (<< 3.{minor + 1})"):
        check(wanted in depends, f"Depends lacks {wanted}")
    # Debian's python3 imports the module from the unpacked packages.
    library = packages.get("library")
    if library:
        env = dict(os.environ, PYTHONPATH=str(package.root / PYTHON_SITE),
                   LD_LIBRARY_PATH=str(library.root / "usr/lib" / args.multiarch),
                   PYTHONDONTWRITEBYTECODE="1")
        imported = subprocess.run(
            [sys.executable, "-c", "import inverse_involute; print(inverse_involute.__file__)"],
            capture_output=True, text=True, env=env, timeout=60)
        check(imported.returncode == 0 and imported.stdout.startswith(str(package.root)),
              f"import inverse_involute: exit {imported.returncode}, {imported.stdout!r} "
              f"{imported.stderr!r}")
        # importlib.metadata finds the package's version in the package alone.
        version = check_metadata(c, sys.executable, package.root / PYTHON_SITE,
                                 library.root / "usr/lib" / args.multiarch)
        check(version in (None, args.version),
              f"importlib.metadata.version() is {version}, the package's {args.version}")


def check_calc(c, run, args, package, packages, work, source):
    check = c.check
    base = package.root / EXTENSIONS_DIR
    extensions = sorted(p for p in base.iterdir() if p.is_dir()) if base.is_dir() else []
    if not check(len(extensions) == 1, f"extensions {extensions}, expected one"):
        return
    manifest = extensions[0] / "META-INF" / "manifest.xml"
    check((extensions[0] / "description.xml").is_file(), "the extension has no description.xml")
    if not check(manifest.is_file(), "the extension has no META-INF/manifest.xml"):
        return
    namespace = "{http://openoffice.org/2001/manifest}"
    entries = [e.get(f"{namespace}full-path")
               for e in ET.parse(manifest).getroot().iter(f"{namespace}file-entry")]
    check(entries, "the manifest names no file")
    for entry in entries:
        check((extensions[0] / entry).exists(), f"the manifest names {entry}, not packaged")
    # The library package's copy is the only one: the add-in loads it from the system.
    copies = [str(p.relative_to(extensions[0])) for p in extensions[0].rglob("*")
              if p.name.endswith(".dll") or ".so" in p.name]
    check(not copies, f"the extension carries libraries of its own: {copies}")


def check_octave(c, run, args, package, packages, work, source):
    """Debian's octave-cli runs the Octave suites (tests/octave) against the unpacked package,
    its MEX files finding the library package's libinverse-involute.so.1."""
    library = packages.get("library")
    octave = shutil.which("octave-cli")
    if not c.check(octave, "no octave-cli (package octave) to run the functions") or not library:
        return
    # Where Octave finds them with no addpath or pkg load.
    path = subprocess.run([octave, "--norc", "--no-history", "--quiet", "--eval",
                           "printf('%s\\n', strsplit(path(), pathsep()){:})"],
                          capture_output=True, text=True, env=dict(os.environ, HOME=str(work)),
                          timeout=120).stdout.split()
    c.check(f"/{args.octave_site}" in path, f"/{args.octave_site} is not on Octave's path {path}")
    for mex in (package.root / args.octave_site).glob("*.mex"):
        c.check(SONAME in needed(run, mex)[0], f"{mex.name} does not link {SONAME}")
    sys.path.insert(0, str(source / "tests" / "octave"))
    from harness import check_functions
    lib = library.root / "usr" / "lib" / args.multiarch
    env = dict(os.environ, LD_LIBRARY_PATH=str(lib))
    check_functions(c, octave, f"addpath('{package.root / args.octave_site}')", work / "octave",
                    env, lib / SONAME)


CHECKS = {"program": check_program, "library": check_library,
          "development": check_development, "python": check_python, "calc": check_calc,
          "octave": check_octave}


def check_changelog(c, run, args, source, changelog):
    top = gzip.decompress(changelog.read_bytes()).decode("utf-8")
    first = top.splitlines()[0] if top else ""
    c.check(first.startswith(f"{args.executable} ({args.version}) "),
            f"the changelog's newest entry is {first!r}, not version {args.version}")
    metainfo = ET.parse(source / "resources" / f"{args.app_id}.metainfo.xml")
    release = metainfo.getroot().find(f"releases/release[@version='{args.version}']")
    date = re.search(r"^ -- .*>  (.*)$", top, re.M)
    if c.check(release is not None and date, "no release date in metainfo or changelog"):
        shown = run(["date", "-u", "-d", date.group(1), "+%Y-%m-%d"]).stdout.strip()
        c.check(shown == release.get("date"),
                f"changelog date {shown}, metainfo release date {release.get('date')}")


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

    args.arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    args.multiarch = run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"]).stdout.strip()
    # Where Debian's Octave finds compiled functions of every Octave version.
    site = (run(["octave-config", "-p", "LOCALOCTFILEDIR"]).stdout.strip()
            if shutil.which("octave-config") else "")
    args.octave_site = site.removeprefix("/")

    components = cpack_components(args.build)
    for component in ALWAYS:
        check(component in components, f"CPack makes no package of the component {component}")
    for component in components:
        check(component in PACKAGES, f"no row in PACKAGES for the component {component}")
    components = [name for name in PACKAGES if name in components]

    made = run([args.cpack, "-G", "DEB", "--config", str(Path(args.build) / "CPackConfig.cmake"),
                "-B", str(work / "out")])
    debs = {d.name: d for d in (work / "out").glob("*.deb")}
    if made.returncode != 0:
        return c.fail(f"cpack exited {made.returncode} and made {sorted(debs)}",
                      made.stdout + made.stderr)
    packages = {}
    for component in components:
        row = PACKAGES[component]
        name = row["name"].format(executable=args.executable)
        arch = args.arch if row["arch"] == "host" else row["arch"]
        file_name = f"{name}_{args.version}_{arch}.deb"
        deb = debs.pop(file_name, None)
        if not check(deb, f"no package file {file_name} among {sorted(debs)}"):
            continue
        root = work / "root" / name
        root.parent.mkdir(exist_ok=True)
        if not check(run(["dpkg-deb", "-x", str(deb), str(root)]).returncode == 0,
                     f"dpkg-deb -x {deb} failed"):
            continue
        packages[component] = Package(component, row, args, deb, root)
    check(not debs, f"packages of no component: {sorted(debs)}")

    copyright_source = (source / "packaging" / "debian" / "copyright").read_bytes()
    changelog_checked = False
    for component, package in packages.items():
        row, name = package.row, package.name

        def field(n):
            return package.field(run, n)

        # Control fields.
        arch = args.arch if row["arch"] == "host" else row["arch"]
        for key, wanted in (("Package", name), ("Version", args.version),
                            ("Architecture", arch), ("Section", row["section"]),
                            ("Multi-Arch", row["multi_arch"]), ("Source", args.executable)):
            check(field(key) == wanted, f"{name}: {key} {field(key)!r}, expected {wanted!r}")
        description = field("Description").splitlines()
        check(len(description) > 1 and description[0] and len(description[0]) <= 80,
              f"{name}: no synopsis and long description")

        # The file list: the doc folder, and the row's files or folder.
        files = package.files()
        doc = f"usr/share/doc/{name}"
        docs = [f"{doc}/changelog.gz", f"{doc}/copyright"]
        if callable(row["files"]):
            wanted = sorted(row["files"](args) + docs)
            for extra in sorted(set(files) - set(wanted)):
                check(False, f"{name}: packaged but not expected: {extra}")
            for missing in sorted(set(wanted) - set(files)):
                check(False, f"{name}: not packaged: {missing}")
        else:
            for missing in sorted(set(docs) - set(files)):
                check(False, f"{name}: not packaged: {missing}")
            others = [f for f in files if f not in docs]
            check(others, f"{name}: nothing under {row['files']}")
            for stray in others:
                check(stray.startswith(row["files"] + "/"),
                      f"{name}: {stray} is not under {row['files']}")
            check(not any("__pycache__" in f or f.endswith(".pyc") for f in files),
                  f"{name}: byte-code caches packaged")

        copyright_file = package.root / doc / "copyright"
        if copyright_file.is_file():
            check(copyright_file.read_bytes() == copyright_source,
                  f"{name}: packaged copyright differs from packaging/debian/copyright")
        changelog = package.root / doc / "changelog.gz"
        if changelog.is_file() and not changelog_checked:
            check_changelog(c, run, args, source, changelog)
            changelog_checked = True
        if changelog.is_file() and packages.get("program"):
            program_changelog = packages["program"].root / "usr/share/doc" / \
                packages["program"].name / "changelog.gz"
            check(changelog.read_bytes() == program_changelog.read_bytes(),
                  f"{name}: its changelog is not the program's")

        # Depends: the row's relations, and for each shared library that the package's
        # programs and modules need, the package that holds it; nothing else. No RPATH: they
        # find their libraries where the dynamic linker looks.
        depends = [d.strip() for d in field("Depends").split(",") if d.strip()]
        names = relations(field("Depends"))
        allowed = set()
        for relation in row["depends"]:
            relation = relation.replace("VERSION", args.version)
            check(relation in depends, f"{name}: Depends {depends} lacks {relation}")
            allowed.update(a for alts in relations(relation) for a in alts)
        for relation in row.get("recommends", []):
            recommends = [r.strip() for r in field("Recommends").split(",")]
            check(relation in recommends, f"{name}: Recommends {recommends} lacks {relation}")
        if component == "program":
            allowed.update(a for alts in relations(args.fonts) for a in alts)
        if component == "python":
            allowed.add("python3")
        for elf in package.elf_files():
            sonames, dynamic = needed(run, elf)
            check("RPATH" not in dynamic and "RUNPATH" not in dynamic,
                  f"{name}: {elf.relative_to(package.root)} has a library search path")
            for soname in sonames:
                holder = LIBRARY_PACKAGE if soname == SONAME else owner(run, args.multiarch,
                                                                          soname)
                allowed.add(holder)
                check(holder and any(holder in alts for alts in names),
                      f"{name}: Depends lacks {holder or 'the package'} of {soname}, "
                      f"needed by {elf.name}")
        for alts in names:
            check(set(alts) <= allowed, f"{name}: Depends on {' | '.join(alts)}, which neither "
                  "its row nor a library its programs and modules need asks for")

        CHECKS[component](c, run, args, package, packages, work, source)

    # A plain cmake --install installs the program's files, and no other component's.
    if "program" in packages:
        plain = work / "plain"
        installed = run(["cmake", "--install", args.build, "--prefix", str(plain / "usr")])
        if check(installed.returncode == 0, f"cmake --install failed: {installed.stderr}"):
            files = sorted(str(p.relative_to(plain)) for p in plain.rglob("*") if not p.is_dir())
            check(files == packages["program"].files(),
                  f"cmake --install installs {files}, not the program's package's files")

    lint = run([args.lintian, "--no-cfg", "--fail-on", "error,warning", "--display-info",
                *(str(p.deb) for p in packages.values())])
    print(f"lintian (exit {lint.returncode}):")
    print(lint.stdout.strip() or "  no tags")
    check(lint.returncode == 0, f"lintian exited {lint.returncode}: {lint.stderr.strip()}")
    for package in packages.values():
        tags = re.findall(rf"^[EW]: {re.escape(package.name)}( \w+)?: (.*)$", lint.stdout, re.M)
        check(not tags, f"lintian reported errors or warnings on {package.name}: {tags}")
    check(not re.search(r"^[EW]: ", lint.stdout, re.M), "lintian reported errors or warnings")

    def summary():
        lines = []
        for package in packages.values():
            lines.append(f"{package.deb.name}: {len(package.files())} files, "
                         f"Depends {package.field(run, 'Depends')}")
        return "\n".join(lines)
    return c.report(summary)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
