#!/usr/bin/env bash
# The ad placements as a player meets them, headless on the shipped ad profile: level 1 won and
# the multiplied reward taken at x2.5 through a rewarded ad watched to its end (1250 coins); a
# lost level's slots offer closed early gives no slots and leaving still works; three restarts
# within 30 s show one interstitial. With every unit never filling, and with providers that never
# answer, a level is still won and left, and lost and left.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
losing="$source/tests/e2e/levels/loss.json"
returning=(--pref FirstTimePlay=int:0 --pref Level01_TutorialComplete=int:1)

run() {  # run NAME SCRIPT [OPTIONS...]
    local name="$1" script="$2"
    shift 2
    "$build/coaster" "${consent_answered[@]}" --headless --seed 3 --data-dir "$work/data-$name" --events "$work/$name.jsonl" \
        --script "$script" "$@" > "$work/$name.out" 2> "$work/$name.err" || {
        echo "$name failed:"
        cat "$work/$name.out" "$work/$name.err"
        exit 1
    }
}
count() { grep -c "$2" "$work/$1.jsonl" || true; }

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
expect ui.rouletteSweeping true
expect ads.rewarded.loaded true
wait-roulette 2.5
tap-ui multipliedRewardButton
expect ui.multipliedReward 1250
expect ui.multipliedRewardText "1.3k"
expect ui.multipliedCoinsCount 25
expect ui.rouletteSweeping false
wait 0.5
expect ads.onScreen.fullScreen.format "Rewarded"
expect timeScale 1
ad-watch
wait 4
expect economy.coins 2050
wait 5
expect prefs.LevelIndex 1
expect economy.coins 2050
SCRIPT
run win "$work/win.txt"
grep -q '"args":\["LvlWMultiplied",true\],"event":"AdManager.RewardResult"' "$work/win.jsonl" ||
    { echo "the multiplied reward's ad was not earned"; exit 1; }

cat > "$work/slots.txt" <<'SCRIPT'
wait 3
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
wait 1.5
expect ui.losePanel true
expect ui.slotsOffer true
wait 4
expect ads.rewarded.loaded true
tap-ui rewardedContinueLevelButton
wait 0.5
expect ads.onScreen.fullScreen.format "Rewarded"
wait 1
ad-close
expect ads.onScreen.fullScreen null
expect ui.losePanel true
expect waitingLine.activeNodeCount 5
expect timeScale 1
tap-ui normalContinueLevelButton
wait 4
expect level.index 0
expect waitingLine.activeNodeCount 5
SCRIPT
run slots "$work/slots.txt" --levels "$losing" "${returning[@]}"
grep -q '"args":\["LvlLSlots",false\],"event":"AdManager.RewardResult"' "$work/slots.jsonl" ||
    { echo "the slots ad closed early was not answered as not earned"; exit 1; }

# The first interstitial gap ends 30 s after the ads start; then three restarts in 30 s.
cat > "$work/restart.txt" <<'SCRIPT'
wait 31
restart
wait 0.5
expect ads.onScreen.fullScreen.format "Interstitial"
expect timeScale 0
ad-close
expect timeScale 1
wait 4
restart
wait 4
restart
wait 4
expect ads.onScreen.fullScreen null
SCRIPT
run restart "$work/restart.txt" --levels "$losing" "${returning[@]}"
[ "$(count restart '"args":\["LvlRestart"\],"event":"AdManager.ShowInterstitial"')" -eq 3 ] ||
    { echo "expected three restart placements"; exit 1; }
[ "$(count restart '"args":\["Inter","LvlRestart"\],"event":"AdManager.Opened"')" -eq 1 ] ||
    { echo "expected one interstitial on screen"; exit 1; }

# Ads that never come: the offers answer "not earned" and the levels end as without ads.
cat > "$work/dead-win.txt" <<'SCRIPT'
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
tap-ui multipliedRewardButton
wait 6
expect ads.onScreen.fullScreen null
expect ui.rouletteSweeping true
tap-ui normalRewardButton
wait 8
expect economy.coins 1300
expect prefs.LevelIndex 1
expect timeScale 1
SCRIPT
cat > "$work/dead-lose.txt" <<'SCRIPT'
wait 3
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
wait 1.5
expect ui.losePanel true
tap-ui rewardedContinueLevelButton
wait 6
expect ads.onScreen.fullScreen null
tap-ui normalContinueLevelButton
wait 4
expect level.index 0
expect timeScale 1
SCRIPT
echo '{"direct": {"anyUnit": {"fill": "never"}}, "mediation": {"anyUnit": {"fill": "never"}}}' \
    > "$work/never-fill.json"
echo '{"direct": {"answers": false}, "mediation": {"answers": false}}' > "$work/never-answer.json"
for profile in never-fill never-answer; do
    run "$profile-win" "$work/dead-win.txt" --ads-profile "$work/$profile.json"
    run "$profile-lose" "$work/dead-lose.txt" --levels "$losing" "${returning[@]}" \
        --ads-profile "$work/$profile.json"
done
echo "ok"
