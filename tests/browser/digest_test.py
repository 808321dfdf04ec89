#!/usr/bin/python3
"""Every chosen dump's SHA-256 in the web page, in a real browser (Chromium,
Firefox or WebKit): files of sizes around SHA-256's 64-byte block, the
bundled samples and a 64 MiB file, chosen with the browser's own file
picker, each get in "Save as CSV" the digest that Python's hashlib gives
for the file read in chunks (as sha256sum prints it), with the file's size
and modification time beside it; and a 5 GiB file (sparse) is hashed while
the page's memory stays flat, in Chromium, whose heap the driver can see.

The CSV's last three columns are the file's size in bytes, its modification
time (ISO 8601 with the offset from UTC) and its SHA-256 (an empty cell
while it is not known).

  python3 -m tests.browser.digest_test --engine chromium|firefox|webkit --page dumpscan.html
                                       --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                       --samples SAMPLES [unittest arguments]
"""

import csv
import datetime
import io
import os
import pathlib
import re
import subprocess
import time

from tests.browser.browser_support import (PageTestCase, run_tests, sha256_of, test_arguments,
                                           wait_until, write_folder)

ARGS = None

# Sizes around the block (64 bytes) and the most a last block holds with
# the length after it (55 bytes).
EDGE_SIZES = (0, 1, 55, 56, 63, 64, 65)
MIB = 1024 * 1024


def fill(path, size, seed):
    """A file of `size` bytes that differ from place to place, so a chunk
    lost or hashed twice changes its digest."""
    block = bytes((i * 131 + seed) % 251 for i in range(MIB + 7))
    with open(path, 'wb') as file:
        left = size
        while left:
            file.write(block[:min(left, len(block))])
            left -= min(left, len(block))


class DigestTest(PageTestCase):
    prefix = 'dumpscan-digest-'


    def csv_rows(self):
        """The rows of "Save as CSV" as Python's csv module reads them, the
        title row first."""
        saved = self.browser.downloads / 'report.csv'
        saved.unlink(missing_ok=True)
        self.browser.click('save-csv')
        data = self.browser.download('report.csv', timeout=90)
        saved.unlink()
        self.assertTrue(data.startswith(b'\xef\xbb\xbf'))
        rows = list(csv.reader(io.StringIO(data[3:].decode('utf-8'), newline='')))
        self.assertEqual(rows[0][-3:], ['size in bytes', 'modified', 'sha256'])
        return rows

    def digest_status(self):
        return self.browser.js("return document.getElementById('digests').textContent")

    def digests_in(self, timeout):
        """The CSV's rows, as {name: row}, once the page says that every
        dump's SHA-256 is ready."""
        wait_until(lambda: self.digest_status().startswith('Every dump’s SHA-256 is ready'),
                   timeout, 'the page never said that every SHA-256 is ready')
        rows = self.csv_rows()
        self.assertEqual(self.browser.js("return document.getElementById('action-status').textContent"),
                         'Report saved as report.csv.')
        return {row[0]: row for row in rows[1:]}

    def check_rows(self, rows, files):
        self.assertEqual(sorted(rows), sorted(path.name for path in files))
        for path in files:
            with self.subTest(name=path.name):
                size, modified, digest = rows[path.name][-3:]
                self.assertEqual(digest, sha256_of(path))
                self.assertEqual(int(size), path.stat().st_size)
                when = datetime.datetime.fromisoformat(modified)
                self.assertIsNotNone(when.utcoffset(), f'{modified} has no offset from UTC')
                self.assertLess(abs(when.timestamp() - path.stat().st_mtime), 1, modified)


def readers_of(path):
    """The processes that have the file `path` open (from /proc: the
    browser's, whichever of its processes reads files)."""
    target = str(path.resolve())
    found = set()
    for fd in pathlib.Path('/proc').glob('[0-9]*/fd/*'):
        try:
            if os.readlink(fd) == target:
                found.add(fd.parent.parent.name)
        except OSError:
            pass  # gone, or not ours to see
    return found


