#!/usr/bin/env bash
# The game against a loopback HTTPS time service this test starts, with certificates it makes
# with openssl and its own authority handed to the game through content/settings.json. Each row
# is one headless run: what the snapshot's time member shows and what was logged.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
source "$source/tests/support/loopback_tls.sh"
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export NO_PROXY="127.0.0.1,localhost" no_proxy="127.0.0.1,localhost"

# --- certificates: an authority, and leaves for 127.0.0.1 good, expired, for another host, and
# one signed by nobody the game trusts.
loopback_authority
cd "$work"
leaf wronghost "DNS:wrong.example"
quiet openssl x509 -req -in wronghost.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3 \
    -extfile wronghost.ext -out wronghost.pem
leaf expired "IP:127.0.0.1"
mkdir -p ca/new && touch ca/index.txt && echo 1000 > ca/serial
cat > ca.cnf <<CNF
[ca]
default_ca = test
[test]
dir = $work/ca
database = \$dir/index.txt
new_certs_dir = \$dir/new
serial = \$dir/serial
default_md = sha256
policy = any
unique_subject = no
[any]
commonName = supplied
CNF
quiet openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -in expired.csr \
    -out expired.pem -startdate 20200101000000Z -enddate 20200102000000Z -extfile expired.ext
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout selfsigned.key -out selfsigned.pem \
    -days 3 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1"
cd - > /dev/null

# A content folder whose settings send the game to these addresses.
content() {  # folder timeServiceUrl probeUrl internetCheck
    cp -r "$source/content" "$1"
    python3 - "$1/settings.json" "$2" "$3" "$4" "$work/ca.pem" <<'PY'
import json, sys
path, time_url, probe_url, check, ca = sys.argv[1:]
settings = json.load(open(path))
settings["network"] = {"timeServiceUrl": time_url, "probeUrl": probe_url, "caFile": ca,
                       "internetCheck": check == "true"}
json.dump(settings, open(path, "w"), indent=2)
PY
}

# One run: row name, script text, then the game's extra options.
play() {
    local row="$1" script="$2"
    shift 2
    printf '%s\n' "$script" > "$work/$row.txt"
    COASTER_CONTENT_DIR="$work/content-$row" "$build/coaster" "${consent_answered[@]}" --headless --seed 1 \
        --data-dir "$work/data-$row" --log "$work/$row.log" --script "$work/$row.txt" "$@" \
        > "$work/$row.out" 2>&1 || { echo "row $row failed:"; cat "$work/$row.out"; exit 1; }
}

# The dumped time member: utcNow must be the base advanced by the whole real time since start-up,
# the base being the service's answer, or the device's clock at start ("device").
check_now() {  # row base
    python3 - "$work/$1.json" "$2" "$1" "$work/$1.started" <<'PY'
import datetime, json, sys
path, base, row, started = sys.argv[1:]
t = json.load(open(path))["time"]
now = datetime.datetime.fromisoformat(t["utcNow"][:26])
real = datetime.timedelta(seconds=t["realtimeSinceStartup"])
if base == "device":
    device = datetime.datetime.utcfromtimestamp(float(open(started).read()))
    off = abs((now - real - device).total_seconds())
    ok = off < 30
else:
    off = abs((now - real - datetime.datetime.fromisoformat(base)).total_seconds())
    ok = off < 0.001
print("row %s: utcNow %s at %.3f s, %.3f s off the base" % (row, t["utcNow"], real.total_seconds(), off))
sys.exit(0 if ok else 1)
PY
}

expect_time() {  # row python-condition-on-t
    python3 - "$work/$1.json" "$2" "$1" <<'PY'
import json, sys
path, condition, row = sys.argv[1:]
t = json.load(open(path))["time"]
if not eval(condition):
    print("row %s: %s does not hold for %s" % (row, condition, json.dumps(t)))
    sys.exit(1)
PY
}

closed_probe="http://127.0.0.1:9/probe"

# --- row answer: the service answers 4 s (240 frames) into the run; at 94 s utcNow is the
# answer plus 94 s, not plus the 90 s since the answer.
serve --cert "$work/good.pem" --key "$work/good.key" \
    --utc "2030-06-01T10:00:00.123456+00:00" --go-file "$work/go" --requests-log "$work/answer.requests"
content "$work/content-answer" "https://127.0.0.1:$port/api/ip" "$closed_probe" false
play answer "wait 4
expect time.isTimeLoaded false
expect time.requestPending true
dump $work/go
wait-network 10
expect time.isTimeLoaded true
expect time.error null
dump $work/answer-loaded.json
wait 90
dump $work/answer.json" --network on
check_now answer-loaded "2030-06-01T10:00:00"
check_now answer "2030-06-01T10:00:00"
expect_time answer "t['realtimeSinceStartup'] >= 94.0"
[ "$(wc -l < "$work/answer.requests")" -eq 1 ] || { echo "row answer: asked more than once"; exit 1; }

