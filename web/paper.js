// The report on paper. On screen the report lays out only the dumps near
// the view, so printing the page as it is would give blank pages where the
// others are, and the page's controls besides. When the browser is about
// to print (Ctrl+P, its menu, Save as PDF), a paper is built instead from
// the report's state: a header that stands alone (what was checked, when,
// by which version, and the counts), then every dump the report shows,
// each with its lines as the engine gives them and the details of those
// whose details are open, and what its file was (size, time, SHA-256).
// The style for print shows the paper alone; the paper is taken away again
// once printing is done.

import { drawLines, markRecords } from './dump-lines.js';
import { aboutReport } from './report-about.js';

/// Printing wired to the page's elements (`$` finds one by id): `bridge`
/// gives each dump's lines and the time's text, `details` an open dump's
/// details (details.js), and `view` the report shown (its paperView(): null
/// when there is none, else { report, which, order, open, dumpAt(i), notes },
/// see report.js), in the reader's language (`l10n`, l10n.js). The paper is
/// built and taken away by the browser's own print events.
export function paperOver(bridge, details, view, l10n, $) {
  const { t } = l10n;
  const root = document.documentElement;
  const dumpsBox = $('paper-dumps');
  const checkedLine = $('paper-checked-line');
  const checkedAt = $('paper-checked');
  const counts = $('paper-summary');
  const showing = $('paper-showing');
  const note = $('paper-note');

  // The header: when the report was made, the counts, which dumps follow
  // when the report shows only some of them, and what the summary notes of
  // the choice (a folder that could not be read, files the browser left
  // out).
  function fillHeader(paper) {
    const about = aboutReport(bridge, l10n, paper);
    checkedAt.textContent = about.when.text;
    checkedAt.dateTime = about.when.machine;
    l10n.fill(checkedLine, 'paper-checked', { version: checkedLine.dataset.version },
              { time: checkedAt });
    counts.textContent = about.countsText;
    showing.textContent = about.showingText;
    showing.hidden = !showing.textContent;
    note.textContent = about.notesText;
    note.hidden = !note.textContent;
  }

  // Dump `i` on paper: its lines as the engine gives them, a line with a
  // verdict in an element of its own (a failed check stands out without
  // colour), and its details when they are open. Text nodes and a few
  // plain elements: a report of many thousand dumps prints.
  function dumpOnPaper(paper, i) {
    const dump = paper.dumpAt(i);
    const block = bridge.describe(dump.name, dump.bytes);
    const box = document.createElement('div');
    box.className = 'paper-dump';
    const lines = document.createElement('div');
    lines.className = 'paper-lines';
    const recordLine = drawLines(lines, block, 0);
    box.append(lines);
    if (paper.open.has(i)) {
      const { element, marks } = details.panel(dump, `paper-details-${i}`);
      markRecords(recordLine, marks);
      box.append(element);
    } else {
      // What the file was: its size, time and SHA-256 under its reading
      // (open details hold them already).
      const facts = document.createElement('div');
      facts.className = 'paper-facts';
      facts.textContent = bridge.facts(dump)
        .map(({ label, value }) => t('facts-line', { label: l10n.phrase(label),
                                                     value: l10n.phrase(value) }))
        .join('\n');
      box.append(facts);
    }
    return box;
  }

  // The paper of the report shown, in place of the page when it prints;
  // the page as it is (its controls left out) when no report with a dump
  // is shown, its summary saying why.
  function build() {
    const paper = view.paperView();
    if (!paper || paper.report.dumps.length === 0) return;
    performance.mark('dumpscan-paper-start');
    fillHeader(paper);
    const fragment = document.createDocumentFragment();
    for (const i of paper.order) fragment.append(dumpOnPaper(paper, i));
    dumpsBox.replaceChildren(fragment);
    root.classList.add('on-paper');
    performance.measure('dumpscan-paper', 'dumpscan-paper-start');
  }

  function takeAway() {
    if (!root.classList.contains('on-paper')) return;
    root.classList.remove('on-paper');
    dumpsBox.replaceChildren();
  }

  // Browsers tell a page that it prints with beforeprint and afterprint;
  // those that do not (older Safari) still switch the print media query.
  // A paper built for the one is not built again for the other.
  addEventListener('beforeprint', build);
  addEventListener('afterprint', takeAway);
  const printing = matchMedia('print');
  const changed = (event) => {
    if (!event.matches) takeAway();
    else if (!root.classList.contains('on-paper')) build();
  };
  if (printing.addEventListener) printing.addEventListener('change', changed);
  else printing.addListener(changed);

}
