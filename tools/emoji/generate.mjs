// Generates src/online/match/EmojiAliasesTable.cpp: the chat shortcut table, alias to emoji.
// Run at development time (`npm install && npm run generate` in this folder) and commit the result.
//
// aliases.txt lists every alias, in replacement order (longest first, then plain string order).
// A shortcode's emoji comes from gemoji, or from emoji-datasource where gemoji gives a joined
// (ZWJ) sequence or lacks the name; the few names that neither knows, or whose emoji another
// name of the table already takes, are fixed below. The checks at the end keep the table's shape.
import { gemoji } from 'gemoji';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = path.join(here, '../../src/online/match/EmojiAliasesTable.cpp');
const cp = (...points) => String.fromCodePoint(...points);

const emoticons = {
  ':-)': cp(0x1f603), ';-)': cp(0x1f609), ':(': cp(0x1f61e), ':)': cp(0x1f603), ':D': cp(0x1f606),
  ':P': cp(0x1f61c), ':o': cp(0x1f62e), ';)': cp(0x1f609), '<3': cp(0x2764),
};

const fixed = {
  // Not in either data set.
  wink2: cp(0x1f61c), dissapointed: cp(0x1f61e), 'city-night': cp(0x1f303), blossum: cp(0x1f33c),
  goofy: cp(0x1f92a), nerd: cp(0x1f913),
  // The data sets give these the emoji of another alias of the table; each emoji stays with one name.
  moon: cp(0x1f319), hand: cp(0x1f590), feet: cp(0x1f463), satisfied: cp(0x1f642), email: cp(0x2709),
  // Text-default characters that keep the emoji variation selector.
  sunny: cp(0x2600, 0xfe0f), star: cp(0x2b50, 0xfe0f), v: cp(0x270c, 0xfe0f),
};

// Aliases that share one emoji; every other emoji belongs to one alias.
const shared = [
  [':smiley:', ':-)', ':)'], [':wink:', ';-)', ';)'], [':disappointed:', ':dissapointed:', ':('],
  [':laughing:', ':D'], [':wink2:', ':P'], [':open_mouth:', ':o'], [':heart:', '<3'],
  [':thumbsup:', ':+1:'], [':thumbsdown:', ':-1:'], [':hankey:', ':poop:', ':shit:'],
];

const fromGemoji = new Map();
for (const e of gemoji) for (const n of e.names) fromGemoji.set(n, e.emoji);
const datasource = JSON.parse(fs.readFileSync(path.join(here, 'node_modules/emoji-datasource/emoji.json'), 'utf8'));
const fromDatasource = new Map();
for (const e of datasource)
  for (const n of e.short_names) fromDatasource.set(n, cp(...e.unified.split('-').map((h) => parseInt(h, 16))));

const ZWJ = '\u200d';
const withoutVariationSelector = (s) => s.replace(/\uFE0F/g, '');

function emojiOf(alias) {
  if (alias in emoticons) return emoticons[alias];
  if (!/^:[a-z0-9_+\-]+:$/.test(alias)) throw new Error(`not a shortcode: ${alias}`);
  const name = alias.slice(1, -1);
  if (name in fixed) return fixed[name];
  let e = fromGemoji.get(name);
  if (e === undefined || e.includes(ZWJ)) e = fromDatasource.get(name);
  if (e === undefined) throw new Error(`no emoji for ${alias}`);
  return withoutVariationSelector(e);
}

const aliases = fs.readFileSync(path.join(here, 'aliases.txt'), 'utf8').split('\n').filter((l) => l !== '');
const pairs = aliases.map((a) => [a, emojiOf(a)]);

// ---- checks ----
const fail = (why) => {
  throw new Error(why);
};
if (pairs.length !== 845) fail(`845 aliases expected, got ${pairs.length}`);
if (new Set(aliases).size !== aliases.length) fail('an alias occurs twice');

const scalarCompare = (a, b) => {
  const x = [...a].map((c) => c.codePointAt(0));
  const y = [...b].map((c) => c.codePointAt(0));
  for (let i = 0; i < Math.min(x.length, y.length); ++i) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
};
const graphemes = (s) => [...new Intl.Segmenter('en', { granularity: 'grapheme' }).segment(s)].length;
const sorted = [...aliases].sort((a, b) => graphemes(b) - graphemes(a) || scalarCompare(a, b));
sorted.forEach((a, i) => {
  if (a !== aliases[i]) fail(`aliases.txt is not in replacement order at line ${i + 1}: ${a}`);
});

const points = (s) => [...s].map((c) => c.codePointAt(0));
const isRegional = (p) => p >= 0x1f1e6 && p <= 0x1f1ff;
const counts = { single: 0, variation: 0, keycap: 0, flag: 0 };
for (const [alias, e] of pairs) {
  const p = points(e);
  if (e.includes(ZWJ) || p.some((x) => x >= 0x1f3fb && x <= 0x1f3ff)) fail(`joined or toned emoji for ${alias}`);
  if (p.length === 1) ++counts.single;
  else if (p.length === 2 && p[1] === 0xfe0f) ++counts.variation;
  else if (p.length === 2 && p[1] === 0x20e3) ++counts.keycap;
  else if (p.length === 2 && isRegional(p[0]) && isRegional(p[1])) ++counts.flag;
  else fail(`unexpected emoji form for ${alias}: ${p.map((x) => x.toString(16))}`);
}
const expected = { single: 821, variation: 3, keycap: 11, flag: 10 };
for (const k of Object.keys(expected))
  if (counts[k] !== expected[k]) fail(`${k}: ${expected[k]} expected, got ${counts[k]}`);

const byEmoji = new Map();
for (const [alias, e] of pairs) byEmoji.set(e, [...(byEmoji.get(e) ?? []), alias]);
const groups = [...byEmoji.values()].filter((g) => g.length > 1).map((g) => [...g].sort().join(' '));
const want = shared.map((g) => [...g].sort().join(' '));
if (groups.sort().join('\n') !== want.sort().join('\n')) fail(`shared emoji differ:\n${groups.join('\n')}`);

// ---- output ----
const escape = (s) =>
  [...s]
    .map((c) => {
      const p = c.codePointAt(0);
      if (p >= 0x20 && p < 0x7f && c !== '"' && c !== '\\') return c;
      return p > 0xffff ? `\\U${p.toString(16).toUpperCase().padStart(8, '0')}` : `\\u${p.toString(16).toUpperCase().padStart(4, '0')}`;
    })
    .join('');

let text = `// Generated by tools/emoji/generate.mjs from aliases.txt, gemoji and emoji-datasource. Do not edit.
#include "online/match/EmojiAliasesTable.h"

const std::array<EmojiAliasRow, ${pairs.length}> emojiAliasRows = {{
`;
for (const [alias, e] of pairs) text += `    {u"${escape(alias)}", u"${escape(e)}"},\n`;
text += '}};\n';
fs.writeFileSync(output, text);
console.log(`wrote ${pairs.length} pairs to ${path.relative(process.cwd(), output)}`);