# --- rows where the service fails: the device clock is the base, IsTimeLoaded stays false and
# "Error: " with the reason is logged (the snapshot's error is the line logged).
failing_row() {  # row expected-error-part server-arguments...
    local row="$1" part="$2"
    shift 2
    local port
    serve "$@"
    content "$work/content-$row" "https://127.0.0.1:$port/api/ip" "$closed_probe" false
    date +%s.%N > "$work/$row.started"
    play "$row" "wait-network 20
dump $work/$row.json" --network on
    expect_time "$row" "t['isTimeLoaded'] is False and t['requestPending'] is False"
    expect_time "$row" "t['error'].startswith('Error: ') and '$part' in t['error']"
    check_now "$row" device
    echo "row $row: $(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['time']['error'])" "$work/$row.json")"
}
good=(--cert "$work/good.pem" --key "$work/good.key")
failing_row status "HTTP status 503" "${good[@]}" --time-mode status
failing_row nodate "utc_datetime" "${good[@]}" --time-mode nodate
failing_row huge "larger than the limit of 65536 bytes" "${good[@]}" --time-mode huge
failing_row selfsigned "self-signed certificate" --cert "$work/selfsigned.pem" --key "$work/selfsigned.key"
failing_row expired "certificate has expired" --cert "$work/expired.pem" --key "$work/expired.key"
failing_row wronghost "no alternative certificate subject name matches" \
    --cert "$work/wronghost.pem" --key "$work/wronghost.key"

# --- row hang: the server takes the connection and never answers. Frames go on (5 s of frames
# with the request out), and the total limit of 10 s ends it with the device clock kept.
serve "${good[@]}" --time-mode hang
content "$work/content-hang" "https://127.0.0.1:$port/api/ip" "$closed_probe" false
date +%s.%N > "$work/hang.started"
play hang "wait 5
expect time.requestPending true
wait-network 20
dump $work/hang.json" --network on
expect_time hang "t['isTimeLoaded'] is False and 'Timeout' in t['error']"
check_now hang device
grep "wait-network" "$work/hang.out"

# --- row offline: a run off the network (a headless run's default) asks nothing at all.
serve "${good[@]}" --requests-log "$work/offline.requests"
content "$work/content-offline" "https://127.0.0.1:$port/api/ip" "http://127.0.0.1:$port/probe" true
date +%s.%N > "$work/offline.started"
play offline "wait 6
dump $work/offline.json"
expect_time offline "t['isTimeLoaded'] is False and t['error'] is None and t['offlinePanel'] is None"
check_now offline device
[ ! -s "$work/offline.requests" ] || { echo "row offline: requests were sent"; exit 1; }

# --- row probe: the probe fails, the portrait panel covers the menu (a press on the settings cog
# meets the panel and opens nothing), and Try again, once the network is back, hides it.
serve "${good[@]}" --probe-fail-first 1
content "$work/content-probe" "https://127.0.0.1:$port/api/ip" "https://127.0.0.1:$port/probe" true
play probe "wait-network 10
expect time.isConnected false
expect time.offlinePanel netPort
wait 2
tap-ui Menu_OnSettingsButton
expect ui.settingsOpen false
tap-ui TryAgainButton
wait-network 10
expect time.isConnected true
expect time.offlinePanel null
tap-ui Menu_OnPlayButton
expect ui.panels.loading true" --network on --pref LevelIndex=int:1

# --- row landscape: in a window on its side the failed probe shows netLands, never netPort.
serve "${good[@]}" --probe-fail-first 100
content "$work/content-landscape" "https://127.0.0.1:$port/api/ip" "https://127.0.0.1:$port/probe" true
printf 'wait-network 10\nwait 1\nexpect time.offlinePanel netLands\nscreenshot %s\n' \
    "$work/landscape.png" > "$work/landscape.txt"
COASTER_CONTENT_DIR="$work/content-landscape" "$build/coaster" "${consent_answered[@]}" --size 960x540 --network on \
    --data-dir "$work/data-landscape" --pref LevelIndex=int:1 --script "$work/landscape.txt" \
    > "$work/landscape.out" 2>&1 || { echo "row landscape failed:"; cat "$work/landscape.out"; exit 1; }
[ -s "$work/landscape.png" ] || { echo "row landscape: no screenshot"; exit 1; }

# --- row refused: a settings file whose time service is no web address stops the game before
# its first frame, naming the file and field.
content "$work/content-refused" "file:///etc/passwd" "$closed_probe" true
status=0
COASTER_CONTENT_DIR="$work/content-refused" "$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data-refused" \
    > "$work/refused.out" 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "settings.json: network.timeServiceUrl: must be an https: or http: address" \
    "$work/refused.out" || { echo "row refused: exit $status"; cat "$work/refused.out"; exit 1; }
[ ! -e "$work/data-refused/prefs.sqlite3" ] || { echo "row refused: the store was opened"; exit 1; }
echo "time_service_tls: every row passed"
