// How the workbook's writer (write-excel-file) puts text into XML, in the
// page: the bundler gives these in place of the library's own two modules
// of the same names (make-page.mjs).
//  - removeInvalidXmlCharacters takes out only what XML 1.0 cannot hold at
//    all (control characters other than tab, line feed and carriage
//    return, unpaired surrogates, U+FFFE and U+FFFF). The library's own
//    also takes out U+FFFD and characters XML merely discourages, which
//    would change a name: the report shows each byte of a name that is not
//    UTF-8, and each control character, as U+FFFD. workbook.js escapes what
//    this would take out, so nothing is lost.
//  - escapeXmlSpecialCharacters writes the same entities as the library's
//    own, in one pass where it makes five: the writer escapes every
//    attribute and every text of a sheet, and at 10,000 dumps those passes
//    were two fifths of its time.

// Every text of a sheet passes here, most with nothing to take out: one
// plain test first (no lookbehind, which not every engine's regular
// expressions compile), then a surrogate pair kept and any other surrogate
// taken out.
const MAYBE_NOT_XML = /[\0-\x08\x0B\x0C\x0E-\x1F\uD800-\uDFFF\uFFFE\uFFFF]/;
const NOT_XML = /([\uD800-\uDBFF][\uDC00-\uDFFF])|[\0-\x08\x0B\x0C\x0E-\x1F\uD800-\uDFFF\uFFFE\uFFFF]/g;

export function removeInvalidXmlCharacters(text) {
  if (!MAYBE_NOT_XML.test(text)) return text;
  return text.replace(NOT_XML, (found, pair) => pair || '');
}

const SPECIAL = /[&<>]/;
const SPECIAL_IN_ATTRIBUTE = /[&<>'"]/;
const ENTITY = { '&': '&amp;', '<': '&lt;', '>': '&gt;', "'": '&apos;', '"': '&quot;' };

export function escapeXmlSpecialCharacters(text, { isAttributeValue }) {
  // Most texts (every cell's address and style, most values) have none.
  const special = isAttributeValue ? SPECIAL_IN_ATTRIBUTE : SPECIAL;
  if (!special.test(text)) return text;
  return text.replace(new RegExp(special.source, 'g'), (found) => ENTITY[found]);
}
