  const WAAG = 0;
  const SENK = 1;
  const RICHTUNGSNAME = ['waagerecht', 'senkrecht'];
  const LEER = '\u200b';  // keeps the hidden input non-empty, so that Backspace reaches it

  const BREITE = Number(typeof sizex !== 'undefined' ? sizex : 0) || 0;
  const HOEHE = Number(typeof sizey !== 'undefined' ? sizey : 0) || 0;
  const LOESUNG = (typeof Zrb !== 'undefined' && Zrb) ? Zrb : [];
  const WORTDATEN = (typeof Woerter !== 'undefined' && Array.isArray(Woerter)) ? Woerter : [];

  // ======== Model: grid, words, cursor, stored progress ========

  // One typed character as the grid stores it: upper case by single characters,
  // so that ß stays one letter (capital ẞ becomes ß, as in the solution).
  function normalisiere(ch) {
    if (!ch) return '';
    const zeichen = Array.from(ch.normalize('NFC'));
    if (zeichen.length !== 1) return '';
    const c = zeichen[0];
    if (/^[\s\u200b]$/.test(c) || /[\u0000-\u001f\u007f]/.test(c)) return '';
    if (c === 'ß' || c === '\u1e9e') return 'ß';
    const gross = c.toUpperCase();
    return Array.from(gross).length === 1 ? gross : c;
  }

  // The puzzle built from the generated data. A cell is a letter cell when a word
  // runs through it. Cell: x, y, loesung ('' for none), wert (what the solver
  // entered), auf (revealed), vorgabe (a given letter), pruefung ('richtig', 'falsch'
  // or '' since the last check) and wort (index of its horizontal and vertical word,
  // -1 for none).
  // Word: index, r (WAAG or SENK), nummer, felder (its cells in order).
  function baueModell(breite, hoehe, loesung, wortDaten) {
    const spalten = [];        // spalten[x][y]: the letter cell, or null
    const zellen = [];         // letter cells in row order, as the progress is stored
    const woerter = [];        // in the order of Woerter
    const zeichen = new Set(); // the characters of the solution
    const cursor = { zelle: null, richtung: WAAG };

    function zelle(x, y) {
      return x >= 0 && y >= 0 && x < breite && y < hoehe ? spalten[x][y] : null;
    }

    function loesungVon(x, y) {
      const spalte = loesung[x];
      const l = spalte ? spalte[y] : undefined;
      if (typeof l !== 'string' || l === 'empty' || l === '') return '';
      return normalisiere(l) || l;
    }

    for (let x = 0; x < breite; x++) spalten.push(new Array(hoehe).fill(null));
    for (const d of wortDaten) {
      const r = d.richtung === 'senkrecht' ? SENK : WAAG;
      const wort = { index: woerter.length, r: r, nummer: String(d.nummer), felder: [] };
      for (let i = 0; i < d.laenge; i++) {
        const x = r === WAAG ? d.x + i : d.x;
        const y = r === WAAG ? d.y : d.y + i;
        if (!(x >= 0 && y >= 0 && x < breite && y < hoehe)) break;
        if (!spalten[x][y]) {
          spalten[x][y] = {
            x: x, y: y, loesung: loesungVon(x, y), wert: '', auf: false, vorgabe: false, pruefung: '', wort: [-1, -1]
          };
        }
        const z = spalten[x][y];
        if (z.wort[r] < 0) z.wort[r] = wort.index;
        wort.felder.push(z);
      }
      if (wort.felder.length) woerter.push(wort);
    }
    for (let y = 0; y < hoehe; y++) {
      for (let x = 0; x < breite; x++) {
        const z = spalten[x][y];
        if (!z) continue;
        zellen.push(z);
        if (z.loesung) zeichen.add(z.loesung);
      }
    }

    // Letters and digits, and any other character that the solution holds (a hyphen,
    // say); so accents typed with dead keys ("^") do not fill a cell of their own.
    function erlaubt(b) {
      return !!b && (/[\p{L}\p{N}]/u.test(b) || zeichen.has(b));
    }

    function setze(z, wert) {
      z.wert = wert;
      z.pruefung = '';
    }

    function aktuellesWort() {
      const z = cursor.zelle;
      if (!z) return null;
      const i = z.wort[cursor.richtung];
      return i >= 0 ? woerter[i] : null;
    }

    function querWort() {
      const z = cursor.zelle;
      const i = z ? z.wort[1 - cursor.richtung] : -1;
      return i >= 0 ? woerter[i] : null;
    }

    // The cursor moves below return whether they placed or turned the cursor.

    // Puts the cursor on a cell; without a word in direction r there it takes the other.
    function waehle(z, r) {
      if (!z) return false;
      if (z.wort[r] < 0 && z.wort[1 - r] >= 0) r = 1 - r;
      cursor.zelle = z;
      cursor.richtung = r;
      return true;
    }

    // Puts the cursor on the word's first empty cell (its first cell when it is full).
    function waehleWort(w) {
      if (!w) return false;
      cursor.zelle = w.felder.find((z) => !z.wert) || w.felder[0];
      cursor.richtung = w.r;
      return true;
    }

    // Types one character into the cursor's cell (a revealed letter stays) and moves
    // on along the word; after the last letter of a word now full, on to the next
    // word with an empty cell. A letter other than a given one goes on into the next
    // cell of the word, for solvers who leave the given letters out. Returns the cell
    // typed into, or null when nothing was typed.
    function tippe(ch) {
      const b = normalisiere(ch);
      const z = cursor.zelle;
      if (!erlaubt(b) || !z) return null;
      if (!z.auf) setze(z, b);
      const w = aktuellesWort();
      if (w) {
        const i = w.felder.indexOf(z);
        if (i >= 0 && i < w.felder.length - 1) {
          cursor.zelle = w.felder[i + 1];
          if (z.vorgabe && b !== z.loesung) return tippe(ch);
        } else if (i === w.felder.length - 1 && istVoll(w)) naechstesUngeloestes(w);
      }
      return z;
    }

    function naechstesUngeloestes(w) {
      for (let k = 1; k < woerter.length; k++) {
        const u = woerter[(w.index + k) % woerter.length];
        if (!istVoll(u)) return waehleWort(u);
      }
      return false;
    }

    // Backspace: clears a filled cell; on an empty cell it steps back and clears there.
    // False without a cursor.
    function zurueck() {
      const z = cursor.zelle;
      if (!z) return false;
      const w = aktuellesWort();
      const i = w ? w.felder.indexOf(z) : -1;
      if (z.wert && !z.auf) {
        setze(z, '');
      } else if (w && i > 0) {
        cursor.zelle = w.felder[i - 1];
        if (!cursor.zelle.auf) setze(cursor.zelle, '');
      }
      return true;
    }

    // Delete: clears the cursor's cell in place; false when there is none to clear.
    function entferne() {
      const z = cursor.zelle;
      if (!z || z.auf) return false;
      setze(z, '');
      return true;
    }

    // Empties a cell that a composition filled and takes the cursor back there.
    function nimmZurueck(z) {
      if (!z.auf) setze(z, '');
      cursor.zelle = z;
    }

    // Arrow keys: on to the next letter cell that way, over blocked cells, in that
    // direction; at the edge only the direction turns, when the cell has a word that way.
    function bewege(dx, dy) {
      const von = cursor.zelle;
      if (!von) return false;
      const r = dx !== 0 ? WAAG : SENK;
      for (let x = von.x + dx, y = von.y + dy; x >= 0 && y >= 0 && x < breite && y < hoehe; x += dx, y += dy) {
        const z = zelle(x, y);
        if (z) return waehle(z, r);
      }
      if (von.wort[r] < 0 || cursor.richtung === r) return false;
      cursor.richtung = r;
      return true;
    }

    // Tab, Shift+Tab, Enter: the next or previous word, round the end of the list.
    function naechstesWort(schritt) {
      if (!woerter.length) return false;
      const w = aktuellesWort();
      const i = w ? w.index : (schritt > 0 ? -1 : 0);
      return waehleWort(woerter[(i + schritt + woerter.length) % woerter.length]);
    }

    function wortRand(ende) {
      const w = aktuellesWort();
      if (!w) return false;
      cursor.zelle = ende ? w.felder[w.felder.length - 1] : w.felder[0];
      return true;
    }

    // Turns to the crossing word, if the cursor's cell has one.
    function wechsle() {
      const z = cursor.zelle;
      if (!z || z.wort[1 - cursor.richtung] < 0) return false;
      cursor.richtung = 1 - cursor.richtung;
      return true;
    }

    function zaehle(felder) {
      const s = { leer: 0, falsch: 0, richtig: 0, auf: 0 };
      for (const z of felder) {
        if (z.auf) s.auf++;
        if (!z.wert) { if (z.loesung) s.leer++; else s.richtig++; }
        else if (z.wert === z.loesung) s.richtig++;
        else s.falsch++;
      }
      return s;
    }

    function istVoll(w) {
      return w.felder.every((z) => !z.loesung || z.wert);
    }

    // Marks each filled cell right or wrong; returns the counts for these cells.
    function pruefe(felder) {
      for (const z of felder) z.pruefung = !z.wert ? '' : (z.wert === z.loesung ? 'richtig' : 'falsch');
      return zaehle(felder);
    }

    // Shows the solution in the cells that do not hold it yet, marked as revealed.
    function decke(felder) {
      for (const z of felder) {
        if (z.loesung && z.wert !== z.loesung) {
          setze(z, z.loesung);
          z.auf = true;
        }
      }
    }

    // "Wort leeren": clears the word's cells but the revealed ones and those of a
    // crossing word that is filled in completely, whose letters the solver means.
    function leereWort(w) {
      const bleibt = (z) => {
        const q = z.wort[1 - w.r];
        return z.auf || (q >= 0 && istVoll(woerter[q]));
      };
      const weg = w.felder.filter((z) => !bleibt(z));
      for (const z of weg) setze(z, '');
      return weg.length > 0;
    }

    // Clears every cell but the given ones.
    function leere() {
      for (const z of zellen) {
        setze(z, z.vorgabe ? z.loesung : '');
        z.auf = z.vorgabe;
      }
    }

    // Given letters: the cells show their solution as revealed letters and keep it
    // when the puzzle is cleared. Returns whether a cell changed.
    function vorgeben(felder) {
      let neu = false;
      for (const z of felder) {
        if (!z.loesung) continue;
        z.vorgabe = true;
        if (z.wert !== z.loesung || !z.auf) {
          setze(z, z.loesung);
          z.auf = true;
          neu = true;
        }
      }
      return neu;
    }

    // The stored letters, revealed marks and check marks (0 none, 1 wrong, 2 right),
    // per cell in row order.
    const PRUEFUNGEN = ['', 'falsch', 'richtig'];
    function stand() {
      return {
        werte: zellen.map((z) => z.wert),
        auf: zellen.map((z) => (z.auf ? 1 : 0)),
        pruefung: zellen.map((z) => Math.max(0, PRUEFUNGEN.indexOf(z.pruefung)))
      };
    }

    function stelleHer(werte, auf, pruefung) {
      zellen.forEach((z, i) => {
        const w = werte[i];
        setze(z, typeof w === 'string' ? normalisiere(w) : '');
        z.auf = !!(auf && auf[i]) && z.wert !== '';
        if (z.wert && pruefung) z.pruefung = PRUEFUNGEN[pruefung[i]] || '';
      });
    }

    return {
      breite, hoehe, zellen, woerter, cursor,
      zelle, aktuellesWort, querWort, erlaubt, waehle, waehleWort, tippe, zurueck, entferne,
      naechstesUngeloestes,
      nimmZurueck, bewege, naechstesWort, wortRand, wechsle, zaehle, istVoll, pruefe, decke,
      leereWort, leere, vorgeben, stand, stelleHer,
      // the characters of the solution, in the order first met
      zeichen: () => Array.from(zeichen)
    };
  }

  function hash(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) {
      h ^= text.charCodeAt(i);
      h = Math.imul(h, 0x01000193) >>> 0;
    }
    return h.toString(16).padStart(8, '0');
  }

  // Each puzzle has its own storage entry, named after its size, its solution and
  // its clue entries (value and text of every option).
  function speicherSchluessel(breite, hoehe, loesung, eintraege) {
    const teile = [breite, hoehe];
    for (let x = 0; x < breite; x++) teile.push((loesung[x] || []).join(','));
    return 'velmor-raetsel-' + hash(teile.concat(eintraege).join('|'));
  }

  // The progress in the browser's local storage as {v: 1, n: cells, w: letters,
  // a: revealed 0/1, p: check marks 0/1/2 (none, wrong, right), which older pages
  // did not store}. Without storage (blocked, full) solving still works.
  function baueSpeicher(modell, schluessel) {
    function speichere() {
      const s = modell.stand();
      try {
        window.localStorage.setItem(schluessel, JSON.stringify({ v: 1, n: modell.zellen.length, w: s.werte, a: s.auf, p: s.pruefung }));
      } catch (e) { /* storage unavailable or full */ }
    }

    function lade() {
      let d = null;
      try { d = JSON.parse(window.localStorage.getItem(schluessel) || 'null'); } catch (e) { d = null; }
      if (!d || d.v !== 1 || d.n !== modell.zellen.length || !Array.isArray(d.w)) return;
      modell.stelleHer(d.w, d.a, Array.isArray(d.p) ? d.p : null);
    }

    function vergiss() {
      try { window.localStorage.removeItem(schluessel); } catch (e) { /* nothing stored */ }
    }

    return { speichere, lade, vergiss, schluessel };
  }
