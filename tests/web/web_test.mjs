// The page in a real browser: headless Chromium on its CPU renderer, driven over the DevTools
// pipe. Live runs press F1..F5 with real key events and look where each effect lights, in its
// colour, as the native end-to-end tests do, and play them by clicks and taps on the page's
// buttons; fixed runs (seed and a driven clock in the query) are compared with the native golden
// pictures; the battle screen's text is drawn through the bitmap-list shim and lies where the
// native text lies.
//   node --test tests/web/web_test.mjs       (the pages from build/emscripten, or VANTREL_WEB_PAGES)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { Browser, difference, limit, readPng, serve, sleep, writePng } from './browser.mjs';

const here = new URL('.', import.meta.url).pathname;
const PAGES = process.env.VANTREL_WEB_PAGES || join(here, '../../build/emscripten');
const GOLDEN = join(here, '../fixtures/golden');
const ARTIFACTS = process.env.VANTREL_WEB_ARTIFACTS || join(PAGES, 'web-test-artifacts');
const PACKAGE = process.env.VANTREL_WEB_PACKAGE;  // the release zip; scripts/web --test makes it

const WIDTH = 800, HEIGHT = 600;              // pixels of the canvas
const PIXELS_PER_UNIT = HEIGHT / 2 / Math.tan(Math.PI / 8) / 20;  // at z = 0: 45° field, eye 20 away
const PLACE_TOLERANCE = 30;                   // pixels a centroid may lie from where its effect is
const CHANNEL_TOLERANCE = 32;                 // channel difference (0..255) another rasteriser may make
const ALLOWED_PIXELS = 480;                   // pixels beyond it that still match: 0.1 % of the canvas
const SETTLE_FRAMES = 10;                     // frames a fresh live page draws before keys are sent
const TILE = 16;                              // pixels per side of a battle-screen tile
const TILE_AGREEMENT = 0.97;                  // share of tiles that must agree on holding text
const BURST_LOOK_BY = 800;                    // ms after F3 by which its burst is looked at: it lives 1 s
const FIREBALL_FLIGHT = 500;                  // ms the F4 fireball flies

const reddish = (r, g, b) => r > 80 && r > g + 30 && r > b + 30;
const greenish = (r, g, b) => g > 80 && g > r + 30 && g > b + 30;
const whitish = (r, g, b) => Math.min(r, g, b) > 180;
const lit = (r, g, b) => r + g + b > 0;
const bright = (r, g, b) => Math.max(r, g, b) > 128;

// The canvas pixel of the world point (x, y, 0); `scale` for a canvas shrunk to fit the page.
function screen(x, y, scale = 1) {
  return { x: (WIDTH / 2 + x * PIXELS_PER_UNIT) * scale, y: (HEIGHT / 2 - y * PIXELS_PER_UNIT) * scale };
}

// The canvas rectangle of a world rectangle at z = 0.
function box(left, top, right, bottom) {
  const a = screen(left, top), b = screen(right, bottom);
  return { x: Math.round(a.x), y: Math.round(a.y), width: Math.round(b.x - a.x), height: Math.round(b.y - a.y) };
}

let server, url, browser;
mkdirSync(ARTIFACTS, { recursive: true });

