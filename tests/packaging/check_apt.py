# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""apt accepts all the project's Debian packages beside either Calc, and on a bare system:
`apt-get install --simulate` of every .deb that packaging.deb built, against a scratch dpkg
status (Dir::State::status) in place of this machine's, for three systems:

- this machine's packages with libreoffice-calc-nogui installed (and not libreoffice-calc);
- the same with libreoffice-calc installed in its place;
- a bare system: only the Essential and required packages and what they depend on.

This machine has one of the two Calc packages (the test set installs libreoffice-calc-nogui).
For the other, each installed package of the headless family (libreoffice-calc-nogui,
libreoffice-core-nogui, ...; the GUI ones break them) stands in for its GUI namesake: its status
entry renamed, less the relations between the two families. apt resolves the packages'
relations, not their files. In each case apt must install every
package, remove nothing (the Calc that is there stays), and on the bare system choose one Calc.
Packages that are not installed come from this machine's package lists, read offline: nothing
is downloaded, nothing of the machine's apt or dpkg state is written.

Usage: check_apt.py DEBS_DIR WORK_DIR
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402

STATUS = Path("/var/lib/dpkg/status")
CALCS = ("libreoffice-calc-nogui", "libreoffice-calc")
NOGUI = "-nogui"
INSTALLED = "install ok installed"


def stanzas(text):
    """The status file's entries: (package name, fields {name: value}, text), in order."""
    found = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        for line in block.splitlines():
            if line and not line[0].isspace() and ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Package" in fields:
            found.append((fields["Package"], fields, block))
    return found


def bare_name(alternative):
    return re.sub(r"\s*\(.*?\)|:\S+", "", alternative).strip()


def groups(field):
    """A Depends-style field as its groups, each a list of alternatives' package names."""
    return [[bare_name(a) for a in group.split("|")] for group in field.split(",") if group.strip()]


def swapped(entries, suffix=NOGUI):
    """The status entries with each installed package of the headless family (NAME-nogui) as its
    GUI namesake (NAME), and both families' relations to each other left out; the names made."""
    family = {name for name, fields, _ in entries
              if name.endswith(suffix) and fields.get("Status") == INSTALLED}
    namesakes = {name[:-len(suffix)] for name in family}
    blocks = []
    for name, fields, block in entries:
        if name not in family:
            blocks.append(block)
            continue
        lines = []
        for line in block.splitlines():
            field = line.split(":", 1)[0]
            if field == "Package":
                line = f"Package: {name[:-len(suffix)]}"
            elif field in ("Conflicts", "Breaks", "Replaces"):
                kept = [group for group in line.split(":", 1)[1].split(",")
                        if bare_name(group) not in family | namesakes]
                if not kept:
                    continue
                line = f"{field}:{','.join(kept)}"
            lines.append(line)
        blocks.append("\n".join(lines))
    return blocks, sorted(namesakes)


def bare(entries, architecture):
    """The Essential and required packages of this architecture and the installed packages they
    depend on."""
    present = {name: (fields, block) for name, fields, block in entries
               if fields.get("Status") == INSTALLED
               and fields.get("Architecture") in (architecture, "all")}
    provided = {}
    for name, (fields, _) in present.items():
        for group in groups(fields.get("Provides", "")):
            provided.setdefault(group[0], name)
    wanted = [name for name, (fields, _) in present.items()
              if fields.get("Essential") == "yes" or fields.get("Priority") == "required"]
    kept = set()
    while wanted:
        name = wanted.pop()
        name = name if name in present else provided.get(name)
        if not name or name in kept:
            continue
        kept.add(name)
        fields = present[name][0]
        for field in ("Pre-Depends", "Depends"):
            for alternatives in groups(fields.get(field, "")):
                # The first alternative that is there, as dpkg found the relation satisfied.
                there = [a for a in alternatives if a in present or a in provided]
                if there:
                    wanted.append(there[0])
    return [block for name, (_, block) in present.items() if name in kept]


def simulate(run, work, name, status_blocks, debs):
    folder = work / name
    folder.mkdir(parents=True)
    status = folder / "status"
    status.write_text("\n\n".join(status_blocks) + "\n", encoding="utf-8")
    (folder / "extended_states").write_text("")
    return run(["apt-get", "install", "--simulate", "--yes",
                "-o", f"Dir::State::status={status}",
                "-o", f"Dir::State::extended_states={folder / 'extended_states'}",
                "-o", "Dir::Cache::pkgcache=", "-o", "Dir::Cache::srcpkgcache=",
                "-o", "Debug::NoLocking=1",
                *(str(d) for d in debs)])


def main(argv):
    debs_dir, work = Path(argv[1]), Path(argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    c = Checker()
    env = dict(os.environ, LC_ALL="C.UTF-8")

    def run(command):
        return subprocess.run(command, capture_output=True, text=True, env=env)

    debs = sorted(debs_dir.resolve().glob("*.deb"))
    if not debs:
        return c.fail(f"no .deb in {debs_dir}: packaging.deb builds them")
    names = [run(["dpkg-deb", "-f", str(d), "Package"]).stdout.strip() for d in debs]
    entries = stanzas(STATUS.read_text(encoding="utf-8"))
    here = [calc for calc in CALCS
            if any(name == calc and fields.get("Status") == INSTALLED
                   for name, fields, _ in entries)]
    if here != [CALCS[0]]:
        return c.fail(f"installed Calc packages {here}: this check needs {CALCS[0]} alone (the "
                      "test set installs it)")
    candidate = run(["apt-cache", "policy", CALCS[1]]).stdout
    if "Candidate:" not in candidate or "Candidate: (none)" in candidate:
        return c.fail(f"apt knows no {CALCS[1]}: the package lists are missing (apt-get update)")
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()

    gui, namesakes = swapped(entries)
    systems = {
        CALCS[0]: [block for _, _, block in entries],
        CALCS[1]: gui,
        "bare": bare(entries, architecture),
    }
    print(f"beside {CALCS[1]}: in place of the installed {', '.join(n + NOGUI for n in namesakes)}")
    summary = []
    for system, blocks in systems.items():
        where = f"beside {system}" if system in CALCS else "on a bare system"
        done = simulate(run, work, system, blocks, debs)
        out = done.stdout
        (work / system / "apt.out").write_text(out + done.stderr)
        if not c.check(done.returncode == 0, f"{where}: apt-get exited {done.returncode}:\n"
                       f"{done.stderr.strip()}\n{out[-3000:]}"):
            continue
        # "Inst NAME (VERSION ...)" installs anew; "Inst NAME [INSTALLED] (VERSION ...)" puts a
        # version over the one there (here, the archive's entry over a stand-in of the same
        # version).
        planned = re.findall(r"^Inst (\S+) (?!\[)", out, re.M)
        replaced = re.findall(r"^Inst (\S+) \[", out, re.M)
        removed = re.findall(r"^Remv (\S+)", out, re.M)
        for name in names:
            c.check(name in planned, f"{where}: apt does not install {name}")
        c.check(not removed, f"{where}: apt removes {removed}")
        calcs = [calc for calc in CALCS if calc in planned]
        if system in CALCS:
            c.check(not calcs, f"{where}: apt installs {calcs} beside {system}")
        else:
            c.check(len(calcs) == 1, f"{where}: apt installs the Calc packages {calcs}")
        summary.append(f"{where}: {len(planned)} packages to install"
                       f"{' (' + ', '.join(calcs) + ' among them)' if calcs else ''}, "
                       f"{len(replaced)} to reinstall{' (' + ', '.join(replaced) + ')' if replaced else ''}"
                       ", none removed")
    return c.report("\n".join(summary))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
