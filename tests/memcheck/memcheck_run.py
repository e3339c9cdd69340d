#!/usr/bin/env python3
"""Runs the windowed program under valgrind memcheck on a private virtual display and fails on
any report that the suppression files do not name.

Three checks:
  frames  start-up, a few seconds of frames with F1 to F5 pressed, a real close request; no
          memory error at all (invalid access, use of uninitialised values, bad free).
  capture-frames  the offscreen capture tool (the EGL path) drawing and writing frames with every
          effect running, with no memory error; no display is needed.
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
SETTLE_FRAMES = 3  # frames with the effects shown before the close
# Under valgrind a frame with particles takes tens of seconds, longer than the particles live by
# the real clock: the program's clock is slowed so that they live on through several frames.
CLOCK_RATE = "0.02"
CAPTURE_SCRIPT = "0.05:F1 0.05:F2 0.05:F3 0.05:F4 0.05:F5"  # every effect, started at once
CAPTURE_FRAMES = "0.1,0.3"  # seconds of the frames written
CAPTURE_FPS = "20"  # frames per second: few frames, each one slow under valgrind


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
    (its session record tells), then until a frame shows the effects and a few more frames are
    drawn; frames take seconds each under valgrind."""
    session.press(window, *KEYS)
    checks.require(record.wait_for_key(KEYS[-1], frames=KEY_FRAMES) is not None,
                   "the program acts on F1 to F5 under valgrind and draws on",
                   f"the keys and {KEY_FRAMES} frames after them in the record", record.keys(record.lines()))
    client = session.client_area(window)
    lit = e2e.poll(lambda: session.screenshot("effects").count(client, e2e.is_not_black) > 0, e2e.STATE_LIMIT, LOOK_GAP)
    checks.expect(lit, "the effects were drawn under valgrind", "lit pixels",
                  f"all black for {e2e.limit(e2e.STATE_LIMIT):.0f} s")
    # A few more frames with the effects running before the close.
    checks.expect(record.wait_for_key("F5", frames=KEY_FRAMES + SETTLE_FRAMES) is not None,
                  "frames go on with the effects shown", f"{SETTLE_FRAMES} more frames in the record")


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
    command = valgrind_command(args, os.path.abspath(args.program), os.path.join(artifacts, "valgrind.%p.log"))
    # Started in the data folder: given --data, capture would start itself afresh there, out of
    # valgrind's sight.
    command += ["--fps", CAPTURE_FPS, "--script", CAPTURE_SCRIPT, "--frames", CAPTURE_FRAMES, "--out", frames]
    program = e2e.Program(command, os.path.abspath(args.data), dict(os.environ), os.path.join(artifacts, "program"))
    code = program.wait(e2e.TOOL_LIMIT)
    if code is None:
        program.stop()
    checks.require(code is not None, "capture ends under valgrind", f"an exit within {e2e.limit(e2e.TOOL_LIMIT):.0f} s",
                   "still running")
    written = sorted(os.listdir(frames)) if os.path.isdir(frames) else []
    checks.equal(len(written), len(CAPTURE_FRAMES.split(",")), f"frames written ({written})")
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
            check_report(checks, session.artifacts, code, args.check)

    return e2e.run_scenario(f"memcheck {args.check}", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
