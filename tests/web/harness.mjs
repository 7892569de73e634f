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
// headers (the page then runs the course check in a worker). Counts the bytes it sent, by
// file.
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
// as the context, across reloads of the page. The scene-dump lookup is put into every page
// the context opens, so that a wait can look at each frame's dump without a round trip.
export async function openPhonePage(browser, {width = kPhone.width, height = kPhone.height,
                                              scale = kPhone.scale} = {}) {
  const context = await browser.newContext({
    viewport: {width, height},
    screen: {width, height},
    deviceScaleFactor: scale,
    isMobile: true,
    hasTouch: true,
    acceptDownloads: true,
  });
  await context.addInitScript({content:
    `${findNode}\n${shownNode}\n${shownTexts}\n${nodeOnPage}\n` +
    'window.rollwayFindNode = findNode; window.rollwayShownNode = shownNode; ' +
    'window.rollwayShownTexts = shownTexts; ' +
    `window.rollwayNodeOnPage = nodeOnPage; (${countInput})();`});
  const page = await context.newPage();
  const problems = watchProblems(page);
  const cdp = await context.newCDPSession(page);
  // A picture of the page at its device pixels. Straight from the compositor: playwright's
  // own screenshot makes several more round trips to the page, each waiting out a frame.
  const screenshot = async (file) => {
    const {data} = await cdp.send('Page.captureScreenshot', {
      format: 'png', optimizeForSpeed: true, clip: {x: 0, y: 0, width, height, scale}});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  };
  return {context, page, cdp, problems, screenshot};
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

// Counts, in the page, the touches and keys it is given (a finger down or up, a key up),
// so that a test can wait for the frame that has seen one without first asking for the
// count: `window.rollwayInput()` is the count so far, and `window.rollwayAfterInput(n)`
// resolves in the first frame after the n-th. Its frame callback is asked for once the
// input is in, after the game asked for its own, so the game's frame has run before it.
function countInput() {
  let seen = 0;
  let waiters = [];
  const settle = () => {
    const due = waiters.filter((w) => seen >= w.n);
    waiters = waiters.filter((w) => seen < w.n);
    for (const w of due) requestAnimationFrame(() => w.resolve(seen));
  };
  for (const type of ['touchstart', 'touchend', 'touchcancel', 'keyup']) {
    window.addEventListener(type, () => {
      ++seen;
      settle();
    }, {capture: true, passive: true});
  }
  window.rollwayInput = () => seen;
  window.rollwayAfterInput = (n) => new Promise((resolve) => {
    waiters.push({n, resolve});
    settle();
  });
}

// Resolves after `n` frames of the page.
export function frames(page, n = 1) {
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

// `name`, active and on screen (or a node without a rectangle), or null.
export function shownNode(dump, name, scene) {
  const node = findNode(dump, name, {scene, active: true});
  return node && (!node.rect || (node.rect[2] > 0 && node.rect[3] > 0)) ? node : null;
}

// The texts shown under `node` (it and the nodes below it that are active), in dump order.
export function shownTexts(node) {
  const out = [];
  const walk = (n) => {
    for (const c of n.components) if (c.type === 'Text' && n.active) out.push(c.text);
    n.children.forEach(walk);
  };
  walk(node);
  return out;
}

// The middle of `node`'s rectangle in CSS pixels of the page (run in the page). The dump's
// rectangles are in the game's screen pixels, top left, which are the canvas's drawing
// pixels; a touch is in CSS pixels.
function nodeOnPage(node) {
  if (!node.rect) return {name: node.name, norect: true};
  const [x, y, w, h] = node.rect;
  const c = document.querySelector('canvas');
  const r = c.getBoundingClientRect();
  return {x: r.left + (x + w / 2) * (r.width / c.width),
          y: r.top + (y + h / 2) * (r.height / c.height)};
}

export function ballPositions(dump, scene) {
  const balls = findNode(dump, 'Balls', {scene});
  return balls ? balls.children.map((b) => b.position) : [];
}

// Waits, checking once a frame in the page, until `predicate(arg)` (run in the page) gives
// something other than null, undefined or false, and returns that. The game changes only
// from one frame to the next, so a look each frame misses nothing and a wait takes no
// longer than what it waits for.
export async function waitUntil(page, predicate, arg, {timeoutMs = 30000, what = 'the page'} = {}) {
  try {
    const handle = await page.waitForFunction(predicate, arg, {polling: 'raf', timeout: timeoutMs});
    const value = await handle.jsonValue();
    await handle.dispose();
    return value;
  } catch (err) {
    if (err.name === 'TimeoutError') throw new Error(`${what}: not within ${timeoutMs} ms`);
    throw err;
  }
}

// Waits until the game is up and `name` is active and on screen; returns the dump.
export async function waitFor(page, name, {timeoutMs = 30000, scene} = {}) {
  return waitUntil(page, ([wanted, inScene]) => {
    const r = window.rollway;
    if (!r || !r.ready) return null;
    const dump = r.dumpScene();
    return window.rollwayShownNode(dump, wanted, inScene) ? dump : null;
  }, [name, scene], {timeoutMs, what: `"${name}" did not show`});
}

// The editor's check panel's texts, one a line, once the `pattern` (a RegExp) matches them.
export function checkPanelText(page, pattern, {what = 'the check panel', timeoutMs = 60000} = {}) {
  return waitUntil(page, ([source, flags]) => {
    const panel = window.rollwayFindNode(window.rollway.dumpScene(), 'Panel_Check',
                                         {active: true});
    if (!panel) return null;
    const text = window.rollwayShownTexts(panel).join('\n');
    return new RegExp(source, flags).test(text) ? text : null;
  }, [pattern.source, pattern.flags], {what, timeoutMs});
}

// --- touch -----------------------------------------------------------------------------

// Sends input with `send()` and resolves in the first frame that has seen it: the page
// counts `count` more events of it (countInput) than `before`, or than now.
async function inputThenFrame(page, send, count = 1, before = undefined) {
  const base = before !== undefined ? before : await page.evaluate(() => window.rollwayInput());
  await Promise.all([send(), page.evaluate((n) => window.rollwayAfterInput(n), base + count)]);
  return base + count;
}

// A finger down at (x, y) in CSS pixels, held until a frame has seen it (a press and
// release in the same frame would not count), and up again until a frame has seen that too
// (the next touch would otherwise replace this one before the game saw it end). `before` is
// the page's input count (window.rollwayInput()) when the caller has it at hand.
export async function tapAt(page, cdp, x, y, {before} = {}) {
  const point = {x, y, radiusX: 4, radiusY: 4, force: 1, id: 1};
  const down = await inputThenFrame(page, () => cdp.send('Input.dispatchTouchEvent',
                                                         {type: 'touchStart', touchPoints: [point]}),
                                    1, before);
  await inputThenFrame(page, () => cdp.send('Input.dispatchTouchEvent',
                                            {type: 'touchEnd', touchPoints: []}), 1, down);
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

// Taps the middle of a control's rectangle once it shows.
export async function tapNode(page, cdp, name, {timeoutMs = 30000, scene} = {}) {
  const at = await waitUntil(page, ([wanted, inScene]) => {
    const r = window.rollway;
    const node = r && r.ready && window.rollwayShownNode(r.dumpScene(), wanted, inScene);
    return node ? {...window.rollwayNodeOnPage(node), before: window.rollwayInput()} : null;
  }, [name, scene], {timeoutMs, what: `"${name}" did not show`});
  if (at.norect) throw new Error(`"${name}" has no rectangle to touch`);
  await tapAt(page, cdp, at.x, at.y, {before: at.before});
}

// --- keys ------------------------------------------------------------------------------

// Takes back `erase` letters of the focused field (Backspace) and types `text`. The game
// plays all the typing of a frame in the order it came, so the keys go out together
// instead of one round trip (and so a frame) each.
export async function typeText(page, cdp, text, {erase = 0} = {}) {
  const backspace = {key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8};
  const keys = [...text];
  await inputThenFrame(page, () => Promise.all([
    ...Array.from({length: erase}).flatMap(() => [
      cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...backspace}),
      cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...backspace}),
    ]),
    ...keys.flatMap((ch) => [
      cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', text: ch, unmodifiedText: ch, key: ch}),
      cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: ch}),
    ]),
  ]), erase + keys.length);
}

