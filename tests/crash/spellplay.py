"""Play spellframe by script: the pack's answers, a model of the game's state, script writing,
and the checks a settings store must pass.

Used by the kill harness (tests/crash), the soak (tests/soak) and the damaged-input tables
(tests/badinput). Everything here works from what a player could know: the answers in
content/Levels, the prices and rewards of the game, and the store as `spellframe store list`
prints it.
"""

import glob
import json
import os
import re
import subprocess

EPISODES = 12
LEVELS_PER_EPISODE = 20
LAST_LEVEL = EPISODES * LEVELS_PER_EPISODE
INITIAL_COINS = 100
LEVEL_REWARD = 10
REVEAL_PRICE = 50
REMOVE_PRICE = 100
RATE_AT_LEVEL_START = 11  # the eleventh level start of a run
RATE_AT_STARTS = (2, 5)  # earlier starts counted when the prompt comes

# Seconds of game time the script lets pass after each kind of step: a tap closes the touch
# lock for a quarter of a second; the level starts 0.1 s after the game screen shows; the level
# complete screen pays its coins 1.3 s after it shows.
TAP = 0.3
SCREEN = 0.5
LEVEL_START = 0.5
REWARD = 1.5
HINT = 0.8

# Written by the script right after a completion is on screen: the harnesses count these.
ACK_OBJECT = "txtLevelProgress"
ACK_PREFIX = '{"name": "%s"' % ACK_OBJECT
MARK_OBJECT = "txtCoinBalance"
MARK_PREFIX = '{"name": "%s"' % MARK_OBJECT


def absolute(episode, level):
    return (episode - 1) * LEVELS_PER_EPISODE + level


def split_absolute(n):
    return (n - 1) // LEVELS_PER_EPISODE + 1, (n - 1) % LEVELS_PER_EPISODE + 1


class Pack:
    """The answers of a content pack, by language code and absolute level."""

    def __init__(self, content):
        phrases = json.load(open(os.path.join(content, "Localization", "Phrases.json"), encoding="utf-8"))
        self.languages = list(phrases["languages"])
        idioma = phrases["terms"]["UI/idioma"]
        self.code_of = {name: idioma[name] for name in self.languages}
        self.answers = {code: {} for code in self.code_of.values()}
        for path in glob.glob(os.path.join(content, "Levels", "Episode-*.json")):
            episode = json.load(open(path, encoding="utf-8"))
            e = episode["episodeNumber"]
            for level in episode["allLevels"]:
                n = absolute(e, int(level["levelNumber"]))
                for a in level["localizedAnswers"]:
                    if a["languageCode"] in self.answers:
                        self.answers[a["languageCode"]][n] = a["answer"]

    def answer(self, code, n):
        return self.answers[code][n]


# ---- the store ----------------------------------------------------------------------------

def read_store(binary, data):
    """The store as {key: (type, value)}; raises RuntimeError when the tool fails."""
    r = subprocess.run([binary, "store", "--data", data, "list"], capture_output=True, text=True,
                       encoding="utf-8", errors="replace", timeout=60)
    if r.returncode != 0:
        raise RuntimeError("store list exited %d: %s" % (r.returncode, r.stderr.strip()))
    entries = {}
    for line in r.stdout.splitlines():
        parts = line.split("\t", 2)
        if len(parts) != 3:
            raise RuntimeError("store list printed a line that is not KEY TYPE VALUE: %r" % line)
        entries[parts[0]] = (parts[1], parts[2])
    return entries


def store_set(binary, data, key, kind, value):
    r = subprocess.run([binary, "store", "--data", data, "set", key, kind, str(value)], capture_output=True,
                       text=True, timeout=60)
    if r.returncode != 0:
        raise RuntimeError("store set %s failed: %s" % (key, r.stderr.strip()))


def _int(entries, key, default):
    if key not in entries or entries[key][0] != "int":
        return default
    return int(entries[key][1])


_DATE = re.compile(r"^-?[0-9]+$")
_INT = re.compile(r"^-?[0-9]+$")


