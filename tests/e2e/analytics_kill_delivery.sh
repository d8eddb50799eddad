#!/usr/bin/env bash
# No analytics event is lost by a kill. Four runs on one data folder, each with its own loopback
# HTTPS collector:
#   hold   - the collector keeps the first batch and never answers; the game is killed (SIGKILL)
#            after the send and before the acknowledgement;
#   queued - off the network, killed (kill-self) with its events queued and never sent;
#   stall  - the collector takes the first batch, keeps nothing and never answers; killed again
#            after the send and before the acknowledgement;
#   acked  - the collector accepts everything; killed (kill-self) once all was acknowledged;
#   final  - the collector accepts everything; the run delivers until nothing is left to send,
#            then quits.
# The held runs are killed once their level has started, so events wait behind the batch out.
# Every event the first four runs recorded (their events files) must reach the collector, and
# every event of the last either reach it or still be queued. The same event may arrive twice
# only if it was in the batch the collector kept without answering; the count is printed.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
source "$source/tests/support/loopback_tls.sh"
games=()
cleanup() {
    for pid in "${games[@]}" "${servers[@]}"; do
        kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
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
player=(--pref FirstTimePlay=int:0 --pref Level01_TutorialComplete=int:1 --pref LevelIndex=int:1)
# A level started and played a little, so the runs record more than their first events.
play='wait 3
play
wait-idle
tap-cell 0 0
wait-idle'

# Starts the game in the background: run name, script text, then options.
start_game() {
    local name="$1"
    printf '%s\n' "$2" > "$work/$name.txt"
    shift 2
    "$build/coaster" "${consent_answered[@]}" --headless --seed 1 --data-dir "$work/data" --events "$work/$name.jsonl" \
        --script "$work/$name.txt" "${player[@]}" "$@" > "$work/$name.out" 2>&1 &
    game="$!"
    games+=("$game")
}

# Waits (up to 60 s) until the file has a line and the run has started its level, then kills the
# game as a phone's system does.
kill_when() {  # file name
    for _ in $(seq 3000); do
        if [ -s "$1" ] && grep -q '"status":"Start"' "$work/$2.jsonl" 2>/dev/null; then
            kill -9 "$game"
            wait "$game" 2>/dev/null || true
            return
        fi
        kill -0 "$game" 2>/dev/null || { echo "run $2 ended before the kill:"; cat "$work/$2.out"; exit 1; }
        sleep 0.02
    done
    echo "run $2: the collector never got a batch"
    exit 1
}

# The sessions in the queue now, one a line, oldest first.
sessions() {
    python3 - "$work/data/analytics.sqlite" <<'PY'
import json, sqlite3, sys
seen = []
for (body,) in sqlite3.connect(sys.argv[1]).execute("SELECT body FROM events ORDER BY id"):
    session = json.loads(body)["session"]
    if session not in seen:
        seen.append(session)
print("\n".join(seen))
PY
}

serve --cert "$work/good.pem" --key "$work/good.key" --collector-plan hold \
    --collector-log "$work/stored.log"
start_game hold "$play
wait-network 60" --network on --collector "https://127.0.0.1:$port/collect"
kill_when "$work/stored.log" hold
sessions > "$work/sessions.hold"

# A run that ends with kill-self.
killed_self() {  # name
    local status=0
    wait "$game" 2>/dev/null || status=$?
    [ "$status" -eq 137 ] || { echo "run $1: exit $status, not killed"; cat "$work/$1.out"; exit 1; }
    sessions > "$work/sessions.$1"
}

start_game queued "$play
kill-self"
killed_self queued

serve --cert "$work/good.pem" --key "$work/good.key" --collector-plan stall \
    --requests-log "$work/stall.requests"
start_game stall "$play
wait-network 60" --network on --collector "https://127.0.0.1:$port/collect"
kill_when "$work/stall.requests" stall
sessions > "$work/sessions.stall"

serve --cert "$work/good.pem" --key "$work/good.key" --collector-log "$work/stored.log"
drain=""
for _ in $(seq 8); do drain+=$'wait-network 30\nwait 0.5\n'; done
start_game acked "$play
${drain}expect analytics.lastDelivery ok
kill-self" --network on --collector "https://127.0.0.1:$port/collect"
killed_self acked

start_game final "${drain}expect analytics.lastDelivery ok
quit" --network on --collector "https://127.0.0.1:$port/collect"
wait "$game" || { echo "run final failed:"; tail -n 5 "$work/final.out"; exit 1; }

python3 - "$work" <<'PY'
import collections, json, sqlite3, sys
work = sys.argv[1]
runs = ["hold", "queued", "stall", "acked", "final"]

def recorded(run):
    return [json.loads(line)["args"][0] for line in open(f"{work}/{run}.jsonl")
            if json.loads(line)["event"] == "Analytics.OnRecorded"]

def strip(event):
    return {k: v for k, v in event.items() if k not in ("session", "clientTime")}

# Each killed run's session is the one its kill added to the queue.
known, session_of = set(), {}
for run in runs[:3]:
    new = [s for s in open(f"{work}/sessions.{run}").read().split() if s not in known]
    if len(new) != 1:
        sys.exit(f"run {run}: {len(new)} new sessions in the queue after its kill")
    session_of[run] = new[0]
    known.add(new[0])

batches = [json.loads(line) for line in open(f"{work}/stored.log")]
arrived = [e for batch in batches for e in batch["events"]]
held = {(e["session"], e["sequence"]) for e in batches[0]["events"]}
left = [json.loads(body) for (body,) in
        sqlite3.connect(f"{work}/data/analytics.sqlite").execute("SELECT body FROM events")]
# The last two runs may leave nothing queued: their sessions are told apart by what they sent.
bodies = collections.defaultdict(dict)
for e in arrived + left:
    bodies[e["session"]][e["sequence"]] = strip(e)
def fits(session):
    return [run for run in runs[3:] if run not in session_of and all(
        0 < seq <= len(recorded(run)) and recorded(run)[seq - 1] == body
        for seq, body in bodies[session].items())]

open_sessions = set(bodies) - known
while open_sessions:
    session = min(open_sessions, key=lambda s: len(fits(s)))
    if not fits(session):
        sys.exit(f"session {session} fits no run")
    session_of[fits(session)[0]] = session
    open_sessions.remove(session)
if len(session_of) != len(runs):
    sys.exit(f"sessions found for {sorted(session_of)} only")

by_key = {}
for e in arrived:
    by_key.setdefault((e["session"], e["sequence"]), []).append(e)
queued = {(e["session"], e["sequence"]): e for e in left}
for run in runs:
    events = recorded(run)
    if not events:
        sys.exit(f"run {run} recorded nothing")
    for e in events:
        key = (session_of[run], e["sequence"])
        copies = by_key.get(key, [])
        if any(strip(c) != e for c in copies):
            sys.exit(f"run {run}: event {e['sequence']} arrived changed")
        if not copies and (run != "final" or key not in queued):
            sys.exit(f"run {run}: event {e['sequence']} ({e['kind']}) was lost")
    print(f"run {run}: {len(events)} events recorded, "
          f"{sum(1 for e in events if (session_of[run], e['sequence']) in by_key)} delivered")
twice = {key: len(c) for key, c in by_key.items() if len(c) > 1}
if any(n > 2 for n in twice.values()) or not set(twice) <= held:
    sys.exit(f"duplicates outside the batch kept without an answer: {sorted(twice)}")
if left and any(e["session"] != session_of["final"] for e in left):
    sys.exit("events of a killed run are still queued")
print(f"ok: {len(by_key)} events delivered in {len(batches)} batches, {len(twice)} of them twice "
      f"(the {len(held)} of the batch kept before the kill and never acknowledged), "
      f"{len(left)} of the last run still queued")
PY
