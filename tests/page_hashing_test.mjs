// The page's hashing stage (web/hashing.js) run by node over the SHA-256
// library the page inlines, on files that give their bytes in chunks as a
// browser's file streams do: every digest is the one node's crypto gives
// for the same bytes, a file that fails half way has none, results come in
// the report's order, and nothing comes after the choice is stopped.
//   node page_hashing_test.mjs HASHING_JS SHA256_LIBRARY_JS

import crypto from 'node:crypto';
import events from 'node:events';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

events.setMaxListeners(100);
for (const escaped of ['unhandledRejection', 'uncaughtException']) {
  process.on(escaped, (error) => console.log(`escaped: ${error}`));
}

// A browser runs its other tasks (timers, input) between a port's messages;
// node delivers a port's messages one after another first. The page's
// turns of the event loop come here as timers, which node interleaves as a
// browser does.
globalThis.MessageChannel = class {
  constructor() {
    const port1 = { onmessage: null, closed: false, close() { this.closed = true; } };
    this.port1 = port1;
    this.port2 = {
      postMessage() {
        setTimeout(() => { if (!port1.closed) port1.onmessage({ data: null }); }, 0);
      },
    };
  }
};

// The library as the page bundles it, and the stage as the page imports it.
const hashwasm = createRequire(import.meta.url)(process.argv[3]);
const { hashingStage } = await import(pathToFileURL(process.argv[2]).href);
const { DigestStore, hashDumps, KNOWN, UNREADABLE, STOPPED } =
  hashingStage(hashwasm, (source) => source);

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Bytes that differ from place to place, so a chunk lost or taken twice
// changes the digest.
function bytesOf(size, seed = 1) {
  const bytes = new Uint8Array(size);
  let x = seed;
  for (let i = 0; i < size; ++i) {
    x = (x * 1103515245 + 12345) >>> 0;
    bytes[i] = x >>> 24;
  }
  return bytes;
}

// A file (size, stream() and slice(), as a File has) of `bytes`. Its
// stream gives them in chunks of the sizes in `cuts` (the rest in one last
// chunk): a byte stream when `byteStream`, which a reader may have fill its
// own buffer, as some browsers' file streams are; otherwise a stream of
// chunks as made, which is read a slice at a time instead (slice(start,
// end).arrayBuffer()). `failAt`: the read that would give byte
// `failAt.byte` fails with `failAt.error`; `holdAt`: the read that would
// give byte `holdAt.byte` comes only once `holdAt.until` resolves. `size`
// may be given to stand for a file that changed while it was read.
// `file.sliced` counts the slices read; `file.cancelled` says whether its
// stream was cancelled while read.
function chunkedFile(bytes, cuts, { failAt, holdAt, size, byteStream } = {}) {
  const chunks = [];
  let at = 0;
  for (const cut of cuts) {
    chunks.push(bytes.slice(at, at + cut));
    at += cut;
  }
  if (at < bytes.length || chunks.length === 0) chunks.push(bytes.slice(at));
  // A byte stream has no empty chunks: an empty file gives none.
  if (byteStream && bytes.length === 0) chunks.length = 0;
  const file = { size: size === undefined ? bytes.length : size, cancelled: false, sliced: 0,
                 lastModified: 1.7e12 + bytes.length * 1000 };
  const gives = (byte, from, to) => byte !== undefined && from <= byte && byte < to;
  file.stream = () => {
    let k = 0;
    let from = 0;
    return new ReadableStream({
      async pull(controller) {
        const to = from + (k < chunks.length ? chunks[k].length : 0);
        if (holdAt && gives(holdAt.byte, from, to)) await holdAt.until;
        if (failAt && gives(failAt.byte, from, to)) {
          controller.error(failAt.error);
          return;
        }
        if (k === chunks.length) {
          controller.close();
          // A reader's buffer still waiting is given back empty.
          if (controller.byobRequest) controller.byobRequest.respond(0);
          return;
        }
        from = to;
        controller.enqueue(chunks[k++]);
      },
      cancel() {
        if (k > 0) file.cancelled = true;
      },
      type: byteStream ? 'bytes' : undefined,
    }, { highWaterMark: 0 });
  };
  file.slice = (start, end) => ({
    async arrayBuffer() {
      ++file.sliced;
      const to = Math.min(end, bytes.length);
      if (holdAt && gives(holdAt.byte, start, to)) await holdAt.until;
      if (failAt && gives(failAt.byte, start, to)) throw failAt.error;
      return bytes.slice(start, to).buffer;
    },
  });
  return file;
}

