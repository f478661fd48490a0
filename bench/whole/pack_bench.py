#!/usr/bin/env python3
"""How the game grows with its pack: packs of 12, 48, 200 and 1,000 episodes made from the real
one (tools/growpack/grow_pack.py, into the bench's temporary folder), and for each:

  startup   wall and CPU time to the home screen's first frame, in a window;
  build     CPU of the episode list's build (one entry per fixed step), headless: a run that
            opens the list and waits for it, less a run that only waits as long;
  memory    peak resident memory after the list is built, in a window;
  scroll    a frame of the list while a finger drags it: CPU and instructions (callgrind) per
            frame in a window, between two markers, and instructions headless, as the run with
            four drags (40 frames) less the same run without them, over 40.

    bench/whole/pack_bench.py [--sizes 12,48,200,1000] [--rounds 3] [--no-callgrind]

Ratios are to the 12-episode pack. The harness is the one of game_bench.py (the present probe,
markers around the measured frames).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import game_bench as gb  # noqa: E402
import scripts as game_scripts  # noqa: E402

GROW = os.path.join(gb.REPO, "tools", "growpack", "grow_pack.py")
DRAGS = 4
DRAG_FRAMES = 10  # a script's drag moves the finger over 10 frames


def list_built(episodes, factor=1):
    """From the home screen: the episode list opened and waited for (0.4 s, then one entry a
    fixed step of 0.02 s), checked shown. Headless the wait is counted in frames of 1/60 s, so
    two runs do the same work up to their last line."""
    seconds = 0.4 + 0.02 * episodes + 1.0
    return [game_scripts.HOME_SETTLE if factor == 1 else f"wait {1.5 * factor:g}", "tap btnEpisodes",
            f"wait {seconds * factor:g}", "expect EpisodeScreen/episodeScroll active == true"]


def list_built_headless(episodes):
    frames = int((0.4 + 0.02 * episodes + 1.0) * 60)
    return ["frames 90", "tap btnEpisodes", f"frames {frames}", "expect EpisodeScreen/episodeScroll active == true"]


def drags():
    # Finger up by 300 canvas units each: the list moves on, within even the 12-entry list.
    return [f"drag EpisodeScreen/episodePanel 0 -300" for _ in range(DRAGS)]


def script(lines):
    return "\n".join(lines + ["quit", ""])


def instructions(b, name, cmd, env, probe):
    return gb.callgrind_run(b, name, cmd, env, probe)[1]


def bench_size(b, episodes, rounds, callgrind):
    pack = b.path(f"pack-{episodes}")
    if not os.path.isdir(pack):
        subprocess.run([sys.executable, GROW, "--content", b.a.content, "--episodes", str(episodes), "--out", pack],
                       check=True)
    b.content = pack
    tpl = b.returning_player()
    env = b.window()
    out = {"startup_wall_ms": [], "startup_cpu_ms": [], "build_cpu_ms": [], "hwm_mb": [], "scroll_cpu_us": []}
    for _ in range(rounds):
        r = b.run(b.game_cmd(b.fresh_data("packs-start", tpl)), "packs-start", env)
        ev = r.wait_until(lambda e: gb.home_present(e) is not None, 120)
        r.finish(20, interrupt=True)
        if ev is None:
            r.fail("the game presented no home screen")
        first = gb.home_present(ev)
        out["startup_wall_ms"].append((first[1] - r.t0) / 1e6)
        out["startup_cpu_ms"].append(first[2] / 1e6)

        built = b.play("packs-built", script(list_built_headless(episodes)), b.fresh_data("packs-data", tpl),
                       window=False, probe=False)
        waited = b.play("packs-waited", script([line if not line.startswith("tap") and not line.startswith("expect")
                                                else "frames 1" for line in list_built_headless(episodes)]),
                        b.fresh_data("packs-data", tpl), window=False, probe=False)
        out["build_cpu_ms"].append((built.cpu_s() - waited.cpu_s()) * 1e3)

        r = b.play("packs-scroll", script(list_built(episodes) + [f"screenshot {game_scripts.SHOT}"] + drags() +
                                          [f"screenshot {game_scripts.SHOT}"]), b.fresh_data("packs-data", tpl))
        inside, _, _ = gb.between_markers(r.events())
        out["scroll_cpu_us"] += gb.frame_cpu(inside)
        out["hwm_mb"].append(gb.exit_line(r.events())["hwm_kb"] / 1024)
    result = {k: gb.spread(v) for k, v in out.items() if v}
    if callgrind:
        factor = 25  # callgrind's slowdown: game time falls behind the real time a wait counts
        lines = list_built(episodes, factor)
        r, d = gb.callgrind_run(b, f"cg-packs-window-{episodes}",
                                b.game_cmd(b.fresh_data("packs-data", tpl), "--window", "--script",
                                           b.script("cg-scroll", script(lines + [f"screenshot {game_scripts.SHOT}"] +
                                                                        drags() + [f"screenshot {game_scripts.SHOT}"]))),
                                env, True)
        inside, _, _ = gb.between_markers(r.events())
        frames = [d[v[0]] for v in inside[1:] if v[0] in d]
        result["window_scroll_frame_ir"] = statistics.median(frames) if frames else None
        result["window_scroll_frames_ir"] = gb.spread([f / 1e6 for f in frames]) if frames else None
        result["window_scroll_frame_count"] = len(frames)
        with_drags = sum(instructions(b, f"cg-packs-drag-{episodes}",
                                      b.game_cmd(b.fresh_data("packs-data", tpl), "--script",
                                                 b.script("cg-drag", script(list_built_headless(episodes) + drags()))),
                                      b.env, False).values())
        without = sum(instructions(b, f"cg-packs-still-{episodes}",
                                   b.game_cmd(b.fresh_data("packs-data", tpl), "--script",
                                              b.script("cg-still", script(list_built_headless(episodes)))),
                                   b.env, False).values())
        result["headless_scroll_frame_ir"] = (with_drags - without) / (DRAGS * DRAG_FRAMES)
    return result


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(gb.REPO, "build", "release"))
    p.add_argument("--content", default=os.path.join(gb.REPO, "content"))
    p.add_argument("--sizes", default="12,48,200,1000")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--no-callgrind", action="store_true")
    p.add_argument("--renderer", help="SDL_RENDER_DRIVER (e.g. software)")
    p.add_argument("--keep", action="store_true", help="keep the work folder (packs, scripts, logs)")
    a = p.parse_args()
    a.game = a.bare = a.bare_frames = a.probe = None
    a.window = "450x800"
    b = gb.Bench(a)
    callgrind = not a.no_callgrind and shutil.which("valgrind") is not None
    sizes = [int(x) for x in a.sizes.split(",")]
    rows = {}
    try:
        b.need(b.game, b.probe)
        for n in sizes:
            rows[n] = bench_size(b, n, a.rounds, callgrind)
            print_size(n, rows[n], rows[sizes[0]])
            sys.stdout.flush()
    finally:
        b.close()
    if a.keep:
        print(f"work folder: {b.work}")


def print_size(n, r, base):
    def line(key, label, unit):
        s = r[key]
        ratio = s["median"] / base[key]["median"] if base[key]["median"] else float("nan")
        print(f"  {label:26} {gb.fmt(s, unit)}   x{ratio:.2f}")
    print(f"{n} episodes (ratios to the first size):")
    line("startup_wall_ms", "start-up wall", " ms")
    line("startup_cpu_ms", "start-up CPU", " ms")
    line("build_cpu_ms", "list build CPU", " ms")
    line("hwm_mb", "peak memory, list built", " MB")
    line("scroll_cpu_us", "scroll frame CPU, window", " us")
    for key, label in (("window_scroll_frame_ir", "scroll frame, window"), ("headless_scroll_frame_ir", "scroll frame, headless")):
        if r.get(key) is not None:
            ratio = r[key] / base[key] if base.get(key) else float("nan")
            print(f"  {label + ', instructions':26} {r[key] / 1e6:.3f} M   x{ratio:.2f}")
    if r.get("window_scroll_frames_ir"):
        print(f"  {'  its frames, window':26} {gb.fmt(r['window_scroll_frames_ir'], ' M', 2)}"
              f" ({r['window_scroll_frame_count']} frames)")


if __name__ == "__main__":
    main()
