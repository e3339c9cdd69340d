"""What the checks of the test registrations share: CTest's listing of the tests of a build folder
(its json-v1 form), each test's properties by name, and the report they end with."""

import json
import subprocess


def read(ctest, build):
    """The json-v1 listing of every test CTest knows in the build folder."""
    return json.loads(subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                                     capture_output=True, text=True).stdout)


def properties_of(test):
    """A test's properties of the listing, by name."""
    return {item["name"]: item["value"] for item in test.get("properties", [])}


def report(listing, problems, build, what):
    """Prints each problem and a count of the tests read with `what` the problems have in common;
    the exit code: 1 for any problem, or for a build folder without tests, which checks nothing."""
    for problem in problems:
        print(problem)
    if not listing["tests"]:
        print(f"no tests in {build}")
        return 1
    print(f"{len(listing['tests'])} tests read, {len(problems)} {what}")
    return 1 if problems else 0
