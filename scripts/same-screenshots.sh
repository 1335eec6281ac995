#!/usr/bin/env bash
# Plays the walkthroughs with two builds of the game and compares their screenshots pixel by pixel and their
# store digests, for changes that must not alter what the player sees. The after build plays twice on one data
# folder, so what a first run keeps for the next (rasterised pictures) is compared too.
#   scripts/same-screenshots.sh BEFORE_PROGRAM [AFTER_PROGRAM] [FLAGS...]
# AFTER_PROGRAM defaults to this tree's build/hollowhouse; FLAGS (e.g. --size 2340x1080) go to both runs.
# Exit code 0 when every screenshot and digest is the same.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
before="$(realpath "$1")"; shift
after="$root/build/hollowhouse"
if [[ $# -gt 0 && "$1" != --* ]]; then after="$(realpath "$1")"; shift; fi
pngdiff="$root/build/pngdiff"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for script in walkthrough walkthrough_ru; do
  # "again" plays the after build a second time on the same data folder, with what the first run kept.
  for side in before after again; do
    program="$before"; [[ $side != before ]] && program="$after"
    dir="$work/$script-$side"
    [[ $side == again ]] && { cp -r "$work/$script-after" "$dir"; rm -f "$dir"/*.png "$dir/out.txt"; }
    mkdir -p "$dir"
    flags="$(head -1 "$root/tests/scenarios/$script.hhs" | sed -n 's/^#!//p')"
    # Each run keeps its pictures beside its data folder, so "again" reads what "after" kept, and no run reads the
    # user's own cache.
    # shellcheck disable=SC2086
    (cd "$dir" && XDG_CACHE_HOME="$dir/cache-home" "$program" --headless --data-dir "$dir" $flags "$@" --script "$root/tests/scenarios/$script.hhs" \
       > "$dir/out.txt" 2>&1) || { echo "$script: $side run failed"; cat "$dir/out.txt"; status=1; }
  done
  for side in after again; do
    echo "== $script ($side)"
    # Colours only: the screen is opaque, and older builds wrote stray alpha into their screenshots.
    "$pngdiff" --colour-only "$work/$script-before" "$work/$script-$side" | grep -v '^same' || status=1
    if ! diff <(grep '^store digest' "$work/$script-before/out.txt") <(grep '^store digest' "$work/$script-$side/out.txt"); then
      echo "store digests differ"; status=1
    fi
  done
done
[[ $status == 0 ]] && echo "all screenshots and digests identical"
exit $status
