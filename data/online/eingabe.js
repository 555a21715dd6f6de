  // ======== Input handling: keys, text input, clicks and buttons ========

  const zustand = {
    geloest: false,       // the grid is shown as solved
    warVoll: false,       // every cell was filled at the last change
    komposition: null,    // text of a running input-method composition, else null
    kompFelder: [],       // cells filled by the running composition, in order
    zeigerInListe: false  // the last choice in a list came from the mouse or a finger
  };

  const modell = baueModell(BREITE, HOEHE, LOESUNG, WORTDATEN);
  const ansicht = baueAnsicht(modell, () => zustand.komposition !== null);
  const speicher = baueSpeicher(modell, speicherSchluessel(BREITE, HOEHE, LOESUNG, ansicht.eintraege()));
  const { eingabe, fokus, setzeEingabe } = ansicht;

  function anzahl(n, eins, mehr) { return n + ' ' + (n === 1 ? eins : mehr); }

  function fertigText(s) {
    if (s.auf > 0) {
      return 'Das Rätsel ist vollständig; ' + anzahl(s.auf, 'Buchstabe wurde', 'Buchstaben wurden') + ' aufgedeckt.';
    }
    return 'Herzlichen Glückwunsch! Alles richtig – das Rätsel ist gelöst.';
  }

  // Solved: the grid turns green and a notice at the top of the window says so.
  function setzeGeloest(an, text) {
    zustand.geloest = an;
    ansicht.zeigeGeloest(an);
    ansicht.zeigeFertig(an ? text || '' : '');
  }

  // Scripts added after the page (the puzzle maker's marks) hear of each change of
  // letters, checks and revealed letters shown, once the page has said what it says.
  function meldeAenderung() {
    document.dispatchEvent(new Event('raetselaenderung'));
  }

  // After the letters changed: stores and draws them and says what the grid now is.
  function geaendert() {
    uhr.halte(false);
    speicher.speichere();
    ansicht.zeichneZellen();
    ansicht.zeigeStand();
    const s = modell.zaehle(modell.zellen);
    const voll = s.leer === 0;
    if (s.leer === 0 && s.falsch === 0) {
      if (!zustand.geloest) {
        setzeGeloest(true, fertigText(s));
        ansicht.melde('ok', fertigText(s));
      }
    } else {
      // What a check or the last full grid said no longer holds after a change.
      setzeGeloest(false);
      ansicht.melde('', '');
      if (voll && !zustand.warVoll) {
        ansicht.melde('info', 'Alle Felder sind ausgefüllt, aber noch nicht alles ist richtig. „Rätsel prüfen“ zeigt die falschen Buchstaben.');
      }
    }
    zustand.warVoll = voll;
    meldeAenderung();
  }

  // Cursor moves: the cursor is drawn again when it was placed.
  function bewege(dx, dy) { if (modell.bewege(dx, dy)) ansicht.zeichneCursor(); }
  function naechstesWort(schritt) { if (modell.naechstesWort(schritt)) ansicht.zeichneCursor(); }
  function wortRand(ende) { if (modell.wortRand(ende)) ansicht.zeichneCursor(); }
  function wechsle() { if (modell.wechsle()) ansicht.zeichneCursor(); }
  function waehle(z, r) { if (modell.waehle(z, r)) ansicht.zeichneCursor(); }
  function waehleWort(w) { if (modell.waehleWort(w)) ansicht.zeichneCursor(); }

  function tippe(ch) {
    const z = modell.tippe(ch);
    if (z) {
      ansicht.zeichneCursor();
      geaendert();
    }
    return z;
  }

  function zurueck() {
    if (!modell.zurueck()) return;
    ansicht.zeichneCursor();
    geaendert();
  }

  function entferne() {
    if (!modell.entferne()) return;
    ansicht.zeichneCursor();
    geaendert();
  }

  // Checks cells: wrong ones get nr.gif, right ones nu.gif, and the message says
  // what was found.
  function pruefe(felder, ganzesRaetsel) {
    const s = modell.pruefe(felder);
    speicher.speichere();
    ansicht.zeichneZellen();
    const leer = s.leer ? ' ' + anzahl(s.leer, 'Feld ist', 'Felder sind') + ' noch leer.' : '';
    if (s.falsch > 0) {
      ansicht.melde('fehler', anzahl(s.falsch, 'Buchstabe ist', 'Buchstaben sind') + ' falsch (rot markiert).' + leer);
    } else if (s.leer > 0) {
      ansicht.melde('info', 'Bisher ist alles richtig.' + leer);
    } else if (ganzesRaetsel) {
      setzeGeloest(true, fertigText(s));
      ansicht.melde('ok', fertigText(s));
    } else {
      ansicht.melde('ok', 'Richtig! Dieses Wort stimmt.');
    }
    meldeAenderung();
  }

  function decke(felder) {
    modell.decke(felder);
    ansicht.zeichneCursor();
    geaendert();
  }

  function leere() {
    modell.leere();
    speicher.vergiss();
    uhr.setze(0);
    setzeGeloest(false);
    zustand.warVoll = false;
    ansicht.melde('', '');
    ansicht.zeichneZellen();
    if (modell.woerter.length) waehleWort(modell.woerter[0]);
    else ansicht.zeichneCursor();
    ansicht.zeigeStand();
    meldeAenderung();
  }

  // The cursor's cell: checked or revealed alone.
  function buchstabePruefen() {
    const z = modell.cursor.zelle;
    if (!z) return;
    if (!z.wert) { ansicht.melde('info', 'Das Feld ist noch leer.'); return; }
    pruefe([z], false);
    ansicht.melde(z.pruefung === 'richtig' ? 'ok' : 'fehler', z.pruefung === 'richtig'
      ? 'Richtig! Dieser Buchstabe stimmt.' : 'Dieser Buchstabe ist falsch (rot markiert).');
  }
  function buchstabeAufdecken() {
    const z = modell.cursor.zelle;
    if (z) decke([z]);
  }
  function wortLeeren() {
    const w = modell.aktuellesWort();
    if (!w) { ansicht.melde('info', 'Bitte zuerst ein Wort auswählen.'); return; }
    modell.leereWort(w);
    modell.waehleWort(w);
    ansicht.zeichneCursor();
    geaendert();
  }

  // Says the clue of the word crossing the cursor's cell (for screen readers, which
  // read the message).
  function querFrage() {
    const text = ansicht.querFrage();
    ansicht.melde('info', text ? 'Quer dazu: ' + text : 'Dieses Feld gehört zu keinem zweiten Wort.');
  }

  // The timer counts the seconds of solving while the puzzle is not solved; it is
  // kept with the puzzle's progress and can be hidden (kept for every puzzle).
  const uhr = (function () {
    const anzeige = document.getElementById('uhr');
    const knopfUhr = document.getElementById('uhrKnopf');
    const knopfPause = document.getElementById('uhrPause');
    let pause = false;
    const schluessel = speicher.schluessel + '-zeit';
    let sekunden = 0;
    try { sekunden = Number(window.localStorage.getItem(schluessel)) || 0; } catch (e) { /* none */ }
    let aus = false;
    try { aus = window.localStorage.getItem('velmor-uhr') === 'aus'; } catch (e) { /* none */ }
    function zeige() {
      if (!anzeige) return;
      const m = Math.floor(sekunden / 60);
      const h = Math.floor(m / 60);
      const ss = String(sekunden % 60).padStart(2, '0');
      anzeige.textContent = h ? h + ':' + String(m % 60).padStart(2, '0') + ':' + ss : m + ':' + ss;
      anzeige.hidden = aus;
      if (knopfUhr) knopfUhr.textContent = aus ? 'Uhr einblenden' : 'Uhr ausblenden';
      if (knopfPause) {
        knopfPause.hidden = aus;
        knopfPause.textContent = pause ? 'Weiter' : 'Pause';
        knopfPause.setAttribute('aria-pressed', pause ? 'true' : 'false');
      }
    }
    function setze(n) {
      sekunden = n;
      try { window.localStorage.setItem(schluessel, String(n)); } catch (e) { /* unavailable */ }
      zeige();
    }
    function umschalten() {
      aus = !aus;
      try { window.localStorage.setItem('velmor-uhr', aus ? 'aus' : 'an'); } catch (e) { /* unavailable */ }
      zeige();
    }
    // A pause holds the time until "Weiter" or the next letter typed.
    function halte(an) {
      if (pause === an) return;
      pause = an;
      zeige();
    }
    setInterval(() => {
      if (!zustand.geloest && !pause && document.visibilityState !== 'hidden') setze(sekunden + 1);
    }, 1000);
    if (knopfUhr) knopfUhr.addEventListener('click', umschalten);
    if (knopfPause) knopfPause.addEventListener('click', () => { halte(!pause); fokus(); });
    zeige();
    return { setze, umschalten, halte };
  })();

  eingabe.addEventListener('keydown', (e) => {
    if (e.isComposing || e.keyCode === 229) return;
    if (e.altKey && e.shiftKey && !e.ctrlKey && !e.metaKey) {
      const tun = {
        KeyB: buchstabePruefen,
        KeyA: buchstabeAufdecken,
        KeyW: () => document.getElementById('wortPruefen').click(),
        KeyL: wortLeeren,
        KeyK: querFrage,
        KeyU: uhr.umschalten
      }[e.code];
      if (tun) { e.preventDefault(); tun(); return; }
    }
    if (e.metaKey || (e.ctrlKey && !e.altKey)) return;  // shortcuts; AltGr is Ctrl+Alt
    // Alt with a plain letter is a browser shortcut; Option on a Mac types ß and others.
    if (e.altKey && !e.ctrlKey && /^[a-z]$/i.test(e.key)) return;
    switch (e.key) {
      case 'ArrowLeft': case 'Left': bewege(-1, 0); break;
      case 'ArrowRight': case 'Right': bewege(1, 0); break;
      case 'ArrowUp': case 'Up': bewege(0, -1); break;
      case 'ArrowDown': case 'Down': bewege(0, 1); break;
      case 'Tab':
        if (!modell.woerter.length) return;
        naechstesWort(e.shiftKey ? -1 : 1);
        break;
      case 'Home': wortRand(false); break;
      case 'End': wortRand(true); break;
      case 'Backspace': zurueck(); break;
      case 'Delete': case 'Del': entferne(); break;
      case ' ': case 'Spacebar': wechsle(); break;
      case 'Enter': naechstesWort(e.shiftKey ? -1 : 1); break;
      case 'Escape': case 'Esc': eingabe.blur(); break;
      default:
        if (e.key && modell.erlaubt(normalisiere(e.key))) { tippe(e.key); break; }
        return;
    }
    e.preventDefault();
  });

  // Text that did not come as a single key (phone keyboards, dead keys, input methods).
  // While an input method composes (dead keys, phone keyboards with suggestions),
  // the input keeps its text; what is new in it is typed, what is taken back is
  // deleted, and the text is dropped when the composition ends.
  const ohneLeer = (v) => v.replace(/\u200b/g, '').normalize('NFC');

  function tippeAlle(text) {
    for (const ch of Array.from(text)) {
      const z = tippe(ch);
      if (zustand.komposition !== null) zustand.kompFelder.push(z);
    }
  }

  // The composition took back its last character: empty the cell it filled.
  function nimmZurueck() {
    const z = zustand.kompFelder.pop();
    if (z === undefined) { zurueck(); return; }
    if (!z) return;
    modell.nimmZurueck(z);
    ansicht.zeichneCursor();
    geaendert();
  }

  // The input method replaced its text (a dead key's accent by the letter, say).
  function ersetzeKomposition(text) {
    while (zustand.kompFelder.length) nimmZurueck();
    tippeAlle(text);
  }

  eingabe.addEventListener('compositionstart', () => {
    zustand.komposition = '';
    zustand.kompFelder = [];
    ansicht.platziereEingabe();
  });

  eingabe.addEventListener('compositionend', () => {
    const alt = zustand.komposition;
    if (alt !== null) {
      const text = ohneLeer(eingabe.value);
      if (text !== alt) {
        if (text.indexOf(alt) === 0) tippeAlle(text.slice(alt.length));
        else ersetzeKomposition(text);
      }
    }
    zustand.komposition = null;
    zustand.kompFelder = [];
    setzeEingabe();
  });

  eingabe.addEventListener('input', (e) => {
    const v = eingabe.value;
    if (zustand.komposition !== null || e.isComposing) {
      const text = ohneLeer(v);
      const alt = zustand.komposition || '';
      if (text.indexOf(alt) === 0) {
        tippeAlle(text.slice(alt.length));
      } else if (alt.indexOf(text) === 0) {
        for (let k = Array.from(text).length; k < Array.from(alt).length; k++) nimmZurueck();
      } else {
        ersetzeKomposition(text);
      }
      zustand.komposition = text;
      return;
    }
    if (v === LEER) return;
    if (v === '') zurueck(); else tippeAlle(ohneLeer(v));
    setzeEingabe();
  });

  eingabe.addEventListener('focus', () => ansicht.zeigeFokus(true));
  eingabe.addEventListener('blur', () => ansicht.zeigeFokus(false));

  // Keeps the focus in the hidden input while cells are clicked.
  ansicht.gitter.addEventListener('mousedown', (e) => {
    if (document.activeElement === eingabe) e.preventDefault();
  });

  for (const liste of ansicht.listen) {
    if (!liste) continue;
    liste.addEventListener('pointerdown', () => { zustand.zeigerInListe = true; });
    liste.addEventListener('mousedown', () => { zustand.zeigerInListe = true; });
    liste.addEventListener('keydown', (e) => {
      zustand.zeigerInListe = false;
      if (e.key === 'Enter') { e.preventDefault(); fokus(); }
    });
    liste.addEventListener('change', () => {
      const w = ansicht.wortVon(liste.options[liste.selectedIndex]);
      if (!w) return;
      waehleWort(w);
      if (zustand.zeigerInListe) fokus();
      zustand.zeigerInListe = false;
    });
    // A click on the clue already chosen fires no change; the grid takes the keys.
    liste.addEventListener('click', () => { if (zustand.zeigerInListe) fokus(); });
  }

  // The lists shown: a click chooses the clue's word and returns to the grid; with
  // the keyboard the arrows go through the clues, Enter returns to the grid.
  for (const ol of ansicht.fragenListen) {
    if (!ol) continue;
    ol.addEventListener('mousedown', (e) => e.preventDefault());
    ol.addEventListener('click', (e) => {
      const li = e.target.closest ? e.target.closest('li') : null;
      const w = li ? ansicht.wortVonEintrag(li) : null;
      if (!w) return;
      waehleWort(w);
      fokus();
    });
    ol.addEventListener('keydown', (e) => {
      const eintraege = Array.from(ol.children);
      const jetzt = ol.querySelector('li.gewaehlt');
      let i = jetzt ? eintraege.indexOf(jetzt) : -1;
      switch (e.key) {
        case 'ArrowDown': case 'Down': i = Math.min(eintraege.length - 1, i + 1); break;
        case 'ArrowUp': case 'Up': i = Math.max(0, i - 1); break;
        case 'Home': i = 0; break;
        case 'End': i = eintraege.length - 1; break;
        case 'Enter': case ' ':
          e.preventDefault();
          if (i < 0 && eintraege.length) waehleWort(ansicht.wortVonEintrag(eintraege[0]));
          fokus();
          return;
        default: return;
      }
      e.preventDefault();
      const w = eintraege[i] ? ansicht.wortVonEintrag(eintraege[i]) : null;
      if (w) waehleWort(w);
    });
  }

  // A click on the clue bar leaves the keys with the grid; with the page's own
  // keyboard a tap there goes on to the next word.
  const balken = document.getElementById('aktuell');
  if (balken) {
    balken.addEventListener('mousedown', (e) => { if (document.activeElement === eingabe) e.preventDefault(); });
    balken.addEventListener('click', () => {
      if (document.getElementById('tastatur')) naechstesWort(1);
      fokus();
    });
  }

  // On touch screens the page's own keyboard, QWERTZ with the umlauts and ß and the
  // other letters that the solution holds; keys for the next and previous word and
  // the direction, the system keyboard one key away. It stands with the message and
  // the buttons at the bottom of the window (at the right side when the window is
  // wide and low), so that they are never hidden behind it.
  const REIHEN = ['QWERTZUIOPÜ', 'ASDFGHJKLÖÄ', 'YXCVBNMß'];
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    const dock = document.createElement('div');
    dock.id = 'dock';
    const tastatur = document.createElement('div');
    tastatur.id = 'tastatur';
    tastatur.setAttribute('role', 'group');
    tastatur.setAttribute('aria-label', 'Bildschirmtastatur');
    let reihe = null;
    const neueReihe = (art) => {
      reihe = document.createElement('div');
      reihe.className = 'reihe' + (art ? ' ' + art : '');
      tastatur.appendChild(reihe);
    };
    const taste = (text, label, tun, art) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      if (label) b.setAttribute('aria-label', label);
      if (art) b.className = art;
      b.addEventListener('pointerdown', (e) => e.preventDefault());
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', tun);
      reihe.appendChild(b);
      return b;
    };
    const buchstabe = (ch) => taste(ch, '', () => { tippe(ch); setzeEingabe(); });
    const alle = new Set(REIHEN.join(''));
    const weitere = modell.zeichen().filter((c) => !alle.has(c));
    REIHEN.forEach((r, i) => {
      neueReihe();
      for (const ch of r) buchstabe(ch);
      if (i === REIHEN.length - 1) taste('⌫', 'Rücktaste', () => { zurueck(); setzeEingabe(); }, 'breit');
    });
    if (weitere.length) {
      neueReihe('weitere');
      for (const ch of weitere) buchstabe(ch);
    }
    neueReihe();
    taste('◀', 'Voriges Wort', () => naechstesWort(-1));
    taste('⇄', 'Richtung wechseln', wechsle);
    taste('Wort ▶', 'Nächstes Wort', () => naechstesWort(1), 'breit');
    const system = taste('⌨', 'Systemtastatur', () => {
      const an = eingabe.inputMode === 'none';
      eingabe.inputMode = an ? 'text' : 'none';
      system.setAttribute('aria-pressed', an ? 'true' : 'false');
      eingabe.blur();
      fokus();
    });
    system.setAttribute('aria-pressed', 'false');
    eingabe.inputMode = 'none';
    for (const id of ['meldung', 'knoepfe']) {
      const e = document.getElementById(id);
      if (e) dock.appendChild(e);
    }
    dock.appendChild(tastatur);
    document.body.appendChild(dock);
    document.body.classList.add('mitTastatur');
    // The page leaves room for the dock, as high or as wide as it is now.
    const platz = () => {
      const r = dock.getBoundingClientRect();
      document.documentElement.style.setProperty('--dock-hoehe', Math.ceil(r.height) + 'px');
    };
    if (window.ResizeObserver) new ResizeObserver(platz).observe(dock);
    platz();
  }

  function knopf(id, tun) {
    const b = document.getElementById(id);
    if (b) b.addEventListener('click', tun);
  }
  knopf('buchstabePruefen', () => { buchstabePruefen(); fokus(); });
  knopf('buchstabeAufdecken', () => { buchstabeAufdecken(); fokus(); });
  knopf('wortLeeren', () => { wortLeeren(); fokus(); });
  // The zoom is kept with the puzzle.
  const zoomSchluessel = speicher.schluessel + '-zoom';
  function zoome(schritt) {
    const stufe = ansicht.zoome(schritt);
    try { window.localStorage.setItem(zoomSchluessel, String(stufe)); } catch (e) { /* unavailable */ }
  }
  knopf('kleiner', () => zoome(-1));
  knopf('groesser', () => zoome(1));
  knopf('fertigZu', () => { ansicht.zeigeFertig(''); fokus(); });
  knopf('wortPruefen', () => {
    const w = modell.aktuellesWort();
    if (w) pruefe(w.felder, false); else ansicht.melde('info', 'Bitte zuerst ein Wort auswählen.');
    fokus();
  });
  knopf('raetselPruefen', () => {
    ansicht.frage('Soll das ganze Rätsel geprüft werden? Falsche Buchstaben werden dabei rot markiert.', 'Prüfen',
      () => pruefe(modell.zellen, true));
  });
  knopf('wortAufdecken', () => {
    const w = modell.aktuellesWort();
    if (w) decke(w.felder); else ansicht.melde('info', 'Bitte zuerst ein Wort auswählen.');
    fokus();
  });
  knopf('raetselAufdecken', () => {
    ansicht.frage('Soll die ganze Lösung aufgedeckt werden?', 'Aufdecken', () => decke(modell.zellen));
  });
  knopf('raetselLeeren', () => {
    ansicht.frage('Sollen alle Eingaben gelöscht werden? Das lässt sich nicht rückgängig machen.', 'Leeren', leere);
  });

  // ---- Start: the stored progress, then the first word ----

  ansicht.richteEin();
  try { ansicht.zoome(Number(window.localStorage.getItem(zoomSchluessel)) || 0); } catch (e) { /* none */ }
  speicher.lade();
  // The stored progress drawn; solved, it says so.
  function zeigeGeladen() {
    ansicht.zeichneZellen();
    ansicht.zeigeStand();
    const s = modell.zaehle(modell.zellen);
    zustand.warVoll = s.leer === 0;
    const geloest = modell.zellen.length > 0 && s.leer === 0 && s.falsch === 0;
    if (geloest && !zustand.geloest) {
      setzeGeloest(true, fertigText(s));
      ansicht.melde('ok', fertigText(s));
    } else if (!geloest && zustand.geloest) {
      setzeGeloest(false);
      ansicht.melde('', '');
    }
  }
  zeigeGeladen();

  // The same puzzle open in another tab or window stored its progress: this page
  // takes it, so that the solver goes on from there and neither page undoes what was
  // typed in the other.
  window.addEventListener('storage', (e) => {
    if (e.key !== speicher.schluessel) return;
    if (e.newValue === null) modell.leere(); else speicher.lade();
    zeigeGeladen();
    ansicht.zeichneCursor();
    meldeAenderung();
  });

  if (modell.woerter.length) waehleWort(modell.woerter[0]);
  else if (modell.zellen.length) waehle(modell.zellen[0], WAAG);
  try { eingabe.focus({ preventScroll: true }); } catch (e) { /* ignore */ }
  setzeEingabe(true);

  // ---- The page's script interface ----

  // For scripts added after the page, as the program adds one for the puzzle maker's
  // marks; besides it the event 'raetselaenderung' on the document, and mark(x, y)
  // puts the cursor on a cell as a click does.
  //   zelle(x, y)     the letter cell as { x, y, loesung, wert, auf, vorgabe, pruefung }
  //                   (a copy), or null
  //   zellen()        every letter cell so, in row order
  //   vorgeben(felder) the cells [[x, y], ...] show their solution as given letters:
  //                   revealed, kept when the puzzle is cleared, and a letter other than
  //                   the given one typed there goes on into the next cell of the word
  //   beschrifte(x, y, text) text put after the cell's label for screen readers
  //   geloest()       whether the grid is shown as solved
  const kopie = (z) => z && {
    x: z.x, y: z.y, loesung: z.loesung, wert: z.wert, auf: z.auf, vorgabe: z.vorgabe, pruefung: z.pruefung
  };
  window.Raetsel = Object.freeze({
    version: 1,
    zelle: (x, y) => kopie(modell.zelle(x, y)),
    zellen: () => modell.zellen.map(kopie),
    vorgeben(felder) {
      const zellen = [];
      for (const p of Array.isArray(felder) ? felder : []) {
        const z = Array.isArray(p) ? modell.zelle(p[0], p[1]) : null;
        if (z) zellen.push(z);
      }
      if (modell.vorgeben(zellen)) geaendert();
    },
    beschrifte(x, y, text) {
      const z = modell.zelle(x, y);
      if (z) ansicht.beschrifte(z, String(text));
    },
    geloest: () => zustand.geloest
  });

  // ---- The functions that the cells call ----

  return {
    // A click: on the cursor's cell it turns to the crossing word, elsewhere the
    // cursor goes there and keeps its direction if it can.
    mark(x, y) {
      const z = modell.zelle(x, y);
      if (!z) return;
      if (z === modell.cursor.zelle) wechsle(); else waehle(z, modell.cursor.richtung);
      fokus();
    },
    highlight(x, y) { ansicht.zeigeUeber(modell.zelle(x, y)); },
    unhighlight(x, y) { ansicht.verlasse(modell.zelle(x, y)); }
  };
