#!/usr/bin/env python3
"""Damaged content and damaged saved state: each case ends in the log lines it names, nothing
else is logged as a warning or an error, and the game goes on (the case's script plays on
after the fault and must pass).

Each case runs the real game headless on a copy of the pack with the case's damage, or on a
store seeded with the case's values, and plays a short script.

Usage: badinput_test.py --binary build/asan/app/spellframe --content content --group content|state
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "crash"))
import spellplay as sp  # noqa: E402

# ---- damage to a copy of the pack ----------------------------------------------------------


def delete(*paths):
    def apply(pack):
        for p in paths:
            os.remove(os.path.join(pack, p))
    return apply


def write(path, text):
    def apply(pack):
        with open(os.path.join(pack, path), "w", encoding="utf-8") as f:
            f.write(text)
    return apply


def level_of_episode_1(number, change):
    """Changes one level record of Levels/Episode-1.json."""
    def apply(pack):
        path = os.path.join(pack, "Levels", "Episode-1.json")
        with open(path, encoding="utf-8") as f:
            episode = json.load(f)
        change(next(lv for lv in episode["allLevels"] if lv["levelNumber"] == str(number)))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(episode, f, ensure_ascii=False)
    return apply


def drop_answer(code):
    def change(level):
        level["localizedAnswers"] = [a for a in level["localizedAnswers"] if a["languageCode"] != code]
    return change


def set_answer(code, word):
    def change(level):
        for a in level["localizedAnswers"]:
            if a["languageCode"] == code:
                a["answer"] = word
    return change


def set_pictures(pictures):
    def change(level):
        level["allPictures"] = pictures
    return change


# ---- script pieces -------------------------------------------------------------------------

START = ["wait 0.3", "expect HomeScreen active == true"]


def play(answer, level=None):
    """Home → the game screen → the word → the level complete screen."""
    lines = ["tap HomeScreen/btnPlay", "wait 0.5"]
    if level is not None:
        lines.append("expect GameScreen/txtLevel text == %d" % level)
    return lines + ["spell GameScreen/InputPanel " + answer, "expect-stack GameScreen,LevelComplete"]


# The message popup of a level that cannot be played, then back home.
UNPLAYABLE = ["tap HomeScreen/btnPlay", "wait 0.5", "expect-stack GameScreen,CommonPopup",
              "back", "wait 0.4", "back", "wait 0.6", "expect-stack HomeScreen"]

# From the home screen: French puzzles, whose first level is whole in every case here.
PLAY_ON_IN_FRENCH = ["tap HomeScreen/btnSettings", "wait 0.5", "tap Settings/btnPuzzleLanguage", "wait 0.5",
                     "tap ChangeLanguage/lang-French", "wait 0.5", "tap Settings/btnClose", "wait 0.5",
                     "expect-stack HomeScreen"] + play("CHAT", 1)

# ---- the cases -----------------------------------------------------------------------------
# store: (key, kind, value) written with `spellframe store set` before the start; "raw-int"
# writes the integer straight into the database (the tool refuses values beyond 32 bits).
# logs: (level, text, times) — each must be written exactly that often; nothing else may be
# logged as a warning or an error.

AT_LEVEL_2 = [("currentLevel_EN", "int", 2)]

CONTENT_CASES = [
    # A pack plays its episodes up to a gap: episode 2 missing leaves episode 1, and the saved
    # progress in episode 2 comes back into it.
    dict(name="gap in the episodes", damage=delete("Levels/Episode-2.json"),
         store=[("currentEpisode_EN", "int", 2)],
         script=START + ["expect HomeScreen/txtLevel text == 1"] + play("CAT", 1) +
         ["expect-store currentEpisode_EN 1", "expect-store currentLevel_EN 2"],
         logs=[("error", "Levels/Episode-2: missing; the 10 episodes after it are not played", 1),
               ("warning", '"currentEpisode_EN" = 2 is outside 1..1; using 1', 1)]),
    dict(name="episode asset that is not JSON",
         damage=write("Levels/Episode-2.json", '{"episodeNumber": 2, "allLevels": [ {"levelNumber": "1",'),
         store=[("currentEpisode_EN", "int", 2)],
         script=START + UNPLAYABLE + PLAY_ON_IN_FRENCH,
         logs=[("error", "Levels/Episode-2: not valid JSON", 3)]),
    dict(name="level without pictures", damage=level_of_episode_1(2, set_pictures([])), store=AT_LEVEL_2,
         script=START + play("DOG", 2) + ["wait 1.5", "tap LevelComplete/btnContinue", "wait 0.5",
                                          "expect GameScreen/txtLevel text == 3", "spell GameScreen/InputPanel SUN",
                                          "expect-stack GameScreen,LevelComplete"],
         logs=[("warning", "Level 2 of Levels/Episode-1: no pictures", 1)]),
    dict(name="answer missing for the language", damage=level_of_episode_1(2, drop_answer("EN")), store=AT_LEVEL_2,
         script=START + UNPLAYABLE + PLAY_ON_IN_FRENCH,
         logs=[("error", 'Level 2 of Levels/Episode-1 (language "EN") could not be loaded: the level has no '
                "answer for this language", 1)]),
    dict(name="answer longer than the pool", damage=level_of_episode_1(2, set_answer("EN", "ABCDEFGHIJKLMN")),
         store=AT_LEVEL_2,
         script=START + ["tap HomeScreen/btnPlay", "wait 0.5", "expect-stack GameScreen",
                         # Twelve of the letters are dealt, and they play.
                         "tap GameScreen/InputPanel/char-0", "expect GameScreen/InputPanel/char-0 text == \"\"",
                         "expect GameScreen/AnswerPanel/btn-char-0 text != \"\"",
                         "expect GameScreen/AnswerPanel/btn-char-13 text == \"\"",
                         "tap GameScreen/btnBack", "wait 0.6",
                         "expect-stack HomeScreen"] + PLAY_ON_IN_FRENCH,
         logs=[("error", 'the "EN" answer has 14 letters, more than the pool\'s 12 buttons', 1)]),
    dict(name="missing picture", damage=level_of_episode_1(2, lambda lv: lv["allPictures"].__setitem__(1, "Pictures/FFFFF")),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", 'Resource "Pictures/FFFFF" not found', 1)]),
    dict(name="missing interface sprite", damage=delete("UI/coin.svg"), store=AT_LEVEL_2,
         script=START + play("DOG", 2),
         logs=[("error", 'Resource "UI/coin" not found', 1)]),
    dict(name="string table that is not XML", damage=write("Localization/Xmls/strings-en.xml", "Play < Episodes"),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "strings-en: not well-formed XML", 1)]),
    dict(name="string table with another root",
         damage=write("Localization/Xmls/strings-en.xml",
                      '<?xml version="1.0"?><Strings><string name="play" text="Play"/></Strings>'),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "strings-en: the root is <Strings>, not <Resources>", 1)]),
    dict(name="missing font", damage=delete("Fonts/Quicksand-Bold.ttf"), store=AT_LEVEL_2,
         script=START + play("DOG", 2),
         logs=[("error", 'Resource "Fonts/Quicksand-Bold" not found', 1)]),
    dict(name="missing sound", damage=delete("Sounds/inputSound.wav"), store=AT_LEVEL_2,
         # The load names the file; the first letter tapped names the silent sound.
         script=START + play("DOG", 2) + ["expect-sounds ~ levelupSound"],
         logs=[("error", 'no file for "Sounds/inputSound"', 1), ("warning", "no clip in inputSound", 1)]),
]

STATE_CASES = [
    dict(name="episode 0", store=[("currentEpisode_EN", "int", 0)],
         script=START + ["expect HomeScreen/txtLevel text == 1"] + play("CAT", 1) +
         ["expect-store currentEpisode_EN 1", "expect-store currentLevel_EN 2"],
         logs=[("warning", '"currentEpisode_EN" = 0 is outside 1..12; using 1', 1)]),
    dict(name="episode 9999", store=[("currentEpisode_EN", "int", 9999)],
         script=START + ["expect HomeScreen/txtLevel text == 221"] + play("LEFT", 221) +
         ["expect-store currentEpisode_EN 12", "expect-store currentLevel_EN 2"],
         logs=[("warning", '"currentEpisode_EN" = 9999 is outside 1..12; using 12', 1)]),
    dict(name="level -5", store=[("currentLevel_EN", "int", -5)],
         script=START + ["expect HomeScreen/txtLevel text == 1"] + play("CAT", 1) +
         ["expect-store currentLevel_EN 2"],
         logs=[("warning", '"currentLevel_EN" = -5 is outside 1..20; using 1', 1)]),
    dict(name="balance -100", store=[("coinBalance", "int", -100)],
         script=START + ["expect HomeScreen/CoinBalance/txtCoinBalance text == 0", "tap HomeScreen/btnPlay", "wait 0.5",
                         "tap GameScreen/btnRevealLetter", "wait 0.3", "tap RevealCharacterPopup/btnYes", "wait 0.3",
                         "expect-stack GameScreen,GetMoreCoins", "tap GetMoreCoins/btnClose", "wait 0.5",
                         "spell GameScreen/InputPanel CAT", "expect-stack GameScreen,LevelComplete", "wait 1.5",
                         "expect-store coinBalance 10"],
         logs=[("warning", "stored coin balance -100 is below zero; reading it as 0", 1)]),
    dict(name="balance beyond the integer range", store=[("coinBalance", "raw-int", 99999999999)],
         script=START + ["expect HomeScreen/CoinBalance/txtCoinBalance text == 100"] + play("CAT", 1) +
         ["wait 1.5", "expect-store coinBalance 110"],
         logs=[("warning", '"coinBalance" holds 99999999999, outside the integer range; using 100', 1)]),
    dict(name="balance stored as text", store=[("coinBalance", "string", "lots")],
         script=START + ["expect HomeScreen/CoinBalance/txtCoinBalance text == 100"] + play("CAT", 1) +
         ["wait 1.5", "expect-store coinBalance 110"],
         logs=[("warning", '"coinBalance" holds a text, not an integer; using the default', 1)]),
    dict(name="balance at the top of the range", store=[("coinBalance", "int", 2147483647)],
         script=START + play("CAT", 1) + ["wait 1.5", "expect-store coinBalance 2147483647"],
         logs=[("warning", "coin balance capped at 2147483647", 1)]),
    dict(name='string-table language "../"', store=[("currentLangCode", "string", "../../../etc/passwd")],
         script=START + play("CAT", 1),
         logs=[("warning", 'stored language code "../../../etc/passwd" is not a language code', 1)]),
    dict(name='puzzle language "../"', store=[("phraseTable.language", "string", "../French")],
         script=START + play("CAT", 1) + ["expect-store currentLevel_EN 2"],
         logs=[("warning", 'stored language "../French" is not one of the table\'s; using "English"', 1)]),
    dict(name="date that is text", store=[("lastAccessedDate", "string", "yesterday")],
         script=START + ["wait 1.5"] + play("CAT", 1),
         logs=[("warning", '"lastAccessedDate" holds "yesterday", not a stored date-time', 1)]),
]

LOG_LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ (warning|error) (.*)$")


def run_case(case, opts, work):
    pack = opts.content
    if case.get("damage"):
        pack = os.path.join(work, "content")
        shutil.copytree(opts.content, pack)
        case["damage"](pack)
    data = os.path.join(work, "data")
    os.makedirs(data)
    sp.store_set(opts.binary, data, "HelpShown", "int", 1)
    for key, kind, value in case.get("store", []):
        if kind == "raw-int":
            db = sqlite3.connect(os.path.join(data, "settings.db"))
            db.execute("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, 0, ?)", (key, value))
            db.commit()
            db.close()
        else:
            sp.store_set(opts.binary, data, key, kind, value)
    script = os.path.join(work, "case.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(case["script"]) + "\n")
    cmd = [opts.binary, "--script", script, "--data", data, "--content", pack, "--seed", "1",
           "--language", "English", "--consent", "not-required", "--ads", "init=never"]
    r = subprocess.run(cmd, capture_output=True, text=True, encoding="utf-8", errors="replace", timeout=120)
    problems = []
    if r.returncode != 0:
        problems.append("the game exited with status %d" % r.returncode)
    logged = [(m.group(1), m.group(2)) for m in map(LOG_LINE.match, r.stderr.splitlines()) if m]
    for level, text, times in case["logs"]:
        n = sum(1 for lv, t in logged if lv == level and text in t)
        if n != times:
            problems.append("%d %s lines with %r, not %d" % (n, level, text, times))
    others = [(lv, t) for lv, t in logged if not any(lv == level and text in t for level, text, _ in case["logs"])]
    for lv, t in others:
        problems.append("unexpected %s: %s" % (lv, t))
    return problems, r.stderr


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--group", choices=["content", "state"], required=True)
    ap.add_argument("--only", default=None, help="run the cases whose name contains this")
    opts = ap.parse_args()
    opts.binary = os.path.abspath(opts.binary)
    opts.content = os.path.abspath(opts.content)
    cases = CONTENT_CASES if opts.group == "content" else STATE_CASES
    failed = 0
    for case in cases:
        if opts.only and opts.only not in case["name"]:
            continue
        work = tempfile.mkdtemp(prefix="spellframe-badinput-")
        try:
            problems, stderr = run_case(case, opts, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        if problems:
            failed += 1
            print("FAIL  %s" % case["name"])
            for p in problems:
                print("      - " + p)
            print("      stderr:\n        " + stderr.strip().replace("\n", "\n        "))
        else:
            print("ok    %s" % case["name"])
    print("%d of %d cases failed" % (failed, len(cases)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
