#!/usr/bin/env node
// Generates resources/Abundances.txt, the isotope file that Vellorin loads at start-up.
//
// Sources
// - Atomic masses: the 2020 Atomic Mass Evaluation, file mass.mas20, kept in this repository as
//   tools/data/mass.mas20.txt (see tools/data/README.md):
//     W.J. Huang, M. Wang, F.G. Kondev, G. Audi, S. Naimi, "The Ame2020 atomic mass evaluation (I)",
//     Chinese Physics C 45, 030002 (2021);
//     M. Wang, W.J. Huang, F.G. Kondev, G. Audi, S. Naimi, "The Ame2020 atomic mass evaluation (II)",
//     Chinese Physics C 45, 030003 (2021).
// - Natural isotopic compositions: the npm package chemical-elements, version 2.3.3 (MIT licence,
//   Copyright (c) 2017 cheminfo, author Luc Patiny), export `elementsAndIsotopes`, field
//   `abundance` of each isotope (a mole fraction, absent for a nuclide without a natural
//   composition). The package's shipped files do not name their source; its upstream repository
//   (cheminfo/mass-tools) builds that data from NIST's "Atomic Weights and Isotopic Compositions for
//   All Elements" listing, whose isotopic compositions are the IUPAC 2013 values.
//
// Output: one record per nuclide with Z >= 1 whose AME2020 atomic mass is experimental (no "#"),
// ordered by Z, then A. Each record holds five TAB-separated fields: element symbol (as the mass
// table writes it), Z, A, atomic mass in u, natural abundance as a mole fraction (0 when the
// nuclide has none). Records are separated by CR alone; the last record has no CR after it.
// The mass keeps exactly the digits of the table: " 55 934935.537" (integer part, micro-u part)
// becomes "55.934935537" by moving text around, never through a binary double. The abundance is
// written as a plain decimal without exponent.
//
// The mass table lists ground states only. The natural tantalum-180 is the long-lived isomer
// 180mTa; its abundance goes with the ground-state mass of 180Ta (the isomer lies 77 keV higher).
//
// Usage: node make_abundances.mjs [mass.mas20.txt] [output file]
//   The mass table defaults to data/mass.mas20.txt beside this script; without an output file the
//   records go to standard output. A summary goes to standard error. `make abundances` in the
//   repository root installs the package and rewrites resources/Abundances.txt.
//
// Only language features and Node APIs that Node 18 (Debian 12's nodejs) already has are used.

import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const PACKAGE_NAME = 'chemical-elements';
const PACKAGE_VERSION = '2.3.3';
const EXPECTED_RECORDS = 2549;

const require = createRequire(import.meta.url);
const scriptDir = dirname(fileURLToPath(import.meta.url));
const DEFAULT_MASS_TABLE = resolve(scriptDir, 'data', 'mass.mas20.txt');

function fail(message) {
  process.stderr.write(`make_abundances: ${message}\n`);
  process.exit(1);
}

// ---------------------------------------------------------------------------------------------
// The mass table.
//
// Fortran format of a nuclide line (from the file's header):
//   a1,i3,i5,i5,i5,1x,a3,a4,1x,f14.6,f12.6,f13.5,1x,f10.5,1x,a2,f13.5,f11.5,1x,i3,1x,f13.6,f12.6
//   cc NZ  N  Z  A    el  o     mass  unc binding unc      B  beta  unc    atomic_mass   unc
// Column 0 is the Fortran carriage-control character (" ", "0" or "1"); it is skipped.
// 0-based [start, end) character ranges of the fields used here:
const COL = {
  nMinusZ: [1, 4],
  n: [4, 9],
  z: [9, 14],
  a: [14, 19],
  element: [20, 23],
  massInteger: [106, 109], // i3: whole atomic mass units
  massMicro: [110, 123], // f13.6: the rest, in micro-u, with "#" instead of "." when estimated
};

function field(line, [start, end]) {
  return line.slice(start, end).trim();
}

function parseInteger(text, what, lineNumber) {
  if (!/^-?\d+$/.test(text)) fail(`line ${lineNumber}: ${what} "${text}" is not an integer`);
  return Number.parseInt(text, 10);
}

