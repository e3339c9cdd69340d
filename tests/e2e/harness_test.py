"""The screenshot arithmetic of the harness, on images small enough to reason about by hand, the
factor its time limits are scaled by, and its reading of a session record being written."""

import os
import tempfile
import unittest
from unittest import mock

import vantrel_e2e as e2e

RED = (255, 0, 0)
GREEN = (0, 200, 0)
BLACK = (0, 0, 0)


def image(rows):
    """A Screenshot from rows of (r, g, b) tuples, top row first."""
    height, width = len(rows), len(rows[0])
    return e2e.Screenshot(width, height, bytes(channel for row in rows for pixel in row for channel in pixel))


class PpmTest(unittest.TestCase):
    def test_reads_size_and_pixels_after_a_commented_header(self):
        data = b"P6\n# made by hand\n2 1\n255\n" + bytes([1, 2, 3, 4, 5, 6])
        self.assertEqual(e2e.parse_ppm(data), (2, 1, bytes([1, 2, 3, 4, 5, 6])))

    def test_pixels_that_begin_with_whitespace_bytes_are_kept(self):
        # The single separator after the maximum ends the header even when the first pixel
        # bytes look like more whitespace.
        pixels = bytes([10, 32, 9, 0, 0, 0])
        self.assertEqual(e2e.parse_ppm(b"P6 2 1 255\n" + pixels)[2], pixels)

    def test_rejects_what_is_not_a_colour_ppm(self):
        for data in (b"P5\n1 1\n255\n\x00", b"P6\n1", b"\x89PNG\r\n\x1a\n"):
            with self.subTest(data=data), self.assertRaises(e2e.HarnessError):
                e2e.parse_ppm(data)

    def test_sixteen_bit_channels_are_read_as_their_high_bytes(self):
        # Not taken for 8-bit pixels of twice the width.
        data = b"P6\n1 1\n65535\n" + bytes([0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00])
        self.assertEqual(e2e.parse_ppm(data), (1, 1, bytes([0xFF, 0x80, 0x00])))


class ScreenshotTest(unittest.TestCase):
    def setUp(self):
        # 4 x 3: a red column at x = 1, a green pixel at (3, 2), black elsewhere.
        self.shot = image([
            [BLACK, RED, BLACK, BLACK],
            [BLACK, RED, BLACK, BLACK],
            [BLACK, RED, BLACK, GREEN],
        ])

    def test_counts_matching_pixels_in_a_rectangle(self):
        cases = [
            (e2e.Rect(0, 0, 4, 3), e2e.reddish, 3),
            (e2e.Rect(0, 0, 4, 3), e2e.greenish, 1),
            (e2e.Rect(0, 0, 4, 3), e2e.is_not_black, 4),
            (e2e.Rect(0, 0, 4, 3), e2e.brighter_than(200), 3),  # green 200 is not above 200
            (e2e.Rect(2, 0, 2, 3), e2e.reddish, 0),  # right of the column
            (e2e.Rect(1, 1, 1, 1), e2e.reddish, 1),  # one pixel
            (e2e.Rect(1, 0, 3, 2), e2e.is_black, 4),  # the end of each row is excluded
            (e2e.Rect(-5, -5, 7, 7), e2e.reddish, 2),  # clipped at the top-left
            (e2e.Rect(3, 2, 10, 10), e2e.greenish, 1),  # clipped at the bottom-right
            (e2e.Rect(4, 0, 2, 2), e2e.is_black, 0),  # wholly off the screen
        ]
        for rect, predicate, expected in cases:
            with self.subTest(rect=rect, predicate=predicate.__name__):
                self.assertEqual(self.shot.count(rect, predicate), expected)

    def test_centroid_is_the_mean_place_of_the_matches(self):
        self.assertEqual(self.shot.centroid(e2e.Rect(0, 0, 4, 3), e2e.reddish), (1.0, 1.0))
        self.assertEqual(self.shot.centroid(e2e.Rect(0, 0, 4, 3), e2e.is_not_black), (1.5, 1.25))
        self.assertIsNone(self.shot.centroid(e2e.Rect(2, 0, 1, 3), e2e.is_not_black))

    def test_area_is_the_part_on_the_screen(self):
        self.assertEqual(self.shot.area(e2e.Rect(2, 1, 5, 5)), 4)

    def test_first_match_is_found_in_reading_order(self):
        self.assertEqual(self.shot.first(e2e.Rect(0, 0, 4, 3), e2e.is_not_black), (1, 0, RED))
        self.assertEqual(self.shot.first(e2e.Rect(2, 0, 2, 3), e2e.is_not_black), (3, 2, GREEN))
        self.assertIsNone(self.shot.first(e2e.Rect(2, 0, 1, 3), e2e.is_not_black))

    def test_regions_are_placed_relative_to_a_client_area(self):
        client = e2e.Rect(1, 1, 3, 2)
        self.assertEqual(client.sub(2, 1, 1, 1), e2e.Rect(3, 2, 1, 1))
        self.assertEqual(self.shot.count(client.sub(2, 1, 1, 1), e2e.greenish), 1)

    def test_a_short_buffer_is_refused(self):
        with self.assertRaises(e2e.HarnessError):
            e2e.Screenshot(2, 2, bytes(11))


