// The online page's model: grid, words, cursor, checking, revealing and the stored
// progress, without a page.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const { ladeModell, speicher } = require('./online-modell.js');

const { WAAG, SENK, normalisiere, baueModell, hash, speicherSchluessel, baueSpeicher } = ladeModell();

// T O R
// . . U      TOR and FUß across, RUß down
// F U ß
const ZRB = [['T', 'empty', 'F'], ['O', 'empty', 'U'], ['R', 'U', 'ß']];
const WOERTER = [
  { x: 0, y: 0, richtung: 'waagerecht', laenge: 3, nummer: 1 },
  { x: 0, y: 2, richtung: 'waagerecht', laenge: 3, nummer: 3 },
  { x: 2, y: 0, richtung: 'senkrecht', laenge: 3, nummer: 2 },
];
const TOR = 0;
const FUSS = 1;
const RUSS = 2;

const neu = () => baueModell(3, 3, ZRB, WOERTER);
const ort = (z) => (z ? [z.x, z.y] : null);
const cursor = (m) => [ort(m.cursor.zelle), m.cursor.richtung];
const werte = (m) => m.zellen.map((z) => z.wert || '.').join('');
function tippe(m, text) {
  for (const ch of Array.from(text)) m.tippe(ch);
}

test('normalisiere: one character, upper case, ß kept and ẞ made ß', () => {
  const faelle = [
    ['a', 'A'], ['ä', 'Ä'], ['a\u0308', 'Ä'], ['ß', 'ß'], ['\u1e9e', 'ß'], ['7', '7'], ['-', '-'],
    ['\ufb01', '\ufb01'],  // ﬁ: its capital is two letters, so it stays
    ['', ''], ['ab', ''], [' ', ''], ['\u200b', ''], ['\n', ''], ['\u007f', ''], [undefined, ''],
  ];
  for (const [ein, aus] of faelle) assert.equal(normalisiere(ein), aus, JSON.stringify(ein));
});

describe('the puzzle built from the page data', () => {
  test('letter cells in row order, each with its words; blocked cells are none', () => {
    const m = neu();
    assert.deepEqual(m.zellen.map(ort), [[0, 0], [1, 0], [2, 0], [2, 1], [0, 2], [1, 2], [2, 2]]);
    assert.deepEqual(m.zellen.map((z) => z.loesung).join(''), 'TORUFUß');
    assert.deepEqual(m.zelle(2, 0).wort, [TOR, RUSS]);
    assert.deepEqual(m.zelle(2, 1).wort, [-1, RUSS]);
    for (const [x, y] of [[0, 1], [1, 1], [-1, 0], [3, 0], [0, 3]]) assert.equal(m.zelle(x, y), null);
    assert.deepEqual(m.woerter.map((w) => [w.nummer, w.r, w.felder.map(ort)]), [
      ['1', WAAG, [[0, 0], [1, 0], [2, 0]]],
      ['3', WAAG, [[0, 2], [1, 2], [2, 2]]],
      ['2', SENK, [[2, 0], [2, 1], [2, 2]]],
    ]);
  });

  test('words beyond the grid are cut at its edge or left out', () => {
    const m = baueModell(3, 3, ZRB, [
      { x: 1, y: 0, richtung: 'waagerecht', laenge: 5, nummer: 1 },
      { x: 5, y: 0, richtung: 'senkrecht', laenge: 2, nummer: 2 },
    ]);
    assert.deepEqual(m.woerter.map((w) => w.felder.map(ort)), [[[1, 0], [2, 0]]]);
  });

  test('allowed: letters and digits, and other characters of the solution', () => {
    const m = baueModell(1, 1, [['-']], [{ x: 0, y: 0, richtung: 'waagerecht', laenge: 1, nummer: 1 }]);
    for (const [b, ja] of [['Ä', true], ['9', true], ['-', true], ['^', false], ['', false]]) {
      assert.equal(m.erlaubt(b), ja, b);
    }
    assert.equal(neu().erlaubt('-'), false);
  });
});

