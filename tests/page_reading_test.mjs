// The page's reading stage (web/reading.js) run by node, as the page runs
// it, on stand-ins for what a browser gives a page for a chosen or dropped
// file (a Blob, a file handle, a file entry): the bytes at the dump offset
// arrive exactly, each file can be got again for later stages; a stopped
// choice gets no file's bytes read and lets go of the streams it was
// reading, and whatever the callers' code throws ends the reading with
// that error instead of leaving it waiting for ever.
//   node page_reading_test.mjs READING_JS

import { pathToFileURL } from 'node:url';

// A throw the reading lets escape is a failure of the case it ends, which
// then finds the reading still waiting.
for (const escaped of ['unhandledRejection', 'uncaughtException']) {
  process.on(escaped, (error) => console.log(`escaped: ${error}`));
}

const { readingStage } = await import(pathToFileURL(process.argv[2]).href);
const { DumpStore, readDumps, fileOf } = readingStage({ readOffset: 1908, readSize: 24, readEnd: 1932 });

// Resolves to what `promise` gives, or to 'still waiting' after `ms`.
function within(promise, ms) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve('still waiting'), ms); });
  return Promise.race([promise.then((value) => ({ value }), (error) => ({ error })), late])
    .finally(() => clearTimeout(timer));
}

// `size` bytes that differ from place to place: byte k is k * 31 + 7 (mod 256).
function patterned(size) {
  return Uint8Array.from({ length: size }, (_, k) => (k * 31 + 7) & 255);
}

// A file whose stream gives `bytes` in chunks of `chunk` bytes.
function chunked(bytes, chunk) {
  return {
    stream() {
      let at = 0;
      return new ReadableStream({
        pull(controller) {
          if (at >= bytes.length) {
            controller.close();
          } else {
            controller.enqueue(bytes.slice(at, at + chunk));
            at += chunk;
          }
        },
      });
    },
  };
}

// A file whose stream notes that it was read.
function notedFile(noted, size = 1932) {
  const blob = new Blob([new Uint8Array(size).fill(7)]);
  return { stream() { noted.read = true; return blob.stream(); } };
}

// A source whose file the browser gives only when the test says: through a
// handle (getFile) or an entry (file(success, failure)).
function lateSource(kind) {
  let give;
  const file = new Promise((resolve) => { give = resolve; });
  const source = kind === 'handle' ? { getFile: () => file }
                                   : { file: (success) => { file.then(success); } };
  return { source, give };
}

