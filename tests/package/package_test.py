#!/usr/bin/env python3
"""The release packages used as a player uses them. cpack makes them from the build folder; each
is unpacked into a folder of its own and its files are checked; then its game is started the way
a player starts it and must find its data: the Windows zip's battle.exe with the archive's folder
as working directory (what a double-click does), the Linux tarball's launcher and the Debian
package's launcher (unpacked into a scratch root) from an unrelated folder. Each run must show a
textured F1 flame, read the battle data from the package and end with 0 after a close request.
Also checked: the .exe files carry their icon and version record, the Debian package passes
lintian, and the tarball's capture tool draws two golden pictures from the packaged data."""

import argparse
import os
import re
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
MIN_FLAME_PIXELS = 200  # red pixels the F1 flame shows at least
LIT_LEVEL = 20  # a channel above this is a lit pixel for the texture measure
# The share of lit pixels whose right-hand neighbour has exactly their colour. Plain squares (no
# sprite found) are flat, about 0.6 of them; the sprite's glow is a gradient, about 0.05.
MAX_FLAT_SHARE = 0.25

DATA_FILES = [
    "flare.tga", "items/weapon.txt", "items/armor.txt", "moves/attack.txt", "moves/spell.txt",
    "enemies/orc/stat.txt", "enemies/orc/spell.txt", "enemies/orc/attack.txt",
]
RULE_FILES = [name for name in DATA_FILES if name.endswith(".txt")]


def under(folder, names):
    return [f"{folder}/{name}" if folder else name for name in names]


# Each archive: its name, every file it holds, where its data is, and how a player starts it:
# the program the player runs and the folder they run it in ("root": the archive's folder,
# "elsewhere": an unrelated one).
ARCHIVES = {
    "linux": {
        "archive": "vantrel-{version}-linux.tar.gz",
        "files": ["vantrel", "vantrel-fullscreen", "bin/battle", "bin/battle_fullscreen", "bin/capture",
                  "bin/datacheck", "share/doc/vantrel/README.txt"] + under("share/vantrel/data", DATA_FILES),
        "executables": ["vantrel", "vantrel-fullscreen", "bin/battle", "bin/battle_fullscreen",
                        "bin/capture", "bin/datacheck"],
        "data": "share/vantrel/data",
        "readme": "share/doc/vantrel/README.txt",
        "readme_says": ["./vantrel", "vantrel-fullscreen"],
        "start": "vantrel",
        "start_in": "elsewhere",
        "platform": e2e.SDL,
    },
    "windows": {
        "archive": "vantrel-{version}-windows.zip",
        "files": ["battle.exe", "battle_fullscreen.exe", "README.txt", "tools/datacheck.exe"] + DATA_FILES,
        "executables": [],
        "data": "",
        "readme": "README.txt",
        "readme_says": ["battle.exe", "battle_fullscreen.exe", "tools\\datacheck.exe"],
        "start": "battle.exe",
        "start_in": "root",
        "platform": e2e.WINE,
    },
}

DEB = {
    "files": ["usr/games/vantrel", "usr/games/vantrel-fullscreen", "usr/lib/games/vantrel/battle",
              "usr/lib/games/vantrel/battle_fullscreen", "usr/lib/games/vantrel/capture",
              "usr/lib/games/vantrel/datacheck", "usr/share/applications/vantrel.desktop",
              "usr/share/icons/hicolor/48x48/apps/vantrel.png", "usr/share/icons/hicolor/256x256/apps/vantrel.png",
              "usr/share/doc/vantrel/copyright", "usr/share/doc/vantrel/changelog.gz",
              "usr/share/man/man6/vantrel.6.gz", "usr/share/man/man6/vantrel-fullscreen.6.gz"]
             + under("usr/share/games/vantrel", DATA_FILES),
    "executables": ["usr/games/vantrel", "usr/games/vantrel-fullscreen", "usr/lib/games/vantrel/battle",
                    "usr/lib/games/vantrel/battle_fullscreen"],
    "data": "usr/share/games/vantrel",
    "start": "usr/games/vantrel",
    # Libraries only the binaries name: their presence shows the dependencies were computed.
    "computed_depends": ["libc6", "libsdl2-2.0-0", "libfreetype6"],
}

