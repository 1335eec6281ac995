#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit and scenario) through CTest.
# An optional argument picks a preset: default, asan or tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/install-deps.sh
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
