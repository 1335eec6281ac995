#!/usr/bin/env bash
# Builds Release and prints every speed and memory ratio of the game against a bare SDL program (bench/bare), each
# measured in this one run, the two programs alternating:
#   start-up        whole process to the first drawn and written menu frame, game / bare (cold: no kept pictures)
#   walkthrough     game seconds per wall second, without screenshots and with the shipped one per step
#   memory          peak in the keypad's room with every frame drawn (window on SDL's dummy driver, reached by the
#                   menu's Continue), and headless with one screenshot there after the walk, game / bare holding
#                   the same textures on screen
#   busy view       frame time at the keypad view, game (whole frame: logic and drawing) / bare (drawing)
# Usage: bench/run.sh [ROUNDS]   (default 5; medians are printed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHH_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j8 --target hollowhouse BareDraw StartupBench RenderBench > /dev/null
game="$build/hollowhouse"
bare="$build/bench/BareDraw"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
walk="$root/tests/scenarios/walkthrough.hhs"
cd "$work"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
field() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }  # the number after a word of a stats line
now() { date +%s.%N; }

# Scripts: the walkthrough without screenshots; up to the keypad view with its one screenshot (and a draw list).
grep -v '^screenshot' "$walk" > noshots.hhs
keypad_line=$(grep -n '^screenshot walkthrough-17-keypad.png' "$walk" | cut -d: -f1)
head -n "$keypad_line" "$walk" | grep -v '^screenshot' > keypad.hhs
printf 'screenshot keypad.png\ndraw-list keypad.txt\nquit\n' >> keypad.hhs
# Back at the keypad view through the menu (rating prompt put off, Continue), to stay 300 frames or to leave.
printf 'wait 30\ntap RateLater\nwait 10\ntap Continue\nwait 90\nwait 300\nquit\n' > stay.hhs
printf 'wait 30\ntap RateLater\nwait 10\ntap Continue\nwait 90\nquit\n' > leave.hhs
printf 'wait 1\nscreenshot menu.png\ndraw-list menu.txt\nquit\n' > menu.hhs
run_game() { "$game" --headless --scene Menu --lang en --stats "$@" 2>/dev/null; }

echo "== start-up to the first drawn menu frame (StartupBench, $rounds rounds)"
"$build/bench/StartupBench" --rounds "$rounds" --program "$game" --bare "$bare"

echo "== walkthrough, game seconds per wall second ($rounds rounds)"
mkdir -p data-ns data-shots data-cold
for _ in $(seq "$rounds"); do
  run_game --data-dir data-ns --script noshots.hhs | field ratio >> ns.txt
  rm -rf data-cold && mkdir data-cold
  (cd data-cold && run_game --data-dir . --script "$walk" | field ratio) >> cold.txt
  (cd data-shots && run_game --data-dir . --script "$walk" | field ratio) >> shots.txt
done
echo "without screenshots:                  $(median < ns.txt) x   (goal >= 1000)"
echo "shipped, pictures kept from last run: $(median < shots.txt) x   (goal >= 250)"
echo "shipped, first run (nothing kept):    $(median < cold.txt) x"

echo "== peak memory at the keypad view ($rounds rounds)"
# Headless: the walk to the keypad and one screenshot there. It also saves the game there, so the window runs
# below come back to the keypad's room through the menu's Continue and draw every frame (SDL's dummy video driver,
# real time, software renderer).
mkdir -p data
win() { (cd data && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --lang en --stats --data-dir . --script "$1" 2>/dev/null) || true; }
for _ in $(seq "$rounds"); do
  (cd data && run_game --data-dir . --script ../keypad.hhs | field peak) >> mem-game.txt || true
  (cd data && "$bare" keypad.txt --png bare.png | field peak) >> mem-bare.txt
  win ../stay.hhs >> busy.txt
  win ../leave.hhs >> idle.txt
  (cd data && SDL_VIDEODRIVER=dummy "$bare" keypad.txt --window --frames 300) >> bare-busy.txt
done
"$root/build/pngdiff" --colour-only data/keypad.png data/bare.png > /dev/null 2>&1 && same="same pixels" || same="pixels differ or not compared"
ratio() { echo "$1 / $2" | bc -l | cut -c1-5; }
hg=$(median < mem-game.txt); hb=$(median < mem-bare.txt)
wg=$(field peak < busy.txt | median); wb=$(field peak < bare-busy.txt | median)
echo "every frame drawn (window): game $wg MiB, bare $wb MiB, ratio $(ratio "$wg" "$wb") x   (goal <= 1.5)"
echo "headless, one screenshot:   game $hg MiB, bare $hb MiB, ratio $(ratio "$hg" "$hb") x   (goal <= 1.3; $same)"

echo "== busy house view (the keypad view), frame time"
# The game's frame (logic and drawing): a run that stays 300 frames at the view minus one that leaves at once.
paste <(field wall < busy.txt) <(field frames < busy.txt) <(field wall < idle.txt) <(field frames < idle.txt) |
  awk '{print ($1 - $3) / ($2 - $4) * 1000}' > frame-game.txt
field frame < bare-busy.txt | awk '{print $1 * 1000}' > frame-bare.txt
fg=$(median < frame-game.txt); fb=$(median < frame-bare.txt)
echo "game $fg ms, bare $fb ms, ratio $(ratio "$fg" "$fb") x"

echo "== synthetic scene (RenderBench)"
"$build/bench/RenderBench"

"$root/bench/walkthrough_ads.sh" "$rounds"

echo "== the ads module: cost per frame (AdsFrameBench) and start-up in the process (RemotePriorityBench)"
# The menu's frame with the module as the start scene starts it, a banner up and the interstitial, rewarded and
# app-open ads loaded, against the same frame without the module (each case in processes of its own); then, inside
# one process, the start to the first menu frame through the start scene with the whole module (stand-in SDKs)
# against the menu alone (30 starts each; the SDKs come up once per process, as in the program).
cmake --build "$build" -j8 --target AdsFrameBench RemotePriorityBench > /dev/null
"$build/bench/AdsFrameBench"
starts="$("$build/bench/RemotePriorityBench" --benchmark_filter=StartToFirstMenuFrame --benchmark_format=csv 2>/dev/null)"
s0=$(echo "$starts" | awk -F, '/^"BM_StartToFirstMenuFrame\//{print $3}')
s1=$(echo "$starts" | awk -F, '/^"BM_StartToFirstMenuFrameWithModule\//{print $3}')
echo "start to first menu frame in the process: without the module $s0 ms, with it $s1 ms, ratio $(ratio "$s1" "$s0") x"
echo "  (the module's own start work alone; the start-up goal of 1.3 is StartupBench's whole-process line at the top)"
