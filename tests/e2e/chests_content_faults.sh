#!/usr/bin/env bash
# A faulty chest table stops the game before its first frame (exit code 2) and fails
# coaster-check, each time with every fault named by file and field; the store is not touched.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source/content" "$work/content"
jq '.chests.Rare.dropChance = 0.9 | .chests.Legendary.chestRewards[0].upperRange = 1
    | del(.chests.Common.unlockDuration)' "$source/content/chests.json" > "$work/content/chests.json"
faults=("chests.json: chests.Common.unlockDuration: is missing"
    "chests.json: chests.Rare.dropChance: must not be above Common.dropChance (0.35)"
    "chests.json: chests.Legendary.chestRewards[0].upperRange: must not be below lowerRange (1200)")

set +e
COASTER_CONTENT_DIR="$work/content" "$build/coaster" --headless --data-dir "$work/data" \
    > "$work/game.out" 2>&1
game=$?
"$build/coaster-check" --content "$work/content" --level 1 > "$work/check.out" 2>&1
check=$?
set -e
[ "$game" -eq 2 ] || { echo "the game ended with $game: $(cat "$work/game.out")"; exit 1; }
[ "$check" -ne 0 ] || { echo "coaster-check passed a faulty chest table"; exit 1; }
for fault in "${faults[@]}"; do
    grep -qF "$fault" "$work/game.out" || { echo "the game did not say: $fault"; exit 1; }
    grep -qF "$fault" "$work/check.out" || { echo "coaster-check did not say: $fault"; exit 1; }
done
[ ! -e "$work/data/prefs.sqlite3" ] || { echo "the store was made"; exit 1; }
echo "ok"
