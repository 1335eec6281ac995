#!/usr/bin/env bash
# Fails on an include that points up the layer order: engine < sdk < appframe < monetization < game; devtools above
# monetization; app on top. Inside monetization, ads/ is the base the networks, the house sources (crosspromo/) and
# consent stand on, and those three do not include one another.
#   scripts/check-layers.sh [ROOT]    (ROOT defaults to this checkout)
# Prints one line per wrong include ("FILE:LINE: includes TARGET, above LAYER") and exits 1 when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# The include prefixes each folder may use, most specific folder first.
rules=(
  "engine/:engine/"
  "sdk/:engine/ sdk/"
  "appframe/:engine/ sdk/ appframe/"
  "monetization/ads/:engine/ sdk/ appframe/ monetization/ads/"
  "monetization/networks/:engine/ sdk/ appframe/ monetization/ads/ monetization/networks/"
  "monetization/crosspromo/:engine/ sdk/ appframe/ monetization/ads/ monetization/crosspromo/"
  "monetization/consent/:engine/ sdk/ appframe/ monetization/ads/ monetization/consent/"
  "game/:engine/ sdk/ appframe/ monetization/ game/"
  "devtools/:engine/ sdk/ appframe/ monetization/ devtools/"
  "app/:engine/ sdk/ appframe/ monetization/ game/ devtools/ app/"
)
# Folders of the tree that hold code of no layer (tests, benchmarks, fuzz targets, tools) are not checked.
layers="engine sdk appframe monetization game devtools app"

status=0
while IFS= read -r -d '' file; do
  allowed=""
  for rule in "${rules[@]}"; do
    folder="${rule%%:*}"
    if [[ "$file" == "$folder"* ]]; then allowed="${rule#*:}"; layer="${folder%/}"; break; fi
  done
  [[ -z "$allowed" ]] && { echo "$file: in no layer of the order"; status=1; continue; }
  while IFS=: read -r line target; do
    top="${target%%/*}"
    [[ " $layers " == *" $top "* ]] || continue  # a path of no layer: a library, a system header
    ok=0
    for prefix in $allowed; do [[ "$target" == "$prefix"* ]] && { ok=1; break; }; done
    if [[ $ok == 0 ]]; then echo "$file:$line: includes $target, above $layer"; status=1; fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find $layers -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)
[[ $status == 0 ]] && echo "layers: every include points down"
exit $status
