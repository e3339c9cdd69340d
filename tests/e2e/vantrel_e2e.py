"""Runs the game's real programs on a private virtual X display and looks at what they show.

A test script builds one `Session` (its own Xvfb, stopped at the end whatever happens), starts a
program in it with the data folder as working directory, finds windows by title, sends keys and
close requests, and reads screenshots. Besides the standard library it uses python-xlib for the X
connection and Pillow for the pictures (Debian: python3-xlib, python3-pil).

    def scenario(checks):
        with e2e.session_from(args) as session:
            program = session.start()  # asked to say when its first frame is presented
            window = session.wait_for_window("Vantrel", program=program)  # mapped and ready
            checks.require(window is not None, "the window appears", "a window", session.last_wait)
            client = session.client_area(window)
            session.press(window, "F1")
            right = client.sub(400, 0, 400, 600)  # relative to the client area's corner
            # Waited for as a state, never for a time: None once limit(STATE_LIMIT) has passed.
            lit = e2e.poll(lambda: session.screenshot("after-F1").count(right, e2e.reddish) > 100,
                           e2e.STATE_LIMIT)
            checks.expect(lit, "flame right of centre")
            session.close_window(window)
            checks.equal(program.wait(), 0, "exit code")  # None after limit(EXIT_LIMIT)

    raise SystemExit(e2e.run_scenario("flame", scenario))
"""

import argparse
import contextlib
import ctypes
import io
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

import PIL.Image
import PIL.ImageChops
import Xlib.display
import Xlib.error
import Xlib.ext.xfixes  # noqa: F401 (adds the XFIXES requests to the display)
import Xlib.protocol.event
import Xlib.X

DEFAULT_DISPLAY_BASE = 300  # first display number probed; nobody else uses :300 and up
DISPLAY_SPAN = 100  # display numbers probed from the base
DEFAULT_SCREEN = "1024x768x24"  # width x height x depth of the virtual screen
XVFB_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "xvfb-display")

# Every time limit below only ends a hung run: each is generous for a plain native build on a
# loaded machine and is multiplied by time_scale(). A run that meets one fails with what it
# waited for.
XVFB_START_LIMIT = 60  # seconds for the holder to take a display (it tries one number after another)
READY_LIMIT = 180  # seconds from a start to the window mapped and its first frame presented
EXIT_LIMIT = 120  # seconds from a close request (or a signal) to the program's exit
GONE_LIMIT = 30  # seconds for a window (or process) to vanish once its program has exited
STATE_LIMIT = 60  # seconds for the picture to reach a state a test waits for
TOOL_LIMIT = 300  # seconds for a tool's run (capture, datacheck, a replay) to its end
STOP_GRACE = 10  # seconds a program may take to end after SIGTERM

# The switch that makes the windowed programs write READY_LINE to standard error once the first
# frame after their set-up has been presented: before it, a key or a close may meet a program
# still reading its data.
READY_SWITCH = "VANTREL_TEST_READY"
READY_LINE = "vantrel: ready"
# The factor of every limit: the override when set, else what the build registered (sanitizers,
# valgrind and Wine each make a run slower), else 1.
TIME_SCALE_OVERRIDE = "VANTREL_TEST_TIME_SCALE"
BUILD_TIME_SCALE = "VANTREL_TEST_BUILD_SCALE"

# Wine's frame for a captioned, sizable window at its default metrics: a 4-pixel sizing border
# and a 19-pixel caption above the client area (pixels: left, top, right, bottom).
WINE_SIZING_FRAME = (4, 23, 4, 4)
MWM_HINTS_DECORATIONS = 0x2  # _MOTIF_WM_HINTS flag: the decorations field is set
MWM_DECOR_RESIZEH = 0x4  # a sizing border
MWM_DECOR_TITLE = 0x8  # a caption

# The platforms a program can run on: the SDL build natively, the Windows build under Wine.
SDL = "sdl"
WINE = "wine"
# What every Wine prefix of the tests runs with: no prompts to install Mono or Gecko (nothing can
# answer them), and no menu builder, which would copy every Start-menu shortcut into the user's
# desktop menus and icons, pointing into a prefix that is removed afterwards.
WINE_DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"


class HarnessError(Exception):
    """Something the harness itself could not do (no display, a tool that failed)."""


def time_scale():
    """The factor of every time limit: $VANTREL_TEST_TIME_SCALE when set, else the build's
    factor that the test registration passes in $VANTREL_TEST_BUILD_SCALE, else 1."""
    for name in (TIME_SCALE_OVERRIDE, BUILD_TIME_SCALE):
        text = os.environ.get(name, "").strip()
        if not text:
            continue
        try:
            value = float(text)
        except ValueError:
            value = 0.0
        if not 0 < value < 1000:
            raise HarnessError(f"{name}={text!r} is not a factor from 0 to 1000")
        return value
    return 1.0


