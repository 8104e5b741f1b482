// replay.mjs - the web board's harness: runs a program's page in headless
// chromium on the input script VL_INPUT names, as real keyboard, mouse (or
// touch) events, and saves the canvas at every `screenshot` line and, at
// the end, at VL_SCREENSHOT, as the PC port saves its screens. The board
// runner (tests/boards/runner.cmake) compares those with the PC port's.
//
//   VL_INPUT=SCRIPT VL_SCREENSHOT=PNG node replay.mjs --modules DIR
//       --script-tool WEBSCRIPT --shot-tool WEBSHOT [--scale N] [--touch] PAGE.html
//
// The script is read by WEBSCRIPT (the PC port's reader); without one, the
// page runs until it waits for input and the harness says so, as every
// board's does. Exit status: the program's own when it ends, 3 when the
// script ran out while it waited for input, 2 for bad usage or a line no
// page can give, 4 when a screenshot cannot be written, 5 when the page went
// wrong (an input it did not queue as one, a console error, an ended
// program that does not say so).
//
// Every item is one event (a click's press and release two), so the page
// queues what the PC port's script gives its program; the page replays step
// by step (?step), so each screen is the one the PC shows at that point.
import { spawnSync } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { loadPlaywright, launch, serve, watchConsole, settled, canvasRgb, ORIGIN } from './page.mjs';
import { KEYS } from './replay-keys.mjs';

const USAGE = 2, SCRIPT_ENDED = 3, SCREENSHOT = 4, FAULT = 5;
const args = {};
let pagePath = null;
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--touch') args.touch = true;
  else if (a.startsWith('--')) args[a.slice(2)] = process.argv[++i];
  else pagePath = a;
}
function quit(status, message) {
  if (message) console.error(message);
  process.exit(status);
}
for (const need of ['modules', 'script-tool', 'shot-tool']) {
  if (!args[need]) quit(USAGE, `replay.mjs: --${need} is missing`);
}
if (!pagePath || !pagePath.endsWith('.html')) quit(USAGE, 'replay.mjs: no page (PROGRAM.html) given');
const web = path.dirname(path.resolve(pagePath));
const program = path.basename(pagePath, '.html');
for (const f of [`${program}.html`, `${program}.js`, `${program}.wasm`]) {
  if (!fs.existsSync(path.join(web, f))) {
    quit(USAGE, `replay.mjs: missing page file ${path.join(web, f)}: build it with \`make web\``);
  }
}
const scale = parseInt(args.scale || '1', 10);

