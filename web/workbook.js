// The report as a workbook (report.xlsx, Office Open XML), for people who
// keep records in spreadsheets: a double click opens it right in any
// spreadsheet and any locale, where a CSV is split on the locale's list
// separator and its numbers read by the locale's decimal sign.
//  - Sheet "Report": a row per dump, every dump of the report, with the
//    CSV's columns and values, each cell typed as the engine types it: the
//    name, verdicts, bytes and SHA-256 text (so a name that starts with "="
//    is never a formula, and a digest of digits only stays as written), the
//    distances and the size numbers, the modified time a date and time, an
//    empty value an empty cell. Its header row, in the reader's language,
//    is frozen and filtered.
//  - Sheet "About": what the paper's header says (report-about.js).
// The container is written by the write-excel-file library (with fflate's
// zip); this file says what goes into it.

import writeXlsxFile from 'write-excel-file/browser';
import { findElement, appendMarkupInsideElement, getCellAddress, getOrderOfSiblings,
         insertElementMarkupAccordingToOrderOfSiblings, sanitizeTextContent }
  from 'write-excel-file/utility';
import { aboutReport } from './report-about.js';

/// The workbook's file name.
export const WORKBOOK_NAME = 'report.xlsx';

// A text as the workbook keeps it. XML cannot hold some characters (of
// them, a name as the report shows it may hold U+FFFE and U+FFFF; its
// U+FFFD and the rest go in as they are, see workbook-xml-text.js), and a
// carriage return would be read as a line feed: each is written as the
// workbook's own escape, _xHHHH_, which spreadsheets read back as that
// character. An underscore that would start such an escape already is
// itself escaped (_x005F_), so a name holding "_x0041_" reads back as
// written.
// (Every text here is well-formed UTF-16: the engine's names and the
// catalogs' words have no unpaired surrogate.)
const NOT_KEPT = /_(?=x[0-9A-Fa-f]{4}_)|[\0-\x08\x0B-\x1F\uFFFE\uFFFF]/g;
function kept(text) {
  return text.replace(NOT_KEPT, (found) => Array.from(
    { length: found.length },
    (_, k) => `_x${found.charCodeAt(k).toString(16).toUpperCase().padStart(4, '0')}_`).join(''));
}

// The formats numbers show in: whole, or with the report's decimals; and a
// date and time as ISO 8601 writes it (read the same in every locale). A
// cell has a format only where it needs one: a format is a style the
// writer looks up a cell at a time. A text cell is a shared string, text to
// every spreadsheet as it stands.
const NUMBER_FORMATS = ['0', '0.0', '0.00', '0.000'];
const DATE_TIME_FORMAT = 'yyyy-mm-dd hh:mm:ss';

// A cell of the engine's table (bridge.tableRow) as the writer takes it,
// null when empty. Only a name can hold what `kept` escapes: the engine's
// other texts (verdicts, bytes, digests) are ASCII letters, digits and
// signs with no underscore.
function cellOf(cell, name) {
  switch (cell.kind) {
    case 'text': return { value: name ? kept(cell.text) : cell.text, type: String };
    case 'number':
      // A whole number shows all its digits in the General format up to
      // 11 of them (a distance always, a size up to 93 GiB): only a
      // larger one, or one with decimals, needs a format of its own.
      if (cell.decimals === 0 && Math.abs(cell.number) < 1e11) {
        return { value: cell.number, type: Number };
      }
      return { value: cell.number, type: Number, format: NUMBER_FORMATS[cell.decimals] || '0.00' };
    case 'date': return { value: cell.number, type: Number, format: DATE_TIME_FORMAT };
    default: return null;
  }
}

// How wide a column is, in characters: as wide as its widest text, header
// included, within bounds that keep a long name from pushing the rest off
// the screen.
function widthOf(longest) {
  return Math.min(Math.max(longest + 2, 10), 64);
}

