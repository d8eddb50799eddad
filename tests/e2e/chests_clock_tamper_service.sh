#!/usr/bin/env bash
# The device clock moved a day forward or back between two runs, with a loopback HTTPS time
# service answering both times: the chest clock is the service's time, so a rare chest (three
# hours) placed in the first run has the same time left in the second, whatever the device clock
# says. The service answers 10 minutes later in the second run, as if the player came back after
# 10 minutes; its answer is held back a second, and meanwhile the slots wait, empty.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export NO_PROXY="127.0.0.1,localhost" no_proxy="127.0.0.1,localhost"

cd "$work"
quiet() { "$@" > /dev/null 2>&1 || { echo "failed: $*"; "$@"; exit 1; }; }
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3 \
    -subj "/CN=Coaster Test Authority" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"
quiet openssl req -newkey rsa:2048 -nodes -keyout good.key -out good.csr -subj "/CN=127.0.0.1"
printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' > good.ext
quiet openssl x509 -req -in good.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3 \
    -extfile good.ext -out good.pem
cd - > /dev/null

serve() {  # sets port; arguments go to the server
    local portFile="$work/port.$RANDOM$RANDOM"
    python3 "$source/tests/support/loopback_http.py" --port-file "$portFile" \
        --cert "$work/good.pem" --key "$work/good.key" "$@" >> "$work/servers.log" 2>&1 &
    servers+=("$!")
    for _ in $(seq 500); do
        [ -s "$portFile" ] && { port="$(cat "$portFile")"; return; }
        sleep 0.02
    done
    echo "the loopback server did not start: $(cat "$work/servers.log")"
    exit 1
}
content() {  # folder port
    cp -r "$source/content" "$1"
    python3 - "$1/settings.json" "$2" "$work/ca.pem" <<'PY'
import json, sys
path, port, ca = sys.argv[1:]
settings = json.load(open(path))
settings["network"] = {"timeServiceUrl": "https://127.0.0.1:%s/api/ip" % port,
                       "probeUrl": "http://127.0.0.1:9/probe", "caFile": ca,
                       "internetCheck": False}
json.dump(settings, open(path, "w"))
PY
}

cat > "$work/place.txt" <<'SCRIPT'
wait-network 10
expect time.isTimeLoaded true
wait 3
tap-ui Menu_OnChestButton
wait 1
tap-ui ChestButton_Rare
frames 1
expect chests.slots.0.state Unlocking
SCRIPT

# row name, device clock at the first start, at the second. Each answer is the service's time at
# start-up; the chest went in 4 s into the first run and is read 2 s into the second, so
# 10800 - 600 + 4 - 2 seconds are left.
rows="same_clock 2030-01-01T00:00:00Z 2030-01-01T00:10:00Z
clock_a_day_forward 2030-01-01T00:00:00Z 2030-01-02T00:10:00Z
clock_a_day_back 2030-01-01T00:00:00Z 2029-12-31T00:10:00Z"
expected=10202

while read -r name first second; do
    data="$work/$name"
    serve --utc "2031-03-01T12:00:00+00:00"
    content "$work/first-$name" "$port"
    COASTER_CONTENT_DIR="$work/first-$name" "$build/coaster" "${consent_answered[@]}" --headless --network on \
        --data-dir "$data" --device-utc "$first" --pref LevelIndex=int:1 --pref Rare=int:1 \
        --script "$work/place.txt" > "$work/$name.place" 2>&1 ||
        { echo "$name: placing failed: $(cat "$work/$name.place")"; exit 1; }

    serve --utc "2031-03-01T12:10:00+00:00" --go-file "$work/go-$name"
    content "$work/second-$name" "$port"
    cat > "$work/$name.txt" <<SCRIPT
wait 1
tap-ui Menu_OnChestButton
wait 1
expect time.requestPending true
expect chests.waitingForTime true
expect chests.slots.0.kind Empty
expect chests.slotAvailable false
dump $work/go-$name
wait-network 10
expect time.isTimeLoaded true
expect chests.waitingForTime false
frames 2
dump $work/$name.json
SCRIPT
    COASTER_CONTENT_DIR="$work/second-$name" "$build/coaster" "${consent_answered[@]}" --headless --network on \
        --data-dir "$data" --device-utc "$second" --script "$work/$name.txt" \
        > "$work/$name.out" 2>&1 || { echo "$name: $(cat "$work/$name.out")"; exit 1; }
    state=$(jq -r '.chests.slots[0].state' "$work/$name.json")
    seen=$(jq '.chests.slots[0].remainingSeconds' "$work/$name.json")
    face=$(jq -r '.chests.slots[0].face' "$work/$name.json")
    echo "$name: $state ($face), $seen s left"
    [ "$state" = Unlocking ] && [ "$face" = InProgress ] ||
        { echo "$name: the chest is $state, its slot shows $face"; exit 1; }
    awk -v s="$seen" -v e="$expected" 'BEGIN { d = s - e; exit !(d < 2 && d > -2) }' ||
        { echo "$name: $seen seconds left, expected about $expected"; exit 1; }
done <<< "$rows"
