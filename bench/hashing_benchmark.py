#!/usr/bin/python3
"""Times the web page's SHA-256 of every dump in Chromium, Firefox and
WebKit, on a folder of N ordinary dumps and one 64 MiB dump: the time from
the choice to the report shown, for the page and for the same page with its
hashing never started (rounds alternate the two, so a change in the
machine's load falls on both alike); the time from the report shown to the
last digest in; the longest the page's event loop was held while hashing
(a timer every 10 ms notes its longest gap); and the memory the hashing
takes above the page's own once the report is shown: the content
processes' peak resident growth (sampled every 5 ms), and in Chromium the
JS heap's peak, sampled every 20 ms; and what the hashing leaves held, the
content processes' resident growth 5 s after the last digest. Not part of
CTest.

  python3 -m bench.hashing_benchmark BUILD_WEB MAKE_SAMPLES [--dumps 1000]
                                     [--engines chromium firefox webkit] [--rounds 3]

BUILD_WEB is the web preset's build tree (build/web): the pages are made
from its engine, the page's npm packages it holds (the library and the
bundler) and this checkout's scripts, by web/make-page.mjs. Folders and pages go to $BENCH_DIR (default
/tmp/dumpscan-hashing-bench). WebKit's driver cannot choose a folder: it is
given the folder's files.
"""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import tempfile
import time

from bench.page_benchmark import Resident, load, resident
from tests.browser.browser_support import ENGINES, wait_until

SOURCE = pathlib.Path(__file__).resolve().parent.parent
WEB = SOURCE / 'web'
MIB = 1024 * 1024


# The longest gap between ticks of a 10 ms timer, and the JS heap's peak,
# from the moment this runs.
WATCH = """
  window.benchGap = 0;
  window.benchHeap = 0;
  let last = performance.now();
  setInterval(() => {
    const now = performance.now();
    window.benchGap = Math.max(window.benchGap, now - last);
    last = now;
    if (performance.memory) window.benchHeap = Math.max(window.benchHeap, performance.memory.usedJSHeapSize);
  }, 10);
  return true;"""


def make_page(build, output, hashing):
    """The page from this checkout's scripts; without `hashing` the report
    is shown as ever and no digest is started."""
    scripts = output.with_suffix('.scripts')
    shutil.rmtree(scripts, ignore_errors=True)
    scripts.mkdir(parents=True)
    for path in list(WEB.glob('*.js')) + [WEB / 'package.json']:
        shutil.copy(path, scripts / path.name)
    if not hashing:
        pipeline = scripts / 'choice-pipeline.js'
        text = pipeline.read_text()
        start = '      hashing.hashDumps('
        if start not in text:
            raise SystemExit('choice-pipeline.js no longer starts the hashing as this benchmark knows')
        pipeline.write_text(text.replace(start, '      (async () => false)(', 1))
    modules = build / 'page-npm' / 'node_modules'
    subprocess.run(['node', str(WEB / 'make-page.mjs'), '--esbuild', str(modules / 'esbuild'),
                    '--template', str(WEB / 'page.html'), '--version', 'bench',
                    '--style', str(WEB / 'page.css'), '--entry', str(scripts / 'page.js'),
                    '--engine', str(build / 'web' / 'dumpscan_web_engine.js'),
                    '--engine-wasm', str(build / 'web' / 'dumpscan_web_engine.wasm'),
                    '--modules', str(modules),
                    '--catalogs', str(WEB / 'l10n'),
                    '--licence', f'hash-wasm={modules / "hash-wasm" / "LICENSE"}',
                    '--licence', '@fluent=/usr/share/common-licenses/Apache-2.0',
                    '--output', str(output)], check=True)


def make_folder(folder, make_samples, dumps):
    subprocess.run([str(make_samples), '--many', str(dumps), str(folder)], check=True)
    with open(folder / 'large.bin', 'wb') as file:
        for _ in range(64):
            file.write(os.urandom(MIB))


