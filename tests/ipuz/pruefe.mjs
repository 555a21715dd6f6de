// Reads velmor-cli's ipuz files with @xwordly/xword-parser, a crossword parser not
// written for Velmor, and holds what it read to the run's report: the grid's size,
// every placed word's number at its first cell, its letters in the solution and its
// clue in the right list; blocks where no word is; a charset with every letter, ÄÖÜß
// included. Runs on the sample list (whole and trimmed), on a list of umlauts and on a
// list of multi-word answers with the puzzle maker's marks: circles where the report's
// Lösungswort cells are, the given letters as the cells' values, bars at the word breaks.
//   node pruefe.mjs VELMOR-CLI DATENORDNER
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parse } from "@xwordly/xword-parser";

const [cli, data] = process.argv.slice(2);
const dir = mkdtempSync(join(tmpdir(), "velmor-ipuz-"));
let passed = 0;
let failed = 0;

function check(ok, what) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.error("FEHLER: " + what);
  }
}

function run(name, source, extra) {
  const ipuzPath = join(dir, name + ".ipuz");
  const reportPath = join(dir, name + ".json");
  execFileSync(cli, [...extra, "--ipuz", ipuzPath, "--bericht", reportPath, source], {
    stdio: ["ignore", "ignore", "inherit"],
  });
  const text = readFileSync(ipuzPath, "utf8");
  const raw = JSON.parse(text);
  const report = JSON.parse(readFileSync(reportPath, "utf8"));
  const puzzle = parse(text, { filename: name + ".ipuz" });
  const grid = puzzle.grid;

  check(raw.version === "http://ipuz.org/v2", `${name}: version ${raw.version}`);
  check(raw.kind?.includes("http://ipuz.org/crossword#1"), `${name}: kind ${raw.kind}`);
  check(typeof puzzle.title === "string" && puzzle.title.length > 0, `${name}: title`);
  check(grid.width === report.breite && grid.height === report.hoehe,
        `${name}: ${grid.width} x ${grid.height} statt ${report.breite} x ${report.hoehe}`);
  check(grid.cells.length === grid.height && grid.cells.every((r) => r.length === grid.width),
        `${name}: Form des Gitters`);
  for (const letter of "ÄÖÜß") check(raw.charset.includes(letter), `${name}: charset ohne ${letter}`);

  const letters = grid.cells.map((row) => row.map(() => null));
  for (const w of report.platziert) {
    const across = w.richtung === "waagerecht";
    const x = w.spalte - 1;
    const y = w.zeile - 1;
    const first = grid.cells[y]?.[x];
    check(first?.number === w.nummer, `${name}: Nummer ${w.nummer} nicht am ersten Feld von ${w.wort}`);
    const list = across ? puzzle.clues.across : puzzle.clues.down;
    const clue = list.find((c) => c.number === w.nummer);
    check(clue?.text === w.beschreibung, `${name}: Hinweis ${w.nummer} ${w.richtung}`);
    [...w.wort].forEach((c, k) => {
      const cx = across ? x + k : x;
      const cy = across ? y : y + k;
      const cell = grid.cells[cy]?.[cx];
      check(cell && !cell.isBlack && cell.solution === c, `${name}: ${w.wort} Buchstabe ${k + 1}`);
      letters[cy][cx] = c;
    });
  }
  grid.cells.forEach((row, y) => row.forEach((cell, x) => {
    check(cell.isBlack === (letters[y][x] === null), `${name}: Block bei Spalte ${x + 1}, Zeile ${y + 1}`);
    if (!cell.isBlack) check(raw.charset.includes(cell.solution), `${name}: ${cell.solution} nicht im charset`);
  }));
  check(puzzle.clues.across.length + puzzle.clues.down.length === report.platziert.length,
        `${name}: Zahl der Hinweise`);
  return { grid, raw, report };
}