describe('cursor and typing', () => {
  test('typing fills the word, then goes on to the next word with an empty cell', () => {
    const m = neu();
    m.waehleWort(m.woerter[TOR]);
    assert.deepEqual(cursor(m), [[0, 0], WAAG]);
    tippe(m, 'to');
    assert.deepEqual(cursor(m), [[2, 0], WAAG]);
    assert.deepEqual(ort(m.tippe('r')), [2, 0]);
    assert.equal(werte(m), 'TOR....');
    assert.deepEqual(cursor(m), [[0, 2], WAAG], 'on to FUß');
    // RUß's first cell is filled: it starts at its first empty cell.
    m.waehleWort(m.woerter[RUSS]);
    assert.deepEqual(cursor(m), [[2, 1], SENK]);
  });

  test('a character not allowed types nothing; a revealed letter stays, the cursor moves on', () => {
    const m = neu();
    m.waehleWort(m.woerter[TOR]);
    assert.equal(m.tippe('^'), null);
    assert.equal(m.tippe(' '), null);
    assert.deepEqual(cursor(m), [[0, 0], WAAG]);
    m.decke([m.zelle(1, 0)]);
    tippe(m, 'tx');
    assert.equal(werte(m), 'TO.....');
    assert.deepEqual(cursor(m), [[2, 0], WAAG]);
  });

  test('Backspace clears, or steps back and clears; Delete clears in place, not a revealed letter', () => {
    const m = neu();
    m.waehleWort(m.woerter[TOR]);
    tippe(m, 'to');
    assert.equal(m.zurueck(), true);  // on the empty R: back to O, cleared
    assert.deepEqual([werte(m), ort(m.cursor.zelle)], ['T......', [1, 0]]);
    m.zurueck();
    m.zurueck();
    assert.deepEqual([werte(m), ort(m.cursor.zelle)], ['.......', [0, 0]]);
    assert.equal(m.zurueck(), true, 'at the word start nothing more happens');
    m.decke([m.zelle(0, 0)]);
    assert.equal(m.entferne(), false);
    assert.equal(m.zurueck(), true);
    assert.equal(werte(m), 'T......');
    const leer = neu();
    assert.equal(leer.zurueck(), false, 'without a cursor');
    assert.equal(leer.entferne(), false);
  });

  test('arrow keys jump over blocked cells; at the edge only the direction turns', () => {
    const m = neu();
    m.waehle(m.zelle(0, 0), WAAG);
    assert.equal(m.bewege(0, 1), true);
    assert.deepEqual(cursor(m), [[0, 2], WAAG], 'F has no word down');
    assert.equal(m.bewege(0, 1), false);
    m.waehle(m.zelle(2, 0), SENK);
    assert.equal(m.bewege(1, 0), true);
    assert.deepEqual(cursor(m), [[2, 0], WAAG]);
    assert.equal(m.bewege(1, 0), false);
    m.waehle(m.zelle(2, 1), SENK);
    assert.equal(m.bewege(-1, 0), false, 'no word across here');
    assert.deepEqual(cursor(m), [[2, 1], SENK]);
  });

  test('next and previous word round the list; word ends; turning at a crossing', () => {
    const m = neu();
    assert.equal(m.naechstesWort(-1), true, 'without a cursor: the last word');
    assert.equal(m.aktuellesWort().index, RUSS);
    m.naechstesWort(1);
    assert.equal(m.aktuellesWort().index, TOR);
    m.naechstesWort(1);
    assert.equal(m.aktuellesWort().index, FUSS);
    m.wortRand(true);
    assert.deepEqual(cursor(m), [[2, 2], WAAG]);
    assert.equal(m.querWort().index, RUSS);
    assert.equal(m.wechsle(), true);
    assert.deepEqual([m.aktuellesWort().index, m.querWort().index], [RUSS, FUSS]);
    m.wortRand(false);
    assert.deepEqual(cursor(m), [[2, 0], SENK]);
    m.waehle(m.zelle(2, 1), SENK);
    assert.equal(m.wechsle(), false);
  });
});

