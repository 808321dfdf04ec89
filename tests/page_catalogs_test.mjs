// The page's catalogs (web/l10n/*.ftl, one a language) read with the
// Fluent library's parser and held against the English one, the model of
// all: each has every message and attribute English has and nothing more,
// a placeholder only where English has it, a variant for every plural form
// its language has (the plural rules are the platform's, CLDR's), the
// glossary's terms, its name and its direction, and sheet names a
// spreadsheet takes. The same checks are then shown to find each fault on
// catalogs made broken here.
//   node page_catalogs_test.mjs L10N_DIR FLUENT_SYNTAX_DIR

import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [dir, syntaxDir] = process.argv.slice(2);
const { parse } = await import(pathToFileURL(join(syntaxDir, 'esm', 'index.js')).href);

const PLURAL_FORMS = new Set(['zero', 'one', 'two', 'few', 'many', 'other']);
// The functions a message may call: Fluent's own and the page's (l10n.js).
const FUNCTIONS = new Set(['NUMBER', 'DATETIME', 'PERCENT']);

// Every node under `node` (a Fluent syntax tree), depth first.
function* walk(node) {
  if (!node || typeof node !== 'object') return;
  yield node;
  for (const value of Object.values(node)) {
    if (Array.isArray(value)) for (const item of value) yield* walk(item);
    else if (value && typeof value === 'object' && value.type) yield* walk(value);
  }
}

// A catalog's entries: { problems, messages: Map(id -> { attributes: Set,
// variables: Set, selects: [{ variable, keys }], references: Set }),
// terms: Set }.
function read(text) {
  const problems = [];
  const messages = new Map();
  const terms = new Set();
  for (const entry of parse(text, {}).body) {
    if (entry.type === 'Junk') {
      problems.push(`cannot be read: ${entry.content.trim().split('\n')[0]}`);
    } else if (entry.type === 'Term') {
      terms.add(entry.id.name);
    } else if (entry.type === 'Message') {
      const variables = new Set();
      const references = new Set();
      const functions = new Set();
      const selects = [];
      for (const node of walk(entry)) {
        if (node.type === 'VariableReference') variables.add(node.id.name);
        if (node.type === 'MessageReference') references.add(node.id.name);
        if (node.type === 'FunctionReference') functions.add(node.id.name);
        if (node.type === 'SelectExpression' && node.selector.type === 'VariableReference') {
          selects.push({ variable: node.selector.id.name,
                         keys: node.variants.map((v) => (v.key.name ?? v.key.value)) });
        }
      }
      messages.set(entry.id.name, {
        attributes: new Set(entry.attributes.map((a) => a.id.name)), variables, references, functions,
        selects,
      });
    }
  }
  return { problems, messages, terms };
}

// What is wrong with catalog `text` of language `tag`, held against the
// English catalog `english` (as `read` gives it).
function problemsOf(tag, text, english) {
  const catalog = read(text);
  const problems = [...catalog.problems];
  const forms = new Intl.PluralRules(tag).resolvedOptions().pluralCategories;
  for (const [id, model] of english.messages) {
    const message = catalog.messages.get(id);
    if (!message) {
      problems.push(`${id}: missing`);
      continue;
    }
    for (const name of model.attributes) {
      if (!message.attributes.has(name)) problems.push(`${id}.${name}: missing`);
    }
    for (const name of message.attributes) {
      if (!model.attributes.has(name)) problems.push(`${id}.${name}: not in English`);
    }
    for (const variable of message.variables) {
      if (!model.variables.has(variable)) problems.push(`${id}: $${variable} is not in English`);
    }
    for (const name of message.functions) {
      if (!FUNCTIONS.has(name)) problems.push(`${id}: calls ${name}, which the page does not have`);
    }
    for (const reference of message.references) {
      if (!english.messages.has(reference)) problems.push(`${id}: refers to ${reference}, which is not a message`);
    }
    for (const { variable, keys } of message.selects) {
      const named = keys.filter((key) => typeof key === 'string' && !/^[0-9.]+$/.test(key));
      if (!named.every((key) => PLURAL_FORMS.has(key))) continue;  // not a count's select
      for (const form of forms) {
        if (!keys.includes(form)) problems.push(`${id}: $${variable} has no [${form}] form`);
      }
      for (const key of named) {
        if (!forms.includes(key)) problems.push(`${id}: $${variable}'s [${key}] is not a form of ${tag}`);
      }
    }
  }
  for (const id of catalog.messages.keys()) {
    if (!english.messages.has(id)) problems.push(`${id}: not in English`);
  }
  for (const term of english.terms) {
    if (!catalog.terms.has(term)) problems.push(`-${term}: the glossary lacks it`);
  }
  // A workbook's sheet is named at most 31 characters, none of : \ / ? * [ ],
  // and not between apostrophes: a spreadsheet refuses any other name.
  for (const id of ['sheet-report', 'sheet-about']) {
    const name = new RegExp(`^${id} = (.*)$`, 'm').exec(text);
    if (name && (name[1].length > 31 || /[:\\/?*[\]]/.test(name[1]) || /^'|'$/.test(name[1]))) {
      problems.push(`${id}: "${name[1]}" cannot name a sheet`);
    }
  }
  const direction = /^language-direction\s*=\s*(\S+)\s*$/m.exec(text);
  if (!direction || !['ltr', 'rtl'].includes(direction[1])) {
    problems.push('language-direction: neither ltr nor rtl');
  }
  return problems;
}

