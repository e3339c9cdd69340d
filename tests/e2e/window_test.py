#!/usr/bin/env python3
"""The windowed program from start to close: its window and black frames, keys that must do
nothing, and a close request that ends it with exit code 0; and the frame statistics it reports
when VANTREL_FRAME_STATS is set."""

import os
import time

import vantrel_e2e as e2e

TITLE = "Vantrel"
CLIENT_WIDTH = 800  # pixels
CLIENT_HEIGHT = 600  # pixels
IGNORED_KEYS = ("a", "Escape", "F6", "space", "Return")
# The resize case's clock runs at a quarter of real time, so that its two looks at a rising flame,
# each as soon as the flame shows, see it at nearly the same age however slow the looks are.
RESIZE_RATE = 0.25
SLOW_RATE = 0.1  # the rate the clock-rate case asks for
SLOW_TIME = 0.3  # seconds of the program's clock the clock-rate case waits for
# A wider aspect than the start's, small enough for the screen under any frame (pixels).
RESIZED = (640, 300)
# How far the lit picture's centroid may move, in client heights, when the window is resized:
# particles flicker by about a hundredth; a view that kept the old aspect moves it by a tenth.
PLACE_TOLERANCE = 0.04
STATS_SWITCH = "VANTREL_FRAME_STATS"
STATS_PREFIX = "frame-stats:"
STATS_REPORTS = 2  # reports waited for while the aura plays


def check_window_and_frames(session, checks, program):
    """Checks the window's place and size and that its frames are black; returns the window and
    its client area."""
    window = session.wait_for_window(TITLE, program=program)
    checks.require(window is not None, f'a window titled "{TITLE}" appears and presents its first frame',
                   "a ready window", f"none: waited for {session.last_wait} (program exit code "
                   f"{program.process.poll()}):\n{program.output()}")
    client = session.client_area(window)
    outer = session.outer_area(window)
    checks.equal((outer.x, outer.y), (0, 0), f"the window's top-left corner (client area {client})")
    checks.equal((client.width, client.height), (CLIENT_WIDTH, CLIENT_HEIGHT), "the client area's size")
    checks.black(session.screenshot("started"), client, "the frames are black before any key")
    return window, client


def check_close(session, checks, program, window):
    session.close_window(window)
    code = program.wait()
    checks.require(code is not None, "a close request ends the program", f"an exit within {e2e.limit(e2e.EXIT_LIMIT):.0f} s",
                   "still running")
    checks.equal(code, 0, "the exit code after a close request")
    checks.expect(session.wait_until_gone(TITLE), "the window is gone after the exit")


def check_ignored_keys(session, checks, program, window, client):
    """The keys are sent; their record shows when the program has acted on them all and drawn a
    frame after them, which is then looked at."""
    session.press(window, *IGNORED_KEYS)
    acted = session.record.wait_for_key("other", nth=len(IGNORED_KEYS))
    checks.require(acted is not None, "the program acts on every key and draws on",
                   f"{len(IGNORED_KEYS)} keys and 2 frames after them in the record",
                   session.record.keys(session.record.lines()))
    checks.require(program.running(), "still running after those keys", "running",
                   f"exit code {program.process.poll()}")
    checks.equal(session.find_windows(TITLE)[:1], [window], "the same window is still shown")
    checks.equal(session.client_area(window), client, "the client area is unchanged")
    checks.black(session.screenshot("after-keys"), client, "the frames are still black after those keys")


def check_keys_arrive(session, checks, window, client):
    """F1 must light the frame, or the keys above may simply not have reached the program."""
    session.press(window, "F1")
    shot = wait_until_lit(session, client, "after-F1")
    checks.expect(shot is not None, "F1 draws into the frame, as it must for the keys above to count",
                  f"some pixels not black within {e2e.limit(e2e.STATE_LIMIT):.0f} s", "all black")


def picture_place(shot, client):
    """Where the lit part of the picture lies: its centroid's offset from the client area's
    centre, in units of the client height (the perspective keeps sizes in proportion to the
    height and a correct aspect keeps both offsets), or None when nothing is lit."""
    centre = shot.centroid(client, e2e.is_not_black)
    if centre is None:
        return None
    return ((centre[0] - (client.x + client.width / 2)) / client.height,
            (centre[1] - (client.y + client.height / 2)) / client.height)


def wait_until_black(session, client):
    """Whether the client area turns all black within the state limit."""
    return e2e.poll(lambda: session.screenshot("waiting").count(client, e2e.is_not_black) == 0,
                    e2e.STATE_LIMIT, 0.2) is not None


def wait_until_lit(session, client, name):
    """The first screenshot with a lit pixel in the client area, or None within the state limit."""
    def lit():
        shot = session.screenshot(name)
        return shot if shot.count(client, e2e.is_not_black) else None
    return e2e.poll(lit, e2e.STATE_LIMIT, 0.1)


def check_resize(session, checks, program, window, client):
    session.press(window, "F1")
    shot = wait_until_lit(session, client, "F1-at-start-size")
    before = picture_place(shot, client) if shot is not None else None
    checks.require(before is not None, "F1 lights the frame at the start size", "a lit picture", "all black")
    # The flame rises as it burns, so it is seen again afresh, at the same age, once this one is out.
    checks.require(wait_until_black(session, client), "the flame burns out", "a black frame", "still lit")
    resized = session.resize(window, *RESIZED)
    checks.require(resized is not None, f"the client area becomes {RESIZED[0]}x{RESIZED[1]}",
                   RESIZED, session.client_area(window))
    checks.require(program.running(), "still running after the resize", "running",
                   f"exit code {program.process.poll()}")
    session.press(window, "F1")
    shot = wait_until_lit(session, resized, "F1-resized")
    checks.require(shot is not None, "the picture is still seen in the resized window", "a lit picture", "all black")
    after = picture_place(shot, resized)
    drift = max(abs(after[0] - before[0]), abs(after[1] - before[1]))
    checks.expect(drift <= PLACE_TOLERANCE,
                  f"the picture keeps its place and proportions relative to the window ({shot.path})",
                  f"offsets {before[0]:.3f}, {before[1]:.3f} (within {PLACE_TOLERANCE})",
                  f"{after[0]:.3f}, {after[1]:.3f}")