def _kinds(pack):
    codes = set(pack.code_of.values())
    names = set(pack.languages)
    code_re = "|".join(sorted(codes))

    def in_range(lo, hi):
        return lambda v: None if lo <= int(v) <= hi else "outside %d..%d" % (lo, hi)

    def switch(v):
        return None if v in ("0", "1") else "not 0 or 1"

    def date(v):
        if not _DATE.match(v):
            return "not a date-time as decimal text"
        return None

    def counter(v):
        return None if int(v) >= 0 else "negative"

    # key pattern, kind, value check
    return [
        (r"currentEpisode_(%s)" % code_re, "int", in_range(1, EPISODES)),
        (r"currentLevel_(%s)" % code_re, "int", in_range(1, LEVELS_PER_EPISODE)),
        (r"coinBalance", "int", in_range(0, 2**31 - 1)),
        (r"HelpShown", "int", None),
        (r"currentLangCode", "string", lambda v: None if v in codes else "not a language code"),
        (r"isSoundEnabled|isMusicEnabled|isNotificationEnabled", "int", switch),
        (r"openedTimes|sessionCount", "int", counter),
        (r"rate", "int", switch),
        (r"firstOpenDate|lastPauseTime|lastAccessedDate", "string", date),
        (r"sessionOfDay_[0-9]{4}_[0-9]{1,3}", "int", counter),
        # Kept by the platform beside the game's own keys: the phrase table's language and the
        # consent choice.
        (r"phraseTable\.language", "string", lambda v: None if v in names else "not a phrase language"),
        (r"adsConsentChoice", "string", lambda v: None if v in ("consent", "do-not-consent") else "unknown choice"),
    ]


def store_problems(pack, entries):
    """Every key that is unknown or does not hold a value of its kind, as texts."""
    problems = []
    kinds = _kinds(pack)
    for key, (kind, value) in sorted(entries.items()):
        for pattern, want, check in kinds:
            if re.fullmatch(pattern, key):
                if kind != want:
                    problems.append("%s holds a %s, not a %s" % (key, kind, want))
                elif want == "int" and not _INT.match(value):
                    problems.append("%s holds %r" % (key, value))
                elif check:
                    why = check(value)
                    if why:
                        problems.append("%s = %r: %s" % (key, value, why))
                break
        else:
            problems.append("unknown key %s (%s %r)" % (key, kind, value))
    return problems


class Saved:
    """What the game will start from, read from a store."""

    def __init__(self, pack, entries):
        self.pack = pack
        self.coins = _int(entries, "coinBalance", INITIAL_COINS)
        self.progress = {}
        for code in pack.code_of.values():
            e = _int(entries, "currentEpisode_" + code, 1)
            lv = _int(entries, "currentLevel_" + code, 1)
            self.progress[code] = absolute(e, lv)
        language = entries.get("phraseTable.language", ("", ""))[1]
        self.language = language if language in pack.code_of else None
        self.help_shown = "HelpShown" in entries
        self.rated = _int(entries, "rate", 0) != 0
        self.opened = _int(entries, "openedTimes", 0)


# ---- the game as a script sees it ----------------------------------------------------------

