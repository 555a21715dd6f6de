// The help page can be found in: every section and subsection has an anchor and an
// entry in the table of contents, in the page's order; every link inside the page
// leads somewhere; every picture is one that docs/bilder.sh makes.
//
//   node tests/hilfe/seite.mjs SOURCE_DIR
import fs from 'node:fs';
import path from 'node:path';

const root = process.argv[2];
const page = fs.readFileSync(path.join(root, 'data/velmor.htm'), 'utf8');
const navEnd = page.indexOf('</nav>');
const nav = page.slice(page.indexOf('<nav>'), navEnd);
const body = page.slice(navEnd);
const faults = [];

const headings = [...body.matchAll(/<h([23])([^>]*)>(.*?)<\/h\1>/g)].map((m) => ({
  id: (m[2].match(/\bid="([^"]+)"/) || [])[1],
  text: m[3],
}));
for (const h of headings) if (!h.id) faults.push(`Überschrift ohne id: ${h.text}`);

const ids = [...page.matchAll(/\bid="([^"]+)"/g)].map((m) => m[1]);
for (const id of new Set(ids)) {
  if (ids.filter((x) => x === id).length > 1) faults.push(`id mehrfach vergeben: ${id}`);
}

const contents = [...nav.matchAll(/href="#([^"]+)"/g)].map((m) => m[1]);
const wanted = headings.filter((h) => h.id).map((h) => h.id);
if (contents.join(' ') !== wanted.join(' ')) {
  for (const id of wanted) if (!contents.includes(id)) faults.push(`nicht im Inhalt: #${id}`);
  for (const id of contents) if (!wanted.includes(id)) faults.push(`im Inhalt, aber keine Überschrift: #${id}`);
  if (faults.length === 0) faults.push('Der Inhalt hat eine andere Reihenfolge als die Seite.');
}

for (const m of page.matchAll(/href="#([^"]+)"/g)) {
  if (!ids.includes(m[1])) faults.push(`Verweis ins Leere: #${m[1]}`);
}

const makers = ['docs/bilder.sh', 'docs/fensterbilder.cpp']
  .map((f) => fs.readFileSync(path.join(root, f), 'utf8'))
  .join('\n');
for (const m of page.matchAll(/<img[^>]*\bsrc="([^"]+)"/g)) {
  const name = m[1].replace(/^bilder\//, '');
  if (!m[1].startsWith('bilder/') || !makers.includes(name.replace(/\.png$/, ''))) {
    faults.push(`Bild, das der Bau nicht macht: ${m[1]}`);
  }
}

if (faults.length > 0) {
  console.error('data/velmor.htm:');
  for (const f of faults) console.error('  ' + f);
  process.exit(1);
}
console.log(`${headings.length} Abschnitte mit Anker im Inhalt, alle Verweise und Bilder gefunden.`);