def limit(seconds):
    """A hang-catching limit of `seconds` (for a plain native build), scaled for this run."""
    return seconds * time_scale()


def poll(condition, seconds, interval=0.1):
    """Calls condition() until it returns something true and returns that; None once limit(seconds)
    have passed without it."""
    deadline = time.monotonic() + limit(seconds)
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# The X connection (python-xlib): walking the window tree, titles, a close request, the cursor
# and the screen's pixels.

class XConnection:
    """One connection to the session's display."""

    def __init__(self, display_name):
        try:
            self.display = Xlib.display.Display(display_name)
        except (Xlib.error.DisplayError, OSError) as error:
            raise HarnessError(f"cannot open X display {display_name}: {error}") from error
        self.root = self.display.screen().root

    def close(self):
        if self.display is not None:
            self.display.close()
            self.display = None

    def atom(self, name):
        return self.display.intern_atom(name)

    def _window(self, window):
        return self.display.create_resource_object("window", window)

    def children(self, window):
        # Windows vanish while we look at them; that is an error reply, not a failure.
        try:
            return [child.id for child in self._window(window).query_tree().children]
        except Xlib.error.XError:
            return []

    def _property(self, window, name):
        """The property's format (8, 16 or 32) and its value, or (None, None)."""
        try:
            found = self._window(window).get_full_property(self.atom(name), Xlib.X.AnyPropertyType)
        except Xlib.error.XError:
            return None, None
        return (found.format, found.value) if found is not None else (None, None)

    def property_text(self, window, name):
        """A text property, or None when the window has none."""
        form, value = self._property(window, name)
        if form != 8:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else value

    def property_longs(self, window, name):
        """A 32-bit property as a list of numbers, or None when the window has none."""
        form, value = self._property(window, name)
        return list(value) if form == 32 else None

    def title(self, window):
        name = self.property_text(window, "_NET_WM_NAME")
        return name if name is not None else self.property_text(window, "WM_NAME")

    def windows_titled(self, title):
        """Every window below the root whose title is exactly `title`, outermost first."""
        found = []
        pending = [self.root.id]
        while pending:
            window = pending.pop(0)
            for child in self.children(window):
                if self.title(child) == title:
                    found.append(child)
                pending.append(child)
        return found

    def cursor_visible(self):
        """Whether the cursor now shown at the pointer has any opaque pixel (a hidden cursor is
        a blank image)."""
        if not self.display.has_extension("XFIXES"):
            raise HarnessError("the X server has no XFIXES extension")
        self.display.xfixes_query_version()
        image = self.display.xfixes_get_cursor_image(self.root)
        return any(pixel & 0xFF000000 for pixel in image.cursor_image)

    def send_close(self, window):
        """Asks the window to close the way a window manager does: WM_PROTOCOLS/WM_DELETE_WINDOW."""
        request = Xlib.protocol.event.ClientMessage(
            window=self._window(window), client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), Xlib.X.CurrentTime, 0, 0, 0]))
        try:
            self._window(window).send_event(request, event_mask=0)
            self.display.sync()
        except Xlib.error.XError as error:
            raise HarnessError(f"the close request to window {window:#x} failed: {error}") from error

    def grab_root(self):
        """The whole screen as (width, height, RGB bytes top row first), read straight from the
        server: a few milliseconds, where an ImageMagick round trip can take most of a second on a
        loaded machine, longer than some effects live. None when the server's pixel layout is
        not the common 32-bit little-endian one."""
        screen = self.display.screen()
        width, height = screen.width_in_pixels, screen.height_in_pixels
        if not self._common_pixel_layout(screen):
            return None
        reply = self.root.get_image(0, 0, width, height, Xlib.X.ZPixmap, 0xFFFFFFFF)
        picture = PIL.Image.frombuffer("RGB", (width, height), reply.data, "raw", "BGRX", 0, 1)
        return width, height, picture.tobytes()

    def _common_pixel_layout(self, screen):
        """Whether the root window's pixels are 32-bit little-endian words of 8-bit R, G, B."""
        info = self.display.display.info
        bits = {form.depth: form.bits_per_pixel for form in info.pixmap_formats}
        visuals = [visual for depth in screen.allowed_depths for visual in depth.visuals
                   if visual.visual_id == screen.root_visual]
        return (info.image_byte_order == Xlib.X.LSBFirst and bits.get(screen.root_depth) == 32
                and bool(visuals) and (visuals[0].red_mask, visuals[0].green_mask, visuals[0].blue_mask)
                == (0xFF0000, 0x00FF00, 0x0000FF))


def write_png(path, width, height, rgb):
    """Writes RGB bytes (top row first) as a PNG file."""
    PIL.Image.frombytes("RGB", (width, height), rgb).save(path, compress_level=1)


# ---------------------------------------------------------------------------------------------
# Geometry and screenshots.

