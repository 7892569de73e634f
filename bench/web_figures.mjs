// The web build's figures in headless Chromium (SwiftShader), as a phone sees them
// (915x412 CSS pixels at 2.625): the download, the time from the page request to the first
// drawn frame, the play frame with nine balls, `course simulate` run in the page, and the
// editor's course check of a slot (the built-in course saved, as bench/web_figures.sh
// writes it) on a plain host (slices of the frames) and on a cross-origin isolated one (the
// check's worker). Prints one JSON object; bench/web_figures.sh sets it beside the native
// figures.
//
//   node bench/web_figures.mjs --dist build-web/dist --slot slot1.xml [--frames N]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';
import zlib from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'}, slot: {type: 'string'},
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

// CPU seconds used so far by the processes below this one whose command line matches
// `pattern` (Chromium's GPU process draws WebGL with SwiftShader on its threads).
function cpuSeconds(pattern) {
  const rows = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,args='], {encoding: 'utf8'})
      .trim().split('\n').map((line) => line.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/))
      .filter(Boolean).map(([, pid, ppid, cmd]) => ({pid: +pid, ppid: +ppid, cmd}));
  const mine = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const r of rows) {
      if (!mine.has(r.pid) && mine.has(r.ppid)) {
        mine.add(r.pid);
        grew = true;
      }
    }
  }
  const ticks = 100;  // USER_HZ on Linux
  let total = 0;
  for (const r of rows) {
    if (!mine.has(r.pid) || !pattern.test(r.cmd)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${r.pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;  // utime + stime
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

// `rollway course simulate ...` in a second instance of the game's module in the page, on
// the page's main thread; returns the real milliseconds and what it printed.
function simulateInPage(argv) {
  return new Promise((resolve, reject) => {
    const out = [];
    createRollway({noInitialRun: true, canvas: document.createElement('canvas'),
                   print: (t) => out.push(t), printErr: (t) => out.push(t)})
        .then((m) => {
          const t0 = performance.now();
          const status = m.callMain(argv);
          resolve({ms: performance.now() - t0, status, out});
        }, reject);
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

// The editor's course check of `slotText` with nine balls, by touch, on a fresh page from
// `server`: real seconds from the tap to the last figures, the frames meanwhile and their
// mean work on the main thread, the panel's text, and whether the check's worker was fetched.
async function courseCheck(browser, server, slotText) {
  const {page, cdp, context, problems} = await h.openPhonePage(browser);
  try {
    const editor = `${server.url}index.html?arg=--scene&arg=Edit`;
    await page.goto(editor);
    await h.waitFor(page, 'Button_Check', {scene: 'Edit', timeoutMs: 60000});
    await h.storeShownCourse(page, slotText, 9);
    await page.goto(editor);
    await h.waitFor(page, 'Button_Check', {scene: 'Edit', timeoutMs: 60000});
    await page.waitForTimeout(1000);  // the course stands and its first frames are drawn
    const before = await page.evaluate(() => window.rollway.stats());
    const started = Date.now();
    await h.tapNode(page, cdp, 'Button_Check', {scene: 'Edit'});
    const panel = await h.checkPanelText(page, /^(Checked|The course cannot)/m,
                                         {what: 'the course check did not finish',
                                          timeoutMs: 180000});
    const seconds = Math.round((Date.now() - started) / 100) / 10;
    const after = await page.evaluate(() => window.rollway.stats());
    const frames = after.frames - before.frames;
    // The main thread's work a frame meanwhile, slices included.
    const frameWorkMs = Math.round((10 * (after.total_ms - before.total_ms)) / frames) / 10;
    return {seconds, frames, frameWorkMs, panel: panel.split('\n'),
            isolated: await page.evaluate(() => self.crossOriginIsolated),
            workerFetched: server.sent.has('/rollway-check.wasm'), problems};
  } finally {
    await context.close();
  }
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
    const gpuBefore = cpuSeconds(/--type=gpu-process/);
    const wallBefore = Date.now();
    const intervals = await page.evaluate(rafIntervals, frameCount);
    const gpuSeconds = cpuSeconds(/--type=gpu-process/) - gpuBefore;
    const wallSeconds = (Date.now() - wallBefore) / 1000;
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
      // SwiftShader's threads in Chromium's GPU process: CPU time a frame, and how many
      // cores it kept busy on average.
      gpuProcessMsPerFrame: Math.round((1000 * gpuSeconds) / frameCount),
      gpuProcessCores: Math.round((10 * gpuSeconds) / wallSeconds) / 10,
    };

    // The simulation alone, as `rollway course simulate` runs it natively, twice (the first
    // run of a fresh module pays for some of its compilation).
    const simArgs = ['course', 'simulate', '--builtin', 'map4', '--balls', '9', '--seconds', '120'];
    figures.simulate = [];
    for (let i = 0; i < 2; ++i) {
      const run = await page.evaluate(simulateInPage, simArgs);
      figures.simulate.push({ms: Math.round(run.ms), status: run.status,
                             laps: run.out.filter((l) => /^ball \d+:/.test(l))
                                 .map((l) => Number(l.match(/laps (\d+)/)[1])),
                             splitter: run.out.find((l) => l.startsWith('splitter')) || ''});
    }

    // The editor's check of the slot: in slices on this plain host, in the check's worker on a
    // cross-origin isolated one.
    const slotText = fs.readFileSync(args.slot, 'utf8');
    figures.check = await courseCheck(browser, server, slotText);
    const isolated = await h.serve(dist, {isolated: true});
    try {
      figures.checkInWorker = await courseCheck(browser, isolated, slotText);
    } finally {
      await isolated.close();
    }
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
