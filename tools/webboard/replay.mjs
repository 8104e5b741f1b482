// replay.mjs - one web board session: replays an input script on a
// program's page as real keyboard, mouse (or touch) events, reads the canvas
// at every `screenshot` line and at the end, then runs the PC program
// headless on the same input and requires byte-identical pixels and the same
// outcome.
//
//   node replay.mjs --modules DIR --web DIR --pc PROGRAM --script FILE --work DIR
//                   [--scale N] [--touch]
//
// A mouse cannot jump: where the script presses at a new place, the page
// gets a move there first. The PC replays what the page got: the script with
// those moves written in (a `move` is a pointer state the program handles
// like any other). Keys go one event each; the page replays step by step
// (?step), so each screen is the one the PC shows at that point.
import { execFileSync, spawnSync } from 'child_process';
import fs from 'fs';
import path from 'path';
import { loadPlaywright, launch, serve, watchConsole, settled, canvasRgb, ORIGIN } from './page.mjs';
import { readRgbPng, writeRgbPng } from './png.mjs';
import { KEYS } from './replay-keys.mjs';

const args = {};
let program;
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--touch') args.touch = true;
  else args[a.replace(/^--/, '')] = process.argv[++i];
}
for (const need of ['modules', 'web', 'pc', 'script', 'work']) {
  if (!args[need]) { console.error(`replay.mjs: --${need} is missing`); process.exit(2); }
}
program = path.basename(args.pc);
for (const f of [`${program}.html`, `${program}.js`, `${program}.wasm`]) {
  if (!fs.existsSync(path.join(args.web, f))) {
    console.error(`replay.mjs: missing page file ${path.join(args.web, f)}: build it with \`make web\``);
    process.exit(1);
  }
}
const scale = parseInt(args.scale || '1', 10);
const work = path.resolve(args.work);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, 'web'), { recursive: true });
fs.mkdirSync(path.join(work, 'pc'), { recursive: true });


// The script's lines: verb and arguments; `type` keeps the rest of its line.
function parse(text) {
  const out = [];
  text.split('\n').forEach((raw, n) => {
    const line = raw.replace(/\r$/, '');
    const m = /^\s*(\S+)(?:\s(.*))?$/.exec(line);
    if (!m || m[1].startsWith('#')) return;
    const verb = m[1].toLowerCase();
    const rest = m[2] || '';
    const words = rest.replace(/#.*$/, '').trim().split(/\s+/).filter(Boolean);
    out.push({ verb, rest, words, line: n + 1 });
  });
  return out;
}

const problems = [];
const failures = [];
const sent = [];       // the script as the page got it
const shots = [];      // [name, rgb]
const pw = loadPlaywright(args.modules);
const context = await launch(pw, path.join(work, 'profile'), { touch: args.touch });
let status = null;
try {
  await serve(context, path.resolve(args.web));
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
  let mouse = null;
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
  async function moveTo(x, y, buttons) {
    if (mouse && mouse[0] === x && mouse[1] === y) return;
    await step(`move ${x} ${y}`, 1, () => page.mouse.move(...at(x, y)));
    sent.push(`move ${x} ${y}`);
    mouse = [x, y];
  }
  for (const l of parse(fs.readFileSync(args.script, 'utf8'))) {
    if (ended) break;
    const [x, y] = l.words.map(Number);
    switch (l.verb) {
      case 'key':
        await step(`key ${l.words[0]}`, 1, () => page.keyboard.press(KEYS[l.words[0].toLowerCase()]));
        sent.push(`key ${l.words[0]}`);
        break;
      case 'type':
        await step(`type ${l.rest}`, l.rest.length, () => page.keyboard.type(l.rest));
        sent.push(`type ${l.rest}`);
        break;
      case 'click':
        if (args.touch) {
          await step(`tap ${x} ${y}`, 2, () => page.touchscreen.tap(...at(x, y)));
          sent.push(`click ${x} ${y}`);
          mouse = null;
          break;
        }
        await moveTo(x, y);
        await step(`press ${x} ${y}`, 1, () => page.mouse.down());
        if (!ended) await step(`release ${x} ${y}`, 1, () => page.mouse.up());
        sent.push(`click ${x} ${y}`);
        break;
      case 'press':
        await moveTo(x, y);
        await step(`press ${x} ${y}`, 1, () => page.mouse.down());
        sent.push(`press ${x} ${y}`);
        break;
      case 'release':
        await moveTo(x, y);
        await step(`release ${x} ${y}`, 1, () => page.mouse.up());
        sent.push(`release ${x} ${y}`);
        break;
      case 'move':
        await moveTo(x, y);
        break;
      case 'wait':
        sent.push(`wait ${l.words[0]}`);
        break;
      case 'screenshot': {
        const name = path.basename(l.words[0]);
        await settled(page);
        shots.push([name, await canvasRgb(page)]);
        sent.push(`screenshot @/${name}`);
        break;
      }
      default:
        throw new Error(`${args.script}:${l.line}: the web board does not replay '${l.verb}'`);
    }
  }
  await settled(page);
  shots.push(['final.png', await canvasRgb(page)]);
  const st = await page.evaluate(() => Module.vlkit.state());
  status = st.ended ? st.status : 3;
  if (st.ended) {
    const text = await page.locator('#state').textContent();
    if (!text.includes(`exit status ${st.status}`)) failures.push(`the page does not show the exit status: '${text}'`);
    if (await page.locator('#restart').isHidden()) failures.push('no way to start the ended program again');
  }
} finally {
  await context.close();
}

// The PC program on the same input, from its own folder (its fonts).
const pcScript = path.join(work, 'pc.vls');
fs.writeFileSync(pcScript, sent.join('\n').replaceAll('@/', path.join(work, 'pc') + '/') + '\n');
fs.writeFileSync(path.join(work, 'sent.vls'), sent.join('\n') + '\n');
const pc = spawnSync(path.resolve(args.pc), [], {
  cwd: path.dirname(path.resolve(args.pc)),
  env: { ...process.env, VL_DISPLAY: 'headless', VL_INPUT: pcScript, VL_SCREENSHOT: path.join(work, 'pc', 'final.png') },
  encoding: 'utf8',
});
if (pc.status !== status) failures.push(`exit status: page ${status} (3: still waiting for input), PC ${pc.status} ${pc.stderr}`);
let same = 0;
for (const [name, rgb] of shots) {
  fs.writeFileSync(path.join(work, 'web', name), writeRgbPng(320, 240, rgb));
  const file = path.join(work, 'pc', name);
  if (!fs.existsSync(file)) { failures.push(`${name}: the PC run wrote no such screenshot`); continue; }
  const want = readRgbPng(fs.readFileSync(file));
  if (Buffer.compare(want.rgb, rgb) !== 0) {
    let n = 0;
    for (let i = 0; i < rgb.length; i += 3) if (rgb[i] !== want.rgb[i] || rgb[i + 1] !== want.rgb[i + 1] || rgb[i + 2] !== want.rgb[i + 2]) n++;
    failures.push(`${name}: ${n} pixels differ from the PC port's (both kept in ${work})`);
  } else {
    same++;
  }
}
for (const p of problems) failures.push(p);
if (failures.length) {
  for (const f of failures) console.error(`FAIL ${program}: ${f}`);
  process.exit(1);
}
console.log(`${program}: ${same} screens byte-identical to the PC port's (scale ${scale}${args.touch ? ', touch' : ''}, status ${status})`);
fs.rmSync(work, { recursive: true, force: true });
