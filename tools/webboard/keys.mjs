// keys.mjs - every key a script can name, and every printable ASCII
// character, pressed on a page as real key events: each must queue exactly
// one keystroke, the one the PC port's table gives that name (read from the
// page's program) or, for a character, the character with its US scan code.
//
//   node keys.mjs --modules DIR --web DIR --work DIR
import { runPageCheck, settled, ORIGIN } from './page.mjs';
import { KEYS } from './replay-keys.mjs';

let checked = 0;
await runPageCheck('keys', async (page, failures, args) => {
  // widgets: keys move the focus or type, none ends it.
  await page.goto(`${ORIGIN}/widgets.html?step&scale=1`);
  await settled(page);
  const table = await page.evaluate(() => {
    const t = {};
    for (let i = 0; i < Module._VL_WebNamedKeyCount(); i++) {
      t[UTF8ToString(Module._VL_WebNamedKeyName(i))] = Module._VL_WebNamedKeyValue(i);
    }
    return t;
  });
  const names = Object.keys(table).filter((n) => n !== 'alt-f4');
  if (Object.keys(table).length !== Object.keys(KEYS).length) {
    failures.push(`the program names ${Object.keys(table).length} keys, the replay knows ${Object.keys(KEYS).length}`);
  }
  async function press(what, key, want) {
    const before = await page.evaluate(() => Module.vlkit.state().received);
    await page.keyboard.press(key);
    await settled(page);
    const st = await page.evaluate(() => Module.vlkit.state());
    if (st.received - before !== 1) failures.push(`${what}: ${st.received - before} keystrokes queued, not 1`);
    else if (st.lastKey !== want) failures.push(`${what}: queued 0x${st.lastKey.toString(16)}, not 0x${want.toString(16)}`);
    checked++;
  }
  for (const n of names) {
    if (!(n in KEYS)) { failures.push(`no browser key for '${n}'`); continue; }
    await press(n, KEYS[n], table[n]);
  }
  const typed = await page.evaluate(() => {
    const t = [];
    for (let c = 0x20; c <= 0x7e; c++) t.push(Module._VL_WebTypedValue(c));
    return t;
  });
  for (let c = 0x20; c <= 0x7e; c++) {
    const ch = String.fromCharCode(c);
    if ((typed[c - 0x20] & 0xff) !== c || (c !== 0x20 && typed[c - 0x20] >> 8 === 0)) {
      failures.push(`'${ch}': the table gives 0x${typed[c - 0x20].toString(16)}`);
    }
    await press(`'${ch}'`, ch === ' ' ? 'Space' : ch, typed[c - 0x20]);
  }
  // Alt+F4 last: widgets ignores it, but it is the close key elsewhere.
  await press('alt-f4', KEYS['alt-f4'], table['alt-f4']);
  // Keys the toolkit does not know reach nothing, nor do the browser's own
  // shortcuts (Ctrl or Cmd with a letter), which would type the letter.
  const before = await page.evaluate(() => Module.vlkit.state().received);
  for (const k of ['Shift', 'Control', 'Alt', 'Meta', 'F11', 'Control+a', 'Meta+c', 'Meta+v', 'CapsLock']) {
    await page.keyboard.press(k);
  }
  await settled(page);
  const extra = (await page.evaluate(() => Module.vlkit.state().received)) - before;
  if (extra !== 0) failures.push(`modifiers, F11, Ctrl+A, Cmd+C and Cmd+V queued ${extra} keystrokes`);
  return `${checked} keys and characters queue the PC port's keystrokes`;
});
