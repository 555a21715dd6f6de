// Browser benchmark of the online page: main-thread time per key and load time on
// large grids, in headless Chromium driven through the Chrome DevTools Protocol.
//
//   node bench/online.mjs [path/to/velmor-cli]     (bench/online.sh builds and runs it)
//
// Cases: 60 × 60 and 100 × 100 on a 1366 × 768 viewport, each at full speed and at
// 4× CPU slowdown (Emulation.setCPUThrottlingRate). Chromium throttles by stopping the
// main thread for a while again and again; where the system's timers are coarse, as on
// virtual machines, it stops it longer than asked (rate 4 slows plain script down 4.5
// to 4.8 times here). So the rate is calibrated in each round: set such that a loop of
// plain script takes four times as long as at full speed (within 3 %);
// VELMOR_BENCH_UNGEEICHT=1 sets the rate 4 as it is. The puzzles come from made-up word
// lists with fixed seeds. Per key: the mix of letters, Tab, arrows and Backspace that
// a solver types, each key followed by the frame it causes; the main thread's time
// (TaskDuration of Performance.getMetrics: script, style, layout, paint recording,
// everything) less what idle frames cost, and its share of script and of style plus
// layout. Load: from the navigation's start to the first frame after the load event
// (performance.now() in that frame), in a fresh browser context as a solver opens the
// page.
//
// The machine's speed varies from minute to minute on shared hosts (by up to a factor
// of two here), so each case runs in several rounds (VELMOR_BENCH_RUNDEN, 5), each in
// a fresh context with a load and the keys; the table gives the median over the
// rounds, and the range. What a frame without a key costs is printed too: when it is
// high, the machine was slow in that round.
//
// VELMOR_BENCH_TRACE=DIR writes a Performance trace of the keys of each case to DIR
// (open it in Chromium's DevTools, Performance panel), to see where the time goes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
// playwright-core as the browser tests have it installed (sh tests/npm-ci.sh tests/browser).
import { launchChromium } from '../tests/browser/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..');

const cli = path.resolve(process.argv[2] || process.env.VELMOR_CLI || path.join(repo, 'build', 'bin', 'velmor-cli'));
const traces = process.env.VELMOR_BENCH_TRACE;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-bench-online-'));

// Words of letters (umlauts and ß among them) from a fixed pseudo-random sequence,
// each with a clue of its own.
function madeUpList(file, count, seed) {
  const letters = 'ABCDEFGHIKLMNOPRSTUWÄÖÜßAEIOUENRSTAEI';
  const seen = new Set();
  const lines = [];
  let s = seed;
  const next = () => { s = (Math.imul(s, 1103515245) + 12345) >>> 0; return s / 4294967296; };
  while (lines.length < count) {
    let w = '';
    for (let n = 3 + Math.floor(next() * 7); n > 0; n--) w += letters[Math.floor(next() * letters.length)];
    if (seen.has(w)) continue;
    seen.add(w);
    lines.push(`${w};Begriff ${lines.length + 1}`);
  }
  fs.writeFileSync(file, lines.join('\n') + '\n');
  return file;
}

function generate(n, words) {
  const dir = path.join(work, `g${n}`);
  fs.mkdirSync(dir);
  const list = madeUpList(path.join(dir, 'liste.txt'), words, n);
  const file = path.join(dir, 'raetsel.htm');
  execFileSync(cli, ['--breite', String(n), '--hoehe', String(n), '--versuche', '1', '--html', file, '--online',
    '--vorlagen', path.dirname(cli), list], { stdio: 'ignore' });
  return { url: pathToFileURL(file).href, bytes: fs.statSync(file).size };
}

const KEYS = ['a', 'b', 'c', 'Tab', 'ArrowRight', 'ArrowDown', 'Backspace', 'd', 'Shift+Tab', 'e'];
const PRESSES = 100;
const ROUNDS = Math.max(1, Number(process.env.VELMOR_BENCH_RUNDEN) || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Sets the throttling rate at which plain script runs `slowdown` times as long as at
// full speed; returns the rate and the slowdown measured with it.
async function calibrate(cdp, page, slowdown) {
  const loop = () => page.evaluate(() => {
    const t0 = performance.now();
    let x = 0;
    for (let i = 0; i < 1e7; i++) x = (x * 31 + i) | 0;
    globalThis.benchSumme = x;  // the loop's result is used, so it is not left out
    return performance.now() - t0;
  });
  const best = async () => Math.min(await loop(), await loop(), await loop());
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const base = await best();
  let rate = slowdown;
  let factor;
  for (let i = 0; ; i++) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    factor = (await best()) / base;
    if (Math.abs(factor - slowdown) / slowdown < 0.03 || i === 4 || process.env.VELMOR_BENCH_UNGEEICHT) break;
    rate = Math.max(1, rate * slowdown / factor);
  }
  return { rate, factor };
}