describe('checking, revealing, clearing', () => {
  test('a check marks filled cells right or wrong and counts; a change drops the mark', () => {
    const m = neu();
    m.waehleWort(m.woerter[TOR]);
    tippe(m, 'tqr');
    const s = m.pruefe(m.woerter[TOR].felder);
    assert.deepEqual(s, { leer: 0, falsch: 1, richtig: 2, auf: 0 });
    assert.deepEqual(m.woerter[TOR].felder.map((z) => z.pruefung), ['richtig', 'falsch', 'richtig']);
    assert.deepEqual(m.pruefe(m.zellen), { leer: 4, falsch: 1, richtig: 2, auf: 0 });
    m.waehle(m.zelle(1, 0), WAAG);
    m.tippe('o');
    assert.equal(m.zelle(1, 0).pruefung, '');
    assert.equal(m.istVoll(m.woerter[TOR]), true);
    assert.equal(m.istVoll(m.woerter[RUSS]), false);
  });

  test('revealing shows the solution where it is not yet, marked as revealed', () => {
    const m = neu();
    m.waehleWort(m.woerter[FUSS]);
    tippe(m, 'fx');
    m.decke(m.woerter[FUSS].felder);
    assert.equal(werte(m), '....FUß');
    assert.deepEqual(m.woerter[FUSS].felder.map((z) => z.auf), [false, true, true]);
    assert.deepEqual(m.zaehle(m.zellen), { leer: 4, falsch: 0, richtig: 3, auf: 2 });
    m.leere();
    assert.equal(werte(m), '.......');
    assert.equal(m.zaehle(m.zellen).auf, 0);
  });

  test('clearing a word keeps revealed letters and those of full crossing words', () => {
    // [letters per cell in row order, revealed cells, letters left in RUß, cleared any]
    const faelle = [
      ['TORUFUß', [], 'R.ß', true],       // TOR and FUß full: only the U goes
      ['TO.UFUß', [], '..ß', true],       // TOR not full
      ['TOXU...', [[2, 2]], 'X.ß', true], // a wrong letter of the full TOR stays; ß revealed
      ['TOR....', [[2, 1], [2, 2]], 'RUß', false],
    ];
    for (const [buchstaben, auf, bleibt, geleert] of faelle) {
      const m = neu();
      m.stelleHer(Array.from(buchstaben).map((b) => (b === '.' ? '' : b)), []);
      m.decke(auf.map(([x, y]) => m.zelle(x, y)));
      assert.equal(m.leereWort(m.woerter[RUSS]), geleert, buchstaben);
      assert.equal(m.woerter[RUSS].felder.map((z) => z.wert || '.').join(''), bleibt, buchstaben);
    }
  });

  test('the progress: stored per cell in row order, restored normalised', () => {
    const m = neu();
    m.waehleWort(m.woerter[TOR]);
    tippe(m, 'to');
    m.decke([m.zelle(2, 2)]);
    m.tippe('x');
    m.pruefe(m.zellen);
    assert.deepEqual(m.stand(), {
      werte: ['T', 'O', 'X', '', '', '', 'ß'], auf: [0, 0, 0, 0, 0, 0, 1], pruefung: [2, 2, 1, 0, 0, 0, 2],
    });
    const n = neu();
    n.stelleHer(['t', 'ab', 7, '', 'f', null, 'ß'], [1, 0, 0, 1, 0, 0, 1]);
    assert.equal(werte(n), 'T...F.ß');
    assert.deepEqual(n.zellen.map((z) => z.auf), [true, false, false, false, false, false, true],
      'revealed only with a letter');
    n.stelleHer(['T'], undefined);
    assert.equal(werte(n), 'T......');
    // Check marks only on cells with a letter; unknown ones are none.
    n.stelleHer(['T', 'X', '', ''], [], [2, 1, 1, 7]);
    assert.deepEqual(n.zellen.map((z) => z.pruefung), ['richtig', 'falsch', '', '', '', '', '']);
  });
});

