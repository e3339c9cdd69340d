#!/usr/bin/env python3
"""Reads every #include of the source tree, and every header the build forces into a target's
sources (-include in a CMake file), and fails, naming file and line, where one points the wrong
way: a lower layer including a higher one, a back end including another back end, or code
outside the back ends including a windowing or GL-context header.

The layers, bottom-up: base/; the subsystems particles/ and game/ (base only) and ui/ (base and
game/); diagnostics/, the recording and replay state (base and the subsystems); app/, the shell
(base, the subsystems and diagnostics/); tools/ and benchmarks/ (all of those, and the back ends
whose programs they are). Each platform/<name>/ back end includes only base/, its own folder and
platform/common/, what the back ends share (which itself includes only base/).
A test folder tests/<folder>/ includes what <folder> includes, <folder> itself, its own test
folder and tests/support/; a test folder that mirrors no source folder is filed under the layers
it tests (the fuzz tests: the loaders of particles/ and game/); a test of a back end may also
include the core above the seam (the subsystems, diagnostics/ and app/), whose side of the seam
it drives. A header forced into a target counts as included by the target's sources, whose layer
is the folder of the CMake file that adds the target.

An include is ours when it names a file of the tree, whether quoted or bracketed, relative to the
including file's folder or to the root ("../" paths taken from the including file's folder); it is
then judged by the layer of that file. Any other name is the system's, and only the headers of a
window system, a GL context or a windowing toolkit among those are judged: outside the back ends
(and their tests) they are refused. A system header that shares its name with one of ours in
another folder is not ours: a name is looked up only in the including file's folder and at the
root."""

import argparse
import os
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
SUBSYSTEMS = {"particles", "game", "ui"}
BACK_END = "platform/*"  # stands for the including file's own back-end folder
SHARED_BY_BACK_ENDS = "platform/common"  # what every back end may include besides base/
# Folders that are not code of the program (or hold deliberately broken samples).
SKIPPED = ("build", ".git", "tests/fixtures")
# Folders of the tree that hold no header of ours: what the builds and git make.
GENERATED = ("build", ".git")

# Which top-level folders each layer may include; "platform" means any back end.
LAYERS = {
    "base": {"base"},
    "particles": {"base", "particles"},
    "game": {"base", "game"},
    "ui": {"base", "game", "ui"},
    "diagnostics": {"base", "diagnostics"} | SUBSYSTEMS,
    "app": {"base", "diagnostics", "app"} | SUBSYSTEMS,
    BACK_END: {"base", BACK_END},
    "tools": {"base", "diagnostics", "app", "tools", "platform"} | SUBSYSTEMS,
    "benchmarks": {"base", "diagnostics", "app", "benchmarks", "platform"} | SUBSYSTEMS,
}
# Test folders that mirror no source folder, and the source layers each one tests.
TEST_FOLDERS = {
    "support": ("tools",),                   # fixtures shared by tests: they may drive the offscreen back end
    "fuzz": ("particles", "game"),           # the loaders (and see TESTED_READERS)
    "golden": ("tools",),                    # captures of the capture tool
    "e2e": ("tools",),
    "memcheck": ("tools",),
    "package": ("tools",),
    "web": ("benchmarks", "platform/web"),   # the browser build's pages: the game's parts on its back end
}

# Test folders that also fuzz a reader kept in a higher layer: they may include that layer's own
# headers, not what that layer may include (the session record's format and the capture tool's
# reader of it).
TESTED_READERS = {
    "tests/fuzz": {"diagnostics", "tools"},
}

# What a test of a back end may include beyond what the back end itself may.
BACK_END_TEST_EXTRA = {"diagnostics", "app"} | SUBSYSTEMS

