// Loads the model part of the online page (data/online/modell.js) without a browser:
// its text is evaluated as the page has it, inside the function of the page's script,
// with `window` as given (the model reaches for it only to store the progress).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const datei = path.join(__dirname, '..', '..', 'data', 'online', 'modell.js');
const text = fs.readFileSync(datei, 'utf8');
// In this realm, so that its arrays and objects compare with the tests' own.
const erzeuge = vm.runInThisContext(
  "(function (window) {\n'use strict';\n" + text +
    '\nreturn { WAAG, SENK, normalisiere, baueModell, hash, speicherSchluessel, baueSpeicher };\n})',
  { filename: datei, lineOffset: -2 });

// What the model part defines, with `window` for baueSpeicher.
function ladeModell(window = {}) {
  return erzeuge(window);
}

// A storage as the browser's localStorage, in memory; `kaputt` makes every call throw,
// as a blocked storage does.
function speicher(kaputt = false) {
  const daten = new Map();
  const pruefe = () => {
    if (kaputt) throw new Error('Der Zugriff ist verboten.');
  };
  return {
    daten,
    getItem(k) { pruefe(); return daten.has(k) ? daten.get(k) : null; },
    setItem(k, v) { pruefe(); daten.set(k, String(v)); },
    removeItem(k) { pruefe(); daten.delete(k); },
  };
}

module.exports = { ladeModell, speicher };
