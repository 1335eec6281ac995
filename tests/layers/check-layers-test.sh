#!/usr/bin/env bash
# The layer check against small trees: each wrong include of the table must be named with its file and line, and
# a tree whose includes all point down must pass.
#   tests/layers/check-layers-test.sh scripts/check-layers.sh
set -uo pipefail
check="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# file | include | expected verdict ("up" when the include points up the order)
cases=(
  "engine/core/A.h|sdk/admob/X.h|up"
  "sdk/admob/A.cpp|appframe/config/X.h|up"
  "appframe/services/A.h|monetization/ads/X.h|up"
  "monetization/ads/A.cpp|game/threats/X.h|up"
  "monetization/ads/B.cpp|monetization/networks/admob/X.h|up"
  "monetization/ads/C.cpp|monetization/crosspromo/X.h|up"
  "monetization/networks/yandex/A.cpp|monetization/crosspromo/X.h|up"
  "monetization/consent/A.cpp|monetization/networks/X.h|up"
  "game/flow/A.cpp|devtools/X.h|up"
  "devtools/panels/A.cpp|game/flow/X.h|up"
  "game/house/A.cpp|app/startup/X.h|up"
  "game/house/B.cpp|monetization/ads/AdvController.h|down"
  "monetization/crosspromo/A.cpp|monetization/ads/X.h|down"
  "devtools/panels/B.cpp|monetization/consent/X.h|down"
  "app/startup/A.cpp|monetization/networks/admob/X.h|down"
  "sdk/admob/B.cpp|fmt/format.h|down"
)

for row in "${cases[@]}"; do
  IFS='|' read -r file include verdict <<< "$row"
  tree="$work/$(echo "$file" | tr '/.' '__')"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "engine/core/Ok.h"\n\n#include "%s"\n' "$include" > "$tree/$file"
  out="$("$check" "$tree" 2>&1)"; rc=$?
  if [[ $verdict == up ]]; then
    if [[ $rc == 0 || "$out" != *"$file:3: includes $include"* ]]; then
      echo "FAIL: $file including $include should be refused at line 3; got ($rc): $out"; failures=$((failures + 1))
    fi
  elif [[ $rc != 0 ]]; then
    echo "FAIL: $file including $include should pass; got ($rc): $out"; failures=$((failures + 1))
  fi
done

# A file outside every layer's folder of the order is reported, not skipped.
mkdir -p "$work/stray/monetization/extra"
printf '#include "engine/X.h"\n' > "$work/stray/monetization/extra/A.h"
out="$("$check" "$work/stray" 2>&1)" && { echo "FAIL: a file in no layer passed: $out"; failures=$((failures + 1)); }

[[ $failures == 0 ]] && echo "every case as expected (${#cases[@]} includes)"
exit $((failures > 0))
