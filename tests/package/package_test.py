#!/usr/bin/env python3
"""A release package from archive to a clean close: cpack makes it from the build folder, it is
unpacked into a folder of its own, its files are checked, and its battle program is started in
the package's data folder, shown a key and closed. The Linux package's capture tool also draws
two pictures from the packaged data, which must match the golden-image references."""

import argparse
import os
import shutil
import subprocess
import sys
import tarfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import vantrel_e2e as e2e  # noqa: E402  (the path above is where it lives)

TITLE = "Vantrel"
SETTLE = 1.0  # seconds for frames to follow a start or a key
CHANNEL_TOLERANCE = 8  # as the golden-image tests: a channel difference taken as rounding
ALLOWED_PIXELS = 120  # pixels out of tolerance that still match

DATA_FILES = [
    "flare.tga", "items/weapon.txt", "items/armor.txt", "moves/attack.txt", "moves/spell.txt",
    "enemies/orc/stat.txt", "enemies/orc/spell.txt", "enemies/orc/attack.txt",
]

LAYOUTS = {
    "linux": {
        "archive": "vantrel-{version}-linux.tar.gz",
        "programs": ["bin/battle", "bin/battle_fullscreen", "bin/capture", "bin/datacheck"],
        "also_allowed": [],
        "top_entries": ["bin", "share"],
        "battle": "bin/battle",
        "data": "share/vantrel/data",
        "readme": "share/doc/vantrel/README.txt",
        "platform": e2e.SDL,
    },
    "windows": {
        "archive": "vantrel-{version}-windows.zip",
        "programs": ["bin/battle.exe", "bin/battle_fullscreen.exe"],
        # The data checker has an install rule of its own on every platform.
        "also_allowed": ["bin/datacheck.exe"],
        "top_entries": ["README.txt", "bin", "data"],
        "battle": "bin/battle.exe",
        "data": "data",
        "readme": "README.txt",
        "platform": e2e.WINE,
    },
}

# The golden references the packaged capture tool must reproduce: name, capture arguments, output.
PACKAGED_CAPTURES = [
    ("battle_screen", ["--battle-screen", "{out}/battle.png"], "battle.png"),
    ("explosion", ["--script", "0.2:F3", "--frames", "0.6", "--out", "{out}"], "frame-0.600.png"),
]


def make_package(checks, args, layout, work):
    """Runs cpack into work/cpack; returns the archive's path."""
    output = os.path.join(work, "cpack")
    config = os.path.join(args.build_dir, "CPackConfig.cmake")
    checks.require(os.path.isfile(config), "the build folder has a CPack configuration",
                   config, "none: the top-level CMakeLists.txt must include cmake/Packaging.cmake")
    result = subprocess.run([args.cpack, "--config", config, "-B", output],
                            capture_output=True, text=True)
    checks.require(result.returncode == 0, "cpack makes the package", "exit code 0",
                   f"{result.returncode}:\n{result.stdout}{result.stderr}")
    archive = os.path.join(output, layout["archive"].format(version=args.version))
    made = sorted(name for name in os.listdir(output) if not name.startswith("_"))
    checks.require(os.path.isfile(archive), f"the package is named {os.path.basename(archive)}",
                   os.path.basename(archive), made)
    return archive


