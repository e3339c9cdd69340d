"""The include-direction check on a small sample tree (tests/fixtures/layers) whose every wrong
include, written or forced by a CMake file, is known: it must name exactly those, by file and
line, and fail; and pass a tree without them."""

import shutil
import tempfile
import unittest
from pathlib import Path

import check_includes

SAMPLE = Path(__file__).resolve().parent.parent / "fixtures" / "layers"

# file:line of every include in the sample that points the wrong way.
EXPECTED = {
    "base/Clock.cpp:3",                # the bottom includes the shell
    "diagnostics/Recorder.cpp:7",      # the diagnostics include the shell
    "game/Record.cpp:4",               # a subsystem of the base alone includes another one
    "game/CMakeLists.txt:6",           # ... by a forced include
    "particles/Effect.cpp:3",          # a subsystem of the base alone includes another one
    "particles/Effect.cpp:4",          # ... and the screen's, which stands above it
    "particles/Effect.cpp:5",          # a window header outside platform/
    "platform/sdl/CMakeLists.txt:4",   # a back end forces its header into a subsystem
    "platform/sdl/Window.cpp:5",       # a back end includes another back end
    "platform/sdl/Window.cpp:6",       # a back end includes a subsystem
    "tests/particles/EffectTest.cpp:4",  # a test includes another folder's test helper
    "tests/particles/EffectTest.cpp:5",  # a subsystem's test includes the shell
    "tests/particles/EffectTest.cpp:6",  # a GL-context header outside platform/
    "tests/fuzz/LoaderCheck.cpp:5",    # the loaders' fuzz test includes a subsystem it does not test
    "ui/Hud.h:3",                      # product code includes a test helper
    "ui/Menu.cpp:5",                   # the screen includes the effects, beside it not below
}


def places(problems):
    return {problem.split(": ", 1)[0] for problem in problems}


class IncludeDirection(unittest.TestCase):
    def test_names_every_wrong_include_and_nothing_else(self):
        problems, count = check_includes.check(SAMPLE)
        self.assertEqual(count, 21, "files read in the sample (sources and CMake files)")
        self.assertEqual(places(problems), EXPECTED, "\n".join(problems))

    def test_a_tree_without_the_wrong_includes_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            tree = Path(folder) / "tree"
            shutil.copytree(SAMPLE, tree)
            for place in EXPECTED:
                name, line = place.rsplit(":", 1)
                lines = (tree / name).read_text().splitlines(keepends=True)
                comment = "#" if name.endswith("CMakeLists.txt") else "//"
                lines[int(line) - 1] = comment + " (include removed)\n"
                (tree / name).write_text("".join(lines))
            problems, _ = check_includes.check(tree)
            self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
