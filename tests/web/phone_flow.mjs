// The web build on a phone, by touch, in headless Chromium: consent, title, play (the balls
// roll), the menu, the editor, a piece added, Save As into slot 3 with a name, the page
// reloaded, the load chooser showing that slot with its name and picture, the course
// loaded with the piece. No console or WebGL errors on the way; a screenshot of each step
// goes to the output folder.
//
//   node tests/web/phone_flow.mjs --dist build-web/dist --out DIR
// (ROLLWAY_WEB_NODE_MODULES names playwright-core's folder; scripts/web-test-node.sh.)
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';

import * as h from './harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'}, out: {type: 'string'}}});
if (!args.dist || !args.out) {
  console.error('usage: phone_flow.mjs --dist DIST --out DIR');
  process.exit(2);
}
fs.mkdirSync(args.out, {recursive: true});

const kSlotName = 'Phone Ramp';

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Nodes under `name`, all levels: what the builder placed for a course.
function descendants(dump, scene, name) {
  const count = (n) => n.children.reduce((sum, c) => sum + 1 + count(c), 0);
  const node = h.findNode(dump, name, {scene});
  return node ? count(node) : 0;
}

function texts(node) {
  const out = [];
  const walk = (n) => {
    for (const c of n.components) if (c.type === 'Text' && n.active) out.push(c.text);
    n.children.forEach(walk);
  };
  walk(node);
  return out;
}

async function run() {
  const server = await h.serve(path.resolve(args.dist));
  const browser = await h.launchBrowser();
  const {page, cdp, problems} = await h.openPhonePage(browser);
  let step = 0;
  const shot = async (name) => {
    await h.frames(page, 2);
    const file = path.join(args.out, `${String(++step).padStart(2, '0')}-${name}.png`);
    await page.screenshot({path: file});
    console.log(`step ${step}: ${name}`);
  };
  const tap = (name, scene) => h.tapNode(page, cdp, name, {scene});
  const waitFor = (name, scene, timeoutMs) => h.waitFor(page, name, {scene, timeoutMs});

  try {
    await page.goto(server.url);
    await waitFor('Button_Consent_NonPersonalised', undefined, 60000);
    await shot('consent');
    await tap('Button_Consent_NonPersonalised');

    await waitFor('TextPushStart');
    await shot('title');
    // The title starts play on a tap anywhere.
    await h.tapAt(page, cdp, h.kPhone.width / 2, h.kPhone.height * 0.8);

    await waitFor('Button_Menu', 'Main');
    await page.waitForTimeout(500);
    const a = h.ballPositions(await h.dumpScene(page), 'Main');
    await page.waitForTimeout(1000);
    const b = h.ballPositions(await h.dumpScene(page), 'Main');
    check(a.length > 0, 'no balls in play');
    check(JSON.stringify(a) !== JSON.stringify(b), 'the balls do not roll');
    await shot('play');

    await tap('Button_Menu', 'Main');
    await waitFor('Button_EditMode');
    await shot('menu');
    await tap('Button_EditMode');

    await waitFor('Button_add_menu', 'Edit');
    await page.waitForTimeout(300);
    const empty = descendants(await h.dumpScene(page), 'Edit', 'Course');
    await shot('editor');
    await tap('Button_add_menu', 'Edit');
    await tap('Button_Curve');
    await tap('Button_Decide');
    await page.waitForTimeout(300);
    const built = descendants(await h.dumpScene(page), 'Edit', 'Course');
    check(built > empty, `the curve did not join the course (${empty} -> ${built} nodes)`);
    await shot('piece');

    await tap('Button_Menu', 'Edit');
    await tap('Button_SaveAs');
    await tap('ToggleSlot3');
    await tap('Button_OK');
    await tap('InputField');
    await page.keyboard.press('End');
    for (let i = 0; i < 40; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type(kSlotName);
    await shot('name');
    await tap('Button_OK');
    await page.waitForTimeout(1500);  // the save reaches the browser's storage on its own
    await shot('saved');

    await page.reload();
    await waitFor('TextPushStart', undefined, 60000);
    check(!h.findNode(await h.dumpScene(page), 'Button_Consent_NonPersonalised'),
          'the consent answer was not kept');
    await h.tapAt(page, cdp, h.kPhone.width / 2, h.kPhone.height * 0.8);
    await tap('Button_Menu', 'Main');
    await tap('Button_Load');
    const chooser = await waitFor('ToggleSlot3');
    const slot = h.findNode(chooser, 'ToggleSlot3');
    check(texts(slot).includes(kSlotName), `slot 3 shows ${JSON.stringify(texts(slot))}`);
    const picture = slot.children.find((c) => c.name === 'Picture');
    check(picture && picture.active &&
              picture.components.some((c) => c.type === 'UiImage' && c.visible),
          'slot 3 shows no picture');
    await shot('chooser');
    await tap('ToggleSlot3');
    await tap('Button_OK');
    await waitFor('Button_Menu', 'Main');
    await page.waitForTimeout(500);
    const loaded = descendants(await h.dumpScene(page), 'Main', 'Course');
    check(loaded === built, `the loaded course has ${loaded} nodes, the saved one ${built}`);
    await shot('loaded');

    const gameErrors = await page.evaluate(() => window.rollway.errors);
    problems.push(...gameErrors.map((e) => `game: ${e}`));
    check(problems.length === 0, `errors on the way:\n  ${problems.join('\n  ')}`);
  } catch (err) {
    await page.screenshot({path: path.join(args.out, 'failed.png')}).catch(() => {});
    if (problems.length) console.error(`seen on the way:\n  ${problems.join('\n  ')}`);
    throw err;
  } finally {
    await browser.close();
    await server.close();
  }
}

run().then(() => console.log('phone flow passed'), (err) => {
  console.error(`phone flow failed: ${err.message}`);
  process.exitCode = 1;
});
