// The bridge to the engine (dumpscan's C++ compiled to WebAssembly): it is
// started here, and the page reaches it only through these calls. The name
// rule, the name display, the decoding, every text of the report, the time
// texts, and what a dump's details and file facts say (as phrases, which
// the page words in the reader's language: l10n.js) come from the engine;
// this code only moves names, bytes, texts and phrases across.

// The engine's module as emscripten makes it, and its WebAssembly's bytes,
// which the bundler puts into the page (the build names where both are):
// no file to fetch, so the page works from file:// too, under a policy that
// allows no fetch.
import startModule from 'dumpscan-engine';
import engineBytes from 'dumpscan-engine-wasm';

/// Starts the engine: resolves to the module, rejects when the browser
/// cannot run it. The module compiles its WebAssembly from the bytes given
/// asynchronously (browsers refuse or limit a compile on the main thread
/// for modules this size).
export function startEngine() {
  const started = startModule({ wasmBinary: engineBytes });
  // This emscripten gives the module with a promise of it started as
  // `ready`; later ones give the promise.
  return Promise.resolve(started.ready || started);
}

/// The engine's calls as the page uses them, over the started `engine`.
export function bridgeTo(engine) {
  const readOffset = engine._dumpscan_read_offset();
  const readSize = engine._dumpscan_read_size();
  const readEnd = readOffset + readSize;
  const bytesBuffer = engine._dumpscan_bytes_buffer();
  const layout = engine._dumpscan_block_layout() >> 2;
  const digestBuffer = engine._dumpscan_digest_buffer() >> 1;

  // Writes a name (UTF-16 code units, as strings hold them) where the
  // engine takes it.
  function putName(name) {
    const at = engine._dumpscan_name_buffer(name.length) >> 1;
    const heap = engine.HEAPU16;
    for (let i = 0; i < name.length; ++i) heap[at + i] = name.charCodeAt(i);
  }

  // Writes the bytes read at the dump offset (at most readSize) where the
  // engine takes them; gives how many it took.
  function putBytes(bytes) {
    const got = Math.min(bytes.length, readSize);
    engine.HEAPU8.set(bytes.subarray(0, got), bytesBuffer);
    return got;
  }

  // The engine's UTF-16 text of `length` code units at `pointer`.
  function textAt(pointer, length) {
    const at = pointer >> 1;
    const units = engine.HEAPU16.subarray(at, at + length);
    let text = '';
    for (let k = 0; k < units.length; k += 4096) {
      text += String.fromCharCode.apply(null, units.subarray(k, k + 4096));
    }
    return text;
  }

  function isDumpName(name) {
    putName(name);
    return engine._dumpscan_is_dump_name(name.length) === 1;
  }

  // A name or path as the report shows names: no control character in it.
  function displayName(name) {
    putName(name);
    const length = engine._dumpscan_display_name(name.length);
    return textAt(engine._dumpscan_display_text(), length);
  }

  // Has the engine describe a dump; gives how many lines its block has
  // (their text and verdicts wait in the engine's block layout).
  function describeInEngine(name, bytes) {
    putName(name);
    return engine._dumpscan_describe(name.length, putBytes(bytes));
  }

  // The block of lines the engine gives for a dump of which `bytes` (those
  // at the dump offset that arrived) were read, with each line's verdict:
  // 0 none, 1 OK, 2 a failed check. One call into the engine describes the
  // dump; its block's text is then read at once and cut into lines where
  // the block layout says.
  function describe(name, bytes) {
    const lineCount = describeInEngine(name, bytes);
    const words = engine.HEAPU32;
    const text = textAt(words[layout], words[layout + 1]);
    const lines = new Array(lineCount);
    for (let i = 0, at = layout + 2; i < lineCount; ++i, at += 3) {
      const from = words[at];
      lines[i] = { text: text.slice(from, from + words[at + 1]), verdict: words[at + 2] };
    }
    return lines;
  }

  // Each line's verdict (as `describe` gives them) in the engine's block
  // for a dump, without the block's text: all the report's model keeps
  // while the dumps are read. Making every dump's text there and dropping
  // it cost more than the engine's own work.
  function verdicts(name, bytes) {
    const lineCount = describeInEngine(name, bytes);
    const words = engine.HEAPU32;
    const found = new Uint8Array(lineCount);
    for (let i = 0, at = layout + 4; i < lineCount; ++i, at += 3) found[i] = words[at];
    return found;
  }

  // A reader of a layout of phrases the engine made (web/engine.cpp,
  // PhraseLayout) at `pointer`: its first two words give its UTF-16 text,
  // the rest is read in order with `next` (a word) and `phrase`. A phrase
  // becomes { id, args }, `args` mapping each placeholder's name to a
  // string (a text), a number, or an array of strings (a list), for the
  // page's catalogs to word; a literal, the same in every language,
  // becomes { text }.
  function phraseReader(pointer) {
    const words = engine.HEAPU32;
    let at = pointer >> 2;
    const text = textAt(words[at], words[at + 1]);
    at += 2;
    const next = () => words[at++];
    const part = () => {
      const offset = next();
      return text.slice(offset, offset + next());
    };
    const kinds = [part, () => Number(part()), () => Array.from({ length: next() }, part)];
    const phrase = () => {
      const id = part();
      const args = {};
      for (let count = next(); count > 0; --count) {
        const name = part();
        args[name] = kinds[next()]();
      }
      return id === '' ? { text: args[''] } : { id, args };
    };
    return { next, phrase };
  }

  // The details of `dump` ({ name, bytes, readable }) as the engine says
  // them, read from its details layout (web/engine.cpp, dumpscan_details)
  // in one go, every one as a phrase: { sentence: its parts, which the page
  // joins with a space, titles: the eight column titles, rows: [{ passes,
  // label, cells: seven of { phrase, bad } }], marks: [{ offset, length,
  // title }] (where the damaged record's bytes are in the record block's
  // report line) }.
  function details(dump) {
    const { next, phrase } = phraseReader(
      engine._dumpscan_details(putBytes(dump.bytes), dump.readable ? 1 : 0));
    const sentence = Array.from({ length: next() }, phrase);
    const rowCount = next();
    const markCount = next();
    const titles = Array.from({ length: 8 }, phrase);
    const rows = Array.from({ length: rowCount }, () => {
      const passes = next() === 1;
      const label = phrase();
      const cells = Array.from({ length: 7 }, () => {
        const cell = phrase();
        return { phrase: cell, bad: next() === 1 };
      });
      return { passes, label, cells };
    });
    const marks = Array.from({ length: markCount }, () => {
      const [offset, length] = [next(), next()];
      return { offset, length, title: phrase() };
    });
    return { sentence, titles, rows, marks };
  }

  // A dump's file facts as the engine's calls take them, in the order
  // they come after the name and bytes: size (negative when unknown),
  // modified and its offset (NaN when unknown), the digest's state, and the
  // digest's length, the digest itself written to the engine's digest
  // buffer. The engine judges each value; this only moves them across.
  function factArguments(dump) {
    const digest = typeof dump.digest === 'string' ? dump.digest : '';
    const length = Math.min(digest.length, 65);
    const heap = engine.HEAPU16;
    for (let i = 0; i < Math.min(length, 64); ++i) heap[digestBuffer + i] = digest.charCodeAt(i);
    const number = (value) => (typeof value === 'number' ? value : NaN);
    return [typeof dump.size === 'number' ? dump.size : -1, number(dump.modified),
            number(dump.offset), typeof dump.digestState === 'number' ? dump.digestState : 0,
            length];
  }

  // The facts of `dump`'s file as the details show them, each label and
  // value a phrase (as `details` gives them): [{ kind, label, value }], its
  // size ('size'), when it was modified ('modified') and its SHA-256 digest
  // ('digest'), or what stands in for each one not known.
  function facts(dump) {
    const { next, phrase } = phraseReader(engine._dumpscan_file_facts(...factArguments(dump)));
    const kinds = ['size', 'modified', 'digest'];
    return Array.from({ length: next() }, () => {
      const kind = kinds[next()];
      const label = phrase();
      return { kind, label, value: phrase() };
    });
  }

  // The moment `date` (a Date) as the local time there gives it, with its
  // offset from UTC: { text } as people read it, "2026-12-12 14:03:22
  // +01:00", and { machine } in ISO 8601, "2026-12-12T14:03:22+01:00"
  // (each '' when it cannot be shown).
  function timeTexts(date) {
    const [ms, offset] = [date.getTime(), -date.getTimezoneOffset()];
    // The text's place is asked for once it is written: writing it may move it.
    const textIn = (shown) => {
      const length = engine._dumpscan_time_text(ms, offset, shown);
      return textAt(engine._dumpscan_display_text(), length);
    };
    return { text: textIn(1), machine: textIn(0) };
  }

  // The report as CSV: a byte-order mark, the header and a row per dump
  // ({ name, bytes, readable, size, modified, offset, digest, digestState }),
  // rows ended with CR LF, all from the engine.
  function csvText(dumps) {
    const headerLength = engine._dumpscan_csv_header();
    const parts = ['\uFEFF', textAt(engine._dumpscan_csv_text(), headerLength)];
    for (const dump of dumps) {
      putName(dump.name);
      const got = putBytes(dump.bytes);
      const length = engine._dumpscan_csv_row(dump.name.length, got, dump.readable ? 1 : 0,
                                              ...factArguments(dump));
      parts.push(textAt(engine._dumpscan_csv_text(), length));
    }
    return parts.join('');
  }

  // The report's table: its columns in the order a row gives its cells,
  // [{ key, header }], `key` the column's stable name for the page's
  // catalogs ('record-block-km') and `header` the CSV's English header
  // ('record block km'), read from the engine's columns layout
  // (web/engine.cpp, dumpscan_table_columns).
  function tableColumns() {
    const words = engine.HEAPU32;
    let at = engine._dumpscan_table_columns() >> 2;
    const text = textAt(words[at], words[at + 1]);
    const part = (offset, length) => text.slice(offset, offset + length);
    const columns = new Array(words[at + 2]);
    at += 3;
    for (let i = 0; i < columns.length; ++i, at += 4) {
      columns[i] = { key: part(words[at], words[at + 1]),
                     header: part(words[at + 2], words[at + 3]) };
    }
    return columns;
  }

  // The row of `dump` (as `csvText` takes one) in the report's table, as
  // the engine types its cells (web/engine.cpp, dumpscan_table_row), one a
  // column: [{ kind, text, number, decimals, offset }]. `kind` is 'empty',
  // 'text', 'number' or 'date'; `text` a text's value, a number as the
  // report writes it or a time in ISO 8601 ('' when empty); `number` a
  // number's value or a time's serial day (days since 1899-12-30, the
  // local time at its offset), bit for bit as the engine has it;
  // `decimals` how many decimals a number shows; `offset` a time's offset
  // from UTC in minutes, east positive.
  const cellKinds = ['empty', 'text', 'number', 'date'];
  // A double's two halves, low first, put back together bit for bit.
  const cellHalves = new DataView(new ArrayBuffer(8));
  function tableRow(dump) {
    putName(dump.name);
    const got = putBytes(dump.bytes);
    const pointer = engine._dumpscan_table_row(dump.name.length, got, dump.readable ? 1 : 0,
                                               ...factArguments(dump));
    const words = engine.HEAPU32;
    let at = pointer >> 2;
    const text = textAt(words[at], words[at + 1]);
    const halves = cellHalves;
    const cells = new Array(words[at + 2]);
    at += 3;
    for (let i = 0; i < cells.length; ++i, at += 7) {
      const from = words[at + 1];
      halves.setUint32(0, words[at + 5], true);
      halves.setUint32(4, words[at + 6], true);
      cells[i] = { kind: cellKinds[words[at]], text: text.slice(from, from + words[at + 2]),
                   number: halves.getFloat64(0, true), decimals: words[at + 3] | 0,
                   offset: words[at + 4] | 0 };
    }
    return cells;
  }

  return { readOffset, readSize, readEnd, putName, putBytes, textAt, isDumpName, displayName,
           describe, verdicts, details, facts, timeTexts, csvText, tableColumns, tableRow };
}
