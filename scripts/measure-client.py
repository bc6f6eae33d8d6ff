#!/usr/bin/python3
"""How smoothly the window runs on the software rasterizer, and how it rests.

Starts its own Xvfb (Mesa's llvmpipe draws there: the worst case a player
meets), runs the game in a window on a full spa (the third layout, every seat
and table bought, autoplay) and prints, per window size, the min / median /
max over the runs of the figures `--frame-stats` prints for the frames after
the first 3 s: frame interval median and p99, frames a second, CPU time per
frame (every thread of the process) and the time from exec to the first frame,
plus the resident memory at the start and at the end of the run and the
CPU the process used a second, read from /proc. The first
frame is measured twice: with an empty Mesa shader cache and with the one the
runs before filled.

--rest also unfocuses the window for a few seconds (the focus goes to the
root window) and reports the CPU the process used meanwhile, how far its game
clock went (it should stand still) and how many frames it drew.

    scripts/measure-client.py                         # 540x960 and 1080x1920, LP_NUM_THREADS=2, 3 runs
    scripts/measure-client.py --sizes 540x960 --threads 0 --runs 5 --rest
    scripts/measure-client.py --warm-only --bin /tmp/old/bin   # another build, filled cache only
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FULL_SPA = ["CurrentLevel=2", "UnlockedSeatsIndex=6", "UnlockedTablesIndex=6", "TutorialIsDone=1",
            "TutorialStep=3", "TotalSessionsPlayed=1"]
FIGURES = [("p50 ms", r"frame ms median ([\d.]+)"), ("p99 ms", r"frame ms median [\d.]+ p99 ([\d.]+)"),
           ("frames/s", r"frames per second ([\d.]+)"), ("cpu ms/frame", r"cpu ms per frame ([\d.]+)"),
           ("first frame ms", r"first frame ms ([\d.]+)"),
           # What pacing cannot hide: a frame's work beyond an interval, and
           # how late after its moment the swap began and how long it took.
           ("work p50 ms", r"frame work ms median ([\d.]+)"), ("work p99 ms", r"frame work ms median [\d.]+ p99 ([\d.]+)"),
           ("work max ms", r"frame work ms .* max ([\d.]+)"), ("late p99 ms", r"shown late ms median [\d.]+ p99 ([\d.]+)"),
           ("present p50 ms", r"frame parts ms .* present ([\d.]+)")]


def start_xvfb():
    """An Xvfb of our own, large enough for a 1080x1920 window; returns (process, display)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x2048x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("measure-client: Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None


def window_of(pid, env):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "Spa Days"], env=env,
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    return None


