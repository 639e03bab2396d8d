#!/usr/bin/env python3
"""Serves the web build (build/web/site) on this machine, for ./run --web and the browser
tests: the right types for WebAssembly, the asset package and the manifest, files
compressed when the browser takes gzip, validators so that a second visit costs only a
check, and a content policy that lets the page reach nothing but this server.
    scripts/serve_web.py [--host 127.0.0.1] [--port 8080] [--root build/web/site]
Prints the address on its first line; Ctrl-C stops it. Only files directly inside the
root are served, never anything above it."""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import signal
import socket
import socketserver
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
}
# Not worth compressing again.
PACKED = {".png"}
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; "
          "manifest-src 'self'; media-src 'self' blob:; object-src 'none'; base-uri 'none'; "
          "frame-ancestors 'none'")


class Files:
    """The root's files, read and compressed once per change (by size and time)."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, name):
        path = os.path.join(self.root, name)
        if os.path.dirname(os.path.realpath(path)) != self.root or not os.path.isfile(path):
            return None
        st = os.stat(path)
        key = (st.st_size, st.st_mtime_ns)
        with self.lock:
            hit = self.cache.get(name)
            if hit and hit[0] == key:
                return hit[1]
        with open(path, "rb") as f:
            body = f.read()
        ext = os.path.splitext(name)[1].lower()
        entry = {
            "body": body,
            "gzip": None if ext in PACKED else gzip.compress(body, 6, mtime=0),
            "type": TYPES.get(ext, "application/octet-stream"),
            "etag": '"%s"' % hashlib.sha256(body).hexdigest()[:32],
            "modified": email.utils.formatdate(st.st_mtime, usegmt=True),
        }
        with self.lock:
            self.cache[name] = (key, entry)
        return entry


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "playtown-serve"
    protocol_version = "HTTP/1.1"
    sys_version = ""
    files = None
    quiet = False

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = path.lstrip("/") or "index.html"
        entry = None
        if "/" not in name and "\\" not in name and not name.startswith("."):
            entry = self.files.get(name)
        if entry is None:
            self.plain(404, "not found\n", head)
            return
        self.send_response_only(304 if self.fresh(entry) else 200)
        self.send_header("Date", self.date_time_string())
        self.common(entry)
        if self.fresh(entry):
            self.end_headers()
            return
        body = entry["body"]
        if entry["gzip"] is not None and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = entry["gzip"]
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def fresh(self, entry):
        return self.headers.get("If-None-Match") == entry["etag"]

    def common(self, entry):
        self.send_header("Content-Type", entry["type"])
        self.send_header("ETag", entry["etag"])
        self.send_header("Last-Modified", entry["modified"])
        # Always checked with the server (a 304 when unchanged); offline, the service
        # worker answers.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Content-Security-Policy", POLICY)
        self.send_header("Referrer-Policy", "no-referrer")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")

    def plain(self, code, text, head):
        body = text.encode()
        self.send_response_only(code)
        self.send_header("Date", self.date_time_string())
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if not head:
            self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class Server6(Server):
    address_family = socket.AF_INET6


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serve the web build of Playtown.")
    ap.add_argument("--host", default="127.0.0.1",
                    help="address to listen on (default 127.0.0.1; an address of this "
                         "machine on the local network lets a tablet play)")
    ap.add_argument("--port", type=int, default=8080, help="port (default 8080; 0: any free)")
    ap.add_argument("--root", default=os.path.join(here, "..", "build", "web", "site"))
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.root, "index.html")):
        sys.exit("serve_web: no web build in %s (cmake --build --preset web)" % a.root)
    Handler.files = Files(a.root)
    Handler.quiet = a.quiet
    try:
        server = (Server6 if ":" in a.host else Server)((a.host, a.port), Handler)
    except OSError as e:
        sys.exit("serve_web: cannot listen on %s:%d: %s" % (a.host, a.port, e.strerror))
    host, port = server.server_address[:2]
    shown = "[%s]" % host if ":" in host else host
    print("Playtown is served at http://%s:%d/ (Ctrl-C stops)" % (shown, port), flush=True)
    # Ctrl-C stops it, also when started in the background (where SIGINT starts ignored).
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
