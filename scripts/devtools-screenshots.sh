#!/usr/bin/env bash
# Screenshots of the testers' tools as a tester reaches them in the menu of a developer build: the tool bar, the
# General, Ads and Consent panels (the Ads one after a forced interstitial, with a forced banner up and the
# waterfall exported), the stand-in ad windows (interstitial and rewarded while their bars fill, the banner), and
# the "More games" list with its icons, closed and with a game's panel open.
#   scripts/devtools-screenshots.sh OUT_DIR [-- FLAGS...]
# Each at 1404x1080, 1920x1080 and 2340x1080, in English and Russian (OUT_DIR/SHOT_LANG_WxH.png). FLAGS go to every
# run. Exit code 0 when every run made all its pictures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/hollowhouse"
out="$(mkdir -p "$1" && realpath "$1")"; shift
[[ $# -gt 0 && "$1" == -- ]] && shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
panel=CheatService/Canvas/Panels
status=0
for size in 1404x1080 1920x1080 2340x1080; do
  for lang in en ru; do
    shot() { echo "screenshot $out/${1}_${lang}_${size}.png"; }
    rm -rf "$work/data"; mkdir -p "$work/data"
    language=0; [[ $lang == ru ]] && language=1
    script="set-pref Language $language
until-scene Menu
until-log AdmobConsentManager - ShowConsentForm
wait 2
tap ConsentAgree
wait 1s
tap OpenToolBar
wait 30
$(shot toolbar)
tap BtnCheatTool_General
wait 30
$(shot general)
tap $panel/GeneralCheatPanel/Close
wait 2
tap OpenToolBar
wait 2
tap BtnCheatTool_Ads
wait 1s
tap AdsBtn_Interstitial_Yandex
until-ad interstitial
close-ad
wait 1s
tap AdsBtn_Banner_EngineAds
wait 1s
tap $panel/AdsCheatPanel/Waterfall/Export
wait 1s
$(shot ads)
tap AdsBtn_Banner_EngineAds
wait 1s
tap $panel/AdsCheatPanel/Close
wait 2
tap OpenToolBar
wait 2
tap BtnCheatTool_Consent
wait 1s
$(shot consent)
tap $panel/ConsentCheatPanel/Close
wait 2
editor-ad interstitial
wait 0.4s
$(shot editor_interstitial)
wait 1s
tap EditorAds/EditorAdsCanvas/EditorInterstitial/Panel/Close
wait 2
editor-ad reward
wait 1s
$(shot editor_reward)
tap EditorAds/EditorAdsCanvas/EditorReward/Panel/Skip
wait 2
editor-ad banner
wait 1s
$(shot editor_banner)
editor-ad hide-banner
wait 2
tap MoreGames
wait 3s
expect-log CrossLinks - window opened (3 games)
$(shot more_games)
tap Canvas/CrossLinks/GamesWindow/List/Content/CrossElement#1/Icon
wait 1s
$(shot more_games_open)
quit"
    if ! "$program" --headless --debug-build --cross-links shipped --size "$size" --lang "$lang" \
         --data-dir "$work/data" "$@" --script - <<< "$script" > "$work/out.txt" 2>&1; then
      echo "$lang $size: failed"; tail -5 "$work/out.txt"; status=1
    else
      echo "$lang $size: $(grep -c '^screenshot' <<< "$script") pictures"
    fi
  done
done
exit $status
