// The first level as a new player meets it: its tutorial walked by taps, then its word spelled.
// The browser tests and the web benchmarks both play it this way.
import { tap, waitFor, spell } from './harness.mjs';

export const firstWord = 'CAT';
const pool = 'GameScreen/InputPanel';

/// From the home screen to the first level, once its tutorial shows its first hint.
export async function openFirstLevel(page) {
  await tap(page, 'HomeScreen/btnPlay');
  await waitFor(page, 'GameScreen/helpContent_1', 'active', 'true');
}

/// The tutorial's taps (a letter in, the same letter back out) until it asks for the word.
export async function walkTutorial(page) {
  await tap(page, `${pool}/char-0`);
  await waitFor(page, 'GameScreen/AnswerPanel/btn-char-0', 'text', firstWord[0]);
  await tap(page, 'GameScreen/AnswerPanel/btn-char-0');
  await waitFor(page, 'GameScreen/helpContent_3', 'active', 'true');
}

/// Spells the first word, or its letters from `from` up to `to` (as String.slice counts them).
export function spellFirstWord(page, from = 0, to = firstWord.length) {
  return spell(page, pool, firstWord.slice(from, to));
}

/// From a fresh start (the consent form) to the first level's complete screen.
export async function playFirstLevel(page) {
  await tap(page, 'ConsentForm/btnConsent');
  await openFirstLevel(page);
  await walkTutorial(page);
  await spellFirstWord(page);
  await waitFor(page, 'LevelComplete/btnContinue', 'center');
}
