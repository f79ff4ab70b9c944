#!/usr/bin/env node
// Writes the id-based Qt string tables and the key list from strings.tsv (the one place to edit texts).
// Usage: node tools/strings/make-translations.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const rows = readFileSync(join(here, 'strings.tsv'), 'utf8')
  .split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#'))
  .map((line, i) => {
    const cols = line.split('\t');
    if (cols.length !== 5) throw new Error(`strings.tsv row ${i + 1}: expected 5 columns, got ${cols.length}`);
    const [key, args, usedIn, en, de] = cols;
    return { key, args: Number(args), usedIn, en, de };
  });

const seen = new Set();
for (const r of rows) {
  if (seen.has(r.key)) throw new Error(`duplicate key ${r.key}`);
  seen.add(r.key);
  for (const [lang, text] of [['en', r.en], ['de', r.de]]) {
    for (const m of text.matchAll(/%(\d+)/g)) {
      if (Number(m[1]) < 1 || Number(m[1]) > r.args)
        throw new Error(`${r.key} (${lang}) uses %${m[1]} but takes ${r.args} argument(s)`);
    }
    if (/%[@a-zA-Z]/.test(text)) throw new Error(`${r.key} (${lang}) holds a printf placeholder`);
  }
}

const xml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

function table(lang) {
  const out = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>', `<TS version="2.1" language="${lang === 'en' ? 'en_US' : 'de_DE'}" sourcelanguage="en_US">`, '<context>', '    <name></name>'];
  for (const r of rows) {
    out.push(`    <message id="${xml(r.key)}">`);
    out.push(`        <source>${xml(r.en)}</source>`);
    out.push(`        <translation>${xml(lang === 'en' ? r.en : r.de)}</translation>`);
    out.push('    </message>');
  }
  out.push('</context>', '</TS>', '');
  return out.join('\n');
}

writeFileSync(join(root, 'resources', 'translations', 'velquorin_en.ts'), table('en'));
writeFileSync(join(root, 'resources', 'translations', 'velquorin_de.ts'), table('de'));

const list = ['# Every localisation key, the number of arguments it is filled with (%1..%n, in the given order), and where it is used.',
  '# Generated from tools/strings/strings.tsv; do not edit.', '# key\targuments\tused in (section numbers)'];
for (const r of rows) list.push(`${r.key}\t${r.args}\t${r.usedIn}`);
writeFileSync(join(root, 'tools', 'localization-keys.txt'), list.join('\n') + '\n');
console.log(`${rows.length} keys written`);
