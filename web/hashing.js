// Hashing: the SHA-256 of every chosen dump's whole file, worked out in the
// background once the report is shown, streamed chunk by chunk so that a
// file of any size takes the same little memory.

/// The hashing stage over a SHA-256 library (`lib`: hash-wasm's API,
/// createSHA256() promising a hasher with init, update and digest) and the
/// reading stage's `fileOf` (a File, or a promise of one, from what the
/// browser gave for a dump): gives the digest store and the hasher of a
/// choice.
export function hashingStage(lib, fileOf) {
  // What is known of a dump's digest.
  const NOT_YET = 0;    // not hashed yet
  const KNOWN = 1;      // hashed to the end: the digest is kept
  const UNREADABLE = 2; // the file could not be read to its end: no digest
  const STOPPED = 3;    // a new choice stopped the hashing first
  const SIZE = 32;      // bytes of a SHA-256 digest
  // Each byte's two hex digits: a workbook or CSV of many dumps asks for
  // every digest at once.
  const HEX = Array.from({ length: 256 }, (_, b) => b.toString(16).padStart(2, '0'));

  // Every dump's digest by its place in the report: 32 bytes and a state a
  // dump, and the reason only for a file that could not be read to its
  // end, so 100,000 dumps take about 3 MB. Hex is made when asked for.
  class DigestStore {
    constructor(count) {
      this.count = count;
      this.bytes = new Uint8Array(count * SIZE);
      this.states = new Uint8Array(count);
      this.reasons = new Map();
      // Each file's size and time of last change as the browser gave them
      // when it was got for hashing (NaN until then, or when it could not
      // be got): the reading leaves them, since in Chromium asking for
      // either costs a round trip a file.
      this.sizes = new Float64Array(count).fill(NaN);
      this.times = new Float64Array(count).fill(NaN);
    }

    // Dump i's file size in bytes, or null while not known.
    size(i) {
      return Number.isNaN(this.sizes[i]) ? null : this.sizes[i];
    }

    // When dump i's file last changed (ms since 1970, as File.lastModified
    // gives it), or null while not known.
    modified(i) {
      return Number.isNaN(this.times[i]) ? null : this.times[i];
    }

    state(i) {
      return this.states[i];
    }

    // Dump i's digest as sha256sum prints it (64 lowercase hex digits), or
    // null while it is not known.
    hex(i) {
      if (this.states[i] !== KNOWN) return null;
      let text = '';
      for (let at = i * SIZE; at < (i + 1) * SIZE; ++at) text += HEX[this.bytes[at]];
      return text;
    }

    // Why dump i's file could not be read to its end ('' when the browser
    // gave no reason, null when it was read).
    reason(i) {
      return this.states[i] === UNREADABLE ? this.reasons.get(i) || '' : null;
    }
  }

  const WINDOW = 4;     // files hashed at a time: many small files go faster
  const CHUNK = 1 << 20; // bytes read at a time into a file's own buffer
  const BREATHE_MS = 8; // work this long at most between turns of the event loop

  // Turns of the event loop (a task each, not a microtask), so that
  // clicks, keys and drawing go on while a large file is hashed: next()
  // promises the next turn; close() ends them (a turn asked for after that
  // never comes). A message is not held back as timers are.
  function eventLoopTurns() {
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return {
      next: () => new Promise((resolve) => {
        waiting.push(resolve);
        channel.port2.postMessage(null);
      }),
      close: () => channel.port1.close(),
    };
  }

  // The reads of a file of `size` bytes: { reader, read } (read() as a
  // stream reader's; reader: the stream to cancel, if any). Where the
  // browser's file stream is a byte stream (Chromium, Firefox), each read
  // fills `room.buffer` (CHUNK bytes, handed back with the bytes and kept
  // for the next read), so hashing a file leaves nothing behind for the
  // collector. Elsewhere (WebKit) the file is read a slice of CHUNK bytes
  // at a time: WebKit's own stream holds the event loop for up to a second
  // at a time and reads half as fast. Slices stop at the size the file had.
  function chunksOf(file, size, room) {
    const stream = file.stream();
    try {
      const reader = stream.getReader({ mode: 'byob' });
      const read = async () => {
        // Made at the first read; made again when a stopped read kept it.
        if (!room.buffer || room.buffer.byteLength === 0) room.buffer = new ArrayBuffer(CHUNK);
        const got = await reader.read(new Uint8Array(room.buffer, 0, CHUNK));
        if (got.value) room.buffer = got.value.buffer;
        return got;
      };
      return { reader, read };
    } catch (error) {
      stream.cancel().catch(() => {});
    }
    let at = 0;
    const read = async () => {
      if (at >= size) return { done: true };
      const value = new Uint8Array(await file.slice(at, Math.min(at + CHUNK, size)).arrayBuffer());
      if (value.length === 0) return { done: true };
      at += value.length;
      return { done: false, value };
    };
    return { reader: null, read };
  }

  // Hashes one dump's file with `hasher`, reading into `room` (see
  // chunksOf): { state, digest } (digest: the hasher's 32 bytes when
  // KNOWN), or { state: UNREADABLE, reason }, each with the file's `size`
  // and `modified` where it was got (NaN where not), or null once `signal` has
  // stopped the choice (a stream is then cancelled, so a read that never
  // comes back holds nothing; no slice is read after it).
  async function hashFile(i, source, hasher, room, signal, onProgress, breathe) {
    let reader = null;
    const cancel = () => {
      if (reader) reader.cancel().catch(() => {});
    };
    signal.addEventListener('abort', cancel);
    const facts = { size: NaN, modified: NaN };
    try {
      const file = await fileOf(source);
      if (signal.aborted) return null;
      const size = file.size;
      facts.size = size;
      facts.modified = typeof file.lastModified === 'number' ? file.lastModified : NaN;
      const chunks = chunksOf(file, size, room);
      reader = chunks.reader;
      hasher.init();
      let done = 0;
      for (;;) {
        const { done: ended, value } = await chunks.read();
        if (signal.aborted) return null;
        if (ended) break;
        hasher.update(value);
        done += value.length;
        onProgress(i, done, size);
        await breathe();
        if (signal.aborted) return null;
      }
      // A file that ended short of (or ran past) its size changed while it
      // was read: what was read is no whole version of it.
      if (done !== size) {
        return { state: UNREADABLE, reason: `it changed while it was read (${done} of ${size} bytes)`,
                 ...facts };
      }
      return { state: KNOWN, digest: hasher.digest('binary'), ...facts };
    } catch (error) {
      if (signal.aborted) return null;
      const reason = error && error.message ? error.message : String(error || '');
      return { state: UNREADABLE, reason, ...facts };
    } finally {
      signal.removeEventListener('abort', cancel);
      cancel();
    }
  }

  // Hashes every dump's file into `store` (a DigestStore of dumps.length),
  // up to WINDOW files at a time, and tells each result in the report's
  // order: `onDigest(i, hex, state, reason)` (hex null unless KNOWN; reason
  // null unless UNREADABLE) once dump i and all before it are known;
  // `onProgress(i, doneBytes, sizeBytes)` as dump i's bytes go through.
  // Gives true when every dump has its result, false at once when `signal`
  // stops the choice: nothing is told after that, and every dump whose
  // result was not told is STOPPED in the store. Fails with what a callback
  // throws (or the library's failure to start), and hashes no more. Each
  // dump's `source` is let go (set to null) once its file has a result, as
  // nothing reads it again: while a page holds a file, the browser keeps
  // its own record of it too.
  function hashDumps(dumps, store, signal, { onProgress = () => {}, onDigest = () => {} } = {}) {
    return new Promise((resolve, reject) => {
      const n = dumps.length;
      const arrived = new Uint8Array(n); // a state, by dump, until told
      let next = 0;
      let told = 0;
      let ended = false;
      let lastTurn = performance.now();
      const turns = eventLoopTurns();

      const end = (complete, error) => {
        if (ended) return;
        ended = true;
        turns.close();
        signal.removeEventListener('abort', stopped);
        if (!complete) {
          for (let i = told; i < n; ++i) store.states[i] = STOPPED;
        }
        if (error === undefined) resolve(complete);
        else reject(error);
      };
      const stopped = () => end(false);
      if (signal.aborted) {
        end(false);
        return;
      }
      signal.addEventListener('abort', stopped);

      const breathe = async () => {
        if (performance.now() - lastTurn < BREATHE_MS) return;
        await turns.next();
        lastTurn = performance.now();
      };
      const progress = (i, done, size) => {
        if (!ended) onProgress(i, done, size);
      };

      // Tells, in order, every result that has arrived.
      function tell() {
        while (!ended && told < n && arrived[told] !== NOT_YET) {
          const i = told++;
          store.states[i] = arrived[i];
          onDigest(i, store.hex(i), store.states[i], store.reason(i));
        }
        if (!ended && told === n) end(true);
      }

      async function work(hasher) {
        const room = { buffer: null };
        while (!ended && next < n) {
          const i = next++;
          const result = await hashFile(i, dumps[i].source, hasher, room, signal, progress, breathe);
          if (ended || result === null) return;
          dumps[i].source = null;
          if (result.state === KNOWN) store.bytes.set(result.digest, i * SIZE);
          else store.reasons.set(i, result.reason);
          store.sizes[i] = result.size;
          store.times[i] = result.modified;
          arrived[i] = result.state;
          tell();
        }
      }

      if (n === 0) {
        end(true);
        return;
      }
      const hashers = Array.from({ length: Math.min(WINDOW, n) }, () => lib.createSHA256());
      for (const hasher of hashers) {
        hasher.then((made) => work(made)).catch((error) => end(false, error));
      }
    });
  }

  return { DigestStore, hashDumps, NOT_YET, KNOWN, UNREADABLE, STOPPED };
}
