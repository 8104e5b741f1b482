// index.mjs - the web folder's index page: it links every program's page and
// shows each one's first screen (320x240, loaded) and the about line of its
// samples/NAME/program.txt, with no console error or warning; every linked
// page exists in the folder.
//
//   node index.mjs --modules DIR --web DIR --work DIR PROGRAM...
import fs from 'fs';
import path from 'path';
import { runPageCheck, ORIGIN } from './page.mjs';
import { samplePrograms } from './programs.mjs';

await runPageCheck('index', async (page, failures, args) => {
  const web = path.resolve(args.web);
  await page.goto(`${ORIGIN}/index.html`, { waitUntil: 'load' });
  const found = await page.evaluate(() => Array.from(document.querySelectorAll('li a')).map((a) => {
    const img = a.querySelector('img');
    const about = a.parentElement.textContent.slice(a.textContent.length).trim();
    return { href: a.getAttribute('href'), w: img ? img.naturalWidth : 0, h: img ? img.naturalHeight : 0, about };
  }));
  const info = Object.fromEntries(samplePrograms().map((p) => [p.name, p]));
  for (const p of args.words) {
    const link = found.find((f) => f.href === `${p}.html`);
    if (!link) { failures.push(`no link to ${p}.html`); continue; }
    if (link.w !== 320 || link.h !== 240) failures.push(`${p}: its picture is ${link.w}x${link.h}, not a loaded 320x240 screen`);
    const want = (info[p] && info[p].about) || '';
    if (link.about !== want) failures.push(`${p}: its line says '${link.about}', not '${want}' (samples/${p}/program.txt)`);
    for (const ext of ['.html', '.js', '.wasm']) {
      if (!fs.existsSync(path.join(web, p + ext))) failures.push(`${p}${ext} is missing`);
    }
  }
  return `${args.words.length} programs linked with their first screens`;
});
