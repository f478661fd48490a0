// The pictures and sounds that reach the page after the game has started: a picture shown before
// its pack has come is drawn when the pack lands, with no content error on the way, and a
// second visit with the network cut still has every pack.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launchBrowser, phoneContext, openPage, waitFor, tap, probe } from './harness.mjs';

let server, origin, browser;

before(async () => {
  ({ server, origin } = await startServer());
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const contentErrors = (page) => page.lines.filter((l) => l.startsWith('error:') && /Sprite|Resource|Sound|not found/.test(l));

/// The home screen's first picture as the page shows it (a small box around its centre).
async function firstPicture(page) {
  const [x, y] = (await probe(page, 'HomeScreen/progressContent/cell-0/frame-0', 'center')).split(',').map(Number);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return page.screenshot({ clip: { x: x / ratio - 20, y: y / ratio - 20, width: 40, height: 40 } });
}

/// True once the first picture differs from `empty` (within 5 s).
async function drawnOver(page, empty) {
  for (let i = 0; i < 50; i++) {
    await page.waitForTimeout(100);
    if (!empty.equals(await firstPicture(page))) return true;
  }
  return false;
}

test('a picture on a still screen, asked for before its pack has come, is drawn once the pack lands', { timeout: 120000 }, async () => {
  const context = await phoneContext(browser);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/content-episode-1.pack', async (route) => {
    await held;
    await route.continue();
  });
  const page = await openPage(context);
  await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await tap(page, 'ConsentForm/btnConsent');
  await waitFor(page, 'HomeScreen/progressContent/cell-0/frame-0', 'center');
  // The entrance is over: a still screen, which draws again only when something changes.
  await page.waitForTimeout(2000);
  const empty = await firstPicture(page);
  assert.deepEqual(contentErrors(page), []);

  release();
  assert.ok(await drawnOver(page, empty), 'the picture did not appear after its pack landed');
  assert.deepEqual(contentErrors(page), []);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a pack whose download failed is fetched again and its pictures show', { timeout: 120000 }, async () => {
  // Without the offline copy, which would fetch the pack on its own and serve the page from it.
  const context = await phoneContext(browser, { serviceWorkers: 'block' });
  let asked = 0, release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/content-episode-1.pack', async (route) => {
    if (asked++ === 0) return route.abort('internetdisconnected');
    await held;
    return route.continue();
  });
  const page = await openPage(context);
  await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await tap(page, 'ConsentForm/btnConsent');
  await waitFor(page, 'HomeScreen/progressContent/cell-0/frame-0', 'center');
  for (let i = 0; i < 100 && asked < 2; i++) await page.waitForTimeout(100);
  assert.equal(asked, 2, 'the failed pack was not asked for again');
  await page.waitForTimeout(1000);
  const empty = await firstPicture(page);

  release();
  assert.ok(await drawnOver(page, empty), 'the picture did not appear after the pack came on the second try');
  assert.equal(page.lines.filter((l) => /could not be loaded/.test(l)).length, 1, 'one line for the failure');
  assert.deepEqual(contentErrors(page), []);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('after a first visit the packs are kept: offline, the level still shows its pictures', { timeout: 120000 }, async () => {
  const context = await phoneContext(browser);
  const page = await openPage(context);
  await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await tap(page, 'ConsentForm/btnConsent');
  await waitFor(page, 'HomeScreen/btnPlay', 'center');
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The first visit's own downloads finish first: the offline copy is what is tested here.
  await page.waitForFunction(() => Module.spellframeArrivingFiles().length === 0, null, { timeout: 60000 });
  await context.setOffline(true);
  await page.reload();
  await tap(page, 'HomeScreen/btnPlay');
  await waitFor(page, 'GameScreen/helpContent_1', 'active', 'true');
  await page.waitForTimeout(800);
  const lines = page.lines.filter((l) => /content pack|could not be loaded/.test(l));
  assert.deepEqual(lines, [], 'a pack was missing offline');
  assert.deepEqual(contentErrors(page), []);
  assert.deepEqual(page.problems, []);
  await context.close();
});
