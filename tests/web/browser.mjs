// Headless Chromium driven over the DevTools pipe with nothing but Node: a static server for the
// built page on 127.0.0.1, a browser with WebGL on its CPU renderer, keys, screenshots and a
// small PNG reader and writer for looking at them.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

export const PORTS = [8170, 8179];  // the range the page may be served from, first to last
const CHROMIUM = process.env.VANTREL_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ico': 'image/x-icon' };

// Serves the files of root on the first free port of PORTS; resolves to { server, url }.
export async function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store' });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  for (let port = PORTS[0]; port <= PORTS[1]; ++port) {
    const bound = await new Promise((resolve) => {
      server.once('error', () => resolve(false));
      server.listen(port, '127.0.0.1', () => resolve(true));
    });
    if (bound) return { server, url: `http://127.0.0.1:${port}/` };
  }
  throw new Error(`no free port in ${PORTS[0]}..${PORTS[1]}`);
}

// One headless Chromium and one page in it, spoken to over the DevTools pipe.
export class Browser {
  static async launch({ width = 960, height = 900, extra = [] } = {}) {
    // A profile of its own, removed when the browser closes.
    const profile = mkdtempSync(join(tmpdir(), 'vantrel-chromium-'));
    const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-networking', '--disable-renderer-backgrounding',
      '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
      '--user-data-dir=' + profile,
      `--window-size=${width},${height}`, ...extra, 'about:blank'];
    // Chromium's sandbox cannot start for root, and is only given up then.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(CHROMIUM, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child);
    browser.profile = profile;
    const targets = await browser.send('Target.getTargets');
    const page = targets.targetInfos.find((info) => info.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    await browser.command('Page.enable');
    await browser.command('Runtime.enable');
    // A headless page need not hold the keyboard focus, and then key events may not reach it;
    // the page is made to act as the focused one, as a browser window in front would.
    await browser.command('Emulation.setFocusEmulationEnabled', { enabled: true });
    await browser.command('Page.bringToFront');
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.log = [];
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        this.receive(JSON.parse(buffered.subarray(0, end).toString('utf8')));
        buffered = buffered.subarray(end + 1);
      }
    });
    child.stderr.on('data', () => {});
    child.once('exit', (code) => {
      for (const { reject } of this.pending.values()) reject(new Error(`chromium exited (${code})`));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      this.log.push(message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      this.log.push('exception: ' + (message.params.exceptionDetails.exception?.description
        ?? message.params.exceptionDetails.text));
    }
    for (const listener of this.listeners) listener(message);
  }

  // A browser-level command; `command` sends one to the page.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  command(method, params = {}) { return this.send(method, params, this.session); }

  async evaluate(expression) {
    const result = await this.command('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Runs source in every document the page opens from now on, before the document's own scripts.
  async addInitScript(source) {
    const { identifier } = await this.command('Page.addScriptToEvaluateOnNewDocument', { source });
    return identifier;
  }

  async removeInitScript(identifier) {
    await this.command('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }

  // Resolves once the page's body says it has shown more than `frames` frames; returns the count.
  async waitForFrames(frames, unscaled = 60) {
    const seconds = limit(unscaled);
    const deadline = Date.now() + seconds * 1000;
    let shown = 0;
    while (Date.now() < deadline) {
      shown = Number(await this.evaluate('document.body.dataset.frames'));
      if (shown > frames) return shown;
      await sleep(20);
    }
    throw new Error(`the page showed no frame past ${frames} in ${seconds} s (at ${shown})`);
  }

  // Resolves at the page's next load event; rejects when none comes in `seconds`.
  nextLoad(unscaled = 120) {
    const seconds = limit(unscaled);
    return new Promise((resolve, reject) => {
      const listener = (message) => {
        if (message.method === 'Page.loadEventFired') {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          clearTimeout(timer);
          resolve();
        }
      };
      const timer = setTimeout(() => {
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        reject(new Error(`the page did not load in ${seconds} s`));
      }, seconds * 1000);
      this.listeners.push(listener);
    });
  }

  // Opens url and waits for its load event.
  async open(url) {
    const loaded = this.nextLoad();
    await this.command('Page.navigate', { url });
    await loaded;
  }

  // Waits until the page's body carries one of the states; returns the body's data set.
  async waitForState(states, unscaled = 60) {
    const seconds = limit(unscaled);
    const deadline = Date.now() + seconds * 1000;
    let data = {};
    while (Date.now() < deadline) {
      data = await this.evaluate('Object.assign({}, document.body.dataset)');
      if (states.includes(data.state)) return data;
      if (['aborted', 'error', 'no-webgl', 'bad-query'].includes(data.state)) break;
      await sleep(50);
    }
    throw new Error(`the page reached none of ${states.join(', ')} in ${seconds} s: ${JSON.stringify(data)}` +
      `\n  console: ${this.log.slice(-10).join('\n  ')}`);
  }

  // A key press as a keyboard makes it: key-down (auto-repeat when repeat is set), then key-up
  // unless held. modifiers are DevTools' bits: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift.
  async keyDown(key, repeat = false, modifiers = 0) {
    const code = Number(key.substring(1));
    await this.command('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, code: key, modifiers,
      windowsVirtualKeyCode: 111 + code, nativeVirtualKeyCode: 111 + code, autoRepeat: repeat });
  }

  async keyUp(key, modifiers = 0) {
    const code = Number(key.substring(1));
    await this.command('Input.dispatchKeyEvent', { type: 'keyUp', key, code: key, modifiers,
      windowsVirtualKeyCode: 111 + code, nativeVirtualKeyCode: 111 + code });
  }

  async press(key, modifiers = 0) {
    await this.keyDown(key, false, modifiers);
    await this.keyUp(key, modifiers);
  }

  // The canvas's pixels as an Image: a screenshot of the page clipped to the canvas.
  async canvasShot() {
    const box = await this.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height }; })()`);
    const shot = await this.command('Page.captureScreenshot', { format: 'png',
      clip: { ...box, scale: 1 }, captureBeyondViewport: true });
    return readPng(Buffer.from(shot.data, 'base64'));
  }

  // The canvas's drawing buffer as an Image, read by the page itself. The page keeps its last
  // frame in the buffer, so this is exactly the frame drawn last, where a screenshot of a page
  // whose loop was just paused was seen now and then to show an older one.
  async canvasPixels() {
    const url = await this.evaluate(`document.getElementById('canvas').toDataURL('image/png')`);
    return readPng(Buffer.from(url.substring(url.indexOf(',') + 1), 'base64'));
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch { /* it may be gone already */ }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// The factor of every limit of the browser tests, as of the native ones: $VANTREL_TEST_TIME_SCALE
// when set, else 1. A limit only ends a hung run.
const TIME_SCALE = Number(process.env.VANTREL_TEST_TIME_SCALE || 1);
if (!(TIME_SCALE > 0 && TIME_SCALE < 1000)) {
  throw new Error(`VANTREL_TEST_TIME_SCALE=${process.env.VANTREL_TEST_TIME_SCALE} is not a factor from 0 to 1000`);
}

// A hang-catching limit of `seconds`, scaled for this run, in seconds.
export function limit(seconds) { return seconds * TIME_SCALE; }

export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// -- pictures ------------------------------------------------------------------------------------

// RGB pixels, top row first.
export class Image {
  constructor(width, height, rgb) { Object.assign(this, { width, height, rgb }); }

  // How many pixels of the rectangle (clipped to the picture) satisfy predicate(r, g, b), and
  // their centroid ({ count, x, y }; x and y undefined when none).
  look(predicate, { x = 0, y = 0, width = this.width, height = this.height } = {}) {
    let count = 0, sumX = 0, sumY = 0;
    const x1 = Math.min(x + width, this.width), y1 = Math.min(y + height, this.height);
    for (let row = Math.max(y, 0); row < y1; ++row) {
      for (let column = Math.max(x, 0); column < x1; ++column) {
        const at = (row * this.width + column) * 3;
        if (predicate(this.rgb[at], this.rgb[at + 1], this.rgb[at + 2])) {
          ++count; sumX += column; sumY += row;
        }
      }
    }
    return { count, x: count ? sumX / count : undefined, y: count ? sumY / count : undefined };
  }
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Pixels by which two pictures differ by more than tolerance in some channel, and the largest difference.
export function difference(a, b, tolerance = 0) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'picture size');
  let differing = 0, largest = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    const d = Math.max(Math.abs(a.rgb[i] - b.rgb[i]), Math.abs(a.rgb[i + 1] - b.rgb[i + 1]),
      Math.abs(a.rgb[i + 2] - b.rgb[i + 2]));
    largest = Math.max(largest, d);
    if (d > tolerance) ++differing;
  }
  return { differing, largest };
}

// Reads an 8-bit RGB or RGBA PNG without interlacing (what Chromium and our tools write).
export function readPng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`unsupported PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let row = 0; row < height; ++row) {
    const filter = raw[row * (stride + 1)];
    const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[row * stride + i - channels] : 0;
      const up = row > 0 ? pixels[(row - 1) * stride + i] : 0;
      const upLeft = row > 0 && i >= channels ? pixels[(row - 1) * stride + i - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`bad PNG filter ${filter}`);
      pixels[row * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += channels) {
    rgb[i] = pixels[j]; rgb[i + 1] = pixels[j + 1]; rgb[i + 2] = pixels[j + 2];
  }
  return new Image(width, height, rgb);
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

export function writePng(path, image) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0); header.writeUInt32BE(image.height, 4);
  header[8] = 8; header[9] = 2;
  const stride = image.width * 3;
  const rows = Buffer.alloc((stride + 1) * image.height);
  for (let row = 0; row < image.height; ++row) {
    image.rgb.copy(rows, row * (stride + 1) + 1, row * stride, (row + 1) * stride);
  }
  writeFileSync(path, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]));
}
