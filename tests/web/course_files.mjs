// Course files between the browser and the desktop, by touch on a phone in headless
// Chromium: a course built and saved in the editor under a name, exported (the download is
// named after the course and holds its document), imported by the desktop game from its
// exchange folder and exported again (the same bytes, named after the course again), then
// the desktop's file imported through the page's file picker (the course comes back with
// its piece and its name), and a file that is not a course refused with the game's
// message, losing nothing.
//
//   node tests/web/course_files.mjs --dist build-web/dist --desktop build/rollway --out DIR
// (ROLLWAY_WEB_NODE_MODULES names playwright-core's folder; scripts/web-test-node.sh.)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {parseArgs} from 'node:util';

import {addCurve, check, courseNodes, runAsPhone, saveAs} from './flow.mjs';
import * as h from './harness.mjs';

const {values: args} = parseArgs({options: {dist: {type: 'string'}, desktop: {type: 'string'},
                                             out: {type: 'string'}}});
if (!args.dist || !args.desktop || !args.out) {
  console.error('usage: course_files.mjs --dist DIST --desktop ROLLWAY --out DIR');
  process.exit(2);
}

const kName = 'Ramp';
// The desktop's editor: Load from "Import" (the newest file of the exchange folder), then
// Save As into "Export" (a second file beside it); at the next start Save As into "Export"
// again, into another folder.
const script = (name) => fileURLToPath(new URL(`../data/edit/${name}`, import.meta.url));
const kSlots = '/data/rollway';

// Runs the desktop game in `dir` with the exchange folder `exchange` and an input script.
function runDesktop(dir, exchange, scriptName) {
  const env = {...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen',
               SDL_AUDIODRIVER: process.env.SDL_AUDIODRIVER || 'dummy'};
  try {
    execFileSync(path.resolve(args.desktop),
                 ['--data-dir', 'data', '--exchange-dir', exchange, '--window', '960x540',
                  '--scene', 'Edit', '--input-script', script(scriptName)],
                 {cwd: dir, env, stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000});
  } catch (err) {
    throw new Error(`the desktop game failed: ${err.stderr || err.message}`);
  }
}

// The course files of `folder` other than `but`.
function courseFiles(folder, but) {
  return fs.readdirSync(folder).filter((f) => f.endsWith('.xml') && f !== but);
}

