#!/usr/bin/env bash
# coaster-editor's working folders: the one it makes goes when it ends, and at start it removes
# what an editor that crashed left behind, but never a folder of a running editor or of another
# program.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fail() { echo "editor_work_folders: $*"; exit 1; }

tmp="$work/tmp"
mkdir -p "$tmp/coaster-editor-crash1" "$tmp/coaster-editor-other1" "$tmp/unrelated"
: > "$tmp/coaster-editor-crash1/editor.lock"
: > "$tmp/coaster-editor-crash1/solve-3.json"
: > "$tmp/unrelated/editor.lock"
ln -s "$tmp/unrelated" "$tmp/coaster-editor-link01"

# An editor still running: its lock is held for as long as this shell keeps the file open.
mkdir "$tmp/coaster-editor-alive1"
: > "$tmp/coaster-editor-alive1/editor.lock"
exec 9< "$tmp/coaster-editor-alive1/editor.lock"
flock -n 9 || fail "cannot hold the lock of the running editor"

cat > "$work/quit.qa" <<'SCRIPT'
expect message left in
quit
SCRIPT
TMPDIR="$tmp" "$build/coaster-editor" --levels "$work/levels.json" --script "$work/quit.qa" \
    > "$work/out.txt" 2> "$work/err.txt" || fail "the editor failed: $(cat "$work/out.txt" "$work/err.txt")"

[ ! -e "$tmp/coaster-editor-crash1" ] || fail "the crashed editor's folder is still there"
[ -e "$tmp/coaster-editor-alive1/editor.lock" ] || fail "the running editor's folder was removed"
[ -d "$tmp/coaster-editor-other1" ] || fail "a folder without a lock was removed"
[ -L "$tmp/coaster-editor-link01" ] && [ -e "$tmp/unrelated/editor.lock" ] || fail "a link was followed"
left="$(find "$tmp" -maxdepth 1 -name 'coaster-editor-*' | sort | tr '\n' ' ')"
expected="$tmp/coaster-editor-alive1 $tmp/coaster-editor-link01 $tmp/coaster-editor-other1 "
[ "$left" = "$expected" ] || fail "the editor left its own folder behind: $left"
exec 9<&-
echo "editor_work_folders: ok"
