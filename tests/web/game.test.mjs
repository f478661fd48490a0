// The game in Debian's Chromium on a phone profile: played by taps from consent to a solved
// level, its saves through a reload and an abrupt close, offline after a first visit, and the
// scenario scripts as they play headless.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { startServer, launchBrowser, phoneContext, openPage, waitFor, tap, settled, repo } from './harness.mjs';
import { openFirstLevel, walkTutorial, spellFirstWord, playFirstLevel } from './first-level.mjs';

let server, origin, browser;
const screens = path.join(repo, 'docs/screens');

before(async () => {
  ({ server, origin } = await startServer());
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], `the page had problems:\n${page.lines.slice(-20).join('\n')}`);
}

test('a first visit passes consent and plays the first level by taps to its complete screen; a reload keeps it', { timeout: 180000 }, async () => {
  const context = await phoneContext(browser);
  const page = await openPage(context);
  await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await waitFor(page, 'ConsentForm/btnConsent', 'center');
  await tap(page, 'ConsentForm/btnConsent');
  await waitFor(page, 'HomeScreen/btnPlay', 'center');
  // The music plays on the page, and the mixer's page audio rests while no effect plays.
  await page.waitForFunction(() => Module.spellframeMusic && !Module.spellframeMusic.paused &&
                                   Module.SDL2.audioContext.state === 'suspended', null, { timeout: 10000 });
  await page.waitForTimeout(1000);  // the home screen's entrance, for the picture only
  mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, 'web-home.png') });
  await openFirstLevel(page);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(screens, 'web-play.png') });
  await walkTutorial(page);
  await spellFirstWord(page);
  await tap(page, 'LevelComplete/btnContinue');
  await waitFor(page, 'GameScreen/txtLevel', 'text', '2');
  const coins = await settled(page, 'GameScreen/CoinBalance/txtCoinBalance', 'text');
  assertNoProblems(page);

  await page.reload();
  await tap(page, 'HomeScreen/btnPlay');
  await waitFor(page, 'GameScreen/txtLevel', 'text', '2');
  await waitFor(page, 'GameScreen/CoinBalance/txtCoinBalance', 'text', coins);
  assertNoProblems(page);
  await context.close();
});

test('a tab closed right after a completion keeps the completion and its coins', { timeout: 180000 }, async () => {
  const context = await phoneContext(browser);
  const page = await openPage(context);
  await page.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await playFirstLevel(page);
  assertNoProblems(page);
  await page.close({ runBeforeUnload: false });

  const again = await openPage(context);
  await again.goto(`${origin}/?seed=1&ads=fill%3D0`);
  await tap(again, 'HomeScreen/btnPlay');
  await waitFor(again, 'GameScreen/txtLevel', 'text', '2');
  // The first level's reward: the 100 coins of a new player and 10 for the level.
  await waitFor(again, 'GameScreen/CoinBalance/txtCoinBalance', 'text', '110');
  assertNoProblems(again);
  await context.close();
});

test('after a first visit the game starts with the network cut', { timeout: 180000 }, async () => {
  const context = await phoneContext(browser);
  const page = await openPage(context);
  await page.goto(`${origin}/`);
  await waitFor(page, 'ConsentForm/btnConsent', 'center');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, 'ConsentForm/btnConsent', 'center');
  assertNoProblems(page);
  await context.close();
});

/// "--name value" pairs of a script's "# options:" line, as the page's query.
function queryOf(script) {
  const line = script.split('\n').find((l) => l.startsWith('# options: '));
  const query = new URLSearchParams({ seed: '1' });
  const words = line ? line.slice('# options: '.length).trim().split(/\s+/) : [];
  for (let i = 0; i < words.length; i++) {
    const name = words[i].replace(/^--/, '');
    const value = words[i + 1] && !words[i + 1].startsWith('--') ? words[++i] : '';
    query.set(name, value);
  }
  return query;
}

/// Plays a scenario as run_scenario.sh does: each run ("# then:" ones after the first) on one store.
async function playScenario(relative) {
  const context = await phoneContext(browser);
  const runs = [relative];
  const first = readFileSync(path.join(repo, 'tests/scenarios', relative), 'utf8');
  for (const line of first.split('\n')) {
    if (line.startsWith('# then: ')) runs.push(path.posix.join(path.posix.dirname(relative), line.slice(8).trim()));
  }
  try {
    for (const run of runs) {
      const script = readFileSync(path.join(repo, 'tests/scenarios', run), 'utf8');
      const query = queryOf(script);
      query.set('script', `scenarios/${run}`);
      const page = await openPage(context);
      await page.goto(`${origin}/?${query}`);
      const ended = await page.waitForFunction(() => window.spellframeExitCode !== undefined, null, { timeout: 60000 })
        .then(() => true, () => false);
      const code = ended ? await page.evaluate(() => window.spellframeExitCode) : 'no exit code within 60 s';
      const errors = page.lines.filter((l) => l.startsWith('error: ')).slice(-15).join('\n');
      assert.equal(code, 0, `${run} ended with ${code}:\n${errors}`);
      assertNoProblems(page);
      await page.close();
    }
  } finally {
    await context.close();
  }
}

const chosen = ['tutorial.script', 'level_complete.script', 'back_key.script', 'hints_paid.script',
                'wrong_then_right.script', 'notched_banner.script', 'language_changes.script',
                'economy/coin_limits.script', 'locale/stored_language.script', 'locale/sessions.script'];
for (const scenario of chosen) {
  test(`scenario ${scenario} passes in the browser`, { timeout: 180000 }, () => playScenario(scenario));
}
