#!/usr/bin/env python3
"""Soak: one run of the game plays every level of the pack in every puzzle language.

The script is written from the pack's answers (content/Levels): each language is chosen through
the puzzle-language popup, then its levels are played in order from the first, with wrong
words, both hints (paid when the coins allow, the get-more-coins popup otherwise), replays of
earlier levels from the episode and level screens, and trips home. After every completion the
script checks the saved progress and the coin balance; at the end the store must hold only
values of their kind.

Memory: the script prints a mark after each episode; the harness stops the game there
(SIGSTOP), reads VmRSS and VmHWM from /proc, and lets it go on. The resident size at the end
must be within --max-growth (10%) of the size after the first episode.

Usage: soak_test.py --binary build/asan/app/spellframe --content content [--languages N]
                    [--episodes N] [--seed S] [--max-growth 0.10]
"""

import argparse
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "crash"))
import spellplay as sp  # noqa: E402


def write_soak(pack, languages, episodes, rng):
    """The whole script; returns (Script, labels of the marks in order)."""
    s = sp.Script(pack, sp.Saved(pack, {}))
    marks = []
    s.start()
    last = episodes * sp.LEVELS_PER_EPISODE
    for li, name in enumerate(languages):
        if name != s.language:
            s.change_language(name)
        s.play()
        while True:
            n = s.playing
            roll = rng.random()
            s.solve(wrong=roll < 0.3, remove=0.25 < roll < 0.4, reveal=0.35 < roll < 0.55)
            episode, level = sp.split_absolute(n)
            if level == sp.LEVELS_PER_EPISODE or n == last:
                # An episode done: home, sometimes a replay, a mark, and on.
                s.home()
                if rng.random() < 0.6 and s.replayable():
                    s.replay(rng.choice(s.replayable()))
                    s.solve(wrong=rng.random() < 0.5)
                    s.home()
                s.mark()
                marks.append("%s episode %d" % (name, episode))
                if n == last:
                    break
                s.play()
            elif rng.random() < 0.05:
                s.home()
                s.play()
            else:
                s.cont()
    s.add("quit")
    return s, marks


def memory_of(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                fields[key] = int(value.split()[0])  # kB
    return fields


def run(cmd, timeout):
    """Runs the game, sampling memory at each mark; (status, acks, samples, stderr, seconds)."""
    master, slave = os.openpty()
    err = tempfile.TemporaryFile()
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=slave, stderr=err, stdin=subprocess.DEVNULL)
    os.close(slave)
    acks, samples, pending = 0, [], b""
    while True:
        if time.monotonic() - start > timeout:
            proc.kill()
            break
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            if proc.poll() is not None:
                break
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for line in lines:
            if line.startswith(sp.ACK_PREFIX.encode()):
                acks += 1
            elif line.startswith(sp.MARK_PREFIX.encode()):
                try:
                    os.kill(proc.pid, signal.SIGSTOP)
                    samples.append(memory_of(proc.pid))
                finally:
                    os.kill(proc.pid, signal.SIGCONT)
    status = proc.wait()
    os.close(master)
    err.seek(0)
    stderr = err.read().decode("utf-8", "replace")
    return status, acks, samples, stderr, time.monotonic() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--languages", type=int, default=0, help="how many puzzle languages (0: all)")
    ap.add_argument("--episodes", type=int, default=sp.EPISODES, help="episodes per language")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--max-growth", type=float, default=0.10)
    ap.add_argument("--timeout", type=float, default=3600)
    ap.add_argument("--keep", default=None, help="keep the script and the store in this folder")
    opts = ap.parse_args()
    pack = sp.Pack(opts.content)
    languages = pack.languages[:opts.languages] if opts.languages else pack.languages
    rng = random.Random(opts.seed)
    script, marks = write_soak(pack, languages, opts.episodes, rng)

    work = opts.keep or tempfile.mkdtemp(prefix="spellframe-soak-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    path = os.path.join(work, "soak.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script.text())
    cmd = sp.game_command(os.path.abspath(opts.binary), path, data, os.path.abspath(opts.content), opts.seed)
    print("soak: %d languages x %d episodes, %d completions, %d script lines, %.0f s of game time" %
          (len(languages), opts.episodes, len(script.completions), len(script.lines), script.seconds), flush=True)
    status, acks, samples, stderr, seconds = run(cmd, opts.timeout)

    problems = []
    if status != 0:
        problems.append("the game exited with status %s" % status)
    if acks != len(script.completions):
        problems.append("%d of %d completions seen" % (acks, len(script.completions)))
    try:
        entries = sp.read_store(os.path.abspath(opts.binary), data)
        problems += sp.store_problems(pack, entries)
        saved = sp.Saved(pack, entries)
        for name in languages:
            code = pack.code_of[name]
            want = min(opts.episodes * sp.LEVELS_PER_EPISODE + 1, sp.LAST_LEVEL)
            if saved.progress[code] != want:
                problems.append("progress %s is %d, not %d" % (code, saved.progress[code], want))
        if saved.coins != script.coins:
            problems.append("coin balance %d, not %d" % (saved.coins, script.coins))
    except RuntimeError as e:
        problems.append(str(e))
    if len(samples) != len(marks):
        problems.append("%d of %d memory marks seen" % (len(samples), len(marks)))
    else:
        for label, m in zip(marks, samples):
            print("  %-22s VmRSS %7.1f MB  VmHWM %7.1f MB" % (label, m["VmRSS"] / 1024, m["VmHWM"] / 1024))
        first, end = samples[0]["VmRSS"], samples[-1]["VmRSS"]
        growth = (end - first) / first
        print("soak: resident %.1f MB after the first episode, %.1f MB at the end (%+.1f%%), peak %.1f MB" %
              (first / 1024, end / 1024, growth * 100, samples[-1]["VmHWM"] / 1024))
        if growth > opts.max_growth:
            problems.append("memory grew %.1f%% (more than %.0f%%)" % (growth * 100, opts.max_growth * 100))
    print("soak: %.1f s" % seconds)
    for p in problems:
        print("FAIL " + p)
    if problems:
        tail = stderr[-4000:]
        print("stderr (end):\n" + tail)
        print("kept in " + work)
    elif not opts.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
