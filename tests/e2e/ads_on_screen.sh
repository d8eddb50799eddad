#!/usr/bin/env bash
# The stand-in ads as the player sees them, in a window under SDL's offscreen driver: the consent
# form of a device that must be asked, the top banner, a rewarded ad with its countdown and an
# interstitial with its Close button; a rewarded ad watched to the end pays, one closed early
# does not.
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

# Quick networks and short ads keep the story short; the shipped ids and their order stay.
cat > "$work/asked.json" <<'JSON'
{"consent": {"required": true}, "closeAfterSeconds": 1, "watchSeconds": 2,
 "direct": {"initSeconds": 0.1, "anyUnit": {"latencySeconds": 0.1}},
 "mediation": {"initSeconds": 0.1, "anyUnit": {"latencySeconds": 0.1}}}
JSON

cat > "$work/ads.txt" <<SCRIPT
wait 1
expect ads.onScreen.consentForm true
screenshot $work/consent.png
ad-consent accept
expect prefs.ConsentAnswer 1
screenshot $work/answered.png
wait 5
expect ads.onScreen.topBanner.unit "admob-top-1"
expect ads.onScreen.bottomBanner null
expect ads.rewarded.loaded true
screenshot $work/banner.png
ad-show rewarded LvlWMultiplied
wait 1
expect ads.onScreen.fullScreen.format "Rewarded"
screenshot $work/rewarded.png
ad-watch
expect ads.onScreen.fullScreen null
wait 1
ad-show rewarded LvlLSlots
wait 0.5
ad-close
wait 1
screenshot $work/game.png
ad-show force LvlComplete
wait 1.5
expect ads.onScreen.fullScreen.format "Interstitial"
expect timeScale 0
screenshot $work/interstitial.png
ad-close
expect ads.onScreen.fullScreen null
expect timeScale 1
quit
SCRIPT
"$build/coaster" --data-dir "$work/data" --seed 3 --ads-profile "$work/asked.json" \
    --pref FirstTimePlay=int:0 --pref Level01_TutorialComplete=int:1 \
    --script "$work/ads.txt" > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }
grep -qx "ad-show: rewarded LvlWMultiplied answered true" "$work/out.txt" ||
    { echo "the watched ad did not pay: $(cat "$work/out.txt")"; exit 1; }
grep -qx "ad-show: rewarded LvlLSlots answered false" "$work/out.txt" ||
    { echo "the ad closed early paid: $(cat "$work/out.txt")"; exit 1; }
grep -qx "ad-show: force LvlComplete answered true" "$work/out.txt" ||
    { echo "the interstitial was not closed: $(cat "$work/out.txt")"; exit 1; }

at_least() {  # at_least WHAT MINIMUM VALUE
    [ "$3" -ge "$2" ] || { echo "too few $1: $3 (want $2 or more)"; exit 1; }
    echo "$1: $3"
}
# Whoever draws them, the form covers a good part of the screen and a full-screen ad nearly all
# of it: compared with the game a frame after the answer, or just before the ad (540 x 960).
at_least "pixels the form covers" 50000 "$("$probe" diff "$work/consent.png" "$work/answered.png" 40)"
at_least "pixels the rewarded ad covers" 350000 "$("$probe" diff "$work/rewarded.png" "$work/banner.png" 40)"
at_least "pixels the interstitial covers" 350000 "$("$probe" diff "$work/interstitial.png" "$work/game.png" 40)"
echo "ok"
