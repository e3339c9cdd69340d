#!/usr/bin/env python3
"""The fullscreen program. On a screen that refuses 800 x 600 at 16 bits it asks whether to go on
windowed: Yes gives the ordinary window, No is followed by an error box and an exit without any
game window. On a screen that is 800 x 600 at 16 bits it asks nothing and covers the screen with
the cursor hidden. SIGTERM, SIGINT and SIGHUP end it while the question is open, as they end the
windowed program, and take the box with it; a game killed by a signal it cannot answer (SIGKILL,
SIGQUIT, SIGUSR1) takes the box with it too."""

import contextlib
import os
import signal

import vantrel_e2e as e2e
from window_test import TITLE, check_close, check_window_and_frames

REFUSING_SCREEN = "1024x768x24"  # the only mode such a screen offers
ACCEPTING_SCREEN = "800x600x16"
QUESTION_CAPTION = "Kro"
ERROR_CAPTION = "ERROR"

# The keys that answer the boxes: SDL's boxes take Return for Yes and Escape for No, the Windows
# box answers to its buttons' mnemonics.
ANSWER_KEYS = {
    e2e.SDL: {"yes": "Return", "no": "Escape", "ok": "Return"},
    e2e.WINE: {"yes": "y", "no": "n", "ok": "Return"},
}


def game_windows(session):
    return session.find_windows(TITLE)


def wait_for_box(session, checks, program, caption):
    # A box comes before the first frame: it is ready once it is mapped.
    box = session.wait_for_window(caption, program=program, ready=False)
    checks.require(box is not None, f'a box captioned "{caption}" appears', "a box",
                   f"none: waited for {session.last_wait} (program exit code {program.process.poll()}):"
                   f"\n{program.output()}")
    return box


def answer_yes(session, checks, program):
    box = wait_for_box(session, checks, program, QUESTION_CAPTION)
    checks.equal(game_windows(session), [], "no game window while the question is open")
    session.screenshot("question")
    session.press(box, ANSWER_KEYS[session.platform]["yes"])
    checks.expect(session.wait_until_gone(QUESTION_CAPTION), "the question closes after Yes")
    window, _ = check_window_and_frames(session, checks, program)
    checks.expect(session.cursor_visible(), "the cursor stays visible in windowed mode")
    check_close(session, checks, program, window)


def accepted(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    checks.equal(session.outer_area(window), e2e.Rect(0, 0, 800, 600), "the window, frameless, is exactly the screen")
    checks.equal(session.find_windows(QUESTION_CAPTION), [], "no question was asked")
    checks.expect(not session.cursor_visible(), "the cursor is hidden over the fullscreen window")
    check_close(session, checks, program, window)


def answer_no(session, checks, program):
    box = wait_for_box(session, checks, program, QUESTION_CAPTION)
    session.screenshot("question")
    session.press(box, ANSWER_KEYS[session.platform]["no"])
    error = wait_for_box(session, checks, program, ERROR_CAPTION)
    checks.expect(not session.find_windows(QUESTION_CAPTION), "the question has closed",
                  "no question box", "still open")
    checks.equal(game_windows(session), [], "no game window while the error box is open")
    session.screenshot("error")
    session.press(error, ANSWER_KEYS[session.platform]["ok"])
    seen_game_window = False

    def ended():
        nonlocal seen_game_window
        seen_game_window = seen_game_window or bool(game_windows(session))
        return not program.running()

    e2e.poll(ended, e2e.EXIT_LIMIT, 0.05)
    code = program.wait(0.1)
    checks.require(code is not None, "dismissing the error box ends the program",
                   f"an exit within {e2e.limit(e2e.EXIT_LIMIT):.0f} s", "still running")
    checks.equal(code, 0, "the exit code after No")
    checks.expect(not seen_game_window, "no game window appears before the exit")


def session_processes(session_id):
    """The live processes of the session the program leads (it was started in one of its own):
    the program and whatever it started for its boxes. Zombies have ended and are left out."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        with contextlib.suppress(OSError), open(f"/proc/{entry}/stat") as f:
            stat = f.read()
            # After the command's closing parenthesis: state, parent, group, session, ...
            fields = stat[stat.rfind(")") + 2:].split()
            if int(fields[3]) == session_id and fields[0] != "Z":
                found.append(f"{entry} {stat[stat.find('('):stat.rfind(')') + 1]}")
    return found


def signalled(name, killed=False):
    """The signal sent to the game alone while the question is open: an ending signal is answered
    with exit code 0; one that kills (killed) leaves the game no say, and the box must still go."""
    number = getattr(signal, name)

    def body(session, checks, program):
        wait_for_box(session, checks, program, QUESTION_CAPTION)
        checks.equal(game_windows(session), [], "no game window while the question is open")
        os.kill(program.process.pid, number)
        code = program.wait()
        checks.require(code is not None, f"{name} ends the program while the question is open",
                       f"an exit within {e2e.limit(e2e.EXIT_LIMIT):.0f} s", "still running")
        checks.equal(code, -number if killed else 0,
                     f"the exit code after {name}" + ("" if killed else ", as the windowed program ends"))
        e2e.poll(lambda: not session_processes(program.process.pid), e2e.GONE_LIMIT, 0.05)
        checks.equal(session_processes(program.process.pid), [], f"processes of the program left after {name} (its box's included)")
        checks.equal(session.find_windows(QUESTION_CAPTION), [], f"question boxes on screen after {name}")
        checks.equal(session.find_windows(ERROR_CAPTION), [], f"error boxes on screen after {name}")

    return body


CASES = {
    "refused-yes": (answer_yes, "fullscreen refused, answered Yes", {"screen": REFUSING_SCREEN}),
    "refused-no": (answer_no, "fullscreen refused, answered No", {"screen": REFUSING_SCREEN}),
    "accepted": (accepted, "fullscreen accepted", {"screen": ACCEPTING_SCREEN}),
    **{f"refused-{name[3:].lower()}": (signalled(name), f"fullscreen refused, {name} to the question",
                                       {"screen": REFUSING_SCREEN})
       for name in ("SIGTERM", "SIGINT", "SIGHUP")},
    **{f"refused-{name[3:].lower()}": (signalled(name, killed=True), f"fullscreen refused, the game killed by {name}",
                                       {"screen": REFUSING_SCREEN})
       for name in ("SIGKILL", "SIGQUIT", "SIGUSR1")},
}


def main():
    return e2e.run_cases(__doc__, CASES)


if __name__ == "__main__":
    raise SystemExit(main())
