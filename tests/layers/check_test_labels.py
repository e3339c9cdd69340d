#!/usr/bin/env python3
"""Reads the tests CTest knows in a build folder and fails, naming each, where a test carries no
label naming its folder of tests/: `ctest -L particles` must run every test of tests/particles/.
A test whose registration CTest can trace to a CMake file below tests/<folder>/ must carry the
label <folder>; one registered without a trace (a discovered GoogleTest case) must carry the
name of some folder of tests/. A fixture's set-up or clean-up (the Wine prefix) is no test of a
folder: CTest runs it with whichever tests need it, so it needs no such label."""

import argparse
import sys
from pathlib import Path

import ctest_listing


def test_folders(tests_root):
    """The folders directly below tests/ that hold tests of their own."""
    return {path.name for path in tests_root.iterdir() if path.is_dir() and path.name != "fixtures"}


def registering_folder(tests_root, graph, backtrace):
    """The folder of tests/ whose CMake file registered a test, or None when CTest has no trace or
    the file is tests/CMakeLists.txt itself."""
    if backtrace is None:
        return None
    node = graph["nodes"][backtrace]
    path = Path(graph["files"][node["file"]])
    try:
        parts = path.relative_to(tests_root).parts
    except ValueError:
        return None
    return parts[0] if len(parts) > 1 else None


def problems_of(listing, tests_root):
    """One line for each test of listing (CTest's json-v1 listing) that lacks its folder's label."""
    folders = test_folders(tests_root)
    graph = listing["backtraceGraph"]
    found = []
    for test in listing["tests"]:
        properties = ctest_listing.properties_of(test)
        if "FIXTURES_SETUP" in properties or "FIXTURES_CLEANUP" in properties:
            continue
        labels = properties.get("LABELS", [])
        folder = registering_folder(tests_root, graph, test.get("backtrace"))
        if folder is not None and folder not in labels:
            found.append(f"{test['name']}: registered in tests/{folder}/ but labelled {labels}")
        elif folder is None and not folders.intersection(labels):
            found.append(f"{test['name']}: labelled {labels}, none of which names a folder of tests/")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ctest", required=True, help="the ctest program")
    parser.add_argument("--build", required=True, type=Path, help="the build folder")
    parser.add_argument("--tests", required=True, type=Path, help="the tests/ folder of the sources")
    arguments = parser.parse_args()
    listing = ctest_listing.read(arguments.ctest, arguments.build)
    problems = problems_of(listing, arguments.tests.resolve())
    return ctest_listing.report(listing, problems, arguments.build, "without their folder's label")


if __name__ == "__main__":
    sys.exit(main())
