#!/usr/bin/env bash
# Ten levels won one after another on one data folder, each by the solver's shortest win through
# the real touch path: the analytics queue in that folder must hold every level's progression
# start and completion exactly once, in play order, and each run's events file the same events
# as they were recorded (less the session and the clock, which the file leaves out). (No collector is set, so every event stays queued.)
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

for n in $(seq 1 10); do
    "$build/coaster" "${consent_answered[@]}" --headless --seed 1 --data-dir "$work/data" \
        --pref "LevelIndex=int:$((n - 1))" --pref Level01_TutorialComplete=int:1 \
        --pref Pass_TutorialComplete=int:1 --pref Slots_TutorialComplete=int:1 \
        --pref Swap_TutorialComplete=int:1 --script "$work/scripts/level-$n.txt" \
        --events "$work/events-$n.jsonl" > "$work/out-$n.txt" 2>&1 ||
        { echo "level $n: the run failed: $(tail -n 3 "$work/out-$n.txt")"; exit 1; }
done

python3 - "$work" <<'PY'
import json, sqlite3, sys
work = sys.argv[1]
db = sqlite3.connect(f"{work}/data/analytics.sqlite")
queued = [json.loads(body) for (body,) in db.execute("SELECT body FROM events ORDER BY id")]
progression = [(e["status"], e["score"]) for e in queued if e["kind"] == "progression"]
expected = [(status, n) for n in range(10) for status in ("Start", "Complete")]
if progression != expected:
    sys.exit(f"queued progression {progression}, expected {expected}")
recorded = []
for n in range(1, 11):
    for line in open(f"{work}/events-{n}.jsonl"):
        record = json.loads(line)
        if record["event"] == "Analytics.OnRecorded":
            recorded.append(record["args"][0])
stripped = [{k: v for k, v in e.items() if k not in ("session", "clientTime")} for e in queued]
if recorded != stripped:
    sys.exit(f"{len(recorded)} events recorded in the events files, {len(queued)} queued, or not the same")
keys = {(e["session"], e["sequence"]) for e in queued}
if len(keys) != len(queued):
    sys.exit("two queued events share a session and sequence number")
print(f"ok: {len(progression)} progression events of 10 levels queued once each, in order; "
      f"{len(queued)} events in all")
PY