def run_once(args, env, size, cache_dir, rest=False):
    """One run; returns its figures (and, with `rest`, the resting ones)."""
    with tempfile.TemporaryDirectory(prefix="spa-measure-") as scratch:
        save_dir = os.path.join(scratch, "data", "Data")
        os.makedirs(save_dir)
        subprocess.run([os.path.join(args.bin, "spa-save"), "write", os.path.join(save_dir, "PlayerData.dat")] +
                       FULL_SPA, check=True, stdout=subprocess.DEVNULL)
        run_env = dict(env, MESA_SHADER_CACHE_DIR=cache_dir, ALSOFT_DRIVERS="null")
        if args.threads > 0:
            run_env["LP_NUM_THREADS"] = str(args.threads)
        game = subprocess.Popen([os.path.join(args.bin, "spa"), "--window", size, "--autoplay", "--seconds",
                                 str(args.seconds), "--frame-stats", "--mute", "--data-dir",
                                 os.path.join(scratch, "data")], env=run_env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        started = time.monotonic()
        figures = {}
        memory = []
        if rest:
            time.sleep(4.0)
            root = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""], env=env,
                                  capture_output=True, text=True).stdout.split()[0]
            window = window_of(game.pid, env)
            subprocess.run(["xdotool", "windowfocus", root], env=env, check=True)
            time.sleep(0.5)  # the first resting frame
            cpu0, wall0 = cpu_seconds(game.pid), time.monotonic()
            time.sleep(args.rest_seconds)
            cpu1, wall1 = cpu_seconds(game.pid), time.monotonic()
            if window:
                subprocess.run(["xdotool", "windowfocus", window], env=env)
            figures["resting cpu ms/s"] = 1000.0 * (cpu1 - cpu0) / (wall1 - wall0)
            resting = wall1 - wall0
        cpu = []
        while game.poll() is None:
            value, used = rss_mb(game.pid), cpu_seconds(game.pid)
            if value is not None and used is not None:
                memory.append((time.monotonic() - started, value))
                cpu.append((time.monotonic() - started, used))
            time.sleep(0.25)
        out = game.stdout.read()
        wall = time.monotonic() - started
        if game.returncode != 0:
            sys.exit(f"measure-client: the game exited {game.returncode}:\n{out}")
        for name, pattern in FIGURES:
            found = re.search(pattern, out)
            if found:
                figures[name] = float(found.group(1))
        # The CPU the process used a wall-clock second, read from outside
        # (works for a build without the "cpu ms per frame" figure too).
        busy = [(t, used) for t, used in cpu if t >= 4.0]
        if len(busy) >= 2 and not rest:
            figures["cpu ms/s (outside)"] = 1000.0 * (busy[-1][1] - busy[0][1]) / (busy[-1][0] - busy[0][0])
        after_start = [mb for t, mb in memory if t >= 4.0]
        if after_start:
            figures["rss MB at 4 s"] = after_start[0]
            figures["rss MB at end"] = after_start[-1]
        if rest:
            # A clock that stands still while resting makes the run last its
            # game seconds plus the rest (and the start-up).
            figures["wall s beyond game time"] = wall - args.seconds
            # Frames a second while resting, from the CPU they cost at the
            # active frames' cost each (an estimate: a resting frame draws the
            # same picture).
            figures["resting frames/s (est.)"] = figures["resting cpu ms/s"] / figures["cpu ms/frame"]
        return figures


def show(title, runs):
    print(title)
    for name in runs[0]:
        values = sorted(r[name] for r in runs if name in r)
        print(f"  {name:28s} min {values[0]:8.2f}  median {statistics.median(values):8.2f}  max {values[-1]:8.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"), help="where spa and spa-save are")
    parser.add_argument("--sizes", nargs="+", default=["540x960", "1080x1920"])
    parser.add_argument("--threads", type=int, default=2, help="LP_NUM_THREADS (0: llvmpipe's own choice)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=13.0, help="game seconds a run plays")
    parser.add_argument("--warm-only", action="store_true", help="skip the runs with an empty shader cache")
    parser.add_argument("--rest", action="store_true", help="also measure an unfocused window")
    parser.add_argument("--rest-seconds", type=float, default=4.0)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"measure-client: {tool} is not installed (scripts/setup.sh installs it)")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    try:
        print(f"display {display}, LP_NUM_THREADS={args.threads or 'unset'}, {args.runs} runs of "
              f"{args.seconds:g} game seconds, full spa, autoplay")
        with tempfile.TemporaryDirectory(prefix="spa-mesa-cache-") as cache:
            for size in args.sizes:
                if not args.warm_only:
                    cold = [run_once(args, env, size, tempfile.mkdtemp(dir=cache)) for _ in range(args.runs)]
                    show(f"{size}, empty shader cache", cold)
                warm_cache = os.path.join(cache, "warm")
                run_once(args, env, size, warm_cache)
                warm = [run_once(args, env, size, warm_cache) for _ in range(args.runs)]
                show(f"{size}, shader cache from an earlier start", warm)
            if args.rest:
                show(f"{args.sizes[0]}, unfocused for {args.rest_seconds:g} s",
                     [run_once(args, env, args.sizes[0], os.path.join(cache, "warm"), rest=True)
                      for _ in range(args.runs)])
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