// Resolves to what `promise` gives, or to 'still waiting' after `ms`.
function within(promise, ms) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve('still waiting'), ms); });
  return Promise.race([promise.then((value) => ({ value }), (error) => ({ error })), late])
    .finally(() => clearTimeout(timer));
}

// Hashes `files` and notes every result told:
// { got, told: [[i, hex, state, reason]], store, dumps }.
async function hashAll(files, signal = new AbortController().signal, onDigest = () => {}) {
  const store = new DigestStore(files.length);
  const told = [];
  const dumps = files.map((source) => ({ source }));
  const got = await within(hashDumps(dumps, store, signal, {
    onDigest(i, hex, state, reason) {
      told.push([i, hex, state, reason]);
      onDigest(i);
    },
  }), 20000);
  return { got, told, store, dumps };
}

// The places of the dumps whose file is still held.
const held = (dumps) => dumps.flatMap((dump, i) => (dump.source === null ? [] : [i]));

const cases = {
  async 'every digest is the SHA-256 of the whole file'() {
    // Sizes around SHA-256's 64-byte block and its 56-byte padding limit,
    // in one chunk and cut across blocks, and a few MB in uneven chunks.
    const table = [];
    for (const size of [0, 1, 55, 56, 63, 64, 65]) {
      table.push({ bytes: bytesOf(size, size + 1), cuts: [] });
      if (size > 1) table.push({ bytes: bytesOf(size, size + 2), cuts: [1, size - 2] });
    }
    const big = bytesOf(3 * 1024 * 1024 + 17, 99);
    table.push({ bytes: big, cuts: [65536, 1, 63, 100000, 1048576 + 5, 7] });
    table.push({ bytes: big, cuts: Array(48).fill(65536) });
    // Each file as a stream of chunks and as a byte stream.
    const files = [];
    for (const byteStream of [false, true]) {
      for (const t of table) files.push({ ...t, byteStream });
    }
    const { got, told, store, dumps } =
      await hashAll(files.map((t) => chunkedFile(t.bytes, t.cuts, { byteStream: t.byteStream })));
    if (got.value !== true) return `gave ${JSON.stringify(got)}`;
    if (held(dumps).length) return `the files of dumps ${held(dumps)} are still held`;
    if (told.length !== files.length) return `told ${told.length} of ${files.length}`;
    for (const [k, { bytes, cuts, byteStream }] of files.entries()) {
      const expected = sha256(bytes);
      if (store.hex(k) !== expected || told[k][1] !== expected || told[k][2] !== KNOWN) {
        return `${bytes.length} bytes cut at ${cuts}${byteStream ? ' (a byte stream)' : ''}: ` +
               `${store.hex(k)}, told ${told[k]}, not ${expected}`;
      }
      // The file's size and time, as the browser gave them, kept with it.
      if (store.size(k) !== bytes.length || store.modified(k) !== 1.7e12 + bytes.length * 1000) {
        return `${bytes.length} bytes: size ${store.size(k)}, time ${store.modified(k)}`;
      }
    }
    return null;
  },

  async 'a file that fails half way or changes has no digest, and the rest still do'() {
    const bytes = bytesOf(200000);
    for (const byteStream of [false, true]) {
      const files = [
        chunkedFile(bytes, [65536, 65536],
                    { failAt: { byte: 131072, error: new Error('the disk went away') }, byteStream }),
        chunkedFile(bytes, [65536], { byteStream }),
        chunkedFile(bytes, [65536], { size: bytes.length + 10, byteStream }),
      ];
      const { got, told, store, dumps } = await hashAll(files);
      const kind = byteStream ? 'a byte stream' : 'slices';
      if (got.value !== true) return `${kind}: gave ${JSON.stringify(got)}`;
      // Hashed or not, no file is held once it has its result.
      if (held(dumps).length) return `${kind}: the files of dumps ${held(dumps)} are still held`;
      const expected = [
        [0, null, UNREADABLE, 'the disk went away'],
        [1, sha256(bytes), KNOWN, null],
        [2, null, UNREADABLE, 'it changed while it was read (200000 of 200010 bytes)'],
      ];
      if (JSON.stringify(told) !== JSON.stringify(expected)) return `${kind}: told ${JSON.stringify(told)}`;
      if (store.hex(0) !== null || store.reason(0) !== 'the disk went away') {
        return `${kind}: kept ${store.hex(0)} (${store.reason(0)})`;
      }
    }
    return null;
  },

  async 'results are told in the report order, however the files finish'() {
    // The first file's second chunk comes last of all.
    let release;
    const until = new Promise((resolve) => { release = resolve; });
    const slow = chunkedFile(bytesOf(100000, 5), [1000], { holdAt: { byte: 1000, until } });
    const others = Array.from({ length: 9 }, (_, k) => chunkedFile(bytesOf(500 + k, k), [100]));
    const running = hashAll([slow, ...others]);
    await sleep(100);
    release();
    const { got, told } = await running;
    if (got.value !== true) return `gave ${JSON.stringify(got)}`;
    const order = told.map(([i]) => i).join(',');
    return order === '0,1,2,3,4,5,6,7,8,9' ? null : `told in the order ${order}`;
  },

  async 'a timer set as hashing starts fires before a large file is hashed'() {
    // The file's chunks are all at hand, so only the hashing's own turns of
    // the event loop let the timer run.
    let fired = null;
    let firedBeforeTheEnd = null;
    const file = chunkedFile(bytesOf(64 * 1024 * 1024), Array(1023).fill(65536));
    const got = await within(hashDumps([{ source: file }], new DigestStore(1), new AbortController().signal, {
      onProgress() {
        if (fired === null) {
          fired = false;
          setTimeout(() => { fired = true; }, 0);
        }
      },
      onDigest() { firedBeforeTheEnd = fired; },
    }), 20000);
    if (got.value !== true) return `gave ${JSON.stringify(got)}`;
    return firedBeforeTheEnd ? null : 'the timer waited until the file was hashed';
  },

  async 'a choice stopped before hashing gets nothing'() {
    const choice = new AbortController();
    choice.abort();
    const { got, told, store } = await hashAll([chunkedFile(bytesOf(10), [])], choice.signal);
    if (got.value !== false) return `gave ${JSON.stringify(got)}`;
    if (told.length) return `told ${JSON.stringify(told)}`;
    return store.state(0) === STOPPED ? null : `state ${store.state(0)}`;
  },

  async 'a choice stopped while hashing a file in slices ends at once and is told nothing more'() {
    return stoppedWhileHashing(false);
  },

  async 'a choice stopped while hashing a byte stream ends at once and is told nothing more'() {
    return stoppedWhileHashing(true);
  },
};