// The desktop game imports `file` from its exchange folder and exports the course again,
// beside it and, at its next start, into another folder; returns the second export.
function desktopRoundTrip(file, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rollway-course-files-'));
  try {
    fs.mkdirSync(path.join(dir, 'exchange'));
    fs.writeFileSync(path.join(dir, 'exchange', name), file);
    runDesktop(dir, 'exchange', 'exchange.script');
    const imported = fs.readFileSync(path.join(dir, 'data', 'slot5.xml'));
    check(imported.equals(file), 'the desktop game did not import the file as it is');
    // The import goes by the file's name; an export never overwrites a file.
    const beside = courseFiles(path.join(dir, 'exchange'), name);
    const stem = name.replace(/\.xml$/, '');
    check(beside.length === 1 && beside[0] === `${stem} (2).xml`,
          `the desktop game exported ${JSON.stringify(beside)} beside "${name}"`);
    check(fs.readFileSync(path.join(dir, 'exchange', beside[0])).equals(file),
          'the desktop game\'s export beside the file is not the same document');
    runDesktop(dir, 'other', 'export_again.script');
    const other = courseFiles(path.join(dir, 'other'), '');
    check(other.length === 1 && other[0] === name,
          `the desktop game exported ${JSON.stringify(other)} from the course "${name}"`);
    console.log(`the desktop game imported "${name}" and exported "${beside[0]}", then "${
        other[0]}"`);
    return {name: other[0], bytes: fs.readFileSync(path.join(dir, 'other', other[0]))};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The editor's Load from "Import": the page's file picker, given `file` ({name, buffer}).
async function importThroughPicker(run, file) {
  await run.tap('Button_Menu', 'Edit');
  await run.tap('Button_Load');
  await run.tap('ToggleSlot6');
  const [chooser] = await Promise.all([run.page.waitForEvent('filechooser', {timeout: 30000}),
                                       run.tap('Button_OK')]);
  check(!chooser.isMultiple(), 'the picker takes more than one file');
  await chooser.setFiles({name: file.name, mimeType: 'application/xml', buffer: file.buffer});
}

// The editor's Save As into "Export": the browser's download, as {name, bytes}.
async function exportThroughDownload(run) {
  await run.tap('Button_Menu', 'Edit');
  await run.tap('Button_SaveAs');
  await run.tap('ToggleSlot6');
  const [download] = await Promise.all([run.page.waitForEvent('download', {timeout: 30000}),
                                        run.tap('Button_OK')]);
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

async function flow(run) {
  const {page} = run;
  await page.goto(run.url);
  const {empty, built} = await addCurve(run);
  const saved = await saveAs(run, 'ToggleSlot1', kName);

  // Export: Save As into "Export" hands the course to the browser as a download.
  const {name: exportedName, bytes: exported} = await exportThroughDownload(run);
  check(exportedName === `${kName}.xml`, `the download is named "${exportedName}"`);
  // Save As into "Export" writes the exchange slot (whose document names it) and hands
  // that document over.
  const slot5 = await h.pageFile(page, `${kSlots}/slot5.xml`);
  check(slot5 && exported.equals(slot5), 'the download is not the exchange slot\'s document');
  await run.shot('exported');

  // On the desktop and back: the same document byte for byte.
  const desktop = desktopRoundTrip(exported, exportedName);
  check(desktop.bytes.equals(exported),
        'the desktop game\'s export of the course is not the document the browser exported');

  // Import the desktop's file into the editor, from a new course: it comes back whole.
  await run.tap('Button_Menu', 'Edit');
  await run.tap('Button_New');
  await courseNodes(page, 'Edit', {equals: empty}, 'New did not start an empty course');
  await importThroughPicker(run, {name: desktop.name, buffer: desktop.bytes});
  await courseNodes(page, 'Edit', {equals: built},
                    `the imported course does not have the exported ${built} nodes`);
  const imported = await h.pageFile(page, `${kSlots}/slot5.xml`);
  check(imported && imported.equals(desktop.bytes),
        'the exchange slot does not hold the picked file');
  await run.shot('imported');

  // The picked file named the course: exported again, it is "Ramp.xml" once more.
  const again = await exportThroughDownload(run);
  check(again.name === desktop.name, `the imported course is exported as "${again.name}"`);
  check(again.bytes.equals(desktop.bytes), 'the imported course is exported with other bytes');

  // A file that is not a course: the game's message, and nothing lost.
  const broken = 'Broken.xml';
  run.allowErrors.push(/is not a course this game can load/);
  await importThroughPicker(run, {name: broken, buffer: Buffer.from('<course>not one</cour')});
  const notice = await h.waitUntil(page, () => {
    const panel = window.rollwayShownNode(window.rollway.dumpScene(), 'Message');
    const text = panel && panel.components.find((c) => c.type === 'Text');
    return text ? text.text : null;
  }, undefined, {what: 'no message for a file that is not a course'});
  check(notice.includes(`"${broken}" is not a course this game can load`) &&
            notice.includes('Nothing was changed.'),
        `the message for a broken file says: ${notice}`);
  await run.shot('refused');
  await run.tap('Button_Notice_OK');
  await courseNodes(page, 'Edit', {equals: built}, 'the course under edit changed');
  check((await h.pageFile(page, `${kSlots}/slot5.xml`)).equals(imported),
        'the broken file changed the exchange slot');
  check((await h.pageFile(page, `${kSlots}/slot0.xml`)).equals(saved),
        'the broken file changed the saved course');
}

runAsPhone({dist: args.dist, out: args.out, args: ['--scene', 'Edit'], name: 'course files'},
           flow).catch((err) => {
  console.error(`course files failed: ${err.message}`);
  process.exitCode = 1;
});
