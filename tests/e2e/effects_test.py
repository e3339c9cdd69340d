#!/usr/bin/env python3
"""The five effects of the windowed program, one key per run: each shows its colours where its
key puts it and moves the way it should, and a held F3 keeps the explosion going.

Places are worked out from the fixed camera: the eye at (0, 0, 20) looks at the origin with a
45-degree vertical field of view, so at z = 0 one world unit is about 36.2 pixels of an 800 x 600
client area, the origin is at its centre and +y is up the screen. Screenshots are taken at known
delays after the key and compared by counts and centroids, never by exact colours, so that a
slower start or a few late frames under Wine change nothing. The moments are those of the
program's own clock, read from its session record and slowed for these runs, so that a picture is
taken while the effect still shows what is judged, however busy the machine."""

import math

import vantrel_e2e as e2e
from window_test import check_close, check_window_and_frames, wait_until_black

CAMERA_DISTANCE = 20.0  # world units from the eye to the plane z = 0
FIELD_OF_VIEW = 45.0  # degrees, vertical
PLACE_TOLERANCE = 30  # pixels a centroid may lie from where the effect is, under a unit
MOVE_THRESHOLD = 8  # pixels a centroid must move to count as moving (the trail moves ~20)
STRAY_SHARE = 0.02  # share of an effect's pixels allowed outside the region it belongs to
SPREAD_SHARE = 0.05  # share of an effect's pixels each side of the centre must hold at least
HOLD_REPEAT = 0.1  # seconds between two auto-repeated key-downs
HOLD_LOOK = 1.8  # seconds of the program's clock into the hold when it is looked at: past one burst's life
CENTRE_BOX = 1.5  # half the side, in world units, of the box around the origin of the held check
FIREBALL_FLIGHT = 0.5  # seconds the F4 fireball flies
LOOKS_AT_MOST = 5  # runs of an effect looked at, at most, when the harness was held up past one
# The runs' clock goes at a tenth of real time, so that the fireball's flight lasts 5 s and a look
# judged within half a second of an effect's life has five seconds of real time to be taken in:
# on two loaded cores a frame with particles was seen to take most of a second, and a picture's
# time is known only to within a frame or two.
EFFECT_RATE = 0.1
BURST_LOOK_BY = 0.8  # seconds after F3 by which the burst is looked at: its particles live 1 s
CENTRE_LIT = 500  # lit pixels of that box (about 11900 in all) that make it count as lit


def pixels_per_unit(client):
    """Screen pixels of one world unit at z = 0 for this client area."""
    return client.height / 2 / math.tan(math.radians(FIELD_OF_VIEW / 2)) / CAMERA_DISTANCE


def screen_point(client, x, y):
    """The screen pixel where the world point (x, y, 0) is drawn."""
    scale = pixels_per_unit(client)
    return client.x + client.width / 2 + x * scale, client.y + client.height / 2 - y * scale


def world_box(client, left, top, right, bottom):
    """The screen rectangle of a world rectangle at z = 0 (x from left to right, y from bottom
    to top)."""
    x0, y0 = screen_point(client, left, top)
    x1, y1 = screen_point(client, right, bottom)
    return e2e.Rect(round(x0), round(y0), round(x1 - x0), round(y1 - y0))


def shots_after_key(session, window, key, delays):
    """Presses key and takes a screenshot at each delay: seconds of the program's clock after the
    key, read from its session record, so that neither a slow frame nor a slow harness changes the
    moment a picture shows. Each screenshot shows a frame drawn at least its delay after the key,
    and later than the one before it; returns the screenshots, each with the most seconds after
    the key at which the frame it shows can have been drawn."""
    record = session.record
    nth = record.keys(record.lines()).count(key) + 1
    session.press(window, key)
    lines = record.wait_for_key(key, nth, frames=1)
    if lines is None:
        raise e2e.HarnessError(f"{key}: waited {e2e.limit(e2e.STATE_LIMIT):.0f} s for the program to act on it")
    index = record.key_index(lines, key, nth)
    shots = []
    for delay in delays:
        after = max(delay, shots[-1][0] + 0.001) if shots else delay
        if record.wait_for_frame_past(index, after) is None:
            raise e2e.HarnessError(f"{key}: waited {e2e.limit(e2e.STATE_LIMIT):.0f} s for a frame drawn "
                                   f"{after:.2f} s after it")
        shot = session.screenshot(f"{key}-at-{delay:.2f}s")
        shown = record.latest_shown(index)
        if shown is None:
            raise e2e.HarnessError(f"{key}: the program drew no more frames after a screenshot")
        shots.append((shown, shot))
    return shots


