#!/usr/bin/python3
"""Times the web page against a floor page in Chromium, Firefox and WebKit:
from the choice of a folder of N dumps to the report on screen, and the JS
heap. The floor page reads the same bytes of each file the same way (the
head of the file streamed up to the 24 bytes at 1,908, 32 files at a time)
and makes a text of the same shape (each name, the 24 bytes in hex, an
empty line) with no engine, which it keeps whole but puts into the document
only a screenful at a time (its first 60 lines), as the page lays out only
the rows near the screen: the ratio is the page's own cost. Rounds alternate
page and floor, so a change in the machine's load falls on both alike, and
which of the two goes first alternates from round to round; one run of
each before the rounds is not counted (a browser's first choice pays for
its start). The load is printed with each result. Not part of CTest: it
takes minutes.
Both ratios are given, of the minima and of the medians: from one round to
the next the same page's time moves by up to a fifth at 1,000 dumps (the
browsers' file streams), so a few rounds more say more than either ratio
of two. Each time is given twice: to the mark each page sets once its
report is in the document ('dumpscan-report-shown'), and to the frame
painted after that mark, when the report is on the screen. The floor sets
its mark before the browser lays out its text, the page after laying out
and measuring the rows in sight, so only the second compares like with
like.

The goals: a folder of 1,000 dumps on the screen (the frame after the
mark) within one second of its choice in every engine (the best of the
rounds, as other work on the machine only ever adds to it); at every size
and in every engine, the page's median time to the frame at most 1.1 times
the floor's; and at 100,000 dumps in Chromium and Firefox, once the page is
done with the choice (every SHA-256 ready) and every process has collected
its garbage, its resident memory a dump at most half the floor's (medians):
what it keeps, not what a collector has yet to take back. Each row says
whether the page met them; the benchmark exits with 1 when a goal was
missed. Runs are kept apart: each waits until its page is done with the
choice (the page's digests) and leaves it for about:blank before the next
starts.

  python3 -m bench.page_benchmark PAGE MAKE_SAMPLES [--sizes 1000 10000 100000]
                                  [--engines chromium firefox webkit] [--rounds 5]

Folders are made once in $BENCH_DIR (default /tmp/dumpscan-page-bench).
Chromium's heap: used JS heap after a full collection (the report kept), and
its peak while reading, sampled every 20 ms. Firefox and WebKit have no such
measure a page or driver can read. For every engine, the resident memory of
the browser's content processes (Chromium's renderers, Firefox's content
processes, WebKit's web process), read from /proc every 5 ms from the
choice on: its growth from the choice to the report's mark, and to the
frame after it (the like-for-like point, as for the time: the floor lays
out its text after its mark), the largest growth sampled up to that frame
(peak), and the growth once the page is done with the choice and has been
idle a second (the page: every SHA-256 ready), and again once the browser
has collected every process's garbage and given back what it can
(Chromium: a full collection over the protocol; Firefox: what
about:memory's "Minimize memory usage" does; WebKitGTK offers no way to
ask for it). Read only idle, the figure says as much about when each
collector last ran as about what the page keeps: the page hashes for a
minute at 100,000 dumps, so its collector has run, while the floor's
garbage from reading is still in its heap. WebKit walks the folder itself
(WebKitGTK's own API: its driver cannot choose a folder).
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from tests.browser.browser_support import ENGINES, VirtualScreen, session_languages, wait_until

FLOOR = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>floor</title></head><body>
<button id="choose-folder" onclick="document.getElementById('folder-input').click()">Choose</button>
<input type="file" id="folder-input" webkitdirectory hidden>
<p id="summary"></p><pre id="report"></pre>
<script>
const offset = 1908, end = 1932;
const SCREENFUL = 60;  // lines (a dump's are three)
async function read(file) {
  const head = new Uint8Array(end);
  let got = 0;
  try {
    const reader = file.stream().getReader();
    while (got < end) {
      const { done, value } = await reader.read();
      if (done) break;
      const take = Math.min(value.length, end - got);
      head.set(value.subarray(0, take), got);
      got += take;
    }
    reader.cancel().catch(() => {});
  } catch (error) {}
  return head.slice(offset, Math.max(offset, got));
}
const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(' ');
document.getElementById('folder-input').addEventListener('change', async (event) => {
  performance.mark('dumpscan-chosen');
  const files = Array.from(event.target.files).filter(
      (f) => f.webkitRelativePath.split('/').length === 2 && /\\.bin$/i.test(f.name))
      .sort((a, b) => (a.name < b.name ? -1 : 1));
  event.target.value = '';
  const lines = new Array(files.length);
  let next = 0;
  await Promise.all(Array.from({ length: 32 }, async () => {
    while (next < files.length) {
      const i = next++;
      lines[i] = files[i].name + '\\n' + hex(await read(files[i])) + '\\n\\n';
    }
  }));
  // The whole text made and kept, as a report must be, but only a
  // screenful of it put into the document, as the page lays out only the
  // rows near the screen.
  window.reportText = lines.join('');
  document.getElementById('report').textContent = lines.slice(0, SCREENFUL / 3).join('');
  document.getElementById('summary').textContent = files.length + ' dumps';
  performance.mark('dumpscan-report-shown');
});
</script></body></html>
"""

