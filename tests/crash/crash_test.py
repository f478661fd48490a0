#!/usr/bin/env python3
"""Kills the game at random moments while it plays, and checks the store after every kill.

Each round reads the store, writes a script that plays on from there (levels solved plainly,
after a wrong attempt, with either hint; language changes, switches, trips to the background),
starts `spellframe --script` and sends it SIGKILL: at a random time since its start, or right
after its N-th write to the store's files (so that a kill lands between two writes of one
step), or not at all (then the script must pass). After the kill:

- the store opens (`spellframe store list`) and was not set aside as damaged;
- every key holds a value of its kind, the coin balance is not negative;
- the saved progress of each language is not behind a completion that the script saw on
  screen (the completion's line is printed after the level complete screen shows) and not
  ahead of the level being played when the kill came.

Usage: crash_test.py --binary build/asan/app/spellframe --content content --kills 200 --jobs 2
Any failure is printed with the script and the store, kept under --work, and the exit status
is 1.
"""

import argparse
import ctypes
import multiprocessing
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spellplay as sp  # noqa: E402

IN_MODIFY = 0x2
RUN_TIMEOUT = 120.0


class WriteWatch:
    """Counts modifications of the files in the data folder (inotify)."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if self.libc.inotify_add_watch(self.fd, os.fsencode(folder), IN_MODIFY) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")
        self.count = 0

    def drain(self):
        try:
            buf = os.read(self.fd, 65536)
        except BlockingIOError:
            return
        i = 0
        while i + 16 <= len(buf):
            length = int.from_bytes(buf[i + 12:i + 16], sys.byteorder)
            self.count += 1
            i += 16 + length

    def close(self):
        os.close(self.fd)


def write_script(pack, saved, rng):
    """A few steps of play from the saved state, drawn at random."""
    s = sp.Script(pack, saved)
    s.start()
    steps = rng.randint(1, 7)
    for _ in range(steps):
        if s.screen == "home":
            roll = rng.random()
            if roll < 0.12:
                others = [n for n in pack.languages if n != s.language]
                s.change_language(rng.choice(others))
            elif roll < 0.18:
                s.toggle(rng.choice(["btnSound", "btnMusic", "btnNotification"]))
            elif roll < 0.22:
                s.background(rng.choice([2, 30, 4000]))
            elif roll < 0.32 and s.help_shown and s.replayable():
                s.replay(rng.choice(s.replayable()))
            else:
                s.play()
        elif s.screen == "game":
            if s.playing == sp.LAST_LEVEL and s.progress[s.code] == sp.LAST_LEVEL and rng.random() < 0.5:
                s.home()
                continue
            roll = rng.random()
            s.solve(wrong=roll < 0.25, remove=0.2 < roll < 0.35, reveal=0.3 < roll < 0.5)
        else:  # the level complete screen
            if rng.random() < 0.8:
                s.cont()
            else:
                s.home()
    return s


def fresh_store(binary, data, pack, rng):
    """A new store; often with the tutorial and the rating done, sometimes started just before
    the end of an episode so that completions cross into the next one."""
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if rng.random() < 0.85:
        sp.store_set(binary, data, "HelpShown", "int", 1)
    if rng.random() < 0.5:
        sp.store_set(binary, data, "rate", "int", 1)
    if rng.random() < 0.7:
        code = pack.code_of["English"] if rng.random() < 0.5 else rng.choice(list(pack.code_of.values()))
        e = rng.randint(1, sp.EPISODES)
        lv = rng.choice([sp.LEVELS_PER_EPISODE - 1, sp.LEVELS_PER_EPISODE, rng.randint(1, sp.LEVELS_PER_EPISODE)])
        sp.store_set(binary, data, "currentEpisode_" + code, "int", e)
        sp.store_set(binary, data, "currentLevel_" + code, "int", lv)
    if rng.random() < 0.5:
        sp.store_set(binary, data, "coinBalance", "int", rng.choice([0, 49, 50, 99, 100, 250, 1000]))


def run_once(cmd, data, mode, when, timeout=RUN_TIMEOUT):
    """Runs the game; kills it per `mode` ("time": after `when` seconds, "write": after the
    `when`-th write in the data folder, "none": never). Returns (exit status or None if
    killed, number of completion lines seen, stderr text, writes seen, seconds)."""
    master, slave = os.openpty()
    err = tempfile.TemporaryFile()
    watch = WriteWatch(data)
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=slave, stderr=err, stdin=subprocess.DEVNULL, close_fds=True)
    os.close(slave)
    acks = 0
    pending = b""
    killed = False

    def take(chunk):
        nonlocal pending, acks
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for line in lines:
            if line.startswith(sp.ACK_PREFIX.encode()):
                acks += 1

    fds = [master, watch.fd]
    while True:
        now = time.monotonic() - start
        if mode == "time" and not killed and now >= when:
            proc.send_signal(signal.SIGKILL)
            killed = True
        if now > timeout and not killed:
            proc.send_signal(signal.SIGKILL)
            killed = True
            mode = "timeout"
        wait = 0.05
        if mode == "time" and not killed:
            wait = max(0.0, min(wait, when - now))
        ready, _, _ = select.select(fds, [], [], wait)
        if watch.fd in ready:
            watch.drain()
            if mode == "write" and not killed and watch.count >= when:
                proc.send_signal(signal.SIGKILL)
                killed = True
        if master in ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                break
            take(chunk)
        elif proc.poll() is not None and not ready:
            # Gone and nothing more to read.
            try:
                while True:
                    r, _, _ = select.select([master], [], [], 0)
                    if not r:
                        break
                    chunk = os.read(master, 65536)
                    if not chunk:
                        break
                    take(chunk)
            except OSError:
                pass
            break
    status = proc.wait()
    seconds = time.monotonic() - start
    os.close(master)
    watch.drain()
    writes = watch.count
    watch.close()
    err.seek(0)
    stderr = err.read().decode("utf-8", "replace")
    err.close()
    if mode == "timeout":
        return "timeout", acks, stderr, writes, seconds
    return (None if status == -signal.SIGKILL else status), acks, stderr, writes, seconds


def check(pack, binary, data, before, script, acks):
    """The invariants after a run; a list of problems."""
    problems = []
    damaged = [f for f in os.listdir(data) if ".damaged-" in f]
    if damaged:
        problems.append("the store was set aside as damaged: %s" % ", ".join(damaged))
    try:
        entries = sp.read_store(binary, data)
    except (RuntimeError, OSError, subprocess.SubprocessError) as e:
        return problems + ["the store does not open: %s" % e], None
    problems += sp.store_problems(pack, entries)
    after = sp.Saved(pack, entries)
    if after.coins < 0:
        problems.append("coin balance %d" % after.coins)
    done = script.completions
    if acks > len(done):
        problems.append("%d completions seen, only %d written in the script" % (acks, len(done)))
        acks = len(done)
    for code in pack.code_of.values():
        start = before.progress[code]
        low = max([start] + [a for c, _, a in done[:acks] if c == code])
        high = max([start] + [a for c, _, a in done[:acks + 1] if c == code])
        got = after.progress[code]
        if got < low:
            problems.append("progress %s = %d is behind the completion seen on screen (%d)" % (code, got, low))
        if got > high:
            problems.append("progress %s = %d is ahead of the level played (at most %d)" % (code, got, high))
    # A completion's reward is stored with it, so one completion more than those seen (the one
    # being written when the game was killed) may have paid too.
    paid = before.coins + sp.LEVEL_REWARD * min(acks + 1, len(done))
    if after.coins > paid:
        problems.append("coin balance %d is more than %d could have become (%d)" % (after.coins, before.coins, paid))
    return problems, entries


def worker(args):
    index, kills, seed, opts = args
    rng = random.Random(seed)
    pack = sp.Pack(opts.content)
    root = os.path.join(opts.work, "worker-%d" % index)
    os.makedirs(root, exist_ok=True)
    data = os.path.join(root, "data")
    script_path = os.path.join(root, "play.txt")
    failures = []
    stats = {"killed": 0, "ended": 0, "timed": 0, "written": 0, "acks": 0}
    # Learned from the runs that end by themselves: wall seconds per second of game time, and
    # writes per second of game time.
    rate = 0.02
    writes_per_second = 3.0
    rounds_left = 0
    for round_no in range(kills):
        if rounds_left <= 0 or not os.path.isdir(data):
            fresh_store(opts.binary, data, pack, rng)
            rounds_left = rng.randint(5, 40)
        rounds_left -= 1
        before_entries = sp.read_store(opts.binary, data)
        before = sp.Saved(pack, before_entries)
        script = write_script(pack, before, rng)
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script.text())
        run_seed = rng.randrange(1 << 30)
        roll = rng.random()
        if roll < 0.05:
            mode, when = "none", 0
        elif roll < 0.55:
            mode, when = "time", rng.uniform(0, script.seconds * rate + 0.05)
        else:
            mode, when = "write", rng.randint(1, max(1, int(script.seconds * writes_per_second)))
        cmd = sp.game_command(opts.binary, script_path, data, opts.content, run_seed)
        status, acks, stderr, writes, seconds = run_once(cmd, data, mode, when)
        stats["acks"] += acks
        problems = []
        if status is None:
            stats["killed"] += 1
            stats["timed" if mode == "time" else "written"] += 1
        else:
            stats["ended"] += 1
            if status != 0:
                problems.append("the run ended by itself with status %s" % status)
            elif acks != len(script.completions):
                problems.append("a whole run showed %d of %d completions" % (acks, len(script.completions)))
            else:
                rate = 0.7 * rate + 0.3 * (seconds / max(script.seconds, 0.1))
                writes_per_second = 0.7 * writes_per_second + 0.3 * (writes / max(script.seconds, 0.1))
        found, after_entries = check(pack, opts.binary, data, before, script, acks)
        problems += found
        if problems:
            keep = os.path.join(opts.work, "failure-%d-%d" % (index, round_no))
            shutil.copytree(root, keep, dirs_exist_ok=True)
            failures.append({
                "where": keep, "mode": mode, "when": when, "acks": acks, "problems": problems,
                "command": " ".join(cmd), "before": before_entries, "after": after_entries,
                "stderr": stderr[-3000:],
            })
            # Go on from a clean store: the state is no longer one the game made by itself.
            rounds_left = 0
    return stats, failures


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--kills", type=int, default=200, help="runs in all (a few run to their end)")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--work", default=None, help="folder for the stores (default: a temporary one)")
    opts = ap.parse_args()
    opts.binary = os.path.abspath(opts.binary)
    opts.content = os.path.abspath(opts.content)
    seed = opts.seed if opts.seed is not None else random.randrange(1 << 30)
    own_work = opts.work is None
    opts.work = os.path.abspath(opts.work or tempfile.mkdtemp(prefix="spellframe-crash-"))
    os.makedirs(opts.work, exist_ok=True)
    jobs = max(1, min(opts.jobs, opts.kills))
    shares = [opts.kills // jobs + (1 if i < opts.kills % jobs else 0) for i in range(jobs)]
    print("crash: %d runs on %d jobs, seed %d, work %s" % (opts.kills, jobs, seed, opts.work), flush=True)
    started = time.monotonic()
    tasks = [(i, shares[i], seed * 1000 + i, opts) for i in range(jobs)]
    if jobs == 1:
        results = [worker(tasks[0])]
    else:
        with multiprocessing.Pool(jobs) as pool:
            results = pool.map(worker, tasks)
    total = {}
    failures = []
    for stats, f in results:
        for k, v in stats.items():
            total[k] = total.get(k, 0) + v
        failures += f
    for f in failures:
        print("\nFAILURE (%s kill at %s, %d completions seen), kept in %s" % (f["mode"], f["when"], f["acks"], f["where"]))
        for p in f["problems"]:
            print("  - " + p)
        print("  command: " + f["command"])
        print("  store before: %s" % f["before"])
        print("  store after:  %s" % f["after"])
        print("  stderr (end):\n    " + f["stderr"].replace("\n", "\n    "))
    print("\ncrash: %d killed (%d at a random time, %d right after a write), %d ran to their end, "
          "%d completions seen; %d failures; %.1f s" %
          (total["killed"], total["timed"], total["written"], total["ended"], total["acks"], len(failures),
           time.monotonic() - started))
    if not failures and own_work:
        shutil.rmtree(opts.work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
