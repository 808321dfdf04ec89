// The report's list: the report as one tree grid of dumps (a single Tab
// stop, moved through with the keyboard), each dump a row whose details
// open as a row below it, the dumps the "Show" choice picks, and the box
// that finds a dump by name.
//
// The list's elements exist only for the dumps on and near the screen: the
// dumps are laid out in chunks, and a chunk is filled with its rows as it
// comes near the screen and emptied as it leaves. Each dump's height is
// kept once its row has been laid out (an estimate stands for the others),
// so an empty chunk is as tall as its rows were. Nothing the list does
// moves the row being read: the browser's own scroll anchoring is off (not
// every browser has it), and the list puts the row back where it was after
// each change of its own.
'use strict';

// The list over the page's elements (`$` finds one by id), with the
// engine's calls (`bridge`), a dump's details (`details`, details.js) and
// the report's model (`model`, report-model.js).
function dumpscanReportList(bridge, details, model, $) {
  const report = $('report');
  const findBox = $('find-box');
  const find = $('find');
  const findStatus = $('find-status');
  const keyStatus = $('key-status');
  const showing = $('showing');
  const { FAILED, KIND_WORDS } = model;

  const CHUNK = 25;        // dumps a chunk of the report
  const NEAR = '100% 0px'; // how near the screen a chunk is filled
  // A report this short has all its rows at once: few elements, and the
  // browser's own find in page sees every dump.
  const ALL_ROWS_UP_TO = 200;
  const GAP = 4;           // pixels kept between a row brought into view and the edges

  // The report on screen and how it is shown, null while there is none:
  // `built` the report (report-model.js); `order` the places in it of the
  // dumps shown; `chunks` their elements; `active` the place in `order`
  // of the dump the keyboard is on, and `onDetails` whether the keyboard
  // is on that dump's details row; `open` the dumps whose details are
  // open; `heights` each dump's height as laid out at the report's width
  // `width` (0: not laid out since), and `perLine` the height a line of
  // the report takes there, for the dumps not laid out.
  let shown = null;
  let observer = null;
  // The places of the dumps shown that the find box found, and which of
  // them it is on.
  let found = [];
  let foundAt = 0;
  // Where the row being read was last seen: { element, top }.
  let reading = null;

  const grouped = (n) => n.toLocaleString('en');
  const dumpsWord = (n) => `${grouped(n)} dump${n === 1 ? '' : 's'}`;

  // ---- A dump's rows ----

  // The row of dump `i`, at place `p` of those shown, and the row of its
  // details below it when they are open. The row holds the dump's lines as
  // the report gives them: their text is the report's text (the glyph that
  // shows whether it is open is drawn, not text). A screen reader hears the
  // name as displayed and whether its checks passed, then the rest of its
  // lines as the row's description; the details row is heard by the
  // sentence that sums the details up.
  function makeRows(i, p) {
    const dump = model.dumpAt(shown.built, i);
    const block = bridge.describe(dump.name, dump.bytes);
    const open = shown.open.has(i);
    const active = p === shown.active;
    const row = document.createElement('div');
    row.className = active && !shown.onDetails ? 'dump active' : 'dump';
    row.id = `dump-${i}`;
    row.dumpPlace = p;
    row.dumpIndex = i;
    row.setAttribute('role', 'row');
    row.setAttribute('aria-level', '1');
    row.setAttribute('aria-setsize', String(shown.order.length));
    row.setAttribute('aria-posinset', String(p + 1));
    row.setAttribute('aria-expanded', String(open));
    row.setAttribute('aria-label', `${block[0].text}, ${KIND_WORDS[shown.built.kinds[i]]}`);
    const cell = document.createElement('div');
    cell.setAttribute('role', 'gridcell');
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = block[0].text + '\n';
    const lines = document.createElement('span');
    lines.id = `dump-${i}-lines`;
    const recordLine = details.appendLines(lines, block, 1);
    cell.append(name, lines);
    row.append(cell);
    if (block.length > 2) row.setAttribute('aria-describedby', lines.id);
    if (!open) return [row];
    const { element, marks } = details.panel(dump, `details-${i}`);
    if (recordLine) details.markRecords(recordLine, marks);
    row.setAttribute('aria-controls', element.id);
    const below = document.createElement('div');
    below.className = active && shown.onDetails ? 'details-row active' : 'details-row';
    below.id = `dump-${i}-details`;
    below.dumpPlace = p;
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

  // ---- Heights and the row being read ----

  // The height dump `i` takes: as laid out, or as its lines would take.
  const heightOf = (i) => shown.heights[i] || shown.built.lineCounts[i] * shown.perLine;

  // The height of the rows of `chunk`.
  function chunkHeight(chunk) {
    let sum = 0;
    const end = Math.min(chunk.first + CHUNK, shown.order.length);
    for (let p = chunk.first; p < end; ++p) sum += heightOf(shown.order[p]);
    return sum;
  }

  // The heights of a filled chunk's dumps as laid out now (a dump with
  // its details open counts them in).
  function measure(chunk) {
    for (const row of chunk.children) {
      const height = row.getBoundingClientRect().height;
      if (row.dumpIndex !== undefined) shown.heights[row.dumpIndex] = height;
      else shown.heights[shown.order[row.dumpPlace]] += height;
    }
  }

  // A line's height as the dumps laid out with their details closed
  // take it, for those not laid out yet.
  function learnPerLine() {
    let height = 0, lines = 0;
    for (const chunk of shown.chunks) {
      if (!chunk.filled) continue;
      const end = Math.min(chunk.first + CHUNK, shown.order.length);
      for (let p = chunk.first; p < end; ++p) {
        const i = shown.order[p];
        if (shown.heights[i] > 0 && !shown.open.has(i)) {
          height += shown.heights[i];
          lines += shown.built.lineCounts[i];
        }
      }
    }
    if (lines > 0) shown.perLine = height / lines;
  }

  // Every empty chunk as tall as its dumps' heights say.
  function sizeEmptyChunks() {
    for (const chunk of shown.chunks) {
      if (chunk.filled) continue;
      const height = chunkHeight(chunk);
      if (Math.abs(height - chunk.height) > 0.5) {
        chunk.height = height;
        chunk.style.height = `${height}px`;
      }
    }
  }

  // The top of the part of the screen the report can be read in: below
  // the find box, which stays at the top while the report scrolls.
  function clearTop() {
    return findBox.hidden ? 0 : Math.max(0, findBox.getBoundingClientRect().bottom);
  }

  // The element the keyboard is on (a dump's row or its details row),
  // null when it has none.
  function activeElement() {
    if (!shown || shown.active < 0) return null;
    const i = shown.order[shown.active];
    return document.getElementById(shown.onDetails ? `dump-${i}-details` : `dump-${i}`);
  }

  // The row being read, and where it is: the keyboard's row while any of it
  // is on screen, else the first row on screen whose top is in sight (the
  // first partly in sight when none is, or an empty chunk).
  function rowBeingRead() {
    if (!shown || shown.chunks.length === 0) return null;
    const top = clearTop();
    const bottom = innerHeight;
    const active = activeElement();
    if (active) {
      const box = active.getBoundingClientRect();
      if (box.bottom > top && box.top < bottom) return { element: active, top: box.top };
    }
    // The first chunk whose bottom is below the top: chunks are in order.
    let low = 0, high = shown.chunks.length - 1;
    if (shown.chunks[high].getBoundingClientRect().bottom <= top) return null;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (shown.chunks[middle].getBoundingClientRect().bottom > top) high = middle;
      else low = middle + 1;
    }
    const chunk = shown.chunks[low];
    const chunkBox = chunk.getBoundingClientRect();
    if (chunkBox.top >= bottom) return null;
    if (!chunk.filled) return { element: chunk, top: chunkBox.top };
    let partly = null;
    for (let c = low; c < shown.chunks.length && shown.chunks[c].filled; ++c) {
      for (const row of shown.chunks[c].children) {
        const box = row.getBoundingClientRect();
        if (box.top >= bottom) return partly;
        if (box.top >= top) return { element: row, top: box.top };
        if (!partly && box.bottom > top) partly = { element: row, top: box.top };
      }
    }
    return partly || { element: chunk, top: chunkBox.top };
  }

  // Runs `change` (which may change the heights of rows and chunks), then
  // scrolls by as much as the row being read moved, so that it stays where
  // it was on screen.
  function steady(change) {
    const before = rowBeingRead();
    change();
    if (before && before.element.isConnected) {
      const moved = before.element.getBoundingClientRect().top - before.top;
      if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
    }
    noteReading();
  }

  // Notes where the row being read is now, unless the report has a new
  // width it has not yet heard of (a resize then puts back the row noted
  // before it: a change made meanwhile, such as a status line, must not
  // take its place).
  function noteReading() {
    if (shown && report.clientWidth === shown.width) reading = rowBeingRead();
  }

  // Scrolls, as little as it takes, so that the part of the page from
  // `first`'s top to `last`'s bottom is on screen below the find box (its
  // top, should it be taller than the screen).
  function reveal(first, last = first) {
    const top = clearTop() + GAP;
    const bottom = innerHeight - GAP;
    const from = first.getBoundingClientRect().top;
    const to = last.getBoundingClientRect().bottom;
    let by = 0;
    if (from < top) by = from - top;
    else if (to > bottom) by = Math.min(to - bottom, from - top);
    if (by !== 0) window.scrollBy(0, by);
    noteReading();
  }

  // ---- Chunks ----

  // A chunk's rows made and put in it; its rows' heights are measured by
  // the caller, once for all it filled.
  function fill(chunk) {
    if (chunk.filled) return false;
    const fragment = document.createDocumentFragment();
    const end = Math.min(chunk.first + CHUNK, shown.order.length);
    for (let p = chunk.first; p < end; ++p) fragment.append(...makeRows(shown.order[p], p));
    chunk.replaceChildren(fragment);
    chunk.style.height = '';
    chunk.filled = true;
    return true;
  }

  // A chunk's rows taken away; it keeps their height.
  function empty(chunk) {
    if (!chunk.filled) return;
    measure(chunk);
    chunk.height = chunkHeight(chunk);
    chunk.style.height = `${chunk.height}px`;
    chunk.replaceChildren();
    chunk.filled = false;
  }

  // Chunks filled, then measured, the first ones teaching the height of a line.
  function fillAll(chunks) {
    const filled = chunks.filter(fill);
    for (const chunk of filled) measure(chunk);
    if (filled.length > 0) {
      const before = shown.perLine;
      learnPerLine();
      if (Math.abs(shown.perLine - before) > 0.01 * before) sizeEmptyChunks();
    }
  }

  const chunkOf = (p) => shown.chunks[Math.floor(p / CHUNK)];

  // The row at place `p` of those shown, made if its chunk was empty.
  function rowAt(p) {
    const chunk = chunkOf(p);
    if (!chunk.filled) steady(() => fillAll([chunk]));
    return document.getElementById(`dump-${shown.order[p]}`);
  }

  // Chunks filled as they come near the screen and emptied as they leave
  // (but for the keyboard's, so that the row it is on always exists).
  function observe() {
    observer = new IntersectionObserver((entries) => {
      if (!shown) return;
      steady(() => {
        const near = [];
        for (const entry of entries) {
          const chunk = entry.target;
          if (entry.isIntersecting) near.push(chunk);
          else if (shown.active < 0 || chunkOf(shown.active) !== chunk) empty(chunk);
        }
        fillAll(near);
      });
    }, { rootMargin: NEAR });
    for (const chunk of shown.chunks) observer.observe(chunk);
  }

  // A new width re-lays every row: the rows on screen are measured again,
  // the others' heights estimated anew, and the row that was being read is
  // put back where it was.
  const resized = new ResizeObserver(() => {
    if (!shown || shown.chunks.length === 0) return;
    const width = report.clientWidth;
    if (width === shown.width) return;
    shown.width = width;
    shown.heights.fill(0);
    const filled = shown.chunks.filter((chunk) => chunk.filled);
    for (const chunk of filled) measure(chunk);
    learnPerLine();
    sizeEmptyChunks();
    if (reading && reading.element.isConnected) {
      const moved = reading.element.getBoundingClientRect().top - reading.top;
      if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
    }
    reading = rowBeingRead();
  });
  resized.observe(report);
  // Where the row being read is, kept as the page scrolls.
  let looking = false;
  addEventListener('scroll', () => {
    if (looking || !shown) return;
    looking = true;
    requestAnimationFrame(() => {
      looking = false;
      // A new width moves the rows before the report hears of it: the
      // row being read is then the one before, put back in place.
      noteReading();
    });
  }, { passive: true });

  // ---- Laying out ----

  // The report laid out anew for the dumps `which` picks (all, failed or
  // unread): empty chunks as tall as their dumps, filled as they come near
  // the screen. The keyboard stays on its dump while that one is shown,
  // else goes to the first; what the find box found is forgotten.
  function layOut(which) {
    if (observer) observer.disconnect();
    observer = null;
    const kept = shown.active >= 0 ? shown.order[shown.active] : -1;
    const keptDetails = shown.onDetails;
    const order = model.placesOf(shown.built, which);
    shown.order = order;
    shown.active = -1;
    shown.onDetails = false;
    shown.chunks = [];
    report.replaceChildren();
    report.removeAttribute('aria-activedescendant');
    if (!shown.perLine) shown.perLine = parseFloat(getComputedStyle(report).lineHeight) || 20;
    shown.width = report.clientWidth;
    const fragment = document.createDocumentFragment();
    for (let first = 0; first < order.length; first += CHUNK) {
      const chunk = document.createElement('div');
      chunk.className = 'chunk';
      chunk.setAttribute('role', 'none');
      chunk.first = first;
      chunk.filled = false;
      chunk.height = chunkHeight(chunk);
      chunk.style.height = `${chunk.height}px`;
      shown.chunks.push(chunk);
      fragment.append(chunk);
    }
    report.append(fragment);
    report.tabIndex = order.length > 0 ? 0 : -1;
    if (order.length <= ALL_ROWS_UP_TO) fillAll(shown.chunks);
    else observe();
    // The keyboard starts on the first dump (a browser whose window is
    // not in front may not tell the page when the report takes the focus).
    const at = kept < 0 ? -1 : placeOf(kept);
    setActive(Math.max(at, 0), at >= 0 && keptDetails, false);
    showing.textContent = `Showing ${grouped(order.length)} of ${dumpsWord(shown.built.dumps.length)}.`;
    keyStatus.textContent = '';
    findStatus.textContent = '';
    found = [];
    foundAt = 0;
  }

  // The place among those shown of dump `i`, -1 when it is not shown.
  function placeOf(i) {
    let low = 0, high = shown.order.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (shown.order[middle] < i) low = middle + 1;
      else high = middle;
    }
    return low < shown.order.length && shown.order[low] === i ? low : -1;
  }

  // ---- The keyboard ----

  // The keyboard moved to place `p` of those shown, on its details row when
  // `onDetails` says so (and they are open); its row brought into view
  // when `scroll` says so. Whatever F said goes.
  function setActive(p, onDetails = false, scroll = true) {
    if (!shown || shown.order.length === 0) return;
    p = Math.max(0, Math.min(p, shown.order.length - 1));
    const old = activeElement();
    if (old) old.classList.remove('active');
    shown.active = p;
    const row = rowAt(p);
    shown.onDetails = onDetails && shown.open.has(shown.order[p]);
    const element = shown.onDetails ? row.nextSibling : row;
    element.classList.add('active');
    report.setAttribute('aria-activedescendant', element.id);
    keyStatus.textContent = '';
    if (scroll) reveal(element);
  }

  // Opens or closes the details of the dump at place `p` of those shown;
  // the keyboard goes back to the dump when they close under it. Opened
  // from the keyboard (`bring`), they come into view with their dump.
  function toggle(p, bring = true) {
    const i = shown.order[p];
    if (!shown.open.delete(i)) shown.open.add(i);
    if (!shown.open.has(i) && shown.active === p) shown.onDetails = false;
    const row = rowAt(p);
    if (row.nextSibling && row.nextSibling.className.startsWith('details-row')) {
      row.nextSibling.remove();
    }
    const rows = makeRows(i, p);
    row.replaceWith(...rows);
    if (shown.active === p) report.setAttribute('aria-activedescendant', activeElement().id);
    shown.heights[i] = rows.reduce((sum, r) => sum + r.getBoundingClientRect().height, 0);
    if (bring && rows.length > 1) reveal(rows[0], rows[1]);
  }

  // The first dump shown whose row is on screen, or the first shown.
  function firstOnScreen() {
    const top = clearTop();
    for (const chunk of shown.chunks) {
      if (!chunk.filled) continue;
      for (const row of chunk.children) {
        if (row.dumpIndex !== undefined && row.getBoundingClientRect().bottom > top) {
          return row.dumpPlace;
        }
      }
    }
    return 0;
  }

  // The next dump with a failed check among those shown, after place `p`
  // (before it when `step` is -1), round to the start; -1 when none is.
  function nextFailed(p, step) {
    const count = shown.order.length;
    for (let k = 1; k <= count; ++k) {
      const q = (((p + step * k) % count) + count) % count;
      if (shown.built.kinds[shown.order[q]] === FAILED) return q;
    }
    return -1;
  }

  // The place a page away from `p` (`step` 1 down, -1 up): as many dumps
  // further as the screen holds, by their heights, less one.
  function pageFrom(p, step) {
    const room = innerHeight - clearTop();
    let height = 0, rows = 0;
    for (let q = p; q >= 0 && q < shown.order.length && height < room; q += step, ++rows) {
      height += heightOf(shown.order[q]);
    }
    return p + step * Math.max(1, rows - 1);
  }

  // Focus that comes with a press of the pointer is the click's: the click
  // makes its dump the keyboard's, and nothing scrolls under the pointer.
  // (On a touch screen the focus comes well after the finger left.)
  let pressed = false;
  report.addEventListener('pointerdown', () => { pressed = true; }, true);
  addEventListener('keydown', () => { pressed = false; }, true);

  // Focus from the keyboard comes back to the row the keyboard was on, or,
  // when that one has been scrolled away, to the first dump on screen.
  report.addEventListener('focus', () => {
    if (!shown || shown.order.length === 0 || pressed) return;
    const element = activeElement();
    const box = element && element.getBoundingClientRect();
    const inView = box && box.bottom > clearTop() && box.top < innerHeight;
    if (inView) setActive(shown.active, shown.onDetails);
    else setActive(firstOnScreen());
  });

  report.addEventListener('keydown', (event) => {
    // Keys pressed in an open panel's own controls are theirs, and the
    // browser's own shortcuts (Ctrl+F and the like) stay the browser's.
    if (!shown || event.target !== report || shown.order.length === 0 ||
        event.ctrlKey || event.altKey || event.metaKey) return;
    const p = shown.active >= 0 ? shown.active : 0;
    const last = shown.order.length - 1;
    const open = shown.open.has(shown.order[p]);
    const onDetails = shown.onDetails;
    const openAbove = p > 0 && shown.open.has(shown.order[p - 1]);
    switch (event.key) {
      case 'ArrowDown':
        if (open && !onDetails) setActive(p, true);
        else setActive(p + 1);
        break;
      case 'ArrowUp':
        if (onDetails) setActive(p);
        else setActive(p - 1, openAbove);
        break;
      case 'Home': setActive(0); break;
      case 'End': setActive(last); break;
      case 'PageDown': setActive(pageFrom(p, 1)); break;
      case 'PageUp': setActive(pageFrom(p, -1)); break;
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
        if (q < 0) steady(() => { keyStatus.textContent = 'No dump shown has a failed check.'; });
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
  report.addEventListener('click', (event) => {
    const row = event.target.closest && event.target.closest('.dump');
    if (!shown || !row || !report.contains(row) || event.target.closest('.details')) return;
    const p = row.dumpPlace;
    setActive(p, false, false);
    report.focus({ preventScroll: true });
    pressed = false;
    const selection = getSelection();
    if (event.target.closest('.name') && (!selection || selection.isCollapsed)) toggle(p, false);
  });

  // ---- Finding a dump by name ----

  // The places of the dumps shown whose names as displayed hold `text`
  // (letter case ignored).
  function matching(text) {
    const wanted = text.toLowerCase();
    const places = [];
    for (let p = 0; p < shown.order.length; ++p) {
      if (bridge.displayName(shown.built.dumps[shown.order[p]].name).toLowerCase().includes(wanted)) {
        places.push(p);
      }
    }
    return places;
  }

  function showFound() {
    if (found.length === 0) {
      steady(() => { findStatus.textContent = find.value ? 'No dump shown has that in its name.' : ''; });
      return;
    }
    // Shown once the browser has done with the key typed: it brings the
    // box being typed in back into view after each one.
    const p = found[foundAt];
    setActive(p, false, false);
    const row = rowAt(p);
    steady(() => {
      findStatus.textContent = `${grouped(foundAt + 1)} of ${grouped(found.length)}: ` +
                               `${row.querySelector('.name').textContent.trim()}`;
    });
    setTimeout(() => {
      if (shown && shown.active === p) reveal(rowAt(p));
    }, 0);
  }
  find.addEventListener('input', () => {
    if (!shown) return;
    found = find.value ? matching(find.value) : [];
    foundAt = 0;
    showFound();
  });
  // Enter goes on to the next dump found, Shift+Enter back.
  find.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !shown) return;
    event.preventDefault();
    if (found.length === 0) {
      // Found again among what the report shows now.
      found = find.value ? matching(find.value) : [];
      foundAt = 0;
      showFound();
      return;
    }
    foundAt = (foundAt + (event.shiftKey ? found.length - 1 : 1)) % found.length;
    showFound();
  });

  // ---- The list's states ----

  // `built`'s report shown, every dump, with the keyboard on the first.
  function show(built) {
    clear();
    shown = { built, open: new Set(), order: new Int32Array(0), chunks: [], active: -1,
              onDetails: false, heights: new Float32Array(built.dumps.length), perLine: 0,
              width: 0 };
    if (built.dumps.length > 0) layOut('all');
  }

  // What the report shows changed: 'all', 'failed' or 'unread'.
  function showOnly(which) {
    if (shown) layOut(which);
  }

  // No report: its rows, what it shows and finding in it gone.
  function clear() {
    if (observer) observer.disconnect();
    observer = null;
    shown = null;
    reading = null;
    report.replaceChildren();
    report.removeAttribute('aria-activedescendant');
    report.tabIndex = -1;
    showing.textContent = keyStatus.textContent = findStatus.textContent = '';
    find.value = '';
    found = [];
  }

  // The facts of dump `i`'s file laid out again where its details are open
  // and on screen (the hashing has found more of them); the row being read
  // stays where it is.
  function refreshFacts(i) {
    if (!shown || !shown.open.has(i)) return;
    const panel = document.getElementById(`details-${i}`);
    const old = panel && panel.querySelector('.facts');
    if (!old) return;
    steady(() => old.replaceWith(details.factsOf(model.dumpAt(shown.built, i))));
  }

  // What the printing needs of the report shown: null when none is, else
  // the report, the places of the dumps shown, the dumps whose details are
  // open, and dump `i` as its details take it.
  function paperView() {
    if (!shown) return null;
    const { built } = shown;
    return { built, order: shown.order, open: shown.open, dumpAt: (i) => model.dumpAt(built, i) };
  }

  return { show, showOnly, clear, paperView, refreshFacts, keepPlace: steady };
}
