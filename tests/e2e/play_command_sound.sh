#!/usr/bin/env bash
# The README's play command on a fresh clone of the committed source: scripts/play.sh builds the
# release game from nothing, plays a short QA script in a window under SDL's offscreen driver and
# writes its sound through SDL's disk driver, which must hold more than silence. COASTER_JOBS
# (2 by default here) sets the build's compiler jobs.
set -euo pipefail
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

revision="$(git -C "$source" rev-parse HEAD)" ||
    { echo "$source is not a git checkout; the play command is tested on a clone of it"; exit 1; }
git clone --quiet --no-checkout "$source" "$work/clone"
git -C "$work/clone" checkout --quiet --detach "$revision"

cat > "$work/play.txt" <<'SCRIPT'
# the car rolls in with its sound, then a tap sends a passenger off with the walk sound
wait 3
tap-cell 0 1
wait 1
quit
SCRIPT

# The player's own environment: the clone's content, real speakers replaced by a file.
unset COASTER_CONTENT_DIR
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
export COASTER_JOBS="${COASTER_JOBS:-2}"
started="$(date +%s)"
if ! "$work/clone/scripts/play.sh" --data-dir "$work/data" --seed 3 --script "$work/play.txt" \
    > "$work/out.txt" 2>&1; then
    tail -n 40 "$work/out.txt"
    exit 1
fi
echo "play.sh built and played in $(( $(date +%s) - started )) s with $COASTER_JOBS jobs"
grep -q "^qa: script finished after" "$work/out.txt" || { tail -n 40 "$work/out.txt"; exit 1; }
[ -s "$work/audio.raw" ] || { echo "the game wrote no sound at all"; exit 1; }

# 16-bit samples: any far from zero mean something was heard
loud="$(od -An -v -t d2 -w2 "$work/audio.raw" | awk '$1 > 300 || $1 < -300 {n++} END {print n+0}')"
if [ "$loud" -lt 100 ]; then
    echo "the play command was silent: $loud loud samples"
    exit 1
fi
echo "loud audio samples: $loud"
