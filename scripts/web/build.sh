#!/usr/bin/env bash
# Builds the web version into build-web/site/ (the page, hollowhouse.js, .wasm and .data): the libraries first when
# their folder is missing (scripts/web/build-deps.sh), then the game with emcc (CMake preset "web").
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/env.sh
deps="$(bash scripts/web/build-deps.sh | tail -n1)"
[ -f "$deps/.complete" ] || { echo "the web libraries are missing ($deps)" >&2; exit 1; }
export HH_WEB_DEPS="$deps"
hh_web_toolchain_env "$deps"
jobs="${HH_WEB_JOBS:-8}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
