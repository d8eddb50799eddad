#!/usr/bin/env bash
# The forced update and the cross-promotion as a player meets them, under SDL's offscreen driver,
# against a loopback web server this test starts. Remote values name build 3 (this one is 2):
# the update panel covers the menu, a tap on Play behind it does nothing, a tap on Update records
# the store link. Remote values name a page whose og:image is a 200 x 200 icon: the button shows
# it on the main menu and a tap records the page. A javascript: address is refused unfetched, and
# with this build's own number announced no panel stands in the way of Play.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export NO_PROXY="127.0.0.1,localhost" no_proxy="127.0.0.1,localhost"
export SDL_VIDEODRIVER=offscreen
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

# The promoted game's icon: a magenta square with a yellow disc in it.
mkdir -p "$work/files"
python3 - "$work/files/icon.png" <<'PY'
import struct, sys, zlib
size = 200
rows = b""
for y in range(size):
    rows += b"\0"
    for x in range(size):
        inside = (x - 100) ** 2 + (y - 100) ** 2 < 70 ** 2
        rows += bytes((255, 220, 0, 255) if inside else (200, 0, 160, 255))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

python3 "$source/tests/support/loopback_http.py" --port-file "$work/port" \
    --files-dir "$work/files" --requests-log "$work/requests.log" > "$work/server.log" 2>&1 &
server="$!"
for _ in $(seq 500); do [ -s "$work/port" ] && break; sleep 0.02; done
[ -s "$work/port" ] || { echo "the loopback server did not start: $(cat "$work/server.log")"; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")"
printf '<html><head><meta property="og:image" content="%s/files/icon.png"></head></html>\n' \
    "$base" > "$work/files/page.html"

# Everything the game asks of the network goes to the loopback server.
cp -r "$source/content" "$work/content"
python3 - "$work/content/settings.json" "$base" <<'PY'
import json, sys
path, base = sys.argv[1:]
settings = json.load(open(path))
settings["network"] = {"timeServiceUrl": base + "/api/ip", "probeUrl": base + "/probe",
                       "caFile": "", "internetCheck": False, "collectorUrl": "",
                       "remoteConfigUrl": ""}
json.dump(settings, open(path, "w"), indent=2)
PY
export COASTER_CONTENT_DIR="$work/content"

play() {  # row remote-values-json script
    printf '%s\n' "$2" > "$work/$1.values.json"
    printf '%s\n' "$3" > "$work/$1.txt"
    "$build/coaster" --data-dir "$work/data-$1" --pref LevelIndex=int:2 --seed 3 --network on \
        --remote-config-file "$work/$1.values.json" --events "$work/$1.events" \
        --log "$work/$1.log" --script "$work/$1.txt" > "$work/$1.out" 2>&1 ||
        { echo "row $1 failed:"; cat "$work/$1.out"; exit 1; }
}

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}

recorded() {  # row address: the events file holds exactly this one recorded address
    python3 - "$work/$1.events" "$2" <<'PY'
import json, sys
path, want = sys.argv[1:]
seen = [json.loads(line)["args"][0] for line in open(path)
        if json.loads(line)["event"] == "UrlOpener.OnAddressRecorded"]
if seen != [want]:
    print("recorded addresses %s, want [%s]" % (seen, want))
    sys.exit(1)
print("recorded: %s" % want)
PY
}

# --- update: build 3 is out.
play update '{"version_code_and": "3"}' "wait 2.5
expect update.required false
expect update.panelShown false
wait 1
expect update.required true
expect update.remoteVerCode 3
expect update.panelShown true
screenshot $work/update.png
tap-ui Menu_OnPlayButton
wait 1
expect ui.panels.loading false
expect ui.panels.mainMenu true
tap-ui UpdateButton
expect update.storeOpened 1
quit"
recorded update "market://details?id=app.coasterqueue.game"
# the cream card and the green Update button in the middle, the menu dimmed around them
at_least "update card pixels" 90000 "$("$probe" count "$work/update.png" 252 245 230 10 0.1 0.3 0.9 0.7)"
at_least "update button pixels" 12000 "$("$probe" count "$work/update.png" 92 199 89 12 0.2 0.55 0.8 0.75)"

# --- cross-promotion: the page and its icon come from the loopback server.
play promo "{\"cross_promo_and\": \"$base/files/page.html\"}" "wait 3.5
wait-network 10
expect crossPromo.state ready
expect crossPromo.iconUrl \"$base/files/icon.png\"
expect crossPromo.icon.width 200
expect crossPromo.buttonShown true
screenshot $work/promo.png
tap-ui CrossPromoBtn
quit"
recorded promo "$base/files/page.html"
grep -q '^/files/page.html$' "$work/requests.log" && grep -q '^/files/icon.png$' "$work/requests.log" ||
    { echo "the page and the icon were not both fetched: $(cat "$work/requests.log")"; exit 1; }
# the icon's magenta and yellow in the upper left of the main page
at_least "icon magenta pixels" 1500 "$("$probe" count "$work/promo.png" 200 0 160 20 0 0.1 0.4 0.4)"
at_least "icon yellow pixels" 3000 "$("$probe" count "$work/promo.png" 255 220 0 20 0 0.1 0.4 0.4)"

# --- another scheme is refused before anything is fetched.
: > "$work/requests.log"
play refused '{"cross_promo_and": "javascript:alert(1)", "version_code_and": "2"}' "wait 3.5
wait-network 10
expect remoteConfig.keys.cross_promo.from fallback
expect crossPromo.crossUrl \"\"
expect crossPromo.buttonShown false
expect update.panelShown false
tap-ui Menu_OnPlayButton
wait 1
expect ui.panels.loading true
quit"
if grep -q '^/files/' "$work/requests.log"; then
    echo "a refused address was fetched: $(cat "$work/requests.log")"
    exit 1
fi
echo "remote offers: update panel, store link, cross-promotion button and refusals as expected"
