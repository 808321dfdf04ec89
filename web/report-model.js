// The report of a choice as a model: what the engine's lines say of each
// dump (its kind), how many lines it has, and the counts the summary and
// the "Show" choice give. No text is kept: the engine describes a dump
// again in microseconds, so a row, Copy and Save make their text when they
// need it.

/// What each dump's lines say, as the engine's verdicts give it: its kind.
export const NOTHING = 0, PASSED = 1, FAILED = 2, UNREAD = 3;
/// Each kind's name, as the catalogs' messages select by it.
export const KIND_NAMES = ['nothing', 'passed', 'failed', 'unread'];

/// The model's calls over the engine's (`bridge`).
export function reportModel(bridge) {
  // The report of a choice as it is built: what the engine's lines say of
  // each dump (its kind) and how many lines it has, a byte each; how many
  // have been described, how many could not be read and how many have a
  // failed check; once it is shown, when it was made (`madeAt`, a Date)
  // and what the hashing finds (`digests`).
  function newReport(dumps, store) {
    const n = dumps.length;
    return { dumps, store, described: 0, failed: 0, unreadable: 0,
             kinds: new Uint8Array(n), lineCounts: new Uint8Array(n), madeAt: null,
             digests: null };
  }

  // What the `verdicts` of the engine's lines for a dump say of it.
  function kindOf(verdicts, readable) {
    if (!readable) return UNREAD;
    let kind = NOTHING;
    for (const verdict of verdicts) {
      if (verdict === 2) return FAILED;
      if (verdict === 1) kind = PASSED;
    }
    return kind;
  }

  // Describes the dumps from the last described up to `ready`, which have
  // all arrived. Each dump is counted once, by its kind: the summary and
  // the "Show" choice give the same numbers.
  function describeUpTo(report, ready) {
    while (report.described < ready) {
      const i = report.described++;
      const verdicts = bridge.verdicts(report.dumps[i].name, report.store.arrived(i));
      const kind = kindOf(verdicts, report.store.readable(i));
      if (kind === UNREAD) ++report.unreadable;
      else if (kind === FAILED) ++report.failed;
      report.kinds[i] = kind;
      report.lineCounts[i] = Math.min(verdicts.length, 255);
    }
  }

  // Dump `i` of `report` as its details, the CSV and the paper take it: its
  // name, the bytes that arrived and whether its file was read, and what
  // the hashing has found of its file so far (`report.digests`, once the
  // report is shown): its size, when it last changed with the UTC offset
  // there and then (minutes east), and its SHA-256 and that digest's state.
  function dumpAt(report, i) {
    const dump = { name: report.dumps[i].name, bytes: report.store.arrived(i),
                   readable: report.store.readable(i), size: null, modified: null, offset: null,
                   digest: null, digestState: 0 };
    const { digests } = report;
    if (digests) {
      dump.size = digests.size(i);
      dump.modified = digests.modified(i);
      if (dump.modified !== null) dump.offset = -new Date(dump.modified).getTimezoneOffset();
      dump.digest = digests.hex(i);
      dump.digestState = digests.state(i);
    }
    return dump;
  }

  // The whole report's text, every dump's lines ended with CR LF, made
  // again from the engine: whatever the report shows, this is all of it.
  function wholeText(report) {
    const parts = [];
    for (let i = 0; i < report.dumps.length; ++i) {
      for (const line of bridge.describe(report.dumps[i].name, report.store.arrived(i))) {
        parts.push(line.text, '\r\n');
      }
    }
    return parts.join('');
  }

  // The places in `report` of the dumps `which` picks ('all', 'failed',
  // 'unread'), in order.
  function placesOf(report, which) {
    const n = report.dumps.length;
    if (which === 'all') {
      const order = new Int32Array(n);
      for (let i = 0; i < n; ++i) order[i] = i;
      return order;
    }
    const wanted = which === 'failed' ? FAILED : UNREAD;
    const order = new Int32Array(which === 'failed' ? report.failed : report.unreadable);
    for (let i = 0, at = 0; i < n; ++i) if (report.kinds[i] === wanted) order[at++] = i;
    return order;
  }

  return { newReport, describeUpTo, dumpAt, wholeText, placesOf };
}
