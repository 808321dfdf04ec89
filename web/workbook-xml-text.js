// What the workbook's writer (write-excel-file) takes out of a text before
// it writes it into XML: in the page, only what XML 1.0 cannot hold at all
// (control characters other than tab, line feed and carriage return,
// unpaired surrogates, U+FFFE and U+FFFF). The library's own rule also
// takes out U+FFFD and characters XML merely discourages, which would change
// a name: the report shows each byte of a name that is not UTF-8, and each
// control character, as U+FFFD. The page's bundler puts this module in the
// library's place (make-page.mjs); workbook.js escapes what this would take
// out, so nothing is lost.

const NOT_XML = /[\0-\x08\x0B\x0C\x0E-\x1F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export default function removeInvalidXmlCharacters(text) {
  return text.replace(NOT_XML, '');
}