# Headers of a window system, a GL context or a windowing toolkit, written as an include names them;
# only back ends (and their tests) include them. Judged only when the name is not a file of ours.
WINDOWING = re.compile(
    r"^("
    r"windows\.h|windowsx\.h|winuser\.h|wingdi\.h|winbase\.h|windef\.h|winnt\.h|winreg\.h|mmsystem\.h|"
    r"timeapi\.h|commctrl\.h|commdlg\.h|shellapi\.h|shlobj\.h|dwmapi\.h|imm\.h|"  # Win32
    r"SDL2?/.*|SDL.*\.h|"                                                       # SDL
    r"EGL/.*|GL/glx.*\.h|GL/wgl.*\.h|"                                            # GL contexts
    r"emscripten\.h|emscripten/.*|"                                             # Emscripten's
    r"GLFW/.*|GL/glut.*\.h|GL/freeglut.*\.h|GLUT/.*|"                              # GLFW, GLUT
    r"X11/.*|xcb/.*|wayland-.*\.h"                                              # X11, xcb, wayland
    r")$", re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# A CMake command's name and the parenthesis that opens its arguments.
COMMAND = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(")
# A forced include among a command's arguments, with or without CMake's SHELL: prefix.
FORCED = re.compile(r'-include\s+"?([^\s")]+)')
TARGET_DEFINITIONS = ("add_library", "add_executable")
TARGET_OPTIONS = ("target_compile_options",)
# Variables a forced header's path may start with, and the folder each stands for.
LIST_FOLDER_VARIABLES = ("CMAKE_CURRENT_SOURCE_DIR", "CMAKE_CURRENT_LIST_DIR")
ROOT_VARIABLES = ("PROJECT_SOURCE_DIR", "CMAKE_SOURCE_DIR")


def layer_of(relative):
    """The layer key of a path below the root ("platform/sdl" for a back end), or None."""
    parts = relative.parts
    if not parts:
        return None
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def rule_key(layer):
    return BACK_END if layer.startswith("platform/") else layer


def allowed(from_layer, to_layer):
    """Whether a file of from_layer may include a header of to_layer."""
    if rule_key(from_layer) == BACK_END:
        return to_layer in ("base", from_layer, SHARED_BY_BACK_ENDS)
    permitted = LAYERS.get(from_layer, set())
    return to_layer in permitted or ("platform" in permitted and to_layer.startswith("platform/"))


def test_subjects(relative):
    """For a file under tests/: the source layers it tests and its own test folder."""
    parts = relative.parts
    if len(parts) < 3:
        return ("tools",), "tests"
    if parts[1] == "platform" and len(parts) > 3:
        return ("platform/" + parts[2],), "tests/platform/" + parts[2]
    return TEST_FOLDERS.get(parts[1], (parts[1],)), "tests/" + parts[1]


def known(layer):
    return layer in LAYERS or rule_key(layer) in LAYERS


class Includer:
    """Who includes: the layers of a file (one, or the several a test folder tests), whether it is
    a test, and its own test folder."""

    def __init__(self, relative):
        layer = layer_of(relative)
        self.in_tests = layer == "tests"
        if self.in_tests:
            self.subjects, self.own_tests = test_subjects(relative)
        else:
            self.subjects, self.own_tests = (layer,), None
        self.subjects = tuple(subject for subject in self.subjects if subject and known(subject))
        names = " and ".join(self.subjects)
        self.label = f"a test of {names}" if self.in_tests else names

    def may_use_windowing(self):
        return any(subject.startswith("platform") for subject in self.subjects)

    def may_include(self, header, target_layer):
        if target_layer == "tests":
            return self.in_tests and (header.startswith(self.own_tests + "/") or
                                      header.startswith("tests/support/"))
        if self.in_tests and target_layer in TESTED_READERS.get(self.own_tests, ()):
            return True
        for subject in self.subjects:
            if self.in_tests and (target_layer == subject or
                                  (rule_key(subject) == BACK_END and target_layer in BACK_END_TEST_EXTRA)):
                return True
            if allowed(subject, target_layer):
                return True
        return False

    def refusal(self, shown, target_layer):
        """Why the include shown (its written name, and the file it names when that differs) is wrong."""
        if target_layer == "tests":
            return f"{self.label} includes {shown}; only a test includes its own test folder and tests/support/"
        may = "; ".join(f"{subject} may include {describe(subject)}" for subject in self.subjects)
        return f"{self.label} includes {shown} of {target_layer}, which it may not ({may})"


def is_file_named(path):
    """Whether path is a file whose name has exactly this case, also on a file system that ignores
    case (where <windows.h> would otherwise find a Windows.h of ours)."""
    return path.is_file() and path.name in (entry.name for entry in path.parent.iterdir())


def resolve(root, folder, header):
    """The file of the tree an include names, as a path below root, or None for a header of the
    system. Whether quoted or bracketed, a name is ours when it is a file relative to the including
    file's folder or to the root (the include folder of every target); a "../" path is taken from
    the including file's folder. A name that leaves the tree, or names a folder, is not ours."""
    for base in (folder, Path()):
        parts = []
        for part in (base / header).parts:
            if part == "..":
                if not parts:
                    break
                parts.pop()
            elif part != ".":
                parts.append(part)
        else:
            if parts and parts[0] not in GENERATED and is_file_named(root.joinpath(*parts)):
                return Path(*parts)
    return None


def judge(root, includer, header, folder, where, found):
    """Adds to found what is wrong with includer, a file of folder (below root), including header
    (at where)."""
    target = resolve(root, folder, header)
    if target is None:
        if WINDOWING.match(header) and not includer.may_use_windowing():
            found.append(f"{where}: {includer.label} includes the windowing/GL-context header <{header}>; "
                         "only platform/ may")
        return
    target_layer = layer_of(target)
    if not includer.may_include(target.as_posix(), target_layer):
        shown = f'"{target.as_posix()}"' if header == target.as_posix() else f'"{header}" ({target.as_posix()})'
        found.append(f"{where}: {includer.refusal(shown, target_layer)}")


def problems_of(root, path):
    relative = path.relative_to(root)
    includer = Includer(relative)
    if not includer.subjects:
        return []
    found = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE.match(line)
            if match:
                judge(root, includer, match.group(2), relative.parent, f"{relative.as_posix()}:{number}", found)
    return found


def commands(text):
    """Each CMake command of text: its name, its argument text and the line it starts on. Comments
    are blanked first; a parenthesis inside the arguments nests."""
    text = re.sub(r"#[^\n]*", lambda comment: " " * len(comment.group(0)), text)
    position = 0
    while True:
        match = COMMAND.search(text, position)
        if not match:
            return
        depth, end = 1, match.end()
        while end < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        yield match.group(1).lower(), text[match.end():end - 1], text.count("\n", 0, match.start()) + 1
        position = end


def tree_files(root):
    """Every file below root outside the skipped folders, in sorted order. The skipped folders
    are not entered: the build folder changes while the tests that run beside this one write their
    scratch files there."""
    found = []
    for folder, subfolders, files in os.walk(root):
        here = Path(folder)
        subfolders[:] = sorted(name for name in subfolders if not skipped(root, here / name))
        found.extend(here / name for name in files)
    return sorted(found)


def cmake_files(root):
    for path in tree_files(root):
        if (path.name == "CMakeLists.txt" or path.suffix == ".cmake") and path.is_file():
            yield path


def target_folders(root, files):
    """Each target the CMake files add, and the folder (below root) whose CMake file adds it."""
    folders = {}
    for path in files:
        for name, arguments, _ in commands(path.read_text(encoding="utf-8", errors="replace")):
            if name in TARGET_DEFINITIONS and arguments.split():
                folders[arguments.split()[0]] = path.parent.relative_to(root)
    return folders


def forced_header(root, folder, written):
    """The header a forced include names, as a path below root, or None when it lies outside."""
    for variable in LIST_FOLDER_VARIABLES:
        written = written.replace("${" + variable + "}", str(root / folder))
    for variable in ROOT_VARIABLES:
        written = written.replace("${" + variable + "}", str(root))
    if "${" in written:
        return None
    path = Path(written)
    if not path.is_absolute():
        path = root / path
    try:
        return Path(*path.resolve().relative_to(root).parts)
    except ValueError:
        return None


def forced_problems(root):
    """The wrong headers forced into targets, and how many CMake files were read."""
    files = list(cmake_files(root))
    folders = target_folders(root, files)
    found = []
    for path in files:
        folder = path.parent.relative_to(root)
        for name, arguments, line in commands(path.read_text(encoding="utf-8", errors="replace")):
            for match in FORCED.finditer(arguments):
                if name in TARGET_OPTIONS:
                    target = arguments.split()[0]
                    into = folders.get(target, folder)
                else:
                    target, into = None, folder
                includer = Includer(into / "CMakeLists.txt")
                header = forced_header(root, folder, match.group(1))
                if not includer.subjects or header is None:
                    continue
                number = line + arguments.count("\n", 0, match.start())
                where = f"{path.relative_to(root).as_posix()}:{number}"
                before = len(found)
                judge(root, includer, header.as_posix(), Path(), where, found)
                if target and len(found) > before:
                    found[-1] += f" (forced into {target})"
    return found, len(files)


def skipped(root, path):
    relative = path.relative_to(root).as_posix()
    return any(relative == skip or relative.startswith(skip + "/") for skip in SKIPPED)


def check(root):
    """The wrong includes under root, one line each, and how many files were read."""
    problems = []
    count = 0
    for path in sources(root):
        count += 1
        problems.extend(problems_of(root, path))
    forced, cmake_count = forced_problems(root)
    return problems + forced, count + cmake_count


def describe(layer):
    if layer == SHARED_BY_BACK_ENDS:
        return f"base and {layer}"
    if rule_key(layer) == BACK_END:
        return f"base, {SHARED_BY_BACK_ENDS} and {layer}"
    return ", ".join(sorted(LAYERS[rule_key(layer)]))


def sources(root):
    for path in tree_files(root):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=Path, help="the top of the source tree")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    problems, count = check(root)
    for problem in problems:
        print(problem)
    if count == 0:
        print(f"no source files under {root}")
        return 1
    print(f"{count} files read, {len(problems)} includes point the wrong way")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
