// What the browser tests and the web figures share: a static server for the built page, a
// headless Chromium that passes for a phone, real touches on the game's controls, and the
// scene dump's lookups.
import {createRequire} from 'node:module';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// playwright-core lives outside the work tree (scripts/web-test-node.sh puts it there and
// names the folder in ROLLWAY_WEB_NODE_MODULES).
function loadPlaywright() {
  const dir = process.env.ROLLWAY_WEB_NODE_MODULES;
  if (!dir) throw new Error('ROLLWAY_WEB_NODE_MODULES is not set (scripts/web-test-node.sh)');
  return createRequire(path.join(dir, 'index.js'))('playwright-core');
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Serves `root` on 127.0.0.1 at a free port. `isolated` adds the cross-origin isolation
// headers a threaded build needs. Counts the bytes it sent, by file.
export async function serve(root, {isolated = false} = {}) {
  const sent = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel).replace(/^([/\\]|\.\.)+/, ''));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    };
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    res.writeHead(200, headers).end(body);
    sent.set(rel, (sent.get(rel) || 0) + body.length);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Debian's chromium, or the one ROLLWAY_CHROMIUM names.
export function findChromium() {
  if (process.env.ROLLWAY_CHROMIUM) return process.env.ROLLWAY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not on PATH
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium; or set ROLLWAY_CHROMIUM)');
}

// The phone the tests pass for: 915x412 CSS pixels in landscape at 2.625 device pixels
// each, with touch.
export const kPhone = {width: 915, height: 412, scale: 2.625};

// WebGL through SwiftShader, Chromium's software renderer: the machines have no GPU.
const kChromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                       '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];

export async function launchBrowser() {
  const {chromium} = loadPlaywright();
  // The sandbox needs a user of its own: only root goes without it.
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({executablePath: findChromium(), headless: true,
                          chromiumSandbox: !root, args: kChromiumArgs});
}

// A page in a phone-like context. `userDataDir`-free: the context's storage lasts as long
// as the context, across reloads of the page.
export async function openPhonePage(browser, {width = kPhone.width, height = kPhone.height,
                                              scale = kPhone.scale} = {}) {
  const context = await browser.newContext({
    viewport: {width, height},
    screen: {width, height},
    deviceScaleFactor: scale,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const problems = watchProblems(page);
  const cdp = await context.newCDPSession(page);
  return {context, page, cdp, problems};
}

// What Chromium prints when a WebGL call fails ("WebGL: INVALID_VALUE: bufferSubData: ...",
// "[.WebGL-0x...]GL_INVALID_OPERATION: ...") or the context is lost, at any console level.
const kGlComplaint =
    /GL_INVALID|INVALID_(ENUM|VALUE|OPERATION|FRAMEBUFFER_OPERATION)|CONTEXT_LOST|\.WebGL-|WebGL: /;

// Console errors, uncaught exceptions and WebGL complaints, as they come.
function watchProblems(page) {
  const problems = [];
  page.on('console', (msg) => {
    const text = msg.text();
    if (msg.type() === 'error' || kGlComplaint.test(text)) {
      problems.push(`console ${msg.type()}: ${text}`);
    }
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('crash', () => problems.push('the page crashed'));
  return problems;
}

// Resolves after `n` frames of the page.
export function frames(page, n = 2) {
  return page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// --- the scene dump --------------------------------------------------------------------

export async function dumpScene(page) {
  return page.evaluate(() => (window.rollway && window.rollway.ready ?
    window.rollway.dumpScene() : null));
}

// The first node of that name, depth first, in any loaded scene (or in `scene` only);
// with `active`, only one the player can see and touch: it and all its parents active,
// looked for from the last scene loaded, which lies over the others (a dialog's "OK" before
// the one of the dialog under it).
export function findNode(dump, name, {scene, active = false} = {}) {
  if (!dump) return null;
  const walk = (nodes) => {
    for (const n of nodes || []) {
      if (active && !n.active) continue;
      if (n.name === name) return n;
      const found = walk(n.children);
      if (found) return found;
    }
    return null;
  };
  const scenes = dump.scenes || [];
  for (const s of active ? [...scenes].reverse() : scenes) {
    if (scene && s.name !== scene) continue;
    const found = walk(s.nodes);
    if (found) return found;
  }
  return null;
}

export function ballPositions(dump, scene) {
  const balls = findNode(dump, 'Balls', {scene});
  return balls ? balls.children.map((b) => b.position) : [];
}

// Waits until the game is up and `name` is active and on screen; returns the dump.
export async function waitFor(page, name, {timeoutMs = 30000, scene} = {}) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const dump = await dumpScene(page);
    const node = findNode(dump, name, {scene, active: true});
    if (node && (!node.rect || (node.rect[2] > 0 && node.rect[3] > 0))) return dump;
    if (Date.now() > end) {
      throw new Error(`"${name}" did not show within ${timeoutMs} ms`);
    }
    await page.waitForTimeout(100);
  }
}

// --- touch -----------------------------------------------------------------------------

// A finger down at (x, y) in CSS pixels, held over a few frames (a press and release in the
// same frame would not count), and up again.
export async function tapAt(page, cdp, x, y, {holdFrames = 3} = {}) {
  const point = {x, y, radiusX: 4, radiusY: 4, force: 1, id: 1};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await frames(page, holdFrames);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await frames(page, 2);
}

// A finger from one point to another over `steps` frames.
export async function dragFrom(page, cdp, from, to, {steps = 10} = {}) {
  const at = (t) => ({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t,
                      radiusX: 4, radiusY: 4, force: 1, id: 1});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at(0)]});
  await frames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [at(i / steps)]});
    await frames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await frames(page, 2);
}

// The dump's rectangles are in the game's screen pixels, top left, which are the canvas's
// drawing pixels; a touch is in CSS pixels of the page.
async function screenToPage(page, [x, y, w, h]) {
  const box = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height};
  });
  return {x: box.left + (x + w / 2) * box.sx, y: box.top + (y + h / 2) * box.sy};
}

// Taps the middle of a control's rectangle.
export async function tapNode(page, cdp, name, options = {}) {
  const dump = await waitFor(page, name, options);
  const node = findNode(dump, name, {scene: options.scene, active: true});
  if (!node.rect) throw new Error(`"${name}" has no rectangle to touch`);
  const {x, y} = await screenToPage(page, node.rect);
  await tapAt(page, cdp, x, y);
  return node;
}
