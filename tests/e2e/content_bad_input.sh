#!/usr/bin/env bash
# Damaged content never crashes or hangs coaster, coaster-check or coaster-editor: each bad
# input below is put into a copy of the shipped content folder and each program is run on it
# under a time limit. Each must end with its own code for refused content (coaster 2,
# coaster-check 1, coaster-editor 0 with the list's faults in its console or a warning for the
# settings, 2 when the colour table or the scene values are bad) and a message naming the file
# and the field.
set -uo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0

# A sound first level, for the broken one after it.
red='{"personColorName": "PastelRed", "row": 0, "column": COLUMN, "isTutorialRequirement": true}'
first="{\"rowCount\": 1, \"colCount\": 3, \"gridValues\": \"OOO\", \"personList\": [${red/COLUMN/0}, ${red/COLUMN/1}, ${red/COLUMN/2}], \"vehicleColorSequence\": [\"PastelRed\"]}"
nested() { printf '%*s' "$1" '' | tr ' ' '['; printf 1; printf '%*s' "$1" '' | tr ' ' ']'; }
cars() { yes '"Yellow",' | head -n "$(($1 - 1))" | tr -d '\n'; printf '"Yellow"'; }

runs=0
passes=0
failures=()

# expect_line FILE FRAGMENT...: one line of FILE holds every fragment.
expect_line() {
    local file="$1" line
    shift
    while IFS= read -r line; do
        local all=1 fragment
        for fragment in "$@"; do
            [[ "$line" == *"$fragment"* ]] || { all=0; break; }
        done
        [ "$all" -eq 1 ] && return 0
    done < "$file"
    return 1
}

# verdict NAME PROGRAM CODE EXPECTED_CODE OUTPUT FRAGMENT...
verdict() {
    local name="$1" program="$2" code="$3" expected="$4" output="$5"
    shift 5
    runs=$((runs + 1))
    if [ "$code" -eq 124 ]; then
        failures+=("$name / $program: did not end within the time limit")
    elif [ "$code" -ne "$expected" ]; then
        failures+=("$name / $program: exit code $code, expected $expected: $(tail -n 5 "$output")")
    elif ! expect_line "$output" "$@"; then
        failures+=("$name / $program: no line with \"$*\" in: $(tail -n 5 "$output")")
    else
        passes=$((passes + 1))
    fi
}

# bad NAME FILE SETUP FRAGMENT...: SETUP breaks FILE of the folder $dir; every fragment (DIR
# standing for the folder) must appear on one line of each program's output.
bad() {
    local name="$1" file="$2" setup="$3"
    shift 3
    dir="$work/$(echo "$name" | tr ' /' '__')"
    cp -r "$source/content" "$dir"
    target="$dir/$file"
    rm -f "$target"
    eval "$setup"
    local fragments=("${@//DIR/$dir}")
    local out="$dir.out" code

    COASTER_CONTENT_DIR="$dir" timeout -k 5 60 "$build/coaster" --headless --data-dir "$dir.data" \
        --levels "$dir/levels.json" > "$out" 2>&1 < /dev/null
    verdict "$name" coaster "$?" 2 "$out" "${fragments[@]}"

    timeout -k 5 60 "$build/coaster-check" --content "$dir" --playouts 0 > "$out" 2>&1 < /dev/null
    verdict "$name" coaster-check "$?" 1 "$out" "${fragments[@]}"

    # The editor shows a faulty list's messages in its console (checked by the script) and
    # refuses to start without the colour table and the scene values.
    local editorCode=0 shown=("editor: script finished")
    case "$file" in
    colors.json | scene.json) editorCode=2 shown=("${fragments[@]}") ;;
    settings.json) shown=("${fragments[@]}") ;;
    esac
    {
        echo "settle"
        if [ "$file" = levels.json ]; then
            for fragment in "${fragments[@]}"; do echo "expect message $fragment"; done
        fi
        echo "quit"
    } > "$dir.qa"
    COASTER_CONTENT_DIR="$dir" timeout -k 5 60 "$build/coaster-editor" --levels "$dir/levels.json" \
        --script "$dir.qa" --game /bin/false > "$out" 2>&1 < /dev/null
    verdict "$name" coaster-editor "$?" "$editorCode" "$out" "${shown[@]}"
}

deep="$(nested 100000)"
level() { echo "{\"levels\": [$first$1]${2:-}}" > "$target"; }
fifo='mkfifo "$target"'
notRegular="is not a regular file"

bad "number too large in an unknown field" levels.json 'level "" ", \"junk\": 1e999"' \
    "DIR/levels.json: junk: the number 1e999 is too large"
bad "number too large in a record" levels.json 'level ", {\"rowCount\": -1e400}"' \
    "DIR/levels.json: levels[1].rowCount: the number -1e400 is too large"
bad "deep nesting in a field" levels.json 'level ", {\"rowCount\": $deep}"' \
    "DIR/levels.json: levels[1].rowCount[0][0]" "deeper than 32 levels"
