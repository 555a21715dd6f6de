  // ======== View: the page's elements and how they show the model ========

  // `komponiert()` says whether an input method is composing in the hidden input.
  function baueAnsicht(modell, komponiert) {
    const gitter = document.getElementById('gitter');
    const raster = document.getElementById('raster');
    const eingabe = document.getElementById('eingabe');
    const listen = [document.getElementById('listeX'), document.getElementById('listeY')];
    const aktuellNr = document.getElementById('aktuellNr');
    const aktuellText = document.getElementById('aktuellText');
    const meldung = document.getElementById('meldung');
    const stand = document.getElementById('stand');

    const elemente = new Map();  // cell -> { td, span, label, zusatz, wert }
    const optionen = [];         // per word index: its option, or undefined
    const eintragsZeilen = [];   // per word index: its entry in the lists shown
    const fragen = [];           // per word index: its clue as plain text
    const fragenHtml = [];       // per word index: its clue with its markup
    const fragenListen = [];     // the lists shown, one per direction
    const wortVonOption = new Map();
    const wortVonEintrag = new Map();
    let markiert = [];           // cells drawn as the current word
    let ueber = null;            // the cell under the mouse
    let gezeigt;                 // the word whose clue the bar shows (null: none)

    // Takes each letter cell's element and letter span, turns the number text into
    // a small label and empties the span. A cell missing in the table gets elements
    // outside the page, so that drawing needs no checks.
    for (const z of modell.zellen) {
      let td = document.getElementById('F' + z.x + 'b' + z.y);
      if (!td) td = document.createElement('td');
      let span = document.getElementById('F' + z.x + 'a' + z.y);
      if (!span || span.parentNode !== td) {
        span = document.createElement('span');
        span.className = 'u';
        td.appendChild(span);
      }
      let nr = '';
      while (td.firstChild && td.firstChild !== span) {
        nr += td.firstChild.textContent;
        td.removeChild(td.firstChild);
      }
      nr = nr.replace(/\u00a0/g, ' ').trim();
      if (nr) {
        const label = document.createElement('span');
        label.className = 'nr';
        label.textContent = nr;
        td.insertBefore(label, span);
      }
      span.textContent = '';
      // What the cell shows now: no letter, no mark.
      elemente.set(z, { td: td, span: span, label: '', zusatz: '', wert: '', art: '' });
    }
    const td = (z) => elemente.get(z).td;
    for (let x = 0; x < modell.breite; x++) {
      for (let y = 0; y < modell.hoehe; y++) {
        if (modell.zelle(x, y)) continue;
        const leer = document.getElementById('F' + x + 'b' + y);
        if (leer) leer.setAttribute('aria-label', 'gesperrt');
      }
    }

    // Each word's option: the one in its direction's list valued with its first cell
    // (the first such; looked up by value, as the lists of large grids are long).
    const nachWert = listen.map((liste) => {
      const m = new Map();
      if (liste) for (const o of Array.from(liste.options)) if (!m.has(o.value)) m.set(o.value, o);
      return m;
    });
    for (const w of modell.woerter) {
      const wert = w.felder[0].x + 'a' + w.felder[0].y;
      const opt = nachWert[w.r].get(wert);
      optionen[w.index] = opt;
      // The option's HTML holds the clue's markup, its other angle brackets escaped.
      const html = opt ? opt.innerHTML : '';
      const t = /^\s*(\d+)\.\s?([\s\S]*)$/.exec(html);
      fragenHtml[w.index] = t ? t[2] : html;
      if (opt && !opt.childElementCount) {
        // Plain text, the most common clue: no markup to read (the same number taken
        // off as from the HTML, where a no-break space is &nbsp;).
        const k = /^[^\S\u00a0]*(\d+)\.[^\S\u00a0]?([\s\S]*)$/.exec(opt.textContent);
        fragen[w.index] = k ? k[2] : opt.textContent;
      } else {
        const probe = document.createElement('div');
        probe.innerHTML = fragenHtml[w.index];
        for (const br of Array.from(probe.querySelectorAll('br'))) br.replaceWith(' ');
        fragen[w.index] = probe.textContent;
      }
      if (opt) wortVonOption.set(opt, w);
    }

    // Cell labels for screen readers: the words through the cell, the place in them.
    for (const z of modell.zellen) {
      const teile = [];
      for (const i of z.wort) {
        if (i < 0) continue;
        const w = modell.woerter[i];
        teile.push(w.nummer + ' ' + RICHTUNGSNAME[w.r] + ', Feld ' + (w.felder.indexOf(z) + 1) + ' von ' + w.felder.length);
      }
      const e = elemente.get(z);
      e.label = teile.join('; ');
      e.td.setAttribute('aria-label', beschriftung(z, e));
    }

    // Copies an option's clue with its markup into an element; plain text, the most
    // common clue, without parsing HTML (thousands of clues on a large grid).
    function kopiere(opt, ziel) {
      if (opt.childElementCount) ziel.innerHTML = opt.innerHTML;
      else ziel.textContent = opt.textContent;
    }

    // The lists shown: one entry per option, with the option's HTML.
    listen.forEach((liste, r) => {
      if (!liste) return;
      const ol = document.createElement('ol');
      ol.className = 'fragen';
      ol.id = r === WAAG ? 'fragenX' : 'fragenY';
      ol.tabIndex = 0;
      ol.setAttribute('role', 'listbox');
      ol.setAttribute('aria-labelledby', r === WAAG ? 'kopfX' : 'kopfY');
      for (const opt of Array.from(liste.options)) {
        const w = wortVonOption.get(opt);
        const li = document.createElement('li');
        li.setAttribute('role', 'option');
        li.setAttribute('aria-selected', 'false');
        li.id = 'frage' + opt.value + (r === WAAG ? 'x' : 'y');
        kopiere(opt, li);
        if (w) { eintragsZeilen[w.index] = li; wortVonEintrag.set(li, w); }
        ol.appendChild(li);
      }
      liste.parentNode.insertBefore(ol, liste.nextSibling);
      fragenListen[r] = ol;
      // The heading's click goes to the list shown, not to the select behind it.
      const kopf = document.getElementById(r === WAAG ? 'kopfX' : 'kopfY');
      if (kopf) kopf.addEventListener('click', (e) => { e.preventDefault(); ol.focus(); });
    });

    // The value and text of every option, in list order.
    function eintraege() {
      const teile = [];
      for (const liste of listen) {
        if (!liste) continue;
        for (const o of Array.from(liste.options)) teile.push(o.value + o.textContent);
      }
      return teile;
    }

    function baueDruckListen() {
      const ziele = [document.getElementById('druckX'), document.getElementById('druckY')];
      for (const w of modell.woerter) {
        if (!optionen[w.index] || !ziele[w.r]) continue;
        const p = document.createElement('p');
        kopiere(optionen[w.index], p);
        ziele[w.r].appendChild(p);
      }
    }

    function richteEin() {
      document.documentElement.style.setProperty('--n', String(Math.max(modell.breite, 1)));
      baueDruckListen();
      for (const liste of listen) {
        if (liste) liste.size = Math.max(2, Math.min(liste.options.length, 14));
      }
    }

    // What a cell shows, for screen readers: its letter or "leer", and its marks.
    function inhalt(z) {
      return (z.wert || 'leer') + (z.pruefung === 'falsch' ? ', falsch' : z.pruefung === 'richtig' ? ', richtig' : '') +
        (z.auf ? ', aufgedeckt' : '');
    }

    // A cell's label: its words and its place in them, what it shows, and what a
    // script added after the page puts after them.
    function beschriftung(z, e) { return e.label + ': ' + inhalt(z) + e.zusatz; }

    function beschrifte(z, zusatz) {
      const e = elemente.get(z);
      e.zusatz = zusatz;
      e.td.setAttribute('aria-label', beschriftung(z, e));
      if (z === modell.cursor.zelle) beschrifteEingabe();
    }

    // The hidden input, which has the focus, says the cursor's word and clue, the
    // place in the word and what the cell shows.
    function beschrifteEingabe() {
      const aktiv = modell.cursor.zelle;
      const w = modell.aktuellesWort();
      let text = 'Buchstabe eingeben';
      if (w) {
        text = w.nummer + ' ' + RICHTUNGSNAME[w.r] + ': ' + fragen[w.index] + ', Feld ' + (w.felder.indexOf(aktiv) + 1) +
          ' von ' + w.felder.length + ': ' + inhalt(aktiv) + elemente.get(aktiv).zusatz;
      } else if (aktiv) {
        text = 'Feld ohne Frage: ' + inhalt(aktiv) + elemente.get(aktiv).zusatz;
      }
      if (eingabe.getAttribute('aria-label') !== text) eingabe.setAttribute('aria-label', text);
    }

    // The crossing word's clue, for the solver who asks for it.
    function querFrage() {
      const q = modell.querWort();
      if (!q) return '';
      const aktiv = modell.cursor.zelle;
      return q.nummer + ' ' + RICHTUNGSNAME[q.r] + ': ' + fragen[q.index] + ', Feld ' + (q.felder.indexOf(aktiv) + 1) +
        ' von ' + q.felder.length;
    }

    // Lays the page out now. A letter's box contains its layout, so a letter typed
    // lays out that box alone, but only when nothing else of the page waits for
    // layout with it: else the whole table is laid out again.
    const legeAus = () => gitter.offsetWidth;

    // Letters, check marks (nr.gif wrong, nu.gif right) and revealed letters; only
    // the cells whose state changed are touched.
    function zeichneZellen() {
      let buchstaben = false;
      for (const z of modell.zellen) {
        const e = elemente.get(z);
        const art = z.pruefung + (z.auf ? '+' : '');
        if (e.wert === z.wert && e.art === art) continue;
        if (e.wert !== z.wert) {
          if (!buchstaben) legeAus();
          buchstaben = true;
          e.wert = z.wert;
          e.span.textContent = z.wert;
        }
        e.art = art;
        e.td.setAttribute('aria-label', beschriftung(z, e));
        e.td.classList.toggle('falsch', z.pruefung === 'falsch');
        e.td.classList.toggle('richtig', z.pruefung === 'richtig');
        e.td.classList.toggle('aufgedeckt', z.auf);
      }
      if (buchstaben) legeAus();
      beschrifteEingabe();
    }

    // The cursor: its word, its cell, the clue bar, both lists and the hidden input.
    function zeichneCursor() {
      for (const z of markiert) td(z).classList.remove('wort', 'aktiv');
      markiert = [];
      const aktiv = modell.cursor.zelle;
      const w = modell.aktuellesWort();
      for (const z of w ? w.felder : (aktiv ? [aktiv] : [])) {
        td(z).classList.add('wort');
        markiert.push(z);
      }
      if (aktiv) {
        td(aktiv).classList.add('aktiv');
        if (markiert.indexOf(aktiv) < 0) markiert.push(aktiv);
      }
      zeigeFrage(w);
      stelleListen(w);
      beschrifteEingabe();
      setzeEingabe();
      zeigeZelle();
    }

    // How far to scroll so that the span a..b lies within lo..hi: the whole span
    // when it fits, else the span za..zb within it (the cursor's cell).
    function versatz(lo, hi, a, b, za, zb) {
      if (b - a > hi - lo) { a = za; b = zb; }
      if (a < lo) return a - lo;
      if (b > hi) return Math.min(b - hi, a - lo);
      return 0;
    }

    // Scrolls the grid's box and the page so that the cursor's word can be seen, or
    // where it does not fit the cursor's cell and as much of the word as fits: below
    // the clue bar, above the page's own keyboard and whatever stands beside it.
    function zeigeZelle() {
      const aktiv = modell.cursor.zelle;
      if (!aktiv) return;
      const w = modell.aktuellesWort();
      const zr = td(aktiv).getBoundingClientRect();
      const ar = w ? td(w.felder[0]).getBoundingClientRect() : zr;
      const er = w ? td(w.felder[w.felder.length - 1]).getBoundingClientRect() : zr;
      const box = raster.getBoundingClientRect();
      const links = box.left + raster.clientLeft;
      const oben = box.top + raster.clientTop;
      const dx = versatz(links, links + raster.clientWidth, ar.left, er.right, zr.left, zr.right);
      const dy = versatz(oben, oben + raster.clientHeight, ar.top, er.bottom, zr.top, zr.bottom);
      if (dx) raster.scrollLeft += dx;
      if (dy) raster.scrollTop += dy;
      // Where the cell is now that the box has scrolled.
      const nah = td(aktiv).getBoundingClientRect();
      const my = nah.top - zr.top;
      const balken = document.getElementById('aktuell').getBoundingClientRect();
      const dock = document.getElementById('dock');
      let unten = window.innerHeight;
      if (dock && !dock.hidden && getComputedStyle(dock).position === 'fixed') {
        const d = dock.getBoundingClientRect();
        if (d.top > window.innerHeight / 3) unten = Math.min(unten, d.top);
      }
      const py = versatz(Math.max(0, balken.bottom) + 2, unten - 2, ar.top + my, er.bottom + my, nah.top, nah.bottom);
      if (py) window.scrollBy(0, py);
    }

    const STUFEN = [0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3];
    let stufe = 2;
    // One step larger or smaller (0 keeps the size); returns the step now used, 0 the
    // page's own size, negative ones smaller.
    function zoome(schritt) {
      stufe = Math.max(0, Math.min(STUFEN.length - 1, stufe + (Number(schritt) || 0)));
      document.documentElement.style.setProperty('--zoom', String(STUFEN[stufe]));
      setzeEingabe(true);
      zeigeZelle();
      return stufe - 2;
    }

    const fertig = document.getElementById('fertig');
    function zeigeFertig(text) {
      if (!fertig) return;
      document.getElementById('fertigText').textContent = text;
      fertig.hidden = !text;
    }

    function zeigeFrage(w) {
      // Only a change of the clue is written, so that it alone is announced.
      if (w === gezeigt) return;
      gezeigt = w;
      if (w) {
        aktuellNr.textContent = w.nummer + ' ' + RICHTUNGSNAME[w.r];
        aktuellText.innerHTML = fragenHtml[w.index];
      } else if (modell.cursor.zelle) {
        aktuellNr.textContent = '';
        aktuellText.textContent = 'Zu diesem Feld gibt es keine Frage.';
      }
    }

    // Per list shown: the entry marked and how ('gewaehlt' the word's own clue,
    // 'kreuz' the crossing word's).
    const markierteEintraege = [{ e: null, art: '' }, { e: null, art: '' }];

    // The word's clue is chosen in its list; the crossing word's clue is marked in
    // the other one. Only a change is written, and the lists are scrolled to their
    // entries after both are marked (one layout, not one per list).
    function stelleListen(w) {
      const quer = modell.querWort();
      const zeigen = [];
      for (let r = 0; r < listen.length; r++) {
        const liste = listen[r];
        if (!liste) continue;
        const alt = liste.querySelector('option.kreuz');
        if (alt) alt.classList.remove('kreuz');
        const ol = fragenListen[r];
        if (ol) {
          const eigen = !!(w && w.r === r);
          const e = eigen ? eintragsZeilen[w.index] : (quer && quer.r === r ? eintragsZeilen[quer.index] : undefined);
          const art = e ? (eigen ? 'gewaehlt' : 'kreuz') : '';
          const vorher = markierteEintraege[r];
          if (vorher.e !== (e || null) || vorher.art !== art) {
            if (vorher.e) {
              vorher.e.classList.remove('gewaehlt', 'kreuz');
              vorher.e.setAttribute('aria-selected', 'false');
            }
            if (e) {
              e.classList.add(art);
              e.setAttribute('aria-selected', eigen ? 'true' : 'false');
              ol.setAttribute('aria-activedescendant', e.id);
            } else {
              ol.removeAttribute('aria-activedescendant');
            }
            markierteEintraege[r] = { e: e || null, art };
          }
          if (e) zeigen.push([ol, e]);
        }
        // The selects behind the lists shown hold the choice too; they are not seen,
        // so they are not scrolled (which would lay out every option of a long list).
        const eigene = w && w.r === r ? optionen[w.index] : undefined;
        const kreuz = quer && quer.r === r ? optionen[quer.index] : undefined;
        if (eigene) {
          if (!eigene.selected) eigene.selected = true;
        } else {
          if (liste.selectedIndex !== -1) liste.selectedIndex = -1;
          if (kreuz) kreuz.classList.add('kreuz');
        }
      }
      for (const [ol, e] of zeigen) sichtbar(ol, e);
    }

    // Scrolls a list shown (not the page) so that the entry can be seen.
    function sichtbar(liste, opt) {
      if (liste.scrollHeight <= liste.clientHeight) return;
      const r = opt.getBoundingClientRect();
      const l = liste.getBoundingClientRect();
      const hoehe = r.height;
      if (!hoehe) return;  // options without a box of their own (a drop-down list)
      const oben = r.top - l.top - liste.clientTop + liste.scrollTop;
      if (oben < liste.scrollTop) liste.scrollTop = oben;
      else if (oben + hoehe > liste.scrollTop + liste.clientHeight) {
        liste.scrollTop = oben + hoehe - liste.clientHeight;
      }
    }

    // The hidden input sits on the cursor's cell (for input methods, screen
    // magnifiers and the system keyboard of touch screens). Moving it makes the
    // browser compose the whole page anew, so while keys are typed one after the
    // other it follows once the typing pauses; on touch screens, for a click, a
    // zoom and when an input method starts composing it follows at once.
    const folgtSofort = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    let folgen = 0;
    function platziereEingabe() {
      clearTimeout(folgen);
      folgen = 0;
      const aktiv = modell.cursor.zelle;
      if (!aktiv) return;
      // The cell's offsets count from its row, which is positioned: its place in
      // the grid's box is taken from the boxes on the screen.
      const c = td(aktiv).getBoundingClientRect();
      const r = raster.getBoundingClientRect();
      const links = (c.left - r.left - raster.clientLeft + raster.scrollLeft) + 'px';
      const oben = (c.top - r.top - raster.clientTop + raster.scrollTop) + 'px';
      if (eingabe.style.left !== links) eingabe.style.left = links;
      if (eingabe.style.top !== oben) eingabe.style.top = oben;
    }

    // Puts the hidden input on the cursor's cell (at once or after a pause in
    // typing), holding just LEER, except while an input method composes there.
    function setzeEingabe(sofort) {
      if (sofort || folgtSofort || komponiert()) platziereEingabe();
      else {
        clearTimeout(folgen);
        folgen = setTimeout(platziereEingabe, 300);
      }
      if (komponiert()) return;
      if (eingabe.value !== LEER) eingabe.value = LEER;
      try { eingabe.setSelectionRange(1, 1); } catch (e) { /* not focused */ }
    }

    function fokus() {
      try { eingabe.focus({ preventScroll: true }); } catch (e) { eingabe.focus(); }
      zeigeZelle();
      setzeEingabe(true);
    }

    // Progress below the grid; clues whose word is filled in are shown in grey.
    // Only what changed is written (thousands of clues on a large grid).
    const vollGezeigt = [];  // per word index: shown as filled in
    const mitLoesung = modell.zellen.filter((z) => z.loesung);
    function zeigeStand() {
      for (const w of modell.woerter) {
        const voll = modell.istVoll(w);
        if (vollGezeigt[w.index] === voll) continue;
        vollGezeigt[w.index] = voll;
        if (optionen[w.index]) optionen[w.index].classList.toggle('voll', voll);
        if (eintragsZeilen[w.index]) eintragsZeilen[w.index].classList.toggle('voll', voll);
      }
      let gefuellt = 0;
      for (const z of mitLoesung) if (z.wert) gefuellt++;
      const text = gefuellt + ' von ' + mitLoesung.length + ' Feldern ausgefüllt';
      if (stand.textContent !== text) stand.textContent = text;
    }

    function zeigeGeloest(an) {
      gitter.classList.toggle('geloest', an);
    }

    function melde(art, text) {
      meldung.className = art;
      meldung.textContent = text;
    }

    function zeigeUeber(z) {
      if (ueber && ueber !== z) td(ueber).classList.remove('ueber');
      ueber = z;
      if (z) td(z).classList.add('ueber');
    }

    function verlasse(z) {
      if (z) td(z).classList.remove('ueber');
      if (ueber === z) ueber = null;
    }

    function zeigeFokus(an) {
      raster.classList.toggle('fokus', an);
    }

    // Asks before an action on the whole puzzle; `weiter` runs only on "OK".
    function frage(text, knopf, weiter) {
      const dlg = document.getElementById('frage');
      if (!dlg || typeof dlg.showModal !== 'function') {
        if (window.confirm(text)) weiter();
        fokus();
        return;
      }
      document.getElementById('frageText').textContent = text;
      document.getElementById('frageJa').textContent = knopf;
      dlg.returnValue = '';
      dlg.onclose = () => {
        dlg.onclose = null;
        if (dlg.returnValue === 'ja') weiter();
        fokus();
      };
      dlg.showModal();
      document.getElementById('frageNein').focus();
    }

    return {
      gitter, eingabe, listen, fragenListen,
      eintraege, richteEin, beschrifte, zeichneZellen, zeichneCursor, setzeEingabe, platziereEingabe, fokus, zeigeStand,
      zeigeGeloest, melde, zeigeUeber, verlasse, zeigeFokus, frage, zoome, zeigeFertig, zeigeZelle, querFrage,
      wortVon: (opt) => wortVonOption.get(opt),
      wortVonEintrag: (li) => wortVonEintrag.get(li)
    };
  }
