// The content the browser build fetches after the game has started: each episode's pictures
// (those it is the first to use) and the sounds, as packs the page downloads in the background.
//   node web/pack-content.mjs CONTENT_DIR SITE_DIR
// Writes SITE_DIR/content-<name>.pack (the files' bytes one after another) and
// SITE_DIR/content-packs.json (the packs in download order, each with its files and sizes).
// Everything else in the content comes with the page (cmake/WebPage.cmake).
import { readFileSync, readdirSync, writeFileSync, existsSync, unlinkSync, statSync } from 'node:fs';
import path from 'node:path';

const [content, site] = process.argv.slice(2);
if (!content || !site) {
  console.error('usage: node web/pack-content.mjs CONTENT_DIR SITE_DIR');
  process.exit(2);
}

const files = (dir) => readdirSync(path.join(content, dir)).filter((n) => statSync(path.join(content, dir, n)).isFile())
  .sort().map((n) => `${dir}/${n}`);
const episodes = readdirSync(path.join(content, 'Levels'))
  .map((n) => /^Episode-(\d+)\.json$/.exec(n)).filter(Boolean).map((m) => Number(m[1])).sort((a, b) => a - b);

const packed = new Set();
const pictureFile = (picture) => ['.png', '.svg'].map((ext) => picture + ext)
  .find((f) => existsSync(path.join(content, f)));
const episodePack = (number) => {
  const level = JSON.parse(readFileSync(path.join(content, 'Levels', `Episode-${number}.json`), 'utf8'));
  const list = [];
  for (const entry of level.allLevels || [])
    for (const picture of entry.allPictures || []) {
      const file = pictureFile(picture);
      if (file && !packed.has(file)) {
        packed.add(file);
        list.push(file);
      }
    }
  return { name: `episode-${number}`, files: list };
};

// The first episode's pictures, then the sounds (the first taps play them), then the other
// episodes in order; pictures no episode uses come last.
const packs = [];
if (episodes.length) packs.push(episodePack(episodes[0]));
packs.push({ name: 'sounds', files: [...files('Sounds'), ...files('Music')] });
for (const number of episodes.slice(1)) packs.push(episodePack(number));
packs.push({ name: 'pictures', files: files('Pictures').filter((f) => !packed.has(f)) });

for (const old of readdirSync(site).filter((n) => /^content-.*\.pack$/.test(n))) unlinkSync(path.join(site, old));
const manifest = { packs: [] };
for (const pack of packs.filter((p) => p.files.length)) {
  const bytes = pack.files.map((f) => readFileSync(path.join(content, f)));
  const file = `content-${pack.name}.pack`;
  writeFileSync(path.join(site, file), Buffer.concat(bytes));
  manifest.packs.push({ file, files: pack.files.map((f, i) => [`/content/${f}`, bytes[i].length]) });
}
writeFileSync(path.join(site, 'content-packs.json'), JSON.stringify(manifest));