# Marks 'dumpscan-report-painted' after the first frame that follows the
# report's mark (a message posted from that frame's animation callback runs
# once the frame is painted): the report on the screen, with whatever each
# page leaves to the browser's layout after its mark (the floor, its whole
# text; the page, a few rows and the summary).
PAINTED = """(() => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, options) => {
    const entry = mark(name, options);
    if (name === 'dumpscan-report-shown') {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => mark('dumpscan-report-painted');
        channel.port2.postMessage(0);
      });
    }
    return entry;
  };
  return true;
})()"""

# When the report's mark and the frame after it came, in seconds since the
# epoch.
MARK_TIMES = """['dumpscan-report-shown', 'dumpscan-report-painted'].map((name) => {
  const marks = performance.getEntriesByName(name);
  return (performance.timeOrigin + marks[marks.length - 1].startTime) / 1000;
})"""

HEAP_SAMPLER = """
  window.heapPeak = 0;
  setInterval(() => {
    if (performance.memory) window.heapPeak = Math.max(window.heapPeak, performance.memory.usedJSHeapSize);
  }, 20);"""


# Seconds from the choice to the report shown that the page must not
# exceed, by the number of dumps.
TIME_GOALS = {1000: 1.0}
# The page's median time to the frame after its report, at most this many
# times the floor's, at every size.
RATIO_GOAL = 1.1
# Once it is done with a choice and its garbage collected, the page's
# resident memory a dump at most this share of the floor's, at these sizes,
# in these engines (WebKit's web process keeps what it read in caches of
# its own, and WebKitGTK cannot be asked to collect).
MEMORY_GOAL = (0.5, (100000,), ('chromium', 'firefox'))


def goals_met(engine, size, best, ratio, memory):
    """What a row says of the goals at `size` for the page's best time to
    the frame `best`, the ratio of the medians to the frame `ratio`, and
    the page's and the floor's median growth a dump once done and
    collected `memory`;
    and what was missed."""
    said, missed = [], []
    goal = TIME_GOALS.get(size)
    if goal is not None:
        met = best <= goal
        said.append(f'time {"met" if met else "MISSED"} (at most {goal:g} s)')
        if not met:
            missed.append(f'{best:.3f} s')
    met = ratio <= RATIO_GOAL
    said.append(f'ratio {"met" if met else "MISSED"} (at most {RATIO_GOAL:g})')
    if not met:
        missed.append(f'ratio {ratio:.2f}')
    share, sizes, engines = MEMORY_GOAL
    if size in sizes and engine in engines:
        page, floor = memory
        met = page <= share * floor
        said.append(f'memory {"met" if met else "MISSED"} (at most {share:g} of the floor\'s)')
        if not met:
            missed.append(f'memory {page:,.0f} B a dump against the floor\'s {floor:,.0f} B')
    return ', '.join(said), missed


