#!/usr/bin/env bash
# Shows every ad place of the game the way a player meets it, through the start scene with the ads module and the
# sandbox networks, and writes a screenshot of each, at 1404x1080, 1920x1080 and 2340x1080, in English and Russian:
#   menu-banner        the menu with the house's banner (the networks still loading)
#   menu-banner-admob  the menu after the banner moved up to Admob
#   app-open           Admob's app-open ad on the return to the window
#   interstitial       the interstitial before the study door's passage (Admob)
#   reward             the rewarded ad the hint dialog's Yes brings (Admob)
#   hint               the hint the reward pays for, in the dialog
#   house-*            offline, where the house serves alone: its banner, interstitial and rewarded windows, the hint
#   rate               the menu's rating prompt beside the house's banner
#   loading            the interstitial loading overlay, its bar half full
#   loading-close      the same once its bar has run out and its close button came
#   scripts/ads-screenshots.sh OUT_DIR [-- FLAGS...]
# OUT_DIR/PLACE_LANG_WxH.png. FLAGS go to every run. Exit code 0 when every place was shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/hollowhouse"
out="$(mkdir -p "$1" && realpath "$1")"; shift
[[ $# -gt 0 && "$1" == -- ]] && shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
run() {  # NAME SIZE LANG SCRIPT [FLAGS...]
  local name=$1 size=$2 lang=$3 script=$4; shift 4
  rm -rf "$work/data"; mkdir -p "$work/data"
  if ! "$program" --headless --sandbox outside_eea --size "$size" --lang "$lang" --data-dir "$work/data" "$@" \
       --script - <<< "$script" > "$work/out.txt" 2>&1; then
    echo "$name $lang $size: failed"; grep -E '^(-|stdin):[0-9]+:' "$work/out.txt" || tail -5 "$work/out.txt"; status=1
  else
    echo "$name $lang $size: done"
  fi
}
for size in 1404x1080 1920x1080 2340x1080; do
  for lang in en ru; do
    language=0; [[ $lang == ru ]] && language=1
    s="${lang}_${size}.png"
    # A game that was left in the hall with the study door unlocked, in the device's language.
    start="clear-prefs
set-pref NotFirstLaunch 1
set-pref Language $language
set-pref Key1 2
set-pref SavedCameraPositionX -0.5
set-pref SavedCameraPositionY 0.0
until-scene Menu
wait 2s"
    run networks "$size" "$lang" "$start
expect-banner BackFill
screenshot $out/menu-banner_$s
until-log Admob - AppOpen - OnLoaded
until-log Admob - Interstitial - OnLoaded
wait 31s
expect-banner Admob
screenshot $out/menu-banner-admob_$s
app-state background
wait 1s
app-state foreground
until-ad appOpen 2
wait 1s
screenshot $out/app-open_$s
close-ad
wait 1s
tap Continue
until-scene Level1 3
wait 5
tap Hall/Room3
until-ad interstitial 2
wait 1s
screenshot $out/interstitial_$s
close-ad
wait 2s
tap Study/HintButton
wait 30
tap YesButton
until-ad reward 2
wait 1s
screenshot $out/reward_$s
close-ad
wait 1s
expect-visible HintImage
screenshot $out/hint_$s
quit" "$@"
    run house "$size" "$lang" "${start/set-pref Key1 2/set-pref Key1 2
set-pref AllowRateNextLaunch 1}
expect-visible RateWindow
screenshot $out/rate_$s
tap RateLater
expect-banner BackFill
screenshot $out/house-banner_$s
tap Continue
until-scene Level1 3
wait 5
tap Hall/Room3
until-ad interstitial 2
wait 1s
screenshot $out/house-interstitial_$s
close-ad
wait 2s
tap Study/HintButton
wait 30
tap YesButton
until-ad reward 2
wait 1s
screenshot $out/house-reward_$s
close-ad 15
wait 1s
expect-visible HintImage
screenshot $out/house-hint_$s
tap HintOKButton
wait 1s
loading-overlay interstitial 4
wait 2s
screenshot $out/loading_$s
until-log loading overlay: interstitial done
wait 2.1s
screenshot $out/loading-close_$s
quit" --offline "$@"
  done
done
exit $status