class Rect:
    """A rectangle of screen pixels: x, y of the top-left corner, width, height."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def __eq__(self, other):
        return (self.x, self.y, self.width, self.height) == (other.x, other.y, other.width, other.height)

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"

    def sub(self, x, y, width, height):
        """A rectangle given relative to this one's corner (for regions of a client area)."""
        return Rect(self.x + x, self.y + y, width, height)


def window_info(window, env):
    """The xwininfo view of a window: its absolute rectangle and whether it is mapped."""
    result = subprocess.run(["xwininfo", "-id", str(window)], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        return None
    fields = {}
    for line in result.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    try:
        rect = Rect(int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                    int(fields["Width"]), int(fields["Height"]))
    except (KeyError, ValueError):
        return None
    return rect, fields.get("Map State") == "IsViewable"


class Screenshot:
    """Pixels of the whole screen as RGB bytes, top row first."""

    def __init__(self, width, height, rgb, path=None):
        if len(rgb) != width * height * 3:
            raise HarnessError(f"screenshot has {len(rgb)} bytes, expected {width * height * 3}")
        self.width, self.height, self.rgb, self.path = width, height, rgb, path

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def count(self, rect, predicate):
        """How many pixels of rect (clipped to the screen) satisfy predicate((r, g, b))."""
        x0, y0 = max(rect.x, 0), max(rect.y, 0)
        x1, y1 = min(rect.x + rect.width, self.width), min(rect.y + rect.height, self.height)
        if x1 <= x0 or y1 <= y0:
            return 0
        if predicate is is_not_black:
            return self._lit_count(x0, y0, x1, y1)
        matches = 0
        for y in range(y0, y1):
            row = self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
            for i in range(0, len(row), 3):
                if predicate((row[i], row[i + 1], row[i + 2])):
                    matches += 1
        return matches

    def _lit_count(self, x0, y0, x1, y1):
        """How many pixels of the box are not black, counted by Pillow: the tests poll for a lit
        frame, and a loop over every pixel in Python would take seconds on a loaded machine,
        longer than the effects they wait for live."""
        box = PIL.Image.frombytes("RGB", (self.width, self.height), self.rgb).crop((x0, y0, x1, y1))
        red, green, blue = box.split()
        brightest = PIL.ImageChops.lighter(PIL.ImageChops.lighter(red, green), blue)
        return brightest.point(lambda level: 255 if level else 0).histogram()[255]

    def centroid(self, rect, predicate):
        """The mean (x, y) of the pixels of rect satisfying predicate, or None when none does."""
        # Row slices rather than pixel(): a whole client area is half a million pixels.
        total_x = total_y = matches = 0
        x0, x1 = max(rect.x, 0), min(rect.x + rect.width, self.width)
        for y in range(max(rect.y, 0), min(rect.y + rect.height, self.height)):
            row = self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
            for i in range(0, len(row), 3):
                if predicate((row[i], row[i + 1], row[i + 2])):
                    total_x += x0 + i // 3
                    total_y += y
                    matches += 1
        return (total_x / matches, total_y / matches) if matches else None

    def area(self, rect):
        """The number of pixels of rect that lie on the screen."""
        return self.count(rect, lambda rgb: True)

    def first(self, rect, predicate):
        """The (x, y, colour) of the first pixel of rect satisfying predicate, or None."""
        for y in range(max(rect.y, 0), min(rect.y + rect.height, self.height)):
            for x in range(max(rect.x, 0), min(rect.x + rect.width, self.width)):
                colour = self.pixel(x, y)
                if predicate(colour):
                    return x, y, colour
        return None


def parse_ppm(data):
    """Width, height and RGB bytes of a binary PPM (P6, 8 bits a channel)."""
    try:
        picture = PIL.Image.open(io.BytesIO(data))
        picture.load()
    except (OSError, ValueError, SyntaxError) as error:
        raise HarnessError(f"not a readable PPM: {error}") from error
    if picture.format != "PPM" or picture.mode != "RGB":
        raise HarnessError(f"unexpected {picture.format} picture of mode {picture.mode}, not an 8-bit colour PPM")
    return picture.width, picture.height, picture.tobytes()


# Colour predicates for Screenshot.count.
def is_black(rgb):
    return rgb == (0, 0, 0)


def is_not_black(rgb):
    return rgb != (0, 0, 0)


def brighter_than(level):
    """Any channel above level (0..255)."""
    return lambda rgb: max(rgb) > level


def reddish(rgb):
    """Red clearly dominant, as flames and fire are."""
    r, g, b = rgb
    return r > 80 and r > g + 30 and r > b + 30


def greenish(rgb):
    r, g, b = rgb
    return g > 80 and g > r + 30 and g > b + 30


def whitish(rgb):
    """Every channel bright, as the white spark trail is (and as overlapping glows become)."""
    return min(rgb) > 180


# ---------------------------------------------------------------------------------------------
# The session: a private X display and the programs run on it.

def _die_with_parent():
    """Runs in a child before it starts: the kernel ends it when the harness ends, however the
    harness ends, so no X server or program outlives a killed test."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


_PR_SET_PDEATHSIG = 1  # prctl option


class Program:
    """One running program; its output goes to files in the session's folder."""

    def __init__(self, command, cwd, env, log_prefix):
        self.command = command
        self.reports_ready = env.get(READY_SWITCH) is not None
        self.stdout_path = log_prefix + ".out"
        self.stderr_path = log_prefix + ".err"
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            # A group of its own, so that Wine's helper processes can be ended with it.
            self.process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=err, start_new_session=True,
                                            preexec_fn=_die_with_parent)

    def running(self):
        return self.process.poll() is None

    def wait(self, seconds=EXIT_LIMIT):
        """The exit code, or None when the program is still running after limit(seconds)."""
        try:
            return self.process.wait(timeout=limit(seconds))
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        """Ends the program (and its group) if it is still running. The Wine runner gets time to
        stop its wineserver and remove its prefix copy."""
        if self.process.poll() is None:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.process.pid, signal.SIGTERM)
            if self.wait(STOP_GRACE) is None:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()

    def ready(self):
        """Whether the program has said that its first frame after the set-up is presented."""
        with contextlib.suppress(OSError), open(self.stderr_path, "rb") as err:
            return READY_LINE.encode() in err.read()
        return False

    def output(self):
        parts = []
        for path in (self.stdout_path, self.stderr_path):
            with contextlib.suppress(OSError), open(path, "rb") as f:
                parts.append(f.read().decode("utf-8", "replace"))
        return "".join(parts)


