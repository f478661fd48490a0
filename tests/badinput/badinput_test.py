#!/usr/bin/env python3
"""Damaged content and damaged saved state: each case ends in the log lines it names, nothing
else is logged as a warning or an error, and the game goes on (the case's script plays on
after the fault and must pass).

Each case runs the real game headless on a copy of the pack with the case's damage, or on a
store seeded with the case's values (and, for some, a fault around it while the game runs),
and plays a short script. Cases that need a normal user's permissions run the game as nobody
when the test runs as root.

Usage: badinput_test.py --binary build/asan/app/spellframe --content content --group content|state
"""

import argparse
import fcntl
import json
import os
import random
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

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


def write_bytes(path, data):
    def apply(pack):
        with open(os.path.join(pack, path), "wb") as f:
            f.write(data)
    return apply


def both(*damages):
    def apply(pack):
        for d in damages:
            d(pack)
    return apply


def png_claiming(width, height):
    """The 69 bytes of a PNG whose header claims width x height pixels over one empty data chunk."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b""))


def svg_of_subpaths(count):
    """A vector picture of `count` small squares spread over its box: slow to rasterize."""
    rnd = random.Random(1)
    d = "".join("M%.2f %.2fh1v1z" % (rnd.randint(0, 3500) / 100, rnd.randint(0, 3500) / 100) for _ in range(count))
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"><path d="%s"/></svg>' % d).encode()


def padded_json(path, size):
    """The pack's own JSON file at `path`, padded with spaces to `size` bytes."""
    def apply(pack):
        with open(os.path.join(pack, path), "rb") as f:
            data = f.read()
        with open(os.path.join(pack, path), "wb") as f:
            f.write(data + b" " * (size - len(data)))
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


def repeat_level(copy_change):
    """Adds a second level 2 after the first, changed by `copy_change`."""
    def apply(pack):
        path = os.path.join(pack, "Levels", "Episode-1.json")
        with open(path, encoding="utf-8") as f:
            episode = json.load(f)
        at = next(i for i, lv in enumerate(episode["allLevels"]) if lv["levelNumber"] == "2")
        copy = json.loads(json.dumps(episode["allLevels"][at]))
        copy_change(copy)
        episode["allLevels"].insert(at + 1, copy)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(episode, f, ensure_ascii=False)
    return apply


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

# A store with nothing in it: level 1 with its tutorial, then the word.
FIRST_PLAY = ["expect HomeScreen/txtLevel text == 1", "expect HomeScreen/CoinBalance/txtCoinBalance text == 100",
              "tap HomeScreen/btnPlay", "wait 0.5", "tap GameScreen/InputPanel/char-0", "wait 0.3",
              "tap GameScreen/AnswerPanel/btn-char-0", "wait 3.5", "spell GameScreen/InputPanel CAT",
              "expect-stack GameScreen,LevelComplete"]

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

# A picture of level 2 replaced by a file of the case's own.
def picture_of_level_2(name, data):
    return both(write_bytes("Pictures/" + name, data),
                level_of_episode_1(2, lambda lv: lv["allPictures"].__setitem__(1, "Pictures/" + name.rsplit(".", 1)[0])))


def unplayable_answer(name, word, problem):
    return dict(name=name, damage=level_of_episode_1(2, set_answer("EN", word)), store=AT_LEVEL_2,
                script=START + UNPLAYABLE + PLAY_ON_IN_FRENCH,
                logs=[("error", 'Level 2 of Levels/Episode-1 (language "EN") could not be loaded: ' + problem, 1)])


BIG = 3 * 1024 * 1024  # past the 2 MiB a text asset may have

