// The report view: the summary of the dumps read and the states of the
// report (reading, shown, failed, none), Copy, Save and Save as CSV, and
// how far the hashing has come. The report itself is the grid
// (report-grid.js) over the report's model (report-model.js).

import { grouped, dumpsWord } from './counts.js';
import { reportGrid } from './report-grid.js';
import { reportModel } from './report-model.js';

/// The report view over the page's elements (`$` finds one by id), with
/// the engine's calls (`bridge`) and a dump's details (`details`, details.js).
export function reportView(bridge, details, $) {
  const summary = $('summary');
  const actionStatus = $('action-status');
  const progress = $('progress');
  const notice = $('notice');
  const digestStatus = $('digests');

  const model = reportModel(bridge);
  const grid = reportGrid(bridge, details, model, $);

  // The report on screen (see newReport in report-model.js); null while
  // there is none.
  let current = null;
  // What the summary notes of the choice shown ('' for nothing).
  let currentNote = '';

  // ---- The report's states ----

  function setActions(enabled) {
    $('copy').disabled = $('save').disabled = $('save-csv').disabled = !enabled;
  }

  function finish(text, note) {
    summary.textContent = text;
    progress.hidden = true;
    currentNote = note || '';
    notice.textContent = currentNote;
    notice.hidden = !currentNote;
    performance.mark('dumpscan-report-shown');
  }

  // No report: the grid, what it lists and finding in it gone.
  function noReport() {
    current = null;
    grid.clear();
    digestStatus.textContent = '';
    digestStatus.hidden = true;
  }

  // The report and its actions gone, and `text` in the summary: a new
  // choice has begun.
  function clear(text) {
    noReport();
    setActions(false);
    actionStatus.textContent = '';
    progress.hidden = true;
    notice.hidden = true;
    summary.textContent = text;
  }

  // `text` beside the report's actions: something the page did not do,
  // which leaves the report (or the choice being read) as it is.
  function tell(text) {
    actionStatus.textContent = text;
  }

  // A choice that could not be read ends with `text`, and no report.
  function fail(text) {
    noReport();
    setActions(false);
    finish(text);
  }

  // Reading has begun on `report`'s dumps.
  function reading(report) {
    const n = report.dumps.length;
    progress.max = Math.max(n, 1);
    progress.value = 0;
    progress.hidden = n < 200;
    summary.textContent = `Reading ${dumpsWord(n)}…`;
  }

  function showProgress(report) {
    progress.value = report.described;
    summary.textContent = `Reading ${grouped(report.described)} of ${dumpsWord(report.dumps.length)}…`;
  }

  // Reading waits for the file at `path`.
  function showWaiting(report, path) {
    summary.textContent = `Reading ${grouped(report.described)} of ${dumpsWord(report.dumps.length)}… ` +
                          `waiting for “${bridge.displayName(path)}”.`;
  }

  // The summary of a finished choice and its notes. `choice` is what
  // choosing found: the candidate files and what else is known of them
  // (see readChoice in choosing.js).
  function summaryOf(choice, report) {
    const { candidates, folder = false, inSubfolders = 0, subfolders = 0, unlisted = [],
            dotFilesLeftOut = false } = choice;
    const n = report.dumps.length;
    const notes = unlisted.map((name) => `The folder “${bridge.displayName(name)}” could not be read.`);
    if (dotFilesLeftOut) {
      notes.push('This browser leaves out a folder’s files whose names start with a dot ' +
                 '(such as .bin): to read those, choose them with “Choose files…”.');
    }
    let text;
    if (n > 0) {
      text = `${dumpsWord(n)}, ${grouped(report.unreadable)} could not be read, ` +
             `${grouped(report.failed)} with a failed check.`;
    } else if (inSubfolders > 0) {
      text = `No dumps in the folder itself: its sub-folders hold ${dumpsWord(inSubfolders)}, ` +
             'which are not read. Choose the sub-folder instead.';
    } else if (subfolders > 0) {
      text = 'No dumps in the folder itself, and its sub-folders are not read. ' +
             'Choose the sub-folder instead.';
    } else if (unlisted.length > 0) {
      text = 'No dumps were read.';
    } else if (candidates.length === 0) {
      text = folder ? 'The chosen folder has no files.' : 'No files were chosen.';
    } else {
      text = 'No dumps (*.bin files) among the chosen files.';
    }
    return { text, note: notes.join(' ') };
  }

  // `report` shown as the report of `choice`: made now, as its paper says.
  function showReport(choice, report) {
    noReport();
    current = report;
    report.madeAt = new Date();
    grid.show(report);
    if (report.dumps.length > 0) {
      digestsSaidAt = 0;
      sayDigests(`SHA-256: 0 of ${dumpsWord(report.dumps.length)} done…`);
    }
    setActions(report.dumps.length > 0);
    const { text, note } = summaryOf(choice, report);
    finish(text, note);
  }

  // ---- Copying and saving: always the whole report ----

  // The clipboard API where the page may use it (a secure context); a
  // selected text area with the same text elsewhere. What is copied, and
  // what is said of it, is the report on screen when Copy was pressed: a
  // new choice made meanwhile neither gets its text copied nor hears of it.
  $('copy').addEventListener('click', async () => {
    if (!current) return;
    const asked = current;
    const text = model.wholeText(asked);
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.append(area);
      area.select();
      const copied = document.execCommand('copy');
      area.remove();
      if (!copied) {
        if (current === asked) {
          actionStatus.textContent = 'Copying is not allowed here: use Save report instead.';
        }
        return;
      }
    }
    if (current === asked) actionStatus.textContent = 'Report copied.';
  });

  function saveAs(text, type, fileName) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  $('save').addEventListener('click', () => {
    if (!current) return;
    saveAs(model.wholeText(current), 'text/plain;charset=utf-8', 'report.txt');
    actionStatus.textContent = 'Report saved as report.txt.';
  });

  // The report as a table for spreadsheets, with each file's size, time and
  // SHA-256 as far as they are known: saved before every digest is ready,
  // it says how many have none.
  $('save-csv').addEventListener('click', () => {
    if (!current) return;
    const report = current;
    const dumps = Array.from({ length: report.dumps.length }, (_, i) => model.dumpAt(report, i));
    saveAs(bridge.csvText(dumps), 'text/csv;charset=utf-8', 'report.csv');
    const waiting = dumps.filter((dump) => dump.digestState === 0).length;
    actionStatus.textContent = waiting === 0 ? 'Report saved as report.csv.'
      : `Report saved as report.csv before every SHA-256 was ready: ${dumpsWord(waiting)} ` +
        `${waiting === 1 ? 'has' : 'have'} an empty sha256 cell. Save it again when all are ready.`;
  });

  // ---- Each dump's SHA-256, worked out once the report is shown ----

  // How far the hashing has come, under the summary: said at once when it
  // ends, and at most twice a second while it works, so that a screen
  // reader is not flooded. Its texts while it works are short enough for
  // one line on a phone, so the report below does not move with each; the
  // list keeps the row being read in place where it does.
  let digestsSaidAt = 0;
  function sayDigests(text, now = true) {
    const time = performance.now();
    if (!now && time - digestsSaidAt < 500) return;
    digestsSaidAt = time;
    grid.keepPlace(() => {
      digestStatus.textContent = text;
      digestStatus.hidden = false;
    });
  }

  // The hashing of `report` has told dump `i`'s result (all dumps before it
  // have theirs), or failed as a whole (`report.digests.failure`).
  function digestsChanged(report, i) {
    if (report !== current || !report.digests) return;
    const n = report.dumps.length;
    const { digests } = report;
    if (digests.failure) {
      sayDigests(`The dumps’ SHA-256 could not be worked out (${digests.failure}).`);
      return;
    }
    if (i < n) grid.refreshFacts(i);
    if (i + 1 < n) {
      sayDigests(`SHA-256: ${grouped(i + 1)} of ${dumpsWord(n)} done…`, false);
      return;
    }
    let unreadable = 0;
    for (let k = 0; k < n; ++k) if (digests.state(k) === 2) ++unreadable;
    sayDigests(unreadable === 0 ? `Every dump’s SHA-256 is ready.`
      : `Every dump’s SHA-256 is ready but for ${dumpsWord(unreadable)} whose file could not be ` +
        'read to its end (each one’s details say why).');
  }

  // Dump `i`'s file, `size` bytes, has been read up to `done` while it is
  // hashed: a large one's progress is said.
  function digestProgress(report, i, done, size) {
    if (report !== current || size < LARGE_FILE) return;
    const told = report.digests ? countTold(report) : 0;
    sayDigests(`SHA-256: ${grouped(told)} of ${dumpsWord(report.dumps.length)} done; ` +
               `${Math.floor((100 * done) / size)}% of “${bridge.displayName(report.dumps[i].name)}”…`,
               false);
  }
  const LARGE_FILE = 16 * 1024 * 1024;

  // How many dumps have their hashing's result, all of them first in the
  // report's order.
  function countTold(report) {
    const { digests } = report;
    let low = 0, high = report.dumps.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (digests.state(middle) !== 0) low = middle + 1;
      else high = middle;
    }
    return low;
  }

  // What the paper prints of the report on screen: null when none is, else
  // the report (with `madeAt`, when it was made), which dumps the "Show"
  // choice picks ('all', 'failed', 'unread') and their places, the dumps
  // whose details are open, dump `i` as its details take it, and what the
  // summary notes of the choice ('' for nothing).
  function paperView() {
    const listed = grid.listed();
    if (!listed || listed.report !== current) return null;
    const { report } = listed;
    return { ...listed, dumpAt: (i) => model.dumpAt(report, i), note: currentNote };
  }

  return { newReport: model.newReport, describeUpTo: model.describeUpTo, reading, showProgress,
           showWaiting, showReport, clear, fail, tell, paperView, digestsChanged,
           digestProgress };
}
