// The browser tests' harness: a local server for build/web/ (and the scenario scripts beside
// it), Debian's Chromium on a phone profile, and taps on the game's objects where they are drawn.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const site = path.join(repo, 'build/web');
const scenarios = path.join(repo, 'tests/scenarios');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
  '.script': 'text/plain',
};

/// Serves build/web/ at / and tests/scenarios/ at /scenarios/ on 127.0.0.1 (a free port).
export async function startServer() {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = decodeURIComponent(url.pathname);
    const root = file.startsWith('/scenarios/') ? scenarios : site;
    if (file.startsWith('/scenarios/')) file = file.slice('/scenarios'.length);
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(root, path.normalize(file));
    try {
      if (!full.startsWith(root) || !(await stat(full)).isFile()) throw new Error('not a file');
      const body = await readFile(full);
      response.writeHead(200, { 'Content-Type': types[path.extname(full)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

/// Chromium from PATH (or SPELLFRAME_CHROMIUM), headless, without its calls home.
export async function launchBrowser() {
  const candidates = [process.env.SPELLFRAME_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']
    .concat((process.env.PATH || '').split(':').map((dir) => path.join(dir, 'chromium')));
  const executablePath = candidates.find((p) => p && existsSync(p));
  if (!executablePath) throw new Error('no chromium found (install Debian\'s chromium or set SPELLFRAME_CHROMIUM)');
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

/// A phone: 390x844 CSS pixels at a pixel ratio of 3, touch, mobile.
export function phoneContext(browser, more = {}) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                              hasTouch: true, locale: 'en-US', ...more });
}

/// A page whose errors are kept: `page.problems` lists every page error and failed request of
/// the game, and the console's lines are in `page.lines`.
export async function openPage(context) {
  const page = await context.newPage();
  page.problems = [];
  page.lines = [];
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  page.on('crash', () => page.problems.push('the page crashed'));
  page.on('console', (m) => page.lines.push(`${m.type()}: ${m.text()}`));
  return page;
}

/// What the game's probe says of an object: "x,y" of its centre for 'center', else the property.
export function probe(page, selector, property) {
  return page.evaluate(([s, p]) => (window.Module && Module.ccall && Module.calledRun)
    ? Module.ccall('spellframe_web_probe', 'string', ['string', 'string'], [s, p]) : '', [selector, property]);
}

/// Waits until `selector`'s `property` reads `expected` (any non-empty value when it is null).
export async function waitFor(page, selector, property, expected = null, timeout = 20000) {
  try {
    await page.waitForFunction(([s, p, e]) => {
      if (!(window.Module && Module.calledRun)) return false;
      const v = Module.ccall('spellframe_web_probe', 'string', ['string', 'string'], [s, p]);
      return e === null ? v !== '' : v === e;
    }, [selector, property, expected], { polling: 50, timeout });
  } catch (e) {
    const found = await probe(page, selector, property).catch(() => '?');
    throw new Error(`waited ${timeout} ms for ${selector} ${property} == ${expected ?? '(anything)'}; ` +
                    `found "${found}"\n${page.lines.slice(-15).join('\n')}`);
  }
}

/// Taps an object as a finger does, once it is shown and has stopped moving.
export async function tap(page, selector) {
  await waitFor(page, selector, 'center');
  let last = '';
  for (let i = 0; i < 100; i++) {
    const now = await probe(page, selector, 'center');
    if (now !== '' && now === last) break;
    last = now;
    await page.waitForTimeout(50);
  }
  const [x, y] = last.split(',').map(Number);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  await page.touchscreen.tap(x / ratio, y / ratio);
}

/// Spells `word` by tapping the pool's letters, each an unused one showing that letter.
export async function spell(page, pool, word) {
  const used = new Set();
  for (const letter of word) {
    let index = -1;
    for (let i = 0; i < 20 && index < 0; i++) {
      if (!used.has(i) && (await probe(page, `${pool}/char-${i}`, 'text')) === letter) index = i;
    }
    if (index < 0) throw new Error(`no letter ${letter} left in ${pool}`);
    used.add(index);
    await tap(page, `${pool}/char-${index}`);
  }
}

/// The property's value once it has stopped changing (a counter that counts up) for `quiet` ms.
export async function settled(page, selector, property, quiet = 1500, timeout = 20000) {
  const start = Date.now();
  let value = await probe(page, selector, property);
  let since = Date.now();
  while (Date.now() - start < timeout) {
    await page.waitForTimeout(100);
    const now = await probe(page, selector, property);
    if (now !== value) {
      value = now;
      since = Date.now();
    } else if (value !== '' && Date.now() - since >= quiet) {
      return value;
    }
  }
  throw new Error(`${selector} ${property} kept changing (last "${value}")`);
}