# The golden references the packaged capture tool must reproduce: name, capture arguments, output.
PACKAGED_CAPTURES = [
    ("battle_screen", ["--battle-screen", "{out}/battle.png"], "battle.png"),
    ("explosion", ["--script", "0.2:F3", "--frames", "0.6", "--out", "{out}"], "frame-0.600.png"),
]

# The resource types each .exe needs (Windows' numbers), and the lines of `objdump -p` that list
# a resource directory's top level, its types: offset, three blanks, the entry.
RESOURCE_TYPES = {"icon": 3, "icon group": 14, "version": 16}
_RESOURCE_TYPE_LINE = re.compile(r"^[0-9a-f]+   Entry: ID: 0x([0-9a-f]+),", re.M)


def make_packages(checks, args, work):
    """Runs cpack into work/cpack; returns the folder that holds the packages."""
    output = os.path.join(work, "cpack")
    config = os.path.join(args.build_dir, "CPackConfig.cmake")
    checks.require(os.path.isfile(config), "the build folder has a CPack configuration",
                   config, "none: the top-level CMakeLists.txt must include cmake/Packaging.cmake")
    result = subprocess.run([args.cpack, "--config", config, "-B", output], capture_output=True, text=True)
    checks.require(result.returncode == 0, "cpack makes the packages", "exit code 0",
                   f"{result.returncode}:\n{result.stdout}{result.stderr}")
    return output


def package_path(checks, folder, pattern):
    """The one package in folder whose name matches the regular expression pattern."""
    made = sorted(entry for entry in os.listdir(folder) if not entry.startswith("_"))
    matching = [name for name in made if re.fullmatch(pattern, name)]
    checks.require(len(matching) == 1, f"one package is named {pattern}", pattern, made)
    return os.path.join(folder, matching[0])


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


