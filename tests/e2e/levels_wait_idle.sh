#!/usr/bin/env bash
# wait-idle holds a QA script until the level has come to rest: at the start until the first car
# stands at the platform, after a tap until the passenger has boarded or sits in its slot, and
# after a full car until the next one has arrived and taken the passengers waiting for it. It
# fails the run when the rest does not come in time, and refuses a bad limit before anything runs.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

cat > "$work/levels.json" <<'LEVELS'
{ "levels": [ { "rowCount": 2, "colCount": 3, "gridValues": "OOOOOO",
  "personList": [
    { "personColorName": "PastelRed", "row": 0, "column": 0 },
    { "personColorName": "PastelRed", "row": 0, "column": 1 },
    { "personColorName": "PastelRed", "row": 0, "column": 2 },
    { "personColorName": "LightGreen", "row": 1, "column": 0 },
    { "personColorName": "LightGreen", "row": 1, "column": 1 },
    { "personColorName": "LightGreen", "row": 1, "column": 2 } ],
  "vehicleColorSequence": ["PastelRed", "LightGreen"] } ] }
LEVELS

run() {
    "$build/coaster" "${consent_answered[@]}" --headless --seed 2 --data-dir "$work/data$1" --levels "$work/levels.json" \
        --pref Level01_TutorialComplete=int:1 --script "$work/$1.txt" > "$work/$1.out" 2>&1
}

cat > "$work/rest.txt" <<'SCRIPT'
wait-idle
expect input.processInput true
expect waitingLine.currentActiveColor PastelRed
tap-cell 0 0
wait-idle
expect waitingLine.passengerCount 1
expect waitingLine.currentUsedNodeCount 0
expect board.cells.0.hasPerson false
tap-cell 1 0
wait-idle
expect waitingLine.slots.0 LightGreen
expect waitingLine.currentUsedNodeCount 1
tap-cell 0 1
wait-idle
tap-cell 0 2
wait-idle
expect waitingLine.currentActiveColor LightGreen
expect waitingLine.passengerCount 1
expect waitingLine.currentUsedNodeCount 0
tap-cell 1 1
wait-idle
tap-cell 1 2
wait-idle
expect vehicleQueue.remaining 0
SCRIPT
run rest || { echo "the run to rest failed:"; cat "$work/rest.out"; exit 1; }

# The first car needs about two seconds to reach the platform.
printf 'wait-idle 0.5\nlog not reached\n' > "$work/late.txt"
if run late; then echo "a short limit did not fail the run"; exit 1; fi
grep -q "^qa: $work/late.txt:1: the level did not come to rest within 0.5 seconds$" "$work/late.out" ||
    { echo "no message for the missed rest:"; cat "$work/late.out"; exit 1; }
if grep -q "not reached" "$work/late.out"; then echo "the script went on after the failure"; exit 1; fi

for limit in 0 -1 x "1 2"; do
    printf 'wait-idle %s\n' "$limit" > "$work/bad.txt"
    code=0
    run bad || code=$?
    [ "$code" -eq 2 ] && grep -q "usage: wait-idle \[SECONDS\]" "$work/bad.out" ||
        { echo "wait-idle $limit: exit $code"; cat "$work/bad.out"; exit 1; }
done
echo "ok"
