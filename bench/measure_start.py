#!/usr/bin/env python3
"""Start -> first presented frame and start -> exit after one frame, for the game and the
baseline program, at 540x960 under SDL's offscreen driver; medians of interleaved runs. The game
starts once as a new player (an empty data folder: the stores are created) and once as a
returning one (the data folder of an earlier run).
Usage: bench/measure_start.py [BUILD_DIR] [RUNS]   (a Release build)"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp()
script = os.path.join(work, "first.txt")
with open(script, "w") as f:
    f.write("frames 1\nlog first frame\nquit\n")


def timed(command):
    """Milliseconds to the "first frame" line and to the exit."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    first = None
    for line in child.stdout:
        if first is None and line.strip() == b"first frame":
            first = time.perf_counter()
    child.wait()
    end = time.perf_counter()
    if child.returncode != 0 or first is None:
        sys.exit(f"{command[0]} failed (exit {child.returncode})")
    return (first - start) * 1000.0, (end - start) * 1000.0


def coaster(data):
    return [f"{build}/coaster", "--size", "540x960", "--network", "off", "--data-dir", data,
            "--script", script]


returning_data = os.path.join(work, "returning")
timed(coaster(returning_data))
game, returning, baseline = [], [], []
for run in range(runs):
    game.append(timed(coaster(os.path.join(work, f"data{run}"))))
    returning.append(timed(coaster(returning_data)))
    baseline.append(timed([f"{build}/baseline-window", "--frames", "1"]))


def median(samples, index):
    return statistics.median(sample[index] for sample in samples)


print(f"{runs} runs each, interleaved; load average {os.getloadavg()[0]:.1f} "
      f"on {os.cpu_count()} cores")
for index, what, aim in ((0, "start to first frame", "aim <= 1.5x"), (1, "start to exit", "")):
    b = median(baseline, index)
    for player, samples in (("new", game), ("returning", returning)):
        g = median(samples, index)
        print(f"{what:22} {player:9} player {g:7.1f} ms  baseline {b:7.1f} ms  "
              f"ratio {g / b:4.2f}x  {aim}")
