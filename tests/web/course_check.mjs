// The editor's course check in headless Chromium, on both kinds of host. Served cross-origin
// isolated, the check of a saved course runs in the check's worker module, fetched only
// once the check starts, and finishes with every ball's laps. Served as a plain static host
// serves it, the check runs in slices of the editor's frames and the worker is never
// fetched.
//
//   node tests/web/course_check.mjs --dist build-web/dist --desktop build/rollway --out DIR
// (ROLLWAY_WEB_NODE_MODULES names playwright-core's folder; scripts/web-test-node.sh.)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {parseArgs} from 'node:util';

import {check, runAsPhone} from './flow.mjs';
import * as h from './harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'}, desktop: {type: 'string'},
                                             out: {type: 'string'}}});
if (!args.dist || !args.desktop || !args.out) {
  console.error('usage: course_check.mjs --dist DIST --desktop ROLLWAY --out DIR');
  process.exit(2);
}

const kWorkerFiles = ['/rollway-check.js', '/rollway-check.wasm'];
const kInWorker = 'The course check runs in a worker';
const kWorkerFailed = /course check's worker (failed|did not start)/;

// A small loop every ball laps in, as the desktop game saves it into a slot.
function savedLoop() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rollway-course-check-'));
  try {
    const script = fileURLToPath(new URL('../data/construct/small_loop.txt', import.meta.url));
    execFileSync(path.resolve(args.desktop),
                 ['course', 'convert', '--script', script, '--slot', '1', '--data-dir', dir],
                 {stdio: ['ignore', 'pipe', 'pipe']});
    return fs.readFileSync(path.join(dir, 'slot1.xml'), 'utf8');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

function watchLog(page) {
  const lines = [];
  page.on('console', (msg) => lines.push(msg.text()));
  return lines;
}

function fetched(run) {
  return kWorkerFiles.filter((f) => run.sent.has(f));
}

async function isolated(run) {
  const {page} = run;
  const log = watchLog(page);
  await page.goto(run.url);
  await run.waitFor('Button_Check', 'Edit', 60000);
  check(await page.evaluate(() => self.crossOriginIsolated), 'the page is not isolated');
  await h.storeShownCourse(page, savedLoop(), 2);
  await page.reload();
  await run.waitFor('Button_Check', 'Edit', 60000);
  await run.shot('loop');
  check(fetched(run).length === 0, 'the worker was fetched before any check');

  await run.tap('Button_Check', 'Edit');
  const text = await h.checkPanelText(page, /^Checked 120\.0 s/m,
                                      {what: 'the check did not finish'});
  await run.shot('checked');
  const laps = text.match(/Laps per ball:((?: \d+)+)/);
  check(laps, `the panel shows no laps:\n${text}`);
  const perBall = laps[1].trim().split(' ').map(Number);
  check(perBall.length === 2 && perBall.every((n) => n > 0),
        `not every ball lapped: ${laps[0]}`);
  check(fetched(run).length === kWorkerFiles.length,
        `the worker's files were not fetched: ${fetched(run)}`);
  check(log.some((l) => l.includes(kInWorker)), 'the check did not start in the worker');
  const failed = log.filter((l) => kWorkerFailed.test(l));
  check(failed.length === 0, `the worker failed: ${failed}`);
  console.log(`in the worker: ${laps[0]}`);
}

async function plain(run) {
  const {page} = run;
  const log = watchLog(page);
  await page.goto(run.url);
  await run.waitFor('Button_Check', 'Edit', 60000);
  check(!(await page.evaluate(() => self.crossOriginIsolated)), 'the page is isolated');
  await run.tap('Button_Check', 'Edit');
  // The new course's open end: figures come in over the frames, seconds at a time.
  await h.checkPanelText(page, /^Checking\.\.\. [1-9]/m, {what: 'no figures came in'});
  await run.shot('sliced');
  check(fetched(run).length === 0, `a plain page fetched the worker: ${fetched(run)}`);
  check(!log.some((l) => l.includes(kInWorker)), 'a plain page ran the check in a worker');
}

const common = {dist: args.dist, args: ['--scene', 'Edit']};
runAsPhone({...common, out: path.join(args.out, 'isolated'), isolated: true,
            name: 'course check, isolated'}, isolated)
    .then(() => runAsPhone({...common, out: path.join(args.out, 'plain'),
                            name: 'course check, plain host'}, plain))
    .catch((err) => {
      console.error(`course check failed: ${err.message}`);
      process.exitCode = 1;
    });
