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


def first_start():
    """Headless: a first start, the help marked as seen, so later runs start as a returning player."""
    return "\n".join([HOME_SETTLE, "store-set HelpShown int 1", "quit", ""])


def home_and_quit():
    """In a window: the start scene's frame, the home screen's first frame, quit."""
    return "\n".join(["frames 2", "expect HomeScreen active == true", "quit", ""])


def to_game_screen():
    return [HOME_SETTLE, "tap btnPlay", LEVEL_SETTLE, "expect-stack GameScreen"]


def level_complete_animation(content):
    """The first level solved; the frames from the level complete screen's appearance until its
    sequence (header, word, progress circle, coins) has played."""
    answer = all_levels(content)[0][2]
    return "\n".join(to_game_screen() + [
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


def idle_on_game_screen(seconds):
    """On the game screen, settled, a marker, then nothing touched for `seconds`."""
    return "\n".join(to_game_screen() + ["wait 2", f"screenshot {SHOT}", f"wait {seconds:g}", "quit", ""])


def open_every_episode(episodes=12):
    """Every episode's level screen opened from the episode list (all unlocked by the store)."""
    lines = [HOME_SETTLE, "tap btnEpisodes", "wait 1.5", "expect EpisodeScreen/episodeScroll active == true"]
    for e in range(1, episodes + 1):
        lines += [f"tap EpisodeScreen/episode-{e}", "wait 0.8", "expect-stack EpisodeScreen,LevelScreen",
                  "tap LevelScreen/btnClose", "wait 0.5"]
    lines += ["quit", ""]
    return "\n".join(lines)


def play_levels(levels):
    """From the home screen, each level spelt right and continued, as fast as the touch lock lets."""
    lines = list(to_game_screen()) if levels else [HOME_SETTLE]
    for n, (episode, level, answer) in enumerate(levels):
        if n == 10:  # the eleventh level start of a run asks for a rating
            lines += ["expect RatePopup active == true", "tap RatePopup/btnClose", "wait 0.6"]
        lines += [f"expect GameScreen/txtLevel text == {(episode - 1) * 20 + level}",
                  f"spell InputPanel {answer}", "expect LevelComplete active == true", "wait 0.3",
                  "tap btnContinue", "wait 0.6"]
    lines += ["quit", ""]
    return "\n".join(lines)