class Session:
    """A private Xvfb and what runs on it. Use as a context manager: everything is stopped at exit.

    platform: SDL (the program is run directly) or WINE (the program is run through `runner`,
    a command given as a list of words).
    """

    def __init__(self, platform, program, data_dir, artifacts=None, runner=None, screen=DEFAULT_SCREEN,
                 display_base=None):
        if platform not in (SDL, WINE):
            raise HarnessError(f"unknown platform {platform!r}")
        if platform == WINE and not runner:
            raise HarnessError("a Windows program needs the Wine runner")
        self.platform = platform
        self.program = os.path.abspath(program)
        self.data_dir = os.path.abspath(data_dir)
        self.runner = list(runner or [])
        if self.runner and os.sep in self.runner[0]:  # the program runs in the data folder
            self.runner[0] = os.path.abspath(self.runner[0])
        self.screen = screen
        if display_base is None:
            display_base = int(os.environ.get("VANTREL_E2E_DISPLAY_BASE", DEFAULT_DISPLAY_BASE))
        self.display_base = display_base
        self.artifacts = artifacts or tempfile.mkdtemp(prefix="vantrel-e2e-")
        os.makedirs(self.artifacts, exist_ok=True)
        # What an earlier run left would be taken for this run's; one run per folder at a time.
        for name in os.listdir(self.artifacts):
            if re.fullmatch(r"\d+-.*\.png|program\d+\.(out|err)|xvfb\.log", name):
                os.remove(os.path.join(self.artifacts, name))
        self.xvfb = None
        self.display_name = None
        self.x = None
        self.programs = []
        self.shots = 0
        self.last_wait = ""  # what the last wait_for_window waited for, when it gave up

    def __enter__(self):
        try:
            self._start_display()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for program in self.programs:
            program.stop()
        if self.x is not None:
            self.x.close()
            self.x = None
        if self.xvfb is not None:
            if self.xvfb.poll() is None:
                self.xvfb.terminate()
                try:
                    self.xvfb.wait(5)
                except subprocess.TimeoutExpired:
                    self.xvfb.kill()
                    self.xvfb.wait()
            self.xvfb.stdout.close()
            self.xvfb = None

    def _start_display(self):
        """Starts the display holder (tests/support/xvfb-display) on the first free number from
        the base and connects to the display it took."""
        if shutil.which("Xvfb") is None:
            raise HarnessError("Xvfb is not installed")
        last = self.display_base + DISPLAY_SPAN - 1
        self.xvfb = subprocess.Popen(
            [XVFB_DISPLAY, "--first", str(self.display_base), "--last", str(last), "--screen", self.screen,
             "--log", os.path.join(self.artifacts, "xvfb.log")],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=_die_with_parent)
        readable, _, _ = select.select([self.xvfb.stdout], [], [], limit(XVFB_START_LIMIT))
        answer = self.xvfb.stdout.readline().decode().strip() if readable else ""
        if not re.fullmatch(r":\d+", answer):
            raise HarnessError(f"no free X display from :{self.display_base} to :{last}")
        self.display_name = answer
        self.x = XConnection(self.display_name)

    def env(self):
        """The environment of everything run on the display: the caller's, less its own display."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SDL_VIDEODRIVER")}
        env["DISPLAY"] = self.display_name
        env["SDL_VIDEODRIVER"] = "x11"
        return env

    # -- programs ------------------------------------------------------------------------------

    def start(self, wrapper=None, env=None):
        """Starts the session's program in the data folder, asked to say when it is ready;
        `wrapper`, a list of words such as a tracer's command line, is put in front of the whole
        command; `env` adds variables."""
        command = [self.program] if self.platform == SDL else [*self.runner, self.program]
        command = [*(wrapper or []), *command]
        log_prefix = os.path.join(self.artifacts, f"program{len(self.programs)}")
        program = Program(command, self.data_dir, {**self.env(), READY_SWITCH: "1", **(env or {})}, log_prefix)
        self.programs.append(program)
        return program

    # -- windows -------------------------------------------------------------------------------

    def find_windows(self, title):
        """The windows titled exactly `title`, outermost first.

        xdotool finds the program windows; SDL's own message boxes label their title with a
        type xdotool does not read, so the tree is also walked with Xlib."""
        result = subprocess.run(["xdotool", "search", "--name", f"^{re.escape(title)}$"],
                                env=self.env(), capture_output=True, text=True)
        found = [int(line) for line in result.stdout.split() if line.isdigit()]
        for window in self.x.windows_titled(title):
            if window not in found:
                found.append(window)
        return [w for w in found if self._mapped(w)]

    def _mapped(self, window):
        info = window_info(window, self.env())
        return info is not None and info[1]

    def wait_for_window(self, title, timeout=READY_LIMIT, program=None, ready=True):
        """The outermost mapped window titled `title`, polled for; with `program` (and `ready`)
        only once that program has also said it is ready, when it was started to say so. None
        after limit(timeout), or as soon as `program` has exited; then last_wait says what was
        still missing."""
        self.last_wait = f"a mapped window titled {title!r}"

        def found():
            windows = self.find_windows(title)
            if program is None:
                return windows[:1]
            if not program.running():
                self.last_wait += " (the program exited first)"
                return [None]
            if windows and ready and program.reports_ready and not program.ready():
                self.last_wait = f"the line {READY_LINE!r} after the window titled {title!r} was mapped"
                return []
            return windows[:1]

        window = poll(found, timeout)
        if window is None:
            self.last_wait += f", for {limit(timeout):.0f} s"
            return None
        return window[0]

    def wait_until_gone(self, title, seconds=GONE_LIMIT):
        return poll(lambda: not self.find_windows(title), seconds) is not None

    def geometry(self, window):
        """The window's rectangle on the screen."""
        info = window_info(window, self.env())
        if info is None:
            raise HarnessError(f"xwininfo cannot read window {window:#x}")
        return info[0]

    def client_area(self, window):
        """The rectangle the program draws into. With no window manager on the display, both
        SDL and Wine map just the client area as the window's X window."""
        return self.geometry(window)

    def outer_area(self, window):
        """The rectangle of the whole window, frame included.

        SDL leaves the frame to a window manager, and there is none, so it is the client area.
        Wine places the client area where the Windows window's client lies, leaving room for the
        frame the window manager would draw; its size follows the decorations Wine asks for."""
        client = self.client_area(window)
        if self.platform == SDL:
            return client
        left, top, right, bottom = self._wine_frame(window)
        return Rect(client.x - left, client.y - top, client.width + left + right, client.height + top + bottom)

    def _wine_frame(self, window):
        """The frame (left, top, right, bottom pixels) Wine leaves around the client area."""
        hints = self.x.property_longs(window, "_MOTIF_WM_HINTS")
        decorations = hints[2] if hints and len(hints) > 2 and hints[0] & MWM_HINTS_DECORATIONS else None
        if decorations == 0:
            return 0, 0, 0, 0
        if decorations is not None and decorations & MWM_DECOR_TITLE and decorations & MWM_DECOR_RESIZEH:
            return WINE_SIZING_FRAME
        raise HarnessError(f"no known Wine frame for the decorations {decorations!r} of window {window:#x}")

    def resize(self, window, width, height):
        """Resizes the window's client area as a user would and waits until it has that size;
        returns the new client area, or None if it never got there."""
        result = subprocess.run(["xdotool", "windowsize", str(window), str(width), str(height)],
                                env=self.env(), capture_output=True, text=True)
        if result.returncode != 0:
            raise HarnessError(f"xdotool could not resize window {window:#x}: {result.stderr.strip()}")

        def resized():
            client = self.client_area(window)
            return client if (client.width, client.height) == (width, height) else None

        return poll(resized, STATE_LIMIT)

    def press(self, window, *keys):
        """Sends each key (an X keysym name such as F1, a, Escape) to the window in turn."""
        for key in keys:
            result = subprocess.run(["xdotool", "key", "--window", str(window), key], env=self.env(),
                                    capture_output=True, text=True)
            if result.returncode != 0:
                raise HarnessError(f"xdotool could not send {key} to window {window:#x}: "
                                   f"{result.stderr.strip()}")

    def key_down(self, window, key):
        """Sends one key press without its release; sent again, it arrives as an auto-repeat."""
        self._xdotool_key("keydown", window, key)

    def key_up(self, window, key):
        self._xdotool_key("keyup", window, key)

    def _xdotool_key(self, action, window, key):
        result = subprocess.run(["xdotool", action, "--window", str(window), key], env=self.env(),
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise HarnessError(f"xdotool {action} could not send {key} to window {window:#x}: "
                               f"{result.stderr.strip()}")

    @contextlib.contextmanager
    def holding(self, window, key, repeat):
        """Holds key down for the block: a key-down now and again every `repeat` seconds, as
        auto-repeat sends them, from a thread of its own, so that a slow screenshot in the block
        does not stop the repeats; the key is released when the block ends."""
        released = threading.Event()

        def repeat_downs():
            self.key_down(window, key)
            while not released.wait(repeat):
                self.key_down(window, key)

        repeater = threading.Thread(target=repeat_downs, daemon=True)
        repeater.start()
        try:
            yield
        finally:
            released.set()
            repeater.join()
            self.key_up(window, key)

    def cursor_visible(self):
        """Whether the pointer (at the screen's centre unless moved) shows a visible cursor."""
        return self.x.cursor_visible()

    def close_window(self, window):
        self.x.send_close(window)

    def screenshot(self, name=None):
        """The whole screen now; the PNG is kept in the artifacts folder."""
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{name or 'shot'}.png")
        grabbed = self.x.grab_root()
        if grabbed is not None:
            width, height, rgb = grabbed
            write_png(path, width, height, rgb)
            return Screenshot(width, height, rgb, path)
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True,
                       capture_output=True)
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        width, height, rgb = parse_ppm(ppm)
        return Screenshot(width, height, rgb, path)


