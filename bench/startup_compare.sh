#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the calculator (startup_form) and a bare window of the same size (startup_minimal)
# alternately and compares the median time to the shown window and the resident memory then.
#
# Usage: startup_compare.sh [-n RUNS] [-d DISPLAY] [BIN_DIR]
#   -n RUNS     runs of each program (default 20), after one discarded warm-up run each
#   -d DISPLAY  an X display to use (e.g. :99 of an Xvfb); default: Qt's offscreen platform
#   BIN_DIR     where the two programs are (default: build-bench/bench of this checkout)
set -euo pipefail

readonly goal_ratio=1.2
runs=20
display=""
while getopts "n:d:h" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    d) display="$OPTARG" ;;
    *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build-bench/bench}"

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "startup_compare: RUNS must be a positive number" >&2
  exit 2
fi
for program in startup_form startup_minimal; do
  if [ ! -x "$bin_dir/$program" ]; then
    echo "startup_compare: $bin_dir/$program not found; build the bench targets first" >&2
    exit 2
  fi
done

# Both programs see the same display.
if [ -n "$display" ]; then
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
else
  unset DISPLAY WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=offscreen
fi

errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT

# Prints the program's "startup_ms=… rss_kib=…" line; stops the script if the program fails.
measure() {
  local line
  if ! line="$("$bin_dir/$1" 2>"$errors")" || [[ "$line" != startup_ms=* ]]; then
    echo "startup_compare: $1 failed:" >&2
    cat "$errors" >&2
    exit 1
  fi
  echo "$line"
}

# Value of KEY=... in a measurement line.
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the page cache for both, so that the first measured run is not the one that reads the disk.
measure startup_form >/dev/null
measure startup_minimal >/dev/null

form_ms=() form_kib=() form_anon=() form_main=()
minimal_ms=() minimal_kib=() minimal_anon=() minimal_main=()
record() {
  local line
  line="$(measure "$1")"
  if [ "$1" = startup_form ]; then
    form_ms+=("$(field startup_ms "$line")")
    form_kib+=("$(field rss_kib "$line")")
    form_anon+=("$(field anon_kib "$line")")
    form_main+=("$(field main_ms "$line")")
  else
    minimal_ms+=("$(field startup_ms "$line")")
    minimal_kib+=("$(field rss_kib "$line")")
    minimal_anon+=("$(field anon_kib "$line")")
    minimal_main+=("$(field main_ms "$line")")
  fi
}
# Alternating, and in the other order every second round, so that drift hits both alike.
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    record startup_form
    record startup_minimal
  else
    record startup_minimal
    record startup_form
  fi
done

fm="$(median "${form_ms[@]}")"
fk="$(median "${form_kib[@]}")"
fa="$(median "${form_anon[@]}")"
fe="$(median "${form_main[@]}")"
mm="$(median "${minimal_ms[@]}")"
mk="$(median "${minimal_kib[@]}")"
ma="$(median "${minimal_anon[@]}")"
me="$(median "${minimal_main[@]}")"

echo "runs=$runs platform=$QT_QPA_PLATFORM${display:+ display=$display} nproc=$(nproc)"
echo "medians     startup_ms  rss_kib  anon_kib  exec_to_main_ms"
printf 'form        %10.2f  %7d  %8d  %15.2f\n' "$fm" "$fk" "$fa" "$fe"
printf 'minimal     %10.2f  %7d  %8d  %15.2f\n' "$mm" "$mk" "$ma" "$me"
awk -v fm="$fm" -v mm="$mm" -v fk="$fk" -v mk="$mk" -v goal="$goal_ratio" 'BEGIN {
  t = fm / mm; m = fk / mk
  printf "ratio form/minimal: time %.2f (goal <= %.1f: %s), memory %.2f (goal <= %.1f: %s)\n",
         t, goal, (t <= goal ? "met" : "MISSED"), m, goal, (m <= goal ? "met" : "MISSED")
}'
