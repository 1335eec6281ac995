#!/usr/bin/env python3
"""Serves the web build's site folder on localhost with the WebAssembly MIME type and no caching, so a reload always
gets the newest build. No cross-origin isolation headers: the page needs none.

Usage: serve.py SITE_DIR [--port N] [--extra PREFIX=DIR ...]
  --port 0 takes a free port; the address is printed as the first line ("http://127.0.0.1:PORT/").
  --extra maps /PREFIX/... to files of DIR (a test harness serves its own scripts this way).
Also importable: Server(site, port, extra).start() runs it on a thread and gives its address.
"""
import argparse
import functools
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".hhs": "text/plain; charset=utf-8"}
    extra = {}

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, folder in self.extra.items():
            if clean.startswith("/" + prefix + "/"):
                rel = clean[len(prefix) + 2:]
                target = os.path.realpath(os.path.join(folder, rel))
                if target.startswith(os.path.realpath(folder) + os.sep):
                    return target
                return os.path.join(folder, "\0missing")
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("HH_SERVE_LOG"):
            super().log_message(format, *args)


class Server:
    def __init__(self, site, port=0, extra=None):
        # The mapping is shared, not copied: a caller may serve another folder later.
        handler = type("SiteHandler", (Handler,), {"extra": extra if extra is not None else {}})
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                     functools.partial(handler, directory=site))
        self.httpd.daemon_threads = True

    @property
    def address(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def start(self):
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return self.address

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--extra", action="append", default=[])
    opts = parser.parse_args()
    extra = dict(item.split("=", 1) for item in opts.extra)
    server = Server(opts.site, opts.port, extra)
    print(server.address, flush=True)
    try:
        server.httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
