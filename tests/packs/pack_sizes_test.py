#!/usr/bin/env python3
"""Packs of other sizes, made from the real one: the game plays them with no rebuild, and the
pack checker accepts a whole one and refuses one whose episodes disagree.

    pack_sizes_test.py --binary GAME --packcheck CHECKER --content content --grow grow_pack.py

Cases: 48 episodes (the last level of episode 47 leads into episode 48, whose last level is
the last of the game, and the episode list holds all 48); 3 episodes of 5 levels (the level
screen has five tiles, level 5 leads into episode 2 as level 6); the checker on the 48-episode
pack, on it with a gap and on it with a short episode.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile


def answer(pack, episode, level, code="EN"):
    with open(os.path.join(pack, "Levels", f"Episode-{episode}.json"), encoding="utf-8") as f:
        record = next(lv for lv in json.load(f)["allLevels"] if lv["levelNumber"] == str(level))
    return next(a["answer"] for a in record["localizedAnswers"] if a["languageCode"] == code)


class Runner:
    def __init__(self, opts, work):
        self.opts, self.work, self.failures = opts, work, []

    def grow(self, name, episodes):
        pack = os.path.join(self.work, name)
        subprocess.run([sys.executable, self.opts.grow, "--content", self.opts.content, "--episodes", str(episodes),
                        "--out", pack], check=True)
        return pack

    def check(self, name, ok, detail):
        print(("ok    " if ok else "FAIL  ") + name)
        if not ok:
            self.failures.append(name)
            print("      " + detail.replace("\n", "\n      "))

    def play(self, name, pack, store, lines):
        """One run of the game on `pack` with a store holding `store`; each line a script command."""
        data = tempfile.mkdtemp(dir=self.work)
        for key, value in store + [("HelpShown", 1), ("rate", 1)]:
            subprocess.run([self.opts.binary, "store", "--data", data, "set", key, "int", str(value)], check=True,
                           capture_output=True)
        script = os.path.join(data, "case.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(["wait 0.5"] + lines + ["quit"]) + "\n")
        r = subprocess.run([self.opts.binary, "--script", script, "--data", data, "--content", pack, "--seed", "1",
                            "--language", "English", "--consent", "not-required", "--ads", "init=never"],
                           capture_output=True, text=True, errors="replace", timeout=60)
        self.check(name, r.returncode == 0, r.stderr[-3000:])

    def packcheck(self, name, pack, expected):
        r = subprocess.run([self.opts.packcheck, pack], capture_output=True, text=True, timeout=60)
        if expected is None:
            self.check(name, r.returncode == 0, r.stdout + r.stderr)
        else:
            self.check(name, r.returncode == 1 and expected in r.stdout, r.stdout + r.stderr)


def solve(word, then):
    return ["tap HomeScreen/btnPlay", "wait 0.5", "spell GameScreen/InputPanel " + word,
            "expect-stack GameScreen,LevelComplete"] + then


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for option in ("--binary", "--packcheck", "--content", "--grow"):
        ap.add_argument(option, required=True)
    opts = ap.parse_args()
    work = tempfile.mkdtemp(prefix="spellframe-packs-")
    try:
        run = Runner(opts, work)
        big = run.grow("pack-48", 48)
        run.packcheck("checker accepts 48 episodes", big, None)
        run.play("episode 47 leads into episode 48, all 48 in the list", big,
                 [("currentEpisode_EN", 47), ("currentLevel_EN", 20)],
                 ["expect HomeScreen/txtLevel text == 940"] +
                 solve(answer(big, 47, 20), ["expect-store currentEpisode_EN 48", "expect-store currentLevel_EN 1",
                                             "wait 1.5", "tap LevelComplete/btnContinue", "wait 0.5",
                                             "expect GameScreen/txtLevel text == 941", "tap GameScreen/btnBack",
                                             "wait 0.6", "tap HomeScreen/btnEpisodes", "wait 2",
                                             "expect EpisodeScreen/episodeScroll active == true",
                                             "expect-count EpisodeScreen/episode-48 1",
                                             "expect-count EpisodeScreen/episode-49 0",
                                             "expect EpisodeScreen/episode-48/imgLock active == false",
                                             "expect EpisodeScreen/episode-48/txtEpisodeName text == Episode 48"]))
        run.play("the last level of episode 48 is the last", big,
                 [("currentEpisode_EN", 48), ("currentLevel_EN", 20)],
                 ["expect HomeScreen/txtLevel text == 960"] +
                 solve(answer(big, 48, 20), ["expect-store currentEpisode_EN 48", "expect-store currentLevel_EN 20"]))

        gap = run.grow("pack-48-gap", 48)
        os.remove(os.path.join(gap, "Levels", "Episode-30.json"))
        run.packcheck("checker refuses a gap", gap, "Levels/Episode-30.json: missing")
        short = run.grow("pack-48-short", 48)
        path = os.path.join(short, "Levels", "Episode-40.json")
        with open(path, encoding="utf-8") as f:
            episode = json.load(f)
        episode["allLevels"] = [lv for lv in episode["allLevels"] if lv["levelNumber"] != "20"]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(episode, f, ensure_ascii=False)
        run.packcheck("checker refuses a short episode", short, "Levels/Episode-40.json: 19 levels, but Episode-1 has 20")

        small = run.grow("pack-3x5", 3)
        for k in (1, 2, 3):
            path = os.path.join(small, "Levels", f"Episode-{k}.json")
            with open(path, encoding="utf-8") as f:
                episode = json.load(f)
            episode["allLevels"] = [lv for lv in episode["allLevels"] if int(lv["levelNumber"]) <= 5]
            with open(path, "w", encoding="utf-8") as f:
                json.dump(episode, f, ensure_ascii=False)
        run.play("episodes of five levels", small, [("currentEpisode_EN", 1), ("currentLevel_EN", 5)],
                 ["expect HomeScreen/txtLevel text == 5",
                  "expect-count LevelScreen/Level-5 1", "expect-count LevelScreen/Level-6 0"] +
                 solve(answer(small, 1, 5), ["expect-store currentEpisode_EN 2", "expect-store currentLevel_EN 1",
                                             "wait 1.5", "tap LevelComplete/btnContinue", "wait 0.5",
                                             "expect GameScreen/txtLevel text == 6"]))
        if run.failures:
            print("%d failed: %s" % (len(run.failures), ", ".join(run.failures)))
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
