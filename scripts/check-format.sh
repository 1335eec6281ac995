#!/usr/bin/env bash
# Fails when a line of C++ changed since BASE is not laid out as .clang-format says; lines nobody touched are left
# as they are. Prints the reformatting it wants (a diff) and exits 1 then.
#   scripts/check-format.sh [BASE]    (BASE: default the point this branch left main, on main the last commit)
# Apply it with: git clang-format BASE
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-}"
if [[ -z "$base" ]]; then
  base="$(git merge-base HEAD main 2>/dev/null || true)"
  [[ -z "$base" || "$base" == "$(git rev-parse HEAD)" ]] && base="HEAD~1"
fi
out="$(git clang-format --binary clang-format --diff --extensions h,cpp "$base" -- . 2>&1)"
case "$out" in
  "no modified files to format"|"clang-format did not modify any files"|"")
    echo "format: the lines changed since $(git rev-parse --short "$base") follow .clang-format"; exit 0 ;;
esac
echo "$out"
echo "format: the lines above, changed since $(git rev-parse --short "$base"), do not follow .clang-format"
exit 1
