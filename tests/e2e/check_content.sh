#!/usr/bin/env bash
# coaster-check passes on the shipped content, the source folder and the build folder with its
# sounds alike; --json, --level and --replay-scripts answer for the same levels; the figures are
# the same with one thread or three; and the level table in docs/levels.md is the one
# coaster-check writes today.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
check="$build/coaster-check"

folders=("$source/content")
[ -d "$build/content/audio" ] && folders+=("$build/content")
for folder in "${folders[@]}"; do
    "$check" --content "$folder" --playouts 0 > "$work/out.txt" 2> "$work/err.txt" ||
        { echo "$folder refused:"; cat "$work/err.txt"; exit 1; }
    [ ! -s "$work/err.txt" ] || { echo "$folder: faults on a passing run:"; cat "$work/err.txt"; exit 1; }
    grep -Eq '^[0-9]+ levels solved in [0-9.]+ s with 5 waiting slots: [0-9]+ states, [0-9]+ states per second \(waiting slots: waitingLine\.initialSlots of .*scene\.json\)$' \
        "$work/out.txt" || { echo "no summary line:"; tail -n 2 "$work/out.txt"; exit 1; }
done
levels=$(grep -c '^| [0-9]' "$work/out.txt")
[ "$levels" -ge 60 ] || { echo "expected at least 60 levels, got $levels"; exit 1; }

"$check" --content "$source/content" --playouts 0 --json > "$work/report.json"
grep -q '^  "ok": true,$' "$work/report.json" || { echo "--json does not say ok"; exit 1; }
[ "$(grep -c '"winnable": true' "$work/report.json")" -eq "$levels" ] ||
    { echo "--json does not call every level winnable"; exit 1; }

"$check" --content "$source/content" --playouts 0 --level 7 > "$work/seven.txt"
[ "$(grep -c '^| [0-9]' "$work/seven.txt")" -eq 1 ] && grep -q '^| 7 | ' "$work/seven.txt" ||
    { echo "--level 7 did not judge level 7 alone"; cat "$work/seven.txt"; exit 1; }
grep -Eq '^Level 7 shortest win: (\([0-9]+,[0-9]+\) ?)+$' "$work/seven.txt" ||
    { echo "--level 7 gave no shortest win"; exit 1; }

"$check" --content "$source/content" --playouts 0 --replay-scripts "$work/scripts" > /dev/null
[ "$(ls "$work/scripts" | wc -l)" -eq "$levels" ] || { echo "not one replay script per level"; exit 1; }
taps=$(sed -n 's/^Level 7 shortest win: //p' "$work/seven.txt" | tr -cd '(' | wc -c)
[ "$(grep -c '^tap-cell ' "$work/scripts/level-7.txt")" -eq "$taps" ] ||
    { echo "the script of level 7 does not tap its shortest win"; exit 1; }

# The play-outs run in parallel across levels; their figures must not depend on how many threads.
"$check" --content "$source/content" --threads 1 > "$work/one-thread.txt"
"$check" --content "$source/content" --threads 3 > "$work/three-threads.txt"
diff <(grep '^| [0-9]' "$work/one-thread.txt") <(grep '^| [0-9]' "$work/three-threads.txt") ||
    { echo "the level table changes with the number of threads"; exit 1; }

cp "$source/docs/levels.md" "$work/levels.md"
"$check" --content "$source/content" --markdown "$work/levels.md" > /dev/null
diff -u "$source/docs/levels.md" "$work/levels.md" ||
    { echo "docs/levels.md is out of date: run coaster-check --markdown docs/levels.md"; exit 1; }
echo "ok"
