#!/usr/bin/env bash
# Fuzzes the readers of outside input for a while: builds the "fuzz" preset (clang, address + undefined
# sanitizers) and runs every fuzz target (or the named ones) side by side for SECONDS each (default 600).
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. bash scripts/fuzz.sh 600 SceneFile JsonReader
# New inputs collect in build-fuzz/fuzz/long/TARGET/corpus; a failing input is left there as crash-*, leak-* or
# timeout-*. It prints one line per target and exits non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
scripts/install-deps.sh
scripts/build.sh fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*Fuzz.cpp; do n="$(basename "$f" .cpp)"; targets+=("${n%Fuzz}"); done
fi
pids=()
for t in "${targets[@]}"; do
  work="build-fuzz/fuzz/long/$t"
  mkdir -p "$work/corpus"
  dirs=("$work/corpus" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  "build-fuzz/fuzz/${t}Fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "${dirs[@]}" >"$work/log.txt" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="build-fuzz/fuzz/long/$t/log.txt"
  if wait "${pids[$i]}"; then result="clean"; else result="FAILED (see $log)"; failed=1; fi
  runs="$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')"
  cov="$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -o 'cov: [0-9]*' || true)"
  echo "$t: $result, ${runs:-?} inputs in ${seconds} s, ${cov:-cov: ?}"
done
exit $failed
