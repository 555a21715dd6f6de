// Every message text of the program and of the page for solving online is explained
// on the help page.
//
//   node tests/hilfe/meldungen.mjs SOURCE_DIR
//
// Messages are put together from string literals and values ("Die Quelldatei \"" +
// path + "\" ist zu groß (" ...). The check takes every German text literal of the
// program's sources (core, output, pdf, cli, ui, and the scripts of the online page in
// output and data/online) and looks for it on the help page,
// with the values left out: a message whose text is missing there fails, whichever
// function shows it. Literals that are no message (captions, markup, the Info popups,
// the option table of --help, whose own check is optionen.mjs) are left out below.
import fs from 'node:fs';
import path from 'node:path';

const root = process.argv[2];
const folders = ['core', 'output', 'pdf', 'cli', 'ui', 'data/online'];

// Files whose texts are no messages: the Info popups and the About box (their own
// texts, shown as they are), the texts written into the ipuz file, font and registry
// names, the build tool that writes the man page.
const skipFiles = new Set([
  'ui/frmQuickInfo.cpp', 'ui/frmAbout.cpp', 'output/ipuz.cpp', 'ui/fonts.cpp', 'ui/sysinfo.cpp',
  'cli/manpage.cpp',
]);

// The literals of a C++ or JavaScript source with their line numbers, comments left
// out. In JavaScript (`script`) single quotes and backticks delimit texts too.
function literals(src, script) {
  const found = [];
  let line = 1;
  for (let i = 0; i < src.length;) {
    const c = src[i];
    if (c === '\n') { line++; i++; continue; }
    if (src.startsWith('//', i)) { while (i < src.length && src[i] !== '\n') i++; continue; }
    if (src.startsWith('/*', i)) {
      const end = src.indexOf('*/', i + 2);
      const stop = end < 0 ? src.length : end + 2;
      line += (src.slice(i, stop).match(/\n/g) || []).length;
      i = stop;
      continue;
    }
    if (!script && c === 'R' && src[i + 1] === '"') {  // raw string: R"delim( ... )delim"
      const open = src.indexOf('(', i);
      const delim = src.slice(i + 2, open);
      const end = src.indexOf(')' + delim + '"', open);
      const stop = end < 0 ? src.length : end + delim.length + 2;
      line += (src.slice(i, stop).match(/\n/g) || []).length;
      i = stop;
      continue;
    }
    // A quote after a digit or letter is a digit separator or part of a name.
    const quote = c === '"' || (script && c === '`') ||
      (c === "'" && (script || !/[0-9A-Za-z_]/.test(src[i - 1] || '')));
    if (quote) {
      let j = i + 1;
      let text = '';
      while (j < src.length && src[j] !== c && src[j] !== '\n') {
        if (src[j] === '\\') {
          const e = src[j + 1];
          text += { n: '\n', r: '\r', t: '\t', '"': '"', "'": "'", '\\': '\\' }[e] ?? e;
          j += 2;
        } else {
          text += src[j++];
        }
      }
      if (c === '"' || script) found.push({ text, line });
      i = j + 1;
      continue;
    }
    i++;
  }
  return found;
}

// Line ranges of cli.cpp that are the text of --help and of the man page: the option
// table, the summary and the functions that write them, each from its first line to
// the line that ends it ("}" or "};" at the start of a line, or ";" for a constant).
const helpParts = [
  /kOptions\[\] = \{/,
  /^constexpr const char\* kSummary/,
  /^std::string HelpNotes\(\)/,
  /^std::string HelpText\(\)/,
  /^std::string Roff/,
  /^std::string ManPage\(\)/,
];
function helpLines(src) {
  const lines = src.split('\n');
  const ranges = [];
  for (const part of helpParts) {
    const first = lines.findIndex((l) => part.test(l));
    if (first < 0) continue;
    const ends = part.source.includes('kSummary') ? (l) => l.endsWith(';') : (l) => /^}/.test(l);
    let last = first;
    while (last < lines.length && !ends(lines[last])) last++;
    ranges.push([first + 1, last + 1]);
  }
  return ranges;
}

