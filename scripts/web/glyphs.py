#!/usr/bin/env python3
"""Prints every character the game can draw: printable Latin and Cyrillic, common punctuation, and each non-ASCII
character of the assets' texts and of the sources' string literals (a dev panel's arrow, a caption's dash).

Usage: glyphs.py SOURCE_DIR  (the characters go to standard output as one UTF-8 line)
"""
import pathlib
import sys

RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x400, 0x45F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
          (0x2116, 0x2116), (0x2122, 0x2122), (0x2190, 0x2195), (0x2212, 0x2212)]
TEXT_SUFFIXES = {".yaml", ".json", ".txt", ".csv", ".cpp", ".h", ".hhs"}
FOLDERS = ["assets", "engine", "sdk", "appframe", "game", "monetization", "devtools", "app"]


def main() -> None:
    root = pathlib.Path(sys.argv[1])
    chars = {chr(c) for lo, hi in RANGES for c in range(lo, hi + 1)}
    for folder in FOLDERS:
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) > 0x7E and c.isprintable())
    sys.stdout.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()
