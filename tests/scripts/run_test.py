#!/usr/bin/env python3
"""scripts/run as a newcomer meets it on a machine with no display: its first line says it will
record, it ends on its own within its time, and what it saved shows the effects: a GIF of several
frames and one picture per key, each with its effect lit (not the black window of a start with no
key pressed)."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import vantrel_e2e as e2e  # noqa: E402  (the path above is where it lives)

# Seconds after which scripts/run, once its programs are built, or the configure or the build
# before it counts as hanging (scaled by the harness's one factor). How long a run takes is reported, not judged: on a
# loaded two-core machine it is longer than the half minute it takes on an idle one.
RECORDING_LIMIT = 300
BUILD_LIMIT = 300
MIN_GIF_FRAMES = 10  # frames the GIF holds at least: a run through five effects, not a still
MIN_LIT_PIXELS = 50  # lit pixels each effect's picture shows at least (one spark is about 120)
PICTURES = ["f1-flame", "f2-spark-trail", "f3-explosion", "f4-fireball", "f5-aura"]
# The fireball flies from the centre 10 world units to the left in half a second; in flight it is
# well left of the centre (2 units are about 72 pixels of the 600-pixel-high window).
FIREBALL_AWAY = 72


def picture(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    width, height, rgb = e2e.parse_ppm(ppm)
    return e2e.Screenshot(width, height, rgb, path)


def lit_pixels(shot):
    return shot.count(e2e.Rect(0, 0, shot.width, shot.height), e2e.is_not_black)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--display-base", type=int,
                        default=int(os.environ.get("VANTREL_E2E_DISPLAY_BASE", e2e.DEFAULT_DISPLAY_BASE)))
    args = parser.parse_args()
    script = os.path.join(args.source_dir, "scripts", "run")
    out = os.path.join(args.source_dir, "build", "game", "run")

    def scenario(checks):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["VANTREL_RUN_DISPLAY_BASE"] = str(args.display_base)
        # The configure and the build first (a clean checkout has neither), so that the run's own
        # limit covers the recording alone.
        for step, command in (("configures", ["cmake", "--preset", "game"]),
                              ("builds", ["cmake", "--build", "--preset", "game"])):
            done = subprocess.run(command, cwd=args.source_dir, env=env, capture_output=True, text=True,
                                  timeout=e2e.limit(BUILD_LIMIT))
            checks.require(done.returncode == 0, f"the game preset {step}", "exit code 0",
                           f"{done.returncode}: {done.stdout}{done.stderr}")
        # What an earlier run saved would be taken for this one's.
        shutil.rmtree(out, ignore_errors=True)
        started = time.monotonic()
        run = subprocess.run(["bash", script], cwd="/", env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=e2e.limit(RECORDING_LIMIT))
        took = time.monotonic() - started
        lines = run.stdout.splitlines()
        checks.expect(run.returncode == 0, "scripts/run ends with exit code 0", 0,
                      f"{run.returncode}, having printed:\n{run.stdout}{run.stderr}")
        checks.expect(bool(lines) and re.match(r"scripts/run: no usable display; recording", lines[0]),
                      "its first line says it records on a virtual display", "scripts/run: no usable display; recording ...",
                      lines[:1])
        print(f"note: scripts/run took {took:.1f} s after the build")
        gif = os.path.join(out, "run.gif")
        checks.expect(gif in run.stdout, "it prints where the GIF is", gif, run.stdout)
        if checks.expect(os.path.isfile(gif), "the GIF was saved", gif, "no such file"):
            frames = subprocess.run(["identify", gif], capture_output=True, text=True).stdout.count("\n")
            checks.expect(frames >= MIN_GIF_FRAMES, "the GIF holds a run, not a still",
                          f"at least {MIN_GIF_FRAMES} frames", frames)
        for name in PICTURES:
            path = os.path.join(out, f"{name}.png")
            if checks.expect(os.path.isfile(path), f"the {name} picture was saved", path, "no such file"):
                shot = picture(path)
                lit = lit_pixels(shot)
                checks.expect(lit >= MIN_LIT_PIXELS, f"the {name} picture shows its effect ({path})",
                              f"at least {MIN_LIT_PIXELS} lit pixels", lit)
                if name == "f4-fireball":
                    centre = shot.centroid(e2e.Rect(0, 0, shot.width, shot.height), e2e.reddish)
                    checks.expect(centre is not None and centre[0] < shot.width / 2 - FIREBALL_AWAY,
                                  f"the fireball picture shows it in flight, left of the centre ({path})",
                                  f"the red centroid more than {FIREBALL_AWAY} px left of x = {shot.width / 2:.0f}",
                                  centre and f"({centre[0]:.0f}, {centre[1]:.0f})")

    return e2e.run_scenario("scripts/run without a display", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
