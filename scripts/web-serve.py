#!/usr/bin/env python3
"""Serves the web build's site (scripts/web --serve) as a production server
would: each file in its precompressed form when the browser accepts it (Brotli
`<file>.br`, else gzip `<file>.gz`, as scripts/web writes them) with its
Content-Encoding and `Vary: Accept-Encoding`, the right types for the code
and the app manifest, and `Cache-Control: no-cache` so that the browser asks
for a newer build (and service worker) on every visit.

    scripts/web-serve.py SITE_DIR HOST PORT
"""
import functools
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: web-serve.py SITE_DIR HOST PORT")
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
