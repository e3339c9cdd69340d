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
import contextlib
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import vantrel_e2e as e2e  # noqa: E402  (the path above is where it lives)

TITLE = "Vantrel"
CHANNEL_TOLERANCE = 8  # as the golden-image tests: a channel difference taken as rounding
ALLOWED_PIXELS = 120  # pixels out of tolerance that still match
MIN_FLAME_PIXELS = 200  # red pixels the F1 flame shows at least
LIT_LEVEL = 20  # a channel above this is a lit pixel for the texture measure
# The share of lit pixels whose right-hand neighbour has exactly their colour. Plain squares (no
# sprite found) are flat, about 0.6 of them; the sprite's glow is a gradient, about 0.05.
MAX_FLAT_SHARE = 0.25
FLAME_REPEAT = 0.25  # seconds between the repeats of the held F1, well inside its 2 s burn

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
                  "bin/datacheck", "share/doc/vantrel/README.txt", "share/doc/vantrel/LICENSE",
                  "share/doc/vantrel/THIRD-PARTY-NOTICES"] + under("share/vantrel/data", DATA_FILES),
        "executables": ["vantrel", "vantrel-fullscreen", "bin/battle", "bin/battle_fullscreen",
                        "bin/capture", "bin/datacheck"],
        "data": "share/vantrel/data",
        "readme": "share/doc/vantrel/README.txt",
        "readme_says": ["./vantrel", "vantrel-fullscreen"],
        "licence": "share/doc/vantrel/LICENSE",
        "notices": "share/doc/vantrel/THIRD-PARTY-NOTICES",
        "notice_says": [],
        "start": "vantrel",
        "start_in": "elsewhere",
        "platform": e2e.SDL,
    },
    "windows": {
        "archive": "vantrel-{version}-windows.zip",
        "files": ["battle.exe", "battle_fullscreen.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt",
                  "tools/datacheck.exe"] + DATA_FILES,
        "executables": [],
        "data": "",
        "readme": "README.txt",
        "readme_says": ["battle.exe", "battle_fullscreen.exe", "tools\\datacheck.exe"],
        "licence": "LICENSE.txt",
        "notices": "THIRD-PARTY-NOTICES.txt",
        # What the static link brings in (see the link map): the MinGW-w64 runtime with gdtoa,
        # winpthreads, libstdc++ and libgcc under the runtime exception.
        "notice_says": ["MinGW-w64 runtime", "winpthreads", "Lucent Technologies", "libstdc++", "libgcc",
                        "GCC RUNTIME LIBRARY EXCEPTION", "Zope Public License", "Lockless Inc."],
        "start": "battle.exe",
        "start_in": "root",
        "platform": e2e.WINE,
    },
}

ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]  # pixels: the hicolor sizes a desktop asks for

DEB = {
    "files": ["usr/games/vantrel", "usr/games/vantrel-fullscreen", "usr/lib/games/vantrel/battle",
              "usr/lib/games/vantrel/battle_fullscreen", "usr/share/applications/vantrel.desktop",
              "usr/share/doc/vantrel/copyright", "usr/share/doc/vantrel/changelog.gz",
              "usr/share/doc/vantrel/THIRD-PARTY-NOTICES",
              "usr/share/man/man6/vantrel.6.gz", "usr/share/man/man6/vantrel-fullscreen.6.gz"]
             + [f"usr/share/icons/hicolor/{size}x{size}/apps/vantrel.png" for size in ICON_SIZES]
             + under("usr/share/games/vantrel", DATA_FILES),
    "executables": ["usr/games/vantrel", "usr/games/vantrel-fullscreen", "usr/lib/games/vantrel/battle",
                    "usr/lib/games/vantrel/battle_fullscreen"],
    "data": "usr/share/games/vantrel",
    "start": "usr/games/vantrel",
    # Libraries only the binaries name: their presence shows the dependencies were computed.
    "computed_depends": ["libc6", "libsdl2-2.0-0", "libfreetype6"],
    # Libraries only the tools need, which a player must not be made to install.
    "tools_only": ["libegl1", "libgif7", "libpng16-16"],
}