class Digests(DigestTest):
    def test_digests(self):
        # Two folders of the same names: the first's hashing, stopped by
        # the second choice while its large file streams, must leave no
        # digest in the second's report.
        folders = []
        for seed in (1, 2):
            folder = self.work / f'sizes-{seed}'
            write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
            if seed == 1:  # 2 GiB (sparse): still being hashed when the second is chosen
                subprocess.run(['truncate', '-s', '2G', str(folder / 'a-large.bin')], check=True)
            else:
                fill(folder / 'a-large.bin', 64 * MIB, 7 + seed)
            for size in EDGE_SIZES:
                fill(folder / f'size-{size}.bin', size, size + seed)
            folders.append(sorted(path for path in folder.iterdir() if path.name.endswith('.bin')))
        self.browser.open_file(ARGS.page)
        self.browser.choose_files(folders[0])
        wait_until(lambda: self.digest_status().startswith('SHA-256: '), 60,
                   'the first choice was not hashed')
        first_large = folders[0][0]
        self.assertEqual(first_large.name, 'a-large.bin')
        wait_until(lambda: readers_of(first_large), 20, f'{first_large} is not being read')
        self.browser.choose_files(folders[1])
        self.check_rows(self.digests_in(600), folders[1])
        # The first choice's hashing was stopped, not left to run on into a
        # report no longer shown: nothing reads its large file any more.
        wait_until(lambda: not readers_of(first_large), 1,
                   f'{first_large} is still being read after another choice')

    def test_the_report_is_on_the_screen_before_the_hashing_starts(self):
        # Every frame's time, recorded from before the choice: a frame
        # between the report's mark and the hashing's start means the
        # report was painted before the first digest was asked for.
        folder = self.work / 'frames'
        write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
        self.browser.open_file(ARGS.page)
        self.browser.js('window.seenFrames = []; (function next() { requestAnimationFrame(() => '
                        '{ window.seenFrames.push(performance.now()); next(); }); })();')
        self.browser.choose_files(sorted(folder.iterdir()))
        wait_until(lambda: self.browser.js(
            "return performance.getEntriesByName('dumpscan-digests-started').length"), 60,
            'the hashing never started')
        shown, started, frames = self.browser.js(
            "return [performance.getEntriesByName('dumpscan-report-shown')[0].startTime, "
            "performance.getEntriesByName('dumpscan-digests-started')[0].startTime, "
            "window.seenFrames]")
        self.assertTrue(any(shown <= frame <= started for frame in frames),
                        f'no frame between the report ({shown:.1f} ms) and the hashing '
                        f'({started:.1f} ms)')
        self.digests_in(60)


class FiveGib(DigestTest):
    def test_five_gib(self):
        if ARGS.engine != 'chromium':
            self.skipTest(f'{ARGS.engine}: its driver shows no heap to watch; the 5 GiB file '
                          'is hashed in Chromium')
        folder = self.work / 'five-gib'
        write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
        huge = folder / 'huge.bin'
        subprocess.run(['truncate', '-s', '5G', str(huge)], check=True)
        fill(folder / 'after.bin', 100000, 3)
        files = sorted(path for path in folder.iterdir() if path.name.endswith('.bin'))
        self.browser.open_file(ARGS.page)
        before = self.browser.heap()
        self.browser.choose_files(files)
        # Saved while the large file is hashed: its cell is empty, and the
        # page says the CSV came before every digest was ready.
        wait_until(lambda: self.digest_status().startswith('SHA-256: '), 60,
                   'the choice was not hashed')
        early = {row[0]: row for row in self.csv_rows()[1:]}
        self.assertEqual(early['huge.bin'][-3:], ['', '', ''])
        self.assertIn('before every SHA-256 was ready',
                      self.browser.js("return document.getElementById('action-status').textContent"))
        # The heap while the file streams through, every second until the
        # last digest is in (the CSV is saved between, not while measured).
        peak = before
        deadline = time.monotonic() + 900
        rows = None
        said = set()
        while rows is None:
            if time.monotonic() > deadline:  # a hang, not a speed goal
                self.fail('the 5 GiB file was never hashed')
            peak = max(peak, self.browser.heap())
            said.add(self.digest_status())
            csv_rows = self.csv_rows()
            if all(row[-1] for row in csv_rows[1:]):
                rows = {row[0]: row for row in csv_rows[1:]}
            else:
                time.sleep(1)
        print(f'heap {before / MIB:.1f} MiB before, {peak / MIB:.1f} MiB at most while hashing')
        self.assertLess(peak - before, 64 * MIB)
        self.check_rows(rows, files)
        # How far the large file is, as a percentage, said while it is read.
        progress = [text for text in said
                    if re.fullmatch(r'SHA-256: \d+ of \d+ dumps done; \d{1,2}% of “huge\.bin”…', text)]
        self.assertGreater(len(progress), 1, sorted(said))


def main():
    global ARGS
    ARGS, rest = test_arguments('digest_test.py')
    run_tests('digest_test.py', rest)


if __name__ == '__main__':
    main()