const cases = {
  async 'the bytes at the dump offset arrive'() {
    // Each file's bytes differ from place to place, so bytes from anywhere
    // but the dump offset show. The last two come to the reader in chunks
    // whose edges fall inside the range and outside it.
    const files = [
      { why: 'a whole range', source: new Blob([patterned(1932)]), size: 1932 },
      { why: 'a range cut short', source: new Blob([patterned(1920)]), size: 1920 },
      { why: 'a file past the range', source: new Blob([patterned(5000)]), size: 5000 },
      { why: 'a file ending before the range', source: new Blob([patterned(1000)]), size: 1000 },
      { why: 'chunks from a handle', source: { getFile: () => chunked(patterned(1932), 7) },
        size: 1932 },
      { why: 'chunks from an entry', source: { file: (success) => success(chunked(patterned(3000), 1910)) },
        size: 3000 },
    ];
    const store = new DumpStore();
    const readies = [];
    const got = await within(readDumps(files, store, new AbortController().signal,
                                       (ready) => readies.push(ready), () => {}), 5000);
    if (got.value !== true) return `gave ${JSON.stringify(got)}`;
    for (const [i, { why, size }] of files.entries()) {
      const expected = Array.from(patterned(size).subarray(1908, 1932));
      const arrived = Array.from(store.arrived(i));
      if (arrived.join() !== expected.join()) return `${why}: arrived ${arrived}, not ${expected}`;
    }
    return readies.at(-1) === files.length ? null : `told ${readies}`;
  },

  async 'each dump\'s file is got again from what the browser gave'() {
    const file = new File([patterned(10)], 'a.bin', { lastModified: 1.7e12 });
    for (const [kind, source] of [['a file', file], ['a handle', { getFile: async () => file }],
                                  ['an entry', { file: (success) => setTimeout(() => success(file), 5) }]]) {
      const again = await within(Promise.resolve(fileOf(source)), 1000);
      if (again.value !== file) return `${kind} gave ${JSON.stringify(again)}`;
    }
    return null;
  },

  async 'a choice stopped before its reading starts reads nothing and is not complete'() {
    const choice = new AbortController();
    choice.abort();
    const noted = {};
    const dumps = Array.from({ length: 3 }, () => ({
      source: { getFile() { noted.got = true; return notedFile(noted); } },
    }));
    const store = new DumpStore();
    const readies = [];
    const got = await within(readDumps(dumps, store, choice.signal,
                                       (ready) => readies.push(ready), () => {}), 1000);
    await new Promise((resolve) => setTimeout(resolve, 50));
    if (got.value !== false) return `gave ${JSON.stringify(got)}`;
    if (noted.got || noted.read) return 'a file was got or read';
    return readies.length === 0 ? null : `told ${readies}`;
  },

  async 'a file got from a handle after the choice stopped is not read'() {
    return stoppedWhileGettingTheFile('handle');
  },

  async 'a file got from an entry after the choice stopped is not read'() {
    return stoppedWhileGettingTheFile('entry');
  },

  async 'a choice stopped while its files are streamed cancels every stream'() {
    // Streams that never give a byte, as a file on a stalled disk: each
    // notes that it was cancelled.
    const cancelled = new Set();
    const dumps = Array.from({ length: 40 }, (_, i) => ({
      source: new Blob([]),
      stalled: new ReadableStream({ pull() { return new Promise(() => {}); },
                                    cancel() { cancelled.add(i); } }),
    }));
    for (const dump of dumps) dump.source.stream = () => dump.stalled;
    const choice = new AbortController();
    const reading = readDumps(dumps, new DumpStore(), choice.signal, () => {}, () => {});
    await new Promise((resolve) => setTimeout(resolve, 20));
    choice.abort();
    const got = await within(reading, 1000);
    await new Promise((resolve) => setTimeout(resolve, 20));
    if (got.value !== false) return `gave ${JSON.stringify(got)}`;
    // As many as are read at once were open; each of them let go.
    return cancelled.size === 32 ? null : `${cancelled.size} of the streams open were cancelled`;
  },

  async 'a throw while describing ends the reading with it'() {
    const dumps = Array.from({ length: 100 }, () => ({ source: new Blob([new Uint8Array(1932)]) }));
    const got = await within(readDumps(dumps, new DumpStore(), new AbortController().signal,
                                       () => { throw new Error('describing failed'); }, () => {}),
                             5000);
    return got.error && got.error.message === 'describing failed' ? null : `gave ${JSON.stringify(got)}`;
  },

  async 'a throw while naming the file waited for ends the reading with it'() {
    const { source } = lateSource('handle');
    const got = await within(readDumps([{ source }], new DumpStore(), new AbortController().signal,
                                       () => {}, () => { throw new Error('naming failed'); }),
                             5000);
    return got.error && got.error.message === 'naming failed' ? null : `gave ${JSON.stringify(got)}`;
  },
};

async function stoppedWhileGettingTheFile(kind) {
  const { source, give } = lateSource(kind);
  const choice = new AbortController();
  const reading = readDumps([{ source }], new DumpStore(), choice.signal, () => {}, () => {});
  await new Promise((resolve) => setTimeout(resolve, 20));
  choice.abort();
  const noted = {};
  give(notedFile(noted));
  const got = await within(reading, 1000);
  await new Promise((resolve) => setTimeout(resolve, 50));
  if (got.value !== false) return `gave ${JSON.stringify(got)}`;
  return noted.read ? 'the file was read after the choice stopped' : null;
}

(async () => {
  let failed = 0;
  for (const [name, run] of Object.entries(cases)) {
    const why = await run().catch((error) => `threw ${error}`);
    console.log(`${why ? 'FAIL' : 'ok  '} ${name}${why ? `: ${why}` : ''}`);
    if (why) ++failed;
  }
  process.exit(failed ? 1 : 0);
})();