# ---------------------------------------------------------------------------------------------
# The session record a program writes to $VANTREL_RECORD: what it has done, by its own clock.

RECORD_SWITCH = "VANTREL_RECORD"
CLOCK_RATE_SWITCH = "VANTREL_TEST_CLOCK_RATE"  # slows the program's clock by this factor, (0, 1]


class SessionRecord:
    """The record as far as the program has written it. The program puts everything before a
    frame into the file as the frame starts, so a key followed by two `frame` lines has been acted
    on and a frame drawn after it has been presented. Clock readings are milliseconds of the
    program's own clock since its start."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        """The complete lines written so far (a line still being written is left out)."""
        with contextlib.suppress(OSError), open(self.path, "rb") as f:
            return f.read().decode("ascii", "replace").split("\n")[:-1]
        return []

    @staticmethod
    def keys(lines):
        """The keys in the order the program saw them: F1..F5, or "other"."""
        return [line.split()[1] for line in lines if line.startswith("key ")]

    @staticmethod
    def frames_after(lines, index):
        """How many frames started after the line at index."""
        return sum(1 for line in lines[index + 1:] if line == "frame")

    @staticmethod
    def line_index(lines, text, nth=1):
        """The index of the nth (from 1) line that is text, or None before it is written."""
        found = [index for index, line in enumerate(lines) if line == text]
        return found[nth - 1] if len(found) >= nth else None

    @classmethod
    def key_index(cls, lines, key, nth=1):
        """The index of the nth (from 1) `key` line naming key, or None before it arrives."""
        return cls.line_index(lines, f"key {key}", nth)

    @staticmethod
    def last_reading(lines):
        """The program's last clock reading so far (milliseconds), or None."""
        readings = [int(line.split()[1]) for line in lines if line.startswith("clock ")]
        return readings[-1] if readings else None

    @staticmethod
    def seconds_after(lines, index):
        """Seconds of the program's clock from its first reading after the line at index to its
        last reading so far; None before two readings."""
        readings = [int(line.split()[1]) for line in lines[index + 1:] if line.startswith("clock ")]
        return (readings[-1] - readings[0]) / 1000 if len(readings) >= 2 else None

    @staticmethod
    def _frame_lines(lines, start=0):
        return [index for index, line in enumerate(lines) if index >= start and line == "frame"]

    @staticmethod
    def _reading(line):
        return int(line.split()[1]) if line.startswith("clock ") else None

    def wait_for_frame_past(self, index, seconds):
        """Waits until a frame drawn at least `seconds` of the program's clock after the line at
        index (counted from the first reading after it) has been presented: a frame whose first
        reading is that late, and a frame begun after it. Returns the lines then, or None within
        limit(STATE_LIMIT). The program writes a frame's line, and its readings after it, into the
        file only once the next frame begins, so the file ends before the frame now being drawn."""
        def presented():
            lines = self.lines()
            readings = [self._reading(line) for line in lines[index + 1:] if line.startswith("clock ")]
            if not readings:
                return None
            wanted = readings[0] + seconds * 1000
            frames = self._frame_lines(lines, index + 1)
            for this, following in zip(frames, frames[1:]):
                first = next((self._reading(line) for line in lines[this + 1:following] if line.startswith("clock ")),
                             None)
                if first is not None and first >= wanted:
                    return lines
            return None
        return poll(presented, STATE_LIMIT, 0.02)

    def latest_shown(self, index):
        """Called right after a screenshot: the most seconds of the program's clock, from the first
        reading after the line at index, that the frame the screenshot shows can have been drawn
        at; None if the program draws no more frames within limit(STATE_LIMIT). The frame shown
        began by now, so it is at latest the one after the last frame line already in the file:
        once two more frame lines are written, every reading it took is in the file."""
        seen = len(self._frame_lines(self.lines()))

        def complete():
            lines = self.lines()
            frames = self._frame_lines(lines)
            return lines[:frames[seen + 1]] if len(frames) >= seen + 2 else None

        lines = poll(complete, STATE_LIMIT, 0.02)
        if lines is None:
            return None
        readings = [self._reading(line) for line in lines[index + 1:] if line.startswith("clock ")]
        return (max(readings) - readings[0]) / 1000 if readings else None

    def wait_for_line(self, text, nth=1, frames=2):
        """Waits until the nth line that is text has been written and `frames` frames have
        started after it; returns the lines then, or None within limit(STATE_LIMIT)."""
        def arrived():
            lines = self.lines()
            index = self.line_index(lines, text, nth)
            return lines if index is not None and self.frames_after(lines, index) >= frames else None
        return poll(arrived, STATE_LIMIT, 0.05)

    def wait_for_key(self, key, nth=1, frames=2):
        """Waits until the program has acted on the nth press of key and `frames` frames have
        started after it; returns the lines then, or None within limit(STATE_LIMIT)."""
        return self.wait_for_line(f"key {key}", nth, frames)

    def wait_for_seconds_after_key(self, key, nth, seconds):
        """Waits until the program's clock has run `seconds` past the nth key; returns the
        seconds reached, or None within limit(STATE_LIMIT)."""
        def reached():
            lines = self.lines()
            index = self.key_index(lines, key, nth)
            after = None if index is None else self.seconds_after(lines, index)
            return after if after is not None and after >= seconds else None
        return poll(reached, STATE_LIMIT, 0.05)


