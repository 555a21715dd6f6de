// The page for solving online of a Schwedenrätsel in headless Chromium: clues in their
// cells, a click or tap on a clue selects its answer, typing solves the puzzle.
//
//   node schweden.mjs [path/to/velmor-cli]      (or VELMOR_CLI=...; default build/bin)
//
// Screenshots go to $VELMOR_SCREENSHOTS, else to velmor-browser-screenshots in the
// temp directory.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchChromium } from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const cli = path.resolve(process.argv[2] || process.env.VELMOR_CLI || path.join(repo, 'build', 'bin', 'velmor-cli'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-schweden-'));
const shots = process.env.VELMOR_SCREENSHOTS || path.join(os.tmpdir(), 'velmor-browser-screenshots');
fs.mkdirSync(shots, { recursive: true });

// data/tiere.txt in 17 × 17: dense, with cells of two clues.
const list = path.join(repo, 'data', 'tiere.txt');
const file = path.join(work, 'raetsel.htm');

// Upper case as the program stores words: per character, so ß stays ß.
const upper = (word) => Array.from(word).map((c) => (c === 'ß' ? c : c.toUpperCase())).join('');

// clue -> answer, from the word list itself.
const answers = new Map();
for (const line of fs.readFileSync(list, 'utf8').split(/\r?\n/)) {
  const i = line.indexOf(';');
  if (i > 0) answers.set(line.slice(i + 1).trim(), upper(line.slice(0, i).trim()));
}

const DESKTOP = { viewport: { width: 1366, height: 768 } };
const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };

let browser;
let context;
let page;
let errors;

before(async () => {
  assert.ok(fs.existsSync(cli), `velmor-cli not found: ${cli}`);
  execFileSync(cli, ['--schwedenraetsel', '--breite', '17', '--hoehe', '17', '--html', file, '--online', '--vorlagen', path.dirname(cli), list],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`Screenshots: ${shots}`);
});

async function freshPage(options) {
  await context?.close();
  context = await browser.newContext(options);
  page = await context.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(pathToFileURL(file).href);
}

// Every clue in the grid: its cell and half, its text and the cells and letters of its
// answer, the answer found by the clue in the word list and checked against the
// cells that the arrow points to.
async function cluesInGrid() {
  const clues = await page.evaluate(() => Hinweisfelder.map((d) => {
    const td = document.getElementById(`F${d.x}b${d.y}`);
    const hw = td.querySelectorAll('.hw')[d.haelfte];
    return { ...d, id: td.id, text: hw.textContent, aria: td.getAttribute('aria-label') };
  }));
  const zrb = await page.evaluate(() => Zrb);
  return clues.map((c) => {
    const word = answers.get(c.text);
    assert.ok(word, `no answer for the clue "${c.text}"`);
    const [x, y, richtung] = c.wort;
    const [dx, dy] = richtung === 'waagerecht' ? [1, 0] : [0, 1];
    const letters = Array.from(word);
    const cells = letters.map((_, i) => `F${x + i * dx}b${y + i * dy}`);
    letters.forEach((l, i) => assert.equal(zrb[x + i * dx][y + i * dy], l, `${word} in the grid`));
    const after = zrb[x + letters.length * dx]?.[y + letters.length * dy];
    assert.ok(after === undefined || after === 'empty', `${word} ends before a letter`);
    return { ...c, word, letters, cells };
  });
}

// A click (or tap) on the middle of the clue's half, scrolled into view first.
async function clickClue(c, tap = (x, y) => page.mouse.click(x, y)) {
  await page.$eval(`#${c.id}`, (td) => td.scrollIntoView({ block: 'center', inline: 'center' }));
  const r = await page.$eval(`#${c.id}`, (td, h) => {
    const b = td.querySelectorAll('.hw')[h].getBoundingClientRect();
    return [b.x + b.width / 2, b.y + b.height / 2];
  }, c.haelfte);
  await tap(r[0], r[1]);
}

const selected = () => page.$$eval('#gitter td.wort', (tds) => tds.map((td) => td.id).sort());
const active = () => page.$eval('#gitter td.aktiv', (td) => td.id);

