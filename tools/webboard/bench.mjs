// bench.mjs - `make bench-web`: per program the bytes a page loads (raw and
// gzip), the time from navigation to the canvas's first paint and the cost of
// one step (a key in, the new screen painted); the showcase page's CPU share
// while it waits for input. Timed figures vary from run to run and machine to
// machine; they are printed, never checked.
//
//   node bench.mjs --modules DIR --web DIR --work DIR
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import { loadPlaywright, launch, serve, watchConsole, settled, ORIGIN } from './page.mjs';
import { samplePrograms } from './programs.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const web = path.resolve(args.web);
const programs = samplePrograms().map((p) => p.name);
// The step each program is timed on: a key that makes it draw (bench-key in
// its program.txt).
const stepKey = Object.fromEntries(samplePrograms().map((p) => [p.name, p['bench-key'] || 'Tab']));

function bytes(name) {
  let raw = 0, gz = 0;
  for (const ext of ['.js', '.wasm', '.data']) {
    const f = path.join(web, name + ext);
    if (!fs.existsSync(f)) continue;
    const b = fs.readFileSync(f);
    raw += b.length;
    gz += zlib.gzipSync(b, { level: 9 }).length;
  }
  return [raw, gz];
}

const pw = loadPlaywright(args.modules);
const context = await launch(pw, path.join(path.resolve(args.work), 'profile'));
const problems = [];
const rows = [];
let idle = null;
try {
  await serve(context, web);
  const page = context.pages()[0] || await context.newPage();
  watchConsole(page, problems);
  for (const name of programs) {
    await page.goto(`${ORIGIN}/${name}.html?scale=1`);
    await settled(page);
    const first = await page.evaluate(() => Module.vlkit.state().firstPaintAt);
    await page.keyboard.press(stepKey[name]);
    await settled(page);
    const st = await page.evaluate(() => Module.vlkit.state());
    const step = st.lastPaintAt >= st.lastInputAt ? st.lastPaintAt - st.lastInputAt : null;
    rows.push([name, ...bytes(name), first, step]);
  }
  // Idle: the showcase's opening page waiting for input (for 2 s already,
  // so its looks for idle work have backed off), 5 s of the renderer's task
  // time (Chrome's performance metrics).
  await page.goto(`${ORIGIN}/showcase.html?scale=1`);
  await settled(page);
  await new Promise((r) => setTimeout(r, 2000));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task();
  const w0 = Date.now();
  await new Promise((r) => setTimeout(r, 5000));
  idle = (await task() - t0) / ((Date.now() - w0) / 1000);
} finally {
  await context.close();
}
const f = (v) => (v === null ? '-' : v.toFixed(1));
console.log('Web pages (build/web): bytes loaded per program, and times in headless chromium');
console.log('(times vary from run to run and between machines)');
console.log(`${'program'.padEnd(10)} ${'bytes'.padStart(8)} ${'gzip'.padStart(8)} ${'first paint ms'.padStart(15)} ${'step ms'.padStart(8)}  step`);
for (const [name, raw, gz, first, step] of rows) {
  console.log(`${name.padEnd(10)} ${String(raw).padStart(8)} ${String(gz).padStart(8)} ${f(first).padStart(15)} ${f(step).padStart(8)}  ${stepKey[name]}${step === null ? ' (draws nothing)' : ''}`);
}
console.log(`showcase page waiting for input: ${(idle * 100).toFixed(2)} % of a core over 5 s (varies)`);
for (const p of problems) console.log(`note: ${p}`);
