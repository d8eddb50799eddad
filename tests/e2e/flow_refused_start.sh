#!/usr/bin/env bash
# A faulty level list, or a bad --pref, stops the game before it starts: exit code 2, the
# loader's message naming the file, the level and the field, and nothing written to the store.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
printf 'wait 1\nquit\n' > "$work/script.txt"

refused() {
    local expected="$1"
    shift
    local status=0
    "$build/coaster" --headless --data-dir "$work/data" --script "$work/script.txt" "$@" \
        > "$work/out.txt" 2> "$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || { echo "expected exit 2, got $status for $*"; exit 1; }
    grep -qF -- "$expected" "$work/err.txt" || { echo "missing '$expected' in: $(cat "$work/err.txt")"; exit 1; }
    ! grep -q "qa: script finished" "$work/out.txt" || { echo "the script ran for $*"; exit 1; }
    [ ! -e "$work/data" ] || { echo "the store was opened for $*"; exit 1; }
}

refused 'faulty.json: level 2: personList[0].personColorName: "Crimson" is not a colour' \
    --levels "$source/tests/e2e/levels/faulty.json"
refused "the game does not start with faulty content" --levels "$work/missing.json"
refused "--pref LevelIndex=int:ten" --pref LevelIndex=int:ten
refused "--pref Speed=double:1" --pref LevelIndex=int:3 --pref Speed=double:1
echo "ok"
