#!/usr/bin/env python3
"""The windowed program started with VANTREL_EFFECTS naming an effect settings file: a sound file
gives F1 a blue flame where the red one burns; a file with a problem is not used at all, the game
says once what is wrong and F1 shows the red flame of the presets. And the file edited while the
game runs: renamed over and rewritten in place, the next F1 shows the new colour; a broken edit
keeps the last look and is said once; the session's record replays to its digest."""

import argparse
import contextlib
import os

import vantrel_e2e as e2e
import effects_test as fx
import replay_test
from window_test import check_close, check_window_and_frames, wait_until_black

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


def young_flame(session, checks, window, client, latest=0.6):
    """A screenshot of the flame 0.3 s of the program's clock after F1, showing a frame at most
    latest seconds after it."""
    [(taken, shot)] = fx.timely_shots(session, checks, window, client, "F1", (0.3,), (latest,))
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


# The settings files of the live case. Each flame is short-lived (its last particle dies 0.6 s of
# the program's clock after the key) so that it dies out soon after its look, which keeps the
# session and its replay short; and each file has a length of its own, since a rewrite of the
# same length within the system's time resolution looks unchanged.
LIVE_SHORT = "flame.duration 0.25\nflame.life 0.35\n"
LIVE_BLUE = "# short and blue\nflame.start-colour 0 0.3 1\nflame.end-colour 0 0 1\n" + LIVE_SHORT
LIVE_GREEN = "flame.start-colour 0 1 0\nflame.end-colour 0 0.8 0\n" + LIVE_SHORT
LIVE_BLUE_AGAIN = "flame.start-colour 0 0.2 1\nflame.end-colour 0 0 0.9\n" + LIVE_SHORT + "# in place\n"
LIVE_BROKEN = "flame.start-colour 1 1 1\n" + LIVE_SHORT + "flame.speed 2.5#fast\n"
LIVE_LATEST = 0.5  # s of the program's clock after F1: the latest frame a look at the flame may show, still lit
LIVE_BROKEN_LINE = ":4: flame.speed"  # after the file's path: where and what the reader refuses


def wait_for_settings(record, nth):
    """The record's lines once its nth settings line has been written and two frames after it:
    the program has given those settings and drawn with them."""
    def arrived():
        lines = record.lines()
        found = [index for index, line in enumerate(lines) if line.startswith("settings ")]
        return lines if len(found) >= nth and record.frames_after(lines, found[nth - 1]) >= 2 else None
    return e2e.poll(arrived, e2e.STATE_LIMIT, 0.05)


def flame_shows(session, checks, window, client, predicate, what):
    """F1, once the screen is black, and its young flame in the colour of predicate, with hardly
    anything of the presets' red."""
    checks.require(wait_until_black(session, client), f"{what}: the flame before it has died out", "a black frame",
                   "still lit")
    taken, shot = young_flame(session, checks, window, client, LIVE_LATEST)
    look = fx.Look(shot, client, predicate, taken)
    red = fx.Look(shot, client, e2e.reddish, taken)
    fx.check_lit(checks, look, f"F1: {what}", FLAME_LIT)
    checks.expect(red.count * 10 < look.count, f"F1: hardly anything of it is red: {red}",
                  f"under a tenth of {look.count}", red.count)


def write_file(path, text):
    with open(path, "w") as f:
        f.write(text)


def live_case(args, checks):
    artifacts = os.path.abspath(args.artifacts)
    settings = os.path.join(artifacts, "live-effects.txt")
    record_path = os.path.join(artifacts, "live-session.txt")
    with contextlib.suppress(FileNotFoundError):
        os.remove(record_path)
    write_file(settings, LIVE_BLUE)
    env = {**options("live", settings)["env"], e2e.RECORD_SWITCH: record_path}
    with e2e.session_from(args) as session:
        session.record = record = e2e.SessionRecord(record_path)
        program = session.start(env=env)
        window, client = check_window_and_frames(session, checks, program)
        checks.require(wait_for_settings(record, 1) is not None, "the start's settings are recorded",
                       "a settings line", record.lines()[:8])
        flame_shows(session, checks, window, client, bluish, "the file's blue flame at the start")

        # Saved as many editors save: a new file renamed over the old one.
        write_file(settings + ".new", LIVE_GREEN)
        os.replace(settings + ".new", settings)
        checks.require(wait_for_settings(record, 2) is not None, "the file renamed over is read while the game runs",
                       "a second settings line", [line for line in record.lines() if line.startswith("settings")])
        flame_shows(session, checks, window, client, e2e.greenish, "the renamed file's green flame")

        write_file(settings, LIVE_BLUE_AGAIN)
        checks.require(wait_for_settings(record, 3) is not None, "the file rewritten in place is read",
                       "a third settings line", [line for line in record.lines() if line.startswith("settings")])
        flame_shows(session, checks, window, client, bluish, "the rewritten file's blue flame")

        write_file(settings, LIVE_BROKEN)
        said = e2e.poll(lambda: effects_lines(program)[1], e2e.STATE_LIMIT)
        checks.require(said is not None, "the broken edit is said", "a VANTREL_EFFECTS line", program.output())
        # Many looks at the same broken file pass while the flame dies out and burns again.
        flame_shows(session, checks, window, client, bluish, "the last good flame after the broken edit")
        check_close(session, checks, program, window)
    said, plain = effects_lines(program)
    checks.equal(len(plain), 1, f"the broken edit is said once on standard error:\n{program.output()}")
    checks.expect(all(settings + LIVE_BROKEN_LINE in line for line in said), "it names the file, the line and the setting",
                  settings + LIVE_BROKEN_LINE, said)
    if args.platform == e2e.WINE:
        checks.equal(len(said) - len(plain), 1, f"and once in the debugger output: {said}")
    lines = replay_test.read_record(record_path).split("\n")
    checks.equal(lines[0], "vantrel-session 3", "a record that may hold settings has the format version with them")
    blocks = [line for line in lines if line.startswith("settings ")]
    checks.equal(len(blocks), 3, f"the record holds the three sound files' settings, not the broken one's: {blocks}")
    replay_test.check_replay_agrees(args, checks, record_path, args.platform)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    e2e.add_common_arguments(parser)
    parser.add_argument("--case", choices=sorted([*CASES, "live"]), required=True)
    parser.add_argument("--capture", help="the Linux capture tool that replays the live case's record")
    args, _ = parser.parse_known_args()
    if args.case != "live":
        return e2e.run_cases(__doc__, CASES)
    args = parser.parse_args()
    args.artifacts = args.artifacts or os.path.abspath("tuned-artifacts")
    os.makedirs(args.artifacts, exist_ok=True)
    if not args.capture or not os.access(args.capture, os.X_OK):
        return e2e.missing_tool(f"no Linux capture tool at {args.capture} to replay the record "
                                "(build the linux preset first)")
    return e2e.run_scenario("a settings file edited while the game runs", lambda checks: live_case(args, checks))


if __name__ == "__main__":
    raise SystemExit(main())
