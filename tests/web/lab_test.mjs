// The effect lab in a real browser (headless Chromium on its CPU renderer): its picture against
// the native capture tool's for the same settings file, seed, presses and time; seeking against
// playing; export, import and links; what each control changes; a bad file's messages; and the
// controls against the schema the page itself is given.
//   node --test tests/web/lab_test.mjs   (the pages from build/emscripten, or VANTREL_WEB_PAGES;
//                                          capture from build/linux, or VANTREL_CAPTURE)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, difference, limit, readPng, serve, sleep, writePng } from './browser.mjs';

const here = new URL('.', import.meta.url).pathname;
const PAGES = process.env.VANTREL_WEB_PAGES || join(here, '../../build/emscripten');
const CAPTURE = process.env.VANTREL_CAPTURE || join(here, '../../build/linux/capture');
const DATA = join(here, '../../data');
const ARTIFACTS = process.env.VANTREL_WEB_ARTIFACTS || join(PAGES, 'web-test-artifacts');
const SCRATCH = join(PAGES, 'test-scratch');
// Another rasteriser (llvmpipe natively, SwiftShader here) may round a channel otherwise, as the
// page's golden runs allow (tests/web/web_test.mjs).
const CHANNEL_TOLERANCE = 32;
const ALLOWED_PIXELS = 480;

// A tuned look of two effects and a run that shows both at 1 s.
const TUNED = 'flame.start-colour 0 0.4 1\nflame.speed 2.5\naura.rate 350\naura.start-size 2\n';
const RUN = { seed: 7, fps: 60, script: '0.2:F1 0.5:F5', time: '1' };

let server, url, browser, scratch;
mkdirSync(ARTIFACTS, { recursive: true });

