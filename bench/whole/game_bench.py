#!/usr/bin/env python3
"""The whole game against the bare SDL2 program (bench/sdl/bench-bare-sdl), measured from the
outside and side by side, interleaved in one run:

  startup   start-up to the first presented frame of the home screen (ratio to the bare
            program's start-up to its first frame), wall time and CPU;
  frame     CPU per frame while something animates (the level complete sequence and its circle,
            a popup growing in and shrinking out, the tutorial's hand, the episode list dragged),
            against bench/sdl/bench-bare-frames drawing the very frames the game presented
            (recorded with SPELLFRAME_RECORD_FRAMES) with plain SDL2 calls, at 60 a second;
  idle      CPU over 10 s idle on the game screen, and the frames drawn meanwhile (none);
  memory    peak resident memory after opening every episode's level screen (ratio to the bare
            program's peak);
  level     CPU of one whole level played by script headless, and of all 240 levels;
  callgrind instructions of start-up, of a headless level, and of each animated case's frames
            against the bare program drawing the same recorded frames.

Both programs run under bench/whole/present-probe.so (LD_PRELOAD), which writes a line at every
SDL_RenderPresent, around every screenshot (the scripts' markers) and at exit; the harness reads
those lines and /proc. The game has no hook of its own for this.

Windowed runs use a private Xvfb (apt-get install -y xvfb) and SDL's dummy audio driver.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "bench", "sdl"))
from compare import die_with_parent, spread, start_xvfb  # noqa: E402

import scripts as game_scripts  # noqa: E402

FRAME_GAP_NS = 100_000_000  # presents closer than this are frames of one animation (idle gaps are longer)


# ----------------------------------------------------------------------------------------------
# Running a program under the probe


class Probed:
    """A program started under the probe, its standard error in a file read as it grows."""

    def __init__(self, cmd, env, workdir, probe, name):
        self.cmd = cmd
        self.err_path = os.path.join(workdir, f"{name}.err")
        self.out_path = os.path.join(workdir, f"{name}.out")
        env = dict(env)
        if probe:
            env["LD_PRELOAD"] = probe
        self.t0 = time.monotonic_ns()
        with open(self.err_path, "wb") as err, open(self.out_path, "wb") as out:
            self.proc = subprocess.Popen(cmd, stdout=out, stderr=err, stdin=subprocess.DEVNULL, env=env,
                                         preexec_fn=die_with_parent)
        self.rusage = None
        self.status = None

    def lines(self):
        with open(self.err_path, "r", errors="replace") as f:
            return f.read().splitlines()

    def events(self):
        """[(kind, [numbers]) for probe lines, ("log", text) for the program's own lines]."""
        out = []
        for line in self.lines():
            if line.startswith("@probe "):
                parts = line.split()
                try:
                    out.append((parts[1], [int(x) for x in parts[2:]]))
                except ValueError:
                    out.append(("log", line))
            else:
                out.append(("log", line))
        return out

    def wait_until(self, predicate, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            ev = self.events()
            if predicate(ev):
                return ev
            if self.proc.poll() is not None:
                return None
            time.sleep(0.01)
        return None

    def finish(self, timeout=300, interrupt=False):
        """Waits for the end (after SIGINT, which SDL turns into a quit, when interrupt is set);
        keeps the status and the rusage of the process."""
        if interrupt and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
        end = time.monotonic() + timeout
        while True:
            pid, status, rusage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                self.status, self.rusage = status, rusage
                self.proc.returncode = os.waitstatus_to_exitcode(status)
                break
            if time.monotonic() > end:
                self.proc.kill()
                _, self.status, self.rusage = os.wait4(self.proc.pid, 0)
                self.proc.returncode = -9
                break
            time.sleep(0.01)
        return self

    def cpu_s(self):
        return self.rusage.ru_utime + self.rusage.ru_stime

    def fail(self, what):
        tail = "\n".join(self.lines()[-30:])
        with open(self.out_path, errors="replace") as f:
            out = f.read()[-2000:]
        sys.exit(f"{what}: {' '.join(self.cmd)}\n--- stdout\n{out}\n--- stderr\n{tail}")


def presents(events):
    return [v for k, v in events if k == "present"]


def home_present(events):
    """The first present after the main scene started loading: the home screen's first frame."""
    seen_main = False
    for kind, v in events:
        if kind == "log" and 'Loading scene "Main"' in v:
            seen_main = True
        elif kind == "present" and seen_main:
            return v
    return None


def between_markers(events, first=0):
    """Presents after the end of screenshot number `first` and before the next screenshot began,
    with those two probe readings ([mono, cpu] each)."""
    shots_end = [i for i, (k, _) in enumerate(events) if k == "shot-end"]
    shots_begin = [i for i, (k, _) in enumerate(events) if k == "shot-begin"]
    start = shots_end[first]
    stop = next(i for i in shots_begin if i > start)
    inside = [v for k, v in events[start + 1:stop] if k == "present"]
    return inside, events[start][1], events[stop][1]


def frame_cpu(frames):
    """CPU of each frame: the CPU between consecutive presents one frame apart (us)."""
    out = []
    for a, b in zip(frames, frames[1:]):
        if b[1] - a[1] < FRAME_GAP_NS:
            out.append((b[2] - a[2]) / 1e3)
    return out


def exit_line(events):
    for k, v in events:
        if k == "exit":
            return {"presents": v[0], "mono": v[1], "cpu": v[2], "hwm_kb": v[3]}
    return None


# ----------------------------------------------------------------------------------------------
# The setting both programs run in


class Bench:
    def __init__(self, a):
        self.a = a
        self.build = a.build
        self.game = a.game or os.path.join(a.build, "app", "spellframe")
        self.bare = a.bare or os.path.join(a.build, "bench", "sdl", "bench-bare-sdl")
        self.bare_frames = a.bare_frames or os.path.join(a.build, "bench", "sdl", "bench-bare-frames")
        self.probe = a.probe or os.path.join(a.build, "bench", "whole", "present-probe.so")
        self.content = a.content
        self.work = tempfile.mkdtemp(prefix="spellframe-bench-")
        self.xvfb = None
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0")
        self.env.pop("LD_PRELOAD", None)
        if a.renderer:
            self.env["SDL_RENDER_DRIVER"] = a.renderer
        self.count = 0
        self.report = {}

    def need(self, *paths):
        for p in paths:
            if not os.path.exists(p):
                sys.exit(f"{p} not found: build it first (scripts/bench.sh builds everything)")

    def window(self):
        if self.xvfb is None:
            self.xvfb, display = start_xvfb()
            self.env["DISPLAY"] = display
        return self.env

    def close(self):
        if self.xvfb is not None:
            self.xvfb.kill()
            self.xvfb.wait()
        if not self.a.keep:
            shutil.rmtree(self.work, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.work, name)

    def run(self, cmd, name, env=None, probe=True):
        self.count += 1
        return Probed(cmd, env or self.env, self.work, self.probe if probe else None, f"{self.count:03d}-{name}")

    def game_cmd(self, data, *extra):
        return [self.game, "--content", self.content, "--data", data, "--language", "English", "--seed", "1",
                "--consent", "not-required"] + list(extra)

    def bare_cmd(self, *extra):
        return [self.bare, "--content", self.content, "--window", self.a.window] + list(extra)

    def fresh_data(self, name, template=None):
        d = self.path(name)
        shutil.rmtree(d, ignore_errors=True)
        if template:
            shutil.copytree(template, d)
        return d

    def script(self, name, text):
        p = self.path(name + ".play")
        with open(p, "w") as f:
            f.write(text)
        return p

    def play(self, name, text, data, window=True, extra=(), probe=True, record=None):
        """Plays a script to its end; exits with its output when it fails. `record`: a file the
        game writes every presented frame's draw list to (for the bare program to draw again)."""
        cmd = self.game_cmd(data, "--script", self.script(name, text), *extra) + (["--window"] if window else [])
        env = self.window() if window else self.env
        if record:
            env = dict(env, SPELLFRAME_RECORD_FRAMES=record)
        r = self.run(cmd, name, env, probe).finish()
        if r.proc.returncode != 0:
            r.fail(f"script {name} failed ({r.proc.returncode})")
        return r

    def store_set(self, data, key, kind, value):
        subprocess.run([self.game, "store", "--data", data, "set", key, kind, str(value)], check=True,
                       stdout=subprocess.DEVNULL, env=self.env)

    def returning_player(self):
        """A data folder of a player who has started once and seen the help: copied for every run."""
        tpl = self.path("returning")
        if not os.path.isdir(tpl):
            self.play("first-start", game_scripts.first_start(), tpl, window=False, probe=False)
        return tpl


# ----------------------------------------------------------------------------------------------
# The measurements


def bench_startup(b):
    b.need(b.game, b.bare, b.probe)
    env = b.window()
    tpl = b.returning_player()
    rows = {"bare": [], "ours": []}
    for i in range(b.a.rounds):
        order = ("bare", "ours") if i % 2 == 0 else ("ours", "bare")
        for name in order:
            if name == "bare":
                r = b.run(b.bare_cmd("--frames", "0"), "startup-bare", env).finish(60)
                ps = presents(r.events())
                if r.proc.returncode != 0 or not ps:
                    r.fail("the bare program drew nothing")
                first = ps[0]
            else:
                data = b.fresh_data("startup-data", tpl)
                r = b.run(b.game_cmd(data), "startup-ours", env)
                ev = r.wait_until(lambda e: home_present(e) is not None, 60)
                r.finish(20, interrupt=True)
                if ev is None:
                    r.fail("the game presented no home screen")
                first = home_present(ev)
            rows[name].append({"wall_ms": (first[1] - r.t0) / 1e6, "cpu_ms": first[2] / 1e6,
                               "size": f"{first[3]}x{first[4]}"})
    out = {}
    for key in ("wall_ms", "cpu_ms"):
        out[key] = {n: spread([x[key] for x in v]) for n, v in rows.items()}
        out[key]["ratio"] = out[key]["ours"]["median"] / out[key]["bare"]["median"]
    out["window"] = {n: v[0]["size"] for n, v in rows.items()}
    b.report["startup"] = out


def cut_frames(record, numbers, out):
    """Writes the recorded frames of those present numbers, in order, to `out`; returns how many."""
    frames, current = {}, None
    with open(record, errors="surrogateescape") as f:
        for line in f:
            if line.startswith("frame "):
                current = int(line.split()[1])
                frames[current] = [line]
            elif current is not None:
                frames[current].append(line)
    n = 0
    with open(out, "w", errors="surrogateescape") as f:
        for k in numbers:
            if k in frames:
                f.writelines(frames[k])
                n += 1
    return n


def animated_cases(b):
    """name: (script, data folder template): the four animated screens measured against the bare
    program drawing the same frames."""
    return {"level-complete": (game_scripts.level_complete_animation(b.content), b.returning_player()),
            "popup": (game_scripts.popup_animation(b.content), b.returning_player()),
            "tutorial-hand": (game_scripts.tutorial_hand(), None),
            "scrolling-list": (game_scripts.scrolling_list(), b.returning_player())}


def with_last_shot(text, png):
    """The script with its last marker saving the picture to `png` (when given)."""
    if not png:
        return text
    marker = f"screenshot {game_scripts.SHOT}"
    head, sep, tail = text.rpartition(marker)
    return head + f"screenshot {png}" + tail if sep else text


def same_pixels(b, replay, png, name):
    """The bare program's drawing of the last recorded frame against the game's screenshot of it:
    the share of pixels that differ by more than a rounding (the comparison is fair only near 0)."""
    cmd = [b.bare_frames, "--content", b.content, "--window", b.a.window, "--replay", replay, "--frames", "0",
           "--expect", png]
    r = b.run(cmd, name, b.window(), probe=False).finish(60)
    with open(r.out_path) as f:
        for line in f:
            if line.startswith('{"differing_pixels"'):
                d = json.loads(line)
                return d["differing_pixels"] / d["pixels"]
    r.fail("the bare program could not compare its frame with the game's")


def bare_replay(b, frames_file, count, name, wrap=None):
    cmd = [b.bare_frames, "--content", b.content, "--window", b.a.window, "--replay", frames_file,
           "--frames", str(count), "--fps", "60"]
    return wrap(cmd) if wrap else b.run(cmd, name, b.window()).finish(120)


def bench_frame(b):
    """Per-frame CPU of animated frames: each case played by the game, which records the frames
    it presents between the markers, then those frames drawn by the bare program at 60 a second."""
    b.need(b.game, b.bare_frames, b.probe)
    b.window()
    out = {}
    for name, (text, tpl) in animated_cases(b).items():
        ours, bare, counts = [], [], []
        for i in range(b.a.rounds):
            record = b.path(f"frame-{name}.frames")
            shot = b.path(f"frame-{name}.png") if i == 0 else None
            r = b.play(f"frame-{name}", with_last_shot(text, shot), b.fresh_data("frame-data", tpl), record=record)
            inside, _, _ = between_markers(r.events())
            per = frame_cpu(inside)
            if not per:
                r.fail(f"{name}: no animated frames between the markers")
            counts.append(len(inside))
            replay = b.path(f"frame-{name}.replay")
            n = cut_frames(record, [v[0] for v in inside], replay)
            rb = bare_replay(b, replay, n, f"frame-bare-{name}")
            ps = presents(rb.events())
            if rb.proc.returncode != 0 or len(ps) < 2:
                rb.fail("the bare program failed")
            if shot:
                out.setdefault("pixels", {})[name] = same_pixels(b, replay, shot, f"frame-pixels-{name}")
            # The bare program's run follows each of the game's: it draws that run's frames.
            ours += per
            bare += frame_cpu(ps[1:])
        out[name] = {"frames_per_run": statistics.median(counts), "ours_us": spread(ours), "bare_us": spread(bare)}
        out[name]["ratio"] = out[name]["ours_us"]["median"] / out[name]["bare_us"]["median"]
        out[name]["ratio_mean"] = statistics.fmean(ours) / statistics.fmean(bare)
    b.report["frame"] = {k: v for k, v in out.items() if k != "pixels"}
    b.report["frame_pixels"] = out.get("pixels", {})


def thread_cpu(pid):
    """CPU so far of each thread of a process, in ns, by thread name (schedstat)."""
    out = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for t in tasks:
        try:
            with open(f"/proc/{pid}/task/{t}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                ns = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            continue
        key = "main" if t == str(pid) else ("llvmpipe" if name.startswith("llvmpipe") else name)
        out[key] = out.get(key, 0) + ns
    return out


def bench_idle(b):
    """Idle on the game screen, the script waiting as normal play does: after the marker, the
    harness reads every thread's CPU from /proc, twice, `--idle` seconds apart."""
    b.need(b.game, b.probe)
    b.window()
    tpl = b.returning_player()
    runs = []
    for i in range(b.a.idle_rounds):
        text = game_scripts.idle_on_game_screen(b.a.idle + 3)
        cmd = b.game_cmd(b.fresh_data("idle-data", tpl), "--script", b.script("idle", text), "--window")
        r = b.run(cmd, "idle", b.window())
        if r.wait_until(lambda e: any(k == "shot-end" for k, _ in e), 120) is None:
            r.finish(10)
            r.fail("the idle script never reached its marker")
        time.sleep(1)  # the marker's own picture is written by then
        t0, a = time.monotonic_ns(), thread_cpu(r.proc.pid)
        time.sleep(b.a.idle)
        t1, c = time.monotonic_ns(), thread_cpu(r.proc.pid)
        r.finish(60)
        if r.proc.returncode != 0:
            r.fail("the idle script failed")
        frames = [v for v in presents(r.events()) if t0 <= v[1] <= t1]
        wall = (t1 - t0) / 1e9
        threads = {k: (c[k] - a.get(k, 0)) / 1e6 for k in c if c[k] - a.get(k, 0) > 0}
        cpu = sum(threads.values()) / 1e3
        runs.append({"seconds": wall, "cpu_ms": cpu * 1e3, "core_percent": 100 * cpu / wall, "frames": len(frames),
                     "threads_ms": threads})
    b.report["idle"] = {"runs": runs, "core_percent": spread([x["core_percent"] for x in runs]),
                        "frames_max": max(x["frames"] for x in runs)}


def close_window(env, window_id):
    """What a window manager's close button does: WM_DELETE_WINDOW sent to the window."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        sys.exit(f"cannot open display {env['DISPLAY']}")
    e = Event()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = window_id
    e.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(e))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def bench_quit(b):
    """From the quit (the window closed, or SIGTERM) to the end of the process, on the home screen
    with the music playing, for each audio driver; the store must be closed cleanly (no -wal left)."""
    b.need(b.game)
    tpl = b.returning_player()
    rows = {}
    for driver in ("dummy", "disk"):
        env = dict(b.window(), SDL_AUDIODRIVER=driver, SDL_DISKAUDIOFILE=b.path("disk-audio.raw"))
        for how in ("close", "sigterm"):
            times = []
            for _ in range(b.a.quit_rounds):
                data = b.fresh_data("quit-data", tpl)
                r = b.run(b.game_cmd(data), f"quit-{driver}-{how}", env, probe=False)
                window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "spellframe"],
                                        env=env, capture_output=True, text=True, timeout=60).stdout.split()
                if not window:
                    r.finish(10, interrupt=True)
                    r.fail("the game opened no window")
                time.sleep(2)  # home screen shown, music playing
                t0 = time.monotonic()
                if how == "close":
                    close_window(env, int(window[0]))
                else:
                    r.proc.send_signal(signal.SIGTERM)
                r.finish(30)
                times.append((time.monotonic() - t0) * 1e3)
                if r.proc.returncode != 0 or os.path.exists(os.path.join(data, "settings.db-wal")):
                    r.fail(f"the game did not end cleanly after {how} ({r.proc.returncode})")
            rows[f"{driver} {how}"] = spread(times)
    b.report["quit_ms"] = rows


def bench_memory(b):
    b.need(b.game, b.bare, b.probe)
    b.window()
    tpl = b.returning_player()
    rows = {"bare": [], "ours": []}
    for i in range(b.a.memory_rounds):
        data = b.fresh_data("memory-data", tpl)
        b.store_set(data, f"currentEpisode_{game_scripts.LANGUAGE_CODE}", "int", 12)  # every episode open
        b.store_set(data, f"currentLevel_{game_scripts.LANGUAGE_CODE}", "int", 20)
        r = b.play("memory", game_scripts.open_every_episode(), data)
        e = exit_line(r.events())
        rows["ours"].append(e["hwm_kb"] / 1024)
        r = b.run(b.bare_cmd("--frames", "300"), "memory-bare", b.window()).finish(120)
        e = exit_line(r.events())
        if not e:
            r.fail("the bare program gave no exit line")
        rows["bare"].append(e["hwm_kb"] / 1024)
    out = {n: spread(v) for n, v in rows.items()}
    out["ratio"] = out["ours"]["median"] / out["bare"]["median"]
    b.report["memory_mb"] = out


def bench_level(b):
    """Headless: CPU of the whole process for scripts of 0, 1 and every level; the level's own
    CPU is the difference."""
    b.need(b.game)
    tpl = b.returning_player()
    levels = game_scripts.all_levels(b.content)
    if not levels:
        sys.exit(f"no levels in {b.content}")
    flags = ["--ads", "fill=0"]
    base, one, every, every_wall = [], [], [], []
    scripts = {"none": game_scripts.play_levels(levels[:0]), "one": game_scripts.play_levels(levels[:1]),
               "ten": game_scripts.play_levels(levels[:10])}
    ten = []
    for i in range(b.a.rounds):
        base.append(b.play("level-none", scripts["none"], b.fresh_data("level-data", tpl), False, flags, False).cpu_s())
        one.append(b.play("level-one", scripts["one"], b.fresh_data("level-data", tpl), False, flags, False).cpu_s())
        ten.append(b.play("level-ten", scripts["ten"], b.fresh_data("level-data", tpl), False, flags, False).cpu_s())
    all_script = game_scripts.play_levels(levels)
    shm = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None
    every_wall_shm = []
    for i in range(b.a.all_rounds):
        t = time.monotonic()
        r = b.play("level-all", all_script, b.fresh_data("level-data", tpl), False, flags, False)
        every_wall.append(time.monotonic() - t)
        every.append(r.cpu_s())
        if shm:
            # The same with the store in memory: what the disk's flushes of the durable writes cost.
            data = tempfile.mkdtemp(prefix="spellframe-bench-", dir=shm)
            shutil.rmtree(data)
            shutil.copytree(tpl, data)
            t = time.monotonic()
            b.play("level-all-shm", all_script, data, False, flags, False)
            every_wall_shm.append(time.monotonic() - t)
            shutil.rmtree(data, ignore_errors=True)
    base_s = statistics.median(base)
    out = {"levels": len(levels),
           "start_and_quit_cpu_ms": spread([x * 1e3 for x in base]),
           "one_level_cpu_ms": spread([(x - base_s) * 1e3 for x in one]),
           "per_level_of_ten_cpu_ms": spread([(x - base_s) * 1e3 / 10 for x in ten]),
           "all_levels_cpu_s": spread(every),
           "all_levels_wall_s": spread(every_wall),
           "per_level_of_all_cpu_ms": spread([(x - base_s) * 1e3 / len(levels) for x in every])}
    if every_wall_shm:
        out["all_levels_wall_store_in_memory_s"] = spread(every_wall_shm)
    b.report["level"] = out


def callgrind_run(b, name, cmd, env, probe, stop_at_home=False):
    """Runs `cmd` under callgrind (with the probe, every present dumps the counts); returns the
    run and {dump number: instructions}, dump 0 being what came after the last present."""
    out = b.path(f"{name}.callgrind")
    r = b.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p"] + cmd, name, env, probe=probe)
    if stop_at_home:
        ev = r.wait_until(lambda e: home_present(e) is not None, 1200)
        r.finish(600, interrupt=True)
        if ev is None:
            r.fail(f"callgrind {name}: no home screen")
    else:
        r.finish(1800)
        if r.proc.returncode != 0:
            r.fail(f"callgrind {name}")
    dumps = {}
    prefix = f"{os.path.basename(out)}.{r.proc.pid}"
    for f in os.listdir(b.work):
        if f != prefix and not f.startswith(prefix + "."):
            continue
        n = 0 if f == prefix else int(f[len(prefix) + 1:])
        with open(os.path.join(b.work, f)) as fh:
            for line in fh:
                if line.startswith("summary:") or line.startswith("totals:"):
                    dumps[n] = int(line.split()[1])
                    break
    if not dumps:
        r.fail(f"callgrind {name}: no counts")
    return r, dumps


def bench_callgrind(b):
    """Instruction counts, which a loaded machine does not disturb (every thread, llvmpipe's
    included): start-up to the first frame (the home screen's for the game), an animated frame of
    the level complete screen against a bare frame, and a headless level."""
    if not shutil.which("valgrind"):
        b.report["callgrind"] = "valgrind missing (apt-get install -y valgrind)"
        return
    b.need(b.game, b.bare, b.bare_frames, b.probe)
    env = b.window()
    tpl = b.returning_player()
    out = {}
    _, bare = callgrind_run(b, "cg-bare", b.bare_cmd("--frames", "30", "--fps", "60"), env, True)
    bare_frames = [bare[i] for i in sorted(bare) if i >= 2]
    r, ours = callgrind_run(b, "cg-ours-start", b.game_cmd(b.fresh_data("cg-data", tpl)), env, True, stop_at_home=True)
    home = home_present(r.events())[0]
    ours_start = sum(ours[i] for i in range(1, home + 1))
    out["startup"] = {"bare": bare[1], "ours": ours_start, "ratio": ours_start / bare[1]}
    # Each animated case's frames, as in `frame`, each dump being one frame; the bare program draws
    # the frames the game recorded in that run (its dump 2 is the first of them; the first frame
    # after the marker is left out of both, as it also builds the screen).
    out["frames"] = {}
    for name, (text, frame_tpl) in animated_cases(b).items():
        record = b.path(f"cg-{name}.frames")
        slow = game_scripts.slowed(text, 25)
        data = b.fresh_data("cg-data", frame_tpl)
        # Music off: its decoding runs by the real second, and under callgrind a wait is 25 times
        # as long, so a frame after a wait would count seconds of it (a frame at 60 a second
        # carries about a hundredth of what it does here).
        b.store_set(data, "isMusicEnabled", "int", 1)
        cmd = b.game_cmd(data, "--script", b.script(f"cg-{name}", slow), "--window")
        r, dumps = callgrind_run(b, f"cg-ours-{name}", cmd, dict(env, SPELLFRAME_RECORD_FRAMES=record), True)
        inside, _, _ = between_markers(r.events())
        ours_frames = [dumps[v[0]] for v in inside[1:] if v[0] in dumps]
        replay = b.path(f"cg-{name}.replay")
        n = cut_frames(record, [v[0] for v in inside], replay)
        _, bd = bare_replay(b, replay, n, f"cg-bare-{name}",
                            wrap=lambda c, name=name: callgrind_run(b, f"cg-bare-{name}", c, env, True))
        bare_frames = [bd[i] for i in sorted(bd) if 3 <= i <= n + 1]
        row = {"bare": statistics.median(bare_frames), "ours": statistics.median(ours_frames),
               "frames": len(ours_frames), "bare_spread": spread(bare_frames), "ours_spread": spread(ours_frames)}
        row["ratio"] = row["ours"] / row["bare"]
        # All those frames together: a frame that compiles a shader or makes textures weighs here.
        row["ratio_of_sums"] = sum(ours_frames) / sum(bare_frames)
        out["frames"][name] = row
    levels = game_scripts.all_levels(b.content)
    flags = ["--ads", "fill=0", "--script"]
    counts = {}
    for name, n in (("none", 0), ("ten", 10)):
        _, d = callgrind_run(b, f"cg-level-{name}", b.game_cmd(b.fresh_data("cg-data", tpl), *flags,
                             b.script(f"cg-level-{name}", game_scripts.play_levels(levels[:n]))), b.env, False)
        counts[name] = sum(d.values())
    out["level"] = (counts["ten"] - counts["none"]) / 10
    out["to_game_screen_headless"] = counts["none"]
    b.report["callgrind"] = out


def fmt(s, unit="", digits=1):
    return (f"median {s['median']:.{digits}f}{unit}  quartiles {s['q1']:.{digits}f}..{s['q3']:.{digits}f}"
            f"  range {s['min']:.{digits}f}..{s['max']:.{digits}f}")


def verdict(ok):
    return "meets" if ok else "MISSES"


def print_section(b, name):
    r = b.report
    a = b.a
    if name == "startup":
        s = r["startup"]
        print(f"start-up to the first presented frame ({a.rounds} interleaved rounds; target ratio <= 1.3):")
        for key, label in (("wall_ms", "wall ms"), ("cpu_ms", "CPU ms")):
            for n in ("bare", "ours"):
                print(f"  {label:8} {n:5} {fmt(s[key][n])}")
            print(f"  {label:8} ratio {s[key]['ratio']:.2f}")
        print(f"  wall ratio {verdict(s['wall_ms']['ratio'] <= 1.3)} the target")
    elif name == "frame":
        print(f"CPU per animated frame, us ({a.rounds} rounds, each the game's run then the bare program"
              f" drawing its frames; target ratio <= 1.2):")
        for scene, s in r["frame"].items():
            share = r["frame_pixels"].get(scene)
            same = f", the last frame's pixels differing from the game's: {100 * share:.2f}%" if share is not None else ""
            print(f"  {scene}: {s['frames_per_run']:.0f} frames a run{same}")
            print(f"    ours {fmt(s['ours_us'])}")
            print(f"    bare {fmt(s['bare_us'])}")
            print(f"    ratio of medians {s['ratio']:.2f}, of means {s['ratio_mean']:.2f}: {verdict(s['ratio'] <= 1.2)}")
    elif name == "idle":
        s = r["idle"]
        print(f"idle on the game screen ({a.idle:g} s, {a.idle_rounds} runs; target < 0.5% of a core, no frames):")
        for x in s["runs"]:
            threads = ", ".join(f"{k} {v:.1f}" for k, v in sorted(x["threads_ms"].items(), key=lambda kv: -kv[1]))
            print(f"  {x['cpu_ms']:.1f} ms CPU over {x['seconds']:.2f} s = {x['core_percent']:.3f}% of a core,"
                  f" {x['frames']} frames drawn; by thread (ms): {threads}")
        print(f"  {verdict(s['core_percent']['max'] < 0.5 and s['frames_max'] == 0)} the target")
    elif name == "quit":
        s = r["quit_ms"]
        print(f"quit to the end of the process, ms ({a.quit_rounds} runs each; target < 300):")
        for key, v in s.items():
            print(f"  {key:14} {fmt(v)}")
        print(f"  {verdict(max(v['max'] for v in s.values()) < 300)} the target")
    elif name == "memory":
        s = r["memory_mb"]
        print("peak resident memory, MB (every episode opened; target ratio <= 2):")
        for n in ("bare", "ours"):
            print(f"  {n:5} {fmt(s[n])}")
        print(f"  ratio {s['ratio']:.2f}: {verdict(s['ratio'] <= 2)}")
    elif name == "level":
        s = r["level"]
        print(f"levels played by script headless (target < 2 ms CPU a level, {s['levels']} levels < 3 s):")
        print(f"  start, to the game screen, quit {fmt(s['start_and_quit_cpu_ms'], ' ms')}")
        print(f"  the first level      {fmt(s['one_level_cpu_ms'], ' ms', 2)}")
        print(f"  a level, of ten      {fmt(s['per_level_of_ten_cpu_ms'], ' ms', 2)}")
        print(f"  a level, of all      {fmt(s['per_level_of_all_cpu_ms'], ' ms', 2)}")
        print(f"  all levels CPU       {fmt(s['all_levels_cpu_s'], ' s', 2)}")
        print(f"  all levels wall      {fmt(s['all_levels_wall_s'], ' s', 2)}")
        if "all_levels_wall_store_in_memory_s" in s:
            print(f"    store in /dev/shm  {fmt(s['all_levels_wall_store_in_memory_s'], ' s', 2)}")
        print(f"  a level {verdict(s['per_level_of_all_cpu_ms']['median'] < 2)} its target;"
              f" all levels: CPU {verdict(s['all_levels_cpu_s']['max'] < 3)}, wall {verdict(s['all_levels_wall_s']['max'] < 3)}")
    elif name == "callgrind":
        s = r["callgrind"]
        print("callgrind instruction counts (every thread):")
        if isinstance(s, str):
            print("  " + s)
            return
        st = s["startup"]
        print(f"  start-up to the first frame: bare {st['bare'] / 1e6:.1f} M, ours (home screen) {st['ours'] / 1e6:.1f} M,"
              f" ratio {st['ratio']:.2f}")
        for scene, fr in s["frames"].items():
            print(f"  a frame of {scene} (median of {fr['frames']}): bare {fr['bare'] / 1e6:.2f} M"
                  f" ({fr['bare_spread']['min'] / 1e6:.2f}..{fr['bare_spread']['max'] / 1e6:.2f}),"
                  f" ours {fr['ours'] / 1e6:.2f} M ({fr['ours_spread']['min'] / 1e6:.2f}..{fr['ours_spread']['max'] / 1e6:.2f}),"
                  f" ratio {fr['ratio']:.2f}: {verdict(fr['ratio'] <= 1.2)}; all the frames together"
                  f" {fr['ratio_of_sums']:.2f}")
        print(f"  headless: start, to the game screen, quit {s['to_game_screen_headless'] / 1e6:.1f} M;"
              f" a level {s['level'] / 1e6:.2f} M")
    sys.stdout.flush()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(REPO, "build", "release"))
    p.add_argument("--game", help="the game (default BUILD/app/spellframe)")
    p.add_argument("--bare", help="the bare program (default BUILD/bench/sdl/bench-bare-sdl)")
    p.add_argument("--bare-frames", help="the bare program that draws recorded frames"
                   " (default BUILD/bench/sdl/bench-bare-frames)")
    p.add_argument("--probe", help="the probe (default BUILD/bench/whole/present-probe.so)")
    p.add_argument("--content", default=os.path.join(REPO, "content"))
    p.add_argument("--only", default="startup,frame,idle,memory,level,quit",
                   help="comma-separated: startup, frame, idle, memory, level, quit, callgrind")
    p.add_argument("--rounds", type=int, default=7, help="interleaved rounds of start-up, frame and level runs")
    p.add_argument("--idle", type=float, default=10, help="seconds idle on the game screen")
    p.add_argument("--idle-rounds", type=int, default=3)
    p.add_argument("--memory-rounds", type=int, default=3)
    p.add_argument("--quit-rounds", type=int, default=5, help="runs of each way of quitting, per audio driver")
    p.add_argument("--all-rounds", type=int, default=3, help="runs of the script of every level")
    p.add_argument("--renderer", help="SDL_RENDER_DRIVER for both (e.g. software)")
    p.add_argument("--window", default="450x800", help="the bare program's window (the game's default one)")
    p.add_argument("--keep", action="store_true", help="keep the work folder (scripts, logs)")
    p.add_argument("--json", action="store_true")
    a = p.parse_args()
    b = Bench(a)
    steps = {"startup": bench_startup, "frame": bench_frame, "idle": bench_idle, "memory": bench_memory,
             "level": bench_level, "quit": bench_quit, "callgrind": bench_callgrind}
    print(f"spellframe whole-game bench, renderer: {a.renderer or 'SDL default'}, window {a.window}")
    sys.stdout.flush()
    try:
        for name in a.only.split(","):
            if name not in steps:
                sys.exit(f"unknown measurement {name}")
            steps[name](b)
            print_section(b, name)
    finally:
        b.close()
    if a.keep:
        print(f"work folder: {b.work}")
    if a.json:
        print(json.dumps(b.report, indent=2))


if __name__ == "__main__":
    main()
