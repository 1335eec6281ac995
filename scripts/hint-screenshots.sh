#!/usr/bin/env bash
# Shows every view's hint the way a player gets it and writes a screenshot of each: the view's hint button, Yes, a
# sandbox rewarded ad watched to its end and closed, then the card in the dialog (for a room with steps, the first
# level of its first step, in words).
#   scripts/hint-screenshots.sh OUT_DIR [VIEW...] [-- FLAGS...]
# Every view with a hint button by default; each view at 1404x1080, 1920x1080 and 2340x1080, in English and
# Russian (OUT_DIR/VIEW_LANG_WxH.png). FLAGS go to every run. Exit code 0 when every card was shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/hollowhouse"
out="$(mkdir -p "$1" && realpath "$1")"; shift
# view: scene, view x, view y (where "Continue" puts the camera)
declare -A views=(
  [Bedroom]="Level1 19.5 0.0" [Hall]="Level1 -0.5 0.0" [Kitchen]="Level1 39.5 0.0" [Corridor]="Level1 59.5 0.0"
  [Bathroom]="Level1 79.5 0.0" [Study]="Level1 99.5 0.0" [Parlour]="Level1 119.5 0.0" [Cellar]="Level1 139.5 0.0"
  [Boiler]="Level1 159.5 0.0" [Stairs]="Level2 139.5 30.0" [Room5Start]="Level2 139.5 0.0" [ExitHall]="Level2 159.5 0.0")
order=(Bedroom Hall Kitchen Corridor Bathroom Study Parlour Cellar Boiler Stairs Room5Start ExitHall)
chosen=()
while [[ $# -gt 0 && "$1" != -- ]]; do
  [[ -n "${views[$1]:-}" ]] || { echo "unknown view $1 (one of: ${order[*]})" >&2; exit 2; }
  chosen+=("$1"); shift
done
[[ $# -gt 0 ]] && shift
[[ ${#chosen[@]} -gt 0 ]] || chosen=("${order[@]}")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for view in "${chosen[@]}"; do
  read -r scene x y <<< "${views[$view]}"
  for size in 1404x1080 1920x1080 2340x1080; do
    for lang in en ru; do
      shot="$out/${view}_${lang}_${size}.png"
      rm -rf "$work/data"; mkdir -p "$work/data"
      # A game that was left in this view and speaks the device's language (the menu would have chosen it). The
      # scare of the monster's room has been seen, so the card is shot over the room and not over the face.
      language=0; [[ $lang == ru ]] && language=1
      script="set-pref Language $language
set-pref SavedCameraPositionX $x
set-pref SavedCameraPositionY $y
set-pref ScreamerShown 1
until-scene $scene
wait 3s
tap $view/HintButton
wait 30
tap YesButton
until-ad reward
close-ad
wait 1s
expect-visible HintImage
screenshot $shot
quit"
      if ! "$program" --headless --with-ads --sandbox outside_eea --scene "$scene" --size "$size" --lang "$lang" \
           --data-dir "$work/data" "$@" --script - <<< "$script" > "$work/out.txt" 2>&1; then
        echo "$view $lang $size: failed"; tail -5 "$work/out.txt"; status=1
      else
        echo "$shot"
      fi
    done
  done
done
exit $status
