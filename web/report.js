// The report view: the summary of the dumps read and the states of the
// report (reading, shown, failed, none), Copy, Save, Save as CSV and Save
// as spreadsheet, and how far the hashing has come. The report itself is
// the grid (report-grid.js) over the report's model (report-model.js).

import { reportGrid } from './report-grid.js';
import { reportModel } from './report-model.js';
import { workbookOf, WORKBOOK_NAME } from './workbook.js';

/// The report view over the page's elements (`$` finds one by id), with
/// the engine's calls (`bridge`), a dump's details (`details`, details.js)
/// and the page's words (`l10n`, l10n.js). What it says is given as a
/// message's id and its arguments, said in the reader's language.
export function reportView(bridge, details, l10n, $) {
  const { say, unsay } = l10n;
  const summary = $('summary');
  const actionStatus = $('action-status');
  const progress = $('progress');
  const notice = $('notice');
  const digestStatus = $('digests');

  const model = reportModel(bridge);
  const grid = reportGrid(bridge, details, model, l10n, $);

  // The report on screen (see newReport in report-model.js); null while
  // there is none.
  let current = null;
  // What the summary notes of the choice shown: the messages' ids and
  // arguments, [] for nothing.
  let currentNotes = [];

  // ---- The report's states ----

  function setActions(enabled) {
    for (const id of ['copy', 'save', 'save-csv', 'save-xlsx']) $(id).disabled = !enabled;
  }

  // The summary says message `id` with `args`, and the notice `notes`
  // ([{ id, args }], each a sentence of its own).
  function finish(id, args, notes = []) {
    say(summary, id, args);
    progress.hidden = true;
    currentNotes = notes;
    notice.replaceChildren(...notes.map((note, k) => {
      const part = document.createElement('span');
      say(part, note.id, note.args);
      return k === 0 ? [part] : [' ', part];
    }).flat());
    notice.hidden = notes.length === 0;
    performance.mark('dumpscan-report-shown');
  }

  // No report: the grid, what it lists and finding in it gone.
  function noReport() {
    current = null;
    grid.clear();
    unsay(digestStatus);
    digestStatus.hidden = true;
  }

  // The report and its actions gone, and message `id` in the summary: a
  // new choice has begun.
  function clear(id) {
    noReport();
    setActions(false);
    unsay(actionStatus);
    progress.hidden = true;
    notice.hidden = true;
    say(summary, id);
  }

  // Message `id` beside the report's actions: something the page did not
  // do, which leaves the report (or the choice being read) as it is.
  function tell(id, args) {
    say(actionStatus, id, args);
  }

  // A choice that could not be read ends with message `id`, and no report.
  function fail(id, args) {
    noReport();
    setActions(false);
    finish(id, args);
  }

  // Reading has begun on `report`'s dumps.
  function reading(report) {
    const n = report.dumps.length;
    progress.max = Math.max(n, 1);
    progress.value = 0;
    progress.hidden = n < 200;
    say(summary, 'reading-dumps', { count: n });
  }

  function showProgress(report) {
    progress.value = report.described;
    say(summary, 'reading-progress', { done: report.described, count: report.dumps.length });
  }

  // Reading waits for the file at `path`.
  function showWaiting(report, path) {
    say(summary, 'reading-waiting', { done: report.described, count: report.dumps.length,
                                      name: bridge.displayName(path) });
  }

  // The summary of a finished choice and its notes. `choice` is what
  // choosing found: the candidate files and what else is known of them
  // (see readChoice in choosing.js).
  function summaryOf(choice, report) {
    const { candidates, folder = false, inSubfolders = 0, subfolders = 0, unlisted = [],
            dotFilesLeftOut = false } = choice;
    const n = report.dumps.length;
    const notes = unlisted.map((name) => ({ id: 'note-folder-unread',
                                            args: { name: bridge.displayName(name) } }));
    if (dotFilesLeftOut) notes.push({ id: 'note-dot-files' });
    let said;
    if (n > 0) {
      said = { id: 'summary-dumps',
               args: { count: n, unreadable: report.unreadable, failed: report.failed } };
    } else if (inSubfolders > 0) {
      said = { id: 'summary-in-subfolders', args: { count: inSubfolders } };
    } else if (subfolders > 0) {
      said = { id: 'summary-subfolders' };
    } else if (unlisted.length > 0) {
      said = { id: 'summary-none-read' };
    } else if (candidates.length === 0) {
      said = { id: folder ? 'summary-empty-folder' : 'summary-no-files' };
    } else {
      said = { id: 'summary-no-dumps' };
    }
    return { said, notes };
  }

  // `report` shown as the report of `choice`: made now, as its paper says.
  function showReport(choice, report) {
    noReport();
    current = report;
    report.madeAt = new Date();
    grid.show(report);
    if (report.dumps.length > 0) {
      digestsSaidAt = 0;
      sayDigests('digests-progress', { done: 0, count: report.dumps.length });
    }
    setActions(report.dumps.length > 0);
    const { said, notes } = summaryOf(choice, report);
    finish(said.id, said.args, notes);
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
          say(actionStatus, 'copy-refused');
        }
        return;
      }
    }
    if (current === asked) say(actionStatus, 'copied');
  });

  // The browser saves `blob` as `fileName` (or asks where, as the reader
  // has set it up).
  function saveBlob(blob, fileName) {
    const url = URL.createObjectURL(blob);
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
    saveBlob(new Blob([model.wholeText(current)], { type: 'text/plain;charset=utf-8' }),
             'report.txt');
    say(actionStatus, 'saved-text');
  });

  // The report as a table for spreadsheets, with each file's size, time and
  // SHA-256 as far as they are known: saved before every digest is ready,
  // it says how many have none.
  $('save-csv').addEventListener('click', () => {
    if (!current) return;
    const report = current;
    const dumps = Array.from({ length: report.dumps.length }, (_, i) => model.dumpAt(report, i));
    saveBlob(new Blob([bridge.csvText(dumps)], { type: 'text/csv;charset=utf-8' }), 'report.csv');
    const waiting = dumps.filter((dump) => dump.digestState === 0).length;
    if (waiting === 0) say(actionStatus, 'saved-csv');
    else say(actionStatus, 'saved-csv-early', { count: waiting });
  });

  // The report as a workbook (workbook.js): every dump, typed cells, the
  // headers in the reader's language. Like the CSV, saved before every
  // digest is ready it says how many have none. What is saved, and what is
  // said of it, is the report on screen when the button was pressed.
  // Writing holds the page (about a second for 10,000 dumps, longer for
  // more): the status says so first, and a click meanwhile is not taken
  // for another save.
  let writing = false;
  $('save-xlsx').addEventListener('click', async () => {
    const view = paperView();
    if (!view || writing) return;
    performance.mark('dumpscan-workbook-start');
    const asked = current;
    writing = true;
    let saved;
    try {
      say(actionStatus, 'saving-xlsx');
      // The status on screen before the writing starts (a frame, or a
      // moment in a tab that draws none).
      await new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(resolve, 0));
        setTimeout(resolve, 100);
      });
      if (current !== asked) return;
      const version = $('paper-checked-line').dataset.version;
      saved = await workbookOf(bridge, l10n, paperView() || view, version);
    } catch (error) {
      if (current === asked) say(actionStatus, 'save-xlsx-failed', { why: String(error) });
      return;
    } finally {
      writing = false;
    }
    if (current !== asked) return;
    saveBlob(saved.blob, WORKBOOK_NAME);
    performance.measure('dumpscan-workbook', 'dumpscan-workbook-start');
    if (saved.waiting === 0) say(actionStatus, 'saved-xlsx');
    else say(actionStatus, 'saved-xlsx-early', { count: saved.waiting });
  });

  // ---- Each dump's SHA-256, worked out once the report is shown ----

  // How far the hashing has come, under the summary: said at once when it
  // ends, and at most twice a second while it works, so that a screen
  // reader is not flooded. Its texts while it works are short enough for
  // one line on a phone, so the report below does not move with each; the
  // list keeps the row being read in place where it does.
  let digestsSaidAt = 0;
  function sayDigests(id, args, now = true) {
    const time = performance.now();
    if (!now && time - digestsSaidAt < 500) return;
    digestsSaidAt = time;
    grid.keepPlace(() => {
      say(digestStatus, id, args);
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
      sayDigests('digests-failed', { why: String(digests.failure) });
      return;
    }
    if (i < n) grid.refreshFacts(i);
    if (i + 1 < n) {
      sayDigests('digests-progress', { done: i + 1, count: n }, false);
      return;
    }
    let unreadable = 0;
    for (let k = 0; k < n; ++k) if (digests.state(k) === 2) ++unreadable;
    if (unreadable === 0) sayDigests('digests-ready');
    else sayDigests('digests-ready-but', { count: unreadable });
  }

  // Dump `i`'s file, `size` bytes, has been read up to `done` while it is
  // hashed: a large one's progress is said.
  function digestProgress(report, i, done, size) {
    if (report !== current || size < LARGE_FILE) return;
    const told = report.digests ? countTold(report) : 0;
    sayDigests('digests-large', { done: told, count: report.dumps.length,
                                  part: Math.floor((100 * done) / size) / 100,
                                  name: bridge.displayName(report.dumps[i].name) }, false);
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
  // summary notes of the choice ([{ id, args }], none for nothing).
  function paperView() {
    const listed = grid.listed();
    if (!listed || listed.report !== current) return null;
    const { report } = listed;
    return { ...listed, dumpAt: (i) => model.dumpAt(report, i), notes: currentNotes };
  }

  return { newReport: model.newReport, describeUpTo: model.describeUpTo, reading, showProgress,
           showWaiting, showReport, clear, fail, tell, paperView, digestsChanged,
           digestProgress };
}
