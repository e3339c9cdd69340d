#!/usr/bin/env python3
"""Reads the tests CTest knows in a build folder and fails, naming each, where a test would write
its temporary files outside the build folder: every test must run with TMPDIR pointing at an
existing folder inside the build folder, so that Python's tempfile, node's os.tmpdir(), mktemp
and std::filesystem::temp_directory_path all land there. (Python's tempfile quietly falls back
to /tmp when TMPDIR names no folder, so the folder must exist.)"""

import argparse
import sys
from pathlib import Path

import ctest_listing


def temporary_folder_of(properties):
    """The TMPDIR a test runs with, from its ENVIRONMENT_MODIFICATION or ENVIRONMENT, or None."""
    folder = None
    for entry in properties.get("ENVIRONMENT", []):
        name, _, value = entry.partition("=")
        if name == "TMPDIR":
            folder = value
    for entry in properties.get("ENVIRONMENT_MODIFICATION", []):
        name, _, change = entry.partition("=")
        operation, _, value = change.partition(":")
        if name == "TMPDIR":
            folder = value if operation == "set" else None
    return folder


def problems_of(listing, build):
    """One line for each test of listing (CTest's json-v1 listing) whose TMPDIR is not an existing
    folder inside build."""
    found = []
    for test in listing["tests"]:
        properties = ctest_listing.properties_of(test)
        folder = temporary_folder_of(properties)
        if folder is None:
            found.append(f"{test['name']}: runs with the system's temporary folder (no TMPDIR set)")
        elif not Path(folder).resolve().is_relative_to(build.resolve()):
            found.append(f"{test['name']}: TMPDIR {folder} is outside the build folder {build}")
        elif not Path(folder).is_dir():
            found.append(f"{test['name']}: TMPDIR {folder} is no folder")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ctest", required=True, help="the ctest program")
    parser.add_argument("--build", required=True, type=Path, help="the build folder")
    arguments = parser.parse_args()
    listing = ctest_listing.read(arguments.ctest, arguments.build)
    problems = problems_of(listing, arguments.build)
    return ctest_listing.report(listing, problems, arguments.build, "writing outside the build folder")


if __name__ == "__main__":
    sys.exit(main())
