#!/usr/bin/env python3
"""A session played on the real window under VANTREL_RECORD, replayed offscreen by the capture
tool: the replay must end in the particle state the session ended in. Also a record cut off by a
kill, a record that cannot be written, and a record made with standard error closed."""

import argparse
import os
import re
import signal
import subprocess
import sys

import vantrel_e2e as e2e

TITLE = "Vantrel"
KEY_FRAMES = 2  # frames the record must show after a key before the next one is sent
SETTLE_FRAMES = 10  # frames after the last key before the close
HELD_DOWNS = 5  # F3 key-downs the hold lasts for
HOLD_REPEAT = 0.05  # seconds between the key-downs of the held key, as auto-repeat sends them
RESIZED = (640, 300)  # pixels
FULLSCREEN_SCREEN = "800x600x16"  # a screen that takes the fullscreen program's mode
RUN_BEFORE_KILL = 1.5  # seconds of the program's clock the killed session's record covers after its key


def wait_window(session, checks, program):
    window = session.wait_for_window(TITLE, program=program)
    checks.require(window is not None, f'a window titled "{TITLE}" appears and presents its first frame',
                   "a ready window", f"none: waited for {session.last_wait} (exit code {program.process.poll()}):"
                   f"\n{program.output()}")
    return window


def press_and_wait(session, checks, record, window, key, nth=1, frames=KEY_FRAMES):
    """Presses key and waits until the record shows the program acted on it (its nth press) and
    drew `frames` frames after it."""
    session.press(window, key)
    checks.require(record.wait_for_key(key, nth, frames) is not None, f"the program acts on {key} and draws on",
                   f"the key and {frames} frames after it in the record", record.keys(record.lines()))


def play(session, checks, program, record):
    """F1, F2, F4, F5, F3 held, a resize, one more F3 and the close, each key acted on before the
    next is sent."""
    window = wait_window(session, checks, program)
    for key in ("F1", "F2", "F4", "F5"):
        press_and_wait(session, checks, record, window, key)
    # Held until the program has acted on enough of its repeats.
    with session.holding(window, "F3", HOLD_REPEAT):
        held = record.wait_for_key("F3", HELD_DOWNS, frames=1)
    checks.require(held is not None, "the program acts on the held F3's repeats",
                   f"{HELD_DOWNS} F3 key-downs in the record", record.keys(record.lines()))
    resized = session.resize(window, *RESIZED)
    checks.require(resized is not None, f"the client area becomes {RESIZED[0]}x{RESIZED[1]}", RESIZED,
                   session.client_area(window))
    # The resize comes after the release, so once it is in the record every repeat of the hold is.
    after_resize = record.wait_for_line(f"resize {RESIZED[0]} {RESIZED[1]}")
    checks.require(after_resize is not None, "the program acts on the resize", "a resize line and frames after it",
                   [line for line in record.lines() if line.startswith("resize")])
    presses = record.keys(after_resize).count("F3")
    press_and_wait(session, checks, record, window, "F3", presses + 1, SETTLE_FRAMES)
    session.close_window(window)
    code = program.wait()
    checks.require(code == 0, "the close ends the session with exit code 0", 0, code)


def read_record(path):
    with open(path, "rb") as f:
        return f.read().decode("ascii", "replace")


def replay(args, record, *extra):
    command = [args.capture, "--data", args.data, "--replay", record, *extra]
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=e2e.limit(e2e.TOOL_LIMIT))
    except subprocess.TimeoutExpired:
        return None, f"the replay was still running after {e2e.limit(e2e.TOOL_LIMIT):.0f} s"
    return result.returncode, result.stdout + result.stderr


def check_replay_agrees(args, checks, record, platform):
    code, output = replay(args, record, "--gif", os.path.join(args.artifacts, "replay.gif"), "--gif-scale", "4")
    print(output, end="")
    checks.equal(code, 0, "the replay's exit code")
    # The programs take the clock's first reading before the record starts; the replay must too.
    checks.expect("read the clock" not in output, "the replay takes the readings the record holds, no more",
                  "no word of a reading count", output.strip())
    exact = "digest matches the record" in output
    if platform == e2e.SDL:
        checks.expect(exact, "a Linux session replays on Linux to the same digest, bit for bit",
                      "digest matches the record", output.strip())
    else:
        # Another C library's sine and cosine may round a last bit apart; the state must then agree
        # within the tolerance, and it is said which of the two held.
        within = "digest differs, but " in output
        checks.expect(exact or within, "a Windows session replays on Linux to its digest or within the tolerance",
                      "a match or a match within the tolerance", output.strip())
        print(f"note: the Windows record replayed {'bit for bit' if exact else 'within the tolerance'}")