before(async () => {
  ({ server, url } = await serve(PAGES));
  browser = await Browser.launch({ width: 1500, height: 950 });
  mkdirSync(SCRATCH, { recursive: true });
  scratch = mkdtempSync(join(SCRATCH, 'lab-'));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const lab = (line) => browser.evaluate(`Lab.command(${JSON.stringify(line)})`);

async function openLab(query = '') {
  await browser.open(`${url}lab.html${query}`);
  return browser.waitForState(['lab'], 120);
}

// The lab with the run and, when given, a settings text imported as a file would be.
async function openRun(settings = '') {
  await openLab(`?seed=${RUN.seed}&fps=${RUN.fps}&script=${encodeURIComponent(RUN.script)}`);
  if (settings) assert.deepEqual((await lab(`settings tuned.txt\n${settings}`)).problems, []);
  return lab(`time ${RUN.time}`);
}

function assertSame(a, b, what) {
  const { differing, largest } = difference(a, b);
  assert.equal(differing, 0, `${what}: expected the same picture, got ${differing} pixels off (largest ${largest})`);
}

const lit = (r, g, b) => r + g + b > 0;
const bluish = (r, g, b) => b > 120 && b > r + 40;

// Waits until the page's expression is true (a file read or a frame drawn is asynchronous).
async function until(expression, what, unscaled = 30) {
  const deadline = Date.now() + limit(unscaled) * 1000;
  while (!(await browser.evaluate(expression))) {
    assert.ok(Date.now() < deadline, `expected ${what} within ${limit(unscaled)} s`);
    await sleep(20);
  }
}

// The setting lines of a settings file, without its comments and blank lines.
const settingLines = (text) => text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean);

describe('the lab against the capture tool', () => {
  test('draws a settings file\'s look at a time as capture --effects draws it', async () => {
    assert.ok(existsSync(CAPTURE), `expected the capture tool at ${CAPTURE} (build the linux preset)`);
    const file = join(scratch, 'tuned.txt');
    writeFileSync(file, TUNED);
    const out = join(scratch, 'capture');
    execFileSync(CAPTURE, ['--data', DATA, '--seed', String(RUN.seed), '--fps', String(RUN.fps), '--script', RUN.script,
      '--frames', RUN.time, '--effects', file, '--out', out], { stdio: 'pipe' });
    const [written] = readdirSync(out);
    const native = readPng(readFileSync(join(out, written)));
    const state = await openRun(TUNED);
    assert.equal(state.milliseconds, 1000, 'the frame of 1 s');
    const page = await browser.canvasPixels();
    writePng(join(ARTIFACTS, 'lab-tuned.png'), page);
    assert.ok(page.look(bluish).count > 300, 'the tuned flame is blue');
    const { differing, largest } = difference(page, native, CHANNEL_TOLERANCE);
    console.log(`# lab against capture: ${difference(page, native).differing} pixels differ at all, largest ${largest}`);
    assert.ok(differing <= ALLOWED_PIXELS, `expected at most ${ALLOWED_PIXELS} pixels off by more than ` +
      `${CHANNEL_TOLERANCE}, got ${differing} (largest ${largest}); see ${ARTIFACTS}/lab-tuned.png`);
  });
});

describe('the lab against the player\'s page', () => {
  test('with the presets, its frame is the driven page\'s frame for the same run, pixel for pixel', async () => {
    const script = RUN.script.replaceAll(' ', '+');
    await browser.open(`${url}vantrel.html?seed=${RUN.seed}&fps=${RUN.fps}&script=${script}&stop=${RUN.time}`);
    await browser.waitForState(['done'], 120);
    const driven = await browser.canvasPixels();
    assert.ok(driven.look(lit).count > 1000, 'the driven page drew the run');
    await openRun();
    assertSame(await browser.canvasPixels(), driven, 'the lab at 1 s and the driven page stopped at 1 s');
  });
});

describe('the lab\'s timeline', () => {
  test('a frame reached by playing equals the frame reached by seeking to it, forwards or back', async () => {
    await openRun(TUNED);
    await lab('frame 1');
    await browser.evaluate(`document.getElementById('play').click()`);
    await until(`Number(document.body.dataset.frame) >= 45`, 'the lab to play 45 frames', 120);
    const live = await browser.evaluate(`document.getElementById('live').textContent`);
    await browser.evaluate(`document.getElementById('play').click()`);
    assert.equal(await browser.evaluate('document.body.dataset.playing'), 'false', 'paused');
    assert.match(live, /flame [1-9]\d* .*frame time \d+\.\d ms/, 'the live particles and frame time shown while playing');
    const played = await lab('state');
    const playedPicture = await browser.canvasPixels();
    assert.ok(playedPicture.look(lit).count > 0, 'something is drawn');
    // Seeking: a fresh run to the frame, the time slider back and forth, a step from the frame before.
    await lab('frame 1');
    await lab(`frame ${played.frame}`);
    assertSame(await browser.canvasPixels(), playedPicture, `seeking to frame ${played.frame}`);
    await browser.evaluate(`(() => { const time = document.getElementById('time');
      time.value = ${played.frame - 20}; time.dispatchEvent(new Event('input')); })()`);
    await until(`Number(document.body.dataset.frame) === ${played.frame - 20}`, 'the slider to seek back');
    await browser.evaluate(`document.getElementById('step').click()`);
    for (let frame = played.frame - 19; frame < played.frame; ++frame) await lab('step');
    assert.deepEqual((await lab('state')).digests, played.digests, 'the particles after stepping back up');
    assertSame(await browser.canvasPixels(), playedPicture, 'stepping from 20 frames before');
  });
});

describe('the lab\'s files and links', () => {
  test('export then import, by a dropped file, leaves the picture as it was; so does its link', async () => {
    await openRun();
    await browser.evaluate(`(() => { const field = document.querySelector('#setting-start-colour [data-component="2"]');
      field.value = '0.9'; field.dispatchEvent(new Event('change')); })()`);
    const tuned = await browser.canvasPixels();
    const exported = (await lab('export')).text;
    assert.deepEqual(settingLines(exported), ['flame.start-colour 1 0 0.9']);
    // Export file downloads that text, Copy puts it on the clipboard.
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await browser.send('Browser.grantPermissions', { origin: new URL(url).origin,
      permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    await browser.evaluate(`document.getElementById('download').click()`);
    const saved = join(downloads, 'effects.txt');
    const deadline = Date.now() + limit(30) * 1000;
    while (!(existsSync(saved) && readFileSync(saved, 'utf8') === exported)) {
      assert.ok(Date.now() < deadline, `expected ${saved} to hold the exported text within ${limit(30)} s`);
      await sleep(20);
    }
    await browser.evaluate(`document.getElementById('copy').click()`);
    await until(`navigator.clipboard.readText().then((text) => text === ${JSON.stringify(exported)})`, 'the copy');
    await browser.evaluate(`document.getElementById('reset-effect').click()`);
    assert.deepEqual(settingLines((await lab('export')).text), [], 'Reset effect puts the preset back');
    assert.ok(difference(await browser.canvasPixels(), tuned).differing > 0, 'the reset changes the picture');
    await browser.evaluate(`(() => { const files = new DataTransfer();
      files.items.add(new File([${JSON.stringify(exported)}], 'look.txt', { type: 'text/plain' }));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true })); })()`);
    await until(`Lab.command('export').text === ${JSON.stringify(exported)}`, 'the dropped file to be taken');
    assertSame(await browser.canvasPixels(), tuned, 'after export and import');
    const link = await browser.evaluate(`document.getElementById('link').href`);
    await until(`location.href === ${JSON.stringify(link)}`, 'the address to carry the look');
    await openLab(new URL(link).search);
    assert.equal((await lab('export')).text, exported, 'the link\'s settings');
    assertSame(await browser.canvasPixels(), tuned, 'the link opened afresh');
  });

  test('a bad file shows each problem with its line and keeps the settings and the picture', async () => {
    await openRun(TUNED);
    const kept = (await lab('export')).text;
    const picture = await browser.canvasPixels();
    const bad = join(scratch, 'bad.txt');
    writeFileSync(bad, 'flame.speed 3\nflame.life 2.5#fast\nflme.rate 30\n');
    const { root } = await browser.command('DOM.getDocument');
    const { nodeId } = await browser.command('DOM.querySelector', { nodeId: root.nodeId, selector: '#import' });
    await browser.command('DOM.setFileInputFiles', { nodeId, files: [bad] });
    await until(`document.body.dataset.problems !== '0'`, 'the file\'s problems on the page');
    const shown = await browser.evaluate(`document.getElementById('problems').textContent`);
    assert.match(shown, /^bad\.txt:2: flame\.life: "2\.5#fast" is a number glued/m, `line 2's problem, got ${shown}`);
    assert.match(shown, /^bad\.txt:3: no effect is named "flme"/m, `line 3's problem, got ${shown}`);
    assert.equal((await lab('export')).text, kept, 'the settings are kept');
    assertSame(await browser.canvasPixels(), picture, 'the picture is kept');
    // A file past the reader's cap is refused whole, as the game refuses it.
    await browser.evaluate(`(() => { const files = new DataTransfer();
      files.items.add(new File(['flame.speed 3\\n'.repeat(5000)], 'huge.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true })); })()`);
    await until(`document.getElementById('problems').textContent.startsWith('huge.txt:')`, 'the huge file refused');
    assert.match(await browser.evaluate(`document.getElementById('problems').textContent`),
      /^huge\.txt: the effect settings file is larger than 64 KiB; it is not read$/);
    assert.equal((await lab('export')).text, kept, 'the settings are kept after the huge file');
  });
});

// An uncompressed 24-bit TGA of side x side pixels, all of one colour (blue, green, red bytes).
function solidTga(side, bgr) {
  const header = Buffer.from([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, side, 0, side, 0, 24, 0]);
  return Buffer.concat([header, Buffer.alloc(side * side * 3, Buffer.from(bgr))]);
}

describe('the lab\'s sprite and keys', () => {
  async function pickSprite(path) {
    const { root } = await browser.command('DOM.getDocument');
    const { nodeId } = await browser.command('DOM.querySelector', { nodeId: root.nodeId, selector: '#sprite' });
    await browser.command('DOM.setFileInputFiles', { nodeId, files: [path] });
  }

  test('a picked sprite is drawn on the chosen effect and exported by its path; one that does not load is refused', async () => {
    await openRun();
    const before = await browser.canvasPixels();
    const square = join(scratch, 'square.tga');
    writeFileSync(square, solidTga(8, [255, 255, 255]));
    await pickSprite(square);
    await until(`Lab.command('export').text.includes('flame.sprite picked/square.tga')`, 'the picked sprite taken');
    const drawn = await browser.canvasPixels();
    assert.ok(difference(drawn, before).differing > 100, 'the flame is drawn with the picked sprite');
    // A file of the same name that does not load: refused, and the file the lab uses is kept.
    const broken = join(scratch, 'broken');
    mkdirSync(broken);
    writeFileSync(join(broken, 'square.tga'), 'not a picture');
    await pickSprite(join(broken, 'square.tga'));
    await until(`document.body.dataset.problems !== '0'`, 'the broken sprite\'s problem on the page');
    assert.match(await browser.evaluate(`document.getElementById('problems').textContent`),
      /picked\/square-2\.tga.* is not a sprite the game loads/);
    await lab('frame 1');
    await lab(`time ${RUN.time}`);
    assert.deepEqual(settingLines((await lab('export')).text), ['flame.sprite picked/square.tga'], 'the sprite kept');
    assertSame(await browser.canvasPixels(), drawn, 'the picture kept');
  });

  test('F1-F5 on the lab\'s page add presses to the timeline, which a replay takes as played', async () => {
    await openLab();
    await lab('frame 30');
    await browser.press('F4');
    await until(`Lab.command('state').script === '0.517:F4'`, 'the key\'s press on the timeline (before frame 31)');
    assert.equal((await lab('state')).frame, 31, 'while paused the press is drawn at once');
    const flying = await lab('frame 40');
    const fireball = (await lab('schema')).effects.findIndex((e) => e.key === 'F4');
    assert.ok(flying.live[fireball] > 0, 'the fireball flies');
    await lab('frame 1');
    assert.deepEqual((await lab('frame 40')).digests, flying.digests, 'the replay takes the press at its time');
  });
});

describe('the lab\'s controls', () => {
  // Each control, how it is moved, and the one line the exported file then holds. The effects
  // share the game's one random sequence, so a setting that changes how many numbers a frame
  // draws (a rate, a life) moves the other effects' particles too, as in the game; these do not.
  const CASES = [
    ['flame', 'start-colour', 0, 'field', '0.25', 'flame.start-colour 0.25 0 0'],
    ['aura', 'end-alpha', 0, 'field', '0.5', 'aura.end-alpha 0.5'],
    ['explosion', 'gravity', 1, 'slider', '-200', 'explosion.gravity 0 -200 0'],
  ];

  test('a control changes the setting it names, of its effect, and nothing else; its reset undoes it', async () => {
    await openRun();
    const base = await lab('script 0.2:F1 0.5:F5 0.8:F3');
    const schema = await lab('schema');
    for (const [effect, setting, component, how, value, line] of CASES) {
      const index = schema.effects.findIndex((e) => e.name === effect);
      const row = schema.settings.findIndex((s) => s.name === setting);
      await browser.evaluate(`(() => { const chooser = document.getElementById('effect');
        chooser.value = ${index}; chooser.dispatchEvent(new Event('change'));
        const box = document.getElementById('setting-${setting}');
        const input = box.querySelector('[data-${how === 'field' ? 'component' : 'slider'}="${component}"]');
        input.value = '${value}'; input.dispatchEvent(new Event('${how === 'field' ? 'change' : 'input'}')); })()`);
      await until(`Lab.command('export').text.includes(${JSON.stringify(line)})`, `${line} taken`);
      const state = await lab('state');
      assert.deepEqual(settingLines((await lab('export')).text), [line], `${effect}.${setting}: the one line exported`);
      schema.effects.forEach((other, i) => {
        if (i === index) {
          assert.notEqual(state.digests[i], base.digests[i], `${effect}.${setting}: its effect's particles change`);
          state.values[i].forEach((values, r) => {
            if (r !== row) assert.deepEqual(values, base.values[i][r], `${effect}: ${schema.settings[r].name} kept`);
          });
        } else {
          assert.equal(state.digests[i], base.digests[i], `${effect}.${setting}: ${other.name}'s particles kept`);
          assert.deepEqual(state.values[i], base.values[i], `${effect}.${setting}: ${other.name}'s settings kept`);
        }
      });
      await browser.evaluate(`document.querySelector('#setting-${setting} .reset').click()`);
      const reset = await lab('state');
      assert.deepEqual(reset.digests, base.digests, `${effect}.${setting}: the reset brings the preset's particles back`);
      assert.equal((await lab('export')).text.includes(line), false, `${effect}.${setting}: nothing left to export`);
    }
  });

  test('a field past its range or not a number is refused with its message, and the setting keeps its value', async () => {
    await openRun(TUNED);
    const kept = await lab('state');
    for (const [typed, message] of [['1001', /^control:1: flame\.speed: .*1001/], ['2,5', /^control:1: flame\.speed: .*2,5/]]) {
      await browser.evaluate(`(() => { document.getElementById('effect').value = 0;
        document.getElementById('effect').dispatchEvent(new Event('change'));
        const field = document.querySelector('#setting-speed [data-component="0"]');
        field.value = '${typed}'; field.dispatchEvent(new Event('change')); })()`);
      const shown = await browser.evaluate(`document.getElementById('problems').textContent`);
      assert.match(shown, message, `${typed}: the message shown`);
      const state = await lab('state');
      assert.deepEqual([state.values, state.digests], [kept.values, kept.digests], `${typed}: the settings and the run kept`);
    }
  });

  test('an address whose run does not read opens the lab as it starts and says why', async () => {
    await openLab('?fps=abc&effect=aura');
    assert.match(await browser.evaluate(`document.getElementById('problems').textContent`),
      /^the address's fps 'abc' is not a whole number from 1 to 1000; the lab starts without it$/);
    const state = await lab('state');
    assert.deepEqual([state.fps, state.frame], [60, 1], 'the default frame rate, at the first frame');
  });

  test('every setting of the chosen effect is shown, in its group, with its unit, its range and its value', async () => {
    await openLab('?effect=aura');
    const schema = await lab('schema');
    const state = await lab('state');
    const shown = await browser.evaluate(`Array.from(document.querySelectorAll('#settings .setting'), (box) => ({
      name: box.querySelector('.name').textContent, group: box.closest('fieldset').dataset.group,
      unit: box.querySelector('.unit').textContent, path: box.querySelector('.path')?.textContent,
      components: Array.from(box.querySelectorAll('.component'), (part) => {
        const field = part.querySelector('input[data-component]'), slider = part.querySelector('input[type=range]');
        return { label: part.firstChild.textContent, value: field.value, min: field.min, max: field.max,
          sliderMin: slider.min, sliderMax: slider.max, range: part.querySelector('.range').textContent };
      }) }))`);
    const aura = schema.effects.findIndex((e) => e.name === 'aura');
    const groups = shown.map((s) => s.group).filter((g, i, all) => all.indexOf(g) === i);
    assert.deepEqual(groups, schema.groups, 'the groups in order');
    assert.deepEqual(shown.map((s) => s.name).sort(), schema.settings.map((s) => s.name).sort(), 'every setting');
    for (const setting of schema.settings) {
      const control = shown.find((s) => s.name === setting.name);
      const value = state.values[aura][schema.settings.indexOf(setting)];
      assert.equal(control.group, setting.group, `${setting.name}: its group`);
      assert.equal(control.unit, `(${setting.unit})`, `${setting.name}: its unit`);
      if (setting.components[0].kind === 'path') {
        assert.equal(control.path, value, `${setting.name}: its file`);
        continue;
      }
      assert.deepEqual(control.components, setting.components.map((c, at) => ({ label: c.label, value: String(value[at]),
        min: String(c.min), max: String(c.max), sliderMin: String(c.min), sliderMax: String(c.max),
        range: `${c.min} to ${c.max}` })), `${setting.name}: its numbers`);
    }
  });
});
