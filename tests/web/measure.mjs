// The browser's measuring run, in headless Chromium on its CPU renderer. First the live page's
// frame rate on the empty stage. Then the measuring page (PeakFramePage.cpp): three fixed frames
// (the empty stage, F1's flame at its most particles, the busiest frame of the native peak
// timeline) each drawn by the game's path and by a ceiling page of ours, alternately, in one
// browser; the pictures are compared first, and a scene whose pictures differ is not timed. A
// sample is as many frames of one variant as take about SAMPLE_MS, each frame until it is drawn.
// Prints game / ceiling per scene, every scene alike (paired_ratio.mjs: the median of the pairs'
// ratios, with its quartiles, and a word when they lie further apart than the ratio lies from 1);
// asserts nothing.
//   node tests/web/measure.mjs [page folder]      (default build/emscripten)
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { Browser, serve, sleep } from './browser.mjs';
import { describe, pairedRatio } from './paired_ratio.mjs';

const root = process.argv[2] || new URL('../../build/emscripten', import.meta.url).pathname;
const LIVE_WINDOW = 4000;     // milliseconds the live page's frames are counted
const SCENE_WINDOW = 8000;    // milliseconds of pairs per scene, at least MIN_PAIRS of them
const MIN_PAIRS = 15;
const WARM_PAIRS = 3;         // pairs drawn and not counted: the first frames compile and allocate
const SAMPLE_MS = 20;         // a sample holds as many frames of a variant as take about this long,
                              // so that the clock's resolution (0.1 ms here) does not decide a ratio
const CHANNEL_TOLERANCE = 32; // as the golden pictures are compared
const ALLOWED_PIXELS = 480;

async function liveRate(browser, url) {
  await browser.open(url + 'vantrel.html');
  await browser.waitForState(['running']);
  await browser.waitForFrames(30);
  const frames = async () => Number(await browser.evaluate('document.body.dataset.frames'));
  const start = await frames();
  const began = Date.now();
  await sleep(LIVE_WINDOW);
  return ((await frames()) - start) * 1000 / (Date.now() - began);
}

async function scene(browser, index) {
  const name = await browser.evaluate(`peakFrames.scenes[${index}]`);
  const particles = await browser.evaluate(`peakFrames.particles(${index})`);
  const at = await browser.evaluate(`peakFrames.seconds(${index})`);
  const differing = await browser.evaluate(`peakFrames.differing(${index}, ${CHANNEL_TOLERANCE})`);
  const head = `${name}: ${particles} particles` + (at > 0 ? ` (at ${at.toFixed(2)} s)` : '') +
    `, ${differing} pixels differ`;
  if (differing > ALLOWED_PIXELS) return `${head}: the pictures differ, not timed`;
  let warm = [];
  for (let i = 0; i < WARM_PAIRS; ++i) warm = await browser.evaluate(`peakFrames.pair(${index}, ${i % 2 === 0}, 1)`);
  const frames = Math.max(1, Math.ceil(SAMPLE_MS / Math.max(0.1, Math.min(...warm))));
  // The first frame drawn after the page has waited for this script costs several times a steady
  // one, whichever variant draws it, so a pair's first sample would carry that wait. Each pair is
  // led by an untimed one whose last frame is the timed pair's first variant.
  const pairs = [];
  const began = Date.now();
  while (Date.now() - began < SCENE_WINDOW || pairs.length < MIN_PAIRS) {
    const gameFirst = pairs.length % 2 === 0;
    pairs.push(await browser.evaluate(
      `(peakFrames.pair(${index}, ${!gameFirst}, 1), peakFrames.pair(${index}, ${gameFirst}, ${frames}))`));
  }
  return `${head}; ${describe(pairedRatio(pairs), pairs.length, frames)}`;
}

// The machine, the cores this run may use, the load, the date and the commit, for the figures' line.
function machine(loadAtStart) {
  const allowed = /Cpus_allowed_list:\s*(\S+)/.exec(readFileSync('/proc/self/status', 'utf8'))?.[1] ?? 'unknown';
  const git = (...args) => {
    try {
      return execFileSync('git', args, { cwd: new URL('../..', import.meta.url).pathname, encoding: 'utf8' }).trim();
    } catch {
      return '';
    }
  };
  const commit = (git('rev-parse', '--short', 'HEAD') || 'unknown') +
    (git('status', '--porcelain', '--untracked-files=no') ? ' with uncommitted changes' : '');
  const when = new Date().toISOString().slice(0, 16).replace('T', ' ');
  return `measured by scripts/web --measure on ${when} UTC at commit ${commit}: ${cpus()[0]?.model ?? 'unknown CPU'}, ` +
    `${cpus().length} cores, CPUs ${allowed} allowed; load average (1 / 5 / 15 min) ` +
    `${loadAtStart.map((load) => load.toFixed(1)).join(' / ')} at the start, ${loadavg()[0].toFixed(1)} at the end`;
}

const loadAtStart = loadavg();
const { server, url } = await serve(root);
const browser = await Browser.launch();
try {
  console.log(`live page, empty stage: ${(await liveRate(browser, url)).toFixed(1)} fps`);
  await browser.open(url + 'peak_frame_page.html');
  await browser.waitForState(['ready'], 300);
  for (let index = 0; index < 3; ++index) console.log(await scene(browser, index));
  console.log(machine(loadAtStart));
} finally {
  await browser.close();
  server.close();
}
