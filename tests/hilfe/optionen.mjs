// Every option of velmor-cli's option table is named in --help, on the help page and
// in the README.
//
//   node tests/hilfe/optionen.mjs SOURCE_DIR VELMOR_CLI
//
// The options are read from the table kOptions in cli/cli.cpp, the one place that
// defines them, so a new option fails here until all three name it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [root, cli] = process.argv.slice(2);
const source = fs.readFileSync(path.join(root, 'cli/cli.cpp'), 'utf8');
const table = source.slice(source.indexOf('kOptions[] = {'));
const names = [...table.slice(0, table.indexOf('\n};')).matchAll(/\.Name = "([^"]+)"/g)]
  .flatMap((m) => m[1].split(','))
  .filter((n) => n.startsWith('--'));
if (names.length === 0) {
  console.error('Keine Optionen in cli/cli.cpp gefunden: stimmt der Ordner?');
  process.exit(1);
}

// A name counts where it stands as a whole word: "--html" is not found in "--html-x".
const named = (text, name) =>
  new RegExp(`(^|[^\\w-])${name.replace(/-/g, '\\-')}(?![\\w-])`).test(text);

const places = {
  'velmor-cli --help': execFileSync(cli, ['--help'], { encoding: 'utf8' }),
  'data/velmor.htm': fs.readFileSync(path.join(root, 'data/velmor.htm'), 'utf8'),
  'README.md': fs.readFileSync(path.join(root, 'README.md'), 'utf8'),
};
const missing = [];
for (const [place, text] of Object.entries(places)) {
  for (const name of names) if (!named(text, name)) missing.push(`${name} fehlt in ${place}`);
}
if (missing.length > 0) {
  for (const m of missing) console.error(m);
  process.exit(1);
}
console.log(`${names.length} Optionen stehen in --help, auf der Hilfeseite und im README.`);
