#!/usr/bin/env bash
# Each analytics event at its caller and moment, played headless through the real game: taps on
# the figures through the game camera, the interface's buttons, the stand-in ads on the shipped
# profile. One row is one run; its events file must hold the row's events in that order with
# those fields (other events may come between), the user property and the login exactly once,
# and the same events as the run's queue, each once.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
returning=(--pref FirstTimePlay=int:0 --pref Level01_TutorialComplete=int:1
    --pref Pass_TutorialComplete=int:1 --pref Slots_TutorialComplete=int:1
    --pref Swap_TutorialComplete=int:1)
# Pass unlocked, none in stock and no coins to buy one: its button offers a rewarded ad.
passForAd=(--pref Pass_Available=int:1 --pref Pass_Count=int:0 --pref CurrencyCoins=int:0)

"$build/coaster-check" --content "$source/content" --playouts 0 \
    --replay-scripts "$work/scripts" > "$work/check.txt" 2>&1 ||
    { echo "coaster-check refused the shipped content:"; cat "$work/check.txt"; exit 1; }
# Ten copies of the level lost in five taps, so a level index up to 9 can be lost.
python3 - "$source/tests/e2e/levels/loss.json" "$work/losses.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))["levels"][0]
json.dump({"levels": [level] * 10}, open(sys.argv[2], "w"))
PY

# One row: name, the events expected (a JSON list of partial events, in order), the script, then
# the game's options.
row() {
    local name="$1" expected="$2" script="$3"
    shift 3
    printf '%s\n' "$script" > "$work/$name.txt"
    "$build/coaster" "${consent_answered[@]}" --headless --seed 3 --data-dir "$work/data-$name" \
        --events "$work/$name.jsonl" --script "$work/$name.txt" "$@" > "$work/$name.out" 2>&1 ||
        { echo "row $name: the run failed:"; tail -n 5 "$work/$name.out"; exit 1; }
    python3 - "$work" "$name" "$expected" <<'PY'
import json, math, sqlite3, sys
work, name, expected = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
recorded = [json.loads(line)["args"][0] for line in open(f"{work}/{name}.jsonl")
            if json.loads(line)["event"] == "Analytics.OnRecorded"]

def matches(event, want):
    for key, value in want.items():
        if key not in event and value is not None:
            return False
        if value is None:
            if key in event:
                return False
        elif isinstance(value, float):
            if not math.isclose(event[key], value, rel_tol=1e-6):
                return False
        elif event[key] != value:
            return False
    return True

at = 0
for want in expected:
    while at < len(recorded) and not matches(recorded[at], want):
        at += 1
    if at == len(recorded):
        sys.exit(f"row {name}: no {json.dumps(want)} in order; recorded:\n" +
                 "\n".join(json.dumps(e) for e in recorded))
    at += 1
for once in ({"kind": "user_property", "name": "sign_up_method", "value": "Google"},
             {"kind": "app_event", "name": "login", "params": []}):
    if sum(matches(e, once) for e in recorded) != 1:
        sys.exit(f"row {name}: {json.dumps(once)} not sent exactly once")
db = sqlite3.connect(f"{work}/data-{name}/analytics.sqlite")
queued = [json.loads(body) for (body,) in db.execute("SELECT body FROM events ORDER BY id")]
stripped = [{k: v for k, v in e.items() if k not in ("session", "clientTime")} for e in queued]
if stripped != recorded:
    sys.exit(f"row {name}: {len(recorded)} events in the events file, {len(queued)} queued, "
             "or not the same")
print(f"row {name}: {len(expected)} expected events found in order among {len(recorded)}")
PY
}

row won '[{"kind": "progression", "status": "Start", "names": ["Level"], "score": 4},
          {"kind": "progression", "status": "Complete", "names": ["Level"], "score": 4}]' \
    "$(cat "$work/scripts/level-5.txt")
wait 2" --pref LevelIndex=int:4 "${returning[@]}"

row lost '[{"kind": "progression", "status": "Start", "score": 4},
           {"kind": "progression", "status": "Fail", "names": ["Level"], "score": 4}]' \
    "wait 3
