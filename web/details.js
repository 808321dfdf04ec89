// A dump's details, opened from the report: its five records and its
// counter word field by field, the test each damaged record fails, one
// sentence that sums it up, and its file's size, time and digest. Every
// value, check and distance is the engine's, reached through the bridge,
// which says them as phrases (a message and its arguments); the reader's
// language's catalog words them (l10n.js). This code only lays out what
// they give. The panel is made only when a dump is opened, and made anew
// in a new language.

/// A dump's details over the page's bridge to the engine (bridge.js):
/// `bridge.details(dump)` gives a dump's details in words, `bridge.facts(dump)`
/// its file's facts, `bridge.displayName(name)` a name as the report shows it;
/// `l10n` words the phrases.
export function detailsOver(bridge, l10n) {
  const { phrase } = l10n;
  // The table of a dump's records and counter word. Each cell carries its
  // column's title (data-label): on a narrow screen the page's style shows
  // each row as a card of "title: value" lines. The roles are spelt out
  // because browsers drop a table's own when its style is not a table's.
  function table({ titles, rows }) {
    const element = document.createElement('table');
    element.setAttribute('role', 'table');
    const head = element.createTHead();
    head.setAttribute('role', 'rowgroup');
    const headRow = head.insertRow();
    headRow.setAttribute('role', 'row');
    for (const title of titles) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.setAttribute('role', 'columnheader');
      th.textContent = phrase(title);
      headRow.append(th);
    }
    const body = element.createTBody();
    body.setAttribute('role', 'rowgroup');
    for (const row of rows) {
      const tr = body.insertRow();
      tr.setAttribute('role', 'row');
      tr.className = row.passes ? 'passes' : 'fails';
      const th = document.createElement('th');
      th.scope = 'row';
      th.setAttribute('role', 'rowheader');
      th.textContent = phrase(row.label);
      tr.append(th);
      row.cells.forEach((cell, k) => {
        const td = document.createElement('td');
        td.setAttribute('role', 'cell');
        td.dataset.label = phrase(titles[k + 1]);
        td.textContent = phrase(cell.phrase);
        td.className = [k === 0 ? 'bytes' : '', cell.bad ? 'bad' : ''].join(' ').trim();
        // Bytes read left to right in every language.
        if (k === 0) td.dir = 'ltr';
        tr.append(td);
      });
    }
    return element;
  }

  // The file's facts as a list of terms and values, each value plain text
  // that selects and copies whole; the digest's box lets it wrap anywhere.
  // A digest and a time read left to right in every language.
  function factList(lines) {
    const list = document.createElement('dl');
    list.className = 'facts';
    for (const { kind, label, value } of lines) {
      const term = document.createElement('dt');
      term.textContent = phrase(label);
      const description = document.createElement('dd');
      description.textContent = phrase(value);
      if (!value.id) {
        description.className = kind === 'digest' ? 'digest' : 'time';
        description.dir = 'ltr';
      }
      list.append(term, description);
    }
    return list;
  }

  // The panel of the details of `dump` ({ name, bytes, readable, size,
  // modified, offset, digest, digestState }, as the report's model gives
  // it: dumpAt in report-model.js) with the element id `id`: `element` is the panel, `marks` the
  // damaged records' bytes in the record block's report line ({ offset,
  // length, title }, its title in words; empty when none). The panel is in
  // the reader's language, though the report around it is the engine's
  // English.
  function panel(dump, id) {
    const words = bridge.details(dump);
    const shownName = bridge.displayName(dump.name);
    const element = document.createElement('div');
    element.className = 'details';
    element.id = id;
    element.setAttribute('role', 'group');
    const { tag, dir } = l10n.current();
    element.lang = tag;
    element.dir = dir;
    l10n.say(element, 'details-of', { name: shownName });
    const summary = document.createElement('p');
    summary.className = 'details-sentence';
    summary.textContent = words.sentence.map(phrase).join(' ');
    element.append(summary);
    if (words.rows.length > 0) {
      const box = document.createElement('div');
      box.className = 'table-box';
      box.setAttribute('role', 'region');
      l10n.say(box, 'details-table-of', { name: shownName });
      const tableElement = table(words);
      box.append(tableElement);
      element.append(box);
      // Should the table ever be wider than its box (a large text size),
      // it scrolls sideways inside it: the box then takes the keyboard's
      // focus for that, and only then, so that one press of Tab still
      // leaves the report while the details fit.
      const scrolls = () => {
        if (box.scrollWidth > box.clientWidth) box.tabIndex = 0;
        else box.removeAttribute('tabindex');
      };
      const watcher = new ResizeObserver(scrolls);
      watcher.observe(box);
      watcher.observe(tableElement);
    }
    element.append(factList(bridge.facts(dump)));
    const marks = words.marks.map((mark) => ({ ...mark, title: phrase(mark.title) }));
    return { element, marks };
  }

  // The facts of `dump`'s file laid out anew, for a panel already open
  // whose facts have changed (its digest has come).
  const factsOf = (dump) => factList(bridge.facts(dump));

  return { panel, factsOf };
}