CONTENT_CASES += [
    dict(name="picture claiming 65535x65535", damage=picture_of_level_2("BOMB.png", png_claiming(65535, 65535)),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", 'Sprite "Pictures/BOMB" (', 1), ("error", "refused: claims 65535x65535 pixels", 1)]),
    dict(name="picture claiming 20000x20000", damage=picture_of_level_2("BOMB.png", png_claiming(20000, 20000)),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "BOMB.png) refused: claims 20000x20000 pixels", 1)]),
    dict(name="vector picture claiming 65535x65535",
         damage=picture_of_level_2("BOMB.svg", b'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 65535 65535"/>'),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "BOMB.svg) refused: claims 65535x65535 pixels", 1)]),
    dict(name="vector picture of 300000 subpaths", damage=picture_of_level_2("SLOW.svg", svg_of_subpaths(300000)),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "SLOW.svg) refused: the file is", 1)]),
    dict(name="interface sprite too long", damage=write_bytes("UI/coin.svg", svg_of_subpaths(20000)),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", 'Sprite "UI/coin" (', 1)]),
    dict(name="episode asset of 3 MiB", damage=padded_json("Levels/Episode-2.json", BIG),
         store=[("currentEpisode_EN", "int", 2)],
         script=START + UNPLAYABLE + PLAY_ON_IN_FRENCH,
         logs=[("error", "Episode-2.json is 3145728 bytes, more than the 2097152", 3),
               ("error", "Levels/Episode-2: unreadable", 3)]),
    dict(name="string table of 3 MiB", damage=padded_json("Localization/Xmls/strings-en.xml", BIG),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("error", "strings-en.xml is 3145728 bytes", 1)]),
    # Without a phrase table no level has an answer in the language of play: the message, and home.
    dict(name="phrase table of 3 MiB", damage=padded_json("Localization/Phrases.json", BIG),
         store=AT_LEVEL_2, script=START + UNPLAYABLE,
         logs=[("error", "Phrases.json is 3145728 bytes", 1),
               ("error", '(language "") could not be loaded: the level has no answer for this language', 1)]),
    unplayable_answer("empty answer", "", "the answer is empty"),
    unplayable_answer("answer of spaces", "  \u3000 ", "the answer is only spaces"),
    unplayable_answer("answer holding NUL", "DO\u0000G", "the answer holds the control character U+0000"),
    unplayable_answer("answer holding BEL", "DOG\u0007", "the answer holds the control character U+0007"),
    unplayable_answer("answer turned right to left", "\u202eDOG", "the answer holds the format character U+202E"),
    unplayable_answer("answer of a joined emoji", "\U0001F9D1\u200D\U0001F373",
                      "the answer holds the format character U+200D"),
    dict(name="accent written as a combining mark", damage=level_of_episode_1(2, set_answer("EN", "CAFE\u0301")),
         store=AT_LEVEL_2,
         script=START + play("CAFÉ", 2) + ["expect GameScreen/AnswerPanel/btn-char-3 text == É"],
         logs=[]),
    dict(name="level number given twice", damage=repeat_level(lambda lv: set_answer("EN", "CAT")(lv)),
         store=AT_LEVEL_2, script=START + play("DOG", 2),
         logs=[("warning", 'Levels/Episode-1: more than one level is numbered "2"; the first one is played', 1)]),
    dict(name="texts holding control characters",
         damage=write("Localization/Xmls/strings-en.xml",
                      '<?xml version="1.0"?><Resources><string name="home_play" text="P&#x1B;l&quot;a\\y&#7;"/>'
                      "</Resources>"),
         store=AT_LEVEL_2, script=START + ["dump HomeScreen/btnPlay"] + play("DOG", 2),
         stdout_json=True, logs=[]),
]


# ---- faults around the saved state ----------------------------------------------------------
# A fault is applied to the seeded data folder before the game starts and cleared after it
# ends; it returns what clears it.


def lock_store(data):
    """Another program holding the store's lock for the whole run."""
    db = sqlite3.connect(os.path.join(data, "settings.db"), isolation_level=None)
    db.execute("PRAGMA locking_mode=EXCLUSIVE")
    db.execute("BEGIN EXCLUSIVE")
    return db.close


def chmod(name, mode):
    def apply(data):
        path = os.path.join(data, name)
        old = os.stat(path).st_mode & 0o777
        os.chmod(path, mode)
        return lambda: os.chmod(path, old)
    return apply


def cut_short(data):
    path = os.path.join(data, "settings.db")
    os.truncate(path, os.path.getsize(path) - 1)
    return lambda: None


def hold_folder(data):
    """A game already playing on the folder, as far as the folder lock can tell."""
    f = open(os.path.join(data, "spellframe.lock"), "a+")
    fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    return f.close