def timely_shots(session, checks, window, client, key, delays, latest):
    """shots_after_key, looked at again on a fresh run of the effect while a picture shows a
    frame later than its bound in `latest` (seconds of the program's clock after the key, one per
    delay; None for no bound): a harness that a loaded machine held up has looked too late to
    judge anything. It says so, and waits for the last run to die out first."""
    for attempt in range(1, LOOKS_AT_MOST + 1):
        shots = shots_after_key(session, window, key, delays)
        late = [(shown, bound) for (shown, _), bound in zip(shots, latest) if bound is not None and shown > bound]
        if not late:
            return shots
        print(f"note {key}: a picture shows a frame up to {late[0][0]:.2f} s after the key, past the "
              f"{late[0][1]} s it is judged within; looking at another run")
        checks.require(wait_until_black(session, client), f"the {key} effect dies out", "a black frame", "still lit")
    checks.require(False, f"{key}: a picture within its bound after the key, in {LOOKS_AT_MOST} runs",
                   f"pictures within {latest} s", [round(shown, 2) for shown, _ in shots])
    return shots


class Look:
    """What one screenshot, taken `taken` seconds after a key, shows of one colour inside an
    area of the client area (all of it unless given): how many pixels match, and their centroid
    relative to the client area's corner."""

    def __init__(self, shot, client, predicate, taken, area=None):
        self.shot, self.client, self.predicate, self.taken = shot, client, predicate, taken
        self.area = area or client
        self.count = shot.count(self.area, predicate)
        centre = shot.centroid(self.area, predicate)
        self.centroid = None if centre is None else (centre[0] - client.x, centre[1] - client.y)

    def share_in(self, rect):
        """The share of the matching pixels that lie in rect."""
        return self.shot.count(rect, self.predicate) / self.count if self.count else 0.0

    def __str__(self):
        place = "nowhere" if self.centroid is None else f"centroid ({self.centroid[0]:.0f}, {self.centroid[1]:.0f})"
        where = "" if self.area == self.client else f" of {self.area}"
        return f"{self.count} pixels{where}, {place}, {self.taken:.2f} s after the key ({self.shot.path})"


def client_point(client, x, y):
    """The world point (x, y, 0) relative to the client area's corner."""
    px, py = screen_point(client, x, y)
    return px - client.x, py - client.y


def check_lit(checks, look, what, minimum):
    """At least minimum pixels match; the rest of a scenario needs them."""
    return checks.require(look.count >= minimum, f"{what}: {look}", f"at least {minimum} pixels", look.count)


def check_near(checks, look, what, x=None, y=None):
    """The centroid lies within PLACE_TOLERANCE pixels of the world point (x, y, 0); an axis
    given as None is not looked at."""
    want = client_point(look.client, x or 0, y or 0)
    got = look.centroid
    axes = [axis for axis, value in enumerate((x, y)) if value is not None]
    near = got is not None and all(abs(got[axis] - want[axis]) <= PLACE_TOLERANCE for axis in axes)
    target = ", ".join(f"{'xy'[axis]} = {want[axis]:.0f}" for axis in axes)
    checks.expect(near, f"{what}: {look}", f"centroid within {PLACE_TOLERANCE} px of {target}",
                  got and (round(got[0]), round(got[1])))


def check_contained(checks, look, what, rect):
    """Nearly all of the matching pixels lie in rect."""
    share = look.share_in(rect)
    checks.expect(share >= 1 - STRAY_SHARE, f"{what}: {share:.1%} of {look}",
                  f"at least {1 - STRAY_SHARE:.0%} of the pixels inside {rect}", f"{share:.1%}")


def check_all_around(checks, look, what, margin):
    """The matching pixels reach out on every side of the centre, beyond margin world units."""
    client = look.client
    cx, cy = screen_point(client, 0, 0)
    reach = margin * pixels_per_unit(client)
    sides = {
        "left": e2e.Rect(client.x, client.y, round(cx - reach - client.x), client.height),
        "right": e2e.Rect(round(cx + reach), client.y, round(client.x + client.width - cx - reach), client.height),
        "above": e2e.Rect(client.x, client.y, client.width, round(cy - reach - client.y)),
        "below": e2e.Rect(client.x, round(cy + reach), client.width, round(client.y + client.height - cy - reach)),
    }
    shares = {side: round(look.share_in(rect), 3) for side, rect in sides.items()}
    checks.expect(min(shares.values()) >= SPREAD_SHARE, f"{what}: shares {shares} of {look}",
                  f"at least {SPREAD_SHARE:.0%} of the pixels on each side beyond {margin} units", shares)


