#!/usr/bin/python3
"""Plays the game with the built-in player at each skill and draws its economy.

Runs `sim --autoplay` from a fresh store for the perfect, good and poor players (in parallel)
and writes, under docs/: the coin balance and the coins won per level, the upgrade levels
bought, and the multiplier reached. The JSON lines of each run are kept beside the pictures,
so a designer can look at any level.

    scripts/economy.py [--levels 100] [--sim build/release/sim] [--out docs] [--seed 1]
    scripts/economy.py --from docs      # redraw from the kept runs

Needs Debian's python3-matplotlib (scripts/install-deps.sh installs it).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

SKILLS = ("perfect", "good", "poor")
COLOURS = {"perfect": "#2a9d8f", "good": "#e9c46a", "poor": "#e76f51"}


def run_levels(sim, skill, levels, seed, date):
    """Starts one autoplay run on a throw-away store; returns the process and its store dir."""
    store_dir = tempfile.mkdtemp(prefix="economy-")
    process = subprocess.Popen(
        [sim, "--store", os.path.join(store_dir, "prefs.txt"), "--seed", str(seed),
         "--date", date, "--autoplay", str(levels), "--skill", skill],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return process, store_dir


def read_lines(text):
    levels = []
    for line in text.splitlines():
        record = json.loads(line)
        if "summary" not in record:
            levels.append(record)
    return levels


def draw(runs, out, title_levels):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("economy.py: matplotlib is missing; run scripts/install-deps.sh "
                 "(it installs Debian's python3-matplotlib)")

    def figure(name, panels):
        """panels: (ylabel, note, series) each; series(runs of a skill) -> (values, style, label)."""
        fig, axes = plt.subplots(len(panels), 1, figsize=(8, 3.2 * len(panels) + 0.8), dpi=100,
                                 sharex=True, squeeze=False)
        for ax, (ylabel, note, series) in zip(axes[:, 0], panels):
            for skill in SKILLS:
                if skill not in runs:
                    continue
                levels = [r["level"] + 1 for r in runs[skill]]
                for values, style, label in series(runs[skill]):
                    ax.plot(levels, values, style, color=COLOURS[skill],
                            label=f"{skill} {label}".strip(), linewidth=1.6)
            ax.set_ylabel(ylabel)
            ax.set_title(f"{ylabel} over {title_levels} levels, by skill ({note})", fontsize=10)
            ax.grid(True, alpha=0.3)
            ax.legend(fontsize=8)
        axes[-1, 0].set_xlabel("level")
        fig.tight_layout()
        path = os.path.join(out, name)
        fig.savefig(path)
        plt.close(fig)
        print(f"economy.py: wrote {path}")

    figure("economy-coins.png", [
        ("coins held", "after each level and its purchases",
         lambda rs: [([r["coins"] for r in rs], "-", "")]),
        ("coins won", "at the finish of each level",
         lambda rs: [([r["coinsWon"] for r in rs], "-", "")]),
    ])
    figure("economy-upgrades.png", [
        ("upgrade levels", "the cheapest affordable one bought at each title visit",
         lambda rs: [([sum(r["upgrades"].values()) for r in rs], "-", "all three"),
                     ([r["upgrades"]["Ingredients"] for r in rs], "--", "Ingredients")]),
    ])
    figure("economy-multiplier.png", [
        ("multiplier", "1 + 0.2 per zone the farthest slice passed",
         lambda rs: [([r["multiplier"] for r in rs], "-", "")]),
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=100)
    parser.add_argument("--sim", default=os.path.join("build", "release", "sim"))
    parser.add_argument("--out", default="docs")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--date", default="2026-12-23")
    parser.add_argument("--from", dest="source", help="redraw from the runs kept in this folder")
    args = parser.parse_args()

    runs = {}
    if args.source:
        for skill in SKILLS:
            path = os.path.join(args.source, f"economy-{skill}.jsonl")
            with open(path, encoding="utf-8") as f:
                runs[skill] = read_lines(f.read())
    else:
        if not os.access(args.sim, os.X_OK):
            sys.exit(f"economy.py: no simulator at {args.sim}; build it first "
                     "(cmake --preset release && cmake --build --preset release)")
        started = {s: run_levels(args.sim, s, args.levels, args.seed, args.date) for s in SKILLS}
        for skill, (process, store_dir) in started.items():
            out, err = process.communicate()
            if process.returncode != 0:
                sys.exit(f"economy.py: the {skill} run failed:\n{err}")
            sys.stderr.write(f"economy.py: {skill}: {err.strip()}\n")
            runs[skill] = read_lines(out)
            os.makedirs(args.out, exist_ok=True)
            with open(os.path.join(args.out, f"economy-{skill}.jsonl"), "w",
                      encoding="utf-8") as f:
                f.write(out)
            subprocess.run(["rm", "-rf", store_dir], check=False)
    os.makedirs(args.out, exist_ok=True)
    draw(runs, args.out, max(len(r) for r in runs.values()))


if __name__ == "__main__":
    main()
