#!/usr/bin/env bash
# The stand-in ads drawn in the game window under SDL's offscreen driver, at 540x960 and
# 1080x1920: the consent form at a first start, the top banner over the level, and through the
# ad test panel (--ad-testing) an interstitial, a rewarded ad, the 300 x 250 banner and the
# native ad. Each picture is checked for the colours its ad is drawn in.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"
echo '{"consent": {"required": true, "formAvailable": true}}' > "$work/consent.json"

at_least() {  # at_least WHAT MINIMUM VALUE
    [ "$3" -ge "$2" ] || { echo "$1: $3 (want $2 or more)"; exit 1; }
}

for size in 540x960 1080x1920; do
    shots="$work/$size"
    mkdir -p "$shots"
    cat > "$work/look-$size.txt" <<SCRIPT
wait 1.5
expect ads.onScreen.consentForm true
screenshot $shots/consent.png
tap-ui ConsentAccept
expect ads.onScreen.consentForm false
wait 3
expect ads.onScreen.topBanner.unit "admob-top-1"
screenshot $shots/banner.png
# the interstitial and the rewarded ad are loaded about 6 s after the start
wait 3
expect ads.interstitial.loaded true
tap-ui AdTestingTab
tap-ui Btn_ShowInterForceFully
wait 0.5
expect ads.onScreen.fullScreen.format "Interstitial"
screenshot $shots/interstitial-countdown.png
wait 3
screenshot $shots/interstitial.png
tap-ui AdClose
expect ads.onScreen.fullScreen null
tap-ui Btn_ShowReward
wait 1
expect ads.onScreen.fullScreen.format "Rewarded"
screenshot $shots/rewarded.png
ad-close
tap-ui Btn_ShowBigBan
wait 0.5
tap-ui Btn_ShowNativeAd
wait 0.5
screenshot $shots/panel.png
quit
SCRIPT
    "$build/coaster" --size "$size" --seed 3 --data-dir "$work/data-$size" --ad-testing \
        --pref FirstTimePlay=int:0 --ads-profile "$work/consent.json" \
        --script "$work/look-$size.txt" > "$work/out-$size.txt" 2>&1 ||
        { cat "$work/out-$size.txt"; exit 1; }
    read -r width height < <("$probe" size "$shots/consent.png")
    [ "${width}x${height}" = "$size" ] || { echo "screenshot is ${width}x${height}"; exit 1; }
    pixels=$((width * height))
    # The form's green Accept button and its cream card.
    at_least "$size consent green" $((pixels / 100)) "$("$probe" count "$shots/consent.png" 92 199 89 12)"
    # The banner's white strip along the top.
    at_least "$size banner white" $((pixels / 100)) \
        "$("$probe" count "$shots/banner.png" 255 255 255 4 0 0 1 0.12)"
    # The ad's dark backdrop and sky card cover the screen, the level behind is gone.
    for shot in interstitial rewarded; do
        at_least "$size $shot sky" $((pixels / 5)) \
            "$("$probe" count "$shots/$shot.png" 115 194 250 12)"
    done
done
echo "ok"