bad "key given twice" levels.json 'level ", {\"colCount\": 1, \"colCount\": 2}"' \
    "DIR/levels.json: levels[1].colCount: is given twice, at line 1"
bad "a million cars" levels.json \
    'level ", {\"rowCount\": 1, \"colCount\": 1, \"gridValues\": \"O\", \"vehicleColorSequence\": [$(cars 1000000)]}"' \
    "DIR/levels.json: level 2: vehicleColorSequence: holds 1000000 cars, more than the 300"
bad "file too large" levels.json 'level ""; truncate -s 17M "$target"' \
    "DIR/levels.json: is larger than 16 MiB"
bad "level list is a pipe" levels.json "$fifo" "DIR/levels.json: $notRegular"
bad "level list links to a pipe" levels.json 'mkfifo "$dir/pipe"; ln -s "$dir/pipe" "$target"' \
    "DIR/levels.json: $notRegular"
bad "level list links to a device" levels.json 'ln -s /dev/zero "$target"' \
    "DIR/levels.json: $notRegular"
bad "level list is a folder" levels.json 'mkdir "$target"' "DIR/levels.json: is a folder, not a file"
bad "colour table number too large" colors.json 'echo "{\"linkedColors\": [], \"x\": 1e999}" > "$target"' \
    "DIR/colors.json: x: the number 1e999 is too large"
bad "colour table key given twice" colors.json \
    'echo "{\"linkedColors\": [{\"name\": \"Yellow\", \"name\": \"Orange\"}]}" > "$target"' \
    "DIR/colors.json: linkedColors[0].name: is given twice"
bad "colour table is a pipe" colors.json "$fifo" "DIR/colors.json: $notRegular"
bad "scene values nested deep" scene.json 'echo "{\"camera\": {\"fieldOfView\": $deep}}" > "$target"' \
    "DIR/scene.json: camera.fieldOfView[0]" "deeper than 32 levels"
bad "scene values are a folder" scene.json 'mkdir "$target"' "DIR/scene.json: is a folder, not a file"
bad "settings number too large" settings.json 'echo "{\"encryption\": 1e999}" > "$target"' \
    "DIR/settings.json: encryption: the number 1e999 is too large"
bad "settings key given twice" settings.json \
    'echo "{\"encryption\": {\"key\": \"0123456789abcdef\", \"key\": \"0123456789abcdef\"}}" > "$target"' \
    "DIR/settings.json: encryption.key: is given twice"
bad "privacy address not https" settings.json \
    'sed "s|https://coasterqueue.app|http://coasterqueue.app|" "$source/content/settings.json" > "$target"' \
    "DIR/settings.json: privacyPolicyUrl: only https: addresses are accepted"
bad "settings link to a device" settings.json 'ln -s /dev/zero "$target"' \
    "DIR/settings.json: $notRegular"
bad "skin priced below zero" skins.json \
    'sed "s/\"price\": 4800/\"price\": -4800/" "$source/content/skins.json" > "$target"' \
    "DIR/skins.json: skins[1].price: must be 0 or more coins, not -4800"
bad "skin list is a pipe" skins.json "$fifo" "DIR/skins.json: $notRegular"

# The fonts as pipes: the game and the editor draw without them, the checker refuses them.
dir="$work/font_pipe"
cp -r "$source/content" "$dir"
font="$dir/fonts/DejaVuSans-Bold.ttf"
editorFont="$dir/fonts/DejaVuSans.ttf"
rm "$font" "$editorFont" && mkfifo "$font" "$editorFont"
printf 'frames 5\nquit\n' > "$dir.qa"
COASTER_CONTENT_DIR="$dir" timeout -k 5 60 "$build/coaster" --data-dir "$dir.data" --script "$dir.qa" \
    > "$dir.out" 2>&1 < /dev/null
# The game keeps its log quiet while it plays; that it ends at all is the point.
verdict "font is a pipe" coaster "$?" 0 "$dir.out" "qa: script finished after 5 frames"
timeout -k 5 60 "$build/coaster-check" --content "$dir" --playouts 0 > "$dir.out" 2>&1 < /dev/null
verdict "font is a pipe" coaster-check "$?" 1 "$dir.out" "$font: the interface font is missing"
printf 'settle\nquit\n' > "$dir.qa"
COASTER_CONTENT_DIR="$dir" timeout -k 5 60 "$build/coaster-editor" --levels "$dir/levels.json" \
    --script "$dir.qa" --game /bin/false > "$dir.out" 2>&1 < /dev/null
verdict "font is a pipe" coaster-editor "$?" 0 "$dir.out" \
    "cannot load font '$editorFont': not a regular file"

echo "content_bad_input: $passes of $runs runs passed"
if [ ${#failures[@]} -gt 0 ]; then
    printf '%s\n' "${failures[@]}"
    exit 1
fi