let failures = 0;
function check(what, got, wanted) {
  const same = JSON.stringify(got) === JSON.stringify(wanted);
  if (!same) {
    ++failures;
    console.log(`FAIL ${what}\n  got:    ${JSON.stringify(got)}\n  wanted: ${JSON.stringify(wanted)}`);
  } else {
    console.log(`ok   ${what}`);
  }
}

const englishText = readFileSync(join(dir, 'en.ftl'), 'utf8');
const english = read(englishText);
check('the English catalog reads', english.problems, []);

// Every language's catalog.
const tags = readdirSync(dir).filter((name) => name.endsWith('.ftl')).map((name) => name.slice(0, -4));
for (const tag of tags.sort()) {
  check(`${tag}.ftl has every message, placeholder and plural form`,
        problemsOf(tag, readFileSync(join(dir, `${tag}.ftl`), 'utf8'), english), []);
}
// The page's thirteen languages are all there (a new one is a new file).
check('the thirteen languages', ['ar', 'cs', 'de', 'en', 'es', 'fr', 'it', 'nl', 'pl', 'pt', 'ru', 'tr', 'uk']
  .filter((tag) => !tags.includes(tag)), []);

// Each fault, made here in a copy of a catalog, is found.
// `text` without the first line matching `line` after message `id`'s start.
function withoutLine(text, id, line) {
  const start = text.indexOf(`\n${id} =`);
  const rest = text.slice(start + 1);
  const match = line.exec(rest);
  return text.slice(0, start + 1) + rest.slice(0, match.index) + rest.slice(match.index + match[0].length);
}
const polish = readFileSync(join(dir, 'pl.ftl'), 'utf8');
const german = readFileSync(join(dir, 'de.ftl'), 'utf8');
const broken = [
  ['a message left out', 'pl', polish.replace(/^copied = .*\n/m, ''), ['copied: missing']],
  ['a placeholder English lacks', 'pl', polish.replace(/^copied = (.*)$/m, 'copied = $1 { $when }'),
   ['copied: $when is not in English']],
  ['a plural form left out (Polish needs "few")', 'pl', withoutLine(polish, 'showing', /^ *\[few\].*\n/m),
   ['showing: $count has no [few] form']],
  ['an attribute left out', 'pl',
   polish.replace(/^files-input =\n *\.aria-label = .*\n/m, 'files-input = x\n'),
   ['files-input.aria-label: missing']],
  ['a form the language does not have', 'de',
   german.replace(/^(show-all =\n(?: .*\n)*?)( *)\*\[other\]/m, '$1$2[few] x\n$2*[other]'),
   ["show-all: $count's [few] is not a form of de"]],
  ['a message English lacks', 'pl', `${polish}\nmore-words = More\n`, ['more-words: not in English']],
  ['a function the page does not have', 'pl', polish.replace(/PERCENT\(/, 'PERCENTAGE('),
   ['digests-large: calls PERCENTAGE, which the page does not have']],
  ['a glossary term left out', 'pl', polish.replace(/^-glossary-parity = .*\n/m, ''),
   ['-glossary-parity: the glossary lacks it']],
  ['sheet names a spreadsheet refuses', 'de',
   german.replace(/^sheet-report = .*$/m, 'sheet-report = Bericht [alle]')
     .replace(/^sheet-about = .*$/m, 'sheet-about = Angaben zum Bericht über alle Dumps heute'),
   ['sheet-report: "Bericht [alle]" cannot name a sheet',
    'sheet-about: "Angaben zum Bericht über alle Dumps heute" cannot name a sheet']],
];
for (const [what, tag, text, wanted] of broken) check(`found: ${what}`, problemsOf(tag, text, english), wanted);
const unreadable = problemsOf('pl', `${polish}\nbroken = { $count ->\n`, english);
check('found: text Fluent cannot read', unreadable.some((problem) => problem.startsWith('cannot be read')), true);

if (failures > 0) {
  console.log(`${failures} failed`);
  process.exit(1);
}