def load():
    return os.getloadavg()[0]


# What names a content process of each engine on its command line.
CONTENT_PROCESS = {'chromium': '--type=renderer', 'firefox': '-contentproc',
                   'webkit': 'WebKitWebProcess'}


def content_processes(engine):
    """The process ids of `engine`'s content processes that this benchmark
    started (its descendants)."""
    parent = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                stat = pathlib.Path(f'/proc/{entry}/stat').read_text()
            except OSError:
                continue
            parent[int(entry)] = int(stat.rsplit(')', 1)[1].split()[1])
    mine = {os.getpid()}
    grew = True
    while grew:
        grown = {pid for pid, ppid in parent.items() if ppid in mine} | mine
        grew, mine = len(grown) > len(mine), grown
    found = []
    for pid in mine:
        try:
            command = pathlib.Path(f'/proc/{pid}/cmdline').read_bytes().replace(b'\0', b' ')
        except OSError:
            continue
        if CONTENT_PROCESS[engine].encode() in command:
            found.append(pid)
    return found


def resident(pids, field):
    """The sum of a /proc status field (VmRSS, VmHWM) over `pids`, in bytes."""
    total = 0
    for pid in pids:
        try:
            for line in pathlib.Path(f'/proc/{pid}/status').read_text().splitlines():
                if line.startswith(field + ':'):
                    total += int(line.split()[1]) * 1024
        except OSError:
            pass
    return total


# Whether the page is done with the choice: the floor once its report is
# shown, the page once every dump's SHA-256 is ready (or could not be).
DONE = """(() => {
  const digests = document.getElementById('digests');
  return !digests || digests.textContent.startsWith('Every dump')
         || digests.textContent.startsWith('The dumps’ SHA-256 could not');
})()"""

# How long a page is left idle before its memory is read once it is done.
SETTLE_S = 1.0
# How long the content processes are given to finish a collection asked
# for before their memory is read again.
COLLECTED_S = 2.0


class Resident:
    """The content processes' resident memory across one choice, sampled
    every 5 ms from the choice on, so that it can be read as it was at the
    report's mark and at the frame after it: by the time a driver sees
    either, the page has gone on (its hashing starts after that frame)."""

    def __init__(self, engine):
        self.engine = engine

    def start(self):
        self.pids = content_processes(self.engine)
        self.before = resident(self.pids, 'VmRSS')
        self.samples = [(time.time(), self.before)]
        self.sampling = True

        def sample():
            while self.sampling:
                time.sleep(0.005)
                self.samples.append((time.time(), resident(self.pids, 'VmRSS')))
        self.sampler = threading.Thread(target=sample, daemon=True)
        self.sampler.start()

    def stop(self):
        self.sampling = False
        self.sampler.join()

    def growth(self, until=None):
        """Retained and peak growth, in bytes, at `until` (seconds since
        the epoch, such as the report's mark; now when not given): the last
        sample before it, and the largest of the samples up to it."""
        until = time.time() if until is None else until
        upto = [rss for at, rss in self.samples if at <= until] or [self.before]
        return upto[-1] - self.before, max(upto) - self.before

    def at_marks(self, mark_times):
        """The growth at the report's mark and at the frame after it, and
        the peak up to that frame, in bytes, from `mark_times` (the two
        marks' times, seconds since the epoch)."""
        shown, painted = mark_times
        at_painted, peak = self.growth(painted)
        return self.growth(shown)[0], at_painted, peak

    def when_done(self, done, settle=SETTLE_S):
        """The growth, in bytes, once `done()` (polled) says the page has
        finished with the choice and it has then been idle `settle`
        seconds: what it keeps of the choice."""
        wait_until(done, 1800, 'the page never finished with the choice', poll=0.1)
        time.sleep(settle)
        self.stop()
        return self.now()

    def now(self):
        """The growth, in bytes, since the choice."""
        return resident(self.pids, 'VmRSS') - self.before

    def collected(self, collect):
        """The growth, in bytes, once `collect()` has had every content
        process collect its garbage and give back what it can: what the
        page keeps, whenever the collector would have run on its own."""
        collect()
        time.sleep(COLLECTED_S)
        return self.now()