def unpack(checks, archive, target):
    """Unpacks into target; returns the member names. Members that would land outside are refused."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as package:
            names = package.namelist()
            checks.require(all(safe_member(name) for name in names), "every member stays inside the folder")
            package.extractall(target)
    else:
        with tarfile.open(archive) as package:
            names = package.getnames()
            checks.require(all(safe_member(name) for name in names), "every member stays inside the folder")
            if hasattr(tarfile, "data_filter"):
                package.extractall(target, filter="data")
            else:
                # Interpreters without extraction filters (Debian 12's 3.11.2) would follow links
                # and make devices, so the package may hold plain files and folders only.
                checks.require(all(member.isfile() or member.isdir() for member in package.getmembers()),
                               "every member is a plain file or folder")
                package.extractall(target)
    return [name.rstrip("/") for name in names]


def safe_member(name):
    parts = name.replace("\\", "/").split("/")
    return not name.startswith(("/", "\\")) and ".." not in parts


def check_contents(checks, root, names, layout, top):
    checks.equal(sorted({name.split("/")[0] for name in names}), [top], "everything is in one top folder")
    checks.equal(sorted(os.listdir(root)), layout["top_entries"], "the top folder holds just these")
    for relative in layout["programs"] + [layout["readme"]]:
        checks.expect(os.path.isfile(os.path.join(root, relative)), f"the package holds {relative}")
    programs = sorted(f"bin/{name}" for name in os.listdir(os.path.join(root, "bin")))
    checks.equal([p for p in programs if p not in layout["programs"] + layout["also_allowed"]], [],
                 "bin/ holds no other files")
    for relative in DATA_FILES:
        checks.expect(os.path.isfile(os.path.join(root, layout["data"], relative)),
                      f"the package holds {layout['data']}/{relative}")
    stray = [name for name in names if name.startswith(f"{top}/{layout['data']}/")
             and os.path.isfile(os.path.join(os.path.dirname(root), name))
             and not name.endswith((".txt", ".tga"))]
    checks.equal(stray, [], "the data folder holds only data files")
    if layout["platform"] == e2e.SDL:
        for relative in layout["programs"]:
            checks.expect(os.access(os.path.join(root, relative), os.X_OK), f"{relative} is executable")
    with open(os.path.join(root, layout["readme"]), encoding="utf-8") as readme:
        text = readme.read()
    checks.expect(layout["data"].replace("/", "\\" if layout["platform"] == e2e.WINE else "/") in text
                  or "cd data" in text, "the README says where the data folder is")


def read_png(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    return e2e.parse_ppm(ppm)


def differing_pixels(actual, reference):
    """Pixels whose channels differ by more than the tolerance, or None for different sizes."""
    (width, height, a), (ref_width, ref_height, b) = actual, reference
    if (width, height) != (ref_width, ref_height):
        return None
    count = 0
    for i in range(0, len(a), 3):
        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > CHANNEL_TOLERANCE:
            count += 1
    return count


def check_packaged_tools(checks, args, root, layout, work):
    """The packaged datacheck and capture, run from the packaged data folder as the README says."""
    data = os.path.join(root, layout["data"])
    datacheck = subprocess.run([os.path.join(root, "bin/datacheck")], cwd=data, capture_output=True, text=True)
    checks.equal(datacheck.returncode, 0, "datacheck finds the packaged data clean")
    references = os.path.join(args.source_dir, "tests", "fixtures", "golden")
    for name, template, produced in PACKAGED_CAPTURES:
        out = os.path.join(work, "captures", name)
        os.makedirs(out, exist_ok=True)
        command = [os.path.join(root, "bin/capture"), "--seed", "7"] + [part.format(out=out) for part in template]
        run = subprocess.run(command, cwd=data, capture_output=True, text=True)
        if not checks.expect(run.returncode == 0, f"the packaged capture draws {name}", "exit code 0",
                             f"{run.returncode}: {run.stdout}{run.stderr}"):
            continue
        difference = differing_pixels(read_png(os.path.join(out, produced)),
                                      read_png(os.path.join(references, f"{name}.png")))
        checks.expect(difference is not None and difference <= ALLOWED_PIXELS,
                      f"{name} from the package matches its golden reference ({out})",
                      f"at most {ALLOWED_PIXELS} pixels off by more than {CHANNEL_TOLERANCE}",
                      "another size" if difference is None else f"{difference}")


def check_battle_runs(checks, args, root, layout, work):
    """Starts the packaged battle in the packaged data folder: a window, frames that answer F1,
    and exit code 0 after a close request."""
    with e2e.Session(layout["platform"], os.path.join(root, layout["battle"]), os.path.join(root, layout["data"]),
                     artifacts=os.path.join(work, "session"), runner=args.runner,
                     display_base=args.display_base) as session:
        program = session.start()
        window = session.wait_for_window(TITLE, program=program)
        checks.require(window is not None, "the packaged battle opens its window", "a window",
                       f"none (exit code {program.process.poll()}):\n{program.output()}")
        client = session.client_area(window)
        time.sleep(SETTLE)
        checks.black(session.screenshot("started"), client, "its first frames are black")
        # The flame burns for 2 s and its particles live 2 s, so it is still there after SETTLE.
        session.press(window, "F1")
        time.sleep(SETTLE)
        shot = session.screenshot("after-F1")
        lit = shot.count(client, e2e.reddish)
        checks.expect(lit > 200, f"its frames show the F1 flame ({shot.path})", "over 200 red pixels", lit)
        session.close_window(window)
        code = program.wait(30 if session.slow else 10)
        checks.equal(code, 0, "the exit code after a close request")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--system", choices=sorted(LAYOUTS), required=True)
    parser.add_argument("--build-dir", required=True, help="the configured and built build folder")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--version", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work", required=True, help="scratch folder, emptied first")
    parser.add_argument("--runner", action="append", default=[],
                        help="the command that runs a Windows program, one word per --runner")
    parser.add_argument("--display-base", type=int)
    args = parser.parse_args()
    layout = LAYOUTS[args.system]

    def scenario(checks):
        shutil.rmtree(args.work, ignore_errors=True)
        os.makedirs(args.work)
        archive = make_package(checks, args, layout, args.work)
        unpacked = os.path.join(args.work, "unpacked")
        names = unpack(checks, archive, unpacked)
        top = f"vantrel-{args.version}-{args.system}"
        root = os.path.join(unpacked, top)
        check_contents(checks, root, names, layout, top)
        if args.system == "linux":
            check_packaged_tools(checks, args, root, layout, args.work)
        check_battle_runs(checks, args, root, layout, args.work)

    return e2e.run_scenario(f"the {args.system} package", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