// The filter on the Report sheet's header, over its columns and rows:
// the sheet's <autoFilter> and the workbook's name for its range, which
// spreadsheets look for to show the filter's buttons.
function headerFilter(sheetName, lastCell) {
  const absolute = (cell) => cell.replace(/^([A-Z]+)(\d+)$/, '$$$1$$$2');
  const range = `A1:${lastCell}`;
  const quoted = `'${sheetName.replace(/'/g, "''")}'`;
  const name = `<definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">${
    sanitizeTextContent(`${quoted}!${absolute('A1')}:${absolute(lastCell)}`)}</definedName>`;
  return {
    files: {
      transform: {
        'xl/worksheets/sheet{id}.xml': {
          transform(xml, options, { sheetIndex }) {
            if (sheetIndex !== 0) return xml;
            return insertElementMarkupAccordingToOrderOfSiblings(
              xml, `<autoFilter ref="${range}"/>`,
              getOrderOfSiblings('xl/worksheets/sheet{id}.xml', 'worksheet'), 'worksheet');
          },
        },
        'xl/workbook.xml': {
          transform(xml) {
            const names = findElement(xml, 'definedNames');
            if (names) return appendMarkupInsideElement(xml, names, name);
            return insertElementMarkupAccordingToOrderOfSiblings(
              xml, `<definedNames>${name}</definedNames>`,
              getOrderOfSiblings('xl/workbook.xml', 'workbook'), 'workbook');
          },
        },
      },
    },
  };
}

/// The workbook of the report `view` shows (report.js's paperView()), every
/// dump in it as far as the hashing has come, with the engine's rows
/// (`bridge`), in the reader's words (`l10n`); `version` is the page's.
/// Resolves to { blob, waiting }: the file, and how many of its dumps have
/// no SHA-256 yet (their hashing not done); rejects when it cannot be
/// written (the browser out of memory, say).
export function workbookOf(bridge, l10n, view, version) {
  performance.mark('dumpscan-workbook-rows-start');
  const { t } = l10n;
  const { report } = view;
  const n = report.dumps.length;
  const columns = bridge.tableColumns();
  const header = columns.map(({ key }) => t(`column-${key}`));
  const longest = header.map((text) => text.length);
  const bold = (text) => ({ value: kept(text), type: String, fontWeight: 'bold' });
  const rows = new Array(n + 1);
  rows[0] = header.map(bold);
  let waiting = 0;
  for (let i = 0; i < n; ++i) {
    const dump = view.dumpAt(i);
    if (dump.digestState === 0) ++waiting;
    const cells = bridge.tableRow(dump);
    const row = new Array(cells.length);
    for (let c = 0; c < cells.length; ++c) {
      row[c] = cellOf(cells[c], c === 0);
      if (cells[c].text.length > longest[c]) longest[c] = cells[c].text.length;
    }
    rows[i + 1] = row;
  }

  // How long the rows took, apart from the writer's work (bench/).
  performance.measure('dumpscan-workbook-rows', 'dumpscan-workbook-rows-start');
  const about = aboutReport(bridge, l10n, view);
  const labelled = (id, value) => [bold(t(id)), typeof value === 'number'
    ? { value, type: Number, format: '0' } : { value: kept(value), type: String }];
  const aboutRows = [
    labelled('about-made', about.when.text),
    labelled('about-version', `dumpscan ${version}`),
    labelled('about-dumps', about.counts.dumps),
    labelled('about-passed', about.counts.passed),
    labelled('about-failed', about.counts.failed),
    labelled('about-unread', about.counts.unread),
    labelled('about-nothing', about.counts.nothing),
    labelled('about-shown', about.showingText || t('show-all', { count: n })),
  ];
  if (about.notesText) aboutRows.push(labelled('about-notes', about.notesText));
  const aboutWidths = [Math.max(...aboutRows.map((row) => row[0].value.length)),
                       Math.max(...aboutRows.map((row) => String(row[1].value).length))];

  const rightToLeft = l10n.current().dir === 'rtl';
  const reportName = t('sheet-report');
  const sheets = [
    { data: rows, sheet: reportName, stickyRowsCount: 1, rightToLeft,
      columns: longest.map((length) => ({ width: widthOf(length) })) },
    { data: aboutRows, sheet: t('sheet-about'), rightToLeft,
      columns: aboutWidths.map((length) => ({ width: widthOf(length) })) },
  ];
  const lastCell = getCellAddress(n, columns.length - 1);
  return writeXlsxFile(sheets, { features: [headerFilter(reportName, lastCell)] }).toBlob()
    .then((blob) => ({ blob, waiting }));
}