// The marks of a run as the report has them, read back from the file.
function checkMarks(name, { grid, raw, report }) {
  const circled = [];
  grid.cells.forEach((row, y) => row.forEach((cell, x) => {
    if (cell.isCircled) circled.push(`${x + 1},${y + 1}`);
  }));
  const felder = report.loesungswort?.felder ?? [];
  check(felder.length > 0, `${name}: kein Lösungswort im Bericht`);
  check(JSON.stringify(circled.sort()) === JSON.stringify(felder.map((f) => `${f.spalte},${f.zeile}`).sort()),
        `${name}: eingekreiste Felder ${circled} statt ${felder.map((f) => `${f.spalte},${f.zeile}`)}`);
  check(felder.map((f) => f.buchstabe).join("") === report.loesungswort?.wort, `${name}: Lösungswort`);
  for (const f of felder) {
    check(grid.cells[f.zeile - 1][f.spalte - 1].solution === f.buchstabe, `${name}: Kreis ${f.nummer}`);
  }
  check(typeof raw.notes === "string" && raw.notes.includes(`(${felder.length} Buchstaben)`),
        `${name}: notes ${raw.notes}`);
  const given = [];
  raw.puzzle.forEach((row, y) => row.forEach((cell, x) => {
    if (cell?.value !== undefined) given.push(`${x + 1},${y + 1},${cell.value}`);
  }));
  const vorgaben = (report.vorgaben ?? []).map((v) => `${v.spalte},${v.zeile},${v.buchstabe}`);
  check(vorgaben.length > 0 && JSON.stringify(given) === JSON.stringify(vorgaben),
        `${name}: Vorgaben ${given} statt ${vorgaben}`);
  // An answer with "teile" runs on through its word breaks (a bar would end it there in a
  // solving app) and its clue ends with the word lengths.
  let breaks = 0;
  for (const w of report.platziert.filter((p) => p.teile)) {
    const across = w.richtung === "waagerecht";
    const lengths = w.beschreibung.match(/\((\d+(?:(?:, |-)\d+)+)\)$/);
    check(lengths && lengths[1].split(/, |-/).map(Number).join() === w.teile.join(),
          `${name}: Wortlängen in „${w.beschreibung}“ statt ${w.teile}`);
    let k = 0;
    for (const len of w.teile.slice(0, -1)) {
      k += len;
      const x = w.spalte - 1 + (across ? k - 1 : 0);
      const y = w.zeile - 1 + (across ? 0 : k - 1);
      const barred = raw.puzzle[y][x]?.style?.barred ?? "";
      check(!barred.includes(across ? "R" : "B"), `${name}: Balken nach ${len} Buchstaben von ${w.wort}`);
      breaks++;
    }
  }
  check(breaks > 0, `${name}: keine Wortgrenze`);
}

try {
  const tiere = join(data, "tiere.txt");
  run("ganz", tiere, []);
  run("zugeschnitten", tiere, ["--zuschneiden"]);
  const umlaute = join(dir, "umlaute.txt");
  writeFileSync(umlaute, "Übergrößenänderung;Ä, Ö, Ü und ß\nÖl;Schmiert\nFuß;Körperteil\n");
  const { grid } = run("umlaute", umlaute, ["--versuche", "1", "--zuschneiden"]);
  const used = grid.cells.flat().map((c) => c.solution).join("");
  for (const letter of "ÄÖÜß") check(used.includes(letter), `umlaute: ${letter} nicht im Gitter`);
  const mehr = join(dir, "mehrwort.txt");
  writeFileSync(mehr, "Rotes Kreuz;Hilfsorganisation\nNew York;Stadt\nRoll-Kragen;Pulli\n" +
                      "Tiger;Raubkatze\nOtter;Wassertier\nEsel;Grautier\nKrokodil;Reptil\n");
  checkMarks("marken", run("marken", mehr, ["--versuche", "1", "--zuschneiden", "--mehrwort",
                                             "--loesungswort", "Gans", "--vorgabe", "anfang"]));
} finally {
  rmSync(dir, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
