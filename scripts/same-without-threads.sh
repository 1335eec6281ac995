#!/usr/bin/env bash
# Plays the headless walkthroughs (without and with the ads module, English and Russian) with the threaded build
# and with the build whose background work runs as main-thread jobs (the nothreads preset, as in the browser), and
# checks that both give the same log, the same store digest and the same screenshots pixel for pixel.
#   scripts/same-without-threads.sh [THREADED_PROGRAM [UNTHREADED_PROGRAM]] [FLAGS...]
# The programs default to build/hollowhouse and build-nothreads/hollowhouse (built here when missing); FLAGS
# (e.g. --size 2340x1080) go to every run. Exit code 0 when everything is the same.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
threaded="$root/build/hollowhouse"
unthreaded="$root/build-nothreads/hollowhouse"
if [[ $# -gt 0 && "$1" != --* ]]; then threaded="$(realpath "$1")"; shift; fi
if [[ $# -gt 0 && "$1" != --* ]]; then unthreaded="$(realpath "$1")"; shift; fi
if [[ ! -x "$unthreaded" ]]; then
  (cd "$root" && cmake --preset nothreads >/dev/null && cmake --build build-nothreads -j8 --target hollowhouse)
fi
pngdiff="$root/build/pngdiff"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for script in walkthrough walkthrough_ru walkthrough_ads walkthrough_ru_ads; do
  for side in threaded unthreaded; do
    program="$threaded"; [[ $side == unthreaded ]] && program="$unthreaded"
    dir="$work/$script-$side"
    mkdir -p "$dir"
    # What an earlier run left (the ads walkthroughs' player agreed to the consent form before).
    [[ -d "$root/tests/scenarios/data/$script" ]] && cp -r "$root/tests/scenarios/data/$script/." "$dir/"
    flags="$(head -1 "$root/tests/scenarios/$script.hhs" | sed -n 's/^#!//p')"
    # shellcheck disable=SC2086
    (cd "$dir" && "$program" --headless --data-dir "$dir" $flags "$@" --script "$root/tests/scenarios/$script.hhs" \
       > "$dir/out.txt" 2>&1) || { echo "$script: $side run failed"; tail -5 "$dir/out.txt"; status=1; }
  done
  echo "== $script"
  # The log names the data folder of its run: the same line in both once that is taken out.
  if ! diff <(sed "s|$work/$script-threaded|DATA|g" "$work/$script-threaded/out.txt") \
            <(sed "s|$work/$script-unthreaded|DATA|g" "$work/$script-unthreaded/out.txt") > "$work/log.diff"; then
    echo "logs differ:"; head -20 "$work/log.diff"; status=1
  fi
  grep -q '^store digest' "$work/$script-threaded/out.txt" || { echo "no store digest"; status=1; }
  "$pngdiff" "$work/$script-threaded" "$work/$script-unthreaded" | grep -v '^same' || status=1
done
[[ $status == 0 ]] && echo "same logs, store digests and screenshots with and without threads"
exit $status
