// The pipeline of a choice, in one place: what the user picked (a folder,
// files, a drop; choosing.js makes the choice) is read, a few files at a
// time, each at the dump offset (reading.js); its report is shown
// (report.js); then every dump's whole file is hashed in the background
// (hashing.js). A new choice takes over from the one before at any stage.

import { createSHA256 } from 'hash-wasm/dist/sha256.umd.min.js';

import { hashingStage } from './hashing.js';
import { readingStage } from './reading.js';

/// The pipeline over the engine's calls (`bridge`) and the report view
/// (`view`, report.js): `start(said)` begins a choice (`said` the id of the
/// summary's message meanwhile), and `run(signal,
/// makeChoice)` reads, shows and hashes it.
export function choicePipeline(bridge, view) {
  const reading = readingStage(bridge);

  // The choice being read; null before the first.
  let current = null;

  // Dumps are listed by name, compared code unit by code unit so the order
  // does not depend on the language settings; the same name from two
  // dropped folders goes by its path.
  function byName(a, b) {
    if (a.name !== b.name) return a.name < b.name ? -1 : 1;
    if (a.path !== b.path) return a.path < b.path ? -1 : 1;
    return 0;
  }

  // A new choice takes over at once: the one being read is stopped, and the
  // report on screen goes, its Copy and Save with it, until the new one is
  // shown. Gives the signal that stops the new choice in turn.
  function startChoice(said) {
    performance.mark('dumpscan-chosen');
    if (current) current.abort();
    current = new AbortController();
    view.clear(said);
    return current.signal;
  }

  // Resolves once the page's next frame is painted (a task queued from
  // that frame's animation callback runs after it), or at once while the
  // page is hidden, when no frame comes.
  function afterNextPaint() {
    return new Promise((resolve) => {
      const done = () => {
        document.removeEventListener('visibilitychange', onHidden);
        resolve();
      };
      const onHidden = () => {
        if (document.hidden) done();
      };
      if (document.hidden) {
        resolve();
        return;
      }
      document.addEventListener('visibilitychange', onHidden);
      requestAnimationFrame(() => setTimeout(done, 0));
    });
  }

  // Reads a choice and shows its report. `makeChoice` gives (or promises)
  // the candidate files, each { name, path, source } (source: a File or
  // what fileOf takes), and what else is known of the choice: `folder` (a
  // folder was chosen, not files), `inSubfolders` (dumps in its
  // sub-folders, which are not read), `subfolders` (how many sub-folders a
  // dropped folder has), `unlisted` (folders that could not be listed).
  // `dotFilesLeftOut` (the browser left a folder's dot files out) goes to
  // the report's summary. Whatever goes wrong ends with a message, never
  // with the page stuck at "Reading…".
  async function readChoice(signal, makeChoice) {
    try {
      const choice = await makeChoice();
      if (signal.aborted) return;
      const dumps = choice.candidates.filter((c) => bridge.isDumpName(c.name)).sort(byName);
      const report = view.newReport(dumps, new reading.DumpStore());
      view.reading(report);
      let lastShown = performance.now();
      const complete = await reading.readDumps(dumps, report.store, signal, (ready) => {
        view.describeUpTo(report, ready);
        const now = performance.now();
        if (now - lastShown > 100) {
          lastShown = now;
          view.showProgress(report);
        }
      }, (i) => view.showWaiting(report, dumps[i].path));
      if (!complete) return;
      view.showReport(choice, report);
      // Then every dump's SHA-256, in the background and in the report's
      // order, until done or a new choice stops it. The report shown stays
      // whatever happens to the hashing: a failure there is kept with the
      // digests, for the view to tell. The hashing starts once the report
      // is on the screen: in WebKit its first reads held back the frame
      // that shows it, by up to a second and a half at 1,000 dumps.
      const hashing = hashingStage({ createSHA256 }, reading.fileOf);
      report.digests = new hashing.DigestStore(dumps.length);
      await afterNextPaint();
      if (signal.aborted) return;
      performance.mark('dumpscan-digests-started');
      hashing.hashDumps(dumps, report.digests, signal, {
        onDigest: (i) => view.digestsChanged(report, i),
        onProgress: (i, done, size) => view.digestProgress(report, i, done, size),
      }).then((complete) => {
        if (complete) performance.mark('dumpscan-digests-done');
      }).catch((error) => {
        report.digests.failure = error && error.message ? error.message : String(error);
        view.digestsChanged(report, dumps.length);
      });
    } catch (error) {
      if (signal.aborted) return;
      const why = error && error.message ? error.message : error;
      view.fail('reading-failed', { why: String(why) });
    }
  }

  return { start: startChoice, run: readChoice };
}
