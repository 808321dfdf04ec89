// The report as a widget: one tree grid of dumps (a single Tab stop, moved
// through with the keyboard), each dump a row whose details open as a row
// below it, the "Show" choice of which dumps it lists, and the box that
// finds a dump by name. Its rows live in a virtual list (virtual-list.js),
// which keeps only those near the screen and keeps the row being read in
// place; this draws the rows and says which dump is where.

import { drawLines, markRecords } from './dump-lines.js';
import { FAILED, KIND_NAMES } from './report-model.js';
import { virtualList } from './virtual-list.js';

/// The grid over the page's elements (`$` finds one by id), with the
/// engine's calls (`bridge`), a dump's details (`details`, details.js) and
/// the report's model (`model`, report-model.js), in the page's words
/// (`l10n`, l10n.js).
export function reportGrid(bridge, details, model, l10n, $) {
  const { say, unsay } = l10n;
  const grid = $('report');
  const filter = $('filter');
  const findBox = $('find-box');
  const find = $('find');
  const findStatus = $('find-status');
  const keyStatus = $('key-status');
  const showing = $('showing');

  // What the grid shows, null while it shows no report: `report` the
  // report (report-model.js); `which` the dumps the "Show" choice picks
  // ('all', 'failed', 'unread'); `order` the places in the report of the
  // dumps listed; `active` the place in `order` of the dump the keyboard
  // is on, and `onDetails` whether the keyboard is on that dump's details
  // row; `open` the dumps whose details are open.
  let view = null;
  // The places listed that the find box found, and which of them it is on.
  let found = [];
  let foundAt = 0;

  // The top of the part of the screen the report can be read in: below
  // the find box, which stays at the top while the report scrolls.
  function clearTop() {
    return findBox.hidden ? 0 : Math.max(0, findBox.getBoundingClientRect().bottom);
  }

  // The element the keyboard is on (a dump's row or its details row),
  // null when it has none or its rows are not drawn.
  function activeElement() {
    if (!view || view.active < 0) return null;
    const i = view.order[view.active];
    return document.getElementById(view.onDetails ? `dump-${i}-details` : `dump-${i}`);
  }

  const list = virtualList(grid, {
    rowsOf: (i, p) => rowsOf(i, p),
    unitsOf: (i) => view.report.lineCounts[i],
    teaches: (i) => !view.open.has(i),
    preferred: activeElement,
    clearTop,
  });

  // ---- A dump's rows ----

  // The row of dump `i`, at place `p` of those listed, and the row of its
  // details below it when they are open. The row holds the dump's lines as
  // the report gives them: their text is the report's text (the glyph that
  // shows whether it is open is drawn, not text). A screen reader hears the
  // name as displayed and whether its checks passed, then the rest of its
  // lines as the row's description; the details row is heard by the
  // sentence that sums the details up.
  function rowsOf(i, p) {
    const dump = model.dumpAt(view.report, i);
    const block = bridge.describe(dump.name, dump.bytes);
    const open = view.open.has(i);
    const active = p === view.active;
    const row = document.createElement('div');
    row.className = active && !view.onDetails ? 'dump active' : 'dump';
    row.id = `dump-${i}`;
    row.setAttribute('role', 'row');
    row.setAttribute('aria-level', '1');
    row.setAttribute('aria-setsize', String(view.order.length));
    row.setAttribute('aria-posinset', String(p + 1));
    row.setAttribute('aria-expanded', String(open));
    say(row, 'dump-row', { name: block[0].text, kind: KIND_NAMES[view.report.kinds[i]] });
    const cell = document.createElement('div');
    cell.setAttribute('role', 'gridcell');
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = block[0].text + '\n';
    const lines = document.createElement('span');
    lines.id = `dump-${i}-lines`;
    const recordLine = drawLines(lines, block, 1);
    cell.append(name, lines);
    row.append(cell);
    if (block.length > 2) row.setAttribute('aria-describedby', lines.id);
    if (!open) return [row];
    const { element, marks } = details.panel(dump, `details-${i}`);
    markRecords(recordLine, marks);
    row.setAttribute('aria-controls', element.id);
    const below = document.createElement('div');
    below.className = active && view.onDetails ? 'details-row active' : 'details-row';
    below.id = `dump-${i}-details`;
    below.setAttribute('role', 'row');
    below.setAttribute('aria-level', '2');
    const sentence = element.querySelector('.details-sentence');
    if (sentence) {
      sentence.id = `details-${i}-sentence`;
      below.setAttribute('aria-labelledby', sentence.id);
    }
    const belowCell = document.createElement('div');
    belowCell.setAttribute('role', 'gridcell');
    belowCell.append(element);
    below.append(belowCell);
    return [row, below];
  }

  // ---- Listing ----

  // The place among those listed of dump `i`, -1 when it is not listed.
  function placeOf(i) {
    let low = 0, high = view.order.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (view.order[middle] < i) low = middle + 1;
      else high = middle;
    }
    return low < view.order.length && view.order[low] === i ? low : -1;
  }

  // The grid listed anew for the dumps `which` picks. The keyboard stays
  // on its dump while that one is listed, which is then brought into view
  // (so Tab comes back to it), else goes to the first; what the find box
  // found is forgotten.
  function listOnly(which) {
    const kept = view.active >= 0 ? view.order[view.active] : -1;
    const keptDetails = view.onDetails;
    view.which = which;
    view.order = model.placesOf(view.report, which);
    view.active = -1;
    view.onDetails = false;
    grid.removeAttribute('aria-activedescendant');
    list.show(view.report.dumps.length, view.order);
    grid.tabIndex = view.order.length > 0 ? 0 : -1;
    // The keyboard starts on the first dump (a browser whose window is
    // not in front may not tell the page when the report takes the focus).
    const at = kept < 0 ? -1 : placeOf(kept);
    setActive(Math.max(at, 0), at >= 0 && keptDetails, at >= 0);
    say(showing, 'showing', { shown: view.order.length, count: view.report.dumps.length });
    unsay(keyStatus);
    unsay(findStatus);
    found = [];
    foundAt = 0;
  }

  // What the grid lists: every dump, those with a failed check, or those
  // not read.
  filter.addEventListener('change', (event) => {
    if (view && event.target.name === 'show') listOnly(event.target.value);
  });

  // The "Show" choice offered for `report`: each choice with its count (the
  // model's); a choice of none is not offered.
  function offerFilter(report) {
    const n = report.dumps.length;
    const counts = { all: n, failed: report.failed, unread: report.unreadable };
    for (const input of filter.querySelectorAll('input[name="show"]')) {
      input.checked = input.value === 'all';
      input.disabled = counts[input.value] === 0;
      say(input.nextElementSibling, `show-${input.value}`, { count: counts[input.value] });
    }
    filter.hidden = findBox.hidden = n === 0;
  }

  // ---- The keyboard ----

  // The keyboard moved to place `p` of those listed, on its details row
  // when `onDetails` says so (and they are open); its row brought into
  // view when `scroll` says so. Whatever F said goes.
  function setActive(p, onDetails = false, scroll = true) {
    if (!view || view.order.length === 0) return;
    p = Math.max(0, Math.min(p, view.order.length - 1));
    const old = activeElement();
    if (old) old.classList.remove('active');
    view.active = p;
    list.hold(p);
    const rows = list.rowsAt(p);
    view.onDetails = onDetails && rows.length > 1;
    const element = view.onDetails ? rows[1] : rows[0];
    element.classList.add('active');
    grid.setAttribute('aria-activedescendant', element.id);
    unsay(keyStatus);
    if (scroll) list.reveal(element);
    scrolledByHand = false;  // the row is where the reader is, or goes
  }

  // Opens or closes the details of the dump at place `p` of those listed;
  // the keyboard goes back to the dump when they close under it. Opened
  // from the keyboard (`bring`), they come into view with their dump.
  function toggle(p, bring = true) {
    const i = view.order[p];
    if (!view.open.delete(i)) view.open.add(i);
    if (!view.open.has(i) && view.active === p) view.onDetails = false;
    const rows = list.redraw(p);
    if (view.active === p) grid.setAttribute('aria-activedescendant', activeElement().id);
    if (bring && rows.length > 1) list.reveal(rows[0], rows[1]);
  }

  // The next dump with a failed check among those listed, after place `p`
  // (before it when `step` is -1), round to the start; -1 when none is.
  function nextFailed(p, step) {
    const count = view.order.length;
    for (let k = 1; k <= count; ++k) {
      const q = (((p + step * k) % count) + count) % count;
      if (view.report.kinds[view.order[q]] === FAILED) return q;
    }
    return -1;
  }

  // Focus that comes with a press of the pointer is the click's: the click
  // makes its dump the keyboard's, and nothing scrolls under the pointer.
  // (On a touch screen the focus comes well after the finger left.)
  let pressed = false;
  grid.addEventListener('pointerdown', () => { pressed = true; }, true);
  addEventListener('keydown', () => { pressed = false; }, true);

  // Whether the reader has scrolled the page by hand (a wheel, a finger,
  // the scroll bar, a scrolling key with no control focused) since the
  // keyboard last moved. Focus moving through the
  // page's controls scrolls it too, but that is not the reader going
  // elsewhere.
  let scrolledByHand = false;
  const byHand = () => { scrolledByHand = true; };
  addEventListener('wheel', byHand, { passive: true, capture: true });
  addEventListener('touchmove', byHand, { passive: true, capture: true });
  addEventListener('pointerdown', (event) => {
    if (event.target === document.documentElement) byHand();  // on the scroll bar
  }, true);
  const SCROLL_KEYS = new Set(['ArrowDown', 'ArrowUp', 'PageDown', 'PageUp', 'Home', 'End', ' ']);
  // What was on screen when Tab was pressed, before the focus moves: a
  // browser may scroll the report into view as it gives it the focus
  // (Firefox, when its top is just out of sight), and the dump then on
  // screen is not the one the reader saw.
  let onScreenAtTab = -1;
  addEventListener('keydown', (event) => {
    const on = event.target;
    if (SCROLL_KEYS.has(event.key) && (on === document.body || on === document.documentElement)) {
      byHand();
    }
    onScreenAtTab = event.key === 'Tab' && view && view.order.length > 0 && scrolledByHand
      ? list.firstOnScreen() : -1;
  }, true);

  // Focus from the keyboard comes back to the row the keyboard was on,
  // brought into view unless the reader has scrolled elsewhere by hand:
  // then to the first dump on screen.
  grid.addEventListener('focus', () => {
    if (!view || view.order.length === 0 || pressed) return;
    const element = activeElement();
    const box = element && element.getBoundingClientRect();
    const inView = box && box.bottom > clearTop() && box.top < innerHeight;
    const seen = onScreenAtTab;
    onScreenAtTab = -1;
    if (inView || !scrolledByHand) setActive(view.active, view.onDetails);
    else setActive(seen >= 0 ? seen : list.firstOnScreen());
    // WebKit scrolls an element that takes the focus from Tab into view
    // after this handler, and the report, taller than the screen, lands
    // on its middle: the keyboard's row is brought back before the frame.
    requestAnimationFrame(() => {
      const row = document.activeElement === grid && activeElement();
      if (row) list.reveal(row);
    });
  });

  grid.addEventListener('keydown', (event) => {
    // Keys pressed in an open panel's own controls are theirs, and the
    // browser's own shortcuts (Ctrl+F and the like) stay the browser's.
    if (!view || event.target !== grid || view.order.length === 0 ||
        event.ctrlKey || event.altKey || event.metaKey) return;
    const p = view.active >= 0 ? view.active : 0;
    const last = view.order.length - 1;
    const open = view.open.has(view.order[p]);
    const onDetails = view.onDetails;
    const openAbove = p > 0 && view.open.has(view.order[p - 1]);
    switch (event.key) {
      case 'ArrowDown':
        // Below the last dump's details there is nothing: the keyboard stays.
        if (open && !onDetails) setActive(p, true);
        else setActive(Math.min(p + 1, last), p === last && onDetails);
        break;
      case 'ArrowUp':
        if (onDetails) setActive(p);
        else setActive(p - 1, openAbove);
        break;
      case 'Home': setActive(0); break;
      case 'End': setActive(last); break;
      case 'PageDown': {
        const q = list.pageFrom(p, 1);
        setActive(q, q === p && onDetails);
        break;
      }
      case 'PageUp': setActive(list.pageFrom(p, -1)); break;
      case 'Enter': case ' ': setActive(p, onDetails); toggle(p); break;
      case 'ArrowRight':
        if (open) setActive(p, true);
        else { setActive(p); toggle(p); }
        break;
      case 'ArrowLeft':
        if (onDetails) setActive(p);
        else { setActive(p); if (open) toggle(p); }
        break;
      case 'f': case 'F': {
        const q = nextFailed(p, event.shiftKey ? -1 : 1);
        if (q < 0) list.keepPlace(() => say(keyStatus, 'no-failed-shown'));
        else setActive(q);
        break;
      }
      default: return;
    }
    event.preventDefault();
  });

  // A click on a dump makes it the keyboard's; on its name, it opens or
  // closes its details (unless it ended a selection of text). Nothing
  // scrolls: the dump clicked stays under the pointer.
  grid.addEventListener('click', (event) => {
    const row = event.target.closest && event.target.closest('.dump');
    if (!view || !row || !grid.contains(row) || event.target.closest('.details')) return;
    const p = row.listPlace;
    setActive(p, false, false);
    grid.focus({ preventScroll: true });
    pressed = false;
    const selection = getSelection();
    if (event.target.closest('.name') && (!selection || selection.isCollapsed)) toggle(p, false);
  });

  // ---- Finding a dump by name ----

  // The places of the dumps listed whose names as displayed hold `text`
  // (letter case ignored).
  function matching(text) {
    const wanted = text.toLowerCase();
    const places = [];
    for (let p = 0; p < view.order.length; ++p) {
      if (bridge.displayName(view.report.dumps[view.order[p]].name).toLowerCase().includes(wanted)) {
        places.push(p);
      }
    }
    return places;
  }

  function showFound() {
    if (found.length === 0) {
      list.keepPlace(() => {
        if (find.value) say(findStatus, 'find-none');
        else unsay(findStatus);
      });
      return;
    }
    // Shown once the browser has done with the key typed: it brings the
    // box being typed in back into view after each one.
    const p = found[foundAt];
    setActive(p, false, false);
    const row = list.rowsAt(p)[0];
    list.keepPlace(() => {
      say(findStatus, 'find-found', { at: foundAt + 1, count: found.length,
                                      name: row.querySelector('.name').textContent.trim() });
    });
    setTimeout(() => {
      if (view && view.active === p) list.reveal(list.rowsAt(p)[0]);
    }, 0);
  }
  find.addEventListener('input', () => {
    if (!view) return;
    found = find.value ? matching(find.value) : [];
    foundAt = 0;
    showFound();
  });
  // Enter goes on to the next dump found, Shift+Enter back.
  find.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !view) return;
    event.preventDefault();
    if (found.length === 0) {
      // Found again among what the grid lists now.
      found = find.value ? matching(find.value) : [];
      foundAt = 0;
      showFound();
      return;
    }
    foundAt = (foundAt + (event.shiftKey ? found.length - 1 : 1)) % found.length;
    showFound();
  });

  // ---- The grid's states ----

  /// `report` shown, every dump listed, with the keyboard on the first.
  function show(report) {
    clear();
    view = { report, which: 'all', open: new Set(), order: new Int32Array(0), active: -1,
             onDetails: false };
    if (report.dumps.length > 0) {
      offerFilter(report);
      listOnly('all');
    }
  }

  /// No report: its rows, the "Show" choice and finding in it gone.
  function clear() {
    list.clear();
    view = null;
    grid.removeAttribute('aria-activedescendant');
    grid.tabIndex = -1;
    for (const status of [showing, keyStatus, findStatus]) unsay(status);
    find.value = '';
    found = [];
    filter.hidden = findBox.hidden = true;
  }

  /// The facts of dump `i`'s file laid out again where its details are
  /// open and drawn (the hashing has found more of them); the row being
  /// read stays where it is.
  function refreshFacts(i) {
    if (!view || !view.open.has(i)) return;
    const panel = document.getElementById(`details-${i}`);
    const old = panel && panel.querySelector('.facts');
    if (!old) return;
    list.keepPlace(() => old.replaceWith(details.factsOf(model.dumpAt(view.report, i))));
  }

  /// What the paper takes of the report shown: null when none is, else the
  /// report, which dumps the "Show" choice picks and the places of those,
  /// and the dumps whose details are open.
  function listed() {
    if (!view) return null;
    return { report: view.report, which: view.which, order: view.order, open: view.open };
  }

  // A new language: the rows drawn anew in it (their labels, and the
  // words of open details, whose heights change with them) with the
  // keyboard on its dump. What stays in place on screen is what the
  // reader is on: the language menu, at the page's top, while it is in
  // sight (the reader has just chosen in it), else the row being read.
  const menu = $('language');
  l10n.aroundChange((change) => {
    const box = menu.getBoundingClientRect();
    const inSight = box.bottom > 0 && box.top < innerHeight;
    if (!view || !inSight) {
      if (view) list.redrawAll(change);
      else change();
      return;
    }
    list.redrawAll(change, false);
    const moved = menu.getBoundingClientRect().top - box.top;
    if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
  });

  return { show, clear, listed, refreshFacts, keepPlace: list.keepPlace };
}
