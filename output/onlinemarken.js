// The puzzle maker's marks on the page for solving online. The program adds this script
// after the page's own one, only to a puzzle with marks; the data comes as
//   const Marken = { loesungswort: [[x, y], ...], vorgaben: [[x, y], ...] };
// A page with the script interface window.Raetsel (online.zrb has it) gets the marks
// through it:
// - The given letters are given to the page (Raetsel.vorgeben), which keeps them, checks
//   them as right and passes other letters typed there on to the next cell; it starts
//   with them already when onlinemarken-kopf.js could put them into the stored progress.
// - The Lösungswort's boxes under the grid show the letters of the circled cells; they
//   are drawn again at each change the page reports ('raetselaenderung').
// - The cells' labels get their marks (Raetsel.beschrifte).
// - The page's message of a solved puzzle gets the Lösungswort and no longer counts the
//   given letters as revealed ones.
// A template of the user's own without the interface is worked through what its page
// offers, as before:
// - A given letter is kept as a revealed letter of the page (onlinemarken-kopf.js puts
//   it into the stored progress): the page never lets typing, Backspace, Delete or
//   "Wort leeren" change it, checks it as right and stores it with the progress.
//   Whenever a given cell does not show its letter (after "Rätsel leeren", or when the
//   browser keeps no storage), it is revealed again: the cursor put on it by
//   mark(x, y), the letter revealed by the page's Alt+Shift+A.
// - Typing on a given cell moves on without changing it; a letter other than the given
//   one goes on into the next cell of the word, for solvers who leave the given
//   letters out.
// - The Lösungswort's boxes under the grid mirror the letters the page shows in the
//   circled cells, watched by a MutationObserver; so they fill and clear as the solver
//   types and show the stored progress after a reload.
// - The page's message of a solved puzzle gets the Lösungswort and no longer counts the
//   given letters as revealed ones.
(function () {
  'use strict';

  const daten = typeof Marken !== 'undefined' && Marken ? Marken : {};
  const loesung = typeof Zrb !== 'undefined' && Zrb ? Zrb : [];
  const gitter = document.getElementById('gitter');
  const eingabe = document.getElementById('eingabe');
  const raster = document.getElementById('raster');
  if (!gitter || !eingabe || !raster) return;
  const seite = window.Raetsel && window.Raetsel.version === 1 ? window.Raetsel : null;

  // Cells of the data that the table has as letter cells: x, y, td, span, loesung.
  function felder(liste) {
    const out = [];
    for (const p of Array.isArray(liste) ? liste : []) {
      const x = p[0];
      const y = p[1];
      const td = document.getElementById('F' + x + 'b' + y);
      const span = document.getElementById('F' + x + 'a' + y);
      const l = loesung[x] ? loesung[x][y] : undefined;
      if (!td || !span || typeof l !== 'string' || l === 'empty' || td.classList.contains('X')) continue;
      out.push({ x: x, y: y, td: td, span: span, loesung: l });
    }
    return out;
  }

  const kreise = felder(daten.loesungswort);
  let vorgaben = felder(daten.vorgaben);
  const wort = kreise.map((k) => k.loesung).join('');

  // ---- What the cells show: through the page's interface, else from the table ----

  const leer = { wert: '', pruefung: '' };
  const zeigt = seite ? (k) => (seite.zelle(k.x, k.y) || leer).wert : (k) => k.span.textContent;
  const falsch = seite
    ? (k) => (seite.zelle(k.x, k.y) || leer).pruefung === 'falsch'
    : (k) => k.td.classList.contains('falsch');
  const geloest = seite ? () => seite.geloest() : () => gitter.classList.contains('geloest');

  // The letters that the solver revealed, not the given ones.
  function aufgedeckt() {
    if (seite) return seite.zellen().filter((z) => z.auf && !z.vorgabe).length;
    const gegeben = new Set(vorgaben.map((v) => v.td));
    return Array.from(gitter.querySelectorAll('td.aufgedeckt')).filter((td) => !gegeben.has(td)).length;
  }

  // ---- The Lösungswort's boxes ----

  let kasten = null;
  const boxen = [];
  if (kreise.length) {
    kasten = document.createElement('div');
    kasten.id = 'loesungswort';
    kasten.setAttribute('role', 'group');
    kasten.setAttribute('aria-labelledby', 'loesungswortKopf');
    const kopf = document.createElement('span');
    kopf.id = 'loesungswortKopf';
    kopf.textContent = 'Lösungswort';
    const reihe = document.createElement('div');
    reihe.className = 'felder';
    reihe.style.setProperty('--k', String(kreise.length));
    kasten.append(kopf, reihe);
    kreise.forEach((k, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'feld';
      b.tabIndex = -1;  // the cells are the way in; the boxes are shortcuts to them
      const buchstabe = document.createElement('span');
      buchstabe.className = 'b';
      const nr = document.createElement('span');
      nr.className = 'nr';
      nr.setAttribute('aria-hidden', 'true');
      nr.textContent = String(i + 1);
      b.append(buchstabe, nr);
      // A box takes the cursor to its cell; the keys stay with the grid.
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => { if (typeof mark === 'function') mark(k.x, k.y); });
      reihe.appendChild(b);
      boxen.push({ knopf: b, buchstabe: buchstabe, wert: null, label: '' });
    });
    raster.parentNode.insertBefore(kasten, raster.nextSibling);
    document.body.classList.add('mitLoesungswort');
  }

  function zeigeBoxen() {
    kreise.forEach((k, i) => {
      const b = boxen[i];
      const wert = zeigt(k);
      if (b.wert !== wert) {
        b.wert = wert;
        b.buchstabe.textContent = wert;
      }
      const label = 'Lösungswort, Buchstabe ' + (i + 1) + ': ' + (wert || 'leer');
      if (b.label !== label) {
        b.label = label;
        b.knopf.setAttribute('aria-label', label);
      }
      b.knopf.classList.toggle('falsch', falsch(k));
    });
    if (kasten) kasten.classList.toggle('geloest', geloest() && vollstaendig());
  }

  // The boxes hold the Lösungswort.
  const vollstaendig = () => kreise.every((k) => zeigt(k) === k.loesung);

  // ---- The cells' labels get their marks ----

  const zusatz = new Map();  // td -> { x, y, text }
  function merkeZusatz(k, text) {
    const z = zusatz.get(k.td) || { x: k.x, y: k.y, text: '' };
    z.text += text;
    zusatz.set(k.td, z);
  }
  for (const v of vorgaben) merkeZusatz(v, '; vorgegeben');
  kreise.forEach((k, i) => merkeZusatz(k, '; Lösungswort, Buchstabe ' + (i + 1)));

  // ---- The message of a solved puzzle ----

  const meldung = document.getElementById('meldung');
  const fertigText = document.getElementById('fertigText');
  const GELOEST = /^(Herzlichen Glückwunsch!|Das Rätsel ist vollständig;)/;

  function anzahl(n, eins, mehr) { return n + ' ' + (n === 1 ? eins : mehr); }

  function geloestText() {
    const auf = aufgedeckt();
    let text = auf > 0
      ? 'Das Rätsel ist vollständig; ' + anzahl(auf, 'Buchstabe wurde', 'Buchstaben wurden') + ' aufgedeckt.'
      : 'Herzlichen Glückwunsch! Alles richtig – das Rätsel ist gelöst.';
    if (wort && vollstaendig()) text += ' Lösungswort: ' + wort;
    return text;
  }

  function sageGeloest() {
    if (!geloest()) return;
    const text = geloestText();
    for (const e of [meldung, fertigText]) {
      if (e && GELOEST.test(e.textContent) && e.textContent !== text) e.textContent = text;
    }
  }

  // ---- Through the page's interface ----

  if (seite) {
    seite.vorgeben(vorgaben.map((v) => [v.x, v.y]));
    for (const z of zusatz.values()) seite.beschrifte(z.x, z.y, z.text);
    const zeige = () => {
      zeigeBoxen();
      sageGeloest();
    };
    document.addEventListener('raetselaenderung', zeige);
    zeige();
    return;
  }

  // ---- Without it: given letters revealed by the page's own keys ----

  const steht = (v) => v.td.classList.contains('aufgedeckt') && v.span.textContent !== '';

  function taste(key, code, extra) {
    eingabe.dispatchEvent(new KeyboardEvent('keydown', Object.assign({ key: key, code: code, bubbles: true, cancelable: true }, extra)));
  }

  // Reveals the given letters that are not shown as revealed, then puts the cursor back
  // on the word it was in and the page back where it was. A cell that cannot be
  // revealed is left alone from then on, so that this never repeats itself.
  let heilt = false;
  function heile(zellen) {
    const fehlen = vorgaben.filter((v) => (!zellen || zellen.has(v.td)) && !steht(v));
    if (!fehlen.length || typeof mark !== 'function') return;
    heilt = true;
    const wortEintrag = document.querySelector('.fragen li.gewaehlt');
    const aktiv = gitter.querySelector('td.aktiv');
    const fenster = [window.scrollX, window.scrollY, raster.scrollLeft, raster.scrollTop];
    // Grid and lists hidden meanwhile, so that the cursor's moves lay nothing out (all
    // within one task, so nothing is drawn in between).
    const teil = raster.closest('main') || raster;
    const anzeige = teil.style.display;
    teil.style.display = 'none';
    for (const v of fehlen) {
      mark(v.x, v.y);
      if (!v.td.classList.contains('aktiv')) continue;
      // A letter typed before it was given: cleared, else revealing would keep it unlocked.
      if (v.span.textContent !== '') taste('Delete', 'Delete');
      taste('A', 'KeyA', { altKey: true, shiftKey: true });
    }
    const geblieben = new Set(fehlen.filter((v) => !steht(v)));
    vorgaben = vorgaben.filter((v) => !geblieben.has(v));
    teil.style.display = anzeige;
    // Back where it was; choosing the word again scrolls only if its cell is out of view.
    window.scrollTo(fenster[0], fenster[1]);
    raster.scrollLeft = fenster[2];
    raster.scrollTop = fenster[3];
    if (wortEintrag) {
      wortEintrag.click();
    } else if (aktiv) {
      const [, x, y] = /^F(\d+)b(\d+)$/.exec(aktiv.id) || [];
      if (x !== undefined) mark(Number(x), Number(y));
    }
    heilt = false;
  }

  // ---- Typing over a given letter ----

  // A typed character as the page compares it: one character, upper case, ß kept.
  function gross(ch) {
    const z = Array.from(String(ch || '').normalize('NFC'));
    if (z.length !== 1) return '';
    return z[0] === 'ß' || z[0] === '\u1e9e' ? 'ß' : z[0].toUpperCase();
  }

  const gegeben = (td) => vorgaben.find((v) => v.td === td);
  let vorher = null;  // the given cell the cursor was on when the input came
  let komponiert = false;

  function merke() {
    const td = gitter.querySelector('td.aktiv');
    vorher = td && td.classList.contains('vorgabe') ? gegeben(td) || null : null;
  }

  // After the page has handled the input `ch`: when it came on a given cell with another
  // letter and the cursor went on along the same word, `nochmal` types it again there.
  function weiter(ch, nochmal) {
    const v = vorher;
    vorher = null;
    const b = gross(ch);
    if (!v || !b || b === gross(v.loesung)) return;
    const jetzt = gitter.querySelector('td.aktiv');
    if (!jetzt || jetzt === v.td || !v.td.classList.contains('wort') || !jetzt.classList.contains('wort')) return;
    nochmal();
  }

  if (vorgaben.length) {
    window.addEventListener('keydown', (e) => { if (e.target === eingabe) merke(); }, true);
    window.addEventListener('keydown', (e) => {
      if (e.target !== eingabe || !e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey || e.isComposing) {
        vorher = null;
        return;
      }
      weiter(e.key, () => taste(e.key, e.code, { shiftKey: e.shiftKey }));
    });
    // Text from phone keyboards, one character at a time outside compositions.
    eingabe.addEventListener('compositionstart', () => { komponiert = true; });
    eingabe.addEventListener('compositionend', () => { komponiert = false; });
    window.addEventListener('input', (e) => { if (e.target === eingabe) merke(); }, true);
    window.addEventListener('input', (e) => {
      if (e.target !== eingabe || komponiert || e.isComposing || e.inputType !== 'insertText') {
        vorher = null;
        return;
      }
      weiter(e.data, () => {
        eingabe.value = '\u200b' + e.data;
        eingabe.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: e.data, bubbles: true }));
      });
    });
    // The letter keys of the page's own keyboard.
    const tasteVon = (e) => (e.target && e.target.closest ? e.target.closest('#tastatur button') : null);
    window.addEventListener('click', (e) => { if (tasteVon(e)) merke(); }, true);
    window.addEventListener('click', (e) => {
      const t = tasteVon(e);
      if (!t) return;
      weiter(t.hasAttribute('aria-label') ? '' : t.textContent, () => t.click());
    });
  }


  // ---- Cell labels: the page writes them when a letter changes; the marks are added ----

  function beschrifte(zellen) {
    for (const td of zellen || zusatz.keys()) {
      const z = zusatz.get(td);
      if (z === undefined) continue;
      const label = td.getAttribute('aria-label') || '';
      if (!label.endsWith(z.text)) td.setAttribute('aria-label', label + z.text);
    }
  }

  // ---- Everything after each change the page makes ----

  // `aenderungen`: the page's changes since the last call (none: look at every cell);
  // only the cells they touched are looked at again, which matters in large grids.
  function aktualisiere(aenderungen) {
    let zellen = null;
    if (aenderungen) {
      zellen = new Set();
      for (const a of aenderungen) {
        const e = a.target.nodeType === 1 ? a.target : a.target.parentNode;
        const td = e && e.closest ? e.closest('td') : null;
        if (td) zellen.add(td);
      }
    }
    if (!heilt) heile(zellen);
    zeigeBoxen();
    beschrifte(zellen);
    sageGeloest();
  }

  const beobachter = new MutationObserver((aenderungen) => aktualisiere(aenderungen));
  beobachter.observe(gitter, {
    subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['class', 'aria-label']
  });
  for (const e of [meldung, fertigText]) {
    if (e) beobachter.observe(e, { subtree: true, childList: true, characterData: true });
  }
  aktualisiere();
})();
