// Makes docs/lab.png, the README's picture of the effect lab: a tuned flame playing, its settings
// beside it. scripts/web --lab-picture builds the pages and runs this.
//   node tests/web/lab_picture.mjs [out.png]   (the pages from build/emscripten, or VANTREL_WEB_PAGES)
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, limit, serve, sleep } from './browser.mjs';

const here = new URL('.', import.meta.url).pathname;
const PAGES = process.env.VANTREL_WEB_PAGES || join(here, '../../build/emscripten');
const OUT = process.argv[2] || join(here, '../../docs/lab.png');
// A bluer, slower flame from further left, rising more steeply.
const TUNED = 'flame.position 1 -2 0\nflame.speed 2.5\nflame.gravity 0 3 0\nflame.start-colour 0.1 0.5 1\n' +
  'flame.end-colour 0.9 0.2 1\nflame.start-size 1.4\n';
const PLAYED_FRAMES = 80;  // frames played before the picture: the flame has risen

const { server, url } = await serve(PAGES);
const browser = await Browser.launch({ width: 1460, height: 900 });
try {
  const query = new URLSearchParams({ seed: '7', script: '0.2:F1', settings: TUNED, effect: 'flame' });
  // Room for the stage, the lines under it and the first groups of settings.
  await browser.command('Emulation.setDeviceMetricsOverride', { width: 1460, height: 790, deviceScaleFactor: 1,
    mobile: false });
  await browser.open(`${url}lab.html?${query}`);
  await browser.waitForState(['lab'], 120);
  await browser.evaluate(`document.getElementById('play').click()`);
  const deadline = Date.now() + limit(120) * 1000;
  while (Number(await browser.evaluate('document.body.dataset.frame')) < PLAYED_FRAMES) {
    if (Date.now() > deadline) throw new Error(`the lab did not play ${PLAYED_FRAMES} frames in ${limit(120)} s`);
    await sleep(20);
  }
  const shot = await browser.command('Page.captureScreenshot', { format: 'png' });
  writeFileSync(OUT, Buffer.from(shot.data, 'base64'));
  console.log(`lab picture: wrote ${OUT}`);
} finally {
  await browser.close();
  server.close();
}