def record_case(args, checks):
    record = os.path.join(os.path.abspath(args.artifacts), "session.txt")
    with e2e.session_from(args) as session:
        program = session.start(env={e2e.RECORD_SWITCH: record})
        play(session, checks, program, e2e.SessionRecord(record))
    lines = read_record(record).split("\n")
    checks.equal(lines[0], "vantrel-session 2", "the record's first line")
    checks.expect(lines[3].startswith("effects "), "the record names its effects on its fourth line", "effects ...",
                  lines[3])
    checks.expect(re.fullmatch(r"seed \d+", lines[1]) is not None, "the record's seed line", "seed N", lines[1])
    keys = [line.split()[1] for line in lines if line.startswith("key ")]
    for key in ("F1", "F2", "F4", "F5"):
        checks.expect(key in keys, f"the record holds the key {key}", key, keys)
    checks.expect(keys.count("F3") >= HELD_DOWNS + 1, "the record holds every F3 of the hold and the one after it",
                  f"at least {HELD_DOWNS + 1}", keys.count("F3"))
    checks.expect(f"resize {RESIZED[0]} {RESIZED[1]}" in lines, "the record holds the resize",
                  f"resize {RESIZED[0]} {RESIZED[1]}", [line for line in lines if line.startswith("resize")])
    checks.expect("close" in lines, "the record holds the close")
    checks.expect(lines[-1] == "" and lines[-2].startswith("digest "), "the record ends in its digest line",
                  "digest ...", lines[-2:])
    check_replay_agrees(args, checks, record, args.platform)

    # The same record cut after a complete line halfway through plays up to its last whole frame.
    frames = [index for index, line in enumerate(lines) if line == "frame"]
    kept = frames[len(frames) // 2] + 2
    cut = os.path.join(os.path.abspath(args.artifacts), "cut.txt")
    with open(cut, "w") as f:
        f.write("\n".join(lines[:kept]) + "\n")
    code, output = replay(args, cut)
    checks.equal(code, 0, f"a record cut at line {kept} replays")
    checks.expect(f"cut off after line {kept}" in output, "the replay says the record was cut off",
                  f"cut off after line {kept}", output.strip())


def fullscreen_case(args, checks):
    record = os.path.join(os.path.abspath(args.artifacts), "fullscreen.txt")
    with e2e.session_from(args, screen=FULLSCREEN_SCREEN) as session:
        program = session.start(env={e2e.RECORD_SWITCH: record})
        window = wait_window(session, checks, program)
        recorded = e2e.SessionRecord(record)
        for key in ("F1", "F3", "F5"):
            press_and_wait(session, checks, recorded, window, key, frames=SETTLE_FRAMES if key == "F5" else KEY_FRAMES)
        session.close_window(window)
        code = program.wait()
        checks.require(code == 0, "the close ends the session with exit code 0", 0, code)
    lines = read_record(record).split("\n")
    checks.equal(lines[2], "program fullscreen", "the record names the fullscreen program")
    check_replay_agrees(args, checks, record, args.platform)


def kill_case(args, checks):
    record = os.path.join(os.path.abspath(args.artifacts), "killed.txt")
    with e2e.session_from(args) as session:
        program = session.start(env={e2e.RECORD_SWITCH: record})
        window = wait_window(session, checks, program)
        session.press(window, "F3")
        # Killed once the record on disk already covers RUN_BEFORE_KILL after the key: a kill may
        # only cost what the program had not yet put in the file.
        covered = e2e.SessionRecord(record).wait_for_seconds_after_key("F3", 1, RUN_BEFORE_KILL)
        os.killpg(program.process.pid, signal.SIGKILL)
        program.wait()
    checks.require(covered is not None, f"the record on disk covers {RUN_BEFORE_KILL} s after the key while "
                   "the session runs", "frames flushed as they start", f"none within {e2e.limit(e2e.STATE_LIMIT):.0f} s")
    text = read_record(record)
    checks.require(text.endswith("\n"), "a killed session's record ends after a complete line", "a newline",
                   repr(text[-40:]))
    lines = text.split("\n")
    key_at = lines.index("key F3")
    after_key = [int(line.split()[1]) for line in lines[key_at:] if line.startswith("clock ")]
    checks.require(after_key, "frames follow the key in the record", "clock readings", "none")
    kept = (after_key[-1] - after_key[0]) / 1000
    checks.expect(kept >= covered, "the kill costs nothing the record had put on disk",
                  f"at least {covered:.3f} s after the key", f"{kept:.3f} s")
    code, output = replay(args, record)
    print(output, end="")
    checks.equal(code, 0, "the killed session's record replays")
    checks.expect("cut off after line" in output, "the replay says the record was cut off", "cut off",
                  output.strip())


def unwritable_case(args, checks):
    """Records the game may not write: in a missing folder, a named pipe (whose open would wait for
    a reader before the window opens), a file that is no session record (a data file) and a
    symbolic link to it (which the Windows C library follows, to find that data file)."""
    artifacts = os.path.abspath(args.artifacts)
    pipe = os.path.join(artifacts, "pipe")
    if os.path.exists(pipe):
        os.remove(pipe)
    os.mkfifo(pipe)
    data_file = os.path.join(artifacts, "weapon.txt")
    with open(os.path.join(args.data, "items", "weapon.txt"), "rb") as f:
        weapons = f.read()
    with open(data_file, "wb") as f:
        f.write(weapons)
    link = os.path.join(artifacts, "link-to-weapon.txt")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(data_file, link)
    cases = [
        (os.path.join(artifacts, "missing", "session.txt"), "cannot write"),
        (pipe, "is not a regular file"),
        (data_file, "is not a session record"),
        (link, "is a symbolic link" if args.platform == e2e.SDL else "is not a session record"),
    ]
    for record, said_part in cases:
        env = {e2e.RECORD_SWITCH: record, "VANTREL_WINEDEBUG": "-all,+debugstr"}
        with e2e.session_from(args) as session:
            program = session.start(env=env)
            window = wait_window(session, checks, program)
            client = session.client_area(window)
            session.press(window, "F1")
            name = "F1-unrecorded-" + os.path.basename(record)
            lit = e2e.poll(lambda: session.screenshot(name).count(client, e2e.is_not_black) > 0, e2e.STATE_LIMIT)
            checks.expect(lit, f"{record}: the game plays on unrecorded", "lit pixels after F1",
                          f"all black for {e2e.limit(e2e.STATE_LIMIT):.0f} s")
            session.close_window(window)
            code = program.wait()
            checks.equal(code, 0, "the exit code after the close")
            output = program.output()
        said = [line for line in output.splitlines() if "VANTREL_RECORD" in line]
        # Standard error shows it on every platform; on Windows the debugger output has it as well.
        plain = [line for line in said if "OutputDebugString" not in line]
        checks.equal(len(plain), 1, f"{record}: the refusal is said once on standard error:\n{output}")
        checks.expect(all(said_part in line for line in said), f"{record}: the reason is given", said_part, said)
        if args.platform == e2e.WINE:
            checks.expect(len(said) - len(plain) == 1, f"{record}: and once in the debugger output",
                          "one OutputDebugString line", said)
    checks.expect(not os.path.exists(cases[0][0]), "no record appears in the missing folder")
    with open(data_file, "rb") as f:
        checks.expect(f.read() == weapons, "the data file is left as it was")
    checks.expect(os.path.islink(link), "the link is left as it was")


def closed_error_case(args, checks):
    """Started with standard error closed, as `2>&-` starts it: the record must not take that
    descriptor, or the ready line and every message would be written into it. The record itself
    tells when the game is ready, since nothing reaches standard error."""
    record = os.path.join(os.path.abspath(args.artifacts), "closed-stderr.txt")
    with e2e.session_from(args) as session:
        program = session.start(wrapper=["/bin/sh", "-c", 'exec "$@" 2>&-', "sh"], env={e2e.RECORD_SWITCH: record})
        recorded = e2e.SessionRecord(record)
        window = session.wait_for_window(TITLE, program=program, ready=False)
        checks.require(window is not None, f'a window titled "{TITLE}" appears', "a window",
                       f"none: waited for {session.last_wait}:\n{program.output()}")
        checks.require(recorded.wait_for_line("start") is not None, "the record shows the set-up and frames after it",
                       "start and frames", recorded.lines()[:8])
        press_and_wait(session, checks, recorded, window, "F1", frames=SETTLE_FRAMES)
        session.close_window(window)
        code = program.wait()
        checks.require(code == 0, "the close ends the session with exit code 0", 0, code)
    text = read_record(record)
    checks.expect("vantrel" not in text.replace("vantrel-session", ""), "nothing the program said is in the record",
                  "only record lines", [line for line in text.split("\n") if ":" in line][:5])
    check_replay_agrees(args, checks, record, args.platform)


CASES = {
    "record": (record_case, "a played session replays to its digest"),
    "fullscreen": (fullscreen_case, "a fullscreen session replays to its digest"),
    "kill": (kill_case, "a killed session's record keeps its frames"),
    "unwritable": (unwritable_case, "an unwritable record is reported and the game plays on"),
    "closed-stderr": (closed_error_case, "a session started with standard error closed replays to its digest"),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    e2e.add_common_arguments(parser)
    parser.add_argument("--case", choices=sorted(CASES), required=True)
    parser.add_argument("--capture", required=True, help="the Linux capture tool that replays the records")
    args = parser.parse_args()
    body, title = CASES[args.case]
    args.artifacts = args.artifacts or os.path.abspath("replay-artifacts")
    os.makedirs(args.artifacts, exist_ok=True)
    if args.case != "unwritable" and not os.access(args.capture, os.X_OK):
        return e2e.missing_tool(f"no Linux capture tool at {args.capture} to replay the record "
                                "(build the linux preset first)")
    return e2e.run_scenario(title, lambda checks: body(args, checks))


if __name__ == "__main__":
    sys.exit(main())
