#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the calculator (startup_form) and a plain Qt window with the same eight controls, fonts
# and size (startup_plain) alternately and compares the median time to the shown window and the
# resident memory then.
#
# Usage: startup_compare.sh [-n RUNS] [-d DISPLAY | -x] [BIN_DIR]
#   -n RUNS     runs of each program (default 20), after one discarded warm-up run each
#   -d DISPLAY  an X display to use (e.g. :99 of an Xvfb); default: Qt's offscreen platform
#   -x          a private Xvfb with openbox, started and stopped by the script
#   BIN_DIR     where the two programs are (default: build-release/bench of this checkout)
set -euo pipefail

readonly time_goal=1.05
readonly memory_goal=1.03
runs=20
display=""
private_x=""
while getopts "n:d:xh" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    d) display="$OPTARG" ;;
    x) private_x=1 ;;
    *) sed -n '5,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
bin_dir="${1:-$(cd "$(dirname "$0")/.." && pwd)/build-release/bench}"

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "startup_compare: RUNS must be a positive number" >&2
  exit 2
fi
for program in startup_form startup_plain; do
  if [ ! -x "$bin_dir/$program" ]; then
    echo "startup_compare: $bin_dir/$program not found; build the bench targets first" >&2
    exit 2
  fi
done

errors="$(mktemp)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$errors"
}
trap cleanup EXIT

if [ -n "$private_x" ]; then
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 10 -u "$fd" number || { echo "startup_compare: Xvfb did not start" >&2; exit 1; }
  display=":$number"
  DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi

# Both programs see the same display.
if [ -n "$display" ]; then
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
else
  unset DISPLAY WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=offscreen
fi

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
measure startup_plain >/dev/null

form_ms=() form_kib=() form_anon=() form_main=()
plain_ms=() plain_kib=() plain_anon=() plain_main=()
record() {
  local line
  line="$(measure "$1")"
  if [ "$1" = startup_form ]; then
    form_ms+=("$(field startup_ms "$line")")
    form_kib+=("$(field rss_kib "$line")")
    form_anon+=("$(field anon_kib "$line")")
    form_main+=("$(field main_ms "$line")")
  else
    plain_ms+=("$(field startup_ms "$line")")
    plain_kib+=("$(field rss_kib "$line")")
    plain_anon+=("$(field anon_kib "$line")")
    plain_main+=("$(field main_ms "$line")")
  fi
}
# Alternating, and in the other order every second round, so that drift hits both alike.
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    record startup_form
    record startup_plain
  else
    record startup_plain
    record startup_form
  fi
done

fm="$(median "${form_ms[@]}")"
fk="$(median "${form_kib[@]}")"
fa="$(median "${form_anon[@]}")"
fe="$(median "${form_main[@]}")"
mm="$(median "${plain_ms[@]}")"
mk="$(median "${plain_kib[@]}")"
ma="$(median "${plain_anon[@]}")"
me="$(median "${plain_main[@]}")"

echo "runs=$runs platform=$QT_QPA_PLATFORM${display:+ display=$display} nproc=$(nproc)"
echo "medians     startup_ms  rss_kib  anon_kib  exec_to_main_ms"
printf 'form        %10.2f  %7d  %8d  %15.2f\n' "$fm" "$fk" "$fa" "$fe"
printf 'plain       %10.2f  %7d  %8d  %15.2f\n' "$mm" "$mk" "$ma" "$me"
awk -v fm="$fm" -v mm="$mm" -v fk="$fk" -v mk="$mk" -v tg="$time_goal" -v mg="$memory_goal" '
BEGIN {
  t = fm / mm; m = fk / mk
  printf "ratio form/plain: time %.3f (goal <= %.2f: %s), memory %.3f (goal <= %.2f: %s)\n",
         t, tg, (t <= tg ? "met" : "MISSED"), m, mg, (m <= mg ? "met" : "MISSED")
}'
