"""The play scripts the whole-game bench runs (see AUTOMATION.md for the commands). Markers for the
harness are `screenshot` commands: the probe notes when each began and ended."""
import json
import os

LANGUAGE_CODE = "EN"  # the bench plays in English (--language English)
SHOT = "/dev/null"    # markers need no picture; IMG_SavePNG still runs, and is outside the window measured

# The home screen's entrance keeps taps away for a moment; the game screen deals its letters.
HOME_SETTLE = "wait 1.5"
LEVEL_SETTLE = "wait 0.5"


def all_levels(content):
    """[(episode, level, English answer)] of every level of the pack, in play order."""
    out = []
    folder = os.path.join(content, "Levels")
    episode = 1
    while os.path.exists(os.path.join(folder, f"Episode-{episode}.json")):
        with open(os.path.join(folder, f"Episode-{episode}.json")) as f:
            asset = json.load(f)
        for level in sorted(asset["allLevels"], key=lambda x: int(x["levelNumber"])):
            answer = next((a["answer"] for a in level.get("localizedAnswers", []) if a["languageCode"] == LANGUAGE_CODE),
                          level["answer"])
            out.append((episode, int(level["levelNumber"]), answer.upper()))
        episode += 1
    return out


def slowed(script, factor):
    """The script with every wait `factor` times longer: under callgrind a frame takes longer than
    the game's longest time step, so game time falls behind the real time a wait counts."""
    out = []
    for line in script.splitlines():
        if line.startswith("wait "):
            line = f"wait {float(line.split()[1]) * factor:g}"
        out.append(line)
    return "\n".join(out) + "\n"


def first_start():
    """Headless: a first start, the help marked as seen, so later runs start as a returning player."""
    return "\n".join([HOME_SETTLE, "store-set HelpShown int 1", "quit", ""])


def home_and_quit():
    """In a window: the start scene's frame, the home screen's first frame, quit."""
    return "\n".join(["frames 2", "expect HomeScreen active == true", "quit", ""])


def to_game_screen(settle=HOME_SETTLE):
    return [settle, "tap btnPlay", LEVEL_SETTLE, "expect-stack GameScreen"]


def level_complete_animation(content, settle=HOME_SETTLE):
    """The first level solved; the frames from the level complete screen's appearance until its
    sequence (header, word, progress circle, coins) has played. `settle`: the wait for the home
    screen (longer under callgrind, where the start takes many real seconds)."""
    answer = all_levels(content)[0][2]
    return "\n".join(to_game_screen(settle) + [
        f"spell InputPanel {answer[:-1]}",
        f"screenshot {SHOT}",
        f"spell InputPanel {answer[-1]}",
        "expect LevelComplete active == true",
        "wait 2",
        f"screenshot {SHOT}",
        "quit", ""])


def popup_animation(content):
    """A hint popup growing in and shrinking out, three times."""
    lines = to_game_screen() + [f"screenshot {SHOT}"]
    for _ in range(3):
        lines += ["tap btnRevealLetter", "expect RevealCharacterPopup active == true", "wait 0.6",
                  "tap RevealCharacterPopup/btnClose", "wait 0.6", "expect RevealCharacterPopup active == false"]
    lines += [f"screenshot {SHOT}", "quit", ""]
    return "\n".join(lines)


def tutorial_hand(settle=HOME_SETTLE):
    """A new player's first level: the frames of the tutorial's first step, its hand moving, for
    2 s. Needs a data folder where the help was never shown."""
    return "\n".join([settle, "tap btnPlay", LEVEL_SETTLE, "expect GameScreen/HelpPanel active == true",
                      f"screenshot {SHOT}", "wait 2", f"screenshot {SHOT}", "quit", ""])


def scrolling_list(settle=HOME_SETTLE, episodes=12):
    """The episode list built, then dragged up four times by 300 canvas units (10 frames each)."""
    return "\n".join([settle, "tap btnEpisodes", f"wait {0.4 + 0.02 * episodes + 1.0:g}",
                      "expect EpisodeScreen/episodeScroll active == true", f"screenshot {SHOT}"] +
                     ["drag EpisodeScreen/episodePanel 0 -300"] * 4 + [f"screenshot {SHOT}", "quit", ""])


def idle_on_game_screen(seconds):
    """On the game screen, settled, a marker, then nothing touched for `seconds`."""
    return "\n".join(to_game_screen() + ["wait 2", f"screenshot {SHOT}", f"wait {seconds:g}", "quit", ""])


def open_every_episode(episodes=12):
    """Every episode's level screen opened from the episode list, all unlocked (the harness sets
    the progress to the last level first). The list opens scrolled to the last episode: those in
    view first, then the list dragged to its top for the rest."""
    lines = [HOME_SETTLE, "tap btnEpisodes", "wait 1.5", "expect EpisodeScreen/episodeScroll active == true"]

    def open_episode(e):
        return [f"tap EpisodeScreen/episode-{e}", "wait 0.8", "expect-stack HomeScreen,EpisodeScreen,LevelScreen",
                "tap LevelScreen/btnClose", "wait 0.5", "expect-stack HomeScreen,EpisodeScreen"]

    half = episodes // 2
    for e in range(episodes, half, -1):
        lines += open_episode(e)
    lines += ["drag EpisodeScreen/episodePanel 0 900", "wait 1", "drag EpisodeScreen/episodePanel 0 900", "wait 1.5"]
    for e in range(half, 0, -1):
        lines += open_episode(e)
    lines += ["quit", ""]
    return "\n".join(lines)


def play_levels(levels):
    """From the home screen to the game screen, then each level spelt right and continued, as fast
    as the touch lock and the closing level complete screen let a player (none: the way there)."""
    lines = list(to_game_screen())
    for n, (episode, level, answer) in enumerate(levels):
        if n == 10:  # the eleventh level start of a run asks for a rating
            lines += ["expect RatePopup active == true", "tap RatePopup/btnClose", "wait 0.6"]
        lines += [f"expect GameScreen/txtLevel text == {(episode - 1) * 20 + level}",
                  f"spell InputPanel {answer}", "expect LevelComplete active == true",
                  # the touch lock holds taps for 0.25 s; the screen takes 0.3 s to close
                  "wait 0.3", "tap btnContinue", "wait 0.35"]
    lines += ["quit", ""]
    return "\n".join(lines)