play
wait-idle
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
wait-idle
wait 1
expect ui.losePanel true" --levels "$work/losses.json" --pref LevelIndex=int:4 "${returning[@]}"

row restart '[{"kind": "progression", "status": "Start", "score": 2},
              {"kind": "design", "event": "LvlRestart", "value": 2.0},
              {"kind": "progression", "status": "Start", "score": 2}]' \
    "wait 3
play
wait-idle
tap-cell 0 0
tap-ui Gameplay_ReloadLevel
wait 4
expect level.index 2" --levels "$work/losses.json" --pref LevelIndex=int:2 "${returning[@]}"

# The rewarded ad for a Pass, watched to its end with 3 s in the background: 5 s on screen.
# Then Slots, not in stock, selected as its button would.
row powerAd '[{"kind": "progression", "status": "Start", "score": 9},
              {"kind": "app_event", "name": "ad_impression", "params": [
                  {"name": "ad_platform", "value": "AppLovin"}, {"name": "ad_source", "value": "max"},
                  {"name": "ad_unit_name", "value": "max-video-1"},
                  {"name": "ad_format", "value": "Rewarded"}, {"name": "value", "value": 0.0035},
                  {"name": "currency", "value": "USD"}]},
              {"kind": "design", "event": "AdRev:Rewarded:MAX", "value": 0.0035},
              {"kind": "ad", "action": "reward_received", "adType": "rewarded_video",
               "network": "MAX", "placement": "[]", "durationMs": null},
              {"kind": "design", "event": "PowerAd:Pass", "value": 9.0},
              {"kind": "ad", "action": "show", "adType": "rewarded_video", "network": "MAX",
               "placement": "[]", "durationMs": 5000},
              {"kind": "design", "event": "PowerUse:Slots", "value": 9.0}]' \
    "wait 3
play
wait 10
expect ads.rewarded.loaded true
tap-ui passButton
wait 0.5
background 3
ad-watch
wait 1
expect economy.powerups.Pass.count 1
powerup Slots" --levels "$work/losses.json" --pref LevelIndex=int:9 "${returning[@]}" "${passForAd[@]}"
# The reward and the close that follows it are one result for the caller, written once.
results="$(grep -c '"event":"AdManager.RewardResult"' "$work/powerAd.jsonl" || true)"
[ "$results" -eq 1 ] || { echo "row powerAd: AdManager.RewardResult written $results times"; exit 1; }

# No unit ever fills. Before the direct network has failed a load it has given no words; once it
# has, they are its "No fill".
row adFailed '[{"kind": "ad", "action": "failed_show", "adType": "rewarded_video",
                "network": "Admob", "placement": "[]", "noAdReason": "unknown"},
               {"kind": "ad", "action": "failed_show", "adType": "rewarded_video",
                "network": "Admob", "noAdReason": "no_fill"}]' \
    "ad-fail *
wait 3
play
wait 10
tap-ui passButton
wait 2
tap-ui passButton
wait 1" --levels "$work/losses.json" --pref LevelIndex=int:9 "${returning[@]}" "${passForAd[@]}"

# The banners and the native ad that only the ad test panel shows, pressed on the panel.
row adTesting '[{"kind": "ad", "action": "show", "adType": "banner", "network": "Admob",
                 "placement": "[]", "custom": null},
                {"kind": "ad", "action": "show", "adType": "banner", "network": "MAX",
                 "custom": {"custom_ban": 0}},
                {"kind": "ad", "action": "show", "adType": "offer_wall", "network": "Admob"}]' \
    "wait 10
tap-ui AdTestingTab
wait 1
tap-ui Btn_ShowBottom_Banner
tap-ui Btn_ShowBigBan
tap-ui Btn_HideBigBan
tap-ui Btn_ShowNativeAd
wait 1" --ad-testing --levels "$work/losses.json" --pref LevelIndex=int:1 "${returning[@]}"

# Any free memory is below the warning's threshold: the check every 5 s sends LowMemory each time.
row lowMemory '[{"kind": "design", "event": "LowMemory", "value": null},
                {"kind": "design", "event": "LowMemory", "value": null}]' \
    "wait 11" --levels "$work/losses.json" --pref "low memory=float:1000000000" "${returning[@]}"
echo "analytics_at_callers: every row passed"