def check_moved(checks, earlier, later, what, dx_sign, dy_sign):
    """The centroid moved by more than MOVE_THRESHOLD pixels along each screen axis whose sign
    is not 0: +1 towards a larger x (right) or y (down), -1 the other way."""
    if earlier.centroid is None or later.centroid is None:
        checks.expect(False, what, "a centroid in both screenshots", f"{earlier}; {later}")
        return
    dx = later.centroid[0] - earlier.centroid[0]
    dy = later.centroid[1] - earlier.centroid[1]
    ok = all(sign == 0 or delta * sign > MOVE_THRESHOLD for delta, sign in ((dx, dx_sign), (dy, dy_sign)))
    checks.expect(ok, f"{what}: from {earlier} to {later}",
                  f"a move of more than {MOVE_THRESHOLD} px with signs ({dx_sign}, {dy_sign})", f"({dx:+.0f}, {dy:+.0f})")


# -- the five effects ------------------------------------------------------------------------

def check_flame(session, checks, window, client):
    """F1: red turning to orange at (3, 0, 0), rising under its upward gravity."""
    # The young flame still sits at its emitter; the full column, just before the emission ends
    # at 2 s, reaches higher.
    (early_at, early), (late_at, late) = timely_shots(session, checks, window, client, "F1", (0.3, 2.0),
                                                      (0.6, 2.8))
    first = Look(early, client, e2e.reddish, early_at)
    check_lit(checks, first, "F1: red-orange is shown", 300)
    check_near(checks, first, "F1: the flame burns at (3, 0, 0), right of the centre", 3, 0)
    check_contained(checks, first, "F1: nothing of the flame reaches the centre",
                    world_box(client, 1.5, 3, 5, -3))
    last = Look(late, client, e2e.reddish, late_at)
    check_lit(checks, last, "F1: red-orange is still shown late in the run", 300)
    check_moved(checks, first, last, "F1: the flame rises", 0, -1)
    check_near(checks, last, "F1: the flame stays at x = 3 as it rises", x=3)


def check_explosion(session, checks, window, client):
    """F3: a burst of red-orange from the origin in all directions."""
    # The burst's particles live 1 s and fade as they spread.
    ((taken, shot),) = timely_shots(session, checks, window, client, "F3", (0.3,), (BURST_LOOK_BY,))
    look = Look(shot, client, e2e.reddish, taken)
    check_lit(checks, look, "F3: red-orange is shown", 1000)
    check_near(checks, look, "F3: the burst is centred on the origin", 0, 0)
    check_all_around(checks, look, "F3: the burst spreads in all directions", 1)


def check_spark_trail(session, checks, window, client):
    """F2: white sparks from the origin up and to the right, towards (2, 2, 0); pressed again,
    the trail carries on from where the first run ended.

    While stopped the trail owes 200 sparks a second and one more for every frame, all released
    at the emitter's place by the first frame after the key. On a machine that draws fast that can
    fill the whole pool there, so that one run alone need not show a moving trail; where the
    second run starts shows the emitter's travel whatever the frame rate."""
    ((first_at, first_shot),) = shots_after_key(session, window, "F2", (0.2,))
    first = Look(first_shot, client, e2e.whitish, first_at)
    check_lit(checks, first, "F2: white is shown", 50)
    # Born at rest on the emitter's path, the sparks only sink slowly (0.25 units in their life).
    check_contained(checks, first, "F2: the trail keeps to its path from the origin to (2, 2, 0)",
                    world_box(client, -0.75, 3, 3, -0.75))
    coloured = Look(first_shot, client, lambda rgb: e2e.reddish(rgb) or e2e.greenish(rgb), first_at)
    checks.expect(coloured.count <= STRAY_SHARE * first.count, f"F2: the trail is white, not coloured: {coloured}",
                  f"at most {STRAY_SHARE:.0%} of {first.count}", coloured.count)
    checks.require(wait_until_black(session, client), "the first trail dies out", "a black frame", "still lit")
    ((second_at, second_shot),) = shots_after_key(session, window, "F2", (0.2,))
    second = Look(second_shot, client, e2e.whitish, second_at)
    check_lit(checks, second, "F2 again: white is shown", 50)
    check_moved(checks, first, second, "F2 again: the trail carries on up and to the right", +1, -1)
    check_contained(checks, second, "F2 again: the trail keeps to its path from (2, 2, 0) to (4, 4, 0)",
                    world_box(client, 1.25, 5, 5, 1.25))


def check_fireball(session, checks, window, client):
    """F4: red-orange flying from the origin to the left, towards (-10, 0, 0), in half a second
    of the program's clock: both pictures are taken within the flight."""
    (early_at, early), (late_at, late) = timely_shots(session, checks, window, client, "F4", (0.15, 0.35),
                                                      (None, FIREBALL_FLIGHT))
    first = Look(early, client, e2e.reddish, early_at)
    check_lit(checks, first, "F4: red-orange is shown", 300)
    last = Look(late, client, e2e.reddish, late_at)
    check_lit(checks, last, "F4: red-orange is still shown later in the run", 300)
    centre_x = client_point(client, 0, 0)[0]
    checks.expect(first.centroid[0] < centre_x, f"F4: the fireball is left of the centre: {first}",
                  f"centroid x < {centre_x:.0f}", round(first.centroid[0]))
    check_moved(checks, first, last, "F4: the fireball flies left", -1, 0)
    check_near(checks, last, "F4: the fireball keeps to the line y = 0", y=0)
    check_contained(checks, last, "F4: nothing of the fireball right of the centre",
                    world_box(client, -12, 3, 1, -3))