class TimeScaleTest(unittest.TestCase):
    def scale_with(self, variables):
        with mock.patch.dict(os.environ, variables, clear=True):
            return e2e.time_scale(), e2e.limit(10)

    def test_the_override_wins_over_the_build_and_scales_every_limit(self):
        cases = [
            ({}, 1.0),
            ({e2e.BUILD_TIME_SCALE: "4"}, 4.0),
            ({e2e.BUILD_TIME_SCALE: "4", e2e.TIME_SCALE_OVERRIDE: "2.5"}, 2.5),
            ({e2e.BUILD_TIME_SCALE: "3", e2e.TIME_SCALE_OVERRIDE: ""}, 3.0),
        ]
        for variables, expected in cases:
            with self.subTest(variables=variables):
                self.assertEqual(self.scale_with(variables), (expected, 10 * expected))

    def test_a_factor_that_is_no_positive_number_is_refused(self):
        for text in ("0", "-1", "fast", "nan", "1e9"):
            with self.subTest(text=text), self.assertRaises(e2e.HarnessError):
                self.scale_with({e2e.TIME_SCALE_OVERRIDE: text})

    def test_a_missing_tool_skips_except_under_ci(self):
        for variables, expected in (({}, e2e.SKIPPED), ({"CI": "true"}, 1)):
            with self.subTest(variables=variables), mock.patch.dict(os.environ, variables, clear=True), \
                    mock.patch("builtins.print"):
                self.assertEqual(e2e.missing_tool("no valgrind"), expected)


if __name__ == "__main__":
    unittest.main()


class SessionRecordTest(unittest.TestCase):
    # A record cut while the program writes it: the last line has no newline yet.
    TEXT = ("vantrel-session 1\nseed 7\nprogram windowed\nstart\nframe\nclock 100\nkey F3\nclock 120\n"
            "frame\nclock 150\nkey F3\nframe\nclock 900\nframe\nclock 16")

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "session.txt")
        with open(self.path, "w") as f:
            f.write(self.TEXT)
        self.record = e2e.SessionRecord(self.path)

    def test_a_line_still_being_written_is_left_out(self):
        lines = self.record.lines()
        self.assertEqual(lines[-1], "frame")
        self.assertEqual(self.record.last_reading(lines), 900)

    def test_a_key_counts_as_acted_on_with_the_frames_after_it(self):
        lines = self.record.lines()
        self.assertEqual(self.record.keys(lines), ["F3", "F3"])
        self.assertEqual(self.record.frames_after(lines, self.record.key_index(lines, "F3", 1)), 3)
        self.assertEqual(self.record.frames_after(lines, self.record.key_index(lines, "F3", 2)), 2)
        self.assertIsNone(self.record.key_index(lines, "F3", 3))
        self.assertIsNotNone(self.record.wait_for_key("F3", 2, frames=2))

    def test_seconds_after_a_key_run_from_its_first_reading_to_the_last(self):
        lines = self.record.lines()
        self.assertAlmostEqual(self.record.seconds_after(lines, self.record.key_index(lines, "F3", 1)), 0.78)
        self.assertIsNone(self.record.seconds_after(lines, len(lines) - 2), "one reading is no time yet")

    def test_a_missing_record_has_no_lines(self):
        self.assertEqual(e2e.SessionRecord(self.path + ".missing").lines(), [])


class FrameTimingTest(unittest.TestCase):
    """When a frame drawn late enough after a key has been presented, and how late the frame a
    screenshot shows can be, read from a record as the program writes it: a frame's line and its
    readings reach the file only once the next frame begins."""

    # The key at 1000 ms; frame A began at 0 s after it and read 0.3 s while it drew; frame B,
    # the last in the file, began at 0.35 s and may still be drawing.
    TEXT = "start\nframe\nclock 40\nkey F1\nclock 1000\nframe\nclock 1000\nclock 1300\nframe\nclock 1350\n"

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "session.txt")
        self.write(self.TEXT, "w")
        self.record = e2e.SessionRecord(self.path)
        self.key = self.record.key_index(self.record.lines(), "F1")
        # Waits that cannot be met end at once.
        patch = mock.patch.dict(os.environ, {e2e.TIME_SCALE_OVERRIDE: "0.002"})
        patch.start()
        self.addCleanup(patch.stop)

    def write(self, text, mode="a"):
        with open(self.path, mode) as f:
            f.write(text)

    def test_a_frame_counts_from_its_first_reading_once_a_frame_began_after_it(self):
        cases = [
            (0.0, True),    # frame A began at the key, and frame B after it
            (0.3, False),   # A read 0.3 s only while drawing; B began at 0.35 s but may not be shown yet
            (0.35, False),
        ]
        for seconds, presented in cases:
            with self.subTest(seconds=seconds):
                self.assertEqual(self.record.wait_for_frame_past(self.key, seconds) is not None, presented)
        self.write("frame\nclock 1400\n")
        self.assertIsNotNone(self.record.wait_for_frame_past(self.key, 0.35), "B is shown once C began")
        self.assertIsNone(self.record.wait_for_frame_past(self.key, 0.4), "C may still be drawing")

    def test_the_frame_shown_is_at_latest_the_one_after_the_last_in_the_file(self):
        # The screenshot may show frame B, or C, begun meanwhile and written later; C's readings
        # are all in the file once two more frames began.
        # They are written once the call has counted the frames already in the file, however late
        # this thread runs: as the wait starts, as while a screenshot is being taken.
        waiting = e2e.poll

        def written_then_waited(condition, seconds, interval=0.1):
            self.write("clock 1380\nframe\nclock 1500\nframe\nclock 1700\nframe\n")
            return waiting(condition, seconds, interval)

        with mock.patch.object(e2e, "poll", written_then_waited), \
                mock.patch.dict(os.environ, {e2e.TIME_SCALE_OVERRIDE: "1"}):
            self.assertAlmostEqual(self.record.latest_shown(self.key), 0.5)

    def test_no_time_is_known_when_no_frames_follow_the_screenshot(self):
        self.assertIsNone(self.record.latest_shown(self.key))
