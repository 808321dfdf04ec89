// A virtual list: a long list of items in a container, whose elements exist
// only for the items on and near the screen. It knows items by number, the
// rows each one is drawn as and their heights, and nothing of what the rows
// show: whoever uses it draws an item's rows (`rowsOf`).
//
// The items shown are laid out in chunks of CHUNK, and a chunk is filled
// with its rows as it comes near the screen and emptied as it leaves. Each
// item's height is kept once its rows have been laid out (an estimate, from
// its size in units such as lines, stands for the others), so an empty
// chunk is as tall as its rows were. Nothing the list does moves the row
// being read: it never relies on the browser's scroll anchoring (not every
// browser has it, and the page turns it off), and it puts the row back
// where it was after each change of its own (`keepPlace`).
//
// One item, the held one (the keyboard's), always has its rows, wherever
// it is: its chunk is kept filled while it holds it, and emptied as soon as
// another item is held and the chunk is away from the screen.

const CHUNK = 25;         // items a chunk
const NEAR = '100% 0px';  // how near the screen a chunk is filled
// A list this short has all its rows at once: few elements, and the
// browser's own find in page sees every item.
const ALL_ROWS_UP_TO = 200;
const GAP = 4;            // pixels kept between a row brought into view and the edges

/// The list in `container`, drawn by its user:
///  - `rowsOf(item, place)` makes the rows (elements) item `item` is drawn
///    as at `place` among those shown; the first is the item's own row;
///  - `unitsOf(item)` its size in units (lines), for its estimated height;
///  - `teaches(item)` whether its laid-out height is its units' (true for
///    an item drawn plainly), so that it teaches the height of a unit;
///  - `preferred()` the element the user is on (null for none): while on
///    screen it is the row being read;
///  - `clearTop()` the top of the part of the screen the list is read in
///    (below anything that stays at the top while the page scrolls).
/// Every row the list holds has `listPlace`, its item's place.
export function virtualList(container, { rowsOf, unitsOf, teaches, preferred, clearTop }) {
  // The list's state, null while it shows nothing: `order` the items shown
  // by place; `chunks` their elements, each with `first` (its first place),
  // `filled`, `near` (the observer saw it near the screen) and `height`;
  // `held` the place whose chunk stays filled (-1: none); `heights` each
  // item's height as laid out at the container's width `width` (0: not
  // laid out since), `perUnit` the height a unit takes there.
  let state = null;
  let observer = null;
  // Where the row being read was last seen: { element, below } (its top
  // less the clear top).
  let reading = null;

  // ---- Heights and the row being read ----

  const heightOf = (item) => state.heights[item] || unitsOf(item) * state.perUnit;

  function chunkHeight(chunk) {
    let sum = 0;
    const end = Math.min(chunk.first + CHUNK, state.order.length);
    for (let p = chunk.first; p < end; ++p) sum += heightOf(state.order[p]);
    return sum;
  }

  // The heights of a filled chunk's items as laid out now (an item drawn
  // as several rows counts them all).
  function measure(chunk) {
    const seen = new Set();
    for (const row of chunk.children) {
      const item = state.order[row.listPlace];
      const height = row.getBoundingClientRect().height;
      if (seen.has(item)) state.heights[item] += height;
      else state.heights[item] = height;
      seen.add(item);
    }
  }

  // A unit's height as the plainly drawn items laid out take it, for those
  // not laid out yet.
  function learnPerUnit() {
    let height = 0, units = 0;
    for (const chunk of state.chunks) {
      if (!chunk.filled) continue;
      const end = Math.min(chunk.first + CHUNK, state.order.length);
      for (let p = chunk.first; p < end; ++p) {
        const item = state.order[p];
        if (state.heights[item] > 0 && teaches(item)) {
          height += state.heights[item];
          units += unitsOf(item);
        }
      }
    }
    if (units > 0) state.perUnit = height / units;
  }

  // Every empty chunk as tall as its items' heights say.
  function sizeEmptyChunks() {
    for (const chunk of state.chunks) {
      if (chunk.filled) continue;
      const height = chunkHeight(chunk);
      if (Math.abs(height - chunk.height) > 0.5) {
        chunk.height = height;
        chunk.style.height = `${height}px`;
      }
    }
  }

  // The first chunk whose bottom is below `top` (chunks are in order), the
  // number of chunks when none is.
  function firstChunkBelow(top) {
    let low = 0, high = state.chunks.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (state.chunks[middle].getBoundingClientRect().bottom > top) high = middle;
      else low = middle + 1;
    }
    return low;
  }

  /// The row being read and where it is: the user's element while any of
  /// it is on screen, else the first row on screen whose top is in sight
  /// (the first partly in sight when none is, or an empty chunk). Null
  /// when the list is not on screen.
  function rowBeingRead() {
    if (!state || state.chunks.length === 0) return null;
    const top = clearTop();
    const bottom = innerHeight;
    const mine = preferred();
    if (mine && mine.isConnected) {
      const box = mine.getBoundingClientRect();
      if (box.bottom > top && box.top < bottom) return { element: mine, top: box.top };
    }
    const low = firstChunkBelow(top);
    if (low === state.chunks.length) return null;
    const chunk = state.chunks[low];
    const chunkBox = chunk.getBoundingClientRect();
    if (chunkBox.top >= bottom) return null;
    if (!chunk.filled) return { element: chunk, top: chunkBox.top };
    let partly = null;
    for (let c = low; c < state.chunks.length && state.chunks[c].filled; ++c) {
      for (const row of state.chunks[c].children) {
        const box = row.getBoundingClientRect();
        if (box.top >= bottom) return partly;
        if (box.top >= top) return { element: row, top: box.top };
        if (!partly && box.bottom > top) partly = { element: row, top: box.top };
      }
    }
    return partly || { element: chunk, top: chunkBox.top };
  }

  /// Runs `change` (which may change the heights of rows and chunks, the
  /// list's or anything above it), then scrolls by as much as the row being
  /// read moved, so that it stays where it was on screen.
  function keepPlace(change) {
    const before = rowBeingRead();
    change();
    if (before && before.element.isConnected) {
      const moved = before.element.getBoundingClientRect().top - before.top;
      if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
    }
    noteReading();
  }

  // Notes where the row being read is now, unless the container has a new
  // width it has not yet heard of (a resize then puts back the row noted
  // before it: a change made meanwhile, such as a status line, must not
  // take its place).
  function noteReading() {
    if (state && container.clientWidth === state.width) reading = readingNow();
  }

  // The row being read and how far below the clear top it is: a new width
  // can change the height of what stays on top of the list (the find box),
  // and the row is put back as far below it, never under it.
  function readingNow() {
    const now = rowBeingRead();
    return now && { element: now.element, below: now.top - clearTop() };
  }

  /// Scrolls, as little as it takes, so that the part of the page from
  /// `first`'s top to `last`'s bottom is on screen below the clear top (its
  /// top, should it be taller than the screen).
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

  // A chunk's rows made and put in it; the caller measures them, once for
  // all it filled.
  function fill(chunk) {
    if (chunk.filled) return false;
    const fragment = document.createDocumentFragment();
    const end = Math.min(chunk.first + CHUNK, state.order.length);
    for (let p = chunk.first; p < end; ++p) {
      for (const row of rowsOf(state.order[p], p)) {
        row.listPlace = p;
        fragment.append(row);
      }
    }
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

  // Chunks filled, then measured, the first ones teaching a unit's height.
  function fillAll(chunks) {
    const filled = chunks.filter(fill);
    for (const chunk of filled) measure(chunk);
    if (filled.length > 0) {
      const before = state.perUnit;
      learnPerUnit();
      if (Math.abs(state.perUnit - before) > 0.01 * before) sizeEmptyChunks();
    }
  }

  const chunkOf = (p) => state.chunks[Math.floor(p / CHUNK)];
  const heldChunk = () => (state.held < 0 ? null : chunkOf(state.held));

  /// The rows of the item at place `p`, made if its chunk was empty (the
  /// row being read stays where it was).
  function rowsAt(p) {
    const chunk = chunkOf(p);
    if (!chunk.filled) keepPlace(() => fillAll([chunk]));
    const rows = [];
    for (const row of chunk.children) if (row.listPlace === p) rows.push(row);
    return rows;
  }

  /// Holds place `p` (-1: none): its chunk stays filled, wherever the page
  /// scrolls. The chunk held before is emptied when it is away from the
  /// screen, as the observer would have done had it not been held.
  function hold(p) {
    if (!state) return;
    const before = heldChunk();
    state.held = p;
    if (before && before !== heldChunk() && !before.near && observer) {
      keepPlace(() => empty(before));
    }
  }

  /// The item at place `p` drawn anew (its rows replaced by what `rowsOf`
  /// gives now, its height measured); gives its new rows.
  function redraw(p) {
    const old = rowsAt(p);
    const rows = rowsOf(state.order[p], p);
    for (const row of rows) row.listPlace = p;
    old[0].before(...rows);
    for (const row of old) row.remove();
    state.heights[state.order[p]] = rows.reduce((sum, r) => sum + r.getBoundingClientRect().height, 0);
    return rows;
  }

  /// Runs `change` (which changes what the rows show, and may change the
  /// heights of anything above the list), then draws every filled chunk's
  /// rows anew by `rowsOf`; the row being read stays where it was on
  /// screen unless `keep` is false (the caller keeps something else).
  function redrawAll(change, keep = true) {
    if (!state) {
      change();
      return;
    }
    const before = rowBeingRead();
    // That row by its place and its rank among its place's rows: drawn
    // anew, it is another element.
    const place = before && before.element.listPlace !== undefined ? before.element.listPlace : -1;
    const rank = place < 0 ? 0 : rowsAt(place).indexOf(before.element);
    change();
    const filled = state.chunks.filter((chunk) => chunk.filled);
    for (const chunk of filled) chunk.filled = false;
    for (const chunk of filled) fill(chunk);
    for (const chunk of filled) measure(chunk);
    const after = place < 0 ? before && before.element : rowsAt(place)[rank];
    if (keep && before && after && after.isConnected) {
      const moved = after.getBoundingClientRect().top - before.top;
      if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
    }
    noteReading();
  }

  // Chunks filled as they come near the screen and emptied as they leave
  // (but for the held one).
  function observe() {
    observer = new IntersectionObserver((entries) => {
      if (!state) return;
      keepPlace(() => {
        const near = [];
        for (const entry of entries) {
          const chunk = entry.target;
          chunk.near = entry.isIntersecting;
          if (entry.isIntersecting) near.push(chunk);
          else if (chunk !== heldChunk()) empty(chunk);
        }
        fillAll(near);
      });
    }, { rootMargin: NEAR });
    for (const chunk of state.chunks) observer.observe(chunk);
  }

  // A new width re-lays every row: the rows on screen are measured again,
  // the others' heights estimated anew, and the row that was being read is
  // put back where it was.
  const resized = new ResizeObserver(() => {
    if (!state || state.chunks.length === 0) return;
    const width = container.clientWidth;
    if (width === state.width) return;
    state.width = width;
    state.heights.fill(0);
    const filled = state.chunks.filter((chunk) => chunk.filled);
    for (const chunk of filled) measure(chunk);
    learnPerUnit();
    sizeEmptyChunks();
    if (reading && reading.element.isConnected) {
      const moved = reading.element.getBoundingClientRect().top - (clearTop() + reading.below);
      if (Math.abs(moved) >= 0.5) window.scrollBy(0, moved);
    }
    reading = readingNow();
  });
  resized.observe(container);
  // Where the row being read is, kept as the page scrolls.
  let looking = false;
  addEventListener('scroll', () => {
    if (looking || !state) return;
    looking = true;
    requestAnimationFrame(() => {
      looking = false;
      // A new width moves the rows before the list hears of it: the row
      // being read is then the one before, put back in place.
      noteReading();
    });
  }, { passive: true });

  // ---- The list's states ----

  /// Shows the items `order` (by place) of `count` items in all: empty
  /// chunks as tall as their items, filled as they come near the screen
  /// (all at once for a short list). Heights learnt of the same `count`
  /// items are kept. Holds nothing.
  function show(count, order) {
    if (observer) observer.disconnect();
    observer = null;
    if (!state || state.heights.length !== count) {
      state = { heights: new Float32Array(count), perUnit: 0, width: 0 };
    }
    state.order = order;
    state.held = -1;
    state.chunks = [];
    container.replaceChildren();
    if (!state.perUnit) state.perUnit = parseFloat(getComputedStyle(container).lineHeight) || 20;
    state.width = container.clientWidth;
    const fragment = document.createDocumentFragment();
    for (let first = 0; first < order.length; first += CHUNK) {
      const chunk = document.createElement('div');
      chunk.className = 'chunk';
      chunk.setAttribute('role', 'none');
      chunk.first = first;
      chunk.filled = false;
      chunk.near = false;
      chunk.height = chunkHeight(chunk);
      chunk.style.height = `${chunk.height}px`;
      state.chunks.push(chunk);
      fragment.append(chunk);
    }
    container.append(fragment);
    if (order.length <= ALL_ROWS_UP_TO) fillAll(state.chunks);
    else observe();
  }

  /// Shows nothing, and forgets every height.
  function clear() {
    if (observer) observer.disconnect();
    observer = null;
    state = null;
    reading = null;
    container.replaceChildren();
  }

  /// The first place whose row is on screen (below the clear top), the
  /// first of an empty chunk on screen; when none is, the end of the list
  /// nearer to the screen (0 while the list is below it).
  function firstOnScreen() {
    const top = clearTop();
    const count = state.chunks.length;
    const low = firstChunkBelow(top);
    for (let c = low; c < count; ++c) {
      const chunk = state.chunks[c];
      if (chunk.getBoundingClientRect().top >= innerHeight) break;
      if (!chunk.filled) return chunk.first;
      for (const row of chunk.children) {
        const box = row.getBoundingClientRect();
        if (box.bottom > top && box.top < innerHeight) return row.listPlace;
      }
    }
    // None is on screen: the end of the list nearer to it.
    return low >= count ? state.order.length - 1 : 0;
  }

  /// The place a screenful away from `p` (`step` 1 down, -1 up): as many
  /// items further as the screen holds, by their heights, less one (at
  /// least one), not past the first or last.
  function pageFrom(p, step) {
    const room = innerHeight - clearTop();
    let height = 0, rows = 0;
    for (let q = p; q >= 0 && q < state.order.length && height < room; q += step, ++rows) {
      height += heightOf(state.order[q]);
    }
    return Math.max(0, Math.min(p + step * Math.max(1, rows - 1), state.order.length - 1));
  }

  return { show, clear, rowsAt, redraw, redrawAll, hold, keepPlace, reveal, firstOnScreen, pageFrom };
}
