#!/usr/bin/env bash
# The game's frame times while the time request and the probe hang on a server that takes the
# connection and never answers, against the same run off the network. Each run plays the 16x16
# level with every cell taken, headless, and times 20000 frames from 1 s after start: the
# requests are out then and still out when the measure ends (the run checks both), well inside
# their 10 s limit, which a window's slower frames would not stay within. A frame that waited on
# the network would show here as it would in a window; the drawing only adds to both alike.
# Prints both 99th percentiles and their ratio; the hanging run must stay within 10 %.
# Usage: bench/measure_network_frame.sh BUILD_DIR (a Release build of coaster) [ROUNDS]
set -euo pipefail
build="${1:-build/release}"
rounds="${2:-5}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source="$(cd "$here/.." && pwd)"
work="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy NO_PROXY=127.0.0.1 no_proxy=127.0.0.1

python3 "$source/tests/support/loopback_http.py" --port-file "$work/port" --time-mode hang \
    > /dev/null 2>&1 &
server=$!
for _ in $(seq 500); do [ -s "$work/port" ] && break; sleep 0.02; done
port="$(cat "$work/port")"
cp -r "$source/content" "$work/content"
python3 - "$work/content/settings.json" "$port" <<'PY'
import json, sys
path, port = sys.argv[1:]
settings = json.load(open(path))
settings["network"] = {"timeServiceUrl": "http://127.0.0.1:%s/api/ip" % port,
                       "probeUrl": "http://127.0.0.1:%s/hang" % port, "caFile": "",
                       "internetCheck": True}
json.dump(settings, open(path, "w"))
PY
printf 'wait 1\nexpect time.requestPending true\nmeasure 20000\nexpect time.requestPending true\n' \
    > "$work/hanging.txt"
printf 'wait 1\nexpect time.requestPending false\nmeasure 20000\n' > "$work/quiet.txt"

p99() {  # network script
    COASTER_CONTENT_DIR="$work/content" "$build/coaster" --headless --network "$1" \
        --levels "$here/levels/full16x16.json" --data-dir "$work/data-$1-$RANDOM" \
        --script "$work/$2.txt" 2> /dev/null |
        sed -nE 's/.*99th percentile ([0-9.]+) ms.*/\1/p'
}
quiet=()
hanging=()
for _ in $(seq "$rounds"); do
    quiet+=("$(p99 off quiet)")
    hanging+=("$(p99 on hanging)")
done
python3 - "${quiet[*]}" "${hanging[*]}" <<'PY'
import statistics, sys
quiet = [float(v) for v in sys.argv[1].split()]
hanging = [float(v) for v in sys.argv[2].split()]
q, h = statistics.median(quiet), statistics.median(hanging)
print("frame p99 off the network:      %s ms (median %.3f)" % (quiet, q))
print("frame p99 with requests hanging: %s ms (median %.3f)" % (hanging, h))
print("ratio hanging / off: %.3f (%s)" % (h / q, "within 10 %" if h / q <= 1.10 else "OVER 10 %"))
PY
