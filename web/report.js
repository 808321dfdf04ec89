// The report view: the summary of the dumps read and the states of the
// report (reading, shown, failed, none), the choice of what the report
// shows (every dump, those with a failed check, those not read), and Copy,
// Save and Save as CSV. The report itself is the list (report-list.js) over
// the report's model (report-model.js).
'use strict';

// The report view over the page's elements (`$` finds one by id), with the
// engine's calls (`bridge`) and a dump's details (`details`, details.js).
function dumpscanReportView(bridge, details, $) {
  const summary = $('summary');
  const actionStatus = $('action-status');
  const progress = $('progress');
  const notice = $('notice');
  const digestStatus = $('digests');
  const filter = $('filter');
  const findBox = $('find-box');

  const model = dumpscanReportModel(bridge);
  const list = dumpscanReportList(bridge, details, model, $);

  // The report on screen (see newReport in report-model.js); null while
  // there is none.
  let shown = null;

  const grouped = (n) => n.toLocaleString('en');
  const dumpsWord = (n) => `${grouped(n)} dump${n === 1 ? '' : 's'}`;

  // What the report shows: every dump, those with a failed check, or those
  // not read.
  filter.addEventListener('change', (event) => {
    if (shown && event.target.name === 'show') list.showOnly(event.target.value);
  });

  // ---- The report's states ----

  function setActions(enabled) {
    $('copy').disabled = $('save').disabled = $('save-csv').disabled = !enabled;
  }

  function finish(text, note) {
    summary.textContent = text;
    progress.hidden = true;
    notice.textContent = note || '';
    notice.hidden = !note;
    performance.mark('dumpscan-report-shown');
  }

  // No report: the list, what it shows and finding in it gone.
  function noReport() {
    shown = null;
    list.clear();
    digestStatus.textContent = '';
    digestStatus.hidden = true;
    filter.hidden = findBox.hidden = true;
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

  // Reading has begun on `built`'s dumps.
  function reading(built) {
    const n = built.dumps.length;
    progress.max = Math.max(n, 1);
    progress.value = 0;
    progress.hidden = n < 200;
    summary.textContent = `Reading ${dumpsWord(n)}…`;
  }

  function showProgress(built) {
    progress.value = built.described;
    summary.textContent = `Reading ${grouped(built.described)} of ${dumpsWord(built.dumps.length)}…`;
  }

  // Reading waits for the file at `path`.
  function showWaiting(built, path) {
    summary.textContent = `Reading ${grouped(built.described)} of ${dumpsWord(built.dumps.length)}… ` +
                          `waiting for “${bridge.displayName(path)}”.`;
  }

  // The summary of a finished choice and its notes. `choice` is what
  // choosing found: the candidate files and what else is known of them
  // (see readChoice in choosing.js).
  function summaryOf(choice, built) {
    const { candidates, folder = false, inSubfolders = 0, subfolders = 0, unlisted = [],
            dotFilesLeftOut = false } = choice;
    const n = built.dumps.length;
    const notes = unlisted.map((name) => `The folder “${bridge.displayName(name)}” could not be read.`);
    if (dotFilesLeftOut) {
      notes.push('This browser leaves out a folder’s files whose names start with a dot ' +
                 '(such as .bin): to read those, choose them with “Choose files…”.');
    }
    let text;
    if (n > 0) {
      text = `${dumpsWord(n)}, ${grouped(built.unreadable)} could not be read, ` +
             `${grouped(built.failed)} with a failed check.`;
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

  // The choice between all dumps, those with a failed check and those not
  // read, each with its count (the model's); a choice of none is not offered.
  function offerFilter(built) {
    const n = built.dumps.length;
    const counts = { all: n, failed: built.failed, unread: built.unreadable };
    const words = { all: `All ${dumpsWord(n)}`, failed: `${grouped(counts.failed)} with a failed check`,
                    unread: `${grouped(counts.unread)} not read` };
    for (const input of filter.querySelectorAll('input[name="show"]')) {
      input.checked = input.value === 'all';
      input.disabled = counts[input.value] === 0;
      input.nextElementSibling.textContent = words[input.value];
    }
    filter.hidden = findBox.hidden = n === 0;
  }

  function showReport(choice, built) {
    noReport();
    shown = built;
    if (built.dumps.length > 0) offerFilter(built);
    list.show(built);
    if (built.dumps.length > 0) {
      digestsSaidAt = 0;
      sayDigests(`SHA-256: 0 of ${dumpsWord(built.dumps.length)} done…`);
    }
    setActions(built.dumps.length > 0);
    const { text, note } = summaryOf(choice, built);
    finish(text, note);
  }

  // ---- Copying and saving: always the whole report ----

  // The clipboard API where the page may use it (a secure context); a
  // selected text area with the same text elsewhere. What is copied, and
  // what is said of it, is the report on screen when Copy was pressed: a
  // new choice made meanwhile neither gets its text copied nor hears of it.
  $('copy').addEventListener('click', async () => {
    if (!shown) return;
    const asked = shown;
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
        if (shown === asked) {
          actionStatus.textContent = 'Copying is not allowed here: use Save report instead.';
        }
        return;
      }
    }
    if (shown === asked) actionStatus.textContent = 'Report copied.';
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
    if (!shown) return;
    saveAs(model.wholeText(shown), 'text/plain;charset=utf-8', 'report.txt');
    actionStatus.textContent = 'Report saved as report.txt.';
  });

  // The report as a table for spreadsheets, with each file's size, time and
  // SHA-256 as far as they are known: saved before every digest is ready,
  // it says how many have none.
  $('save-csv').addEventListener('click', () => {
    if (!shown) return;
    const built = shown;
    const dumps = Array.from({ length: built.dumps.length }, (_, i) => model.dumpAt(built, i));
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
    list.keepPlace(() => {
      digestStatus.textContent = text;
      digestStatus.hidden = false;
    });
  }

  // The hashing of `built` has told dump `i`'s result (all dumps before it
  // have theirs), or failed as a whole (`built.digests.failure`).
  function digestsChanged(built, i) {
    if (built !== shown || !built.digests) return;
    const n = built.dumps.length;
    const { digests } = built;
    if (digests.failure) {
      sayDigests(`The dumps’ SHA-256 could not be worked out (${digests.failure}).`);
      return;
    }
    if (i < n) list.refreshFacts(i);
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
  function digestProgress(built, i, done, size) {
    if (built !== shown || size < LARGE_FILE) return;
    const told = built.digests ? countTold(built) : 0;
    sayDigests(`SHA-256: ${grouped(told)} of ${dumpsWord(built.dumps.length)} done; ` +
               `${Math.floor((100 * done) / size)}% of “${bridge.displayName(built.dumps[i].name)}”…`,
               false);
  }
  const LARGE_FILE = 16 * 1024 * 1024;

  // How many dumps have their hashing's result, all of them first in the
  // report's order.
  function countTold(built) {
    const { digests } = built;
    let low = 0, high = built.dumps.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (digests.state(middle) !== 0) low = middle + 1;
      else high = middle;
    }
    return low;
  }

  return { newReport: model.newReport, describeUpTo: model.describeUpTo, reading, showProgress,
           showWaiting, showReport, clear, fail, finish, tell, paperView: list.paperView,
           digestsChanged, digestProgress };
}
