#!/usr/bin/env python3
"""The windowed program started with VANTREL_EFFECTS naming an effect settings file: a sound file
gives F1 a blue flame where the red one burns; a file with a problem is not used at all, the game
says once what is wrong and F1 shows the red flame of the presets."""

import os

import vantrel_e2e as e2e
import effects_test as fx
from window_test import check_close, check_window_and_frames

EFFECTS_SWITCH = "VANTREL_EFFECTS"
FIXTURES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "effects"))
BLUE_FILE = os.path.join(FIXTURES, "blue-flame.txt")
BROKEN_FILE = os.path.join(FIXTURES, "broken.txt")
BROKEN_LINE = "broken.txt:3: flame.speed"  # where and what the reader refuses in the broken file
FLAME_LIT = 300  # pixels of the young flame's colour that make it count as shown


def bluish(rgb):
    """Blue clearly dominant, as the tuned flame is."""
    r, g, b = rgb
    return b > 80 and b > r + 30


def young_flame(session, checks, window, client):
    """A screenshot of the flame 0.3 s of the program's clock after F1."""
    [(taken, shot)] = fx.timely_shots(session, checks, window, client, "F1", (0.3,), (0.6,))
    return taken, shot


def effects_lines(program):
    """The lines of the program's output that speak of the settings file, and those of them that
    are standard error's rather than the debugger output's."""
    said = [line for line in program.output().splitlines() if EFFECTS_SWITCH in line]
    return said, [line for line in said if "OutputDebugString" not in line]


def blue_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    taken, shot = young_flame(session, checks, window, client)
    blue = fx.Look(shot, client, bluish, taken)
    red = fx.Look(shot, client, e2e.reddish, taken)
    fx.check_lit(checks, blue, "F1: the tuned flame is blue", FLAME_LIT)
    checks.expect(red.count * 10 < blue.count, f"F1: hardly anything of it is red: {red}",
                  f"under a tenth of {blue.count}", red.count)
    fx.check_near(checks, blue, "F1: the tuned flame burns where the preset does, at (3, 0, 0)", 3, 0)
    said, _ = effects_lines(program)
    checks.equal(said, [], "nothing is said about a sound file")
    check_close(session, checks, program, window)


def broken_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    taken, shot = young_flame(session, checks, window, client)
    red = fx.Look(shot, client, e2e.reddish, taken)
    blue = fx.Look(shot, client, bluish, taken)
    fx.check_lit(checks, red, "F1: the preset's red flame burns", FLAME_LIT)
    checks.expect(blue.count * 10 < red.count, f"F1: the file's sound blue line is not used either: {blue}",
                  f"under a tenth of {red.count}", blue.count)
    fx.check_near(checks, red, "F1: the flame burns at (3, 0, 0)", 3, 0)
    check_close(session, checks, program, window)
    said, plain = effects_lines(program)
    checks.equal(len(plain), 1, f"the problem is said once on standard error:\n{program.output()}")
    checks.expect(all(BROKEN_LINE in line for line in said), "it names the file, the line and the setting",
                  BROKEN_LINE, said)
    if session.platform == e2e.WINE:
        checks.equal(len(said) - len(plain), 1, f"and once in the debugger output: {said}")


def options(name, path):
    """Each run keeps a session record, which the looks are timed by, and slows its clock."""
    env = {e2e.CLOCK_RATE_SWITCH: str(fx.EFFECT_RATE), EFFECTS_SWITCH: path, "VANTREL_WINEDEBUG": "-all,+debugstr"}
    return {"record": f"{name}-session.txt", "env": env}


CASES = {
    "blue": (blue_case, "a settings file that turns the flame blue", options("blue", BLUE_FILE)),
    "broken": (broken_case, "a settings file with a problem keeps the presets", options("broken", BROKEN_FILE)),
}


def main():
    return e2e.run_cases(__doc__, CASES)


if __name__ == "__main__":
    raise SystemExit(main())
