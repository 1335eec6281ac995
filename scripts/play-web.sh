#!/usr/bin/env bash
# Installs what is missing, builds the web version (the libraries once, then the game) and serves it on localhost;
# open the printed address in a browser. Flags of the command line go in the address: ADDRESS?lang=ru&size=2340x1080.
# Environment: HH_WEB_PORT (default 8080; 0 takes a free one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bash scripts/web/build.sh
echo "serving the game (Ctrl+C stops):"
exec /usr/bin/python3 scripts/web/serve.py build-web/site --port "${HH_WEB_PORT:-8080}"
