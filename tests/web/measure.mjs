// Measures the page's frame rate in headless Chromium on the CPU renderer: with one effect
// (F1's flame) and at the game's peak (F1..F5 all playing, F3 held down with auto-repeat), as the
// native frame benchmark loads it, with the shim's gathering of immediate-mode primitives and
// without it. Prints the numbers; asserts nothing.
//   node tests/web/measure.mjs [page folder]      (default build/emscripten)
import { Browser, serve, sleep } from './browser.mjs';

const root = process.argv[2] || new URL('../../build/emscripten', import.meta.url).pathname;
const WINDOW = 4000;        // milliseconds counted
const REPEAT = 33;          // milliseconds between auto-repeated key-downs of a held key

async function frames(browser) { return Number((await browser.evaluate('document.body.dataset.frames')) || 0); }

// Frames per second over WINDOW ms while during() runs alongside.
async function rate(browser, during = () => sleep(100)) {
  const start = await frames(browser);
  const began = Date.now();
  let running = true;
  const load = (async () => { while (running) await during(); })();
  await sleep(WINDOW);
  running = false;
  await load;
  const end = await frames(browser);
  return (end - start) * 1000 / (Date.now() - began);
}

async function measure(browser, url, query) {
  await browser.open(url + 'vantrel.html' + query);
  await browser.waitForState(['running']);
  await sleep(1000);
  const idle = await rate(browser);
  await browser.press('F1');
  await sleep(1500);  // the flame at full strength
  const one = await rate(browser);
  for (const key of ['F2', 'F4', 'F5']) await browser.press(key);
  const peak = await rate(browser, async () => {
    await browser.keyDown('F3', true);
    await sleep(REPEAT);
  });
  await browser.keyUp('F3');
  return { idle, one, peak };
}

const { server, url } = await serve(root);
const browser = await Browser.launch();
try {
  for (const [label, query] of [['gathered', ''], ['one draw per primitive', '?gather=0']]) {
    const { idle, one, peak } = await measure(browser, url, query);
    console.log(`${label}: empty stage ${idle.toFixed(1)} fps, one effect (F1) ${one.toFixed(1)} fps, ` +
      `peak (F1..F5, F3 held) ${peak.toFixed(1)} fps`);
  }
} finally {
  await browser.close();
  server.close();
}
