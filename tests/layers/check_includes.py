#!/usr/bin/env python3
"""Reads every #include of the source tree and fails, naming file and line, where one points the
wrong way: a lower layer including a higher one, a back end including another back end, or code
outside the back ends including a windowing or GL-context header.

The layers, bottom-up: base/; the subsystems particles/, game/ and ui/ (base and each other);
app/, the shell (base and the subsystems); tools/ and benchmarks/ (all of those, and the back
ends whose programs they are). Each platform/<name>/ back end includes only base/ and its own
folder. A test folder tests/<folder>/ includes what <folder> includes, <folder> itself, its own
test folder and tests/support/; a test of a back end may also include the core above the seam
(the subsystems and app/), whose side of the seam it drives."""

import argparse
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
SUBSYSTEMS = {"particles", "game", "ui"}
BACK_END = "platform/*"  # stands for the including file's own back-end folder
# Folders that are not code of the program (or hold deliberately broken samples).
SKIPPED = ("build", ".git", "tests/fixtures")

# Which top-level folders each layer may include; "platform" means any back end.
LAYERS = {
    "base": {"base"},
    "particles": {"base"} | SUBSYSTEMS,
    "game": {"base"} | SUBSYSTEMS,
    "ui": {"base"} | SUBSYSTEMS,
    "app": {"base", "app"} | SUBSYSTEMS,
    BACK_END: {"base", BACK_END},
    "tools": {"base", "app", "tools", "platform"} | SUBSYSTEMS,
    "benchmarks": {"base", "app", "benchmarks", "platform"} | SUBSYSTEMS,
}
# Test folders that mirror no source folder, and the source layer each one tests at.
TEST_FOLDERS = {
    "support": "tools",    # fixtures shared by tests: they may drive the offscreen back end
    "fuzz": "tools",       # the loaders, and the capture tool's session-record reader
    "golden": "tools",     # captures of the capture tool
    "e2e": "tools",
    "memcheck": "tools",
    "package": "tools",
}

# What a test of a back end may include beyond what the back end itself may.
BACK_END_TEST_EXTRA = {"app"} | SUBSYSTEMS

# Headers of a window system or of a GL context; only back ends (and their tests) include them.
WINDOWING = re.compile(r"^(windows\.h|winuser\.h|wingdi\.h|mmsystem\.h|SDL2?/.*|SDL.*\.h|EGL/.*|GL/glx.*\.h|"
                       r"GL/wgl.*\.h|X11/.*|xcb/.*|wayland-.*\.h)$", re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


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
        return to_layer in ("base", from_layer)
    permitted = LAYERS.get(from_layer, set())
    return to_layer in permitted or ("platform" in permitted and to_layer.startswith("platform/"))


def test_subject(relative):
    """For a file under tests/: the source layer it tests and its own test folder."""
    parts = relative.parts
    if len(parts) < 3:
        return "tools", "tests"
    if parts[1] == "platform" and len(parts) > 3:
        return "platform/" + parts[2], "tests/platform/" + parts[2]
    return TEST_FOLDERS.get(parts[1], parts[1]), "tests/" + parts[1]


def problems_of(root, path):
    relative = path.relative_to(root)
    layer = layer_of(relative)
    in_tests = layer == "tests"
    if in_tests:
        subject, own_tests = test_subject(relative)
    else:
        subject, own_tests = layer, None
    if subject not in LAYERS and rule_key(subject) not in LAYERS:
        return []
    may_use_windowing = subject.startswith("platform")
    label = f"a test of {subject}" if in_tests else subject
    found = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, header = match.group(1) == '"', match.group(2)
            where = f"{relative.as_posix()}:{number}"
            if WINDOWING.match(header):
                if not may_use_windowing:
                    found.append(f"{where}: {label} includes the windowing/GL-context header <{header}>; "
                                 "only platform/ may")
                continue
            if not quoted:
                continue
            target = Path(header)
            target_layer = layer_of(target)
            if target_layer is None or not (root / target).exists():
                continue
            if target_layer == "tests":
                if in_tests and (header.startswith(own_tests + "/") or header.startswith("tests/support/")):
                    continue
                found.append(f'{where}: {label} includes "{header}"; only a test includes its own test '
                             "folder and tests/support/")
                continue
            if in_tests and (target_layer == subject or
                             (rule_key(subject) == BACK_END and target_layer in BACK_END_TEST_EXTRA)):
                continue
            if not allowed(subject, target_layer):
                found.append(f'{where}: {label} includes "{header}" of {target_layer}, '
                             f"which it may not ({subject} may include {describe(subject)})")
    return found


def check(root):
    """The wrong includes under root, one line each, and how many files were read."""
    problems = []
    count = 0
    for path in sources(root):
        count += 1
        problems.extend(problems_of(root, path))
    return problems, count


def describe(layer):
    if rule_key(layer) == BACK_END:
        return f"base and {layer}"
    return ", ".join(sorted(LAYERS[layer]))


def sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if any(relative == skip or relative.startswith(skip + "/") for skip in SKIPPED):
            continue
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
