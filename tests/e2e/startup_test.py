#!/usr/bin/env python3
"""The windowed program's start: run in an empty folder it still opens, plays all five effects
as plain squares and ends with 0; run in the data folder it reads its files in a fixed order,
the sprite before the window exists and the rule data after."""

import os
import shutil

import vantrel_e2e as e2e
from effects_test import EFFECT_RATE, Look, check_contained, check_lit, check_near, timely_shots, world_box
from window_test import check_close, check_window_and_frames, wait_until_black

# The files the program opens, relative to its working folder: the sprite once for each of the
# five effects, constructed before the window, then the rule data as the battle set-up first
# asks each catalog for a record.
SPRITE = "flare.tga"
SPRITE_READS = 5
RULE_FILES = [
    "moves/attack.txt",
    "moves/spell.txt",
    "items/armor.txt",
    "items/weapon.txt",
    "enemies/orc/stat.txt",
    "enemies/orc/spell.txt",
    "enemies/orc/attack.txt",
]
X_SOCKET = ".X11-unix/X"  # part of the address of every local X server's socket

LOOK_AFTER = 0.2  # seconds of the program's clock after a key when its effect is looked at
# Seconds after the key by which the picture must have been drawn: the fireball is gone at about
# 0.8 s, the burst at 1 s.
LOOK_BY = 0.6
MIN_PIXELS = 50  # lit pixels an effect must show at least (one spark's square is about 120)

# What each key must light with no sprite: its colour, and the world rectangle (left, top, right,
# bottom at z = 0) that holds its pixels, or None for an effect centred on the origin. A stopped
# emitter keeps owing the particles of its rate, and a start seconds into the run releases them
# all at once, so the trail and the fireball, pressed late here, first show as one square of
# added-up colour where they start: the trail's stays white, the fireball's saturates to white,
# hence only "lit" for it.
NO_DATA_LOOKS = {
    "F1": ("red-orange", e2e.reddish, (1.5, 3, 5, -3)),
    "F2": ("white", e2e.whitish, (-0.75, 3, 3, -0.75)),
    "F3": ("red-orange", e2e.reddish, None),
    "F4": ("lit", e2e.is_not_black, (-12, 3, 1, -3)),
    "F5": ("green", e2e.greenish, None),
}


def check_plain_effect(session, checks, window, client, key):
    """Presses key and checks that its effect lights the frame in its colour and place."""
    colour, predicate, box = NO_DATA_LOOKS[key]
    ((taken, shot),) = timely_shots(session, checks, window, client, key, (LOOK_AFTER,), (LOOK_BY,))
    check_lit(checks, Look(shot, client, predicate, taken), f"{key}: {colour} squares are shown", MIN_PIXELS)
    lit = Look(shot, client, e2e.is_not_black, taken)
    if box is None:
        check_near(checks, lit, f"{key}: the effect is centred on the origin", 0, 0)
    else:
        check_contained(checks, lit, f"{key}: the effect is where it starts", world_box(client, *box))


def no_data_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    for key in NO_DATA_LOOKS:
        check_plain_effect(session, checks, window, client, key)
        checks.require(program.running(), f"still running after {key}", "running",
                       f"exit code {program.process.poll()}")
        # One effect at a time, so that each one's colours and places are its own.
        checks.require(wait_until_black(session, client), f"the {key} effect dies out", "a black frame", "still lit")
    check_close(session, checks, program, window)
    checks.equal(sorted(os.listdir(session.data_dir)), [], "the working folder is still empty")


def trace_path(session):
    return os.path.join(session.artifacts, "files.trace")


def strace_wrapper(session):
    strace = shutil.which("strace")
    if session.platform != e2e.SDL or strace is None:
        raise e2e.HarnessError("the trace is taken of the native program, with strace on the PATH")
    return [strace, "-f", "-qq", "-e", "trace=openat,connect", "-o", trace_path(session)]


def read_order_case(session, checks, program):
    window, _ = check_window_and_frames(session, checks, program)
    check_close(session, checks, program, window)
    with open(trace_path(session), encoding="utf-8", errors="replace") as trace:
        calls = e2e.parse_trace(trace.read())
    opened = [call for call in calls if call.relative_open]
    checks.equal([call.target for call in opened], [SPRITE] * SPRITE_READS + RULE_FILES,
                  f"the files opened from the working folder, in order ({trace_path(session)})")
    failed = [call for call in opened if call.result is None or call.result < 0]
    checks.equal(failed, [], "every one of them opened")

    x_connects = [i for i, call in enumerate(calls) if call.kind == "connect" and X_SOCKET in call.target]
    checks.require(bool(x_connects), "the program connects to the X server", f"a connect to a {X_SOCKET} socket",
                   [call for call in calls if call.kind == "connect"])
    window_at = x_connects[0]
    sprite_reads = [i for i, call in enumerate(calls) if call.relative_open and call.target == SPRITE]
    rule_reads = [i for i, call in enumerate(calls) if call.relative_open and call.target in RULE_FILES]
    checks.expect(all(i < window_at for i in sprite_reads), "the sprite is read before the window is made",
                  f"every read before the first X connect (call {window_at})", sprite_reads)
    checks.expect(all(i > window_at for i in rule_reads), "the rule data is read after the window is made",
                  f"every read after the first X connect (call {window_at})", rule_reads)


CASES = {
    "no-data": (no_data_case, "started with no data at all",
                {"empty_data": True, "record": "no-data-session.txt", "env": {e2e.CLOCK_RATE_SWITCH: str(EFFECT_RATE)}}),
    "read-order": (read_order_case, "the order the files are read at start-up", {"wrapper": strace_wrapper}),
}


def main():
    return e2e.run_cases(__doc__, CASES)


if __name__ == "__main__":
    raise SystemExit(main())
