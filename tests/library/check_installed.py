# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The C library as its users get it: installed by component into a staging folder, it holds
just the runtime and development files and each package's copyright file and changelog, exports
only the header's functions, and a C program builds against the installed files alone, with
pkg-config and with CMake's find_package.

Usage: check_installed.py BUILD_DIR WORK_DIR SOURCE_DIR
"""

import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from staging import install_components, run  # noqa: E402

EXPECTED_OUTPUT = "24.2824753288526\n17.5767722241857\n2\n0.014904\n"
EXPORTS = {"inverse_involute_involute", "inverse_involute_solve", "inverse_involute_solve_text",
           "inverse_involute_text_value", "inverse_involute_precise",
           "inverse_involute_precise_array", "inverse_involute_precise_text"}


def main():
    build, work, source = (pathlib.Path(a) for a in sys.argv[1:4])
    c = Checker()
    staged = install_components(c, build, work, ("library", "development"))
    if staged is None:
        return c.report()
    stage, prefix = staged
    files = sorted(str(p.relative_to(prefix)) for p in prefix.rglob("*") if not p.is_dir())
    libdir = next(prefix.rglob("libinverse-involute.so.1")).parent
    lib = str(libdir.relative_to(prefix))
    expected = sorted([
        "include/inverse_involute.h",
        f"{lib}/libinverse-involute.so",
        f"{lib}/libinverse-involute.so.1",
        f"{lib}/libinverse-involute.so.1.0.0",
        f"{lib}/pkgconfig/inverse-involute.pc",
        f"{lib}/cmake/inverse-involute/inverse-involute-config.cmake",
        f"{lib}/cmake/inverse-involute/inverse-involute-config-version.cmake",
        f"{lib}/cmake/inverse-involute/inverse-involute-targets.cmake",
        f"{lib}/cmake/inverse-involute/inverse-involute-targets-release.cmake",
        # Each component is a Debian package, with its copyright file and changelog.
        *(f"share/doc/{package}/{doc}" for package in ("libinverse-involute1",
                                                        "libinverse-involute-dev")
          for doc in ("changelog.gz", "copyright")),
    ])
    c.check(files == expected, f"installed files {files}, expected {expected}")
    # Debian's multiarch folder, though the prefix is not /usr.
    multiarch = run(["cc", "-print-multiarch"]).stdout.strip()
    c.check(lib == f"lib/{multiarch}", f"the library is in {lib}, not lib/{multiarch}")

    library = libdir / "libinverse-involute.so.1"
    dynamic = run(["readelf", "-d", str(library)]).stdout
    c.check("Library soname: [libinverse-involute.so.1]" in dynamic, "no SONAME libinverse-involute.so.1")
    symbols = run(["nm", "-D", "--defined-only", str(library)]).stdout.split("\n")
    exported = {line.split()[-1].split("@")[0] for line in symbols if line.strip()}
    exported.discard("INVERSE_INVOLUTE_1")
    c.check(exported == EXPORTS, f"exports {sorted(exported)}, expected {sorted(EXPORTS)}")

    run_env = dict(os.environ, LD_LIBRARY_PATH=str(libdir))
    # pkg-config, with the staging folder as the system root its paths are under.
    pkg_env = dict(os.environ, PKG_CONFIG_PATH=str(libdir / "pkgconfig"),
                   PKG_CONFIG_SYSROOT_DIR=str(stage))
    flags = run(["pkg-config", "--cflags", "--libs", "inverse-involute"], env=pkg_env)
    if not c.check(flags.returncode == 0, f"pkg-config failed: {flags.stderr}"):
        return c.report()
    program = work / "example-pkg-config"
    compiled = run(["cc", "-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic",
                    str(source / "tests/library/example.c"), "-o", str(program),
                    *flags.stdout.split()])
    if c.check(compiled.returncode == 0, f"the example did not compile: {compiled.stderr}"):
        ran = run([str(program)], env=run_env)
        c.check(ran.stdout == EXPECTED_OUTPUT, f"the example printed {ran.stdout!r}")

    # CMake's find_package, from the staged prefix.
    consumer = work / "consumer"
    configured = run(["cmake", "-S", str(source / "tests/library/consumer"), "-B", str(consumer),
                      f"-DCMAKE_PREFIX_PATH={prefix}", "-DCMAKE_BUILD_TYPE=Release"])
    built = configured.returncode == 0 and run(["cmake", "--build", str(consumer)]).returncode == 0
    if c.check(built, f"the find_package project did not build: {configured.stderr}"):
        ran = run([str(consumer / "example")], env=run_env)
        c.check(ran.stdout == EXPECTED_OUTPUT, f"the find_package example printed {ran.stdout!r}")
    return c.report(f"{len(files)} files, {len(exported)} exports; the example builds both ways")


if __name__ == "__main__":
    sys.exit(main())
