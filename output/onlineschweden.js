// The clue cells of a Schwedenrätsel on the page for solving online. The program adds
// this script after the page's own one, only to a puzzle with clue cells; the data
// comes as
//   const Hinweisfelder = [{ x, y, haelfte, anzahl, pfeil, wort: [x, y, richtung] }, ...];
// with the clue texts in the cells' <div class='hw'> (one per half). The script
// - draws each clue's arrow at the edge next to its answer's first letter;
// - sets each clue in the largest font that fits its cell (or half) with its words
//   whole or hyphenated, down to a floor; a clue still too long is broken anywhere and
//   ends with an ellipsis; again when the cells change size;
// - selects a clue's answer on a click or tap on the clue, through the entry of the
//   page's own clue list (which stays, hidden, for screen readers), so that the keys
//   stay with the grid as after a click in the list;
// - marks the clue of the word being solved and names the clues in the cells' labels.
(function () {
  'use strict';

  const daten = typeof Hinweisfelder !== 'undefined' && Array.isArray(Hinweisfelder) ? Hinweisfelder : [];
  const gitter = document.getElementById('gitter');
  if (!gitter || !daten.length) return;

  const LISTE = { waagerecht: 'x', senkrecht: 'y' };
  const SCHRITT = { waagerecht: [1, 0], senkrecht: [0, 1] };
  const RICHTUNG = {
    rechts: 'nach rechts',
    runter: 'nach unten',
    'runter-rechts': 'nach unten, dann nach rechts',
    'rechts-runter': 'nach rechts, dann nach unten'
  };
  const FORM = {
    rechts: 'M1 5H8.5M5.5 2L8.5 5L5.5 8',
    runter: 'M5 1V8.5M2 5.5L5 8.5L8 5.5',
    'runter-rechts': 'M2 0V6H8.5M5.5 3L8.5 6L5.5 9',
    'rechts-runter': 'M0 2H6V8.5M3 5.5L6 8.5L9 5.5'
  };
  const SVG = 'http://www.w3.org/2000/svg';

  // The clues: td, hw (their half), text, the entry of the list and the answer's first
  // two cells (the clue is the current one when both belong to the word chosen).
  const hinweise = [];
  const zellen = new Map();  // td -> its clues
  for (const d of daten) {
    const td = document.getElementById('F' + d.x + 'b' + d.y);
    const hw = td ? td.querySelectorAll(':scope > .hw')[d.haelfte] : null;
    const w = Array.isArray(d.wort) ? d.wort : [];
    const schritt = SCHRITT[w[2]];
    if (!hw || !schritt) continue;
    const h = {
      td: td,
      hw: hw,
      d: d,
      text: hw.textContent.replace(/\s+/g, ' ').trim(),
      eintrag: document.getElementById('frage' + w[0] + 'a' + w[1] + LISTE[w[2]]),
      anfang: [document.getElementById('F' + w[0] + 'b' + w[1]),
        document.getElementById('F' + (w[0] + schritt[0]) + 'b' + (w[1] + schritt[1]))]
    };
    hinweise.push(h);
    if (!zellen.has(td)) zellen.set(td, []);
    zellen.get(td).push(h);
    if (FORM[d.pfeil]) {
      const pfeil = document.createElement('span');
      pfeil.className = 'pfeil ' + d.pfeil;
      pfeil.setAttribute('aria-hidden', 'true');
      // Two clues at one edge share it: the upper half's arrow first.
      const teil = d.anzahl === 2 ? (d.haelfte === 0 ? '25%' : '75%') : '50%';
      if (d.pfeil === 'rechts' || d.pfeil === 'rechts-runter') {
        pfeil.style.top = teil;
        hw.classList.add('anRechts');
      } else {
        pfeil.style.left = teil;
        // In a cell of two clues the arrow at the bottom stands in the lower half.
        (td.querySelectorAll(':scope > .hw')[d.anzahl - 1] || hw).classList.add('anUnten');
      }
      const svg = document.createElementNS(SVG, 'svg');
      svg.setAttribute('viewBox', '0 0 10 10');
      const pfad = document.createElementNS(SVG, 'path');
      pfad.setAttribute('d', FORM[d.pfeil]);
      svg.appendChild(pfad);
      pfeil.appendChild(svg);
      td.appendChild(pfeil);
    }
  }

  // ---- Labels: the clues of the cell and where their answers go ----

  for (const [td, liste] of zellen) {
    td.setAttribute('aria-label', liste.map((h) => 'Frage: ' + h.text + ', Antwort ' + RICHTUNG[h.d.pfeil]).join('; '));
  }

  // ---- A click or tap on a clue selects its answer ----

  gitter.addEventListener('click', (e) => {
    const td = e.target.closest ? e.target.closest('td.hf') : null;
    const liste = td ? zellen.get(td) : null;
    if (!liste) return;
    // The half under the pointer, also on its arrow or the line between the halves.
    let h = liste[0];
    if (liste.length > 1) {
      const r = td.getBoundingClientRect();
      h = liste[e.clientY >= r.top + r.height / 2 ? 1 : 0];
    }
    if (h.eintrag) h.eintrag.click();
  });

  // ---- The clue of the word being solved ----

  let gewaehlt = null;
  function zeigeGewaehlt() {
    const jetzt = hinweise.find((h) => h.anfang.every((td) => td && td.classList.contains('wort'))) || null;
    if (jetzt === gewaehlt) return;
    if (gewaehlt) gewaehlt.hw.classList.remove('gewaehlt');
    if (jetzt) jetzt.hw.classList.add('gewaehlt');
    gewaehlt = jetzt;
  }
  new MutationObserver(zeigeGewaehlt).observe(gitter, { subtree: true, attributes: true, attributeFilter: ['class'] });
  zeigeGewaehlt();

  // ---- The clues' font: the largest that fits, down to the floor ----

  const UNTERGRENZE = 7;  // px; smaller is no longer readable on a screen
  const probe = document.createElement('div');
  probe.setAttribute('aria-hidden', 'true');
  probe.className = 'hwProbe';
  document.body.appendChild(probe);

  function passe() {
    const zelle = gitter.querySelector('td.hf');
    if (!zelle) return;
    const stil = getComputedStyle(zelle);
    probe.style.fontFamily = stil.fontFamily;
    probe.lang = document.documentElement.lang || 'de';
    const seite = zelle.offsetWidth;
    if (!seite) return;
    for (const h of hinweise) {
      const breite = h.hw.clientWidth;
      const hoehe = h.hw.clientHeight;
      const rand = getComputedStyle(h.hw);
      probe.style.width = breite + 'px';
      probe.style.padding = rand.padding;
      const innen = breite - parseFloat(rand.paddingLeft) - parseFloat(rand.paddingRight);
      // The text in one inline box: its width is that of its widest line, also where a
      // word sticks out of the box.
      probe.innerHTML = '<span>' + h.hw.innerHTML + '</span>';
      const text = probe.firstChild;
      const passt = (px) => {
        probe.style.fontSize = px + 'px';
        return probe.scrollHeight <= hoehe && text.getBoundingClientRect().width <= innen + 0.5;
      };
      // Whole pixels between the floor and a third of the cell, searched by halving.
      let lo = UNTERGRENZE;
      let hi = Math.max(lo, Math.floor(seite * (h.d.anzahl === 2 ? 0.24 : 0.28)));
      const eng = !passt(lo);
      if (!eng) {
        while (lo < hi) {
          const mitte = Math.ceil((lo + hi) / 2);
          if (passt(mitte)) lo = mitte; else hi = mitte - 1;
        }
      }
      h.hw.style.setProperty('--schrift', lo + 'px');
      h.hw.style.setProperty('--anteil', String(lo / seite));
      h.hw.classList.toggle('eng', eng);
      if (eng) h.hw.style.setProperty('--zeilen', String(Math.max(1, Math.floor(hoehe / (lo * 1.1)))));
    }
    probe.innerHTML = '';
  }

  passe();
  let wartet = false;
  let zuletzt = gitter.querySelector('td.hf').clientWidth;
  if (typeof ResizeObserver !== 'undefined') {
    new ResizeObserver(() => {
      const jetzt = gitter.querySelector('td.hf').clientWidth;
      if (wartet || jetzt === zuletzt) return;
      wartet = true;
      requestAnimationFrame(() => {
        wartet = false;
        zuletzt = gitter.querySelector('td.hf').clientWidth;
        passe();
      });
    }).observe(gitter.querySelector('td.hf'));
  }
})();