# ---------------------------------------------------------------------------------------------
# System-call traces: what `strace -f -e trace=openat,connect -o FILE` wrote, as a list of calls.

class TracedCall:
    """One traced call. kind: "openat" or "connect"; target: the path opened or the socket
    address connected to; base: the folder argument of openat (AT_FDCWD or a descriptor);
    result: the call's return value, or None when the trace ends before it returned."""

    def __init__(self, pid, kind, target, base=None):
        self.pid, self.kind, self.target, self.base = pid, kind, target, base
        self.result = None

    def __repr__(self):
        return f"{self.pid} {self.kind}({self.target!r}) = {self.result}"

    @property
    def relative_open(self):
        """An open of a path relative to the working directory, as the game names its files."""
        return self.kind == "openat" and self.base == "AT_FDCWD" and not self.target.startswith("/")


_TRACE_QUOTED = r'"((?:[^"\\]|\\.)*)"'  # a string as strace prints it, escapes kept
_TRACE_OPENAT = re.compile(r"^(\d+)\s+openat\(([^,]+), " + _TRACE_QUOTED)
_TRACE_CONNECT = re.compile(r"^(\d+)\s+connect\(\d+, \{sa_family=\w+, sun_path=@?" + _TRACE_QUOTED)
_TRACE_RESUMED = re.compile(r"^(\d+)\s+<\.\.\. (openat|connect) resumed>")
# The end of a finished call: ") = 3", or ") = -1 ENOENT (No such file or directory)".
_TRACE_RESULT = re.compile(r"\) += (-?\d+)(?: [A-Z]\w* \([^()]*\))?$")