def browser_run(engine, browser, url, folder):
    """Seconds from choice to report (to its mark, and to the frame after
    it), for Chromium the heap (after, peak) growth, and the content
    processes' resident growth (at the mark, at the frame, peak)."""
    browser.open_url(url)
    heap_before = browser.heap() if engine == 'chromium' else None
    if engine == 'chromium':
        browser.js(HEAP_SAMPLER)
    browser.js('return ' + PAINTED)
    memory = Resident(engine)
    memory.start()
    # Nothing is read back from the report: that would cost memory of its
    # own (the resident memory is taken from the samples at the marks).
    shown = browser.shown()
    browser.set_folder('folder-input', folder, 'choose-folder')
    wait_until(lambda: browser.shown() > shown, 900, 'no report shown')
    wait_until(lambda: browser.js(
        "return performance.getEntriesByName('dumpscan-report-painted').length"), 60,
        'no frame after the report')
    rss = memory.at_marks(browser.js('return ' + MARK_TIMES))
    seconds = (browser.measure('dumpscan-chosen', 'dumpscan-report-shown'),
               browser.measure('dumpscan-chosen', 'dumpscan-report-painted'))
    peak = browser.js('return window.heapPeak') if engine == 'chromium' else None
    rss += (memory.when_done(lambda: browser.js('return ' + DONE)),)
    rss += (memory.collected(browser.collect),)
    heap = None
    if engine == 'chromium':
        heap = (browser.heap() - heap_before, peak - heap_before)
    # Runs kept apart: nothing of this one goes on into the next.
    browser.goto('about:blank')
    return seconds, heap, rss


