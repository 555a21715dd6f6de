// The given letters of a puzzle with marks, put into the stored progress before the
// page's script reads it: there they stand as revealed letters, which the page restores
// and then keeps. This spares revealing them one by one after loading (onlinemarken.js
// does that only for those still missing, as when the browser keeps no storage), which
// takes long in a large grid with many given letters.
//
// The stored progress is the page's own: under 'velmor-raetsel-' and the hash of the
// size, the solution and the clue entries, {v: 1, n: letter cells, w: letters,
// a: revealed 0/1} with the letter cells in row order. The clue entries are in the page
// only when its lists have been read, so this waits for the element after them (the
// dialog before the page's script); mutation callbacks come before a parsed script runs.
(function () {
  'use strict';

  const daten = typeof Marken !== 'undefined' && Marken ? Marken : {};
  const vorgaben = Array.isArray(daten.vorgaben) ? daten.vorgaben : [];
  if (!vorgaben.length || typeof MutationObserver === 'undefined') return;

  function hash(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) {
      h ^= text.charCodeAt(i);
      h = Math.imul(h, 0x01000193) >>> 0;
    }
    return h.toString(16).padStart(8, '0');
  }

  function schreibeVorgaben() {
    const breite = Number(typeof sizex !== 'undefined' ? sizex : 0) || 0;
    const hoehe = Number(typeof sizey !== 'undefined' ? sizey : 0) || 0;
    const loesung = typeof Zrb !== 'undefined' && Zrb ? Zrb : [];
    const woerter = typeof Woerter !== 'undefined' && Array.isArray(Woerter) ? Woerter : [];

    const teile = [breite, hoehe];
    for (let x = 0; x < breite; x++) teile.push((loesung[x] || []).join(','));
    for (const id of ['listeX', 'listeY']) {
      const liste = document.getElementById(id);
      if (liste) for (const o of Array.from(liste.options)) teile.push(o.value + o.textContent);
    }
    const schluessel = 'velmor-raetsel-' + hash(teile.join('|'));

    // The letter cells: those of the words, in row order.
    const belegt = new Set();
    for (const d of woerter) {
      const senk = d.richtung === 'senkrecht';
      for (let i = 0; i < d.laenge; i++) {
        const x = senk ? d.x : d.x + i;
        const y = senk ? d.y + i : d.y;
        if (!(x >= 0 && y >= 0 && x < breite && y < hoehe)) break;
        belegt.add(y * breite + x);
      }
    }
    const zellen = Array.from(belegt).sort((a, b) => a - b);
    const stelle = new Map(zellen.map((k, i) => [k, i]));

    let d = null;
    try { d = JSON.parse(window.localStorage.getItem(schluessel) || 'null'); } catch (e) { return; }
    if (!d || d.v !== 1 || d.n !== zellen.length || !Array.isArray(d.w)) {
      d = { v: 1, n: zellen.length, w: zellen.map(() => ''), a: zellen.map(() => 0) };
    }
    if (!Array.isArray(d.a)) d.a = zellen.map(() => 0);
    let neu = false;
    for (const [x, y] of vorgaben) {
      const i = stelle.get(y * breite + x);
      const l = loesung[x] ? loesung[x][y] : undefined;
      if (i === undefined || typeof l !== 'string' || l === 'empty') continue;
      if (d.w[i] !== l || d.a[i] !== 1) {
        d.w[i] = l;
        d.a[i] = 1;
        neu = true;
      }
    }
    if (!neu) return;
    try { window.localStorage.setItem(schluessel, JSON.stringify(d)); } catch (e) { /* none kept */ }
  }

  const beobachter = new MutationObserver(() => {
    if (!document.getElementById('frage')) return;
    beobachter.disconnect();
    // Once the page's script has run (it builds the lists shown), it is too late.
    if (!document.querySelector('.fragen')) schreibeVorgaben();
  });
  beobachter.observe(document, { childList: true, subtree: true });
  // A template without the dialog: nothing to wait for once the page is read.
  document.addEventListener('DOMContentLoaded', () => beobachter.disconnect());
})();