DEB_TOOLS = {
    "files": ["usr/bin/vantrel-capture", "usr/bin/vantrel-datacheck", "usr/share/man/man1/vantrel-capture.1.gz",
              "usr/share/man/man1/vantrel-datacheck.1.gz", "usr/share/doc/vantrel-tools/copyright",
              "usr/share/doc/vantrel-tools/changelog.gz", "usr/share/doc/vantrel-tools/THIRD-PARTY-NOTICES",
              "usr/share/lintian/overrides/vantrel-tools"],
    "executables": ["usr/bin/vantrel-capture", "usr/bin/vantrel-datacheck"],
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


# What the static link may bring into the Windows programs, and the phrase its notice must hold
# (None: nothing to name, ours or a DLL's import stubs, whose DLL the imports check covers). Each
# linked archive member takes the first row whose archive and member patterns it matches; the
# members that carry a licence of their own come before their archive's row. A member that no
# row covers fails the test until its notice is written and a row names it.
LINKED_NOTICES = [
    (r"libvantrel_\w+\.a", r".*", None),
    (r"lib\w+\.a", r"lib\w+?(s\d+|h|t)\.o", None),
    (r"libstdc\+\+\.a", r"floating_from_chars\.o", "fast_float"),
    (r"libstdc\+\+\.a", r"floating_to_chars\.o", "Ryu"),
    (r"libstdc\+\+\.a", r".*", "libstdc++"),
    (r"libgcc(_eh)?\.a", r".*", "libgcc"),
    (r"libmingwex\.a", r"lib64_libmingwex_a-(dmisc|gdtoa|gethex|gmisc|hd_init|hexnan|misc|qnan|smisc|strtod\w*|"
     r"strtof|strtopx|sum|ulp|g_\w+|g__fmt)\.o", "Lucent Technologies"),
    (r"libmingw32\.a|libmingwex\.a|libmsvcrt\.a", r".*", "MinGW-w64 runtime"),
    (r"libpthread\.a", r".*", "winpthreads"),
]
# An archive member the linker took, at the start of a line of the map's first section.
_MAP_MEMBER = re.compile(r"^\S*?([^/\s]+\.a)\(([^)]+)\)", re.M)
WINDOWS_PROGRAMS = {"battle.exe": "battle", "battle_fullscreen.exe": "battle_fullscreen",
                    "tools/datacheck.exe": "datacheck"}  # packaged program: its link map's name


def linked_members(map_text):
    """The (archive, member) pairs a GNU ld link map says were linked."""
    first_section = map_text.split("\nDiscarded input sections", 1)[0]
    return sorted(set(_MAP_MEMBER.findall(first_section)))


def check_linked_notices(checks, args, notice):
    """Every archive member linked into a packaged program is covered by a row of LINKED_NOTICES,
    and the notices hold that row's phrase."""
    for program, name in WINDOWS_PROGRAMS.items():
        path = os.path.join(args.build_dir, "package", "link-maps", f"{name}.map")
        if not checks.expect(os.path.isfile(path), f"the build kept {program}'s link map", path, "none"):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            members = linked_members(f.read())
        checks.expect(any(archive == "libstdc++.a" for archive, _ in members),
                      f"{program}'s link map lists the archive members linked in", "libstdc++.a members", members[:5])
        wanted, uncovered = {}, []
        for archive, member in members:
            row = next((phrase for archive_pattern, member_pattern, phrase in LINKED_NOTICES
                        if re.fullmatch(archive_pattern, archive) and re.fullmatch(member_pattern, member)), False)
            if row is False:
                uncovered.append(f"{archive}({member})")
            elif row:
                wanted.setdefault(row, f"{archive}({member})")
        checks.expect(not uncovered, f"every archive member {program} links is one a notice covers",
                      "each in a row of LINKED_NOTICES", f"{uncovered}: write their notice and name them there")
        for phrase, member in sorted(wanted.items()):
            checks.expect(phrase in notice, f"the notices name {phrase}, which {program} links ({member})",
                          phrase, "not named")


def make_packages(checks, args, work):
    """Runs cpack into work/cpack; returns the folder that holds the packages."""
    output = os.path.join(work, "cpack")
    config = os.path.join(args.build_dir, "CPackConfig.cmake")
    checks.require(os.path.isfile(config), "the build folder has a CPack configuration",
                   config, "none: the top-level CMakeLists.txt must include cmake/Packaging.cmake")
    # Under a group-writable umask, as some distributors build: the packages' modes must not follow it.
    result = subprocess.run([args.cpack, "--config", config, "-B", output], capture_output=True, text=True,
                            preexec_fn=lambda: os.umask(0o002))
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


def check_licence_and_notices(checks, args, root, layout, binaries, named):
    """The package's LICENSE is the repository's, and its notice file names every library the
    binaries import (named(binary) lists them) and what the build links in statically."""
    with open(os.path.join(args.source_dir, "LICENSE"), encoding="utf-8") as source:
        licence = source.read()
    with open(os.path.join(root, layout["licence"]), encoding="utf-8", newline="") as packaged:
        text = packaged.read()
    checks.equal(text.replace("\r\n", "\n"), licence, f"{layout['licence']} is the zlib licence of the repository")
    with open(os.path.join(root, layout["notices"]), encoding="utf-8") as notices:
        notice = notices.read()
    for binary in binaries:
        for library in named(os.path.join(root, binary)):
            checks.expect(library.lower() in notice.lower(), f"the notices name {library}, which {binary} links",
                          library, "not named")
    for phrase in layout["notice_says"]:
        checks.expect(phrase in notice, f"the notices name {phrase}")
    return notice


def imported_dlls(objdump):
    return lambda path: re.findall(r"DLL Name: (\S+?)\.dll", subprocess.run(
        [objdump, "-p", path], capture_output=True, text=True, check=True).stdout, re.I)


def needed_libraries(path):
    return re.findall(r"^\s*NEEDED\s+(\S+)", subprocess.run(["objdump", "-p", path], capture_output=True,
                                                                text=True, check=True).stdout, re.M)


# What an application manifest must say: Windows 7, 8, 8.1 and 10/11 supported, common controls 6,
# and the DPI setting (unaware: Windows scales the fixed 800 x 600 stage).
MANIFEST_SAYS = [
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"', "<dpiAware", ">unaware</dpiAwareness>",
]
WRESTOOL_TYPES = {"icon": "3", "icon group": "14", "version": "16", "manifest": "24"}


def check_wrestool(checks, root):
    """Each packaged .exe, read with wrestool: icon, version record with company and copyright,
    and the application manifest."""
    for program in ("battle.exe", "battle_fullscreen.exe", "tools/datacheck.exe"):
        path = os.path.join(root, program)
        listing = subprocess.run(["wrestool", "-l", path], capture_output=True, text=True)
        types = set(re.findall(r"--type=(\d+)", listing.stdout))
        for what, number in WRESTOOL_TYPES.items():
            checks.expect(number in types, f"wrestool finds {program}'s {what}", f"type {number}", sorted(types))
        version = subprocess.run(["wrestool", "-x", "--raw", "-t", "16", path], capture_output=True).stdout
        for field, value in (("CompanyName", "The Vantrel developers"),
                             ("LegalCopyright", "Copyright (c) 2026 the Vantrel developers")):
            checks.expect(f"{field}\0".encode("utf-16-le") in version and value.encode("utf-16-le") in version,
                          f"{program}'s version record has {field} {value}")
        manifest = subprocess.run(["wrestool", "-x", "--raw", "-t", "24", path], capture_output=True).stdout.decode(
            "utf-8", "replace")
        for phrase in MANIFEST_SAYS:
            checks.expect(phrase in manifest, f"{program}'s manifest has {phrase}", phrase, manifest[:200])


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


def check_textured_flame(checks, session, window, client, what):
    """Holds F1 and looks until the flame shows with its sprite, over MIN_FLAME_PIXELS red pixels
    and under MAX_FLAT_SHARE of its lit pixels as flat as their neighbour (plain squares never get
    there). Each repeat of the held key keeps the flame burning, so however long a look takes on
    a slow machine, the flame is still there for the next one."""
    shots = []

    def textured_flame():
        shots.append(session.screenshot(f"F1-{len(shots)}"))
        share, _ = flat_share(shots[-1], client)
        return shots[-1].count(client, e2e.reddish) > MIN_FLAME_PIXELS and share < MAX_FLAT_SHARE

    with session.holding(window, "F1", FLAME_REPEAT):
        e2e.poll(textured_flame, e2e.STATE_LIMIT, 0.2)
    shot = shots[-1]
    red = shot.count(client, e2e.reddish)
    checks.expect(red > MIN_FLAME_PIXELS, f"{what}: F1 shows the flame ({shot.path})",
                  f"over {MIN_FLAME_PIXELS} red pixels", red)
    share, lit = flat_share(shot, client)
    checks.expect(share < MAX_FLAT_SHARE, f"{what}: the flame is drawn with the sprite, not as plain squares",
                  f"under {MAX_FLAT_SHARE} of {lit} lit pixels as flat as their neighbour", round(share, 3))


def check_player_start(checks, args, program, start_in, data, platform, work, what, record=None, extra_env=None):
    """Starts program in start_in as a player would, traced: its window, a textured F1 flame,
    the package's battle data read, and exit code 0 after a close request. With record, a relative
    VANTREL_RECORD, the session's record must land in start_in, not in the data folder. extra_env:
    variables added to the program's environment."""
    trace = os.path.join(work, "trace.txt")
    os.makedirs(work, exist_ok=True)
    # A relative effect settings file is read from where the player started, as the record is
    # written there; this one sets nothing, so the flame looked at is the presets'.
    settings = "tuned.txt"
    env = {**({"VANTREL_RECORD": record, "VANTREL_EFFECTS": settings} if record else {}), **(extra_env or {})} or None
    if record:
        for folder in (start_in, data):
            if os.path.exists(os.path.join(folder, record)):
                os.remove(os.path.join(folder, record))
        with open(os.path.join(start_in, settings), "w") as f:
            f.write("# nothing set\n")
    with e2e.Session(platform, program, start_in, artifacts=work, runner=args.runner,
                     display_base=args.display_base) as session:
        running = session.start(wrapper=["strace", "-f", "--seccomp-bpf", "-qq", "-e", "trace=openat,chdir", "-o", trace],
                                env=env)
        window = session.wait_for_window(TITLE, program=running)
        checks.require(window is not None, f"{what}: a window opens and presents its first frame", "a window",
                       f"none: waited for {session.last_wait} (exit code {running.process.poll()}):\n"
                       f"{running.output()}")
        client = session.client_area(window)
        checks.black(session.screenshot("started"), client, f"{what}: the first frames are black")
        check_textured_flame(checks, session, window, client, what)
        session.close_window(window)
        code = running.wait()
        checks.equal(code, 0, f"{what}: the exit code after a close request")
    check_data_read(checks, trace, data, what)
    if record:
        checks.expect(os.path.isfile(os.path.join(start_in, record)) and not os.path.exists(os.path.join(data, record)),
                      f"{what}: VANTREL_RECORD={record} is written where the player started, not in the data folder",
                      os.path.join(start_in, record), sorted(os.listdir(start_in)))
        with open(trace) as f:
            opened = [line for line in f if os.path.join(start_in, settings) + '"' in line and "ENOENT" not in line]
        checks.expect(bool(opened), f"{what}: VANTREL_EFFECTS={settings} is read where the player started",
                      os.path.join(start_in, settings), "not opened")
        checks.expect("VANTREL_EFFECTS" not in running.output(), f"{what}: the file is used without a word",
                      "no VANTREL_EFFECTS line", running.output())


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
        check_wrestool(checks, root)
        notice = check_licence_and_notices(checks, args, root, layout, list(WINDOWS_PROGRAMS),
                                           imported_dlls(args.objdump))
        check_linked_notices(checks, args, notice)
        # As its README says: from a prompt in the game's folder.
        datacheck = subprocess.run([*args.runner, os.path.join(root, "tools", "datacheck.exe")], cwd=root,
                                   capture_output=True, text=True, timeout=e2e.limit(e2e.TOOL_LIMIT))
        checks.equal(datacheck.returncode, 0, "tools\\datacheck.exe finds the packaged data clean")
    else:
        check_licence_and_notices(checks, args, root, layout, ["bin/battle", "bin/capture", "bin/datacheck"],
                                  needed_libraries)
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
    # The launcher changes into the data folder; a relative record must stay where the player is.
    record = "session.txt" if layout["start_in"] != "root" else None
    check_player_start(checks, args, program, start_in, os.path.join(root, layout["data"]), layout["platform"],
                       os.path.join(work, "archive-run"), what, record)


def depends_of(deb, field="Depends"):
    """The package names of a relationship field of deb."""
    fields = subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True, check=True).stdout
    return {re.split(r"[ (]", part.strip())[0] for part in fields.split(",") if part.strip()}


