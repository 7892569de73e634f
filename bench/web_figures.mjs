// The web build's figures in headless Chromium (SwiftShader), as a phone sees them
// (915x412 CSS pixels at 2.625): the download, the time from the page request to the first
// drawn frame, the play frame with nine balls, and the course check of the built-in course.
// Prints one JSON object; bench/web_figures.sh sets it beside the native figures.
//
//   node bench/web_figures.mjs --dist build-web/dist [--frames N]
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';
import zlib from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'},
                                             frames: {type: 'string', default: '200'}}});
const dist = path.resolve(args.dist);
const frameCount = Number(args.frames);

function downloadSizes() {
  const out = {};
  for (const f of fs.readdirSync(dist)) {
    const body = fs.readFileSync(path.join(dist, f));
    out[f] = {bytes: body.length, gzip: zlib.gzipSync(body, {level: 9}).length};
  }
  return out;
}

// Notes, from the first script on, the moment the game has drawn its first frame
// (performance.now() counts from the request of the page).
function watchFirstFrame() {
  const poll = () => {
    const r = window.rollway;
    if (r && r.ready && r.stats() && r.stats().frames >= 1) {
      window.firstFrameMs = performance.now();
      return;
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
}

// Frame intervals as the page sees them (requestAnimationFrame), over `count` frames.
function rafIntervals(count) {
  return new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length > count) {
        resolve(times.slice(1).map((v, i) => v - times[i]));
      } else {
        requestAnimationFrame(step);
      }
    };
    requestAnimationFrame(step);
  });
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
}

// Self time by function over a CPU profile of the page's main thread, largest first.
function topCosts(profile, n = 8) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const node = byId.get(profile.samples[i]);
    const dt = profile.timeDeltas[i] || 0;
    const f = node.callFrame;
    const name = f.functionName || `(${f.url ? path.basename(f.url) : 'native'})`;
    self.set(name, (self.get(name) || 0) + dt);
  }
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, n)
      .map(([name, us]) => ({name, share: Math.round((1000 * us) / total) / 10}));
}

async function main() {
  const figures = {download: downloadSizes()};
  const server = await h.serve(dist);
  const browser = await h.launchBrowser();
  try {
    // First visit: page request to first drawn frame.
    const {page, cdp, problems} = await h.openPhonePage(browser);
    await page.addInitScript(watchFirstFrame);
    await page.goto(server.url);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, null, {timeout: 60000});
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.firstFrameMs));

    // Nine balls, as the settings keep them, then play straight away.
    await page.evaluate(async () => {
      window.rollway.module.FS.writeFile('/data/rollway/prefs.json',
          '{ "current_ball_count": { "type": "int", "value": 9 } }\n');
      await window.rollway.persist();
    });
    await page.goto(`${server.url}index.html?arg=--scene&arg=Main`);
    await h.waitFor(page, 'Button_Menu', {scene: 'Main', timeoutMs: 60000});
    await page.waitForTimeout(2000);
    const balls = h.ballPositions(await h.dumpScene(page), 'Main').length;
    const before = await page.evaluate(() => window.rollway.stats());
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.start');
    const intervals = await page.evaluate(rafIntervals, frameCount);
    const {profile} = await cdp.send('Profiler.stop');
    const after = await page.evaluate(() => window.rollway.stats());
    const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
    figures.play = {
      balls,
      canvas,
      frames: frameCount,
      intervalMedianMs: Math.round(median(intervals) * 10) / 10,
      gameMedianMs: after.median_ms,
      gameFramesCounted: after.frames - before.frames,
      drawCalls: after.draw_calls,
      mainThreadTop: topCosts(profile),
    };

    // The course check of the course play shows (the built-in one), by touch.
    await h.tapNode(page, cdp, 'Button_Menu', {scene: 'Main'});
    await h.tapNode(page, cdp, 'Button_EditMode');
    await h.waitFor(page, 'Button_Check', {scene: 'Edit', timeoutMs: 60000});
    await page.waitForTimeout(1000);
    const started = Date.now();
    await h.tapNode(page, cdp, 'Button_Check', {scene: 'Edit'});
    await h.waitFor(page, 'Panel_Check', {timeoutMs: 120000});
    // The panel fills in when the run ends: its texts stop changing.
    let last = '';
    for (;;) {
      const panel = h.findNode(await h.dumpScene(page), 'Panel_Check', {active: true});
      const text = JSON.stringify(panel);
      if (text === last && !/running|checking/i.test(text)) break;
      last = text;
      if (Date.now() - started > 180000) throw new Error('the course check did not finish');
      await page.waitForTimeout(250);
    }
    const texts = [];
    const walk = (n) => {
      for (const c of n.components) if (c.type === 'Text' && n.active && c.text) texts.push(c.text);
      n.children.forEach(walk);
    };
    walk(JSON.parse(last));
    figures.check = {seconds: Math.round((Date.now() - started) / 100) / 10, panel: texts};
    figures.problems = problems;
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(JSON.stringify(figures, null, 1));
}

main().catch((err) => {
  console.error(`web figures: ${err.message}`);
  process.exitCode = 1;
});
