#!/usr/bin/env bash
# The whole game with the ads module on, in game seconds per wall second: the walkthrough through the start scene
# (consent given in an earlier run, the default sandbox, every full-screen ad closed as it offers its close),
# against the same walkthrough started in the menu without the module. Both without screenshots, alternating, each
# with a cache folder of its own that keeps the pictures from round to round.
# Usage: bench/walkthrough_ads.sh [ROUNDS]   (default 5; min / median / max are printed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHH_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j8 --target hollowhouse > /dev/null
game="$build/hollowhouse"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
stats() { sort -g | awk '{a[NR]=$1} END {m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2;
  printf "%s / %s / %s", a[1], m, a[NR]}'; }  # min / median / max
field() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p"; }

grep -v '^screenshot' "$root/tests/scenarios/walkthrough.hhs" > bare.hhs
printf 'ads auto-close on\ninclude bare.hhs\nexpect-log automation: closed the\n' > ads.hhs
for _ in $(seq "$rounds"); do
  rm -rf plain ads && mkdir plain ads
  cp "$root/tests/scenarios/data/walkthrough_ads/consent.json" ads/
  (cd plain && "$game" --headless --scene Menu --lang en --stats --data-dir . --cache-dir ../cache-plain \
     --script ../bare.hhs 2>/dev/null) |
    field ratio >> plain.txt
  (cd ads && "$game" --headless --lang en --stats --data-dir . --cache-dir ../cache-ads --script ../ads.hhs \
     2>/dev/null) | field ratio >> ads.txt
done
a=$(median < ads.txt); p=$(median < plain.txt)
echo "== walkthrough with ads on, game seconds per wall second ($rounds rounds, min / median / max)"
echo "with the ads module (start scene): $(stats < ads.txt) x   (goal >= 1000)"
echo "without the module (menu):         $(stats < plain.txt) x   (median with / without $(awk -v a="$a" -v p="$p" 'BEGIN {printf "%.2f", a / p}'))"
