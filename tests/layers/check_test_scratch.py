#!/usr/bin/env python3
"""Reads the tests CTest knows in a build folder and fails, naming each, where a test would write
its temporary files outside the build folder: every test must run with TMPDIR pointing at an
existing folder inside the build folder, so that Python's tempfile, node's os.tmpdir(), mktemp
and std::filesystem::temp_directory_path all land there. (Python's tempfile quietly falls back
to /tmp when TMPDIR names no folder, so the folder must exist.)"""

import argparse
import json
import subprocess
import sys
from pathlib import Path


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
        properties = {item["name"]: item["value"] for item in test.get("properties", [])}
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
    listing = json.loads(subprocess.run([arguments.ctest, "--show-only=json-v1"], cwd=arguments.build,
                                        check=True, capture_output=True, text=True).stdout)
    problems = problems_of(listing, arguments.build)
    for problem in problems:
        print(problem)
    if not listing["tests"]:
        print(f"no tests in {arguments.build}")
        return 1
    print(f"{len(listing['tests'])} tests read, {len(problems)} writing outside the build folder")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
