"""The scratch check names each test whose temporary folder is not inside the build folder."""

import tempfile
import unittest
from pathlib import Path

from check_test_scratch import problems_of


def listing_of(*tests):
    """A json-v1 listing of tests given as (name, {property: value})."""
    return {"tests": [{"name": name, "properties": [{"name": key, "value": value}
                                                    for key, value in properties.items()]}
                      for name, properties in tests]}


class ScratchCheckTest(unittest.TestCase):
    def test_names_each_test_writing_outside_the_build_folder(self):
        # The check's own test runs with TMPDIR in the build folder, so this lands there too.
        with tempfile.TemporaryDirectory() as folder:
            build = Path(folder)
            (build / "scratch").mkdir()
            inside = str(build / "scratch")
            listing = listing_of(
                ("set", {"ENVIRONMENT_MODIFICATION": [f"TMPDIR=set:{inside}"]}),
                ("plain", {"ENVIRONMENT": ["A=1", f"TMPDIR={inside}"]}),
                ("none", {"ENVIRONMENT": ["ASAN_OPTIONS=detect_leaks=0"]}),
                ("system", {"ENVIRONMENT_MODIFICATION": ["TMPDIR=set:/tmp"]}),
                ("escapes", {"ENVIRONMENT_MODIFICATION": [f"TMPDIR=set:{inside}/../.."]}),
                ("missing", {"ENVIRONMENT_MODIFICATION": [f"TMPDIR=set:{build}/absent"]}),
                ("unset", {"ENVIRONMENT": [f"TMPDIR={inside}"],
                           "ENVIRONMENT_MODIFICATION": ["TMPDIR=unset:"]}),
            )
            named = [line.split(":")[0] for line in problems_of(listing, build)]
            self.assertEqual(named, ["none", "system", "escapes", "missing", "unset"])


if __name__ == "__main__":
    unittest.main()
