#!/usr/bin/env python3
"""Runs the windowed program under valgrind memcheck on a private virtual display and fails on
any report that the suppression files do not name.

Three checks:
  frames  start-up, frames with F1 to F5 pressed and every effect's particles alive in them, a
          real close request; no memory error at all (invalid access, use of uninitialised
          values, bad free).
  capture-frames  the offscreen capture tool (the EGL path) drawing and writing frames with every
          effect's particles alive, with no memory error; no display is needed.
Both read the session record the program writes as it ends: its last state lists every live
particle of each effect, so the record shows that each effect was still alive in the last frame
valgrind saw (and so in every frame since its key, for no effect starts again without one).
  leaks   start-up and a close with a full leak check. Blocks that the game keeps on purpose
          until the process ends (the lazy singletons and start-up objects) are named in
          lifetime.supp as still reachable; anything else of ours left at exit, reachable or
          lost, is a leak.
"""

import argparse
import contextlib
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import vantrel_e2e as e2e  # noqa: E402

TITLE = "Vantrel"
ERROR_EXIT = 97  # valgrind's exit code when it reported an error; the program itself returns 0
# The limits are the harness's, scaled by the factor the registration gives valgrind's runs.
KEYS = ("F1", "F2", "F3", "F4", "F5")
KEY_FRAMES = 2  # frames the session record must show after the keys before they are looked at
LOOK_GAP = 2.0  # seconds between screenshots while waiting for the effects
# Under valgrind a frame with particles takes tens of seconds of real time, and the shortest
# lived effects (the F3 burst, the F4 fireball) are gone within a second of the program's clock:
# the clock is slowed so far that a frame moves it by tens of milliseconds, so every effect is
# still alive at the close even when valgrind runs many times slower than here.
CLOCK_RATE = "0.001"
# The frame written, the run's third (at 0.1 s), is the first with every effect alive: a key is
# delivered before the first frame at or after its time, an effect that emits at a rate has
# particles from the frame after its key, and the F3 burst pressed before the run's second frame
# leaves no live particle, so it comes one frame later. Each frame with all five effects costs
# valgrind tens of seconds; the ones before hold a few particles or none.
CAPTURE_SCRIPT = "0.05:F1 0.05:F2 0.1:F3 0.05:F4 0.05:F5"
CAPTURE_FRAMES = "0.1"  # seconds of the frames written
CAPTURE_FPS = "20"  # frames per second of the run


def valgrind_command(args, program, log_pattern):
    command = [args.valgrind, "--tool=memcheck", f"--error-exitcode={ERROR_EXIT}", "--num-callers=40",
               "--child-silent-after-fork=yes", "--track-origins=yes", f"--log-file={log_pattern}"]
    for path in args.suppressions:  # absolute: the program runs in the data folder
        command.append(f"--suppressions={os.path.abspath(path)}")
    if args.check == "leaks":
        command += ["--leak-check=full", "--show-leak-kinds=all", "--errors-for-leak-kinds=all"]
    else:
        command += ["--leak-check=no"]
    return command + [program]


def live_particles(lines):
    """Live particles of each effect the record names (its `effects` line; a record without one
    names the effects of F1..F5) in its closing state; None for an effect whose state line is
    missing (a record cut short)."""
    names = list(KEYS)
    for line in lines:
        words = line.split()
        if words and words[0] == "effects":
            names = words[1:]
            break
    counts = {name: None for name in names}
    for line in lines:
        words = line.split()
        if len(words) >= 2 and words[0] == "state" and words[1] in counts:
            counts[words[1]] = 0
        elif len(words) >= 2 and words[0] == "particle" and counts.get(words[1]) is not None:
            counts[words[1]] += 1
    return counts


def check_effects_alive(checks, record):
    """Every effect still has live particles in the closing state of the record."""
    counts = live_particles(record.lines())
    checks.expect(bool(counts) and all(counts.values()), "every effect has live particles in the last frame "
                  f"valgrind saw (record {record.path})", "some live particles for each effect",
                  ", ".join(f"{name}: {count}" for name, count in counts.items()))


def valgrind_logs(folder):
    return sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.startswith("valgrind."))


def errors_reported(log_text):
    """The errors of every ERROR SUMMARY line (one per process valgrind followed), summed;
    None when there is no such line."""
    found = re.findall(r"ERROR SUMMARY: ([\d,]+) errors from", log_text)
    if not found:
        return None
    return sum(int(errors.replace(",", "")) for errors in found)


def drive_frames(session, checks, window, record):
    """Presses F1 to F5, waits until the program has acted on them and drawn frames after them
    (its session record tells), then until a frame on the screen shows the effects; frames take
    seconds each under valgrind."""
    session.press(window, *KEYS)
    checks.require(record.wait_for_key(KEYS[-1], frames=KEY_FRAMES) is not None,
                   "the program acts on F1 to F5 under valgrind and draws on",
                   f"the keys and {KEY_FRAMES} frames after them in the record", record.keys(record.lines()))
    client = session.client_area(window)
    lit = e2e.poll(lambda: session.screenshot("effects").count(client, e2e.is_not_black) > 0, e2e.STATE_LIMIT, LOOK_GAP)
    checks.expect(lit, "the effects were drawn under valgrind", "lit pixels",
                  f"all black for {e2e.limit(e2e.STATE_LIMIT):.0f} s")


