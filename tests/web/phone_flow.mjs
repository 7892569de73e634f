// The web build on a phone, by touch, in headless Chromium: consent, title, play (the balls
// roll), the menu, the editor, a piece added, Save As into slot 3 with a name, the page
// reloaded, the load chooser showing that slot with its name and picture, the course
// loaded with the piece. No console or WebGL errors on the way; a screenshot of each step
// goes to the output folder.
//
//   node tests/web/phone_flow.mjs --dist build-web/dist --out DIR
// (ROLLWAY_WEB_NODE_MODULES names playwright-core's folder; scripts/web-test-node.sh.)
import {parseArgs} from 'node:util';

import {addCurve, check, courseNodes, runAsPhone, saveAs} from './flow.mjs';
import * as h from './harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'}, out: {type: 'string'}}});
if (!args.dist || !args.out) {
  console.error('usage: phone_flow.mjs --dist DIST --out DIR');
  process.exit(2);
}

const kSlotName = 'Phone Ramp';

// The title starts play on a tap anywhere.
const tapTitle = (run) => h.tapAt(run.page, run.cdp, h.kPhone.width / 2, h.kPhone.height * 0.8);

async function flow(run) {
  const {page} = run;
  await page.goto(run.url);
  await run.waitFor('Button_Consent_NonPersonalised', undefined, 60000);
  await run.shot('consent');
  await run.tap('Button_Consent_NonPersonalised');

  await run.waitFor('TextPushStart');
  await run.shot('title');
  await tapTitle(run);

  // The balls roll: their positions change from one dump to a later one.
  const first = h.ballPositions(await run.waitFor('Button_Menu', 'Main'), 'Main');
  check(first.length > 0, 'no balls in play');
  await h.waitUntil(page, (before) => {
    const balls = window.rollwayFindNode(window.rollway.dumpScene(), 'Balls', {scene: 'Main'});
    return balls && JSON.stringify(balls.children.map((b) => b.position)) !== before;
  }, JSON.stringify(first), {what: 'the balls do not roll', timeoutMs: 20000});
  await run.shot('play');

  await run.tap('Button_Menu', 'Main');
  await run.waitFor('Button_EditMode');
  await run.shot('menu');
  await run.tap('Button_EditMode');

  const {built} = await addCurve(run);
  await saveAs(run, 'ToggleSlot3', kSlotName);

  await page.reload();
  await run.waitFor('TextPushStart', undefined, 60000);
  check(!h.findNode(await run.dump(), 'Button_Consent_NonPersonalised'),
        'the consent answer was not kept');
  await tapTitle(run);
  await run.tap('Button_Menu', 'Main');
  await run.tap('Button_Load');
  // The chooser fills in the slots' names and then their pictures, decoded away from the
  // frame, as they are ready.
  await h.waitUntil(page, (wanted) => {
    const slot = window.rollwayShownNode(window.rollway.dumpScene(), 'ToggleSlot3');
    if (!slot) return null;
    const shown = window.rollwayShownTexts(slot);
    const picture = slot.children.find((c) => c.name === 'Picture');
    const pictured = picture && picture.active &&
        picture.components.some((c) => c.type === 'UiImage' && c.visible);
    return shown.includes(wanted) && pictured ? true : null;
  }, kSlotName, {what: `slot 3 did not show "${kSlotName}" and its picture`, timeoutMs: 20000})
      .catch(async (err) => {
        const slot = h.findNode(await run.dump(), 'ToggleSlot3');
        throw new Error(`${err.message} (it shows ${JSON.stringify(slot ? h.shownTexts(slot) : null)})`);
      });
  await run.shot('chooser');
  await run.tap('ToggleSlot3');
  await run.tap('Button_OK');
  await run.waitFor('Button_Menu', 'Main');
  const loaded = await courseNodes(page, 'Main', {equals: built},
                                   `the loaded course does not have the saved ${built} nodes`);
  check(loaded === built, `the loaded course has ${loaded} nodes, the saved one ${built}`);
  await run.shot('loaded');
}

runAsPhone({dist: args.dist, out: args.out, name: 'phone flow'}, flow).catch((err) => {
  console.error(`phone flow failed: ${err.message}`);
  process.exitCode = 1;
});