def parse_trace(text):
    """The openat and connect calls of a trace, in the order they were made. A call that another
    thread interrupted ("<unfinished ...>") gets its result from its "resumed" line."""
    calls = []
    pending = {}  # pid -> the call of that process still waiting for its result
    for line in text.splitlines():
        resumed = _TRACE_RESUMED.match(line)
        if resumed:
            call = pending.pop(int(resumed.group(1)), None)
            if call is not None and call.kind == resumed.group(2):
                call.result = _trace_result(line)
            continue
        opened = _TRACE_OPENAT.match(line)
        connected = None if opened else _TRACE_CONNECT.match(line)
        if opened:
            call = TracedCall(int(opened.group(1)), "openat", opened.group(3), opened.group(2).strip())
        elif connected:
            call = TracedCall(int(connected.group(1)), "connect", connected.group(2))
        else:
            continue
        calls.append(call)
        if line.rstrip().endswith("<unfinished ...>"):
            pending[call.pid] = call
        else:
            call.result = _trace_result(line)
    return calls


def _trace_result(line):
    found = _TRACE_RESULT.search(line.rstrip())
    return int(found.group(1)) if found else None


# ---------------------------------------------------------------------------------------------
# Reporting: every check prints one line; a failed one says what it expected and what it got.

class Checks:
    def __init__(self, name):
        self.name = name
        self.failures = 0

    def expect(self, ok, what, expected=None, got=None):
        if ok:
            print(f"ok   {what}")
        else:
            self.failures += 1
            detail = "" if expected is None else f": expected {expected}, got {got}"
            print(f"FAIL {what}{detail}")
        sys.stdout.flush()
        return ok

    def equal(self, got, expected, what):
        return self.expect(got == expected, what, expected, got)

    def black(self, shot, rect, what):
        """Every pixel of rect is exactly black; a failure names the first one that is not."""
        lit = shot.count(rect, is_not_black)
        first = shot.first(rect, is_not_black) if lit else None
        return self.expect(lit == 0, f"{what} ({shot.path})", f"all {shot.area(rect)} pixels of {rect} black",
                           f"{lit} not black, the first (x, y, colour) {first}")

    def require(self, ok, what, expected=None, got=None):
        """A check whose failure makes the rest of the scenario meaningless."""
        if not self.expect(ok, what, expected, got):
            raise _ScenarioStopped(what)

    def finish(self):
        print(f"{self.name}: {'failed' if self.failures else 'passed'} "
              f"({self.failures} failed check{'s' if self.failures != 1 else ''})")
        return 1 if self.failures else 0


