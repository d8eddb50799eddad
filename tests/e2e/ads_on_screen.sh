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

cat > "$work/asked.json" <<'JSON'
{"consent": {"required": true}}
JSON

cat > "$work/ads.txt" <<SCRIPT
wait 2
expect ads.onScreen.consentForm true
screenshot $work/consent.png
ad-consent accept
expect prefs.ConsentAnswer 1
wait 8
expect ads.onScreen.topBanner.unit "admob-top-1"
expect ads.onScreen.bottomBanner null
screenshot $work/banner.png
expect ads.rewarded.loaded true
ad-show rewarded LvlWMultiplied
wait 1
expect ads.onScreen.fullScreen.format "Rewarded"
screenshot $work/rewarded.png
ad-watch
expect ads.onScreen.fullScreen null
wait 3
ad-show rewarded LvlLSlots
wait 1
ad-close
wait 1
ad-show force LvlComplete
wait 4
expect ads.onScreen.fullScreen.format "Interstitial"
expect timeScale 0
screenshot $work/interstitial.png
tap-ui Close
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
# The form's light box and its green Accept button in the middle of the screen.
at_least "form pixels" 100000 "$("$probe" count "$work/consent.png" 250 247 240 12 0.05 0.25 0.95 0.75)"
at_least "accept pixels" 8000 "$("$probe" count "$work/consent.png" 77 179 89 16 0.5 0.55 0.9 0.7)"
# The blue strip of the top banner along the top edge, none at the bottom.
at_least "top banner pixels" 25000 "$("$probe" count "$work/banner.png" 41 107 219 16 0 0 1 0.1)"
[ "$("$probe" count "$work/banner.png" 41 107 219 16 0 0.9 1 1)" -eq 0 ] ||
    { echo "a bottom banner nobody asked for is on screen"; exit 1; }
# Full-screen ads cover the whole window in their dark blue; the interstitial shows Close in red.
at_least "rewarded ad pixels" 400000 "$("$probe" count "$work/rewarded.png" 23 26 41 10)"
at_least "interstitial pixels" 380000 "$("$probe" count "$work/interstitial.png" 23 26 41 10)"
at_least "close button pixels" 8000 "$("$probe" count "$work/interstitial.png" 217 77 71 16 0.2 0.6 0.8 0.8)"
echo "ok"
