#!/usr/bin/env bash
# Serves build/web/ (scripts/web/build.sh) on http://localhost:PORT/coaster.html, 8080 unless
# given; .wasm goes out as application/wasm so the browser compiles it while it downloads.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
folder=${COASTER_WEB_DIR:-$root/build/web}
port=${1:-8080}

[[ -f $folder/coaster.html ]] || {
  echo "serve.sh: no game in $folder: run scripts/web/build.sh first" >&2
  exit 1
}
[[ $port =~ ^[0-9]+$ ]] && ((port > 0 && port < 65536)) || {
  echo "serve.sh: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
}

echo "Coaster Queue on http://localhost:$port/coaster.html (Ctrl+C stops)"
exec python3 - "$folder" "$port" <<'PY'
import functools
import http.server
import sys

folder, port = sys.argv[1], int(sys.argv[2])


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt game is picked up at the next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


handler = functools.partial(GameFiles, directory=folder)
with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PY
