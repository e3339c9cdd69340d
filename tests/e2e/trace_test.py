"""Reading system-call traces: the calls, their order and results, from lines as strace writes them."""

import unittest

import vantrel_e2e as e2e

# A start-up as strace -f writes it: two processes, a call of one interrupted by the other, a
# failed open, an open relative to a folder descriptor and calls the reader must skip.
TRACE = """\
100  openat(AT_FDCWD, "/etc/ld.so.cache", O_RDONLY|O_CLOEXEC) = 3
100  openat(AT_FDCWD, "flare.tga", O_RDONLY) = 3
101  openat(AT_FDCWD, "/usr/share/fonts", O_RDONLY|O_DIRECTORY <unfinished ...>
100  connect(4, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X7"}, 22 <unfinished ...>
101  <... openat resumed>) = 5
100  <... connect resumed>) = 0
100  --- SIGCHLD {si_signo=SIGCHLD, si_code=CLD_EXITED, si_pid=101} ---
100  connect(6, {sa_family=AF_UNIX, sun_path="/var/run/nscd/socket"}, 110) = -1 ENOENT (No such file or directory)
100  openat(AT_FDCWD, "moves/attack.txt", O_RDONLY) = 5
100  openat(AT_FDCWD, "items/a \\"b\\".txt", O_RDONLY) = -1 ENOENT (No such file or directory)
100  openat(7, "stat.txt", O_RDONLY) = 8
100  openat(AT_FDCWD, "enemies/orc/stat.txt", O_RDONLY <unfinished ...>
101  +++ exited with 0 +++
"""


class ParseTraceTest(unittest.TestCase):
    def setUp(self):
        self.calls = e2e.parse_trace(TRACE)

    def test_every_call_is_read_in_the_order_it_was_made(self):
        self.assertEqual([(c.pid, c.kind, c.target) for c in self.calls], [
            (100, "openat", "/etc/ld.so.cache"),
            (100, "openat", "flare.tga"),
            (101, "openat", "/usr/share/fonts"),
            (100, "connect", "/tmp/.X11-unix/X7"),
            (100, "connect", "/var/run/nscd/socket"),
            (100, "openat", "moves/attack.txt"),
            (100, "openat", 'items/a \\"b\\".txt'),
            (100, "openat", "stat.txt"),
            (100, "openat", "enemies/orc/stat.txt"),
        ])

    def test_results_come_from_the_call_line_or_its_resumed_line(self):
        # An interrupted call gets its own process's result, not the other's; a call the trace
        # never finishes has none.
        self.assertEqual([c.result for c in self.calls], [3, 3, 5, 0, -1, 5, -1, 8, None])

    def test_only_opens_from_the_working_directory_are_relative(self):
        self.assertEqual([c.target for c in self.calls if c.relative_open],
                         ["flare.tga", "moves/attack.txt", 'items/a \\"b\\".txt', "enemies/orc/stat.txt"])

    def test_lines_that_are_no_call_give_nothing(self):
        self.assertEqual(e2e.parse_trace("100  +++ exited with 0 +++\n\ngarbage\n100  <... openat resumed>) = 3\n"), [])


if __name__ == "__main__":
    unittest.main()
