#!/usr/bin/env bash
# Cuts font file $1 down to the glyphs the game can draw (scripts/web/glyphs.py over source tree $3) into $2.
# Outlines, hinting and the kerning table FreeType reads ("kern") are kept, so a subset draws text exactly as the
# whole font does; the layout tables only a text shaper reads (the game's text engine has none) go.
set -euo pipefail
in="$1" out="$2" src="$3"
mkdir -p "$(dirname "$out")"
text="$(mktemp)"
trap 'rm -f "$text"' EXIT
/usr/bin/python3 "$src/scripts/web/glyphs.py" "$src" >"$text"
pyftsubset "$in" --output-file="$out" --text-file="$text" --legacy-kern --hinting --notdef-outline \
  --name-IDs='*' --layout-features='' --drop-tables+=GSUB,GPOS,GDEF,MATH
