// page.mjs - the browser side of the web board: Debian's chromium, headless,
// driven by playwright-core (from the build folder's node_modules; nothing
// downloads a browser). The pages are served from the build's web folder
// through the browser context itself, as a static server would serve them.
import { createRequire } from 'module';
import fs from 'fs';
import path from 'path';

export const CHROMIUM = process.env.VLKIT_CHROMIUM || '/usr/bin/chromium';
export const ORIGIN = 'http://vlkit.localhost';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

export function loadPlaywright(nodeModulesDir) {
  const require = createRequire(path.join(path.resolve(nodeModulesDir), 'package.json'));
  return require('playwright-core');
}

export async function launch(pw, userDataDir, options = {}) {
  fs.rmSync(userDataDir, { recursive: true, force: true });
  const context = await pw.chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 900 },
    hasTouch: !!options.touch,
  });
  return context;
}

// Serves DIR at ORIGIN; anything else is refused, so a page that reached
// elsewhere would fail.
export async function serve(context, dir) {
  await context.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== ORIGIN) return route.abort();
    const file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      return route.fulfill({ status: 404, body: 'not found' });
    }
    return route.fulfill({ status: 200, body: fs.readFileSync(file),
                           contentType: TYPES[path.extname(file)] || 'application/octet-stream' });
  });
}

// Collects console errors and warnings and page errors.
export function watchConsole(page, problems) {
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
}

export async function settled(page) {
  await page.waitForFunction(() => window.Module && Module.vlkit && Module.vlkit.settled(), null,
                             { timeout: 30000, polling: 10 });
}

// The canvas's pixels as RGB bytes, row by row.
export async function canvasRgb(page) {
  const b64 = await page.evaluate(() => {
    // Read through a copy made for this one read: the page's own canvas is
    // never read back (Chrome warns about repeated reads of one canvas).
    const c = document.getElementById('screen');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(c, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// A page check's whole run: reads `--modules DIR --web DIR --work DIR` (and
// any other `--NAME VALUE`; other words go to args.words), starts chromium
// serving the web folder, and calls body(page, failures, args) with console
// problems collected into failures. body returns the line printed on
// success; any failure is printed as "FAIL NAME: ..." with status 1.
export async function runPageCheck(name, body) {
  const args = { words: [] };
  for (let i = 2; i < process.argv.length; i++) {
    const a = process.argv[i];
    if (a.startsWith('--')) args[a.slice(2)] = process.argv[++i];
    else args.words.push(a);
  }
  const failures = [];
  const pw = loadPlaywright(args.modules);
  const context = await launch(pw, path.join(path.resolve(args.work), 'profile'));
  let summary = '';
  try {
    await serve(context, path.resolve(args.web));
    const page = context.pages()[0] || await context.newPage();
    watchConsole(page, failures);
    summary = await body(page, failures, args);
  } finally {
    await context.close();
  }
  if (failures.length) {
    for (const f of failures) console.error(`FAIL ${name}: ${f}`);
    process.exit(1);
  }
  console.log(`${name}: ${summary}`);
}
