#!/usr/bin/env bash
# Builds Release and prints every speed and memory figure of the game, each measured in this one run, the two
# sides of every pair alternating run by run, each line with its min / median / max and what it compares:
#   start-up        whole process to the first drawn and written menu frame, game / bare program (StartupBench)
#   walkthrough     game seconds per wall second: without screenshots, with the shipped ones and the pictures an
#                   earlier run kept, and the same on an empty cache
#   memory          peak at the keypad view, game / bare program drawing the very same frame
#   busy view       frame time at the keypad view in a window (SDL's dummy driver), game (logic and drawing) / bare
#                   program (drawing the same frame with the same renderer)
#   real window     on a virtual X display (Xvfb): the first menu frame shown, whole process, game / bare; the busy
#                   keypad view's CPU time a frame, game / bare
# Every pair that draws checks that both sides drew the same frame (pixel-identical screenshots), or the run fails.
# Runs keep their pictures in cache folders of their own, never the user's.
# Usage: bench/run.sh [ROUNDS]   (default 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHH_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j8 --target hollowhouse BareDraw StartupBench RenderBench pngdiff > /dev/null
game="$build/hollowhouse"
bare="$build/bench/BareDraw"
pngdiff="$build/pngdiff"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
walk="$root/tests/scenarios/walkthrough.hhs"
cd "$work"
echo "machine load at the start: $(uptime | sed 's/.*load average: //') (1, 5, 15 min; $(nproc) cores)"

stats() { sort -g | awk '{a[NR]=$1} END {m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2;
  printf "%s / %s / %s", a[1], m, a[NR]}'; }  # min / median / max
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
field() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }  # the number after a word of a stats line
now() { date +%s.%N; }
ratio() { echo "$1 / $2" | bc -l | cut -c1-5; }
# Fails the run when two screenshots that must show one frame differ.
same_frame() {
  "$pngdiff" --colour-only "$1" "$2" > /dev/null 2>&1 && return 0
  echo "FAILED: $3: the two sides drew different frames ($1, $2)"; exit 1
}

# Scripts: the walkthrough without screenshots; up to the keypad view with its one screenshot (and a draw list).
grep -v '^screenshot' "$walk" > noshots.hhs
keypad_line=$(grep -n '^screenshot walkthrough-17-keypad.png' "$walk" | cut -d: -f1)
head -n "$keypad_line" "$walk" | grep -v '^screenshot' > keypad.hhs
printf 'screenshot keypad.png\ndraw-list keypad.txt\nquit\n' >> keypad.hhs
# Back at the keypad view through the menu (rating prompt put off, Continue), to stay 300 frames (then its last
# frame as a screenshot and a draw list) or to leave at once.
printf 'wait 30\ntap RateLater\nwait 10\ntap Continue\nwait 90\nwait 300\nscreenshot window.png\ndraw-list window.txt\nquit\n' > stay.hhs
printf 'wait 30\ntap RateLater\nwait 10\ntap Continue\nwait 90\nquit\n' > leave.hhs
# The menu scene alone: no ads module, so no consent form in any run.
run_game() { "$game" --headless --scene Menu --lang en --stats "$@" 2>/dev/null; }

echo "== start-up to the first drawn menu frame (StartupBench, $rounds rounds)"
"$build/bench/StartupBench" --rounds "$rounds" --program "$game" --bare "$bare"

echo "== walkthrough, game seconds per wall second ($rounds rounds, min / median / max)"
mkdir -p data-ns data-shots data-cold
(cd data-shots && run_game --data-dir . --cache-dir ./cache --script "$walk" > /dev/null)  # keeps the pictures
for _ in $(seq "$rounds"); do
  run_game --data-dir data-ns --cache-dir data-ns/cache --script noshots.hhs | field ratio >> ns.txt
  rm -rf data-cold && mkdir data-cold
  (cd data-cold && run_game --data-dir . --cache-dir ./cache --script "$walk" | field ratio) >> cold.txt
  (cd data-shots && run_game --data-dir . --cache-dir ./cache --script "$walk" | field ratio) >> shots.txt
done
echo "without screenshots (pictures kept):               $(stats < ns.txt) x   (goal >= 2000)"
echo "shipped screenshots, pictures kept from last run:  $(stats < shots.txt) x   (goal >= 400)"
echo "shipped screenshots, first run (empty cache):      $(stats < cold.txt) x   (goal >= 150)"

echo "== peak memory at the keypad view ($rounds rounds, min / median / max)"
# Headless: the walk to the keypad and one screenshot there; the bare program draws the draw list of that frame.
# The walk also saves the game there, so the window runs below come back to the keypad's room through the menu's
# Continue and draw every frame (SDL's dummy video driver, real time); the bare program then draws the window
# run's last frame, from its draw list, for as many frames in a window of its own.
mkdir -p data
win() { (cd data && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --scene Menu --lang en --stats --data-dir . \
  --cache-dir ./cache --script "$1" 2>/dev/null) || true; }
for _ in $(seq "$rounds"); do
  (cd data && run_game --data-dir . --cache-dir ./cache --script ../keypad.hhs | field peak) >> mem-game.txt || true
  (cd data && "$bare" keypad.txt --png bare.png | field peak) >> mem-bare.txt
  same_frame data/keypad.png data/bare.png "headless keypad view"
  win ../stay.hhs >> busy.txt
  win ../leave.hhs >> idle.txt
  (cd data && SDL_VIDEODRIVER=dummy "$bare" window.txt --window --frames 300 --png bare-window.png) >> bare-busy.txt
  same_frame data/window.png data/bare-window.png "keypad view in a window"