// One round: a fresh context, the page loaded, then the keys.
async function measure(browser, name, url, slowdown) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const { rate, factor } = slowdown === 1 ? { rate: 1, factor: 1 } : await calibrate(cdp, page, slowdown);
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value * 1000]));
  const frame = () => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));

  await page.goto(url);
  const load = await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok(performance.now()))));
  await page.focus('#eingabe');
  for (let i = 0; i < 10; i++) await frame();

  // What frames cost with nothing typed (the timer ticks, the test's own round trips).
  let m0 = await metrics();
  for (let i = 0; i < PRESSES; i++) await frame();
  let m1 = await metrics();
  const idle = (m1.TaskDuration - m0.TaskDuration) / PRESSES;

  if (traces) {
    await cdp.send('Tracing.start', {
      categories: 'devtools.timeline,disabled-by-default-devtools.timeline,blink,cc',
      transferMode: 'ReturnAsStream',
    });
  }
  m0 = await metrics();
  for (let i = 0; i < PRESSES; i++) { await page.keyboard.press(KEYS[i % KEYS.length]); await frame(); }
  m1 = await metrics();
  if (traces) {
    const done = new Promise((ok) => cdp.once('Tracing.tracingComplete', ok));
    await cdp.send('Tracing.end');
    const { stream } = await done;
    const file = path.join(traces, `${name}-${slowdown}x.json`);
    const out = fs.createWriteStream(file);
    for (;;) {
      const { data, eof } = await cdp.send('IO.read', { handle: stream });
      out.write(data);
      if (eof) break;
    }
    out.end();
    await cdp.send('IO.close', { handle: stream });
  }
  const per = (k) => (m1[k] - m0[k]) / PRESSES;
  const result = {
    rate,
    factor,
    load,
    idle,
    task: per('TaskDuration') - idle,
    script: per('ScriptDuration'),
    style: per('RecalcStyleDuration') + per('LayoutDuration'),
  };
  // The keys did what they do: letters stand in the grid.
  const filled = await page.$$eval('#gitter td .u', (us) => us.filter((u) => u.textContent).length);
  assert.ok(filled > 0, 'no letter typed');
  assert.deepEqual(errors, []);
  await context.close();
  return result;
}

const CASES = [{ n: 60, words: 1500 }, { n: 100, words: 4000 }];
const browser = await launchChromium();
const rows = [];
try {
  for (const c of CASES) {
    const { url, bytes } = generate(c.n, c.words);
    for (const slowdown of [1, 4]) {
      const runs = [];
      for (let i = 0; i < ROUNDS; i++) {
        const r = await measure(browser, `g${c.n}-${i + 1}`, url, slowdown);
        runs.push(r);
        console.log(`${c.n} × ${c.n}, CPU ${slowdown === 1 ? 'at full speed' : `${slowdown}× slowed down (rate ${r.rate.toFixed(2)}, ` +
          `script ${r.factor.toFixed(2)}× as slow)`}, round ${i + 1}: ` +
          `${r.task.toFixed(1)} ms main thread per key (${r.script.toFixed(1)} ms script, ${r.style.toFixed(1)} ms style and layout; ` +
          `a frame without a key ${r.idle.toFixed(1)} ms), loaded in ${r.load.toFixed(0)} ms`);
      }
      const of = (k) => ({ m: median(runs.map((r) => r[k])), lo: Math.min(...runs.map((r) => r[k])), hi: Math.max(...runs.map((r) => r[k])) });
      rows.push({ name: `${c.n} × ${c.n}`, kib: bytes / 1024, slowdown, throttle: of('rate'), task: of('task'), script: of('script'),
        style: of('style'), load: of('load') });
    }
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}

// Median over the rounds, then the range.
const cell = (v, digits) => `${v.m.toFixed(digits)} (${v.lo.toFixed(digits)}–${v.hi.toFixed(digits)})`;
console.log(`\nMedian aus ${ROUNDS} Runden, in Klammern die Spanne.`);
console.log('| Rätsel | Seite | CPU | Hauptthread je Taste, ms | davon Skript | Stil und Layout | Laden, ms |');
console.log('|---|---|---|---|---|---|---|');
for (const r of rows) {
  const cpu = r.slowdown === 1 ? 'volle Geschwindigkeit'
    : `${r.slowdown}× langsamer (Rate ${r.throttle.lo.toFixed(2)}–${r.throttle.hi.toFixed(2)})`;
  console.log(`| ${r.name} | ${r.kib.toFixed(0)} KiB | ${cpu} | ` +
    `${cell(r.task, 1)} | ${r.script.m.toFixed(1)} | ${r.style.m.toFixed(1)} | ${cell(r.load, 0)} |`);
}