def run(engine, browser, url, folder, hashing):
    """Seconds to the report; with hashing also seconds to the last digest,
    the longest gap of the event loop and the memory above the page's own
    (content processes' peak resident growth; Chromium's JS heap peak)."""
    browser.open_url(url)
    browser.js(WATCH)
    shown = browser.shown()
    if engine == 'webkit':
        files = sorted(path for path in folder.iterdir() if path.is_file())
        browser.set_files('files-input', files)
    else:
        browser.set_folder('folder-input', folder, 'choose-folder')
    wait_until(lambda: browser.shown() > shown, 900, 'no report shown')
    memory = Resident(engine)
    memory.start()
    browser.js('window.benchGap = 0; window.benchHeap = performance.memory ? '
               'performance.memory.usedJSHeapSize : 0; window.benchHeapShown = window.benchHeap;')
    report = browser.measure('dumpscan-chosen', 'dumpscan-report-shown')
    if not hashing:
        return report, None
    wait_until(lambda: browser.js("return performance.getEntriesByName('dumpscan-digests-done')"
                                  ".length"), 900, 'not every digest came in', poll=0.1)
    memory.stop()
    _, peak = memory.growth()
    # What the hashing leaves held once done, after a few idle seconds in
    # which a browser collects what is no longer used.
    time.sleep(5)
    left = resident(memory.pids, 'VmRSS') - memory.before
    digests = browser.measure('dumpscan-report-shown', 'dumpscan-digests-done')
    gap = browser.js('return window.benchGap')
    heap = browser.js('return window.benchHeap - window.benchHeapShown') if engine == 'chromium' else None
    return report, (digests, gap, peak, heap, left)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build', type=pathlib.Path)
    parser.add_argument('make_samples', type=pathlib.Path)
    parser.add_argument('--dumps', type=int, default=1000)
    parser.add_argument('--engines', nargs='+', default=['chromium', 'firefox', 'webkit'])
    parser.add_argument('--rounds', type=int, default=3)
    args = parser.parse_args()
    base = pathlib.Path(os.environ.get('BENCH_DIR', '/tmp/dumpscan-hashing-bench'))
    base.mkdir(parents=True, exist_ok=True)
    pages = {}
    for kind in ('hashing', 'plain'):
        pages[kind] = base / f'{kind}.html'
        make_page(args.build.resolve(), pages[kind], kind == 'hashing')
    folder = base / f'dumps-{args.dumps}-and-64-mib'
    if not folder.exists():
        make_folder(folder, args.make_samples, args.dumps)
    print('engine | report s with hashing (min, median) | without (min, median) | '
          'with / without, minima | last digest s after the report (min, median) | '
          'longest event-loop gap ms (max) | content processes\' peak resident growth MiB (max) | '
          'JS heap peak growth MiB (max) | content processes\' resident growth 5 s after the '
          'last digest MiB (min) | load')
    for engine in args.engines:
        work = pathlib.Path(tempfile.mkdtemp(prefix='dumpscan-hashing-bench-'))
        browser = ENGINES[engine](work / 'profile', work / 'downloads')
        try:
            reports = {'hashing': [], 'plain': []}
            hashed = []
            loads = []
            for _ in range(args.rounds):
                for kind in ('hashing', 'plain'):
                    loads.append(load())
                    report, extra = run(engine, browser, pages[kind].as_uri(), folder,
                                        kind == 'hashing')
                    reports[kind].append(report)
                    if extra:
                        hashed.append(extra)
            with_, without = reports['hashing'], reports['plain']
            digests = [h[0] for h in hashed]
            heaps = [h[3] for h in hashed if h[3] is not None]
            print(f'{engine} | {min(with_):.3f}, {statistics.median(with_):.3f} | '
                  f'{min(without):.3f}, {statistics.median(without):.3f} | '
                  f'{min(with_) / min(without):.2f} | '
                  f'{min(digests):.2f}, {statistics.median(digests):.2f} | '
                  f'{max(h[1] for h in hashed):.0f} | {max(h[2] for h in hashed) / MIB:.1f} | '
                  f'{(max(heaps) / MIB) if heaps else float("nan"):.1f} | '
                  f'{min(h[4] for h in hashed) / MIB:.1f} | '
                  f'{min(loads):.1f}–{max(loads):.1f}', flush=True)
        finally:
            browser.quit()


if __name__ == '__main__':
    main()
