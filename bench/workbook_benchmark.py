#!/usr/bin/python3
"""Times "Save as spreadsheet" in Chromium, Firefox and WebKit: a report of
N dumps (every SHA-256 ready) saved as report.xlsx, from the click to the
file handed to the browser (the page's 'dumpscan-workbook' measure), and
the content processes' resident memory across each save, sampled every
5 ms: its peak above what it was before the click; and what is left after
all the rounds, the least resident memory over 15 s idle (collectors run
when they will) against what it was before the first. One save before the
rounds is not counted (the library's first run is compiled as it goes).

The goals, at every size and in every engine: the median save at most one
second; and memory flat from save to save: in Chromium, whose driver can
collect the garbage and read the JS heap, the heap after a full collection
at most 1 MiB larger after the last round than before the first (a kept
workbook, or its rows, would add megabytes each time). Resident memory is
printed for every engine but not judged: an engine's allocator keeps freed
pages as it likes (Firefox's grows a few MiB a save and levels off). Each
row says whether the page met the goals; the benchmark exits with 1 when
one was missed. Not part of CTest.

  python3 -m bench.workbook_benchmark PAGE MAKE_SAMPLES [--sizes 10000]
                                      [--engines chromium firefox webkit] [--rounds 5]

Folders are made once in $BENCH_DIR (default /tmp/dumpscan-page-bench).
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

from bench.page_benchmark import DONE, Resident, content_processes, resident
from tests.browser.browser_support import ENGINES, wait_until

MIB = 1024 * 1024
SETTLE_S = 1.0
KEEP_S = 15.0
GOAL_SECONDS = 1.0
GOAL_HEAP_GROWTH = 1 * MIB

STATUS = "return document.getElementById('action-status').textContent"
LAST_SAVE = """
    const saves = performance.getEntriesByName('dumpscan-workbook');
    const rows = performance.getEntriesByName('dumpscan-workbook-rows');
    return saves.length ? [saves.length, saves[saves.length - 1].duration / 1000,
                           rows[rows.length - 1].duration / 1000] : [0, 0, 0];"""


def save_once(browser, engine):
    """One save: (seconds, peak growth, growth left a second after, the
    seconds of it that made the rows before the library wrote them), the
    growths in bytes."""
    count = browser.js(LAST_SAVE)[0]
    browser.js("document.getElementById('action-status').textContent = ''")
    memory = Resident(engine)
    memory.start()
    browser.click_element('save-xlsx')
    wait_until(lambda: browser.js(LAST_SAVE)[0] > count, 120, 'the workbook was not saved')
    _, seconds, rows = browser.js(LAST_SAVE)
    wait_until(lambda: (browser.downloads / 'report.xlsx').exists(), 60, 'no report.xlsx')
    time.sleep(SETTLE_S)
    memory.stop()
    _, peak = memory.growth()
    left = memory.samples[-1][1] - memory.before
    for path in browser.downloads.glob('report*.xlsx'):
        path.unlink()
    return seconds, peak, left, rows


def kept_after(pids):
    """The content processes' resident memory once the collector has been
    given its time: the least of it over KEEP_S seconds idle, read every
    0.1 s (a collector that runs late, as Firefox's does, has then let the
    workbooks' garbage go; what is left is what the page keeps)."""
    least = resident(pids, 'VmRSS')
    until = time.time() + KEEP_S
    while time.time() < until:
        time.sleep(0.1)
        least = min(least, resident(pids, 'VmRSS'))
    return least


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', type=pathlib.Path)
    parser.add_argument('make_samples', type=pathlib.Path)
    parser.add_argument('--sizes', type=int, nargs='+', default=[10000])
    parser.add_argument('--engines', nargs='+', default=['chromium', 'firefox', 'webkit'])
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    bench = pathlib.Path(os.environ.get('BENCH_DIR', '/tmp/dumpscan-page-bench'))
    bench.mkdir(parents=True, exist_ok=True)
    url = args.page.resolve().as_uri()
    missed = False
    print('engine    dumps   save s median (max)   rows s   peak MiB median   left MiB after all'
          '   heap MiB after all   goals')
    for size in args.sizes:
        folder = bench / f'dumps-{size}'
        if not folder.exists():
            subprocess.run([str(args.make_samples), '--many', str(size), str(folder)], check=True)
        for engine in args.engines:
            work = pathlib.Path(tempfile.mkdtemp(prefix='dumpscan-workbook-bench-'))
            browser = ENGINES[engine](work / 'profile', work / 'downloads')
            try:
                browser.open_url(url)
                if engine == 'webkit':  # its driver cannot choose a folder
                    browser.choose_files(sorted(folder.iterdir()))
                else:
                    browser.choose_folder(folder, timeout=900)
                wait_until(lambda: browser.js('return ' + DONE), 1800, 'the digests never ended',
                           poll=0.1)
                save_once(browser, engine)
                time.sleep(SETTLE_S)
                pids = content_processes(engine)
                before = kept_after(pids)
                heap = browser.heap() if engine == 'chromium' else None
                runs = [save_once(browser, engine) for _ in range(args.rounds)]
                left = kept_after(pids) - before
                if heap is not None:
                    heap = browser.heap() - heap
            finally:
                browser.quit()
            seconds = [run[0] for run in runs]
            median = statistics.median(seconds)
            peak = statistics.median(run[1] for run in runs)
            met = median <= GOAL_SECONDS and (heap is None or heap <= GOAL_HEAP_GROWTH)
            missed |= not met
            rows = statistics.median(run[3] for run in runs)
            print(f'{engine:9} {size:6}   {median:6.3f} ({max(seconds):.3f})      {rows:6.3f}'
                  f'          {peak / MIB:7.1f}          {left / MIB:7.1f}'
                  f'             {"   —" if heap is None else f"{heap / MIB:6.2f}"}'
                  f'          {"met" if met else "MISSED"}', flush=True)
    sys.exit(1 if missed else 0)


if __name__ == '__main__':
    main()
