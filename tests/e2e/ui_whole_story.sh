#!/usr/bin/env bash
# A new player's first two levels through the real screens, under SDL's offscreen driver: level 1
# won, the win panel's plain reward, the coins flying to the counter, which shows 1.3k; the menu
# offers "Play\nLevel 2"; the settings open, the sound switch is stored off, the privacy policy is
# asked for (recorded, not opened), the settings close; level 2 lost, the lose panel, leaving.
# All of it at 540x960; the menu onwards again at 1080x1920 (software GL draws every frame, so
# the large screen gets the shorter half). A screenshot of every screen is kept in $STORY_SHOTS.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots="${STORY_SHOTS:-$work}"
mkdir -p "$shots"
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fail() { echo "ui_whole_story: $*"; exit 1; }

play() {  # play SIZE PART DATA [OPTION...]
    local size="$1" part="$2" data="$3" dir="$work/$1"
    shift 3
    "$build/coaster" "${consent_answered[@]}" --size "$size" --seed 3 --data-dir "$data" \
        --levels "$source/tests/e2e/levels/win_then_loss.json" --events "$dir/events-$part.jsonl" \
        --script "$dir/$part.qa" "$@" > "$dir/$part.out" 2>&1 ||
        fail "$size, $part: $(grep -v '^\[info\] Screenshot' "$dir/$part.out" | tail -n 5)"
}

scripts() {  # scripts SIZE
    local size="$1" dir="$work/$1"
    mkdir -p "$dir"
    cat > "$dir/win.qa" <<SCRIPT
# a new player starts in the first level, its guidance on the first car's passengers
wait 3
expect ui.gamePanel true
expect ui.panels.mainMenu false
expect ui.levelNumberText "1"
screenshot $shots/$size-1-level1.png
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
wait 1
tap-cell 1 0
tap-cell 1 1
tap-cell 1 2
wait 4
expect ui.winPanel true
expect ui.normalRewardText "500"
expect ui.coinsText "800"
screenshot $shots/$size-2-win.png
tap-ui normalRewardButton
frames 45
screenshot $shots/$size-3-coins.png
wait 2
expect economy.coins 1300
expect ui.coinsText "1.3k"
screenshot $shots/$size-4-credited.png
# the level is left through the fade and the menu opens on the next level
wait 4
expect prefs.LevelIndex 1
expect ui.panels.mainMenu true
expect ui.playButtonText "Play\nLevel 2"
expect ui.coinsText "1.3k"
screenshot $shots/$size-5-menu.png
SCRIPT
    cat > "$dir/menu.qa" <<SCRIPT
# the menu, after the scene's opening fade
wait 1.5
expect ui.panels.mainMenu true
tap-ui Menu_OnSettingsButton
wait 2.1
expect ui.settingsTransition false
screenshot $shots/$size-6-settings.png
tap-ui soundButton
expect prefs.SoundState 0
tap-ui PrivacyPolicyButton
tap-ui Menu_OnSettingsButton
wait 2.1
expect ui.panels.settings false
expect ui.settingsOpen false
tap-ui Menu_OnPlayButton
frames 30
expect ui.panels.loading true
screenshot $shots/$size-7-loading.png
wait 2
wait-idle
expect level.index 1
expect ui.levelNumberText "2"
screenshot $shots/$size-8-level2.png
# five passengers the red car cannot take fill the waiting line
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
wait 1.5
expect ui.losePanel true
screenshot $shots/$size-9-lose.png
tap-ui normalContinueLevelButton
wait 4
expect ui.panels.mainMenu true
expect prefs.LevelIndex 1
expect prefs.SoundState 0
screenshot $shots/$size-10-menu-again.png
SCRIPT
}

check() {  # check SIZE SCREEN...
    local size="$1" dir="$work/$1"
    shift
    grep -q '"args":\["https://coasterqueue.app/privacy"\],"event":"SettingsPanel.OnPrivacyPolicyOpened"' \
        "$dir/events-menu.jsonl" || fail "$size: the privacy policy request is not in the events"
    for screen in "$@"; do
        [ -s "$shots/$size-$screen.png" ] || fail "$size: no screenshot $screen"
    done
    echo "$size: $# screens"
}

scripts 540x960
play 540x960 win "$work/540x960/data"
play 540x960 menu "$work/540x960/data"
check 540x960 1-level1 2-win 3-coins 4-credited 5-menu 6-settings 7-loading 8-level2 9-lose \
    10-menu-again
scripts 1080x1920
play 1080x1920 menu "$work/1080x1920/data" --pref LevelIndex=int:1
check 1080x1920 6-settings 7-loading 8-level2 9-lose 10-menu-again
echo "ui_whole_story: ok"
