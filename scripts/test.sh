#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit and scenario) through CTest.
# An optional argument picks a preset: default, asan, tsan or fuzz (clang: the fuzz targets, a few seconds each);
# further arguments go to CTest (for example -R to pick tests by name).
# `web` builds the web version (its libraries once, outside the repository) and the native program, and plays the
# browser tests in Debian's headless Chromium (tests/web/; further arguments: -k NAME picks tests by name).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
scripts/install-deps.sh
if [ "$preset" = web ]; then
  scripts/build.sh default
  bash scripts/web/build.sh
  exec /usr/bin/python3 tests/web/run.py "$@"
fi
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