def check_lintian(checks, deb):
    """lintian --pedantic -I: no error, warning or pedantic remark, and no hardening remark among
    the informational ones (the programs are built with Debian's hardening flags)."""
    lint = subprocess.run(["lintian", "--pedantic", "-I", deb], capture_output=True, text=True)
    remarks = [line for line in lint.stdout.splitlines() if re.match(r"[EWP]: ", line)
               or re.match(r"I: \S+: hardening-", line)]
    checks.expect(lint.returncode == 0 and not remarks, f"lintian --pedantic -I is clean on {os.path.basename(deb)}",
                  "exit code 0, no E:, W:, P: or hardening line", f"{lint.returncode}: {remarks or lint.stderr.strip()}")


# A system with no URW fonts: fontconfig sees only DejaVu (fonts-dejavu-core, what fontconfig's
# own configuration package brings on a minimal Debian), with its cache in the test's folder.
MINIMAL_FONTS = "/usr/share/fonts/truetype/dejavu"
MINIMAL_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""
FONT_FILE = re.compile(r"\.(ttf|otf|pfb|t1|pfa)$", re.I)
# What vantrel(6) must say of a relative VANTREL_RECORD: what the launchers do with it.
MAN_RECORD_SAYS = "a relative path is taken in the folder the launcher was started from"
MAN_RECORD_NOT = "taken in the data folder"


