#!/usr/bin/env python3
"""A web server on 127.0.0.1 for the network tests: plain HTTP, or HTTPS with the certificate
given. It picks a free port and writes it to --port-file once it listens.

/api/ip answers, once --go-file exists when given, as --time-mode says: answer ({"utc_datetime":
--utc}), status (503), nodate (a JSON object without utc_datetime), huge (1 MiB) or hang (never).
The other paths serve the client's tests: /size/N, /chunked/N, /gzip/N (N zero bytes packed),
/status/N, /redirect/N (N hops, then /size/10), /redirect-to?url=U, /echo (a POST's content type
and body), /collect (a POST answered as --collector-plan says, one word per request: ok,
a status number, drop (hang up without an answer), hold (keep the batch as ok does, then never
answer: the client cannot know it arrived) or stall (never answer, keep nothing); ok once the
plan is used up; the body of every ok or hold is appended as a line to --collector-log), /remote/MODE (remote values: late (after
1 s), malformed, numbers (a value that is not a text) or huge (10 MiB)), /hang and /probe (503 for the first --probe-fail-first requests, then 200), /files/NAME (the file
NAME of --files-dir, typed by its extension; 404 when there is none). Every request's path is appended to --requests-log when given."""

import argparse
import gzip
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--utc", default="2030-06-01T10:00:00.123456+00:00")
    parser.add_argument("--time-mode", default="answer",
                        choices=["answer", "status", "nodate", "huge", "hang"])
    parser.add_argument("--go-file")
    parser.add_argument("--requests-log")
    parser.add_argument("--probe-fail-first", type=int, default=0)
    parser.add_argument("--collector-plan", default="")
    parser.add_argument("--collector-log")
    parser.add_argument("--files-dir")
    args = parser.parse_args()
    log_lock = threading.Lock()
    probes = [0]
    plan = [word for word in args.collector_plan.split(",") if word]

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def send_body(self, status, body, content_type="text/plain", headers=()):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def hang(self):
            while True:
                time.sleep(60)

        def record(self):
            if args.requests_log:
                with log_lock, open(args.requests_log, "a") as log:
                    log.write(self.path + "\n")

        def time_service(self):
            mode = args.time_mode
            while args.go_file and not os.path.exists(args.go_file):
                time.sleep(0.01)
            if mode == "hang":
                self.hang()
            if mode == "status":
                self.send_body(503, b"the time service is resting")
            elif mode == "nodate":
                self.send_body(200, json.dumps({"datetime": "soon"}).encode(), "application/json")
            elif mode == "huge":
                pad = "x" * (1024 * 1024)
                body = json.dumps({"utc_datetime": args.utc, "pad": pad}).encode()
                self.send_body(200, body, "application/json")
            else:
                body = json.dumps({"utc_datetime": args.utc, "unixtime": 0}).encode()
                self.send_body(200, body, "application/json")

        def remote_values(self, mode):
            values = {"net_check": "off", "pad": ""}
            if mode == "late":
                time.sleep(1.0)
            elif mode == "malformed":
                self.send_body(200, b'{"net_check": "off"', "application/json")
                return
            elif mode == "numbers":
                values["net_check"] = 1
            elif mode == "huge":
                values["pad"] = "x" * (10 * 1024 * 1024)
            self.send_body(200, json.dumps(values).encode(), "application/json")

        def serve_file(self, name):
            types = {".html": "text/html", ".png": "image/png", ".jpg": "image/jpeg",
                     ".txt": "text/plain"}
            path = os.path.join(args.files_dir or "", name)
            if not args.files_dir or "/" in name or not os.path.isfile(path):
                self.send_body(404, b"no such file")
                return
            with open(path, "rb") as served:
                body = served.read()
            self.send_body(200, body, types.get(os.path.splitext(name)[1], "application/octet-stream"))

        def do_GET(self):
            self.record()
            url = urllib.parse.urlparse(self.path)
            parts = url.path.strip("/").split("/")
            if url.path == "/api/ip":
                self.time_service()
            elif parts[0] == "size":
                self.send_body(200, b"a" * int(parts[1]))
            elif parts[0] == "chunked":
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                left = int(parts[1])
                while left > 0:
                    piece = min(left, 8192)
                    self.wfile.write(b"%x\r\n%s\r\n" % (piece, b"c" * piece))
                    left -= piece
                self.wfile.write(b"0\r\n\r\n")
            elif parts[0] == "gzip":
                packed = gzip.compress(b"\0" * int(parts[1]))
                self.send_body(200, packed, headers=[("Content-Encoding", "gzip")])
            elif parts[0] == "status":
                self.send_body(int(parts[1]), b"status " + parts[1].encode())
            elif parts[0] == "redirect":
                hops = int(parts[1])
                target = "/size/10" if hops <= 1 else "/redirect/%d" % (hops - 1)
                self.send_body(302, b"", headers=[("Location", target)])
            elif parts[0] == "redirect-to":
                target = urllib.parse.parse_qs(url.query)["url"][0]
                self.send_body(302, b"", headers=[("Location", target)])
            elif parts[0] == "remote":
                self.remote_values(parts[1])
            elif parts[0] == "files" and len(parts) == 2:
                self.serve_file(urllib.parse.unquote(parts[1]))
            elif parts[0] == "hang":
                self.hang()
            elif parts[0] == "probe":
                with log_lock:
                    probes[0] += 1
                    failing = probes[0] <= args.probe_fail_first
                self.send_body(503 if failing else 200, b"probe")
            else:
                self.send_body(200, b"ok")

        def do_POST(self):
            self.record()
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            kind = self.headers.get("Content-Type", "").encode()
            if self.path == "/collect":
                self.collect(kind, body)
            else:
                self.send_body(200, kind + b"\n" + body)

        def collect(self, kind, body):
            with log_lock:
                word = plan.pop(0) if plan else "ok"
                if word in ("ok", "hold") and kind != b"application/json":
                    word = "415"
                if word in ("ok", "hold") and args.collector_log:
                    with open(args.collector_log, "a") as log:
                        log.write(body.decode() + "\n")
            if word in ("hold", "stall"):
                self.hang()
            if word == "drop":
                self.close_connection = True
            elif word == "ok":
                self.send_body(204, b"")
            else:
                self.send_body(int(word), b"not now")

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # clients that hang up early are what some tests are about

    server = Server(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file + ".part", "w") as port:
        port.write(str(server.server_address[1]))
    os.replace(args.port_file + ".part", args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
