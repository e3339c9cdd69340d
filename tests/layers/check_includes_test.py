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
    "platform/common/Texts.h:4",       # what the back ends share includes one of them
    "tests/particles/EffectTest.cpp:4",  # a test includes another folder's test helper
    "tests/particles/EffectTest.cpp:5",  # a subsystem's test includes the shell
    "tests/particles/EffectTest.cpp:6",  # a GL-context header outside platform/
    "tests/fuzz/LoaderCheck.cpp:5",    # the loaders' fuzz test includes a subsystem it does not test
    "ui/Hud.h:3",                      # product code includes a test helper
    "ui/Menu.cpp:5",                   # the screen includes the effects, beside it not below
}

# Includes a subsystem may not write, each alone in a sample file of particles/, however the name
# is written: bracketed, as a path from the file's own folder, or a toolkit's header. A name that
# is not a file of the tree stays the system's, even when a header of ours has it elsewhere.
PARTICLES_INCLUDES = [
    # sample file,            what it includes,                     refused as
    ("BracketedShell.cpp",   "<app/Scene.h>",                       "of app"),
    ("RelativeShell.cpp",    '"../app/Camera.h"',                   "of app"),
    ("BracketedBackEnd.cpp", "<platform/sdl/SdlGlWindow.h>",        "of platform/sdl"),
    ("RelativeBackEnd.cpp",  '"../platform/sdl/SdlGlWindow.h"',     "of platform/sdl"),
    ("BrowserEvents.cpp",    "<emscripten/html5.h>",                "windowing/GL-context header"),
    ("GlfwWindow.cpp",       "<GLFW/glfw3.h>",                      "windowing/GL-context header"),
    ("GlutWindow.cpp",       "<GL/glut.h>",                         "windowing/GL-context header"),
    ("SystemNamesake.cpp",   "<Item.h>",                            None),
]
EXPECTED |= {f"particles/{name}:2" for name, _, refusal in PARTICLES_INCLUDES if refusal}


def places(problems):
    return {problem.split(": ", 1)[0] for problem in problems}


class IncludeDirection(unittest.TestCase):
    def test_names_every_wrong_include_and_nothing_else(self):
        problems, count = check_includes.check(SAMPLE)
        self.assertEqual(count, 33, "files read in the sample (sources and CMake files)")
        self.assertEqual(places(problems), EXPECTED, "\n".join(problems))

    def test_a_subsystem_is_refused_every_way_of_naming_what_it_may_not_include(self):
        problems, _ = check_includes.check(SAMPLE)
        for name, include, refusal in PARTICLES_INCLUDES:
            with self.subTest(include=include):
                written = (SAMPLE / "particles" / name).read_text().splitlines()[1]
                self.assertEqual(written, f"#include {include}", "the sample file's include")
                said = [problem for problem in problems if problem.startswith(f"particles/{name}:")]
                if refusal is None:
                    self.assertEqual(said, [], "a system header is not judged")
                else:
                    self.assertEqual(len(said), 1, f"one refusal of {include}, got {said}")
                    self.assertIn(refusal, said[0])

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
