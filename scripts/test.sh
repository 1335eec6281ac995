#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit and scenario) through CTest.
# An optional argument picks a preset: default, asan, tsan or fuzz (clang: the fuzz targets, a few seconds each);
# further arguments go to CTest (for example -R to pick tests by name).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
scripts/install-deps.sh
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
