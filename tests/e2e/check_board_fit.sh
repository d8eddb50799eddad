#!/usr/bin/env bash
# coaster-check proves every level's board fits a 9:16 screen between the top bar and the
# powerup bar: the shipped levels and the 16 × 16 bench level do; with a camera of narrow view
# the largest shipped board does not, and the text, JSON and Markdown reports all say so.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
check="$build/coaster-check"
fault="does not fit a 9:16 screen between the top bar and the powerup bar"

"$check" --content "$source/content" --playouts 0 --json > "$work/shipped.json" 2> "$work/shipped.err"
python3 - "$work/shipped.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
levels = report["levels"]
assert len(levels) == 60, len(levels)
off = [level["level"] for level in levels if not level["fitsScreen"]]
assert not off, f"levels off screen: {off}"
PY
! grep -q "$fault" "$work/shipped.err" || { cat "$work/shipped.err"; exit 1; }
"$check" --content "$source/content" --levels "$source/bench/levels/full16x16.json" --playouts 0 \
    > "$work/full.txt" 2> "$work/full.err" || true
grep -q '^| 1 | 16 × 16 | ' "$work/full.txt" || { cat "$work/full.txt"; exit 1; }
! grep -q "$fault" "$work/full.err" || { cat "$work/full.err"; exit 1; }

cp -r "$source/content" "$work/narrow"
sed -i 's/"fieldOfView": [0-9.]*/"fieldOfView": 10.0/' "$work/narrow/scene.json"
grep -q '"fieldOfView": 10.0' "$work/narrow/scene.json"
line="$work/narrow/levels.json: level 60: rowCount, colCount: the board of 12 rows and 9 columns $fault"

code=0
"$check" --content "$work/narrow" --level 60 --playouts 0 > "$work/text.out" 2> "$work/text.err" || code=$?
[ "$code" -eq 1 ] || { echo "text: exit code $code, expected 1"; exit 1; }
grep -qF "$line" "$work/text.err" || { echo "text: no fit error in:"; cat "$work/text.err"; exit 1; }
grep -q '^| 60 | 12 × 9 (off screen) | ' "$work/text.out" || { cat "$work/text.out"; exit 1; }

"$check" --content "$work/narrow" --level 60 --playouts 0 --json > "$work/report.json" 2> /dev/null || true
python3 - "$work/report.json" "$line" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert any(error.startswith(sys.argv[2]) for error in report["errors"]), report["errors"]
level = report["levels"][0]
assert level["level"] == 60 and level["fitsScreen"] is False, level
assert any("does not fit" in problem for problem in level["problems"]), level["problems"]
PY

printf 'Levels\n\n<!-- coaster-check levels begin -->\n<!-- coaster-check levels end -->\n' > "$work/levels.md"
cp "$work/levels.md" "$work/levels.before.md"
code=0
"$check" --content "$work/narrow" --playouts 0 --markdown "$work/levels.md" > /dev/null 2> "$work/md.err" || code=$?
[ "$code" -eq 1 ] || { echo "markdown: exit code $code, expected 1"; exit 1; }
grep -qF "$line" "$work/md.err" || { echo "markdown: no fit error in:"; cat "$work/md.err"; exit 1; }
grep -q "levels.md: not written while the content has faults" "$work/md.err"
cmp -s "$work/levels.md" "$work/levels.before.md" || { echo "markdown page written"; exit 1; }
echo "ok"
