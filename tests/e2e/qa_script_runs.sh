#!/usr/bin/env bash
# coaster --headless --script: "wait 1.5" then "quit" ends with code 0 after exactly 90 frames of
# 1/60 s; a script without quit ends after its last command.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/wait.txt" <<'SCRIPT'
# wait one and a half seconds of unscaled time, then stop
wait 1.5
log waited
quit
frames 100
SCRIPT
status=0
out="$("$build/coaster" --headless --data-dir "$work/data" --seed 7 --script "$work/wait.txt")" || status=$?
[ "$status" -eq 0 ] || { echo "expected exit 0, got $status"; exit 1; }
grep -qx "waited" <<<"$out" || { echo "log text missing: $out"; exit 1; }
grep -qx "qa: script finished after 90 frames" <<<"$out" || { echo "wrong summary: $out"; exit 1; }

printf 'frames 12\n\nwait 0.25\n' > "$work/no_quit.txt"
out="$("$build/coaster" --headless --data-dir "$work/data" --script "$work/no_quit.txt")"
grep -qx "qa: script finished after 27 frames" <<<"$out" || { echo "wrong summary: $out"; exit 1; }
echo "ok"
