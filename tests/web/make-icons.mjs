// Draws the installed game's icons (web/site/icon-*.png) from the title emblem of the content
// pack on the screen's background colour. Beside the browser tests, for their playwright-core:
//   node tests/web/make-icons.mjs
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const emblem = readFileSync(path.join(repo, 'content/UI/title_emblem.svg'), 'utf8');
const browser = await chromium.launch({ executablePath: process.env.SPELLFRAME_CHROMIUM || '/usr/bin/chromium',
                                        args: ['--disable-gpu', '--disable-background-networking'] });
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  // The emblem inside the middle 80 %: the part a round or squircle mask always keeps.
  await page.setContent(`<body style="margin:0;background:#1B1450;display:grid;place-items:center;height:100vh">
    <div style="width:${size * 0.8}px;height:${size * 0.8}px">${emblem.replace('<svg ', '<svg style="width:100%;height:100%" ')}</div></body>`);
  await page.screenshot({ path: path.join(repo, `web/site/icon-${size}.png`) });
  await page.close();
}
await browser.close();
