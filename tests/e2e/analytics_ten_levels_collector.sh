#!/usr/bin/env bash
# One headless run plays the first ten levels one after another, each by the solver's shortest
# win through the real touch path, with --collector at a loopback HTTPS collector that refuses
# one batch with 500 and hangs up on another on the way. At the end the queue is empty and the
# collector holds every progression event exactly once, in play order, and every event the run
# recorded exactly once.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
source "$source/tests/support/loopback_tls.sh"
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
export NO_PROXY="127.0.0.1,localhost" no_proxy="127.0.0.1,localhost"

loopback_authority
cp -r "$source/content" "$work/content"
python3 - "$work/content/settings.json" "$work/ca.pem" <<'PY'
import json, sys
path, ca = sys.argv[1:]
settings = json.load(open(path))
# The clock and the probe go to a closed port: only the collector is served.
settings["network"].update({"timeServiceUrl": "https://127.0.0.1:9/api/ip",
                            "probeUrl": "https://127.0.0.1:9/probe", "caFile": ca,
                            "internetCheck": False})
json.dump(settings, open(path, "w"), indent=2)
PY
export COASTER_CONTENT_DIR="$work/content"
# No ad fills and no chest drops, so each won level ends with its Collect press.
printf '{"direct": {"anyUnit": {"fill": "never"}}, "mediation": {"answers": false}}\n' \
    > "$work/no-ads.json"

"$build/coaster-check" --content "$source/content" --playouts 0 \
    --replay-scripts "$work/scripts" > "$work/check.txt" 2>&1 ||
    { echo "coaster-check refused the shipped content:"; cat "$work/check.txt"; exit 1; }
for n in $(seq 1 10); do
    cat "$work/scripts/level-$n.txt"
    printf 'expect ui.winPanel true\ntap-ui normalRewardButton\nwait 9\nexpect prefs.LevelIndex %d\n' "$n"
done > "$work/ten.txt"
for _ in $(seq 8); do printf 'wait-network 30\nwait 3\n'; done >> "$work/ten.txt"
printf 'expect analytics.queueLength 0\nexpect analytics.lastDelivery ok\n' >> "$work/ten.txt"

serve --cert "$work/good.pem" --key "$work/good.key" --collector-plan ok,500,ok,drop \
    --collector-log "$work/stored.log" --requests-log "$work/requests.log"
"$build/coaster" "${consent_answered[@]}" --headless --seed 1 --data-dir "$work/data" --network on \
    --collector "https://127.0.0.1:$port/collect" --ads-profile "$work/no-ads.json" \
    --chest-drop Empty --pref Level01_TutorialComplete=int:1 --pref Pass_TutorialComplete=int:1 \
    --pref Slots_TutorialComplete=int:1 --pref Swap_TutorialComplete=int:1 \
    --script "$work/ten.txt" --events "$work/ten.jsonl" > "$work/ten.out" 2>&1 ||
    { echo "the run failed: $(tail -n 3 "$work/ten.out")"; exit 1; }

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
batches = [json.loads(line) for line in open(f"{work}/stored.log")]
arrived = [e for batch in batches for e in batch["events"]]
progression = [(e["status"], e["score"]) for e in arrived if e["kind"] == "progression"]
expected = [(status, n) for n in range(10) for status in ("Start", "Complete")]
if progression != expected:
    sys.exit(f"the collector holds the progression {progression}, expected {expected}")
recorded = [json.loads(line)["args"][0] for line in open(f"{work}/ten.jsonl")
            if json.loads(line)["event"] == "Analytics.OnRecorded"]
stripped = [{k: v for k, v in e.items() if k not in ("session", "clientTime")} for e in arrived]
if stripped != recorded:
    sys.exit(f"{len(recorded)} events recorded, {len(arrived)} arrived, or not the same")
if len({(e["session"], e["sequence"]) for e in arrived}) != len(arrived):
    sys.exit("an event arrived twice")
posts = sum(1 for line in open(f"{work}/requests.log") if line.strip() == "/collect")
print(f"ok: {len(progression)} progression events of 10 levels arrived once each, in order; "
      f"{len(arrived)} events in {len(batches)} acknowledged batches of {posts} posts")
PY
