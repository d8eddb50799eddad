#!/usr/bin/env bash
# The consent form of the shipped game, as a new player meets it in a window under SDL's
# offscreen driver: it is up before any ad is asked for and takes the taps meant for the board;
# Accept (a real tap on its button) lets the ads in, suited to the player; another new player
# declines and still gets ads, none suited to them; neither is asked again after a restart.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

run() {  # run DATA-DIR SCRIPT [OPTION...]
    "$build/coaster" --data-dir "$1" --seed 5 --script "$2" "${@:3}" > "$work/out.txt" 2>&1 ||
        { cat "$work/out.txt"; exit 1; }
}

# Accept. The form is up at once, over the first level; long after every format's creation time
# nothing has been asked of either provider, and a tap on the board does not reach it.
cat > "$work/accept.txt" <<SCRIPT
wait 1
expect ads.onScreen.consentForm true
screenshot $work/consent.png
wait 6
expect ads.requestable false
expect ads.requests.Admob 0
expect ads.requests.Max 0
expect ads.onScreen.topBanner null
tap-cell 0 2
frames 6
expect waitingLine.currentUsedNodeCount 0
tap-ui ConsentAccept
expect ads.onScreen.consentForm false
expect prefs.ConsentAnswer 1
expect ads.requestable true
expect ads.personalised true
wait 6
expect ads.onScreen.topBanner.unit "admob-top-1"
screenshot $work/accepted.png
dump $work/accepted.json
SCRIPT
run "$work/a" "$work/accept.txt"

requests=$(jq '.ads.requests.Admob + .ads.requests.Max' "$work/accepted.json")
suited=$(jq '.ads.requests.personalised' "$work/accepted.json")
[ "$requests" -gt 0 ] && [ "$suited" -eq "$requests" ] ||
    { echo "after Accept: $suited of $requests requests suited to the player"; exit 1; }
echo "accepted: $requests requests, all suited to the player"

# Decline: the ads come all the same, none of them suited to the player. Nothing more to look
# at, so the rest runs headless.
cat > "$work/decline.txt" <<SCRIPT
wait 1
expect ads.onScreen.consentForm true
tap-ui ConsentDecline
expect ads.onScreen.consentForm false
expect prefs.ConsentAnswer 0
expect ads.personalised false
wait 8
expect ads.onScreen.topBanner.unit "admob-top-1"
expect ads.rewarded.loaded true
dump $work/declined.json
SCRIPT
run "$work/b" "$work/decline.txt" --headless

requests=$(jq '.ads.requests.Admob + .ads.requests.Max' "$work/declined.json")
suited=$(jq '.ads.requests.personalised' "$work/declined.json")
[ "$requests" -gt 0 ] && [ "$suited" -eq 0 ] ||
    { echo "after Decline: $suited of $requests requests suited to the player"; exit 1; }
echo "declined: $requests requests, none suited to the player"

# A restart asks neither player again, and keeps each answer.
for answer in a:true b:false; do
    cat > "$work/again.txt" <<SCRIPT
wait 1
expect ads.onScreen.consentForm false
expect ads.requestable true
expect ads.personalised ${answer#*:}
wait 5
expect ads.onScreen.consentForm false
expect ads.onScreen.topBanner.unit "admob-top-1"
SCRIPT
    run "$work/${answer%%:*}" "$work/again.txt" --headless
done

at_least() {  # at_least WHAT MINIMUM VALUE
    [ "$3" -ge "$2" ] || { echo "too few $1: $3 (want $2 or more)"; exit 1; }
    echo "$1: $3"
}
# The form covers a good part of the 540 x 960 screen, compared with the game after the answer.
at_least "pixels the form covers" 50000 "$("$probe" diff "$work/consent.png" "$work/accepted.png" 40)"
if [ -n "${COASTER_KEEP_SHOTS:-}" ]; then
    cp "$work/consent.png" "$work/accepted.png" "$COASTER_KEEP_SHOTS/"
fi
echo "ok"
