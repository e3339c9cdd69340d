#!/usr/bin/env python3
"""Hostile data folders, each a copy of the game's data with one file spoiled: a named pipe or
/dev/zero where a file belongs, a sprite whose header declares 16384 x 16384 pixels on a sparse
file, a valid weapon list past the size limit, a move list of names no catalog holds. Against
each one the windowed program opens its window and ends with 0 on a close request (or on
SIGHUP), capture draws and ends with 0, and datacheck reports the file and ends with 1, and none
leaves a process behind. The close is sent only once the program says its first frame after the
set-up is presented: the set-up reads every file, slowly at the limits under the sanitizers.

The folders whose files are filled to the size limit (most-memory, unknown-moves) take their
shortest records by default, the most records a file can hold. With --padded-records each record
is padded with blanks to PADDED_RECORD bytes instead: every file still ends exactly at the limit,
and reads the same records, at an eighth of their number or less. The sanitizer build, whose cost
is per record and which has no resident-size check to make, runs them so."""

import argparse
import os
import re
import shutil
import signal
import tempfile
import time

import vantrel_e2e as e2e

TITLE = "Vantrel"
HUGE_SIDE = 16384  # pixels a side of the sparse sprite
DATA_LIMIT = 4 * 1024 * 1024  # bytes of a data file the programs read
HUGE_LIST_BYTES = DATA_LIMIT + 2 * 1024 * 1024  # the valid list's size: past the limit, still cheap to write
RESIDENT_LIMIT = 400 * 1024  # KiB the windowed program may hold at its peak
PADDED_RECORD = 64  # bytes of a record with its blanks and line break under --padded-records; divides DATA_LIMIT


def make_fifo(folder, relative):
    path = os.path.join(folder, relative)
    os.remove(path)
    os.mkfifo(path)


def link_to_zero(folder, relative):
    path = os.path.join(folder, relative)
    os.remove(path)
    os.symlink("/dev/zero", path)


def sparse_sprite(folder, relative):
    """A header that declares HUGE_SIDE x HUGE_SIDE x 32 bits and a file as long as those pixels
    need, which takes no disk space."""
    path = os.path.join(folder, relative)
    header = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    HUGE_SIDE & 0xff, HUGE_SIDE >> 8, HUGE_SIDE & 0xff, HUGE_SIDE >> 8, 32, 8])
    with open(path, "wb") as f:
        f.write(header)
        f.truncate(len(header) + HUGE_SIDE * HUGE_SIDE * 4)


def huge_list(folder, relative):
    """The game's weapons, then distinct valid records until the file passes the limit."""
    path = os.path.join(folder, relative)
    with open(path, "rb") as f:
        start = f.read()
    lines = []
    size = len(start)
    number = 0
    while size <= HUGE_LIST_BYTES:
        line = f"Blade{number} 1.0 0.5 {number % 100}\n"
        lines.append(line)
        size += len(line)
        number += 1
    with open(path, "wb") as f:
        f.write(start)
        f.write("".join(lines).encode())


