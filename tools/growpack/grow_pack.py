#!/usr/bin/env python3
"""Makes a pack of any number of episodes from the real one, for the size tests and benches.

    grow_pack.py --content content --episodes 48 --out /tmp/pack-48

Episode k is a copy of real episode ((k - 1) mod 12) + 1, renumbered. Beyond the real
episodes each answer's last four letters become a code unique to that copy of the level (a
pack must not repeat an answer), so the copy passes the pack checker. Everything else in the
pack (pictures, texts, fonts, sounds) is hard-linked where it can be. The output folder is replaced.
"""
import argparse
import json
import os
import shutil

# Consonants only: no real answer ends in four of them, so a code never repeats a real word.
CODE_LETTERS = "BCDFGHJKLMNPQRSTVWXZ"


def code(number):
    letters = ""
    for _ in range(4):
        number, digit = divmod(number, len(CODE_LETTERS))
        letters += CODE_LETTERS[digit]
    return letters


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def real_episodes(content):
    levels = os.path.join(content, "Levels")
    count = 0
    while os.path.exists(os.path.join(levels, f"Episode-{count + 1}.json")):
        count += 1
    return count


def grow(content, episodes, out):
    if os.path.lexists(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "Levels"))
    # The game refuses resources that lead outside its pack, so the rest is hard-linked (or
    # copied across file systems), not symlinked.
    for name in os.listdir(content):
        if name == "Levels":
            continue
        source, target = os.path.join(content, name), os.path.join(out, name)
        if os.path.isdir(source):
            shutil.copytree(source, target, copy_function=link_or_copy)
        else:
            link_or_copy(source, target)
    real = real_episodes(content)
    if real == 0:
        raise SystemExit(f"grow_pack: no Levels/Episode-1.json in {content}")
    sources = {}
    for k in range(1, episodes + 1):
        source = (k - 1) % real + 1
        if source not in sources:
            with open(os.path.join(content, "Levels", f"Episode-{source}.json"), encoding="utf-8") as f:
                sources[source] = json.load(f)
        episode = json.loads(json.dumps(sources[source]))
        episode["episodeNumber"] = k
        if k > real:
            for index, level in enumerate(episode["allLevels"]):
                unique = code((k - real - 1) * len(episode["allLevels"]) + index)
                for answer in level["localizedAnswers"]:
                    answer["answer"] = answer["answer"][:-4] + unique if len(answer["answer"]) > 4 else unique
        with open(os.path.join(out, "Levels", f"Episode-{k}.json"), "w", encoding="utf-8") as f:
            json.dump(episode, f, ensure_ascii=False, indent=1)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--content", required=True, help="the real pack")
    ap.add_argument("--episodes", type=int, required=True)
    ap.add_argument("--out", required=True, help="folder of the new pack (replaced)")
    opts = ap.parse_args()
    grow(opts.content, opts.episodes, opts.out)


if __name__ == "__main__":
    main()
