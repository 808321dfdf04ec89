#!/usr/bin/python3
"""Times "Save as spreadsheet" in Chromium, Firefox and WebKit: a report of
N dumps (every SHA-256 ready) saved as report.xlsx, from the click to the
file handed to the browser (the page's 'dumpscan-workbook' measure), and
the content processes' resident memory across each save, sampled every
5 ms: its peak above what it was before the click, and what is left a
second after (the workbook's text and zip let go). One save before the
rounds is not counted (the library's first run is compiled as it goes).

The goals, at every size and in every engine: the median save at most one
second, and memory flat while saves are made: what is left after the last
round at most 8 MiB a save above what it was before the first (a leak of
the workbook, a few MiB at 10,000 dumps, would grow by that each time).
Each row says whether the page met them; the benchmark exits with 1 when a
goal was missed. Not part of CTest.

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
GOAL_SECONDS = 1.0
GOAL_LEFT_A_SAVE = 8 * MIB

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
    print('engine    dumps   save s median (max)   rows s   peak MiB median   left MiB after all   goals')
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
                before = resident(pids, 'VmRSS')
                runs = [save_once(browser, engine) for _ in range(args.rounds)]
                left = resident(pids, 'VmRSS') - before
            finally:
                browser.quit()
            seconds = [run[0] for run in runs]
            median = statistics.median(seconds)
            peak = statistics.median(run[1] for run in runs)
            met = median <= GOAL_SECONDS and left <= GOAL_LEFT_A_SAVE * args.rounds
            missed |= not met
            rows = statistics.median(run[3] for run in runs)
            print(f'{engine:9} {size:6}   {median:6.3f} ({max(seconds):.3f})      {rows:6.3f}'
                  f'          {peak / MIB:7.1f}          {left / MIB:7.1f}'
                  f'            {"met" if met else "MISSED"}', flush=True)
    sys.exit(1 if missed else 0)


if __name__ == '__main__':
    main()