def fill_to_limit(path, record, padded):
    """Writes the record (its line break included) as many times as the size limit holds: as it
    is, or padded with blanks before its line break to PADDED_RECORD bytes, which ends the file
    exactly at the limit."""
    if padded:
        record = record[:-1] + b" " * (PADDED_RECORD - len(record)) + b"\n"
    with open(path, "wb") as f:
        f.write(record * (DATA_LIMIT // len(record)))


def unknown_moves(folder, relative, padded=False):
    """A spell catalog and an enemy spell list both at the size limit, no listed name in the
    catalog: every name is looked up in vain among the catalog's records (half a million of
    them in the shortest records)."""
    fill_to_limit(os.path.join(folder, "moves/spell.txt"), b"a 1 1 1 1\n", padded)
    fill_to_limit(os.path.join(folder, relative), b"b\n", padded)


def most_memory(folder, relative, padded=False):
    """What makes the game hold the most: every data file at the size limit in its shortest
    records, each one kept, every move name found, and a valid sprite of the largest size."""
    shortest = {"items/weapon.txt": b"a 1 1 1\n", "items/armor.txt": b"a 1 1 1\n", "moves/attack.txt": b"a 1 1 1\n",
                "moves/spell.txt": b"a 1 1 1 1\n", "enemies/orc/spell.txt": b"a\n", "enemies/orc/attack.txt": b"a\n"}
    for name, record in shortest.items():
        fill_to_limit(os.path.join(folder, name), record, padded)
    side = 1024  # the largest sprite loaded
    with open(os.path.join(folder, relative), "wb") as f:
        f.write(bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, side & 0xff, side >> 8, side & 0xff, side >> 8, 32, 8]))
        f.write(bytes(range(256)) * (side * side * 4 // 256))


# Wine shows a Windows program no named pipe or device: such a file is simply not there.
UNDER_WINE_MISSING = r"^{}: is missing"

# name: (how the folder is spoiled, the file spoiled, what datacheck must say about it, and
# whether under Wine it must say instead that the file is missing).
FOLDERS = {
    "fifo-sprite": (make_fifo, "flare.tga", r"^flare\.tga: is a named pipe \(FIFO\), not a regular file", True),
    "zero-sprite": (link_to_zero, "flare.tga", r"^flare\.tga: is a device, not a regular file", True),
    "huge-sprite": (sparse_sprite, "flare.tga",
                    r"^flare\.tga: refused: 16384 x 16384 pixels is past the 1024 pixels a side", False),
    "fifo-weapons": (make_fifo, "items/weapon.txt",
                     r"^items/weapon\.txt: is a named pipe \(FIFO\), not a regular file, so no weapon is loaded", True),
    "fifo-enemy-moves": (make_fifo, "enemies/orc/attack.txt",
                         r"^enemies/orc/attack\.txt: is a named pipe \(FIFO\), not a regular file", True),
    "zero-weapons": (link_to_zero, "items/weapon.txt", r"^items/weapon\.txt: is a device, not a regular file", True),
    "huge-list": (huge_list, "items/weapon.txt", r"^items/weapon\.txt: is too large \(\d+ bytes\)", False),
    "most-memory": (most_memory, "flare.tga", r"^flare\.tga: 1024 x 1024 pixels is larger than 512 a side", False),
    "unknown-moves": (unknown_moves, "enemies/orc/spell.txt",
                      r"^enemies/orc/spell\.txt: \d+ more problems like those above, not listed", False),
}


def group_gone(program):
    """Whether nothing of the program's process group is left, waited for a moment."""
    def gone():
        try:
            os.killpg(program.process.pid, 0)
        except ProcessLookupError:
            return True
        return False
    return e2e.poll(gone, e2e.GONE_LIMIT) is not None


def peak_resident_kib(pid):
    """The process's peak resident size in KiB, or None when it cannot be read."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def check_battle(session, checks, hang_up, check_resident):
    """The window appears, and a close request (or SIGHUP) ends the program with 0."""
    program = session.start()
    window = session.wait_for_window(TITLE, program=program)
    checks.require(window is not None, "the window appears and presents its first frame after the set-up",
                   "a ready window", f"none: waited for {session.last_wait} (exit code {program.process.poll()}):"
                   f"\n{program.output()}")
    if check_resident:
        # Read once the program is ready: its set-up, which reads every file, is over by then.
        peak = peak_resident_kib(program.process.pid)
        checks.expect(peak is not None and peak < RESIDENT_LIMIT,
                      f"the windowed program stays below 400 MiB resident (peak {peak} KiB)",
                      f"below {RESIDENT_LIMIT} KiB", f"{peak} KiB")
    if hang_up:
        os.kill(program.process.pid, signal.SIGHUP)
    else:
        session.close_window(window)
    code = program.wait()
    checks.equal(code, 0, "the exit code after " + ("SIGHUP" if hang_up else "the close request")
                 + f" (None: still running after {e2e.limit(e2e.EXIT_LIMIT):.0f} s)")
    checks.expect(group_gone(program), "no process of the program is left", "none", "some still running")


def run_tool(session, checks, name, command, expected_code, expected_output=None):
    """Runs a tool to its end in a group of its own and checks its exit code and output."""
    program = e2e.Program(command, session.data_dir, session.env(), os.path.join(session.artifacts, name))
    session.programs.append(program)
    started = time.monotonic()
    code = program.wait(e2e.TOOL_LIMIT)
    took = time.monotonic() - started
    output = program.output()
    checks.equal(code, expected_code, f"{name} ends with {expected_code} (took {took:.1f} s; None: still running "
                 f"after {e2e.limit(e2e.TOOL_LIMIT):.0f} s); its output:\n{output[:2000]}")
    if expected_output is not None:
        checks.expect(re.search(expected_output, output, re.MULTILINE) is not None,
                      f"{name} prints the expected message", expected_output, output[:2000])
    checks.expect(group_gone(program), f"no process of {name} is left", "none", "some still running")


def tool_command(session, program, *arguments):
    return [program, *arguments] if session.platform == e2e.SDL else [*session.runner, program, *arguments]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    e2e.add_common_arguments(parser)
    parser.add_argument("--case", choices=sorted(FOLDERS), required=True)
    parser.add_argument("--datacheck", required=True, help="the datacheck program")
    parser.add_argument("--capture", help="the capture program (Linux builds only)")
    parser.add_argument("--check-resident", action="store_true",
                        help="check the windowed program's peak resident size (a native build without sanitizers)")
    parser.add_argument("--hang-up", action="store_true",
                        help="end the window with SIGHUP, not a close request (Linux programs only)")
    parser.add_argument("--padded-records", action="store_true",
                        help=f"fill the files at the size limit with records of {PADDED_RECORD} bytes (most-memory, "
                        "unknown-moves)")
    args = parser.parse_args()
    spoil, relative, datacheck_says, missing_under_wine = FOLDERS[args.case]
    if missing_under_wine and args.platform == e2e.WINE:
        datacheck_says = UNDER_WINE_MISSING.format(re.escape(relative))

    def scenario(checks):
        with tempfile.TemporaryDirectory(prefix="vantrel-hostile-") as scratch:
            folder = os.path.join(scratch, "data")
            shutil.copytree(args.data, folder)
            if spoil in (most_memory, unknown_moves):
                spoil(folder, relative, args.padded_records)
            else:
                spoil(folder, relative)
            args.data = folder
            with e2e.session_from(args) as session:
                check_battle(session, checks, args.hang_up, args.check_resident)
                run_tool(session, checks, "datacheck", tool_command(session, os.path.abspath(args.datacheck), folder),
                         1, datacheck_says)
                if args.capture:
                    out = os.path.join(scratch, "out")
                    capture = os.path.abspath(args.capture)
                    run_tool(session, checks, "capture-help", [capture, "--help"], 0, r"^usage: capture")
                    run_tool(session, checks, "capture",
                             [capture, "--data", folder, "--script", "0.1:F1 0.1:F3", "--frames", "0.5",
                              "--out", out, "--battle-screen", os.path.join(out, "battle.png")], 0)
                    for name in ("frame-0.500.png", "battle.png"):
                        checks.expect(os.path.isfile(os.path.join(out, name)), f"capture wrote {name}", "the file",
                                      "nothing")

    return e2e.run_scenario(f"hostile data folder {args.case}", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
