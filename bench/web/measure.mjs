// The web build's budgets, measured on build/web/ in Debian's Chromium on the phone profile:
//   node bench/web/measure.mjs        (after scripts/web.sh; run from the repository)
// first visit compressed, wasm gzipped, navigation to the first drawn frame against a blank SDL2
// page built the same way, the main thread's busy share on a still screen, and the cost of the
// frames of the level complete animation.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const { startServer, launchBrowser, phoneContext, openPage, waitFor, tap } =
  await import(path.join(repo, 'tests/web/harness.mjs'));
const { openFirstLevel, walkTutorial, spellFirstWord } = await import(path.join(repo, 'tests/web/first-level.mjs'));
const site = path.join(repo, 'build/web');
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;

// What a first visit downloads: the page and everything the service worker stores; the first
// frame waits only for the page, the game and the content of spellframe.data.
const packs = JSON.parse(readFileSync(path.join(site, 'content-packs.json'), 'utf8')).packs.map((p) => p.file);
const beforeFirstFrame = ['index.html', 'spellframe.js', 'spellframe.wasm', 'spellframe.data', 'content-packs.json'];
const files = [...beforeFirstFrame, 'manifest.webmanifest', 'service-worker.js', 'icon-192.png', 'icon-512.png',
               ...packs];
let raw = 0, gz = 0, gzFirst = 0;
for (const f of files) {
  const bytes = readFileSync(path.join(site, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  if (beforeFirstFrame.includes(f)) gzFirst += packed;
  console.log(`${f.padEnd(24)} ${kb(bytes.length).padStart(10)} ${kb(packed).padStart(10)} gzipped`);
}
console.log(`first visit: ${kb(raw)}, ${kb(gz)} gzipped (budget 4096 KiB); before the first frame ${kb(gzFirst)} gzipped`);

const { server, origin } = await startServer();
const browser = await launchBrowser();

// A phone's link, for what the download costs (CDP's network emulation: 20 Mbit/s down, 40 ms).
const phoneLink = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 };

async function firstFrame(url, link = null) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    const context = await phoneContext(browser);
    const page = await openPage(context);
    if (link) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', link);
    }
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('spellframe-first-frame').length > 0, null,
                               { timeout: 30000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('spellframe-first-frame')[0].startTime));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[2];
}
const game = await firstFrame(`${origin}/`);
const blank = await firstFrame(`${origin}/blank.html`);
console.log(`first drawn frame: game ${game.toFixed(0)} ms, blank SDL2 page ${blank.toFixed(0)} ms, ` +
            `ratio ${(game / blank).toFixed(2)} (median of 5; target 1.5)`);
const gameLink = await firstFrame(`${origin}/`, phoneLink);
const blankLink = await firstFrame(`${origin}/blank.html`, phoneLink);
console.log(`first drawn frame over a 20 Mbit/s, 40 ms link: game ${gameLink.toFixed(0)} ms, blank SDL2 page ` +
            `${blankLink.toFixed(0)} ms, ratio ${(gameLink / blankLink).toFixed(2)} (served uncompressed)`);

const context = await phoneContext(browser);
const page = await openPage(context);
await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
await tap(page, 'ConsentForm/btnConsent');
await waitFor(page, 'HomeScreen/btnPlay', 'center');
await page.waitForTimeout(3000);  // the home screen's entrance is over
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
const task0 = await metric('TaskDuration'), t0 = Date.now();
await page.waitForTimeout(10000);
const busy = (await metric('TaskDuration')) - task0, wall = (Date.now() - t0) / 1000;
console.log(`still home screen: main thread busy ${(100 * busy / wall).toFixed(2)} % of ${wall.toFixed(0)} s (budget 1 %)`);

await openFirstLevel(page);
await walkTutorial(page);
await spellFirstWord(page, 0, -1);
const cost = () => page.evaluate(() => Module.ccall('spellframe_web_frame_cost', 'string', [], []).split(',').map(Number));
await cost();
await spellFirstWord(page, -1);
await waitFor(page, 'LevelComplete/btnContinue', 'center');
await page.waitForTimeout(1500);
const [frames, total, longest] = await cost();
console.log(`level complete animation: ${frames} frames, ${(total / frames).toFixed(2)} ms a frame on average, ` +
            `longest ${longest.toFixed(2)} ms (engine step; drawing is the GPU process's)`);
await browser.close();
server.close();