class _ScenarioStopped(Exception):
    pass


def run_scenario(name, body):
    """Runs body(checks) and returns the exit status for the test runner."""
    checks = Checks(name)
    # A SIGTERM (CTest's timeout, a user) unwinds like Ctrl-C, so the sessions stop what they started.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    try:
        body(checks)
    except _ScenarioStopped:
        pass
    except HarnessError as error:
        checks.expect(False, f"harness: {error}")
    except Exception:  # a fault of the scenario itself still fails it, with the trace shown
        traceback.print_exc()
        checks.expect(False, "the scenario ran to its end")
    return checks.finish()



SKIPPED = 77  # the exit code CTest reads as a skipped test (SKIP_RETURN_CODE)


def missing_tool(why):
    """The exit code of a test whose tool is missing: skipped, except under CI=true, where a
    suite must not shrink without a failure."""
    if os.environ.get("CI") == "true":
        print(f"FAIL {why} (CI=true: a missing tool fails the test)")
        return 1
    print(f"SKIP: {why}")
    return SKIPPED


def run_cases(description, cases, default=None):
    """The main of a script whose scenarios each run one program in one session: parses the
    common arguments and --case (a key of cases, each mapping to (body, title) or to (body,
    title, options) with body(session, checks, program)), runs that scenario and returns the exit
    code. Options: "screen", the virtual screen; "empty_data", a fresh empty folder as the data
    folder; "wrapper", a function of the session giving the words put before the program; "env",
    variables added to the program's environment; "record", a file name in the artifacts folder
    for the program's session record (the body then gets session.record, a SessionRecord)."""
    parser = argparse.ArgumentParser(description=description)
    add_common_arguments(parser)
    if default is None:
        parser.add_argument("--case", choices=sorted(cases), required=True)
    else:
        parser.add_argument("--case", choices=sorted(cases), default=default)
    args = parser.parse_args()
    body, title, *rest = cases[args.case]
    options = rest[0] if rest else {}
    screen = {"screen": options["screen"]} if "screen" in options else {}

    def scenario(checks):
        with contextlib.ExitStack() as stack:
            if options.get("empty_data"):
                args.data = stack.enter_context(tempfile.TemporaryDirectory(prefix="vantrel-empty-data-"))
            session = stack.enter_context(session_from(args, **screen))
            wrapper = options["wrapper"](session) if "wrapper" in options else None
            env = dict(options.get("env", {}))
            if "record" in options:
                path = os.path.join(os.path.abspath(session.artifacts), options["record"])
                with contextlib.suppress(FileNotFoundError):
                    os.remove(path)
                env[RECORD_SWITCH] = path
                session.record = SessionRecord(path)
            body(session, checks, session.start(wrapper=wrapper, env=env))

    return run_scenario(title, scenario)


def add_common_arguments(parser):
    parser.add_argument("--program", required=True, help="the program to run")
    parser.add_argument("--data", required=True, help="the data folder, the program's working directory")
    parser.add_argument("--platform", choices=(SDL, WINE), default=SDL)
    parser.add_argument("--runner", action="append", default=[],
                        help="the command that runs a Windows program under Wine, one word per "
                             "--runner (platform wine); the program follows it")
    parser.add_argument("--artifacts", help="folder for screenshots and program output")
    parser.add_argument("--display-base", type=int, help="first X display number to probe")


def session_from(args, **overrides):
    return Session(args.platform, args.program, args.data, artifacts=args.artifacts, runner=args.runner,
                   display_base=args.display_base, **overrides)
