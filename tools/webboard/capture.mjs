// capture.mjs - a drag that leaves the canvas: the canvas keeps the pointer
// while the button is down, and a position outside it is passed on off the
// screen, never onto its edge pixels. At 3x a CSS pixel past the left or
// top edge is a third of a surface pixel out: column or row -1.
//
//   node capture.mjs --modules DIR --web DIR --work DIR
import { runPageCheck, settled, ORIGIN } from './page.mjs';

let checked = 0;
await runPageCheck('capture', async (page, failures, args) => {
  await page.goto(`${ORIGIN}/widgets.html?step&scale=3`);
  await settled(page);
  const box = await page.locator('#screen').boundingBox();
  // Half a CSS pixel more than one past an edge, so that however the
  // browser rounds the position it stays within a surface pixel of it.
  const left = box.x - 1.5, top = box.y - 1.5;
  const right = box.x + box.width + 1.5, bottom = box.y + box.height + 1.5;
  const cases = [
    ['press inside', () => page.mouse.move(box.x + 3 * 100 + 1, box.y + 3 * 50 + 1), { x: 100, y: 50, b: 0 }],
    ['', () => page.mouse.down(), { x: 100, y: 50, b: 1 }],
    ['dragged just left of and above', () => page.mouse.move(left, top), { x: -1, y: -1, b: 1 }],
    ['dragged just right of and below', () => page.mouse.move(right, bottom), { x: 320, y: 240, b: 1 }],
    ['dragged back left and above', () => page.mouse.move(left, top), { x: -1, y: -1, b: 1 }],
    ['released there', () => page.mouse.up(), { x: -1, y: -1, b: 0 }],
  ];
  for (const [what, act, want] of cases) {
    await act();
    await settled(page);
    const got = (await page.evaluate(() => Module.vlkit.state())).pointer;
    if (!got || got.x !== want.x || got.y !== want.y || got.b !== want.b) {
      failures.push(`${what || 'pressed'}: queued ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
    }
    checked++;
  }
  return `${checked} pointer states of a drag off the canvas queued where the pointer was`;
});
