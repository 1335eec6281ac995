#!/usr/bin/env bash
# Shows the house's scares and its heavier monster the way a player meets them, and the rooms whose lights fail,
# and writes a screenshot of each: the scares' scenario scripts (tests/scenarios/scares/, first runs: the study's,
# the kitchen's, the monster room's, the exit door's scare, each caught as its face is on screen), the monster
# alive and dead, the corridor and the cellar.
#   scripts/fear-screenshots.sh OUT_DIR
# Each at 1404x1080, 1920x1080 and 2340x1080, in English and Russian (OUT_DIR/NAME_LANG_WxH.png).
# Exit code 0 when every run passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/hollowhouse"
out="$(mkdir -p "$1" && realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/monster.hhs" <<'SCRIPT'
set-pref Pistol 1
set-pref ScreamerShown 1
wait 70
tap Stairs/ToRoom5
wait 100
screenshot monster-alive.png
select 0
tap Room5Start/Pistol
wait 60
screenshot monster-dead.png
quit
SCRIPT
cat > "$work/bulbs.hhs" <<'SCRIPT'
set-pref SavedCameraPositionX 59.5
set-pref SavedCameraPositionY 0
wait 200
screenshot corridor.png
tap Corridor/ToCellar
wait 100
screenshot cellar.png
quit
SCRIPT
runs=("Level1 $root/tests/scenarios/scares/scares_first.hhs" "Level2 $root/tests/scenarios/scares/scares2_first.hhs"
      "Level2 $work/monster.hhs" "Level1 $work/bulbs.hhs")
status=0
for run in "${runs[@]}"; do
  read -r scene script <<< "$run"
  for size in 1404x1080 1920x1080 2340x1080; do
    for lang in en ru; do
      rm -rf "$work/data"; mkdir -p "$work/data"
      if ! (cd "$work/data" && "$program" --headless --data-dir . --scene "$scene" --lang "$lang" --size "$size" \
              --script "$script" > log.txt 2>&1); then
        echo "failed: $script at $size in $lang" >&2; cat "$work/data/log.txt" >&2; status=1; continue
      fi
      for shot in "$work"/data/*.png; do
        mv "$shot" "$out/$(basename "$shot" .png)_${lang}_${size}.png"
      done
    done
  done
done
exit $status
