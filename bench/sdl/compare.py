#!/usr/bin/env python3
"""Runs the bare SDL2 program and ours side by side, interleaved, under Xvfb, and reports
CPU per frame, start-up to the first presented frame, and CPU while idle.

Both programs take --content, --frames N, --idle S, --t0 NS, --window WxH and print one JSON
line (see BenchRun.h); any other program that does the same can stand in with --ours.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent, start_xvfb  # noqa: E402,F401  (game_bench.py takes them from here)


def run(program, args, env):
    t0 = time.monotonic_ns()
    out = subprocess.run([program, "--t0", str(t0)] + args, env=env, capture_output=True, text=True, timeout=300,
                         preexec_fn=die_with_parent)
    if out.returncode != 0:
        sys.exit(f"{program} failed ({out.returncode}): {out.stderr.strip()[-2000:]}")
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    sys.exit(f"{program} printed no report: {out.stdout[-500:]}")


def spread(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4) if len(values) >= 2 else [values[0]] * 3
    return {"median": statistics.median(values), "min": values[0], "max": values[-1], "q1": q[0], "q3": q[2]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(repo, "build", "release"),
                   help="build folder holding bench/sdl/ (default build/release)")
    p.add_argument("--bare", help="the bare program (default BUILD/bench/sdl/bench-bare-sdl)")
    p.add_argument("--ours", help="our program (default BUILD/bench/sdl/bench-sdl-platform)")
    p.add_argument("--content", default=os.path.join(repo, "content"))
    p.add_argument("--rounds", type=int, default=7, help="interleaved runs of each program")
    p.add_argument("--frames", type=int, default=300, help="frames per run")
    p.add_argument("--idle", type=float, default=10, help="seconds of idle measured (0: skip)")
    p.add_argument("--renderer", help="SDL_RENDER_DRIVER for both (e.g. software, opengl)")
    p.add_argument("--window", default="450x800")
    p.add_argument("--json", action="store_true", help="print the figures as JSON too")
    a = p.parse_args()
    bare = a.bare or os.path.join(a.build, "bench", "sdl", "bench-bare-sdl")
    ours = a.ours or os.path.join(a.build, "bench", "sdl", "bench-sdl-platform")
    for prog in (bare, ours):
        if not os.access(prog, os.X_OK):
            sys.exit(f"{prog} not found: build it first (cmake --build {a.build} --target bench-bare-sdl bench-sdl-platform)")

    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing: apt-get install -y xvfb xdotool")
    try:
        xvfb, display = start_xvfb()
    except RuntimeError as e:
        sys.exit(str(e))
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0")
    if a.renderer:
        env["SDL_RENDER_DRIVER"] = a.renderer
    common = ["--content", a.content, "--window", a.window]
    try:
        results = {"bare": [], "ours": []}
        for i in range(a.rounds):
            order = [("bare", bare), ("ours", ours)] if i % 2 == 0 else [("ours", ours), ("bare", bare)]
            for name, prog in order:
                results[name].append(run(prog, common + ["--frames", str(a.frames)], env))
        idle = {}
        if a.idle > 0:
            for name, prog in (("bare", bare), ("ours", ours)):
                idle[name] = run(prog, common + ["--idle", str(a.idle)], env)
    finally:
        xvfb.kill()
        xvfb.wait()

    report = {"rounds": a.rounds, "frames": a.frames, "renderer": a.renderer or "SDL's choice"}
    for key in ("cpu_per_frame_us", "wall_per_frame_us", "startup_ms"):
        report[key] = {name: spread([r[key] for r in runs]) for name, runs in results.items()}
        report[key]["ratio"] = report[key]["ours"]["median"] / report[key]["bare"]["median"]
    if idle:
        report["idle"] = {name: {"seconds": r["idle_s"], "cpu_ms": r["idle_cpu_ms"]} for name, r in idle.items()}

    print(f"{a.rounds} interleaved runs of {a.frames} frames each, window {a.window}, renderer: {report['renderer']}")
    labels = {"cpu_per_frame_us": "CPU per frame (us)", "wall_per_frame_us": "wall per frame (us)",
              "startup_ms": "start-up to first frame (ms)"}
    for key, label in labels.items():
        print(f"{label}:")
        for name in ("bare", "ours"):
            s = report[key][name]
            print(f"  {name:5} median {s['median']:10.1f}   quartiles {s['q1']:.1f}..{s['q3']:.1f}"
                  f"   range {s['min']:.1f}..{s['max']:.1f}")
        print(f"  ratio ours/bare {report[key]['ratio']:.2f}")
    if idle:
        print(f"idle for {a.idle:g} s after the first frame:")
        for name, r in report["idle"].items():
            print(f"  {name:5} CPU {r['cpu_ms']:.1f} ms over {r['seconds']:.1f} s")
    if a.json:
        print(json.dumps(report, indent=2))


if __name__ == "__main__":
    main()
