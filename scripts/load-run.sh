#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the suites that drive real processes (the desktop stage, the Windows program and its
# tests under Wine, the command line on real displays and consoles, Calc and the packages)
# several times in the release build, side by side as scripts/test.sh runs them, while
# something else keeps every core busy; then prints each suite's passes out of its runs.
#   LOAD_ROUNDS  runs of each suite (default 10)
#   LOAD         stress: stress-ng with a CPU worker a core (the default); build: a parallel
#                build of the project in a scratch folder, again and again; none: no load
#   LOAD_CPUS    run everything on these CPUs only (taskset's list, e.g. 0,1), as a small
#                machine would
# Builds the release preset first if need be. The logs of each round are kept in
# build-release/load-run/. Exits non-zero when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${LOAD_ROUNDS:-10}
load=${LOAD:-stress}
build=build-release
out=$build/load-run

if [ -n "${LOAD_CPUS:-}" ] && [ -z "${INVCALC_LOAD_PINNED:-}" ]; then
  INVCALC_LOAD_PINNED=1 exec taskset -c "$LOAD_CPUS" bash "$0" "$@"
fi
jobs=$(nproc)

bash scripts/deps.sh load
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null

# The suites, by their ctest numbers: every Wine test (label win32) and the real-process ones.
numbers=$(
  {
    ctest --test-dir "$build" -N -L win32
    ctest --test-dir "$build" -N -R \
      '^(desktop\..*|cli\.display|cli\.console_program|calc\..*|packaging\..*|resources\.window_class)$'
  } | sed -n 's/^ *Test *#\([0-9]*\): .*/\1/p' | sort -nu | paste -sd,)

rm -rf "$out"
mkdir -p "$out"
loader=
stop_load() {
  if [ -n "$loader" ]; then
    kill -- "-$loader" 2>/dev/null || true
    wait "$loader" 2>/dev/null || true
  fi
}
trap stop_load EXIT
case $load in
  stress)
    setsid stress-ng --cpu "$jobs" --timeout 0 --quiet >"$out/load.log" 2>&1 &
    loader=$!
    ;;
  build)
    scratch=$out/scratch-build
    setsid bash -c "while :; do rm -rf '$scratch'; cmake -S . -B '$scratch' -G Ninja \
      -DINVCALC_TEST_WINDOWS=OFF >/dev/null && cmake --build '$scratch' -j $jobs >/dev/null; done" \
      >"$out/load.log" 2>&1 &
    loader=$!
    ;;
  none) ;;
  *) echo "load-run.sh: LOAD is stress, build or none, not '$load'" >&2; exit 2 ;;
esac

# Each test of a round's log and how it ended: "NAME Passed", "NAME Failed", "NAME Timeout"...
results() {
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) [.]*[ *]*\([A-Za-z]*\).*/\1 \2/p' "$1"
}

echo "== $rounds rounds on $jobs CPUs, load: $load"
for round in $(seq "$rounds"); do
  log=$out/round-$round.log
  started=$(date +%s)
  ctest --test-dir "$build" -I "0,0,0,$numbers" -j "$jobs" --timeout 900 --output-on-failure >"$log" 2>&1 || true
  failed=$(results "$log" | awk '$2 != "Passed" { print $1 }' | paste -sd' ')
  echo "round $round: $(( $(date +%s) - started )) s${failed:+, failed: $failed}"
done

# A Wine test case counts as its suite, win32; every other test is a suite of its own.
summary=$(
  for log in "$out"/round-*.log; do
    results "$log" |
      awk '
        { suite = ($1 ~ /^win32\./) ? "win32" : $1; runs[suite] = 1
          if ($2 != "Passed") bad[suite] = 1 }
        END { for (s in runs) print s, (s in bad) ? 0 : 1 }'
  done | awk '{ runs[$1]++; passes[$1] += $2 }
              END { for (s in runs) printf "%-32s %d of %d passed\n", s, passes[s], runs[s] }' |
    sort)
echo "== each suite's passes"
echo "$summary"
! grep -qv " \([0-9]*\) of \1 passed$" <<<"$summary"