def minimal_fontconfig(work):
    """A fontconfig configuration without the URW fonts, its cache built up front (so that a
    start opens only the face it uses); returns its environment."""
    folder = os.path.join(work, "fontconfig")
    os.makedirs(folder, exist_ok=True)
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write(MINIMAL_FONTCONFIG.format(fonts=MINIMAL_FONTS, cache=os.path.join(folder, "cache")))
    env = {"FONTCONFIG_FILE": config}
    subprocess.run(["fc-cache", "-f"], env={**os.environ, **env}, capture_output=True, check=True)
    return env


def opened_fonts(trace_path):
    with open(trace_path, encoding="utf-8", errors="replace") as trace:
        calls = e2e.parse_trace(trace.read())
    return sorted({call.target for call in calls if call.result is not None and call.result >= 0
                   and FONT_FILE.search(call.target)})


def man_text(path):
    """The manual page's source as one line of words, the roff escapes of hyphens removed."""
    with gzip.open(path, "rt", encoding="utf-8") as page:
        return " ".join(page.read().replace("\\-", "-").split())


def check_copyright(checks, args, root, package):
    """The machine-readable copyright file, with the zlib licence's text."""
    with open(os.path.join(root, f"usr/share/doc/{package}/copyright"), encoding="utf-8") as f:
        text = f.read()
    for line in ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", "Files: *",
                 "License: Zlib"):
        checks.expect(re.search(f"^{re.escape(line)}$", text, re.M) is not None, f"{package}'s copyright has {line}")
    with open(os.path.join(args.source_dir, "LICENSE"), encoding="utf-8") as f:
        first_clause = f.read().split("\n\n")[1].split("\n")[0]
    checks.expect(first_clause in text, f"{package}'s copyright holds the licence's text", first_clause)