function readMassTable(path) {
  let content;
  try {
    content = readFileSync(path, 'latin1');
  } catch (error) {
    fail(`cannot read the mass table: ${error.message}`);
  }
  const lines = content.split(/\r?\n/);
  const headerEnd = lines.findIndex((line) => line.includes('(micro-u)'));
  if (headerEnd < 0) fail(`${path}: no column header ending in "(micro-u)" found`);

  const nuclides = [];
  for (let i = headerEnd + 1; i < lines.length; i++) {
    const line = lines[i];
    const lineNumber = i + 1;
    if (line.trim() === '') continue;

    const nMinusZ = parseInteger(field(line, COL.nMinusZ), 'N-Z', lineNumber);
    const n = parseInteger(field(line, COL.n), 'N', lineNumber);
    const z = parseInteger(field(line, COL.z), 'Z', lineNumber);
    const a = parseInteger(field(line, COL.a), 'A', lineNumber);
    const element = field(line, COL.element);
    if (n + z !== a || n - z !== nMinusZ) {
      fail(`line ${lineNumber}: N=${n}, Z=${z}, A=${a}, N-Z=${nMinusZ} do not agree`);
    }
    if (!(z === 0 ? element === 'n' : /^[A-Z][a-z]{0,2}$/.test(element))) {
      fail(`line ${lineNumber}: element symbol "${element}" is not a symbol`);
    }

    const massInteger = field(line, COL.massInteger);
    const massMicro = field(line, COL.massMicro);
    if (!/^\d+$/.test(massInteger)) {
      fail(`line ${lineNumber}: atomic mass integer part "${massInteger}" is not a number`);
    }
    // The micro-u part always has six digits before its decimal point (or the "#").
    const micro = /^(\d{6})([.#])(\d*)$/.exec(massMicro);
    if (!micro) fail(`line ${lineNumber}: atomic mass micro-u part "${massMicro}" is not readable`);
    const experimental = micro[2] === '.';

    nuclides.push({
      z,
      a,
      element,
      experimental,
      // Text only: whole units, ".", then the micro-u digits without their decimal point.
      mass: experimental ? `${Number.parseInt(massInteger, 10)}.${micro[1]}${micro[3]}` : null,
      lineNumber,
    });
  }
  return nuclides;
}

// ---------------------------------------------------------------------------------------------
// The natural compositions.

function loadPackage() {
  let meta;
  let data;
  try {
    meta = require(`${PACKAGE_NAME}/package.json`);
    data = require(PACKAGE_NAME);
  } catch (error) {
    fail(`cannot load the package ${PACKAGE_NAME} (run "npm ci" in tools/ first): ${error.message}`);
  }
  if (meta.version !== PACKAGE_VERSION) {
    fail(`${PACKAGE_NAME} ${meta.version} is installed, this script is written for ${PACKAGE_VERSION}`);
  }
  if (!Array.isArray(data.elementsAndIsotopes)) {
    fail(`${PACKAGE_NAME} has no array elementsAndIsotopes`);
  }
  return data.elementsAndIsotopes;
}

// Writes a finite non-negative number as a plain decimal. JavaScript's shortest round-trip text
// gives back the digits of the package's own literal; only an exponent form is expanded, by text.
function plainDecimal(value) {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) {
    fail(`abundance ${value} is not a finite non-negative number`);
  }
  const text = String(value);
  const exp = /^(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(text);
  if (!exp) return text;
  const digits = exp[1] + (exp[2] ?? '');
  const pointAt = 1 + Number.parseInt(exp[3], 10); // position of the decimal point in `digits`
  if (pointAt <= 0) return `0.${'0'.repeat(-pointAt)}${digits}`;
  if (pointAt >= digits.length) return digits + '0'.repeat(pointAt - digits.length);
  return `${digits.slice(0, pointAt)}.${digits.slice(pointAt)}`;
}

// ---------------------------------------------------------------------------------------------

function main() {
  const massPath = resolve(process.argv[2] ?? DEFAULT_MASS_TABLE);
  const outputPath = process.argv[3];

  const table = readMassTable(massPath);
  const elements = loadPackage();

  // Experimental masses with Z >= 1, keyed by Z and A.
  const byKey = new Map();
  const symbolOfZ = new Map();
  for (const nuclide of table) {
    if (nuclide.z < 1) continue;
    const known = symbolOfZ.get(nuclide.z);
    if (known !== undefined && known !== nuclide.element) {
      fail(`line ${nuclide.lineNumber}: Z=${nuclide.z} is "${nuclide.element}" here, "${known}" before`);
    }
    symbolOfZ.set(nuclide.z, nuclide.element);
    if (!nuclide.experimental) continue;
    const key = `${nuclide.z}-${nuclide.a}`;
    if (byKey.has(key)) fail(`line ${nuclide.lineNumber}: Z=${nuclide.z}, A=${nuclide.a} listed twice`);
    byKey.set(key, { ...nuclide, abundance: '0' });
  }

  // Attach the natural compositions.
  const notes = [];
  let withAbundance = 0;
  for (const element of elements) {
    const z = element.number;
    const natural = element.isotopes.filter((isotope) => isotope.abundance !== undefined);
    const tableSymbol = symbolOfZ.get(z);
    if (tableSymbol !== element.symbol) {
      const message = `Z=${z}: symbol "${element.symbol}" in ${PACKAGE_NAME}, "${tableSymbol}" in the mass table`;
      if (natural.length > 0) fail(message);
      notes.push(message);
    }
    if (natural.length === 0) continue;

    let sum = 0;
    for (const isotope of natural) {
      const nuclide = byKey.get(`${z}-${isotope.nominal}`);
      if (!nuclide) {
        fail(`${element.symbol}-${isotope.nominal} has a natural abundance but no experimental mass`);
      }
      if (!(isotope.abundance > 0 && isotope.abundance <= 1)) {
        fail(`${element.symbol}-${isotope.nominal}: abundance ${isotope.abundance} is not a fraction`);
      }
      nuclide.abundance = plainDecimal(isotope.abundance);
      sum += isotope.abundance;
      withAbundance++;
    }
    if (Math.abs(sum - 1) > 1e-3) {
      fail(`${element.symbol}: natural abundances add up to ${sum}, not 1`);
    }
  }

  const records = [...byKey.values()].sort((p, q) => p.z - q.z || p.a - q.a);
  if (records.length !== EXPECTED_RECORDS) {
    fail(`${records.length} nuclides with an experimental mass, expected ${EXPECTED_RECORDS}`);
  }
  const text = records
    .map((r) => [r.element, r.z, r.a, r.mass, r.abundance].join('\t'))
    .join('\r');

  if (outputPath) writeFileSync(outputPath, text, 'latin1');
  else process.stdout.write(text);

  for (const note of notes) process.stderr.write(`note: ${note}\n`);
  process.stderr.write(
    `${records.length} nuclides written, ${withAbundance} with a natural abundance ` +
      `(${PACKAGE_NAME} ${PACKAGE_VERSION}, ${table.length} nuclide lines in the mass table)\n`,
  );
}

main();