done
hg=$(median < mem-game.txt); hb=$(median < mem-bare.txt)
wg=$(field peak < busy.txt | median); wb=$(field peak < bare-busy.txt | median)
echo "every frame drawn (window), game / bare:  game $(field peak < busy.txt | stats) MiB, bare $(field peak < bare-busy.txt | stats) MiB, median ratio $(ratio "$wg" "$wb") x   (goal <= 1.5; same frame)"
echo "headless, one screenshot, game / bare:    game $(stats < mem-game.txt) MiB, bare $(stats < mem-bare.txt) MiB, median ratio $(ratio "$hg" "$hb") x   (goal <= 1.3; same frame)"

echo "== busy house view (the keypad view) in a window, frame time ($rounds rounds, min / median / max)"
# The game's frame (logic and drawing): a run that stays 300 frames at the view minus one that leaves at once.
paste <(field wall < busy.txt) <(field frames < busy.txt) <(field wall < idle.txt) <(field frames < idle.txt) |
  awk '{printf "%.3f\n", ($1 - $3) / ($2 - $4) * 1000}' > frame-game.txt
field frame < bare-busy.txt | awk '{printf "%.3f\n", $1 * 1000}' > frame-bare.txt
paste frame-game.txt frame-bare.txt | awk '{printf "%.3f\n", $1 / $2}' > frame-ratio.txt
echo "game (logic and drawing) / bare (drawing), same frame, same renderer: game $(stats < frame-game.txt) ms, bare $(stats < frame-bare.txt) ms, ratio $(stats < frame-ratio.txt) x   (goal <= 1.05)"

echo "== a real window on a virtual X display (Xvfb, no GPU), $rounds rounds, min / median / max"
if command -v Xvfb > /dev/null; then
  exec {xfd}< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2> /dev/null)
  xvfb=$!
  trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
  read -r -t 20 number <&"$xfd"
  # Whole process to the first menu frame shown in the window and written, with the pictures kept (the game's cache,
  # which the bare program reads as the game does).
  printf 'wait 1\nscreenshot xmenu.png\ndraw-list xmenu.txt\nquit\n' > xmenu.hhs
  mkdir -p xdata
  xgame() { (cd xdata && DISPLAY=":$number" SDL_AUDIODRIVER=dummy "$game" --scene Menu --lang en --data-dir . \
    --cache-dir ./cache --script "$@" > /dev/null 2>&1); }
  xgame ../xmenu.hhs  # keeps the pictures and writes the frame's draw list
  cpu_of() { awk '/^cpu/ {print $2 + $3}' "$1"; }
  for _ in $(seq "$rounds"); do
    t0=$(now); xgame ../xmenu.hhs; t1=$(now)
    (cd xdata && DISPLAY=":$number" "$bare" xmenu.txt --window --png xbare.png --kept ./cache/pictures > /dev/null); t2=$(now)
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) * 1000}' >> xstart-game.txt
    awk -v a="$t1" -v b="$t2" 'BEGIN {printf "%.1f\n", (b - a) * 1000}' >> xstart-bare.txt
    same_frame xdata/xmenu.png xdata/xbare.png "first menu frame in a real window"
  done
  paste xstart-game.txt xstart-bare.txt | awk '{printf "%.3f\n", $1 / $2}' > xstart-ratio.txt
  echo "first menu frame shown (whole process, pictures kept), game / bare: game $(stats < xstart-game.txt) ms, bare $(stats < xstart-bare.txt) ms, ratio $(stats < xstart-ratio.txt) x   (goal <= 1.1)"
  # The busy keypad view: the window keeps to the display's rate, so the figure is CPU time a frame: the game's run
  # that stays 300 frames minus the one that leaves at once, against the bare program's 300 frames minus 1.
  for _ in $(seq "$rounds"); do
    for script in stay leave; do
      (cd data && DISPLAY=":$number" SDL_AUDIODRIVER=dummy /usr/bin/time -f "cpu %U %S" "$game" --scene Menu --lang en \
        --stats --data-dir . --cache-dir ./cache --script ../$script.hhs 2> ../x$script.time | field frames) > x$script.frames
    done
    (cd data && DISPLAY=":$number" /usr/bin/time -f "cpu %U %S" "$bare" window.txt --window --frames 300 \
      --png bare-xwindow.png 2> ../xbare300.time > /dev/null)
    (cd data && DISPLAY=":$number" /usr/bin/time -f "cpu %U %S" "$bare" window.txt --window --frames 1 \
      2> ../xbare1.time > /dev/null)
    same_frame data/window.png data/bare-xwindow.png "keypad view in a real window"
    awk -v a="$(cpu_of xstay.time)" -v b="$(cpu_of xleave.time)" -v fa="$(cat xstay.frames)" -v fb="$(cat xleave.frames)" \
      'BEGIN {printf "%.3f\n", (a - b) / (fa - fb) * 1000}' >> xbusy-game.txt
    awk -v a="$(cpu_of xbare300.time)" -v b="$(cpu_of xbare1.time)" 'BEGIN {printf "%.3f\n", (a - b) / 299 * 1000}' >> xbusy-bare.txt
  done
  paste xbusy-game.txt xbusy-bare.txt | awk '{printf "%.3f\n", $1 / $2}' > xbusy-ratio.txt
  echo "busy keypad view, CPU a frame, game (logic and drawing) / bare (drawing), same frame, same renderer: game $(stats < xbusy-game.txt) ms, bare $(stats < xbusy-bare.txt) ms, ratio $(stats < xbusy-ratio.txt) x   (goal <= 1.05)"
else
  echo "skipped: no Xvfb"
fi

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
echo "  (the module's own start work alone; the start-up goal is StartupBench's whole-process line at the top)"
echo "machine load at the end: $(uptime | sed 's/.*load average: //')"
