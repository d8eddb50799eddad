#!/usr/bin/env bash
# Every shipped level is won in the real game by the solver's shortest win. coaster-check writes
# one QA script per level (each tap through the real touch path once the level has come to rest);
# each runs headless on a fresh data folder at its level, and its events must hold the level's
# win: one VehicleQueue.OnLevelWon, no loss, every car that arrived filled. Levels run side by side.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

"$build/coaster-check" --content "$source/content" --playouts 0 \
    --replay-scripts "$work/scripts" > "$work/check.txt" 2>&1 ||
    { echo "coaster-check refused the shipped content:"; cat "$work/check.txt"; exit 1; }
levels=$(grep -c '^| [0-9]' "$work/check.txt")
[ "$levels" -ge 60 ] || { echo "expected at least 60 levels, coaster-check judged $levels"; exit 1; }
[ "$(ls "$work/scripts" | wc -l)" -eq "$levels" ] || { echo "not every level has a script"; exit 1; }

# Plays level $1 at that level of a new player whose guidance is done, so every tap meets the board.
replay() {
    local n="$1" run="$work/run$1"
    mkdir -p "$run"
    # shellcheck disable=SC2086  # the exported answer is words, as arrays cannot be exported
    if ! "$build/coaster" $consent_answer_words --headless --seed 1 --data-dir "$run/data" \
        --pref "LevelIndex=int:$((n - 1))" --pref Level01_TutorialComplete=int:1 \
        --pref Pass_TutorialComplete=int:1 --pref Slots_TutorialComplete=int:1 \
        --pref Swap_TutorialComplete=int:1 --script "$work/scripts/level-$n.txt" \
        --events "$run/events.jsonl" > "$run/out.txt" 2>&1; then
        echo "level $n: the replay failed: $(tail -n 3 "$run/out.txt")"
        return 1
    fi
    count() { grep -c "\"event\":\"$1\"" "$run/events.jsonl" || true; }
    local won lost arrived full
    won=$(count VehicleQueue.OnLevelWon)
    lost=$(count WaitingLine.OnLevelLost)
    arrived=$(count VehicleQueue.OnVehicleArrival)
    full=$(count Vehicle.OnVehicleFull)
    if [ "$won" -ne 1 ] || [ "$lost" -ne 0 ] || [ "$full" -ne "$arrived" ]; then
        echo "level $n: $won wins, $lost losses, $full of $arrived cars filled"
        return 1
    fi
}
export -f replay
export build work

seq 1 "$levels" | xargs -P "$(nproc)" -I{} bash -c 'replay {}'
echo "ok: $levels levels won"
