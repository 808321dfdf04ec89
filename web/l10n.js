// The page's words in the reader's language. Every word the page shows of
// its own is a message of one catalog a language (a Fluent file, l10n/*.ftl
// in the source): the page's texts, its statuses, and the phrases in which
// the engine says a dump's details (an id and arguments, bridge.js). The
// report's lines and the CSV are the engine's text and stay as they are in
// every language.
//
// Plural forms, numbers and lists come from the browser's Intl (through
// the Fluent library for plurals and numbers), never from rules written
// here. An element given its words with `say` keeps its message's id and
// arguments, so a new language gives it its new words at once.

import { FluentBundle, FluentNumber, FluentResource } from '@fluent/bundle';
import { negotiateLanguages } from '@fluent/langneg';

const FALLBACK = 'en';
const REMEMBERED = 'dumpscan-language';

// The functions the catalogs may call beside Fluent's own: PERCENT($part)
// writes a part of a whole (0 to 1) as a percentage, as the language
// writes one ("42 %", "%42").
const FUNCTIONS = {
  PERCENT: ([part]) => new FluentNumber(Number(part.valueOf()), { style: 'percent' }),
};

// A placeholder that stands for an element in a text being cut up: a
// private-use character no message holds.
const SLOT = '\uE000';

/// The page's languages from `catalogs` ({ tag: { name, direction, text } }:
/// the language's name in itself, 'ltr' or 'rtl', and the catalog's Fluent
/// text; English among them), and `storage` (localStorage, or null where
/// the browser keeps nothing) where the reader's choice is remembered.
/// Gives the calls below; none throws for a message a catalog lacks: the
/// English one's words stand in.
export function localization(catalogs, storage) {
  const bundles = new Map();
  // The bundle of `tag`, made the first time it is asked for: only the
  // catalogs in use are read.
  function bundleOf(tag) {
    let bundle = bundles.get(tag);
    if (!bundle) {
      const resource = new FluentResource(catalogs[tag].text);
      // Right-to-left text isolates what is put into it (names, numbers),
      // so that a Latin name keeps its place in an Arabic sentence.
      bundle = new FluentBundle(tag, { useIsolating: catalogs[tag].direction === 'rtl',
                                       functions: FUNCTIONS });
      bundle.addResource(resource);
      bundles.set(tag, bundle);
    }
    return bundle;
  }

  const tags = Object.keys(catalogs).sort();
  let tag = FALLBACK;
  const listeners = [];
  // What a change of language is run inside (see `aroundChange`).
  let around = (change) => change();

  // The words of message `id` (and its attributes) with `args`, in the
  // language in use, else in English.
  function formatted(id, args = {}) {
    for (const from of tag === FALLBACK ? [FALLBACK] : [tag, FALLBACK]) {
      const bundle = bundleOf(from);
      const message = bundle.getMessage(id);
      if (!message) continue;
      const values = {};
      for (const [name, value] of Object.entries(args)) {
        values[name] = Array.isArray(value)
          ? new Intl.ListFormat(from, { type: 'conjunction' }).format(value) : value;
      }
      const errors = [];
      const text = message.value === null ? null : bundle.formatPattern(message.value, values, errors);
      const attributes = {};
      for (const [name, pattern] of Object.entries(message.attributes)) {
        attributes[name] = bundle.formatPattern(pattern, values, errors);
      }
      if (errors.length === 0) return { text, attributes };
    }
    return { text: id, attributes: {} };
  }

  /// The words of message `id` with `args` (a name gives a text, a number
  /// or a list of texts, which is listed in the language's way).
  const t = (id, args) => formatted(id, args).text;

  /// The words of an engine's phrase ({ id, args }, or { text } for a
  /// text that is the same in every language).
  const phrase = (said) => (said.id ? t(said.id, said.args) : said.text);

  // `text` as `element`'s content: markup <code>…</code> in it becomes a
  // code element; nothing else in a message is markup.
  function setText(element, text) {
    if (!text.includes('<code>')) {
      element.textContent = text;
      return;
    }
    const parts = text.split(/<code>(.*?)<\/code>/);
    element.replaceChildren(...parts.map((part, k) => {
      if (k % 2 === 0) return part;
      const code = document.createElement('code');
      code.textContent = part;
      return code;
    }));
  }

  // `element` in the words its message gives now.
  function translate(element) {
    const id = element.dataset.l10nId;
    const args = element.dataset.l10nArgs ? JSON.parse(element.dataset.l10nArgs) : {};
    const { text, attributes } = formatted(id, args);
    if (text !== null) setText(element, text);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  }

  /// `element` gets the words of message `id` with `args`: its text the
  /// message's value, its attributes the message's (aria-label, title), in
  /// every language chosen later too.
  function say(element, id, args) {
    element.dataset.l10nId = id;
    if (args && Object.keys(args).length > 0) element.dataset.l10nArgs = JSON.stringify(args);
    else delete element.dataset.l10nArgs;
    translate(element);
  }

  /// `element` without words of its own: its text emptied, and nothing
  /// given back to it by a new language.
  function unsay(element) {
    delete element.dataset.l10nId;
    delete element.dataset.l10nArgs;
    element.textContent = '';
  }

  /// `element` gets, once, the words of message `id` with `args`, where
  /// each of `elements` ({ name: element }) stands in the text for the
  /// placeholder of its name (a <time> in a sentence).
  function fill(element, id, args, elements) {
    const names = Object.keys(elements);
    const text = t(id, { ...args, ...Object.fromEntries(names.map((name) => [name, SLOT + name + SLOT])) });
    const parts = text.split(SLOT);
    element.replaceChildren(...parts.map((part, k) => (k % 2 === 1 && elements[part] ? elements[part] : part)));
  }

  /// The language in use: its tag, its direction ('ltr' or 'rtl') and its
  /// name in itself.
  const current = () => ({ tag, dir: catalogs[tag].direction });

  /// Each language the page has: { tag, name } with its name in itself.
  const languages = () => tags.map((each) => ({ tag: each, name: catalogs[each].name }));

  /// Puts the page in language `wanted` (a tag of `languages`): the root's
  /// lang and dir, and every element given words with `say`, inside what
  /// `aroundChange` set; then each of `onChange`'s listeners.
  function use(wanted) {
    performance.mark('dumpscan-language-start');
    tag = tags.includes(wanted) ? wanted : FALLBACK;
    around(() => {
      const root = document.documentElement;
      root.lang = tag;
      root.dir = current().dir;
      for (const element of document.querySelectorAll('[data-l10n-id]')) translate(element);
    });
    for (const listener of listeners) listener();
    performance.measure('dumpscan-language', 'dumpscan-language-start');
  }

  /// The language the reader chose before, where it was remembered; else
  /// the first of the browser's preferred languages the page has (a
  /// regional form, pt-BR, falls back to its language, pt); else English.
  function preferred() {
    let chosen = null;
    try {
      chosen = storage && storage.getItem(REMEMBERED);
    } catch (error) {
      chosen = null;  // storage refused (a private window, file:// rules)
    }
    if (chosen && tags.includes(chosen)) return chosen;
    const asked = navigator.languages && navigator.languages.length > 0
      ? navigator.languages : [navigator.language || FALLBACK];
    return negotiateLanguages(asked, tags, { defaultLocale: FALLBACK, strategy: 'lookup' })[0];
  }

  /// The reader chose language `wanted`: used, and remembered where the
  /// browser allows it.
  function choose(wanted) {
    use(wanted);
    try {
      if (storage) storage.setItem(REMEMBERED, tag);
    } catch (error) {
      // Not remembered: the page still uses it until it is closed.
    }
  }

  /// `listener` is called after each change of language.
  const onChange = (listener) => { listeners.push(listener); };

  /// Each change of language runs as `wrap(change)`, which must call
  /// `change` once: the report notes the row being read before the words
  /// above it change, and puts it back after.
  const aroundChange = (wrap) => { around = wrap; };

  return { t, phrase, say, unsay, fill, current, languages, use, preferred, choose,
           onChange, aroundChange };
}