def check_deb(checks, args, packages, work):
    deb = package_path(checks, packages, re.escape(f"vantrel_{args.version}_") + r"[a-z0-9]+\.deb")
    tools = package_path(checks, packages, re.escape(f"vantrel-tools_{args.version}_") + r"[a-z0-9]+\.deb")
    for package in (deb, tools):
        check_lintian(checks, package)
    fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Section", "Depends"],
                            capture_output=True, text=True, check=True).stdout
    checks.expect("Section: games" in fields, "the Debian package is in the games section", "Section: games", fields)
    names = depends_of(deb)
    # The game starts with any face fontconfig finds; URW's is the look it is drawn for.
    for package in (deb, tools):
        checks.expect("fonts-urw-base35" not in depends_of(package),
                      f"{os.path.basename(package)} does not require the URW fonts", "not in Depends",
                      sorted(depends_of(package)))
        checks.expect("fonts-urw-base35" in depends_of(package, "Recommends"),
                      f"{os.path.basename(package)} recommends the URW fonts", "in Recommends",
                      sorted(depends_of(package, "Recommends")))
    checks.expect(set(DEB["computed_depends"]) <= names, "its dependencies were computed from the binaries",
                  DEB["computed_depends"], sorted(names))
    checks.expect(not set(DEB["tools_only"]) & names, "vantrel depends on none of the tools' libraries",
                  f"none of {DEB['tools_only']}", sorted(names))
    tool_names = depends_of(tools)
    checks.expect(set(DEB["tools_only"]) <= tool_names, "vantrel-tools depends on the tools' libraries",
                  DEB["tools_only"], sorted(tool_names))
    root = os.path.join(work, "debroot")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    check_files(checks, root, DEB["files"], DEB["executables"], "the Debian package")
    tools_root = os.path.join(work, "debroot-tools")
    subprocess.run(["dpkg-deb", "-x", tools, tools_root], check=True)
    check_files(checks, tools_root, DEB_TOOLS["files"], DEB_TOOLS["executables"], "the tools' Debian package")
    check_copyright(checks, args, root, "vantrel")
    check_copyright(checks, args, tools_root, "vantrel-tools")
    datacheck = subprocess.run([os.path.join(tools_root, "usr/bin/vantrel-datacheck"), os.path.join(root, DEB["data"])],
                               capture_output=True, text=True)
    checks.equal(datacheck.returncode, 0, "vantrel-datacheck finds the packaged data clean")
    with open(os.path.join(root, "usr/share/applications/vantrel.desktop"), encoding="utf-8") as entry:
        desktop = entry.read()
    for line in ("Exec=vantrel", "Icon=vantrel", "Type=Application"):
        checks.expect(re.search(f"^{re.escape(line)}$", desktop, re.M) is not None,
                      f"the desktop entry has {line}")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    page = man_text(os.path.join(root, "usr/share/man/man6/vantrel.6.gz"))
    checks.expect(MAN_RECORD_SAYS in page and MAN_RECORD_NOT not in page,
                  "vantrel(6) says where a relative VANTREL_RECORD goes, as the launchers do it", MAN_RECORD_SAYS,
                  re.search(r"VANTREL_RECORD.{0,200}", page).group(0) if "VANTREL_RECORD" in page else page[:200])
    # Started as on a system with none of the recommended fonts: the game must start, play and
    # build its glyphs from the face fontconfig has.
    fonts_env = minimal_fontconfig(work)
    run = os.path.join(work, "deb-run")
    check_player_start(checks, args, os.path.join(root, DEB["start"]), elsewhere, os.path.join(root, DEB["data"]),
                       e2e.SDL, run, "the Debian package's launcher, without the URW fonts", "session.txt",
                       fonts_env)
    fonts = opened_fonts(os.path.join(run, "trace.txt"))
    checks.expect(len(fonts) == 1 and fonts[0].startswith(MINIMAL_FONTS + "/"),
                  "without the URW fonts the game builds its glyphs from the face fontconfig has",
                  f"one font file opened, in {MINIMAL_FONTS}", fonts)


UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel"
VENDOR_KEY = r"Software\The Vantrel developers"
# The installed-programs entry as Windows reads it: each value's type in the .reg file ("str" a
# quoted string, "dword" a DWORD) and, where it is fixed, its value ({folder}: the game's folder
# as Windows names it).
ENTRY_VALUES = [
    ("DisplayName", "str", "Vantrel"),
    ("DisplayVersion", "str", "{version}"),
    ("Publisher", "str", "The Vantrel developers"),
    ("DisplayIcon", "str", r"{folder}\battle.exe"),
    ("UninstallString", "str", r'"{folder}\Uninstall.exe"'),
    ("QuietUninstallString", "str", r'"{folder}\Uninstall.exe" /S'),
    ("InstallLocation", "str", "{folder}"),
    ("NoModify", "dword", 1),
    ("NoRepair", "dword", 1),
    ("EstimatedSize", "dword", None),  # KiB, checked against the folder's files
]
# The installer's version record: what Explorer's properties and the elevation prompt show.
INSTALLER_VERSION_RECORD = [
    ("ProductName", "Vantrel"), ("CompanyName", "The Vantrel developers"),
    ("LegalCopyright", "Copyright (c) 2026 the Vantrel developers"), ("FileDescription", "Vantrel {version} setup"),
    ("ProductVersion", "{version}"), ("FileVersion", "{version}"),
]
# Folders of drive_c that Wine itself writes in while programs run (the system folder, temporary
# files): left out of the before-and-after comparison.
WINE_OWN_FOLDERS = re.compile(r"^(windows|users/[^/]+/(Temp|AppData/Local/Temp))(/|$)")
_REG_KEY = re.compile(r"^\[(.+)\](?: \d+)?$")
_REG_VALUE = re.compile(r'^(@|"(?:[^"\\]|\\.)*")=(.*)$')


def wine_prefix_of(args):
    """The build's shared Wine prefix (made by the suite's wine_prefix test)."""
    return os.environ.get("VANTREL_WINEPREFIX") or os.path.join(args.build_dir, "wineprefix")


def registry(prefix):
    """The prefix's registry keys, as {key path: {value name: its text in the .reg file}}, key
    paths and names unescaped (one backslash between keys)."""
    keys = {}
    for name in ("system.reg", "user.reg"):
        current = None
        with contextlib.suppress(OSError), open(os.path.join(prefix, name), encoding="utf-8", errors="replace") as f:
            for line in f.read().splitlines():
                key = _REG_KEY.match(line)
                if key:
                    current = keys.setdefault(key.group(1).replace("\\\\", "\\"), {})
                elif current is not None and (value := _REG_VALUE.match(line)):
                    current[value.group(1).strip('"').replace("\\\\", "\\")] = value.group(2)
    return keys


def our_keys(prefix):
    return {key: values for key, values in registry(prefix).items() if "vantrel" in key.lower()}


def reg_string(text):
    """The value of a quoted .reg string, or None for another type."""
    if not (text.startswith('"') and text.endswith('"')):
        return None
    return re.sub(r"\\(.)", r"\1", text[1:-1])


def drive_c_paths(prefix):
    """Every file and folder of the prefix's drive C:, but those Wine writes in by itself."""
    root = os.path.join(prefix, "drive_c")
    found = set()
    for folder, folders, names in os.walk(root):
        for name in folders + names:
            relative = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if not WINE_OWN_FOLDERS.match(relative):
                found.add(relative)
    return found


def windows_path(path):
    """A Unix path as Wine's Z: drive names it."""
    return "Z:" + path.replace("/", "\\")


def check_installer_version(checks, args, setup):
    listing = subprocess.run(["wrestool", "-l", setup], capture_output=True, text=True)
    types = set(re.findall(r"--type=(\d+)", listing.stdout))
    checks.expect("16" in types, "wrestool finds the installer's version record", "type 16", sorted(types))
    record = subprocess.run(["wrestool", "-x", "--raw", "-t", "16", setup], capture_output=True).stdout
    for field, value in INSTALLER_VERSION_RECORD:
        value = value.format(version=args.version)
        checks.expect(f"{field}\0".encode("utf-16-le") in record and f"{value}\0".encode("utf-16-le") in record,
                      f"the installer's version record has {field} {value}")


def check_one_install(checks, prefix, folder, windows_folder, what):
    """Exactly one copy of the game, in folder, with one installed-programs entry that points at
    it and one set of Start-menu shortcuts."""
    copies = sorted(glob.glob(os.path.join(prefix, "drive_c", "**", "battle.exe"), recursive=True))
    checks.equal(copies, [os.path.join(folder, "battle.exe")], f"{what}: one copy of the game, in {windows_folder}")
    entries = [key for key in registry(prefix) if key.lower().startswith(UNINSTALL_KEY.lower())
               and "\\" not in key[len(UNINSTALL_KEY):].strip("\\")]
    checks.equal(entries, [UNINSTALL_KEY], f"{what}: one installed-programs entry")
    location = reg_string(registry(prefix).get(UNINSTALL_KEY, {}).get("InstallLocation", ""))
    checks.equal(location, windows_folder, f"{what}: the entry's InstallLocation")
    shortcuts = glob.glob(os.path.join(prefix, "drive_c", "**", "Vantrel.lnk"), recursive=True)
    checks.equal(len(shortcuts), 1, f"{what}: one Vantrel shortcut ({shortcuts})")