def check_report(checks, folder, code, what):
    """Reads valgrind's logs in folder and checks that they report no error and the exit code 0."""
    logs = valgrind_logs(folder)
    checks.require(logs, "valgrind wrote its log", "a log in " + folder, "none")
    text = "".join(open(path, encoding="utf-8", errors="replace").read() for path in logs)
    errors = errors_reported(text)
    checks.require(errors is not None, "valgrind finished its report", "an ERROR SUMMARY", "none")
    if errors != 0 or code != 0:
        print(text)
    checks.equal(errors, 0, f"unsuppressed {what} reports (log: {', '.join(logs)})")
    checks.equal(code, 0, "the exit code")


def capture_scenario(args, checks):
    """capture draws a few frames with every effect running and writes them as PNG."""
    artifacts = args.artifacts or tempfile.mkdtemp(prefix="vantrel-memcheck-")
    os.makedirs(artifacts, exist_ok=True)
    for old in valgrind_logs(artifacts):
        os.remove(old)
    frames = os.path.join(artifacts, "frames")
    shutil.rmtree(frames, ignore_errors=True)
    record = e2e.SessionRecord(os.path.join(os.path.abspath(artifacts), "session.txt"))
    with contextlib.suppress(FileNotFoundError):
        os.remove(record.path)
    command = valgrind_command(args, os.path.abspath(args.program), os.path.join(artifacts, "valgrind.%p.log"))
    # Started in the data folder: given --data, capture would start itself afresh there, out of
    # valgrind's sight.
    command += ["--fps", CAPTURE_FPS, "--script", CAPTURE_SCRIPT, "--frames", CAPTURE_FRAMES, "--out", frames]
    program = e2e.Program(command, os.path.abspath(args.data), {**os.environ, e2e.RECORD_SWITCH: record.path},
                          os.path.join(artifacts, "program"))
    code = program.wait(e2e.TOOL_LIMIT)
    if code is None:
        program.stop()
    checks.require(code is not None, "capture ends under valgrind", f"an exit within {e2e.limit(e2e.TOOL_LIMIT):.0f} s",
                   "still running")
    written = sorted(os.listdir(frames)) if os.path.isdir(frames) else []
    checks.equal(len(written), len(CAPTURE_FRAMES.split(",")), f"frames written ({written})")
    check_effects_alive(checks, record)
    check_report(checks, artifacts, code, "capture")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    e2e.add_common_arguments(parser)
    parser.add_argument("--check", choices=("frames", "leaks", "capture-frames"), required=True)
    parser.add_argument("--valgrind", default="valgrind")
    parser.add_argument("--suppressions", action="append", default=[], help="a suppression file (repeatable)")
    args = parser.parse_args()
    if shutil.which(args.valgrind) is None:
        return e2e.missing_tool(f"no valgrind ({args.valgrind}) to run the memory checks with")
    if args.check == "capture-frames":
        return e2e.run_scenario("memcheck capture-frames", lambda checks: capture_scenario(args, checks))

    def scenario(checks):
        with e2e.session_from(args) as session:
            log_pattern = os.path.join(session.artifacts, "valgrind.%p.log")
            for old in valgrind_logs(session.artifacts):
                os.remove(old)
            record = e2e.SessionRecord(os.path.join(os.path.abspath(session.artifacts), "session.txt"))
            with contextlib.suppress(FileNotFoundError):
                os.remove(record.path)
            env = {**session.env(), e2e.READY_SWITCH: "1"}
            if args.check == "frames":
                env[e2e.RECORD_SWITCH] = record.path
                env[e2e.CLOCK_RATE_SWITCH] = CLOCK_RATE
            program = e2e.Program(valgrind_command(args, session.program, log_pattern), session.data_dir, env,
                                  os.path.join(session.artifacts, "program"))
            session.programs.append(program)
            window = session.wait_for_window(TITLE, program=program)
            checks.require(window is not None, f'a window titled "{TITLE}" appears under valgrind and presents its '
                           "first frame", "a ready window", f"none: waited for {session.last_wait} (exit code "
                           f"{program.process.poll()}):\n{program.output()}")
            if args.check == "frames":
                drive_frames(session, checks, window, record)
            session.close_window(window)
            code = program.wait()
            checks.require(code is not None, "the close request ends the program",
                           f"an exit within {e2e.limit(e2e.EXIT_LIMIT):.0f} s", "still running")
            if args.check == "frames":
                check_effects_alive(checks, record)
            check_report(checks, session.artifacts, code, args.check)

    return e2e.run_scenario(f"memcheck {args.check}", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
