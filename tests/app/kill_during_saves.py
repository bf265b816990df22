#!/usr/bin/env python3
"""Killed while saving, nothing is torn.

The headless game loads the largest map and saves it as user maps over and over while
changing a setting every frame (settings are written within a second of a change). It is
killed with SIGKILL at a random moment, many times. After each kill every user map and
the settings file is either the previous complete file or the new complete one: each
parses whole, and a map holds the whole city. The next start removes the temporaries an
interrupted save left behind and keeps the settings (no copy set aside as corrupt).

usage: kill_during_saves.py KESTRUNE WORKDIR [ROUNDS]
"""
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time


def scenario(seed):
    steps = [{"do": "wait", "seconds": 1}, {"do": "press", "ui": "PlayButton"}, {"do": "wait", "seconds": 1.5},
             {"do": "loadMap", "index": 19}, {"do": "wait", "seconds": 0.5}]
    for i in range(60):
        steps.append({"do": "saveMap", "number": i % 3 + 1})
        steps.append({"do": "setting", "key": "effect_Volume", "float": (seed * 7 + i) % 100})
        steps.append({"do": "wait", "frames": 1})
    return {"seed": seed, "steps": steps}


def check_files(data, blocks_expected, where):
    problems = []
    for path in sorted(glob.glob(os.path.join(data, "map*.json"))):
        try:
            with open(path) as f:
                m = json.load(f)
        except (ValueError, OSError) as e:
            problems.append("%s: %s is torn (%s)" % (where, os.path.basename(path), e))
            continue
        n = len(m.get("jsonBlocks", [])) if isinstance(m, dict) else -1
        if blocks_expected and n != blocks_expected:
            problems.append("%s: %s holds %d blocks, not %d" % (where, os.path.basename(path), n, blocks_expected))
    settings = os.path.join(data, "settings.json")
    if os.path.exists(settings):
        try:
            with open(settings) as f:
                json.load(f)
        except ValueError as e:
            problems.append("%s: settings.json is torn (%s)" % (where, e))
    return problems


def main(argv):
    prog, work = argv[1], argv[2]
    rounds = int(argv[3]) if len(argv) > 3 else 10
    work = os.path.join(work, "kill-during-saves")
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    os.makedirs(data)
    rng = random.Random(20261225)
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}

    # One whole run first: how long it takes, and how many blocks a whole save holds.
    first = os.path.join(work, "first.json")
    with open(first, "w") as f:
        json.dump(scenario(0), f)
    t0 = time.monotonic()
    if subprocess.run([prog, "--headless", "--data-dir", data, "--scenario", first], **quiet).returncode != 0:
        print("the saving scenario does not run")
        return 1
    whole = time.monotonic() - t0
    with open(os.path.join(data, "map1.json")) as f:
        blocks = len(json.load(f)["jsonBlocks"])
    print("a whole run takes %.1f s; a save holds %d blocks" % (whole, blocks))

    problems, killed, temporaries = [], 0, 0
    for r in range(rounds):
        path = os.path.join(work, "round%d.json" % r)
        with open(path, "w") as f:
            json.dump(scenario(r + 1), f)
        p = subprocess.Popen([prog, "--headless", "--data-dir", data, "--scenario", path], **quiet)
        time.sleep(rng.uniform(0.5, whole))
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            killed += 1
        p.wait()
        temporaries += len(glob.glob(os.path.join(data, ".*.tmp")))
        problems += check_files(data, blocks, "round %d" % r)

    # The next start cleans up and keeps the settings.
    quick = os.path.join(work, "quick.json")
    with open(quick, "w") as f:
        json.dump({"steps": [{"do": "wait", "frames": 2}]}, f)
    subprocess.run([prog, "--headless", "--data-dir", data, "--scenario", quick], **quiet)
    left = glob.glob(os.path.join(data, ".*.tmp"))
    if left:
        problems.append("temporaries left after the next start: %s" % ", ".join(map(os.path.basename, left)))
    if glob.glob(os.path.join(data, "settings.json.corrupt-*")):
        problems.append("the settings were set aside as corrupt")
    problems += check_files(data, blocks, "after the next start")

    print("%d rounds, %d killed, %d temporaries found after kills" % (rounds, killed, temporaries))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