class WebKitView:
    """WebKitGTK through its own API (as webkit_folder.py): it walks the folder."""

    def __init__(self, work):
        from tests.browser import webkit_folder
        self.screen = VirtualScreen(work)
        os.environ['DISPLAY'] = self.screen.display
        session_languages(None, work)  # the page in English, as the floor is
        self.page = webkit_folder.Page()

    def run(self, url, folder):
        """Seconds from choice to report (to its mark, and to the frame
        after it), and the web process's resident growth (at the mark, at
        the frame, peak)."""
        self.page.open(url)
        self.page.js(PAINTED)
        memory = Resident('webkit')
        memory.start()
        self.page.choose_folder(folder, timeout=900)
        self.page.run_until(lambda: self.page.js(
            "performance.getEntriesByName('dumpscan-report-painted').length"), 60,
            'no frame after the report')
        rss = memory.at_marks(self.page.js(MARK_TIMES))
        seconds = tuple(self.page.js(f"performance.measure('m', 'dumpscan-chosen', "
                                     f"'{end}').duration") / 1000
                        for end in ('dumpscan-report-shown', 'dumpscan-report-painted'))
        rss += (memory.when_done(lambda: self.page.js(DONE)),)
        # WebKitGTK offers no way to ask for a collection.
        rss += (None,)
        self.page.view.load_uri('about:blank')  # runs kept apart
        self.page.run_until(lambda: not self.page.view.is_loading(), 60, 'about:blank')
        return seconds, rss

    def quit(self):
        self.screen.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', type=pathlib.Path)
    parser.add_argument('make_samples', type=pathlib.Path)
    parser.add_argument('--sizes', type=int, nargs='+', default=[1000, 10000, 100000])
    parser.add_argument('--engines', nargs='+', default=['chromium', 'firefox', 'webkit'])
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    base = pathlib.Path(os.environ.get('BENCH_DIR', '/tmp/dumpscan-page-bench'))
    base.mkdir(parents=True, exist_ok=True)
    floor = base / 'floor.html'
    floor.write_text(FLOOR)
    urls = {'page': args.page.resolve().as_uri(), 'floor': floor.as_uri()}
    for size in args.sizes:
        folder = base / f'dumps-{size}'
        if not folder.exists():
            subprocess.run([str(args.make_samples), '--many', str(size), str(folder)], check=True)
    print('engine | dumps | to the mark: page s (min, median) | floor s (min, median) | '
          'ratio of minima | ratio of medians | to the frame after: page s (min, median) | '
          'floor s (min, median) | ratio of minima | ratio of medians | '
          'heap growth per dump, retained / peak (page; floor) | '
          'content processes\' resident growth per dump, at the mark / at the frame after / '
          'peak / once done / once done and collected (page; floor) | load | '
          'goals')
    missed = []
    for engine in args.engines:
        work = pathlib.Path(tempfile.mkdtemp(prefix='dumpscan-bench-'))
        if engine == 'webkit':
            view = WebKitView(work)
        else:
            view = ENGINES[engine](work / 'profile', work / 'downloads')
            view.folder_seconds = 900
        try:
            for size in args.sizes:
                folder = base / f'dumps-{size}'
                times = {'page': [], 'floor': []}
                heaps = {'page': [], 'floor': []}
                rss = {'page': [], 'floor': []}
                loads = []

                def run(kind):
                    if engine == 'webkit':
                        return view.run(urls[kind], folder) + (None,)
                    seconds, heap, grown = browser_run(engine, view, urls[kind], folder)
                    return seconds, grown, heap
                # One run of each, not counted: the first choice in a
                # browser pays for its start (the page's engine compiled,
                # the file reading's own start) and the first read of a
                # folder may find it out of the system's cache.
                for kind in ('page', 'floor'):
                    run(kind)
                # Which goes first alternates from round to round, so that
                # neither is always the one after the other's.
                for round_number in range(args.rounds):
                    order = ('page', 'floor') if round_number % 2 == 0 else ('floor', 'page')
                    for kind in order:
                        loads.append(load())
                        seconds, grown, heap = run(kind)
                        if heap is not None:
                            heaps[kind].append(heap)
                        times[kind].append(seconds)
                        rss[kind].append(grown)

                def per_dump(samples):
                    def per(kind):
                        figures = zip(*samples[kind])
                        return ' / '.join('n/a' if None in f else
                                          f'{statistics.median(f) / size:,.0f}'
                                          for f in figures) + ' B'
                    return f'{per("page")}; {per("floor")}' if samples['page'] else ''
                heap = per_dump(heaps)
                resident_growth = per_dump(rss)
                def timing(which):
                    """Page and floor, min and median, and the ratios of
                    the minima and the medians, of the times to the mark
                    (0) or to the frame after it (1)."""
                    page = [t[which] for t in times['page']]
                    flo = [t[which] for t in times['floor']]
                    return (f'{min(page):.3f}, {statistics.median(page):.3f} | '
                            f'{min(flo):.3f}, {statistics.median(flo):.3f} | '
                            f'{min(page) / min(flo):.2f} | '
                            f'{statistics.median(page) / statistics.median(flo):.2f}')
                # The goals are the report on the screen (the frame after
                # it) and what the page keeps once done with the choice.
                painted = min(t[1] for t in times['page'])
                ratio = (statistics.median(t[1] for t in times['page'])
                         / statistics.median(t[1] for t in times['floor']))
                # None where the browser could not be asked to collect.
                kept = None if any(r[4] is None for r in rss['page']) else tuple(
                    statistics.median(r[4] for r in rss[kind]) / size
                    for kind in ('page', 'floor'))
                goal, short = goals_met(engine, size, painted, ratio, kept)
                missed += [f'{engine} at {size:,} dumps: {m}' for m in short]
                print(f'{engine} | {size:,} | {timing(0)} | {timing(1)} | '
                      f'{heap or "n/a"} | {resident_growth} | '
                      f'{min(loads):.1f}–{max(loads):.1f} | {goal}', flush=True)
        finally:
            view.quit()
    if missed:
        print('goals missed: ' + '; '.join(missed), flush=True)
        sys.exit(1)


if __name__ == '__main__':
    main()