// Dump 1 waits for a chunk; dumps 2 and 3 are hashed meanwhile, and told
// only after dump 1. The choice stops once dump 0 is told; dump 1's chunk
// then comes too.
async function stoppedWhileHashing(byteStream) {
    let release;
    const until = new Promise((resolve) => { release = resolve; });
    const held = chunkedFile(bytesOf(3 * 1024 * 1024, 3), [1000], { holdAt: { byte: 1000, until }, byteStream });
    const files = [chunkedFile(bytesOf(100), []), held, chunkedFile(bytesOf(70000), [65536]),
                   chunkedFile(bytesOf(300), [])];
    const choice = new AbortController();
    const running = hashAll(files, choice.signal, (i) => {
      if (i === 0) setTimeout(() => choice.abort(), 50);
    });
    const { got, told, store } = await running;
    release();
    await sleep(100);
    if (got.value !== false) return `gave ${JSON.stringify(got)}`;
    if (told.length !== 1 || told[0][0] !== 0) return `told ${JSON.stringify(told)}`;
    if (byteStream && !held.cancelled) return 'the stream of the file being hashed was not cancelled';
    if (!byteStream && held.sliced !== 1) return `${held.sliced} slices were read, not the one held`;
    const states = [0, 1, 2, 3].map((i) => store.state(i)).join(',');
    if (states !== `${KNOWN},${STOPPED},${STOPPED},${STOPPED}`) return `states ${states}`;
    return store.hex(2) === null ? null : `dump 2 has the digest ${store.hex(2)}`;
}

(async () => {
  let failed = 0;
  for (const [name, run] of Object.entries(cases)) {
    const why = await run();
    console.log(`${why ? 'FAIL' : 'ok  '} ${name}${why ? `: ${why}` : ''}`);
    if (why) ++failed;
  }
  process.exit(failed ? 1 : 0);
})();
