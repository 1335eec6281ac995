#!/usr/bin/env python3
"""A local stand-in for the maker's configuration server, for testers and tests.

Serves the ad network priority document at /ads/ads.php, or fails in one chosen way:

    python3 tools/priority_server.py PORT KIND [--document FILE] [--requests FILE]

PORT 0 picks a free port. The first line written to standard output is
"serving KIND on http://127.0.0.1:PORT"; point the game at that address with
--config-server http://127.0.0.1:PORT. Every request is also appended, one line each, to the --requests file.

Kinds:
  valid      the document (--document FILE, else {"ads_priority": ["admob"]}) at once
  slow       the same after 2 seconds
  404        an HTTP 404 page
  500        an HTTP 500 page
  notjson    an HTML page with status 200
  null       the JSON literal null
  missing    a JSON object without ads_priority
  wrongtype  ads_priority as a string instead of an array
  truncated  a body cut off before the length the answer announced
  huge       a valid document padded past the game's 64 KiB limit
  nuljunk    the document followed by a NUL byte and other bytes
  deep       a document with a member nested 20000 arrays deep (within the 64 KiB limit)
  manylines  sixty lines of text that is not JSON, with bytes that are not UTF-8
  refuse     accepts nothing: the port is closed again at once, so connections are refused
"""
import http.server
import socket
import sys
import threading
import time

DEFAULT_DOCUMENT = b'{"ads_priority": ["admob"]}'
KINDS = ("valid", "slow", "404", "500", "notjson", "null", "missing", "wrongtype", "truncated", "huge", "nuljunk",
         "deep", "manylines", "refuse")
PATH = "/ads/ads.php"


def make_handler(kind, document, requests_file):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):  # quiet on stderr; requests go to the --requests file
            pass

        def answer(self, status, body, content_type="application/json", length=None):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body) if length is None else length))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()

        def do_GET(self):
            if requests_file:
                with open(requests_file, "a", encoding="utf-8") as f:
                    f.write(f"GET {self.path}\n")
            if self.path.split("?", 1)[0] != PATH:
                self.answer(404, b"not here", "text/plain")
                return
            if kind == "valid":
                self.answer(200, document)
            elif kind == "slow":
                time.sleep(2)
                self.answer(200, document)
            elif kind == "404":
                self.answer(404, b"<html><body>Not Found</body></html>", "text/html")
            elif kind == "500":
                self.answer(500, b"<html><body>Internal Server Error</body></html>", "text/html")
            elif kind == "notjson":
                self.answer(200, b"<html><body>maintenance</body></html>", "text/html")
            elif kind == "null":
                self.answer(200, b"null")
            elif kind == "missing":
                self.answer(200, b'{"priority": ["admob"]}')
            elif kind == "wrongtype":
                self.answer(200, b'{"ads_priority": "admob"}')
            elif kind == "truncated":
                self.answer(200, b'{"ads_priority": ["adm', length=len(document) + 64)
                self.close_connection = True
            elif kind == "huge":
                padding = " " * (100 * 1024)
                self.answer(200, ('{"ads_priority": ["admob"],' + padding + '"pad": 1}').encode())
            elif kind == "nuljunk":
                self.answer(200, document + b"\0junk")
            elif kind == "deep":
                self.answer(200, b'{"ads_priority": ["admob"], "x": ' + b"[" * 20000 + b"]" * 20000 + b"}")
            elif kind == "manylines":
                self.answer(200, b"".join(b"line %d \xff\xfe of a page\n" % i for i in range(60)), "text/plain")

    return Handler


def main(argv):
    args = list(argv)
    document, requests_file = DEFAULT_DOCUMENT, None
    for flag in ("--document", "--requests"):
        if flag in args:
            i = args.index(flag)
            if i + 1 >= len(args):
                sys.exit(f"{flag} needs a value")
            value = args[i + 1]
            del args[i:i + 2]
            if flag == "--document":
                with open(value, "rb") as f:
                    document = f.read()
            else:
                requests_file = value
    if len(args) != 2 or args[1] not in KINDS or not args[0].isdigit():
        sys.exit(__doc__)
    port, kind = int(args[0]), args[1]
    if kind == "refuse":
        # Take a free port and let it go, so that nothing listens there.
        with socket.socket() as s:
            s.bind(("127.0.0.1", port))
            port = s.getsockname()[1]
        print(f"serving {kind} on http://127.0.0.1:{port}", flush=True)
        threading.Event().wait()
        return
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), make_handler(kind, document, requests_file))
    server.daemon_threads = True
    print(f"serving {kind} on http://127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv[1:])
