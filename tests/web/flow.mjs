// What the browser tests share above the harness: a run of the page as a phone with a
// screenshot of each step and every problem on the way collected, and the player's steps
// more than one test takes (a piece added in the editor, Save As into a slot with a name).
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

export function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Nodes under `name`, all levels: what the builder placed for a course.
export function descendants(dump, scene, name) {
  const count = (n) => n.children.reduce((sum, c) => sum + 1 + count(c), 0);
  const node = h.findNode(dump, name, {scene});
  return node ? count(node) : 0;
}

// The number of course nodes in `scene`'s "Course" once there are more than `above` (or
// exactly `equals`): the builder may take a frame or two after a change.
export async function courseNodes(page, scene, {above = -1, equals} = {}, what = 'the course') {
  const got = await h.waitUntil(page, ([inScene, more, exactly]) => {
    const r = window.rollway;
    if (!r || !r.ready) return null;
    const course = window.rollwayFindNode(r.dumpScene(), 'Course', {scene: inScene});
    if (!course) return null;
    const count = (n) => n.children.reduce((sum, c) => sum + 1 + count(c), 0);
    const n = count(course);
    return (exactly === null ? n > more : n === exactly) ? {n} : null;
  }, [scene, above, equals === undefined ? null : equals], {what});
  return got.n;
}

// ROLLWAY_WEB_TRACE=1 prints what each tap took and the game's frame figures at each step.
const trace = Boolean(process.env.ROLLWAY_WEB_TRACE);

async function frameFigures(page) {
  const s = await page.evaluate(() => window.rollway.stats());
  return s ? `, game frame ${s.frames}, median ${s.median_ms.toFixed(0)} ms` : '';
}

// Runs `steps(run)` on the built page in `dist` as a phone, the page's address options
// `args` (`['--scene', 'Edit']`), served `isolated` (cross-origin isolated) or as a plain
// static host serves it. `run` holds the page, a CDP session for touches, the files the
// server sent (`sent`, by path) and the steps' helpers; screenshots go to `out`
// (`NN-step.png`, and `failed.png` on a failure).
// Fails on any console error, uncaught exception, WebGL complaint or game error line
// that `allowErrors` (regular expressions) does not expect.
export async function runAsPhone({dist, out, args = [], name, isolated = false}, steps) {
  fs.mkdirSync(out, {recursive: true});
  const started = Date.now();
  const server = await h.serve(path.resolve(dist), {isolated});
  const browser = await h.launchBrowser();
  const {page, cdp, problems, screenshot} = await h.openPhonePage(browser);
  const query = args.map((a) => `arg=${encodeURIComponent(a)}`).join('&');
  let step = 0;
  const run = {
    page,
    cdp,
    url: server.url + (query ? `?${query}` : ''),
    sent: server.sent,
    allowErrors: [],
    // A picture of the page as it is now, at its device pixels.
    shot: async (what) => {
      const file = path.join(out, `${String(++step).padStart(2, '0')}-${what}.png`);
      await screenshot(file);
      console.log(`step ${step}: ${what} (${((Date.now() - started) / 1000).toFixed(1)} s)${
        trace ? await frameFigures(page) : ''}`);
    },
    tap: async (node, scene) => {
      const t = Date.now();
      await h.tapNode(page, cdp, node, {scene});
      if (trace) console.log(`  tap ${node}: ${Date.now() - t} ms`);
    },
    waitFor: (node, scene, timeoutMs) => h.waitFor(page, node, {scene, timeoutMs}),
    dump: () => h.dumpScene(page),
  };
  try {
    await steps(run);
    const gameErrors = await page.evaluate(() => window.rollway.errors);
    const expected = (line) => run.allowErrors.some((re) => re.test(line));
    problems.push(...gameErrors.filter((e) => !expected(e)).map((e) => `game: ${e}`));
    check(problems.length === 0, `errors on the way:\n  ${problems.join('\n  ')}`);
  } catch (err) {
    await screenshot(path.join(out, 'failed.png')).catch(() => {});
    if (problems.length) console.error(`seen on the way:\n  ${problems.join('\n  ')}`);
    throw err;
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`${name} passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

// In the editor: the add menu's curve at the open end. Returns the course's node count
// before and after.
export async function addCurve(run) {
  await run.waitFor('Button_add_menu', 'Edit');
  const empty = await courseNodes(run.page, 'Edit', {}, 'the editor shows no course');
  await run.shot('editor');
  await run.tap('Button_add_menu', 'Edit');
  await run.tap('Button_Curve');
  await run.tap('Button_Decide');
  const built = await courseNodes(run.page, 'Edit', {above: empty},
                                  'the curve did not join the course');
  await run.shot('piece');
  return {empty, built};
}

// The editor's Save As into the empty slot behind `toggle` ("ToggleSlot3") under `name`. Waits
// until the browser's storage holds the slot's document as the game wrote it (the game
// hands every save to storage on its own), and returns those bytes.
export async function saveAs(run, toggle, name) {
  const {page, cdp} = run;
  await run.tap('Button_Menu', 'Edit');
  await run.tap('Button_SaveAs');
  await run.tap(toggle);
  await run.tap('Button_OK');
  await run.tap('InputField');
  // The field offers a name of its own, the caret at its end: each letter is taken back.
  const field = h.findNode(await run.dump(), 'InputField', {active: true});
  const offered = field.components.find((c) => c.type === 'InputField').text;
  await h.typeText(page, cdp, name, {erase: [...offered].length});
  await h.waitUntil(page, (wanted) => {
    const field = window.rollwayFindNode(window.rollway.dumpScene(), 'InputField', {active: true});
    return field && field.components.some((c) => c.type === 'InputField' && c.text === wanted);
  }, name, {what: `the name field did not come to hold "${name}"`, timeoutMs: 10000});
  await run.shot('name');
  const slot = Number(toggle.replace('ToggleSlot', '')) - 1;
  const file = `/data/rollway/slot${slot}.xml`;
  check(!(await h.pageFile(page, file)), `${file} is not empty before the save`);
  await run.tap('Button_OK');
  await h.waitUntil(page, (p) => window.rollway.module.FS.analyzePath(p).exists, file,
                    {what: `the game wrote no ${file}`});
  const written = await h.pageFile(page, file);
  for (const end = Date.now() + 30000; ;) {
    const kept = await h.storedFile(page, file);
    if (kept && kept.equals(written)) break;
    check(Date.now() < end, `the browser's storage did not get ${file} within 30 s`);
    await h.frames(page, 1);
  }
  await run.shot('saved');
  return written;
}