// --- the browser's storage -------------------------------------------------------------

// The bytes of `file` as the browser keeps them for the data folder (IDBFS in IndexedDB,
// the database named after the mount point), or null when storage holds no such file.
export async function storedFile(page, file, mount = '/data') {
  const bytes = await page.evaluate(([key, db]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const conn = open.result;
      if (!conn.objectStoreNames.contains('FILE_DATA')) {
        conn.close();
        resolve(null);
        return;
      }
      const get = conn.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        conn.close();
        const entry = get.result;
        resolve(entry && entry.contents ? Array.from(entry.contents) : null);
      };
    };
  }), [file, mount]);
  return bytes ? Buffer.from(bytes) : null;
}

// Puts the slot document `text` into slot 1 as the course shown last (so play shows it and
// the editor opens on it), with `balls` balls, and makes it lasting; the next load of the
// page starts with it.
export async function storeShownCourse(page, text, balls) {
  await page.evaluate(async ([doc, count]) => {
    const fs = window.rollway.module.FS;
    fs.writeFile('/data/rollway/slot1.xml', doc);
    fs.writeFile('/data/rollway/prefs.json', '{ "current_ball_count": { "type": "int", ' +
        `"value": ${count} }, "current_course": { "type": "int", "value": 1 } }\n`);
    await window.rollway.persist();
  }, [text, balls]);
}

// The bytes of `file` in the game's file system (the page's memory), or null.
export async function pageFile(page, file) {
  const bytes = await page.evaluate((p) => {
    const fs = window.rollway.module.FS;
    return fs.analyzePath(p).exists ? Array.from(fs.readFile(p)) : null;
  }, file);
  return bytes ? Buffer.from(bytes) : null;
}