for (const [view, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  describe(`Schwedenrätsel, ${view}`, () => {
    test('clue cells show their clues with arrows; a click on a clue selects its answer; typing solves', async () => {
      await freshPage(options);
      const clues = await cluesInGrid();
      assert.equal(clues.length, answers.size, 'every answer has its clue in the grid');
      assert.equal(await page.$$eval('#gitter td.hf .pfeil', (p) => p.length), clues.length, 'one arrow per clue');
      // Every clue readable: not below the floor, and cut only where marked.
      const fonts = await page.$$eval('#gitter td.hf .hw', (hs) => hs.map((h) => ({
        px: parseFloat(getComputedStyle(h).fontSize), eng: h.classList.contains('eng'),
        over: h.scrollHeight > h.clientHeight + 1
      })));
      for (const f of fonts) {
        assert.ok(f.px >= 6.9, `font ${f.px}px`);
        assert.ok(f.eng || !f.over, 'a clue that does not fit is marked');
      }
      await page.screenshot({ path: path.join(shots, `schweden-${view}.png`) });

      const tap = view === 'phone' ? (x, y) => page.touchscreen.tap(x, y) : (x, y) => page.mouse.click(x, y);
      const keyOf = (letter) => `#tastatur button:text-is("${letter}")`;
      for (const [i, c] of clues.entries()) {
        await clickClue(c, tap);
        assert.deepEqual(await selected(), [...c.cells].sort(), `the answer of "${c.text}"`);
        assert.equal(await page.$eval('#aktuellText', (e) => e.textContent), c.text, 'the clue bar');
        assert.ok((await page.$eval('#eingabe', (e) => e.getAttribute('aria-label'))).includes(c.text), 'the input names the clue');
        assert.ok(c.aria.includes(`Frage: ${c.text}, Antwort `), 'the clue cell names its clue');
        assert.ok(await page.$eval(`#${c.id}`, (td, h) => td.querySelectorAll('.hw')[h].classList.contains('gewaehlt'), c.haelfte),
          'the clue marked as the current one');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'eingabe', 'the keys go to the grid');
        assert.ok(c.cells.includes(await active()), 'the cursor in the answer');
        // The cursor on the answer's first empty cell: the rest typed from there, the
        // first answers on the page's own keyboard (phone), the others by keys.
        for (const l of c.letters.slice(c.cells.indexOf(await active()))) {
          if (view === 'phone' && i < 3) await page.tap(keyOf(l));
          else await page.keyboard.type(l);
        }
      }
      assert.ok(await page.$eval('#gitter', (g) => g.classList.contains('geloest')), 'solved');
      assert.match(await page.$eval('#meldung', (m) => m.textContent), /Herzlichen Glückwunsch!/);
      assert.deepEqual(errors, []);

      // The progress stays over a reload.
      await page.reload();
      const c = clues[0];
      const letters = await page.$$eval(c.cells.map((id) => `#${id} .u`).join(','), (s) => s.map((e) => e.textContent));
      assert.deepEqual(letters, c.letters);
      assert.deepEqual(errors, []);
    });
  });
}

test('Schwedenrätsel: each half of a clue cell with two clues selects its own answer; Check marks a wrong letter', async () => {
  await freshPage(DESKTOP);
  const clues = await cluesInGrid();
  const zwei = clues.filter((c) => c.anzahl === 2);
  assert.ok(zwei.length >= 2, 'the sample has cells with two clues');
  for (const c of zwei) {
    await clickClue(c);
    assert.deepEqual(await selected(), [...c.cells].sort(), `half ${c.haelfte} of ${c.id}`);
  }
  // A wrong letter typed into the chosen answer, then "Wort prüfen".
  const c = zwei[0];
  await clickClue(c);
  await page.keyboard.type(c.letters[0] === 'Q' ? 'Z' : 'Q');
  await page.click('#wortPruefen');
  assert.ok(await page.$eval(`#${c.cells[0]}`, (td) => td.classList.contains('falsch')));
  assert.deepEqual(errors, []);
});
