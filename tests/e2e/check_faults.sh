#!/usr/bin/env bash
# coaster-check refuses broken content with exit code 1 and names every fault: the file, for
# levels the level number and the field, and nothing else. Each case starts from a copy of the
# shipped content folder and breaks it one way (the last ones several ways at once).
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

red() { echo "{\"personColorName\": \"${3:-PastelRed}\", \"row\": $1, \"column\": $2${4:+, \"isTutorialRequirement\": true}}"; }
# A sound first level (the tutorial's three passengers of the first car) before the level tested.
first="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [$(red 0 0 PastelRed t), $(red 0 1 PastelRed t), $(red 0 2 PastelRed t)], \"vehicleColorSequence\": [\"PastelRed\"]}"
levels() { echo "{\"levels\": [$first, $1]}" > "$dir/levels.json"; }

outside="{\"rowCount\": 2, \"colCount\": 3, \"gridValues\": \"OOOOOO\", \"personList\": [$(red 0 0), $(red 0 1), $(red 5 2)], \"vehicleColorSequence\": [\"PastelRed\"]}"
crimson="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [$(red 0 0 Crimson), $(red 0 1), $(red 0 2)], \"vehicleColorSequence\": [\"PastelRed\"]}"
short="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [$(red 0 0), $(red 0 1)], \"vehicleColorSequence\": [\"PastelRed\"]}"
yellow="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [$(red 0 0 Yellow), $(red 0 1 Yellow), $(red 0 2 Yellow)], \"vehicleColorSequence\": [\"Yellow\"]}"
marked="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [$(red 0 0 PastelRed t), $(red 0 1), $(red 0 2)], \"vehicleColorSequence\": [\"PastelRed\"]}"
# Six green passengers stand in a dead-end corridor in front of the red ones the first car wants;
# five waiting slots cannot take them all.
corridor=""
for row in 0 1 2 3 4 5; do corridor+="$(red "$row" 0 LightGreen), "; done
corridor+="$(red 6 0), $(red 7 0), $(red 8 0)"
buried="{\"rowCount\": 9, \"colCount\": 1, \"gridValues\": \"OOOOOOOOO\", \"personList\": [$corridor], \"vehicleColorSequence\": [\"PastelRed\", \"LightGreen\", \"LightGreen\"]}"

failed=0
# fault NAME SETUP EXPECTED...: SETUP runs with $dir the broken copy; every EXPECTED text (with
# DIR standing for the folder) must begin one error line, and there must be no other.
fault() {
    local name="$1" setup="$2"
    shift 2
    dir="$work/$(echo "$name" | tr ' ' '_')"
    cp -r "$source/content" "$dir"
    local args=()
    eval "$setup"
    local code=0
    "$build/coaster-check" --content "$dir" --playouts 0 "${args[@]}" > "$dir.out" 2> "$dir.err" || code=$?
    if [ "$code" -ne 1 ]; then
        echo "$name: exit code $code, expected 1"; failed=1; return
    fi
    local expected
    for expected in "$@"; do
        expected="${expected//DIR/$dir}"
        awk -v e="$expected" 'index($0, e) == 1 { found = 1 } END { exit !found }' "$dir.err" ||
            { echo "$name: no error line \"$expected\" in:"; cat "$dir.err"; failed=1; }
    done
    if [ "$(wc -l < "$dir.err")" -ne "$#" ]; then
        echo "$name: $(wc -l < "$dir.err") error lines, expected $#:"; cat "$dir.err"; failed=1
    fi
}

fault "passenger outside the level" 'levels "$outside"' \
    "DIR/levels.json: level 2: personList[2]: (5, 2) is outside the level (2 × 3)"
fault "unknown colour" 'levels "$crimson"' \
    "DIR/levels.json: level 2: personList[0].personColorName: \"Crimson\" is not a colour"
fault "a passenger short" 'levels "$short"' \
    "DIR/levels.json: level 2: vehicleColorSequence: PastelRed has 2 passengers for 3 seats" \
    "DIR/levels.json: level 2: cannot be won"
fault "tutorial mark after level 1" 'levels "$marked"' \
    "DIR/levels.json: level 2: personList: only level 1 runs the tutorial"
fault "unwinnable level" 'levels "$buried"' \
    "DIR/levels.json: level 2: cannot be won without powerups with 5 waiting slots (waitingLine.initialSlots of DIR/scene.json)"
fault "no such level" 'levels "$yellow"; args=(--level 3)' \
    "DIR/levels.json: has 2 levels, there is no level 3"
fault "colour out of range" 'sed -i "s/\[0.96, 0.45, 0.45, 1.0\]/[1.5, 0, 0, 1]/" "$dir/colors.json"' \
    "DIR/colors.json: linkedColors[0].color: must be four numbers from 0 to 1"
fault "colour missing from the table" 'levels "$yellow"; sed -i "/\"Yellow\"/d" "$dir/colors.json"' \
    "DIR/levels.json: level 2: colors: Yellow has no entry in the colour table"
fault "scene value out of range" 'sed -i "s/\"maxRowCount\": 2/\"maxRowCount\": 0/" "$dir/scene.json"' \
    "DIR/scene.json: waitingLine.maxRowCount: must be at least 1"
fault "scene file missing" 'rm "$dir/scene.json"' "DIR/scene.json: cannot be opened"
fault "short encryption key" 'sed -i "s/\"key\": \"[^\"]*\"/\"key\": \"short\"/" "$dir/settings.json"' \
    "DIR/settings.json: encryption.key: must be exactly 16 characters, has 5"
fault "unknown settings field" 'sed -i "s/^{/{ \"debug\": true,/" "$dir/settings.json"' \
    "DIR/settings.json: debug: is not a known field"
fault "stray file" 'echo notes > "$dir/notes.txt"' \
    "DIR/notes.txt: is not content the game reads"
fault "broken font" 'echo "no font" > "$dir/fonts/Broken.ttf"' \
    "DIR/fonts/Broken.ttf: is not a font SDL_ttf can open"
fault "interface font missing" 'rm "$dir/fonts/DejaVuSans-Bold.ttf"' \
    "DIR/fonts/DejaVuSans-Bold.ttf: the interface font is missing"
fault "every file broken at once" \
    'levels "$crimson"; sed -i "s/\"maxRowCount\": 2/\"maxRowCount\": 0/" "$dir/scene.json"
     sed -i "s/\"key\": \"[^\"]*\"/\"key\": \"short\"/" "$dir/settings.json"
     sed -i "s/\[0.96, 0.45, 0.45, 1.0\]/[1.5, 0, 0, 1]/" "$dir/colors.json"' \
    "DIR/levels.json: level 2: personList[0].personColorName" \
    "DIR/colors.json: linkedColors[0].color" "DIR/scene.json: waitingLine.maxRowCount" \
    "DIR/settings.json: encryption.key"
# A faulty record does not stop the others from being judged.
fault "a faulty level beside an unwinnable one" \
    'echo "{\"levels\": [$first, $crimson, $buried]}" > "$dir/levels.json"' \
    "DIR/levels.json: level 2: personList[0].personColorName" \
    "DIR/levels.json: level 3: cannot be won"

[ "$failed" -eq 0 ] || exit 1
echo "ok"
