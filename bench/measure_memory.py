#!/usr/bin/env python3
"""Proportional set size (PSS, /proc/PID/smaps) of the game in a 540x960 window under SDL's
offscreen driver on level 1, a middle level (the 30th of the shipped list) and the full 16x16
level (a player who answered the consent form, so it does not cover the board), minus the
baseline program's, against the aim of +60 MiB; medians of several runs, with
llvmpipe's rasteriser on the calling thread (LP_NUM_THREADS=0) and with its default thread count.
The PSS is split by mapping: the main heap (the game's objects and the driver's buffers and
binned triangles), other anonymous memory (thread arenas and stacks, the shaders' machine code),
the GL driver's libraries (libLLVM, the Mesa driver) and the rest. Shared libraries count to a
process in proportion to how many processes map them, so the baseline runs beside each game run
and both are read at the same moment; on a busy machine the driver part still moves.
Usage: bench/measure_memory.py [BUILD_DIR] [RUNS]   (a Release build)"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
here = os.path.dirname(os.path.abspath(__file__))
work = tempfile.mkdtemp()
script = os.path.join(work, "hold.txt")
with open(script, "w") as f:
    # Two seconds of play settle the level; memory is read while the next second runs.
    f.write("wait 2\nlog measure\nwait 1\nquit\n")
middle = os.path.join(work, "middle.json")
with open(os.path.join(here, "..", "content", "levels.json")) as f:
    shipped = json.load(f)
with open(middle, "w") as f:
    json.dump(dict(shipped, levels=[shipped["levels"][29]]), f)
LEVELS = {"level 1": None, "level 30": middle,
          "16x16 level": os.path.join(here, "levels", "full16x16.json")}
PARTS = ("heap", "anonymous", "driver", "rest")
DRIVER_LIBRARIES = ("libLLVM", "swrast_dri", "libgallium", "libglapi", "libGLESv2", "libEGL")


def read(pid):
    """PSS in MiB: the whole, then by part; and the process's thread count."""
    parts = dict.fromkeys(PARTS, 0.0)
    part = "rest"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else ""
                if name == "[heap]":
                    part = "heap"
                elif name == "" or name.startswith("[anon"):
                    part = "anonymous"
                elif any(lib in os.path.basename(name) for lib in DRIVER_LIBRARIES):
                    part = "driver"
                else:
                    part = "rest"
            elif fields[0] == "Pss:":
                parts[part] += int(fields[1]) / 1024.0
    threads = len(os.listdir(f"/proc/{pid}/task"))
    return [sum(parts.values())] + [parts[p] for p in PARTS] + [threads]


def start_baseline(env):
    child = subprocess.Popen([f"{build}/baseline-window", "--stay"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, env=env)
    child.stdout.readline()
    return child


def game(levels, run, env):
    """The game's reading and the baseline's, taken together."""
    data = os.path.join(work, f"data{run}")
    subprocess.run(["rm", "-rf", data], check=True)
    command = [f"{build}/coaster", "--size", "540x960", "--network", "off", "--data-dir", data,
               "--script", script, "--pref", "ConsentAnswer=int:1"]
    if levels:
        command += ["--levels", levels]
    base = start_baseline(env)
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    reading = None
    for line in child.stdout:
        if reading is None and line.strip() == b"measure":
            reading = (read(child.pid), read(base.pid))
    child.wait()
    base.stdin.close()
    base.wait()
    if child.returncode != 0 or reading is None:
        sys.exit(f"coaster failed (exit {child.returncode})")
    return reading


print(f"{runs} runs each; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores; MiB")
for threads in ("0", None):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("LP_NUM_THREADS", None)
    if threads is not None:
        env["LP_NUM_THREADS"] = threads
    samples = {name: [] for name in LEVELS}
    bases = {name: [] for name in LEVELS}
    for run in range(runs):
        for name, levels in LEVELS.items():
            got, base = game(levels, run, env)
            samples[name].append(got)
            bases[name].append(base)
    print(f"LP_NUM_THREADS={threads if threads is not None else 'unset (llvmpipe default)'}")

    def show(label, got):
        m = [statistics.median(s[i] for s in got) for i in range(len(got[0]))]
        split = "  ".join(f"{p} {v:5.1f}" for p, v in zip(PARTS, m[1:5]))
        return m[0], f"  {label:21} PSS {m[0]:6.1f} ({split}; {m[5]:.0f} threads)"

    for name in LEVELS:
        pss, line = show(name, samples[name])
        base, base_line = show("  baseline beside it", bases[name])
        print(f"{line}  PSS - baseline {pss - base:+6.1f} (aim +60)")
        print(base_line)