def check_aura(session, checks, window, client):
    """F5: green around the origin, launched in all directions."""
    ((taken, shot),) = timely_shots(session, checks, window, client, "F5", (0.5,), (2.5,))
    look = Look(shot, client, e2e.greenish, taken)
    check_lit(checks, look, "F5: green is shown", 1000)
    check_near(checks, look, "F5: the aura is centred on the origin", 0, 0)
    check_all_around(checks, look, "F5: the aura spreads in all directions", 1)
    red = Look(shot, client, e2e.reddish, taken)
    checks.expect(red.count <= STRAY_SHARE * look.count, f"F5: no red-orange in the aura: {red}",
                  f"at most {STRAY_SHARE:.0%} of {look.count}", red.count)


EFFECT_CHECKS = {
    "F1": check_flame,
    "F2": check_spark_trail,
    "F3": check_explosion,
    "F4": check_fireball,
    "F5": check_aura,
}


# -- F3 held down --------------------------------------------------------------------------------

def centre_look(shot, client, taken):
    """The lit pixels of the box around the origin."""
    box = world_box(client, -CENTRE_BOX, CENTRE_BOX, CENTRE_BOX, -CENTRE_BOX)
    return Look(shot, client, e2e.is_not_black, taken, area=box)


def check_held_explosion(session, checks, window, client):
    """A single F3 lights the centre for one burst's life; held down, its repeats keep it lit past
    that life. The hold is judged by the program's clock, which its session record gives."""
    ((lit_at, lit),) = timely_shots(session, checks, window, client, "F3", (0.3,), (BURST_LOOK_BY,))
    burst = centre_look(lit, client, lit_at)
    check_lit(checks, burst, "a single F3 lights the centre", CENTRE_LIT)
    # Its particles live 1 s of the program's clock: the burst is waited for to die out.
    checks.require(wait_until_black(session, client), "a single F3 burst dies out", "a black frame",
                   f"still lit after {e2e.limit(e2e.STATE_LIMIT):.0f} s")

    record = session.record
    first_of_hold = len([key for key in record.keys(record.lines()) if key == "F3"]) + 1
    with session.holding(window, "F3", HOLD_REPEAT):
        taken = record.wait_for_seconds_after_key("F3", first_of_hold, HOLD_LOOK)
        checks.require(taken is not None, f"the program's clock runs {HOLD_LOOK} s into the hold",
                       f"within {e2e.limit(e2e.STATE_LIMIT):.0f} s", record.lines()[-3:])
        shot = session.screenshot(f"F3-held-{HOLD_LOOK:.1f}s")
    held = centre_look(shot, client, taken)
    checks.expect(held.count >= CENTRE_LIT, f"a held F3 keeps the centre lit past one burst's life: {held}",
                  f"at least {CENTRE_LIT} lit pixels", held.count)
    red = Look(shot, client, e2e.reddish, taken)
    check_lit(checks, red, "a held F3 still shows red-orange", 1000)
    checks.expect(wait_until_black(session, client), "the bursts end once F3 is released",
                  "a black frame within a few seconds", "still lit")


# -- the cases -----------------------------------------------------------------------------------

def effect_case(key):
    def body(session, checks, program):
        window, client = check_window_and_frames(session, checks, program)
        EFFECT_CHECKS[key](session, checks, window, client)
        checks.require(program.running(), f"still running after {key}", "running",
                       f"exit code {program.process.poll()}")
        check_close(session, checks, program, window)
    return body


def held_case(session, checks, program):
    window, client = check_window_and_frames(session, checks, program)
    check_held_explosion(session, checks, window, client)
    check_close(session, checks, program, window)


def effect_options(key):
    """Each run keeps a session record, which the looks are timed by, and slows its clock."""
    return {"record": f"{key}-session.txt", "env": {e2e.CLOCK_RATE_SWITCH: str(EFFECT_RATE)}}


CASES = {key: (effect_case(key), f"the {key} effect where it belongs",
               effect_options(key)) for key in EFFECT_CHECKS}
CASES["F3-held"] = (held_case, "F3 held down keeps bursting", effect_options("F3-held"))


def main():
    return e2e.run_cases(__doc__, CASES)


if __name__ == "__main__":
    raise SystemExit(main())