class Script:
    """Writes a script and follows the game's state as it goes.

    `completions` lists, in order, each level completion the script brings about as
    (language code, absolute level played, saved progress that must follow); the k-th line of
    output that starts with ACK_PREFIX acknowledges the k-th of them.
    """

    def __init__(self, pack, saved, device_language="English"):
        self.pack = pack
        self.lines = []
        self.coins = saved.coins
        self.progress = dict(saved.progress)
        self.language = saved.language or device_language
        self.help_shown = saved.help_shown
        self.rated = saved.rated
        self.opened = saved.opened
        self.level_starts = 0
        self.screen = None  # "home", "game", "complete"
        self.playing = None  # absolute level on the game screen
        self.remove_used = False
        self.completions = []
        self.seconds = 0.0  # game time the script lets pass

    @property
    def code(self):
        return self.pack.code_of[self.language]

    def add(self, line):
        self.lines.append(line)

    def wait(self, s):
        self.add("wait %g" % s)
        self.seconds += s

    def tap(self, sel, after=TAP):
        self.add("tap " + sel)
        self.wait(after)

    def text(self):
        return "\n".join(self.lines) + "\n"

    # -- screens

    def start(self):
        """The start: Main loads, the rate prompt may come, the home screen shows."""
        self.wait(0.3)
        if self.opened in RATE_AT_STARTS and not self.rated:
            self.add("expect RatePopup active == true")
            self.tap("RatePopup/btnClose", SCREEN)
        self.opened += 1
        self.add("expect HomeScreen active == true")
        self.screen = "home"

    def _level_loads(self, n):
        self.playing = n
        self.remove_used = False
        self.level_starts += 1
        self.wait(LEVEL_START)
        if self.level_starts == RATE_AT_LEVEL_START and not self.rated:
            self.add("expect RatePopup active == true")
            self.tap("RatePopup/btnClose", SCREEN)
        self.add("expect GameScreen/txtLevel text == %d" % n)
        if not self.help_shown:
            # The first-play tutorial: a letter into the row, then back.
            self.tap("GameScreen/InputPanel/char-0")
            self.tap("GameScreen/AnswerPanel/btn-char-0")
            # Its last step covers the screen's buttons until it goes, three seconds later.
            self.wait(3.1)
            self.help_shown = True

    def play(self):
        """Home screen → the level of the saved progress."""
        assert self.screen == "home"
        self.tap("HomeScreen/btnPlay", 0.0)
        self.screen = "game"
        self._level_loads(self.progress[self.code])

    # The lists open scrolled to the reached entry; dragged to their top, the first of them are
    # in view.
    REPLAY_EPISODES = 5
    REPLAY_LEVELS = 6

    def replay(self, n):
        """Home screen → episode screen → level screen → level n (reached already, within the
        first REPLAY_EPISODES episodes and the first REPLAY_LEVELS levels of one) → the pick
        loads it → the play button plays it."""
        assert self.screen == "home" and n < self.progress[self.code]
        e, lv = split_absolute(n)
        assert e <= self.REPLAY_EPISODES and lv <= self.REPLAY_LEVELS
        self.tap("HomeScreen/btnEpisodes", 1.5)
        self.add("drag EpisodeScreen/episodePanel 0 3000")
        self.wait(1.5)
        self.tap("EpisodeScreen/episode-%d" % e, SCREEN)
        self.add("drag LevelScreen/levelContentRoot 0 3000")
        self.wait(1.5)
        self.tap("LevelScreen/Level-%d" % lv, 0.6)
        # The pick starts the level in the hidden game screen.
        self.level_starts += 1
        if self.level_starts == RATE_AT_LEVEL_START and not self.rated:
            self.add("expect RatePopup active == true")
            self.tap("RatePopup/btnClose", SCREEN)
        self.add("expect HomeScreen active == true")
        self.add("expect GameScreen/txtLevel text == %d" % n)
        self.tap("HomeScreen/btnPlay", 0.0)
        self.screen = "game"
        self._level_loads(n)

    def replayable(self):
        """The levels replay() can reach."""
        top = min(self.progress[self.code] - 1, absolute(self.REPLAY_EPISODES, LEVELS_PER_EPISODE))
        return [n for n in range(1, top + 1) if split_absolute(n)[1] <= self.REPLAY_LEVELS]

    def home(self):
        """Game screen → home screen (from the level complete screen: continue first)."""
        if self.screen == "complete":
            self.cont()
        assert self.screen == "game"
        self.tap("GameScreen/btnBack", SCREEN)
        self.add("expect HomeScreen active == true")
        self.screen = "home"
        self.playing = None

    def cont(self):
        """Level complete screen → the next level underneath."""
        assert self.screen == "complete"
        self.tap("LevelComplete/btnContinue", 0.0)
        self.screen = "game"
        nxt = min(self.playing + 1, LAST_LEVEL)
        self._level_loads(nxt)

    def change_language(self, name):
        """Home screen → settings → the puzzle language popup → `name` → home screen."""
        assert self.screen == "home"
        self.tap("HomeScreen/btnSettings", SCREEN)
        self.tap("Settings/btnPuzzleLanguage", SCREEN)
        self.tap("ChangeLanguage/lang-" + name, SCREEN)
        self.tap("Settings/btnClose", SCREEN)
        self.add("expect HomeScreen active == true")
        self.language = name
        self.add("expect HomeScreen/txtLevel text == %d" % self.progress[self.code])

    def toggle(self, button):
        """Home screen → settings → a switch → home screen."""
        assert self.screen == "home"
        self.tap("HomeScreen/btnSettings", SCREEN)
        self.tap("Settings/" + button)
        self.tap("Settings/btnClose", SCREEN)

    def background(self, seconds):
        self.add("background %g" % seconds)

    # -- one level

    def _letters(self, word):
        # Letters and slots do not wait for the touch lock: one frame each.
        if word:
            self.add("spell GameScreen/InputPanel " + word)
            self.seconds += len(word) / 60.0

    def _clear_row(self, length):
        for i in range(length):
            self.tap("GameScreen/AnswerPanel/btn-char-%d" % i, 1 / 60.0)

    def _wrong(self, answer):
        """A full row of the answer's letters in another order; then the letters go back."""
        letters = list(answer)
        for shift in range(1, len(letters)):
            word = "".join(letters[shift:] + letters[:shift])
            if word != answer:
                break
        else:
            return False
        self._letters(word)
        self.add("expect LevelComplete active == false")
        self._clear_row(len(letters))
        return True

    def _more_coins_refused(self):
        self.add("expect GetMoreCoins active == true")
        self.tap("GetMoreCoins/btnClose", SCREEN)

    def _remove_letters(self):
        self.tap("GameScreen/btnRemoveLetters")
        if self.coins >= REMOVE_PRICE:
            self.tap("RemoveLettersPopup/btnYes", HINT)
            self.coins -= REMOVE_PRICE
            self.remove_used = True
            self.add("expect-store coinBalance %d" % self.coins)
        else:
            self.tap("RemoveLettersPopup/btnYes")
            self._more_coins_refused()

    def solve(self, wrong=False, remove=False, reveal=False):
        """Solves the level on the game screen; the completion is acknowledged on stdout."""
        assert self.screen == "game"
        n = self.playing
        answer = self.pack.answer(self.code, n)
        if wrong:
            self._wrong(answer)
        if remove and not self.remove_used:
            self._remove_letters()
        if reveal:
            self._letters(answer[:-1])
            self.tap("GameScreen/btnRevealLetter")
            if self.coins >= REVEAL_PRICE:
                self.tap("RevealCharacterPopup/btnYes", HINT)
                self.coins -= REVEAL_PRICE
            else:
                self.tap("RevealCharacterPopup/btnYes")
                self._more_coins_refused()
                self._letters(answer[-1])
        else:
            self._letters(answer)
        self._completed(n)

    def _completed(self, n):
        code = self.code
        after = max(self.progress[code], min(n + 1, LAST_LEVEL))
        self.add("expect LevelComplete active == true")
        self.add("dump LevelComplete/" + ACK_OBJECT)
        self.completions.append((code, n, after))
        self.progress[code] = after
        self.screen = "complete"
        e, lv = split_absolute(after)
        self.add("expect-store currentEpisode_%s %d" % (code, e))
        self.add("expect-store currentLevel_%s %d" % (code, lv))
        self.wait(REWARD)
        self.coins += LEVEL_REWARD
        self.add("expect-store coinBalance %d" % self.coins)

    def mark(self):
        """A line on stdout at this point (the soak samples memory there)."""
        self.add("dump HomeScreen/CoinBalance/" + MARK_OBJECT if self.screen == "home"
                 else "dump GameScreen/CoinBalance/" + MARK_OBJECT)


def game_command(binary, script, data, content, seed, extra=()):
    """The command line of one scripted run, with the simulators set for a script that cannot
    branch: no consent form, no advert fill (no interstitial can come between two steps)."""
    return [binary, "--script", script, "--data", data, "--content", content, "--seed", str(seed),
            "--language", "English", "--consent", "not-required", "--ads", "fill=0",
            "--clock", "2025-03-01T10:00:00"] + list(extra)
