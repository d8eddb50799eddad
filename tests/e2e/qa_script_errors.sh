#!/usr/bin/env bash
# A bad line stops the run before anything runs: exit code 2 and a message naming file and line.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'log before\nframes 10\nframes ten\nquit\n' > "$work/bad.txt"
status=0
"$build/coaster" --headless --script "$work/bad.txt" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 2 ] || { echo "expected exit 2, got $status"; exit 1; }
grep -q "bad.txt:3: " "$work/err" || { echo "line not named:"; cat "$work/err"; exit 1; }
if [ -s "$work/out" ]; then
  echo "something ran before the script was refused:"
  cat "$work/out"
  exit 1
fi

printf 'frames 1\nfly away\n' > "$work/unknown.txt"
status=0
"$build/coaster" --headless --script "$work/unknown.txt" 2> "$work/err" > /dev/null || status=$?
[ "$status" -eq 2 ] || { echo "expected exit 2, got $status"; exit 1; }
grep -q "unknown.txt:2: unknown command 'fly'" "$work/err" || { cat "$work/err"; exit 1; }

status=0
"$build/coaster" --headless --script "$work/missing.txt" 2> "$work/err" > /dev/null || status=$?
[ "$status" -eq 2 ] || { echo "expected exit 2 for a missing script, got $status"; exit 1; }
grep -q "missing.txt: cannot read the script" "$work/err" || { cat "$work/err"; exit 1; }
echo "ok"
