#!/usr/bin/env bash
# The start of the game played as a player plays it, in a real window on a virtual X display (Xvfb) by real mouse
# clicks (xdotool): the consent form answered, "New game", the comic tapped through, the first room reached. The
# game runs a script that only watches: it lists where the buttons are (dump), waits for each scene, checks the
# first room and ends the run. The display's own picture of the window is kept as window.png in OUT_DIR.
#   tests/window/play_start.sh PROGRAM OUT_DIR
# Exit code 0 when the room was reached; 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
program="$(realpath -e "$1")"
out="$(mkdir -p "$2" && realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || { echo "no Xvfb or xdotool: skipped"; exit 77; }
rm -rf "$out"/*
mkdir -p "$out/data" "$out/cache" "$out/fb"
log="$out/game.txt"
width=1280 height=720

# A display of its own: Xvfb picks a free number and says which; its screen is kept as a file in fb/.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${width}x${height}x24" -fbdir "$out/fb" -nolisten tcp 2> "$out/xvfb.txt")
xvfb=$!
read -r -t 20 number <&3 || { echo "Xvfb did not start"; cat "$out/xvfb.txt"; exit 1; }
export DISPLAY=":$number"
game=""
cleanup() {
  local rc=$?
  [[ -n "$game" ]] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  # A failure shows what the game and the display said last.
  if [[ $rc -ne 0 ]]; then
    echo "failed ($rc); the game's last lines:"; tail -15 "$log" 2> /dev/null || true
    tail -5 "$out/xvfb.txt" 2> /dev/null || true
  fi
}
trap cleanup EXIT

cat > "$out/watch.hhs" <<'HHS'
until-scene Menu 120
until-log ShowConsentForm
wait 1s
dump
until-log consent form: the user chose
wait 1s
dump
until-scene Level0 120
wait 1s
dump
until-scene Level1 120
wait 2s
expect-scene Level1
expect-absent ConsentForm
screenshot game.png
wait 5s
quit
HHS
(cd "$out" && SDL_AUDIODRIVER=dummy exec "$program" --size "${width}x${height}" --lang en --data-dir "$out/data" \
   --cache-dir "$out/cache" --script "$out/watch.hhs" > "$log" 2>&1) &
game=$!

# Waits until the game's output holds a line matching $1 ($2 tenths of a second at most, 120 s by default, or until
# the game ends); the last such line.
wait_for() {
  for _ in $(seq "${2:-1200}"); do
    if line=$(grep -E "$1" "$log" | tail -1) && [[ -n "$line" ]]; then echo "$line"; return 0; fi
    kill -0 "$game" 2> /dev/null || break
    sleep 0.1
  done
  echo "never came: $1" >&2
  return 1
}
# Clicks the centre the game's dump gave for the object whose path ends in $1.
click() {
  local line xy
  line=$(wait_for "^tap: (.*/)?$1  \(ui [0-9]+,[0-9]+\)") || return 1
  xy=$(sed -E 's/.*\(ui ([0-9]+),([0-9]+)\).*/\1 \2/' <<< "$line")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $xy click 1
  echo "clicked $1 at $xy"
}

window=""
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name "Hollow House" 2> /dev/null | head -1) || true
  [[ -n "$window" ]] && break
  kill -0 "$game" 2> /dev/null || break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "no window came up"; exit 1; }
# Clicks $1 until the game's output shows $2: on a loaded machine a click may come while the button is still
# fading in and not yet taking taps.
click_until() {
  for _ in $(seq 20); do
    click "$1" || return 1
    wait_for "$2" 50 > /dev/null 2>&1 && return 0
  done
  echo "clicking $1 never gave: $2"; return 1
}
click_until ConsentAgree "consent form: the user chose consent"
click_until Play "^scene loaded: Level0"
# The comic: a tap shows the next panel, the last one goes on to the house. A tap while a panel is still coming
# in may be taken as no tap, so the clicks go on until the house has loaded.
for _ in $(seq 120); do
  grep -q "^scene loaded: Level1" "$log" && break
  click TapCatcher > /dev/null || break
  sleep 0.5
done
wait_for "^scene loaded: Level1" > /dev/null
# The display's picture of the window, once the game has taken its own screenshot of the room (it stays up for a
# few seconds more).
for _ in $(seq 600); do [[ -s "$out/game.png" ]] && break; kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
python3 "$here/xwd_to_png.py" "$out/fb/Xvfb_screen0" "$out/window.png"
rc=0
wait "$game" || rc=$?
game=""
if [[ $rc -ne 0 ]]; then echo "the game ended with $rc:"; tail -20 "$log"; exit 1; fi
python3 "$here/xwd_to_png.py" --check "$out/window.png" || exit 1
# A virtual display has no GPU: its OpenGL draws on the CPU, so the window draws with SDL's software renderer.
grep -q "^window renderer: software" "$log" || { echo "the window did not draw with the software renderer:";
  grep "^window renderer" "$log"; exit 1; }
echo "the first room reached by clicks; the window: $out/window.png"