def files_below(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/") for name in names]
    return sorted(found)


def check_files(checks, root, expected, executables, what):
    """root holds exactly the expected files (so nothing stray ships and nothing is missing)."""
    found = files_below(root)
    checks.expect(found == sorted(expected), f"{what} holds exactly its files",
                  f"missing none and nothing more", f"missing {sorted(set(expected) - set(found))}, "
                  f"more {sorted(set(found) - set(expected))}")
    for relative in executables:
        checks.expect(os.access(os.path.join(root, relative), os.X_OK), f"{relative} is executable")


def check_archive_contents(checks, root, names, layout, top):
    checks.equal(sorted({name.split("/")[0] for name in names}), [top], "everything is in one top folder")
    check_files(checks, root, layout["files"], layout["executables"], "the archive's folder")
    with open(os.path.join(root, layout["readme"]), encoding="utf-8") as readme:
        text = readme.read()
    for phrase in layout["readme_says"]:
        checks.expect(phrase in text, f"the README says how to start {phrase}")


def check_resources(checks, objdump, root, version):
    """Each packaged .exe carries the icon Explorer shows and a version record with our name."""
    for program in ("battle.exe", "battle_fullscreen.exe"):
        path = os.path.join(root, program)
        dump = subprocess.run([objdump, "-p", path], capture_output=True, text=True)
        checks.expect(dump.returncode == 0, f"objdump reads {program}", "exit code 0", dump.returncode)
        types = sorted(int(found, 16) for found in _RESOURCE_TYPE_LINE.findall(dump.stdout))
        for what, number in RESOURCE_TYPES.items():
            checks.expect(number in types, f"{program} has the {what} resource", f"type {number}",
                          f"the types {types}")
        with open(path, "rb") as exe:
            raw = exe.read()
        for field, value in (("ProductName", "Vantrel"), ("ProductVersion", version)):
            text = f"{field}\0".encode("utf-16-le")
            checks.expect(text in raw and value.encode("utf-16-le") in raw,
                          f"{program}'s version record has {field} {value}")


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


def flat_share(shot, rect):
    """The share of rect's lit pixels whose right-hand neighbour has exactly their colour, and
    how many lit pixels there are."""
    lit = flat = 0
    for y in range(rect.y, rect.y + rect.height):
        for x in range(rect.x, rect.x + rect.width - 1):
            colour = shot.pixel(x, y)
            if max(colour) > LIT_LEVEL:
                lit += 1
                flat += shot.pixel(x + 1, y) == colour
    return (flat / lit if lit else 1.0), lit


_TRACE_CHDIR = re.compile(r'^(\d+)\s+chdir\("((?:[^"\\]|\\.)*)"\) = 0')
# Wine opens a file by its prefix's drive link, which for Z: is the root of the Unix tree.
_WINE_DRIVE_Z = re.compile(r"^.*/dosdevices/z:(?=/)")


def check_data_read(checks, trace_path, data, what):
    """The trace shows the game reading every rule file of the package's data folder: opened by
    a path inside it, or by a relative path after the launcher changed into it."""
    with open(trace_path, encoding="utf-8", errors="replace") as trace:
        text = trace.read()
    folders = [os.path.realpath(match.group(2)) for match in map(_TRACE_CHDIR.match, text.splitlines()) if match]
    in_data = os.path.realpath(data) in folders
    opened = {_WINE_DRIVE_Z.sub("", call.target) for call in e2e.parse_trace(text)
              if call.result is not None and call.result >= 0}
    for relative in RULE_FILES:
        found = any(os.path.realpath(target) == os.path.realpath(os.path.join(data, relative))
                    if os.path.isabs(target) else (in_data and target == relative) for target in opened)
        checks.expect(found, f"{what}: the game reads {relative} from the package ({trace_path})")


def check_player_start(checks, args, program, start_in, data, platform, work, what):
    """Starts program in start_in as a player would, traced: its window, a textured F1 flame,
    the package's battle data read, and exit code 0 after a close request."""
    trace = os.path.join(work, "trace.txt")
    os.makedirs(work, exist_ok=True)
    with e2e.Session(platform, program, start_in, artifacts=work, runner=args.runner,
                     display_base=args.display_base) as session:
        running = session.start(wrapper=["strace", "-f", "--seccomp-bpf", "-qq", "-e", "trace=openat,chdir", "-o", trace])
        window = session.wait_for_window(TITLE, timeout=60 if session.slow else 20, program=running)
        checks.require(window is not None, f"{what}: a window opens", "a window",
                       f"none (exit code {running.process.poll()}):\n{running.output()}")
        client = session.client_area(window)
        time.sleep(SETTLE)
        checks.black(session.screenshot("started"), client, f"{what}: the first frames are black")
        # The flame burns for 2 s and its particles live 2 s, so it is still there after SETTLE.
        session.press(window, "F1")
        time.sleep(SETTLE)
        shot = session.screenshot("after-F1")
        red = shot.count(client, e2e.reddish)
        checks.expect(red > MIN_FLAME_PIXELS, f"{what}: F1 shows the flame ({shot.path})",
                      f"over {MIN_FLAME_PIXELS} red pixels", red)
        share, lit = flat_share(shot, client)
        checks.expect(share < MAX_FLAT_SHARE, f"{what}: the flame is drawn with the sprite, not as plain squares",
                      f"under {MAX_FLAT_SHARE} of {lit} lit pixels as flat as their neighbour", round(share, 3))
        session.close_window(window)
        code = running.wait(30 if session.slow else 10)
        checks.equal(code, 0, f"{what}: the exit code after a close request")
    check_data_read(checks, trace, data, what)


def check_archive(checks, args, packages, work):
    layout = ARCHIVES[args.system]
    archive = package_path(checks, packages, re.escape(layout["archive"].format(version=args.version)))
    unpacked = os.path.join(work, "unpacked")
    names = unpack(checks, archive, unpacked)
    top = f"vantrel-{args.version}-{args.system}"
    root = os.path.join(unpacked, top)
    check_archive_contents(checks, root, names, layout, top)
    if args.system == "windows":
        check_resources(checks, args.objdump, root, args.version)
        # As its README says: from a prompt in the game's folder.
        datacheck = subprocess.run([*args.runner, os.path.join(root, "tools", "datacheck.exe")], cwd=root,
                                   capture_output=True, text=True, timeout=120)
        checks.equal(datacheck.returncode, 0, "tools\\datacheck.exe finds the packaged data clean")
    else:
        check_packaged_tools(checks, args, root, layout, work)
    program = os.path.join(root, layout["start"])
    what = f"{layout['start']} of the {args.system} archive"
    if layout["start_in"] == "root":
        start_in = root
    else:
        # Through a link in the unrelated folder, as a player's ~/bin would hold it: the launcher
        # must find the package by where it really is, not by the name it was called by.
        start_in = os.path.join(work, "elsewhere")
        os.makedirs(start_in, exist_ok=True)
        link = os.path.join(start_in, layout["start"])
        os.symlink(program, link)
        program, what = link, f"{what}, through a link in another folder"
    check_player_start(checks, args, program, start_in, os.path.join(root, layout["data"]), layout["platform"],
                       os.path.join(work, "archive-run"), what)


def check_deb(checks, args, packages, work):
    deb = package_path(checks, packages, re.escape(f"vantrel_{args.version}_") + r"[a-z0-9]+\.deb")
    lint = subprocess.run(["lintian", "--fail-on", "error", deb], capture_output=True, text=True)
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    checks.expect(lint.returncode == 0 and not errors, "lintian reports no error on the Debian package",
                  "exit code 0, no E: line", f"{lint.returncode}: {errors or lint.stderr.strip()}")
    fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Section", "Depends"],
                            capture_output=True, text=True, check=True).stdout
    checks.expect("Section: games" in fields, "the Debian package is in the games section", "Section: games", fields)
    depends = re.search(r"^Depends: (.*)$", fields, re.M)
    names = {re.split(r"[ (]", part.strip())[0] for part in depends.group(1).split(",")} if depends else set()
    checks.expect(set(DEB["computed_depends"]) <= names, "its dependencies were computed from the binaries",
                  DEB["computed_depends"], sorted(names))
    root = os.path.join(work, "debroot")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    check_files(checks, root, DEB["files"], DEB["executables"], "the Debian package")
    with open(os.path.join(root, "usr/share/applications/vantrel.desktop"), encoding="utf-8") as entry:
        desktop = entry.read()
    for line in ("Exec=vantrel", "Icon=vantrel", "Type=Application"):
        checks.expect(re.search(f"^{re.escape(line)}$", desktop, re.M) is not None,
                      f"the desktop entry has {line}")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    check_player_start(checks, args, os.path.join(root, DEB["start"]), elsewhere, os.path.join(root, DEB["data"]),
                       e2e.SDL, os.path.join(work, "deb-run"), "the Debian package's launcher")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--system", choices=sorted(ARCHIVES), required=True)
    parser.add_argument("--build-dir", required=True, help="the configured and built build folder")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--version", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work", required=True, help="scratch folder, emptied first")
    parser.add_argument("--runner", action="append", default=[],
                        help="the command that runs a Windows program, one word per --runner")
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump", help="reads the .exe resources")
    parser.add_argument("--display-base", type=int)
    args = parser.parse_args()

    def scenario(checks):
        shutil.rmtree(args.work, ignore_errors=True)
        os.makedirs(args.work)
        packages = make_packages(checks, args, args.work)
        check_archive(checks, args, packages, args.work)
        if args.system == "linux":
            check_deb(checks, args, packages, args.work)

    return e2e.run_scenario(f"the {args.system} packages", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
