#!/usr/bin/env python3
"""A local stand-in for the maker's server of the "More games" list, for testers.

Serves a folder (by default assets/crosslinks/: list.txt and the icons it names) on this machine only:

    python3 tools/crosslinks_server.py PORT [--folder DIR]

PORT 0 picks a free port. The first line written to standard output is "serving DIR on http://127.0.0.1:PORT/";
point the game at the list with --cross-links http://127.0.0.1:PORT/list.txt (the icons are looked up beside it).
Only files directly inside the folder are served; anything else is a 404.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):  # quiet on stderr
        pass

    def send_head(self):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
        # One plain file name of the folder: no sub-folders, no way out of it.
        if not name or "/" in name or "\\" in name or name in (".", "..") or "%" in name:
            self.send_error(404)
            return None
        return super().send_head()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    port = int(argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "assets", "crosslinks")
    if "--folder" in argv:
        folder = argv[argv.index("--folder") + 1]
    folder = os.path.abspath(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"serving {folder} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