def fingerprint(data, names=None):
    """The folder's files by name, with their bytes (only `names` when given)."""
    out = {}
    for name in sorted(os.listdir(data)):
        if names is None or name in names:
            with open(os.path.join(data, name), "rb") as f:
                out[name] = f.read()
    return out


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
    # Faults around a good store: it is left as it is, play goes on in memory with what could be
    # read, and every value is there once the fault is cleared ("kept").
    dict(name="store locked by another program", store=AT_LEVEL_2, fault=lock_store, kept=True,
         script=START + ["expect HomeScreen/txtLevel text == 2"] + play("DOG", 2),
         logs=[("error", "cannot be written (database is locked)", 1)]),
    dict(name="store that cannot be read (mode 000)", store=AT_LEVEL_2, fault=chmod("settings.db", 0), kept=True,
         normal_user=True, script=START + FIRST_PLAY,
         logs=[("error", "cannot be read (unable to open database file)", 1)]),
    dict(name="store that can only be read (mode 444)", store=AT_LEVEL_2, fault=chmod("settings.db", 0o444), kept=True,
         normal_user=True, script=START + ["expect HomeScreen/txtLevel text == 2"] + play("DOG", 2),
         logs=[("error", "cannot be written (attempt to write a readonly database)", 1)]),
    dict(name="data folder that can only be read (mode 555)", store=AT_LEVEL_2, fault=chmod(".", 0o555), kept=True,
         normal_user=True, script=START + ["expect HomeScreen/txtLevel text == 2"] + play("DOG", 2),
         logs=[("error", "cannot be written (attempt to write a readonly database)", 1)]),
    # Damage: moved aside whole, and play starts over.
    dict(name="store cut short by a byte", store=AT_LEVEL_2, fault=cut_short, aside=True,
         script=START + FIRST_PLAY + ["expect-store currentLevel_EN 2"],
         logs=[("error", "is damaged or not a database", 1)]),
    # A second game on a folder a game holds: one line, exit 1, and not a byte changed.
    dict(name="second game on the folder", store=AT_LEVEL_2, fault=hold_folder, exit=1, script=START,
         logs=[], stderr="spellframe: the data folder {data} is in use by another game\n"),
]

NOBODY = 65534

def why_nobody_cannot_play(binary):
    """As root, the cases that need a normal user play as nobody; on a machine where nobody
    cannot even start the game (a folder on its path closed to others) they are skipped."""
    if os.geteuid() != 0:
        return None
    r = subprocess.run(["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", binary, "--help"],
                       capture_output=True, text=True, errors="replace", timeout=60)
    if r.returncode == 0:
        return None
    return (r.stderr.strip().splitlines() or ["exit status %d" % r.returncode])[-1]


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
    if case.get("normal_user") and os.geteuid() == 0:
        # Permissions stop a normal user only: play as nobody, on a folder nobody owns.
        for root, dirs, files in os.walk(work):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.chown(name, NOBODY, NOBODY)
        cmd = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + cmd
    stored = sp.read_store(opts.binary, data)
    before = fingerprint(data)
    clear = case["fault"](data) if case.get("fault") else None
    try:
        r = subprocess.run(cmd, capture_output=True, text=True, encoding="utf-8", errors="replace", timeout=120)
    finally:
        if clear:
            clear()
    problems = []
    if r.returncode != case.get("exit", 0):
        problems.append("the game exited with status %d" % r.returncode)
    if "stderr" in case and r.stderr != case["stderr"].format(data=data):
        problems.append("stderr is %r" % r.stderr)
    if case.get("exit"):
        if fingerprint(data) != before:
            problems.append("the folder changed")
    aside = [n for n in os.listdir(data) if n.startswith("settings.db.damaged-")]
    if case.get("kept"):
        if aside:
            problems.append("the store was moved aside: %s" % aside)
        if fingerprint(data, ["settings.db"]).get("settings.db") != before["settings.db"]:
            problems.append("settings.db changed")
        after = sp.read_store(opts.binary, data)
        if after != stored:
            problems.append("the store holds %s once the fault is cleared, not %s" % (after, stored))
    if case.get("aside"):
        copies = [n for n in aside if not n.endswith(("-wal", "-shm"))]
        if len(copies) != 1 or fingerprint(data, copies)[copies[0]] != before["settings.db"][:-1]:
            problems.append("not one whole copy moved aside: %s" % aside)
    logged = [(m.group(1), m.group(2)) for m in map(LOG_LINE.match, r.stderr.splitlines()) if m]
    for level, text, times in case["logs"]:
        n = sum(1 for lv, t in logged if lv == level and text in t)
        if n != times:
            problems.append("%d %s lines with %r, not %d" % (n, level, text, times))
    if case.get("stdout_json"):
        try:
            json.loads(r.stdout)
        except ValueError as e:
            problems.append("the dump is not JSON: %s" % e)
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
    failed = skipped = 0
    no_normal_user = why_nobody_cannot_play(opts.binary) if any(c.get("normal_user") for c in cases) else None
    for case in cases:
        if opts.only and opts.only not in case["name"]:
            continue
        if case.get("normal_user") and no_normal_user:
            skipped += 1
            print("skip  %s: it needs a normal user, and nobody cannot start the game here (%s)"
                  % (case["name"], no_normal_user))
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
    print("%d of %d cases failed%s" % (failed, len(cases), ", %d skipped" % skipped if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