def check_entry(checks, args, prefix, folder, windows_folder):
    """The installed-programs entry complete and typed as Windows expects."""
    values = registry(prefix).get(UNINSTALL_KEY, {})
    for name, kind, expected in ENTRY_VALUES:
        text = values.get(name)
        if kind == "dword":
            got = int(text[len("dword:"):], 16) if text and text.startswith("dword:") else None
            checks.expect(got is not None, f"the entry's {name} is a DWORD", "dword:…", text)
        else:
            got = reg_string(text) if text else None
            checks.expect(got is not None, f"the entry's {name} is a string", '"…"', text)
            if isinstance(expected, str):
                expected = expected.format(version=args.version, folder=windows_folder)
        if expected is not None and got is not None:
            checks.equal(got, expected, f"the entry's {name}")
    size = values.get("EstimatedSize", "")
    if size.startswith("dword:"):
        files = [os.path.join(folder, name) for name in files_below(folder)]
        kib = sum(os.path.getsize(path) for path in files) / 1024
        estimated = int(size[len("dword:"):], 16)
        checks.expect(kib - len(files) - 1 <= estimated <= kib + len(files) + 1,
                      "the entry's EstimatedSize is the folder's size in KiB", round(kib), estimated)


def check_installer(checks, args, packages, work):
    """The installer as a player uses it, in a prefix of its own: into a folder of the player's
    choice, then again without /D (which must replace that install, not add a second), then into
    Program Files by /D (which must remove the earlier one with the folder it made); the entry
    complete; the game started through its Start-menu shortcut from an unrelated folder (the
    shortcut's working folder must be the game's), the textured F1 flame, exit code 0 after a
    close request; and a silent uninstall after which the prefix's drive C: and registry hold
    nothing of ours that was not there before."""
    setup = package_path(checks, packages, re.escape(f"vantrel-{args.version}-windows-setup.exe"))
    check_installer_version(checks, args, setup)
    prefix = os.path.join(work, "installer-prefix")
    shared = wine_prefix_of(args)
    checks.require(os.path.isfile(os.path.join(shared, "system.reg")), "the build's Wine prefix exists", shared)
    shutil.copytree(shared, prefix, symlinks=True)
    artifacts = os.path.join(work, "installer-run")
    elsewhere = os.path.join(work, "elsewhere-installer")
    os.makedirs(elsewhere, exist_ok=True)
    with e2e.Session(e2e.WINE, setup, elsewhere, artifacts=artifacts, runner=["wine"],
                     display_base=args.display_base) as session:
        env = {**session.env(), "WINEPREFIX": prefix, "WINEARCH": "win64", "WINEDEBUG": "-all",
               "WINEDLLOVERRIDES": e2e.WINE_DLL_OVERRIDES}

        def wine(*command):
            return subprocess.run(["wine", *command], cwd=elsewhere, env=env, capture_output=True, text=True,
                                  timeout=e2e.limit(e2e.TOOL_LIMIT))

        def wait_for_prefix():
            # Every process of the prefix has ended: the installer's, the game's, the uninstaller's copy.
            subprocess.run(["wineserver", "-w"], env=env, timeout=e2e.limit(e2e.TOOL_LIMIT))

        def install(*switches):
            # From a batch file, so the installer gets its command line as a player types it:
            # NSIS takes /D= last and unquoted, spaces and all, which Wine's own quoting of an
            # argument would hide from it.
            batch = os.path.join(work, "install.bat")
            with open(batch, "w", encoding="ascii", newline="\r\n") as f:
                f.write(f'@"{windows_path(setup)}" /S {" ".join(switches)}\n@exit /b %errorlevel%\n')
            done = wine("cmd", "/c", windows_path(batch))
            wait_for_prefix()
            checks.equal(done.returncode, 0, f"the silent install's exit code ({' '.join(('/S',) + switches)})")

        folder_windows = r"C:\Program Files\Vantrel"
        folder = os.path.join(prefix, "drive_c", "Program Files", "Vantrel")
        # An empty folder the user made where the third install goes: the uninstall must leave it.
        os.makedirs(folder)
        before_keys, before_files = our_keys(prefix), drive_c_paths(prefix)
        try:
            chosen_windows = r"C:\Games\Vantrel Test"
            chosen = os.path.join(prefix, "drive_c", "Games", "Vantrel Test")
            install("/D=" + chosen_windows)
            check_one_install(checks, prefix, chosen, chosen_windows, "after an install with /D")
            install()
            check_one_install(checks, prefix, chosen, chosen_windows, "after a second install without /D")
            install("/D=" + folder_windows)
            check_one_install(checks, prefix, folder, folder_windows, "after a third install, into Program Files")
            checks.expect(not os.path.exists(os.path.join(prefix, "drive_c", "Games")),
                          r"the earlier install is removed with the C:\Games it made", "no folder",
                          files_below(os.path.join(prefix, "drive_c", "Games")))
            for name in ("battle.exe", "battle_fullscreen.exe", "tools/datacheck.exe", "flare.tga", "LICENSE.txt",
                         "THIRD-PARTY-NOTICES.txt", "Uninstall.exe"):
                checks.expect(os.path.isfile(os.path.join(folder, name)), f"the installer puts {name} in {folder}")
            check_entry(checks, args, prefix, folder, folder_windows)
            shortcuts = {os.path.basename(path): path for path in glob.glob(
                os.path.join(prefix, "drive_c", "**", "Start Menu", "Programs", "Vantrel", "*.lnk"), recursive=True)}
            for name in ("Vantrel.lnk", "Vantrel (full screen).lnk"):
                checks.expect(name in shortcuts, f"the Start menu has the shortcut {name}", name, sorted(shortcuts))
            checks.require("Vantrel.lnk" in shortcuts, "the game can be started from its shortcut")
            # `wine start` returns at once for a shortcut and tells nothing of the game, so the game's
            # session record (an absolute path outside its folder, through Wine's Z: drive) says
            # when it has drawn: a frame begins only once the one before it was presented.
            record = os.path.join(artifacts, "session.txt")
            log_prefix = os.path.join(artifacts, "shortcut")
            starter = e2e.Program(["wine", "start", "/unix", shortcuts["Vantrel.lnk"]], elsewhere,
                                  {**env, "VANTREL_RECORD": "Z:" + record.replace("/", "\\")}, log_prefix)
            session.programs.append(starter)
            window = session.wait_for_window(TITLE)
            checks.require(window is not None, "the shortcut's game opens its window", "a window",
                           f"none (start's exit code {starter.wait(0)}):\n{starter.output()}")
            checks.require(e2e.poll(lambda: record_lines(record).count("frame") >= 2, e2e.READY_LIMIT),
                           "the game presents its first frame", "two frame lines in its record",
                           record_lines(record)[:8])
            client = session.client_area(window)
            # The shortcut's working folder must have let the game find its sprite and data for the
            # flame to be a textured glow.
            check_textured_flame(checks, session, window, client, "the installed game")
            session.close_window(window)
            checks.expect(session.wait_until_gone(TITLE), "the installed game's window closes on request")
            # The game's own process, which the uninstaller could not remove while it runs.
            wait_for_prefix()
            lines = record_lines(record)
            checks.expect("close" in lines and lines[-1].startswith("digest "),
                          "the installed game ended its loop on the close request and wrote its record's end",
                          "a close line and the digest last", lines[-2:])
            removed = wine(os.path.join(folder, "Uninstall.exe"), "/S")
            wait_for_prefix()
            checks.equal(removed.returncode, 0, "the silent uninstall's exit code")
            after_files = drive_c_paths(prefix)
            checks.expect(after_files == before_files, "the uninstall leaves drive C: as it was before the installs",
                          "nothing added or removed", f"added {sorted(after_files - before_files)}, "
                          f"removed {sorted(before_files - after_files)}")
            after_keys = our_keys(prefix)
            checks.equal(after_keys, before_keys, "the uninstall leaves no registry key of ours "
                         f"({UNINSTALL_KEY}, {VENDOR_KEY})")
        finally:
            subprocess.run(["wineserver", "-k"], env=env)
            subprocess.run(["wineserver", "-w"], env=env)


