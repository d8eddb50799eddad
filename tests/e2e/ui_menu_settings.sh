#!/usr/bin/env bash
# The main menu as a returning player meets it, under SDL's offscreen driver: the settings panel
# drops in over the menu and ignores the cog while it moves; the sound switch stores "off"; back
# closes the panel; the shop tab slides the pages and a tab pressed during the slide is ignored;
# play opens the loading panel and then the level; a button not on screen is refused.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

cat > "$work/menu.txt" <<SCRIPT
wait 1.5
expect ui.panels.mainMenu true
expect ui.activeMenu "Main"
expect ui.fade.shown false
screenshot $work/menu.png
tap-ui Menu_OnSettingsButton
expect ui.settingsOpen true
expect ui.settingsTransition true
wait 1
# the cog while the panel still moves changes nothing
tap-ui Menu_OnSettingsButton
expect ui.settingsOpen true
wait 1.1
expect ui.settingsTransition false
screenshot $work/settings.png
tap-ui soundButton
expect prefs.SoundState 0
key escape
expect ui.settingsOpen false
wait 2.1
expect ui.panels.settings false
expect ui.panels.quitPrompt false
tap-ui Menu_OnShopButton
expect ui.activeMenu "Shop"
expect ui.pageSliding true
frames 30
tap-ui Menu_OnChestButton
expect ui.activeMenu "Shop"
wait 0.6
expect ui.pageSliding false
screenshot $work/shop.png
tap-ui Menu_OnMenuButton
wait 0.9
tap-ui Menu_OnPlayButton
expect ui.panels.loading true
expect ui.panels.mainMenu false
wait 2.1
expect ui.panels.loading false
expect ui.panels.gamePanel true
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --pref LevelIndex=int:2 --seed 3 --script "$work/menu.txt"

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
# the green play button on the main page, the cream settings box, the cream shop card (shorter
# while the top banner takes its strip of the screen)
at_least "play button pixels" 20000 "$("$probe" count "$work/menu.png" 92 199 89 12 0.1 0.6 0.9 0.85)"
at_least "settings box pixels" 40000 "$("$probe" count "$work/settings.png" 252 245 230 10 0.05 0.1 0.95 0.7)"
at_least "shop card pixels" 120000 "$("$probe" count "$work/shop.png" 252 245 230 10 0 0.1 1 0.9)"

# the cog belongs to the menu: in the level it is not there to press
cat > "$work/hidden.txt" <<SCRIPT
wait 1
tap-ui Menu_OnSettingsButton
SCRIPT
status=0
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data-hidden" --seed 3 --script "$work/hidden.txt" \
    > "$work/hidden.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "a hidden button was pressed (exit $status)"; exit 1; }
grep -q "no shown interface element named Menu_OnSettingsButton" "$work/hidden.out"
echo "menu story passed"