def window_case(session, checks, program):
    window, _ = check_window_and_frames(session, checks, program)
    check_close(session, checks, program, window)
    if STATS_SWITCH not in os.environ:
        checks.expect(STATS_PREFIX not in program.output(), "no frame statistics without the switch",
                      "no line", program.output())


def report_fields(line):
    """The numbers of one report line by name (fps, p50, p90, p99, max, draw_ms, present_ms, live)."""
    return {key: float(value) for key, value in (word.split("=", 1) for word in line.split() if "=" in word)}


def frame_stats_case(session, checks, program):
    """Run with the switch set in the environment (the test's registration sets it)."""
    checks.require(STATS_SWITCH in os.environ, f"{STATS_SWITCH} is set for this case", "set", "unset")
    window, _ = check_window_and_frames(session, checks, program)
    def reports_so_far():
        return program.output().count(STATS_PREFIX + " t=")

    before = reports_so_far()
    session.press(window, "F5")
    reported = e2e.poll(lambda: reports_so_far() >= before + STATS_REPORTS, e2e.STATE_LIMIT)
    checks.expect(reported, f"{STATS_REPORTS} reports after F5, while the aura plays",
                  f"within {e2e.limit(e2e.STATE_LIMIT):.0f} s", program.output())
    check_close(session, checks, program, window)
    lines = [line for line in program.output().splitlines() if line.startswith(STATS_PREFIX)]
    firsts = [line for line in lines if "first frame presented" in line]
    checks.equal(len(firsts), 1, f"one line for the first frame, in:\n{program.output()}")
    checks.equal(program.output().splitlines().count(e2e.READY_LINE), 1,
                 f"the ready line once beside the statistics, in:\n{program.output()}")
    reports = [report_fields(line) for line in lines if line.startswith(STATS_PREFIX + " t=")]
    checks.require(len(reports) >= STATS_REPORTS, "a report every second", f"{STATS_REPORTS} or more", len(reports))
    for report in reports:
        ordered = 0 < report["p50"] <= report["p90"] <= report["p99"] <= report["max"]
        checks.expect(report["fps"] > 0 and ordered, "frame rate and ordered percentiles", "fps > 0, p50..max",
                      report)
    checks.expect(any(report["live"] > 0 for report in reports), "the aura's particles are counted", "live > 0",
                  [report["live"] for report in reports])


def keys_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    check_ignored_keys(session, checks, program, window, client)
    check_keys_arrive(session, checks, window, client)
    check_close(session, checks, program, window)


def resize_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    check_resize(session, checks, program, window, client)
    check_close(session, checks, program, window)


def clock_rate_case(session, checks, program):
    """The tests' clock switch slows the program's clock, which its record shows; a value that is
    no rate is said and changes nothing."""
    started = time.monotonic()
    window, _ = check_window_and_frames(session, checks, program)
    record = session.record

    def reading_past_slow_time():
        reading = record.last_reading(record.lines())
        return reading if reading is not None and reading >= SLOW_TIME * 1000 else None

    reached = e2e.poll(reading_past_slow_time, e2e.STATE_LIMIT, 0.05)
    real = time.monotonic() - started
    checks.require(reached, f"the program's clock reaches {SLOW_TIME} s", "a reading in the record",
                   record.lines()[-3:])
    # Its clock started after `started`, so it can only have run slower than this by the wall clock.
    checks.expect(reached / 1000 <= real * SLOW_RATE * 1.5,
                  f"the clock runs at {SLOW_RATE} of real time: {reached} ms of it in {real:.2f} s",
                  f"at most {real * SLOW_RATE * 1.5 * 1000:.0f} ms", reached)
    check_close(session, checks, program, window)

    refused = session.start(env={e2e.CLOCK_RATE_SWITCH: "2"})
    window = session.wait_for_window(TITLE, program=refused)
    checks.require(window is not None, "the program starts with a rate it refuses", "a ready window",
                   session.last_wait)
    check_close(session, checks, refused, window)
    said = [line for line in refused.output().splitlines()
            if e2e.CLOCK_RATE_SWITCH in line and "OutputDebugString" not in line]
    checks.expect(len(said) == 1 and "real time" in said[0], "a rate above 1 is said to be refused",
                  "one line that the clock runs in real time", refused.output())


CASES = {
    "window": (window_case, "windowed program: window, black frames, close"),
    "keys": (keys_case, "windowed program: keys other than F1-F5 change nothing", {"record": "keys-session.txt"}),
    "resize": (resize_case, "windowed program: the view follows a resize",
               {"env": {e2e.CLOCK_RATE_SWITCH: str(RESIZE_RATE)}}),
    "clock-rate": (clock_rate_case, "windowed program: the tests' slower clock",
                   {"env": {e2e.CLOCK_RATE_SWITCH: str(SLOW_RATE)}, "record": "clock-rate-session.txt"}),
    "frame-stats": (frame_stats_case, "windowed program: frame statistics on standard error"),
}


def main():
    return e2e.run_cases(__doc__, CASES, default="window")


if __name__ == "__main__":
    raise SystemExit(main())