before(async () => {
  ({ server, url } = await serve(PAGES));
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the live page and lets it settle: a key sent while a fresh page is still drawing its first
// frames was now and then seen to be lost on its way in.
async function openLive() {
  await browser.open(url + 'vantrel.html');
  await browser.waitForState(['running']);
  await browser.waitForFrames(SETTLE_FRAMES - 1);
  assert.equal(await browser.evaluate('document.hasFocus()'), true, 'the page has the keyboard focus');
}

async function framesShown() { return Number(await browser.evaluate('document.body.dataset.frames')); }

// Presses key (or does act, which presses it another way) and returns the canvas of the first frame the page's clock has drawn `delay` ms
// after the key was taken, saved as an artifact; the page's loop is paused at that frame, so the
// canvas read is the one just drawn however slow the machine. A frame later than `latest` ms after
// the key (the page's clock runs in real time, and on a loaded machine one frame can outlast a
// short effect) is not judged: once that run has died out the key is pressed again, at most
// LOOKS_AT_MOST times. The shot's `age` is the most ms after the key its frame can show.
const LOOKS_AT_MOST = 5;

async function shotAfter(key, delay, name, latest = Infinity, act = () => browser.press(key)) {
  for (let attempt = 1; ; ++attempt) {
    // Watched from inside the page, frame by frame: the key counts as taken from the frame drawn
    // before the one that took it, so the age is never understated.
    await browser.evaluate(`window.shotWatch = new Promise((resolve) => {
      const data = document.body.dataset, keys = Number(data.keys);
      let before = Number(data.milliseconds), from = null;
      const watch = () => {
        const now = Number(data.milliseconds);
        if (from === null && Number(data.keys) > keys) from = before;
        if (from !== null && now - from >= ${delay}) { Module.pauseMainLoop(); resolve(now - from); return; }
        before = now;
        setTimeout(watch, 1);
      };
      watch();
    }); true`);
    await act();
    let timer;
    const watched = await Promise.race([browser.evaluate('window.shotWatch'),
      new Promise((resolve) => { timer = setTimeout(resolve, limit(60) * 1000); })]);
    clearTimeout(timer);
    assert.ok(watched !== undefined, `${key}: expected a frame ${delay} ms after the key within ${limit(60)} s`);
    const shot = await browser.canvasPixels();
    shot.page = await browser.evaluate('JSON.stringify(document.body.dataset)');
    shot.age = watched;
    await browser.evaluate('Module.resumeMainLoop()');
    writePng(join(ARTIFACTS, `${name}.png`), shot);
    if (shot.age <= latest) return shot;
    assert.ok(attempt < LOOKS_AT_MOST, `${key}: expected a frame within ${latest} ms of the key in ${LOOKS_AT_MOST} ` +
      `runs, the last ${shot.age} ms after it`);
    console.log(`# ${key}: the frame read was drawn up to ${shot.age} ms after the key, past ${latest} ms; ` +
      'looking at another run');
    await waitUntilBlack();
  }
}

// Waits until the canvas is all black: the last run of an effect has died out.
async function waitUntilBlack() {
  const deadline = Date.now() + limit(30) * 1000;
  while ((await browser.canvasPixels()).look(lit).count > 0) {
    assert.ok(Date.now() < deadline, `expected the canvas to turn black within ${limit(30)} s`);
    await sleep(50);
  }
}

function near(look, want, what) {
  assert.ok(look.count > 0, `${what}: nothing lit`);
  const off = Math.max(Math.abs(look.x - want.x), Math.abs(look.y - want.y));
  assert.ok(off <= PLACE_TOLERANCE,
    `${what}: expected the centroid within ${PLACE_TOLERANCE} px of (${want.x.toFixed(0)}, ${want.y.toFixed(0)}), ` +
    `got (${look.x.toFixed(0)}, ${look.y.toFixed(0)})`);
}

function atLeast(look, minimum, what, shot = undefined) {
  assert.ok(look.count >= minimum, `${what}: expected at least ${minimum} pixels, got ${look.count}` +
    (shot?.page ? ` (the page: ${shot.page})` : ''));
}

describe('the GL shim', () => {
  // A GL call that passes the shim by would reach the emulation before the drawing gathered
  // ahead of it, so the page's GL imports must be the shim's own forwards.
  test('every GL function the page imports is one the shim forwards', async () => {
    const forwards = new Set([...readFileSync(join(here, '../../platform/web/EmulatedGl.h'), 'utf8')
      .matchAll(/^VANTREL_EMULATED\([^,]+,\s*(\w+)/gm)].map((match) => match[1]));
    assert.ok(forwards.has('glBegin'), 'the forwards are read from EmulatedGl.h');
    for (const page of ['vantrel.js', 'battle_screen_page.js', 'lab.js']) {
      // The loader hands the module its imports in one object of short names to functions.
      const table = readFileSync(join(PAGES, page), 'utf8').match(/asmLibraryArg\s*=\s*\{([^}]*)\}/);
      assert.ok(table, `${page} has no import table`);
      const imported = [...table[1].matchAll(/:\s*_(glu?[A-Z]\w*)/g)].map((match) => match[1]);
      assert.ok(imported.includes('glBegin'), `${page}: expected glBegin among the imports, got ${imported.join(' ')}`);
      const bypassing = imported.filter((name) => !forwards.has(name));
      assert.deepEqual(bypassing, [], `${page} calls GL functions the shim does not wrap`);
    }
  });
});

// The WebGL calls that make the page wait for the GPU process to answer.
const READ_BACKS = ['getParameter', 'getError', 'isEnabled', 'readPixels', 'getTexParameter', 'getBufferParameter',
  'getShaderParameter', 'getProgramParameter', 'getUniform', 'getUniformLocation', 'getAttribLocation',
  'getVertexAttrib', 'getFramebufferAttachmentParameter', 'getRenderbufferParameter', 'checkFramebufferStatus',
  'getShaderInfoLog', 'getProgramInfoLog', 'isContextLost', 'finish'];

// Counts every call of those on any WebGL context, by name, in window.glReads.
const COUNT_READ_BACKS = `(() => {
  window.glReads = {};
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ${JSON.stringify(READ_BACKS)}) {
      const original = type && type.prototype[name];
      if (typeof original !== 'function') continue;
      type.prototype[name] = function (...args) {
        window.glReads[name] = (window.glReads[name] || 0) + 1;
        return original.apply(this, args);
      };
    }
  }
})();`;

describe('the GL shim, frame by frame', () => {
  test('a steady-state frame with all five effects playing reads nothing back from the context', async () => {
    const counting = await browser.addInitScript(COUNT_READ_BACKS);
    try {
      await openLive();
      const atStart = await browser.evaluate('Object.assign({}, window.glReads)');
      assert.ok(Object.keys(atStart).length > 0, 'the counting sees the start-up\'s queries of the context');
      for (const key of ['F1', 'F2', 'F3', 'F4', 'F5']) await browser.press(key);
      // Every state the frame passes through has been drawn once after a few frames.
      const settled = await browser.waitForFrames((await framesShown()) + 5);
      const before = await browser.evaluate(`({ frames: Number(document.body.dataset.frames),
        reads: Object.assign({}, window.glReads), draws: Number(document.body.dataset.draws) })`);
      assert.ok(before.frames >= settled, 'the frames go on');
      await browser.press('F3');
      await browser.waitForFrames(before.frames + 10);
      const after = await browser.evaluate(`({ frames: Number(document.body.dataset.frames),
        reads: Object.assign({}, window.glReads), draws: Number(document.body.dataset.draws) })`);
      assert.ok(after.draws > before.draws, `expected the effects drawn meanwhile, got ${before.draws} then ${after.draws} draws`);
      const added = Object.fromEntries(Object.entries(after.reads)
        .map(([name, count]) => [name, count - (before.reads[name] || 0)]).filter(([, count]) => count > 0));
      assert.deepEqual(added, {}, `expected no read-back in frames ${before.frames + 1}..${after.frames}`);
    } finally {
      await browser.removeInitScript(counting);
    }
  });
});

describe('live page, real keys', () => {
  test('F1 shows a red-orange flame right of the centre, at (3, 0, 0)', async () => {
    await openLive();
    const shot = await shotAfter('F1', 400, 'live-F1');
    const flame = shot.look(reddish);
    atLeast(flame, 300, 'F1 red-orange', shot);
    near(flame, screen(3, 0), 'F1 place');
    const outside = shot.look(reddish, { x: 0, y: 0, width: Math.round(screen(1.5, 0).x), height: HEIGHT });
    assert.ok(outside.count <= 0.02 * flame.count, `F1: expected no flame left of x = 1.5, got ${outside.count} pixels`);
  });

  test('F2 shows a white spark trail on its path from the origin up and to the right', async () => {
    await openLive();
    const shot = await shotAfter('F2', 250, 'live-F2');
    const trail = shot.look(whitish);
    atLeast(trail, 50, 'F2 white', shot);
    const inside = shot.look(whitish, box(-0.75, 3, 3, -0.75));
    assert.ok(inside.count >= 0.98 * trail.count,
      `F2: expected 98 % of the white inside its path's box, got ${inside.count} of ${trail.count}`);
    const coloured = shot.look((r, g, b) => reddish(r, g, b) || greenish(r, g, b));
    assert.ok(coloured.count <= 0.02 * trail.count, `F2: expected a white trail, got ${coloured.count} coloured pixels`);
  });

  test('F3 bursts red-orange from the origin', async () => {
    await openLive();
    const shot = await shotAfter('F3', 300, 'live-F3', BURST_LOOK_BY);
    atLeast(shot.look(reddish), 1000, 'F3 red-orange', shot);
    // On a loaded machine the frame shown may come late in the burst's life, when the ring is wide
    // and reaches past the canvas; all its light is still centred on the origin.
    near(shot.look(lit), screen(0, 0), 'F3 centre');
  });

  test('F4 flies a red-orange fireball to the left along y = 0', async () => {
    await openLive();
    const shot = await shotAfter('F4', 150, 'live-F4', FIREBALL_FLIGHT);
    const early = shot.look(reddish);
    atLeast(early, 300, 'F4 red-orange', shot);
    assert.ok(early.x < WIDTH / 2, `F4: expected the fireball left of the centre, got x = ${early.x?.toFixed(0)}`);
    assert.ok(Math.abs(early.y - HEIGHT / 2) <= PLACE_TOLERANCE, `F4: expected it on y = 0, got ${early.y?.toFixed(0)}`);
  });

  test('F5 shows a green aura around the origin, and the browser does not reload the page for it', async () => {
    await openLive();
    await browser.evaluate('window.notReloaded = true');
    const shot = await shotAfter('F5', 500, 'live-F5', 2500);
    const aura = shot.look(greenish);
    atLeast(aura, 1000, 'F5 green', shot);
    near(aura, screen(0, 0), 'F5 centre');
    assert.ok(shot.look(reddish).count <= 0.02 * aura.count, 'F5: expected no red-orange in the aura');
    assert.equal(await browser.evaluate('window.notReloaded === true'), true, 'F5 reloaded the page');
  });

});

// The stage's box on the page, its drawing buffer and how far the page reaches down.
const STAGE = `(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  const keys = document.getElementById('status').getBoundingClientRect();
  return { width: r.width, height: r.height, bottom: r.bottom, buffer: [c.width, c.height], keysBottom: keys.bottom,
    pageHeight: document.documentElement.scrollHeight, pageWidth: document.documentElement.scrollWidth }; })()`;

describe('live page, a smaller window', () => {
  // Each window is smaller than the stage one way; the stage must shrink to fit it, keep 4:3, be
  // drawn at its new size and leave nothing to scroll to.
  const WINDOWS = [['narrower', 500, 700], ['shorter', 1280, 500], ['desktop', 800, 600], ['phone', 360, 640]];
  for (const [name, width, height] of WINDOWS) {
    test(`a ${name} window (${width} x ${height}) fits the whole stage, its buttons and the lines under it, at 4:3`, async () => {
      await openLive();
      await browser.command('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
      try {
        const deadline = Date.now() + limit(30) * 1000;
        let stage = await browser.evaluate(STAGE);
        while (stage.buffer[0] >= WIDTH && Date.now() < deadline) {
          await sleep(20);
          stage = await browser.evaluate(STAGE);
        }
        assert.ok(stage.buffer[0] < WIDTH && Math.abs(stage.buffer[0] * 3 - stage.buffer[1] * 4) <= 4,
          `expected a drawing buffer smaller than ${WIDTH} x ${HEIGHT} at 4:3, got ${stage.buffer.join(' x ')}`);
        assert.ok(Math.abs(stage.width * 3 - stage.height * 4) <= 4, `expected the stage at 4:3 on the page, got ` +
          `${stage.width} x ${stage.height}`);
        assert.equal(stage.buffer[0], Math.round(stage.width), 'the drawing buffer is as wide as the stage');
        assert.ok(stage.keysBottom <= height && stage.pageHeight <= height && stage.pageWidth <= width,
          `expected the page within the ${width} x ${height} window, got ${stage.pageWidth} x ${stage.pageHeight} ` +
          `(the status line under the buttons ends at ${stage.keysBottom})`);
        await browser.waitForFrames(await framesShown());
        const shot = await shotAfter('F3', 300, `live-${name}-F3`, BURST_LOOK_BY);
        assert.equal(shot.width, stage.buffer[0], 'the picture is the shrunk canvas');
        const scale = stage.buffer[0] / WIDTH;
        const burst = shot.look(reddish);
        atLeast(burst, 1000 * scale * scale, 'F3 red-orange in the shrunk canvas');
        near(burst, screen(0, 0, scale), 'F3 centre in the shrunk canvas');
      } finally {
        await browser.command('Emulation.clearDeviceMetricsOverride');
      }
    });
  }
});

describe('live page, its buttons', () => {
  // What each key's effect shows first: its colour, in pixels enough to tell it from none.
  const COLOURS = { F1: reddish, F2: whitish, F3: reddish, F4: reddish, F5: greenish };
  const BUTTONS = `Array.from(document.querySelectorAll('#keys button'), (button) => {
    const r = button.getBoundingClientRect();
    return { key: button.dataset.key, x: r.left + r.width / 2, y: r.top + r.height / 2, height: r.height }; })`;

  async function click({ x, y }) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await browser.command('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: 1, clickCount: 1 });
    }
  }

  async function tap({ x, y }) {
    await browser.command('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await browser.command('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A fresh page's stage is black; the button's press lights it in its effect's colour.
  async function playsItsEffect(button, how, name) {
    await waitUntilBlack();
    const shot = await shotAfter(button.key, 150, name, 1000, () => how(button));
    atLeast(shot.look(COLOURS[button.key] ?? bright), 50, `${name}: the stage after the press`, shot);
  }

  test('shows the hint, and a button large enough to tap for each key, each playing its effect on a click', async () => {
    await openLive();
    const hint = await browser.evaluate(`(() => { const h = document.getElementById('hint');
      return { text: h.textContent, shown: h.getBoundingClientRect().height > 0 && h.getBoundingClientRect().bottom <= innerHeight }; })()`);
    assert.ok(hint.shown && /^Press F\d+\u2013F\d+ or tap a button to play an effect$/.test(hint.text),
      `expected the hint shown on the page, got ${JSON.stringify(hint)}`);
    // Which buttons there are is checked against the effect table natively (web_key_tests).
    const buttons = await browser.evaluate(BUTTONS);
    assert.ok(buttons.length > 0, 'expected buttons under the stage');
    for (const button of buttons) {
      assert.ok(button.height >= 44, `${button.key}: expected a button at least 44 px high, got ${button.height}`);
      await playsItsEffect(button, click, `button-${button.key}`);
    }
  });

  test('a button held down presses its key again and again, as a held key repeats, and stops when let go', async () => {
    await openLive();
    const burst = (await browser.evaluate(BUTTONS)).find((button) => button.key === 'F3');
    const keysTaken = async () => Number(await browser.evaluate('document.body.dataset.keys'));
    const before = await keysTaken();
    await browser.command('Input.dispatchMouseEvent', { type: 'mousePressed', x: burst.x, y: burst.y, button: 'left',
      buttons: 1, clickCount: 1 });
    const deadline = Date.now() + limit(30) * 1000;
    let held = before;
    while ((held = await keysTaken()) < before + 3 && Date.now() < deadline) await sleep(20);
    await browser.command('Input.dispatchMouseEvent', { type: 'mouseReleased', x: burst.x, y: burst.y, button: 'left',
      buttons: 0, clickCount: 1 });
    assert.ok(held >= before + 3, `expected at least 3 presses while held within ${limit(30)} s, got ${held - before}`);
    // The page publishes its count with each frame: the first frame after the release counts
    // every press made while held; later frames, each about one repeat's interval on a 60 Hz
    // display, must count none more.
    await browser.waitForFrames(await framesShown());
    const released = await keysTaken();
    await browser.waitForFrames(await framesShown() + SETTLE_FRAMES);
    assert.equal(await keysTaken(), released, 'expected no press once the button is let go');
  });

  test('a tap on a touch screen plays the effect, as a click does', async () => {
    await openLive();
    const aura = (await browser.evaluate(BUTTONS)).find((button) => button.key === 'F5');
    await playsItsEffect(aura, tap, 'tap-F5');
  });

  test('after a click on a button the stage keeps the focus and the keys still play', async () => {
    await openLive();
    await browser.evaluate(`document.getElementById('canvas').focus(); true`);
    const flame = (await browser.evaluate(BUTTONS)).find((button) => button.key === 'F1');
    await playsItsEffect(flame, click, 'click-then-key-F1');
    assert.equal(await browser.evaluate('document.activeElement.id'), 'canvas', 'the stage keeps the keyboard focus');
    await waitUntilBlack();
    const shot = await shotAfter('F5', 500, 'click-then-key-F5', 2500);
    atLeast(shot.look(greenish), 1000, 'F5 green after the click', shot);
  });
});

describe('live page, the browser\'s own keys', () => {
  // DevTools' modifier bits: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift.
  test('F1..F5 with Ctrl, Shift, Alt or Meta held neither reach the game nor stop the browser; plain F1 does both', async () => {
    await openLive();
    await browser.evaluate(`window.notReloaded = true; window.keysSeen = [];
      window.addEventListener('keydown', (event) => window.keysSeen.push(event.defaultPrevented));`);
    // Alt+F4 is left out: left to the browser, it closes the tab the test drives.
    const CASES = [['F1', 2, 'Ctrl+F1'], ['F3', 4, 'Meta+F3'], ['F2', 1, 'Alt+F2'], ['F4', 8, 'Shift+F4'],
      ['F2', 10, 'Ctrl+Shift+F2'], ['F1', 0, 'F1']];
    for (const [key, modifiers, label] of CASES) {
      const seen = await browser.evaluate('window.keysSeen.length');
      const taken = Number(await browser.evaluate('document.body.dataset.keys'));
      await browser.press(key, modifiers);
      const deadline = Date.now() + limit(30) * 1000;
      while ((await browser.evaluate('window.keysSeen.length')) === seen && Date.now() < deadline) await sleep(20);
      const prevented = await browser.evaluate(`window.keysSeen[${seen}]`);
      await browser.waitForFrames(await framesShown());
      const takenAfter = Number(await browser.evaluate('document.body.dataset.keys'));
      const plain = modifiers === 0;
      assert.equal(prevented, plain, `${label}: expected the browser's default action ${plain ? 'stopped' : 'kept'}`);
      assert.equal(takenAfter - taken, plain ? 1 : 0, `${label}: expected ${plain ? 1 : 0} key taken by the game`);
    }
    assert.equal(await browser.evaluate('window.notReloaded === true'), true, 'the page was reloaded');
  });

  for (const [modifiers, label] of [[2, 'Ctrl+F5'], [8, 'Shift+F5']]) {
    test(`${label} reloads the page, as the browser does it`, async () => {
      await openLive();
      await browser.evaluate('window.notReloaded = true');
      const reloaded = browser.nextLoad();
      await browser.press('F5', modifiers);
      await reloaded;
      await browser.waitForState(['running']);
      assert.equal(await browser.evaluate('window.notReloaded'), undefined, `${label}: a fresh page`);
    });
  }
});

describe('the page around the stage', () => {
  test('shows the flame as its favicon', async () => {
    await openLive();
    const icon = await browser.evaluate(`(async () => { const link = document.querySelector('link[rel~="icon"]');
      if (!link) return null;
      const response = await fetch(link.href);
      const bytes = new Uint8Array(await response.arrayBuffer());
      let text = ''; for (const byte of bytes) text += String.fromCharCode(byte);
      return { status: response.status, type: response.headers.get('content-type'), data: btoa(text) }; })()`);
    assert.ok(icon, 'the page names an icon');
    assert.equal(icon.status, 200, 'the icon is served');
    const picture = readPng(Buffer.from(icon.data, 'base64'));
    atLeast(picture.look(reddish), picture.width * picture.height / 20, 'the red-orange of the flame in the icon');
  });

  test('without WebGL says so in words in place of the stage, with what to try', async () => {
    const plain = await Browser.launch({ extra: ['--disable-webgl'] });
    try {
      await plain.open(url + 'vantrel.html');
      await plain.waitForState(['no-webgl']);
      const page = await plain.evaluate(`(() => { const note = document.getElementById('no-webgl');
        const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
        return { note: shown('no-webgl') ? note.innerText : '', height: note.getBoundingClientRect().height,
          canvas: shown('canvas'), keys: shown('keys'), hint: shown('hint') }; })()`);
      assert.match(page.note, /WebGL/, 'the note names what is missing');
      assert.match(page.note, /Try/, 'the note says what to try');
      assert.ok(page.height > 0, 'the note takes room on the page');
      assert.deepEqual([page.canvas, page.keys, page.hint], [false, false, false],
        'the stage, its buttons and the hint make way for the note');
    } finally {
      await plain.close();
    }
  });
});

// The native golden runs (tests/golden), replayed with the same seed, frame rate and script.
const GOLDEN_RUNS = [
  ['flame', 'script=0.2:F1&stop=2'],
  ['spark_trail', 'script=0.2:F2&stop=0.9'],
  ['explosion', 'script=0.2:F3&stop=0.6'],
  ['fireball', 'script=0.2:F4&stop=0.55'],
  ['aura', 'script=0.2:F5&stop=1.5'],
  ['all_five', 'fps=30&script=0.1:F3+0.2:F1+0.3:F2+0.4:F4+0.5:F5&stop=0.8'],
  ['second_runs', 'script=0.2:F2+1.2:F2+1.3:F4+1.5:F4+1.5:F3+1.55:F3&stop=1.8'],
];

describe('fixed runs against the native golden pictures', () => {
  for (const [name, query] of GOLDEN_RUNS) {
    test(`${name} matches within ${CHANNEL_TOLERANCE} per channel`, async () => {
      await browser.open(`${url}vantrel.html?seed=7&${query}`);
      await browser.waitForState(['done'], 120);
      const shot = await browser.canvasShot();
      writePng(join(ARTIFACTS, `golden-${name}.png`), shot);
      const reference = readPng(readFileSync(join(GOLDEN, `${name}.png`)));
      const { differing, largest } = difference(shot, reference, CHANNEL_TOLERANCE);
      assert.ok(differing <= ALLOWED_PIXELS, `${name}: expected at most ${ALLOWED_PIXELS} pixels off by more than ` +
        `${CHANNEL_TOLERANCE}, got ${differing} (largest difference ${largest}); see ${ARTIFACTS}/golden-${name}.png`);
    });
  }
});

// F3 held down: auto-repeat every 0.1 s from 0.2 s on, on the driven clock, so that the picture
// at 2 s does not depend on how fast the machine draws.
const HELD_F3 = Array.from({ length: 19 }, (_, i) => `${(0.2 + i * 0.1).toFixed(1)}:F3`).join('+');

describe('fixed runs: F3 held down', () => {
  test('keeps the centre lit past one burst\'s life, where a single press has died out', async () => {
    const centre = box(-1.5, 1.5, 1.5, -1.5);
    await browser.open(`${url}vantrel.html?seed=7&script=0.2:F3&stop=2`);
    await browser.waitForState(['done'], 120);
    const single = await browser.canvasShot();
    writePng(join(ARTIFACTS, 'f3-single-2s.png'), single);
    assert.equal(single.look(lit, centre).count, 0, 'a single F3 burst is over after 1.8 s');
    await browser.open(`${url}vantrel.html?seed=7&script=${HELD_F3}&stop=2`);
    await browser.waitForState(['done'], 120);
    const held = await browser.canvasShot();
    writePng(join(ARTIFACTS, 'f3-held-2s.png'), held);
    atLeast(held.look(lit, centre), 500, 'the centre at 2 s with F3 held');
    atLeast(held.look(reddish), 1000, 'red-orange at 2 s with F3 held');
  });
});

describe('battle screen through the glyph shim', () => {
  test('its text lies where the native text lies', async () => {
    await browser.open(url + 'battle_screen_page.html');
    const state = await browser.waitForState(['done', 'empty']);
    assert.equal(state.state, 'done', 'the battle set-up put something on the screen');
    assert.ok(Number(state.glyphs) > 0, `expected glyphs drawn from the bitmap lists, got ${state.glyphs}`);
    const shot = await browser.canvasShot();
    writePng(join(ARTIFACTS, 'battle-screen.png'), shot);
    const reference = readPng(readFileSync(join(GOLDEN, 'battle_screen.png')));
    const text = shot.look(bright).count;
    const referenceText = reference.look(bright).count;
    assert.ok(text >= 0.6 * referenceText && text <= 1.6 * referenceText,
      `expected about as much text as natively (${referenceText} bright pixels), got ${text}`);
    // Another font rasteriser draws other glyph shapes: the text is compared tile by tile.
    let tiles = 0, agreeing = 0;
    for (let y = 0; y < HEIGHT; y += TILE) {
      for (let x = 0; x < WIDTH; x += TILE) {
        const area = { x, y, width: TILE, height: TILE };
        agreeing += (shot.look(bright, area).count > 0) === (reference.look(bright, area).count > 0) ? 1 : 0;
        ++tiles;
      }
    }
    assert.ok(agreeing >= TILE_AGREEMENT * tiles,
      `expected ${TILE_AGREEMENT * 100} % of ${tiles} tiles to agree on holding text, got ${agreeing}`);
  });
});

describe('the web release', () => {
  test('unpacks to the page and its README, which plays when served', { skip: !PACKAGE && 'no VANTREL_WEB_PACKAGE' },
    async () => {
      const work = mkdtempSync(join(tmpdir(), 'vantrel-web-package-'));
      let packaged;
      try {
        execFileSync('python3', ['-m', 'zipfile', '-e', PACKAGE, work]);
        const folder = basename(PACKAGE, '.zip');
        assert.deepEqual(readdirSync(work), [folder], 'the zip holds one folder named after it');
        assert.deepEqual(readdirSync(join(work, folder)).sort(),
          ['LICENSE.txt', 'README.txt', 'THIRD-PARTY-NOTICES.txt', 'favicon.png', 'index.html', 'lab.data', 'lab.html',
          'lab.js', 'lab.wasm', 'vantrel.data', 'vantrel.js', 'vantrel.wasm'], 'the files of the page and the lab');
        packaged = await serve(join(work, folder));
        await browser.open(packaged.url);
        await browser.waitForState(['running']);
        await browser.waitForFrames(SETTLE_FRAMES - 1);
        const shot = await shotAfter('F5', 500, 'package-F5');
        atLeast(shot.look(greenish), 1000, 'F5 green on the packaged page', shot);
      } finally {
        packaged?.server.close();
        rmSync(work, { recursive: true, force: true });
      }
    });
});
