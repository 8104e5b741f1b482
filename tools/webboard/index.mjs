// index.mjs - the web folder's index page: it links every program's page and
// shows each one's first screen (320x240, loaded) and the about line of its
// samples/NAME/program.txt, with no console error or warning; every linked
// page exists in the folder.
//
//   node index.mjs --modules DIR --web DIR --work DIR PROGRAM...
import fs from 'fs';
import path from 'path';
import { loadPlaywright, launch, serve, watchConsole, ORIGIN } from './page.mjs';
import { samplePrograms } from './programs.mjs';

const args = { programs: [] };
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a.startsWith('--')) args[a.slice(2)] = process.argv[++i];
  else args.programs.push(a);
}
const web = path.resolve(args.web);
const failures = [];
const pw = loadPlaywright(args.modules);
const context = await launch(pw, path.join(path.resolve(args.work), 'profile'));
try {
  await serve(context, web);
  const page = context.pages()[0] || await context.newPage();
  watchConsole(page, failures);
  await page.goto(`${ORIGIN}/index.html`, { waitUntil: 'load' });
  const found = await page.evaluate(() => Array.from(document.querySelectorAll('li a')).map((a) => {
    const img = a.querySelector('img');
    const about = a.parentElement.textContent.slice(a.textContent.length).trim();
    return { href: a.getAttribute('href'), w: img ? img.naturalWidth : 0, h: img ? img.naturalHeight : 0, about };
  }));
  const info = Object.fromEntries(samplePrograms().map((p) => [p.name, p]));
  for (const p of args.programs) {
    const link = found.find((f) => f.href === `${p}.html`);
    if (!link) { failures.push(`no link to ${p}.html`); continue; }
    if (link.w !== 320 || link.h !== 240) failures.push(`${p}: its picture is ${link.w}x${link.h}, not a loaded 320x240 screen`);
    const want = (info[p] && info[p].about) || '';
    if (link.about !== want) failures.push(`${p}: its line says '${link.about}', not '${want}' (samples/${p}/program.txt)`);
    for (const ext of ['.html', '.js', '.wasm']) {
      if (!fs.existsSync(path.join(web, p + ext))) failures.push(`${p}${ext} is missing`);
    }
  }
} finally {
  await context.close();
}
if (failures.length) {
  for (const f of failures) console.error(`FAIL index: ${f}`);
  process.exit(1);
}
console.log(`index: ${args.programs.length} programs linked with their first screens`);