describe('given letters', () => {
  test('shown as revealed, kept when clearing; changed cells are reported', () => {
    const m = neu();
    m.waehle(m.zelle(1, 0), WAAG);
    m.tippe('o');  // the right letter, typed: it becomes a given one all the same
    assert.equal(m.vorgeben([m.zelle(0, 0), m.zelle(1, 0)]), true);
    assert.deepEqual(m.zellen.slice(0, 2).map((z) => [z.wert, z.auf, z.vorgabe]), [['T', true, true], ['O', true, true]]);
    assert.equal(m.vorgeben([m.zelle(0, 0)]), false, 'nothing new');
    m.decke([m.zelle(2, 2)]);
    m.leere();
    assert.equal(werte(m), 'TO.....');
    assert.deepEqual(m.zellen.map((z) => z.auf), [true, true, false, false, false, false, false]);
    m.waehle(m.zelle(1, 0), WAAG);
    assert.equal(m.entferne(), false);
    m.zurueck();
    assert.equal(werte(m), 'TO.....');
  });

  test('another letter typed on them goes on into the next cell, within the word', () => {
    const m = neu();
    m.vorgeben([m.zelle(0, 0), m.zelle(1, 0), m.zelle(2, 2)]);
    m.waehle(m.zelle(0, 0), WAAG);
    assert.deepEqual(ort(m.tippe('r')), [2, 0], 'over T and O into the R');
    assert.equal(werte(m), 'TOR...ß');
    assert.deepEqual(cursor(m), [[0, 2], WAAG], 'TOR is full: on to FUß');
    m.waehle(m.zelle(0, 0), WAAG);
    m.tippe('t');
    assert.deepEqual(cursor(m), [[1, 0], WAAG], 'its own letter moves on');
    // On the given last cell of a word the letter is taken there.
    m.waehle(m.zelle(0, 2), WAAG);
    tippe(m, 'fux');
    assert.equal(werte(m), 'TOR.FUß');
    assert.deepEqual(cursor(m), [[2, 1], SENK], 'on to RUß, not filled by the x');
  });
});

describe('the stored progress in the browser', () => {
  // FNV-1a: stored progress is found again only while the key stays the same.
  test('the key is FNV-1a of size, solution and clue entries', () => {
    for (const [text, h] of [['', '811c9dc5'], ['a', 'e40c292c'], ['foobar', 'bf9cf968']]) {
      assert.equal(hash(text), h, text);
    }
    assert.equal(speicherSchluessel(3, 3, ZRB, ['0a0TOR', '0a2FUß']),
      'velmor-raetsel-' + hash('3|3|T,empty,F|O,empty,U|R,U,ß|0a0TOR|0a2FUß'));
  });

  test('stored, read back, forgotten; other or broken entries are left unread', () => {
    const window = { localStorage: speicher() };
    const { baueModell: bm, baueSpeicher: bs } = ladeModell(window);
    const m = bm(3, 3, ZRB, WOERTER);
    const s = bs(m, 'k');
    m.waehleWort(m.woerter[TOR]);
    tippe(m, 'to');
    m.decke([m.zelle(0, 2)]);
    m.pruefe([m.zelle(1, 0)]);
    s.speichere();
    assert.deepEqual(JSON.parse(window.localStorage.getItem('k')),
      { v: 1, n: 7, w: ['T', 'O', '', '', 'F', '', ''], a: [0, 0, 0, 0, 1, 0, 0], p: [0, 2, 0, 0, 0, 0, 0] });
    const n = bm(3, 3, ZRB, WOERTER);
    bs(n, 'k').lade();
    assert.equal(werte(n), 'TO..F..');
    assert.equal(n.zelle(0, 2).auf, true);
    assert.equal(n.zelle(1, 0).pruefung, 'richtig');
    // As older pages stored it, without check marks.
    window.localStorage.setItem('k', '{"v":1,"n":7,"w":["T","","","","","",""],"a":[0,0,0,0,0,0,0]}');
    bs(n, 'k').lade();
    assert.deepEqual([werte(n), n.zelle(1, 0).pruefung], ['T......', '']);

    const gespeichert = window.localStorage.getItem('k');
    for (const falsch of ['{', 'null', '{"v":2,"n":7,"w":[]}', '{"v":1,"n":6,"w":[]}', '{"v":1,"n":7,"w":"T"}']) {
      window.localStorage.setItem('k', falsch);
      const o = bm(3, 3, ZRB, WOERTER);
      bs(o, 'k').lade();
      assert.equal(werte(o), '.......', falsch);
    }
    window.localStorage.setItem('k', gespeichert);
    s.vergiss();
    assert.equal(window.localStorage.getItem('k'), null);
  });

  test('a blocked storage: solving goes on without it', () => {
    const { baueModell: bm, baueSpeicher: bs } = ladeModell({ localStorage: speicher(true) });
    const m = bm(3, 3, ZRB, WOERTER);
    const s = bs(m, 'k');
    m.waehleWort(m.woerter[TOR]);
    m.tippe('t');
    assert.doesNotThrow(() => { s.speichere(); s.lade(); s.vergiss(); });
    assert.equal(werte(m), 'T......');
    const ohne = ladeModell({}).baueSpeicher(m, 'k');
    assert.doesNotThrow(() => { ohne.speichere(); ohne.lade(); ohne.vergiss(); });
  });
});
