// The report on paper. On screen the report lays out only the dumps near
// the view, so printing the page as it is would give blank pages where the
// others are, and the page's controls besides. When the browser is about
// to print (Ctrl+P, its menu, Save as PDF), a paper is built instead from
// the report's state: a header that stands alone (what was checked, when,
// by which version, and the counts), then every dump the report shows,
// each with its lines as the engine gives them and the details of those
// whose details are open, and what its file was (size, time, SHA-256).
// The style for print shows the paper alone; the
// paper is taken away again once printing is done.
'use strict';

// Printing wired to the page's elements (`$` finds one by id): `bridge`
// gives each dump's lines, `details` an open dump's details (details.js),
// and `view` the report shown (its paperView(): null when there is none,
// else { built, order, open, dumpAt(i) }, see report.js).
function dumpscanPrinting(bridge, details, view, $) {
  const root = document.documentElement;
  const dumpsBox = $('paper-dumps');
  const checkedAt = $('paper-checked');
  const counts = $('paper-summary');
  const showing = $('paper-showing');
  const note = $('paper-note');

  // What each dump's lines say (the report view's kinds).
  const PASSED = 1, FAILED = 2, UNREAD = 3;

  const grouped = (n) => n.toLocaleString('en');
  const dumpsWord = (n) => `${grouped(n)} dump${n === 1 ? '' : 's'}`;
  const two = (n) => String(n).padStart(2, '0');

  // `date` as local time with its offset from UTC: "2026-12-12 14:03:22
  // +01:00" (shown), and the same as a machine reads it (datetime).
  function timeOf(date) {
    const offset = -date.getTimezoneOffset();
    const zone = `${offset < 0 ? '-' : '+'}${two(Math.floor(Math.abs(offset) / 60))}:` +
                 `${two(Math.abs(offset) % 60)}`;
    const day = `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
    const time = `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
    return { text: `${day} ${time} ${zone}`, machine: `${day}T${time}${zone}` };
  }

  // When the report was shown: the view's own note of it where it keeps
  // one, else the mark the view makes as it shows a report (the last one
  // is this report's: a report that ends with no dumps shown leaves no
  // paper), else now.
  function whenChecked(built) {
    if (built.checkedAt instanceof Date) return built.checkedAt;
    const marks = performance.getEntriesByName('dumpscan-report-shown');
    if (marks.length > 0) {
      return new Date(performance.timeOrigin + marks[marks.length - 1].startTime);
    }
    return new Date();
  }

  // The header: when, the counts, and which dumps follow when the report
  // shows only some of them.
  function fillHeader(paper) {
    const { built, order } = paper;
    const n = built.dumps.length;
    const when = timeOf(whenChecked(built));
    checkedAt.textContent = when.text;
    checkedAt.dateTime = when.machine;
    const tally = [0, 0, 0, 0];
    for (let i = 0; i < n; ++i) ++tally[built.kinds[i]];
    const parts = [`${grouped(tally[PASSED])} passed`,
                   `${grouped(tally[FAILED])} with a failed check`,
                   `${grouped(tally[UNREAD])} could not be read`];
    const nothing = n - tally[PASSED] - tally[FAILED] - tally[UNREAD];
    if (nothing > 0) parts.push(`${grouped(nothing)} with nothing to check`);
    counts.textContent = `${dumpsWord(n)}: ${parts.join(', ')}.`;
    if (order.length === n) {
      showing.textContent = '';
    } else {
      const which = document.querySelector('input[name="show"]:checked');
      const those = { failed: ': those with a failed check', unread: ': those not read' };
      showing.textContent = `Showing ${grouped(order.length)} of ${dumpsWord(n)}` +
                            `${(which && those[which.value]) || ''}.`;
    }
    showing.hidden = !showing.textContent;
    // What the summary notes of the choice (a folder that could not be
    // read, files the browser left out) belongs with the counts.
    const notice = $('notice');
    note.textContent = notice && !notice.hidden ? notice.textContent : '';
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
    const recordLine = details.appendLines(lines, block, 0);
    box.append(lines);
    if (paper.open.has(i)) {
      const { element, marks } = details.panel(dump, `paper-details-${i}`);
      if (recordLine) details.markRecords(recordLine, marks);
      box.append(element);
    } else {
      // What the file was: its size, time and SHA-256 under its reading
      // (open details hold them already).
      const facts = document.createElement('div');
      facts.className = 'paper-facts';
      facts.textContent = bridge.facts(dump).map(({ label, value }) => `${label}: ${value}`)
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
    if (!paper || paper.built.dumps.length === 0) return;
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

  return { build, takeAway };
}
