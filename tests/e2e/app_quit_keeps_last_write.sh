#!/usr/bin/env bash
# Quitting does not wait for the sound to drain, and loses nothing: a returning player turns the
# sound off and quits in that same frame, in a window under SDL's offscreen driver with the
# sound going to SDL's disk driver; the next start finds the sound off.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

cat > "$work/off.txt" <<'SCRIPT'
wait 1.5
tap-ui Menu_OnSettingsButton
wait 2.1
expect prefs.SoundState 1
tap-ui soundButton
quit
SCRIPT
cat > "$work/again.txt" <<'SCRIPT'
expect prefs.SoundState 0
frames 2
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --pref LevelIndex=int:2 --seed 3 --script "$work/off.txt"
[ -s "$work/audio.raw" ] || { echo "the game wrote no sound at all"; exit 1; }
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --seed 3 --script "$work/again.txt"
