#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets (preset "fuzz", Clang) and fuzzes each for a bounded time on a
# scratch copy of its seed corpus, so the committed corpus never grows by itself.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_TARGETS  space-separated subset of: numeric_text solver form_events library_text
# Exits non-zero when a target crashes; the crashing input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-numeric_text solver form_events library_text}
build=build-fuzz
artifacts=$build/artifacts

bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
summary=()
for target in $targets; do
  corpus=$scratch/$target
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  extra=()
  if [ -f tests/fuzz/"$target".dict ]; then
    extra+=(-dict=tests/fuzz/"$target".dict)
  fi
  log=$scratch/$target.log
  echo "== fuzz_$target for ${seconds}s"
  start=$(date +%s)
  rc=0
  "$build"/tests/fuzz/fuzz_"$target" "$corpus" "${extra[@]}" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" >"$log" 2>&1 || rc=$?
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }')
  coverage=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  line="fuzz_$target: ${runs:-?} executions in ${elapsed}s, corpus $files files ($bytes bytes)"
  line="$line, coverage ${coverage:-?} edges"
  if [ "$rc" -ne 0 ]; then
    status=1
    line="$line, FAILED (exit $rc)"
    tail -n 40 "$log"
  fi
  echo "$line"
  summary+=("$line")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$status"