// Not a message: markup, style sheets, file dialog filters, placeholders of the build,
// captions with an access key, font names and the About box's fixed description.
const notMessages = new Set(['Courier New', 'use strict']);
function isMessageText(text) {
  if (notMessages.has(text)) return false;
  if (/\/\*|\*\/|[a-z-]+: [^;]*;/.test(text)) return false;
  if (/\b[a-z]+\.[a-z]|^\(pointer/.test(text)) return false;  // CSS selectors, media queries
  if (/[<>{}|@=\\]|::|:\/\/|^#|&[A-Za-zÄÖÜäöü]/.test(text)) return false;
  return /[A-Za-zÄÖÜäöüß]{2,}/.test(text);
}

// Prose: two words, or a constant's whole text ("Abgebrochen").
function isProse(text, sourceLine) {
  if (/[A-Za-zÄÖÜäöüß]{2,}[,.:;!?()-]* +[("]?[A-Za-zÄÖÜäöüß]/.test(text)) return true;
  return /constexpr .*\bk[A-Z]\w* = "/.test(sourceLine) && /^[A-ZÄÖÜ]/.test(text);
}

// The same spelling for the page and the code: typographic quotes and dashes as
// plain ones, one blank for any white space, "..." as "…".
function normal(text) {
  return text
    .replace(/[„“”«»"]/g, '"')
    .replace(/[‚‘’']/g, "'")
    .replace(/\.\.\./g, '…')
    .replace(/[\u00a0\u202f\s]+/g, ' ');
}

function pageText(html) {
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', nbsp: ' ', apos: "'" };
  return normal(
    html
      .replace(/<(script|style)[^]*?<\/\1>/g, ' ')
      .replace(/<br\s*\/?>/g, ' ')
      .replace(/<[^>]*>/g, '')
      .replace(/&(#x?[0-9a-fA-F]+|\w+);/g, (m, e) =>
        e[0] === '#' ? String.fromCodePoint(Number(e[1] === 'x' ? '0' + e.slice(1) : e.slice(1)))
          : entities[e] ?? m));
}

// The parts of a literal that the page must show: the text around Qt's %1 markers,
// without blanks, quotes and punctuation at the ends.
function pieces(text) {
  return normal(text)
    .split(/%\d/)
    .map((p) => p.replace(/^[\s"'.,:;()!?…-]+|[\s"'.,:;(!?…-]+$/g, ''))
    .filter((p) => /[A-Za-zÄÖÜäöüß]{2,}/.test(p));
}

const page = pageText(fs.readFileSync(path.join(root, 'data/velmor.htm'), 'utf8'));
const missing = [];
let checked = 0;
for (const folder of folders) {
  for (const name of fs.readdirSync(path.join(root, folder)).sort()) {
    const file = `${folder}/${name}`;
    if (!/\.(cpp|h|js)$/.test(name) || skipFiles.has(file)) continue;
    const src = fs.readFileSync(path.join(root, file), 'utf8');
    const lines = src.split('\n');
    const skip = file === 'cli/cli.cpp' ? helpLines(src) : [];
    for (const { text, line } of literals(src, name.endsWith('.js'))) {
      if (skip.some(([a, b]) => line >= a && line <= b)) continue;
      if (/^\s*#\s*include/.test(lines[line - 1])) continue;
      if (!isMessageText(text) || !isProse(text, lines[line - 1])) continue;
      checked++;
      for (const piece of pieces(text)) {
        if (!page.includes(piece)) missing.push(`${file}:${line}: „${piece}“`);
      }
    }
  }
}
if (checked === 0) {
  console.error('Keine Meldungstexte in den Quellen gefunden: stimmt der Ordner?');
  process.exit(1);
}
if (missing.length > 0) {
  console.error('Diese Texte der Meldungen fehlen auf der Hilfeseite data/velmor.htm:');
  for (const m of missing) console.error('  ' + m);
  process.exit(1);
}
console.log(`${checked} Meldungstexte stehen auf der Hilfeseite.`);