def record_lines(path):
    """The complete lines of a session record so far (none before it exists)."""
    with contextlib.suppress(OSError), open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
        return text[:text.rfind("\n") + 1].splitlines()
    return []


def desktop_folders():
    """The user's folders where Wine's menu builder writes menu entries, menus and icons."""
    data = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    config = os.environ.get("XDG_CONFIG_HOME") or os.path.expanduser("~/.config")
    return [os.path.join(data, name) for name in ("applications", "icons", "desktop-directories", "mime")] + [
        os.path.join(config, "menus")]


def desktop_snapshot():
    """Every file and folder in desktop_folders(), with each file's size and modification time."""
    found = {}
    for top in desktop_folders():
        for folder, folders, names in os.walk(top):
            for name in folders:
                found[os.path.join(folder, name)] = "folder"
            for name in names:
                path = os.path.join(folder, name)
                with contextlib.suppress(OSError):
                    info = os.lstat(path)
                    found[path] = (info.st_size, info.st_mtime_ns)
    return found


def check_desktop_unchanged(checks, before):
    """Nothing of the Windows runs reached the user's desktop menus: no test writes outside its
    build folder."""
    after = desktop_snapshot()
    changed = sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))
    checks.expect(not changed, "the Windows runs leave the user's menus, menu entries and icons as they were",
                  "no file added, changed or removed", changed[:20])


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
        if args.system == "linux":
            check_archive(checks, args, packages, args.work)
            check_deb(checks, args, packages, args.work)
            return
        desktop = desktop_snapshot()
        try:
            check_archive(checks, args, packages, args.work)
            check_installer(checks, args, packages, args.work)
        finally:
            check_desktop_unchanged(checks, desktop)

    return e2e.run_scenario(f"the {args.system} packages", scenario)


if __name__ == "__main__":
    raise SystemExit(main())
