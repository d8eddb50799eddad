#!/usr/bin/env bash
# With every ad unit set to never fill, and with providers that never answer, the first level is
# still won and its reward collected, a lost level is still left, and every ad asked for is
# answered false at once (a show that never opens would be answered after 5 s): nothing waits
# for an ad that will not come.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

cat > "$work/never_fill.json" <<'JSON'
{"direct": {"anyUnit": {"fill": "never"}}, "mediation": {"anyUnit": {"fill": "never"}}}
JSON
cat > "$work/never_answer.json" <<'JSON'
{"direct": {"answers": false}, "mediation": {"answers": false}}
JSON

cat > "$work/win.txt" <<'SCRIPT'
wait 3
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
wait 1
tap-cell 1 0
tap-cell 1 1
tap-cell 1 2
wait 4
expect ui.winPanel true
expect ads.started true
expect ads.rewarded.loaded false
ad-show rewarded LvlWMultiplied
ad-show interstitial LvlComplete
expect timeScale 1
tap-ui normalRewardButton
wait 8
expect prefs.LevelIndex 1
expect economy.coins 1300
expect ads.onScreen.fullScreen null
SCRIPT

cat > "$work/loss.txt" <<'SCRIPT'
wait 3
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
wait 1.5
expect ui.losePanel true
ad-show rewarded LvlLSlots
ad-show force LvlLExit
tap-ui normalContinueLevelButton
wait 6
expect level.index 0
expect waitingLine.currentUsedNodeCount 0
SCRIPT

for profile in never_fill never_answer; do
    "$build/coaster" --headless --seed 3 --data-dir "$work/win_$profile" --ads-profile "$work/$profile.json" \
        --pref FirstTimePlay=int:0 --script "$work/win.txt" > "$work/win_$profile.out" 2>&1 ||
        { echo "win with $profile: $(cat "$work/win_$profile.out")"; exit 1; }
    "$build/coaster" --headless --seed 3 --data-dir "$work/loss_$profile" --ads-profile "$work/$profile.json" \
        --levels "$source/tests/e2e/levels/loss.json" --pref Level01_TutorialComplete=int:1 \
        --pref FirstTimePlay=int:0 --script "$work/loss.txt" > "$work/loss_$profile.out" 2>&1 ||
        { echo "loss with $profile: $(cat "$work/loss_$profile.out")"; exit 1; }
    for run in win loss; do
        answers=$(grep -c "^ad-show: .* answered false$" "$work/${run}_$profile.out" || true)
        [ "$answers" -eq 2 ] || { echo "$run with $profile: $answers refusals: $(cat "$work/${run}_$profile.out")"; exit 1; }
    done
done
echo "ok"
