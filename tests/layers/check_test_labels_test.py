"""The label check on a made-up CTest listing: a traced test must carry its registering folder's
label, an untraced one some test folder's name."""

import unittest
from pathlib import Path

import check_test_labels

TESTS = Path(__file__).resolve().parent.parent


def listing(*tests):
    """A json-v1 listing of (name, labels, registering CMake file or None) triples; a name ending in
    "_setup" is a fixture's set-up."""
    files = sorted({file for _, _, file in tests if file})
    nodes = [{"file": files.index(file)} for file in files]

    def properties(name, labels):
        setup = [{"name": "FIXTURES_SETUP", "value": [name]}] if name.endswith("_setup") else []
        return [{"name": "LABELS", "value": labels}] + setup

    return {"backtraceGraph": {"files": [str(TESTS / file) for file in files], "nodes": nodes},
            "tests": [{"name": name, "properties": properties(name, labels),
                       **({"backtrace": files.index(file)} if file else {})} for name, labels, file in tests]}


class FolderLabels(unittest.TestCase):
    def test_names_each_test_without_its_folders_label(self):
        cases = listing(
            ("traced_and_labelled", ["datacheck", "game"], "game/CMakeLists.txt"),
            ("traced_in_a_subfolder", ["tools"], "tools/flare/CMakeLists.txt"),
            ("traced_to_another_folder", ["datacheck", "ui"], "game/CMakeLists.txt"),
            ("traced_without_labels", [], "e2e/CMakeLists.txt"),
            ("discovered_and_labelled", ["unit", "particles"], None),
            ("discovered_with_unit_alone", ["unit"], None),
            ("registered_at_the_top", ["layers"], "CMakeLists.txt"),
            ("registered_at_the_top_unlabelled", [], "CMakeLists.txt"),
            ("prefix_setup", [], "CMakeLists.txt"),
        )
        named = {line.split(":", 1)[0] for line in check_test_labels.problems_of(cases, TESTS)}
        self.assertEqual(named, {"traced_to_another_folder", "traced_without_labels", "discovered_with_unit_alone",
                                 "registered_at_the_top_unlabelled"})


if __name__ == "__main__":
    unittest.main()
