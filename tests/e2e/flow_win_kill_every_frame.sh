#!/usr/bin/env bash
# The first level is won, its plain reward collected from the win panel, and the game is killed
# (SIGKILL) after each frame from the last tap to the scene's reload. After every kill the store holds the level won with its reward (LevelIndex
# 1, LevelNumber 1, 1300 coins) or neither (0, 0, 800): a kill never pays a level twice. A level
# of one car keeps the few hundred runs short; its win takes the same path as any other.
set -euo pipefail
# No chest drops here, so the win panel comes at once (the chest prompt has tests of its own).
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

levels="$source/tests/e2e/levels/one_car_twice.json"
cat > "$work/taps.txt" <<'SCRIPT'
wait-idle
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
SCRIPT

# The player collects the reward this many frames after the last tap, once the panel is up.
collect_after=240
collect() { echo "expect ui.winPanel true"; echo "tap-ui normalRewardButton"; }

# One whole run finds the window: the last tap's frame and the frame the reloaded scene reads
# the store again (the hub re-announces the level number).
{ cat "$work/taps.txt"; echo "frames $collect_after"; collect; echo "wait 8"; } > "$work/whole.txt"
"$build/coaster" "${consent_answered[@]}" --headless --seed 3 --chest-drop Empty --levels "$levels" --data-dir "$work/whole" --events "$work/events.jsonl" \
    --script "$work/whole.txt" > "$work/whole.out" 2>&1 ||
    { echo "the whole run failed: $(cat "$work/whole.out")"; exit 1; }
frame_of() { jq -r "select(.event == \"$1\") | .frame" "$work/events.jsonl" | tail -n 1; }
won_frame=$(frame_of VehicleQueue.OnLevelWon)
reload_frame=$(frame_of GameManager.OnLevelNumberChanged)
# the last tap on the board, not the tap on Collect after the win
first_frame=$(jq -r "select(.event == \"PlayerInputHandler.OnTouchPerformed\" and .frame < ${won_frame:-0}) | .frame" \
    "$work/events.jsonl" | tail -n 1)
[ -n "$first_frame" ] && [ -n "$reload_frame" ] && [ -n "$won_frame" ] &&
    [ "$first_frame" -lt "$won_frame" ] && [ "$won_frame" -lt "$reload_frame" ] ||
    { echo "no win between the last tap and the reload in the whole run"; exit 1; }
last=$((reload_frame - first_frame + 2))

# Kills after k frames past the last tap; prints "k LevelIndex LevelNumber coins rows".
kill_at() {
    local k="$1"
    local folder="$work/kill$k"
    {
        cat "$work/taps.txt"
        # the tap on Collect runs a frame of its own, so k frames in all either way
        if [ "$k" -le "$collect_after" ]; then
            echo "frames $k"
        else
            echo "frames $collect_after"
            collect
            echo "frames $((k - collect_after - 1))"
        fi
        echo "kill-self"
    } > "$folder.txt"
    local status=0
    # shellcheck disable=SC2086  # arrays cannot be exported to the shells xargs starts
    "$build/coaster" $consent_answer_words --headless --seed 3 --chest-drop Empty --levels "$levels" --data-dir "$folder" --script "$folder.txt" \
        > "$folder.out" 2>&1 || status=$?
    if [ "$status" -ne 137 ]; then
        echo "$k not-killed $status"
        return
    fi
    local values
    values=$(sqlite3 "$folder/prefs.sqlite3" \
        "SELECT group_concat(v, ' ') FROM (
           SELECT (SELECT int_value FROM prefs WHERE key = 'LevelIndex') AS v
           UNION ALL SELECT (SELECT int_value FROM prefs WHERE key = 'LevelNumber')
           UNION ALL SELECT (SELECT int_value FROM prefs WHERE key = 'CurrencyCoins')
           UNION ALL SELECT count(*) - count(DISTINCT key) FROM prefs NOT INDEXED)")
    echo "$k $values"
    rm -rf "$folder" "$folder.txt" "$folder.out"
}
export -f kill_at
export build work levels collect_after
export -f collect

seq 0 "$last" | xargs -P "${COASTER_KILL_JOBS:-2}" -I{} bash -c 'kill_at {}' > "$work/results.txt"

sort -n "$work/results.txt" -o "$work/results.txt"
[ "$(wc -l < "$work/results.txt")" -eq $((last + 1)) ] || { echo "missing kills"; exit 1; }
bad=$(grep -v -E '^[0-9]+ (0 0 800|1 1 1300) 0$' "$work/results.txt" || true)
if [ -n "$bad" ]; then
    echo "kills that left the store inconsistent (k LevelIndex LevelNumber coins duplicates):"
    echo "$bad"
    exit 1
fi
# Both outcomes are seen: the kills span the moment the win is committed.
grep -q ' 0 0 800 0$' "$work/results.txt" || { echo "no kill before the commit"; exit 1; }
grep -q ' 1 1 1300 0$' "$work/results.txt" || { echo "no kill after the commit"; exit 1; }
echo "ok: $((last + 1)) kills, each left the win with its reward or neither"