// The script's items, one a line (webscript says how they read).
const read = spawnSync(args['script-tool'], [], { encoding: 'utf8' });
if (read.status !== 0) quit(read.status === null ? FAULT : read.status, read.stderr.trimEnd());
const items = read.stdout.split('\n').filter(Boolean).map((line) => {
  const sp = line.indexOf(' ');
  const verb = sp < 0 ? line : line.slice(0, sp);
  const rest = sp < 0 ? '' : line.slice(sp + 1);
  return { verb, rest, words: rest.split(' ') };
});
const noInput = items.length === 1 && items[0].verb === 'noinput';
for (const it of items) {
  if (!noInput && !['key', 'type', 'move', 'press', 'release', 'wait', 'screenshot'].includes(it.verb) &&
      !(it.verb === 'pointer' && (Number(it.words[2]) & ~1) === 0)) {
    quit(USAGE, `replay.mjs: a page cannot give '${it.verb} ${it.rest}' (${process.env.VL_INPUT})`);
  }
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vlkit-webboard-'));
function save(file, rgb) {
  const raw = path.join(work, 'screen.rgb');
  fs.writeFileSync(raw, rgb);
  const r = spawnSync(args['shot-tool'], [raw, file], { encoding: 'utf8' });
  if (r.status === 0) return null;
  if (r.status === SCREENSHOT) return { status: SCREENSHOT, message: `cannot write the screenshot '${file}'` };
  return { status: FAULT, message: r.stderr.trimEnd() };
}

const problems = [];
const failures = [];
let status = null;
let saveFailed = null;
const pw = loadPlaywright(args.modules);
const context = await launch(pw, path.join(work, 'profile'), { touch: args.touch });
try {
  await serve(context, web);
  const page = context.pages()[0] || await context.newPage();
  watchConsole(page, problems);
  await page.goto(`${ORIGIN}/${program}.html?step&scale=${scale}`);
  await settled(page);
  const box = await page.locator('#screen').boundingBox();
  if (Math.round(box.width) !== 320 * scale || Math.round(box.height) !== 240 * scale) {
    throw new Error(`canvas shown at ${box.width}x${box.height}, not ${scale}x`);
  }
  // The middle of a surface pixel, in the page's CSS pixels.
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 320, box.y + (y + 0.5) * box.height / 240];
  // The mouse goes through chromium's input layer as a device would send
  // it, each pointer item one event where the script puts it: a press or a
  // release at a new place comes without a move there first, as on the PC.
  const cdp = await context.newCDPSession(page);
  let mouse = null;
  let down = false;
  let ended = false;
  const received = () => page.evaluate(() => Module.vlkit.state().received);
  // One input: the page must queue `expect` items for it, and the program
  // must take them and come back to wait for the next.
  async function step(what, expect, act) {
    const before = await received();
    await act();
    await settled(page);
    const st = await page.evaluate(() => Module.vlkit.state());
    if (st.received - before !== expect) {
      failures.push(`${what}: the page queued ${st.received - before} inputs, not ${expect}`);
    }
    ended = st.ended;
  }
  async function pointer(x, y, press) {
    // The same place and buttons again is no new state.
    if (mouse && mouse[0] === x && mouse[1] === y && press === down) return;
    const type = press === down ? 'mouseMoved' : press ? 'mousePressed' : 'mouseReleased';
    const [cx, cy] = at(x, y);
    await step(`${type} ${x} ${y}`, 1, () => cdp.send('Input.dispatchMouseEvent', {
      type, x: cx, y: cy, button: type === 'mouseMoved' && !press ? 'none' : 'left', buttons: press ? 1 : 0,
      clickCount: type === 'mouseMoved' ? 0 : 1,
    }));
    mouse = [x, y];
    down = press;
  }
  // A screenshot that cannot be written ends the replay, as on the PC.
  for (let i = 0; i < items.length && !noInput && !ended && !saveFailed; i++) {
    const it = items[i];
    const [x, y] = it.words.map(Number);
    const next = items[i + 1];
    switch (it.verb) {
      case 'key':
        await step(`key ${it.rest}`, 1, () => page.keyboard.press(KEYS[it.rest]));
        break;
      case 'type':
        await step(`type ${it.rest}`, it.rest.length, () => page.keyboard.type(it.rest));
        break;
      case 'press':
        // On a touch screen a click is a tap: a press and its release at
        // one place.
        if (args.touch && !down && next && next.verb === 'release' && next.rest === it.rest) {
          await step(`tap ${x} ${y}`, 2, () => page.touchscreen.tap(...at(x, y)));
          mouse = null;
          i++;
          break;
        }
        await pointer(x, y, true);
        break;
      case 'release':
        await pointer(x, y, false);
        break;
      case 'pointer':
        await pointer(x, y, it.words[2] === '1');
        break;
      case 'move':
        await pointer(x, y, down);
        break;
      case 'wait':
        break;
      case 'screenshot':
        await settled(page);
        saveFailed = save(it.rest, await canvasRgb(page));
        break;
    }
  }
  await settled(page);
  if (process.env.VL_SCREENSHOT && !saveFailed) saveFailed = save(process.env.VL_SCREENSHOT, await canvasRgb(page));
  const st = await page.evaluate(() => Module.vlkit.state());
  status = st.ended ? st.status : noInput ? USAGE : SCRIPT_ENDED;
  if (st.ended) {
    const text = await page.locator('#state').textContent();
    if (!text.includes(`exit status ${st.status}`)) failures.push(`the page does not show the exit status: '${text}'`);
    if (await page.locator('#restart').isHidden()) failures.push('no way to start the ended program again');
  }
} catch (e) {
  failures.push(e.message);
} finally {
  await context.close();
  fs.rmSync(work, { recursive: true, force: true });
}

for (const p of problems) failures.push(p);
if (failures.length) {
  for (const f of failures) console.error(`FAIL ${program}: ${f}`);
  process.exit(FAULT);
}
if (saveFailed) quit(saveFailed.status, saveFailed.message);
if (noInput) console.error(items[0].rest);
console.log(`${program}: replayed at scale ${scale}${args.touch ? ', touch' : ''}, status ${status}`);
process.exit(status);
