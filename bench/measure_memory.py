#!/usr/bin/env python3
"""Proportional set size (PSS, /proc/PID/smaps_rollup) of the game in a 540x960 window under
SDL's offscreen driver on level 1 and on the full 16x16 level, minus the baseline program's,
against the aim of +60 MiB; medians of several runs.
Usage: bench/measure_memory.py [BUILD_DIR] [RUNS]   (a Release build)"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
here = os.path.dirname(os.path.abspath(__file__))
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp()
script = os.path.join(work, "hold.txt")
with open(script, "w") as f:
    # Two seconds of play settle the level; memory is read while the next second runs.
    f.write("wait 2\nlog measure\nwait 1\nquit\n")


def rollup(pid):
    """PSS, anonymous and resident memory in MiB."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                fields[parts[0].rstrip(":")] = int(parts[1]) / 1024.0
    return fields["Pss"], fields["Anonymous"], fields["Rss"]


def game(levels, run):
    command = [f"{build}/coaster", "--size", "540x960", "--network", "off", "--data-dir",
               os.path.join(work, f"data{run}{levels or ''}".replace("/", "_")),
               "--script", script]
    if levels:
        command += ["--levels", os.path.join(here, "levels", levels)]
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    reading = None
    for line in child.stdout:
        if reading is None and line.strip() == b"measure":
            reading = rollup(child.pid)
    child.wait()
    if child.returncode != 0 or reading is None:
        sys.exit(f"coaster failed (exit {child.returncode})")
    return reading


def baseline():
    child = subprocess.Popen([f"{build}/baseline-window", "--stay"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, env=env)
    child.stdout.readline()
    time.sleep(0.5)
    reading = rollup(child.pid)
    child.stdin.close()
    child.wait()
    return reading


samples = {"baseline": [], "level 1": [], "16x16 level": []}
for run in range(runs):
    samples["baseline"].append(baseline())
    samples["level 1"].append(game(None, run))
    samples["16x16 level"].append(game("full16x16.json", run))


def median(name, index):
    return statistics.median(sample[index] for sample in samples[name])


print(f"{runs} runs each; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
base = median("baseline", 0)
print(f"{'baseline':12} PSS {base:6.1f} MiB  anonymous {median('baseline', 1):6.1f} MiB")
for name in ("level 1", "16x16 level"):
    pss = median(name, 0)
    print(f"{name:12} PSS {pss:6.1f} MiB  anonymous {median(name, 1):6.1f} MiB  "
          f"PSS - baseline {pss - base:+6.1f} MiB (aim +60)")
