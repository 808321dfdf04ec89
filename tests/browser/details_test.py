#!/usr/bin/python3
"""A dump's details in the web page, in a real browser (Chromium, Firefox or
WebKit): each dump of the bundled samples opened from the keyboard shows the
sentence and the table of what its records and counter word hold, the
damaged records' bytes are marked in the report line while the report's
text, Copy and Save stay as they were, the page passes axe-core with a
dump open in light and dark, the details read without sideways scrolling on
a phone's screen and a desktop's, and "Save as CSV" gives a table that
Python's csv module reads back as the console program's report says, and
that is byte for byte what the native write_csv writes for the same folder
(the CSV that tests/spreadsheet_test.py opens in LibreOffice and Gnumeric).

  python3 -m tests.browser.details_test --engine chromium|firefox|webkit --page dumpscan.html
                                        --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                        --samples SAMPLES [unittest arguments]
"""

import csv
import datetime
import hashlib
import io
import os
import pathlib
import subprocess

from tests.browser.browser_support import (DETAILS_FIT, blocks_of, console_blocks, PageTestCase,
                                           refused_to_read, run_tests, test_arguments, time_text,
                                           wait_until, write_folder)

ARGS = None

# What the details say of each bundled sample in English, worked out by hand
# from the bytes tests/make_samples.cpp writes (lists as browsers list them).
SENTENCES = {
    'averaged.bin': 'All five records pass but differ: they give 32775, 32775, 32775, 32775, and '
                    '32903 km; the report takes their average, rounded down, 32800 km. The '
                    'counter word fails its checksum (check nibble E, its count gives F); its '
                    'count would stand for 32800.00 km.',
    'checksum-error.bin': 'Record 1 fails its checksum. Records 2, 3, 4, and 5 pass; each gives '
                          '123456 km. Since not every record passes, the record block gives no '
                          'distance. The counter word passes: 123456.00 km.',
    'parity-error.bin': 'Record 3 fails its parity test. Records 1, 2, 4, and 5 pass; each gives '
                        '32775 km. Since not every record passes, the record block gives no '
                        'distance. The counter word passes: 32774.00 km.',
    'short.bin': 'All five records pass; each gives 2 km. The file ends before byte 1,932, so it '
                 'has no counter word.',
    'valid.bin': 'All five records pass; each gives 123456 km. The counter word passes: '
                 '123456.00 km.',
}

# The table's rows: form, bytes, value, check nibbles, step byte, steps,
# what it gives, result.
GOOD_123456 = ['3C 48 F0 3E', '964', '8, 8', '3E, odd', '63', '123456 km', 'passes']
GOOD_32775 = ['10 0B F0 85', '256', 'B, B', '85, odd', '6', '32775 km', 'passes']
TABLES = {
    'checksum-error.bin': [
        ['Record 1', '3C 49 F0 3E', '964', '9, 8', '3E, odd', '63', '123456 km (untrusted)',
         'fails: check nibble 9, its value gives 8']] +
        [[f'Record {n}'] + GOOD_123456 for n in range(2, 6)] +
        [['Counter word', 'A0 BC 61 00', '12345600', 'A, A', '—', '—', '123456.00 km', 'passes']],
    'parity-error.bin': [[f'Record {n}'] + GOOD_32775 for n in (1, 2)] + [
        ['Record 3', '10 0B F0 05', '256', 'B, B', '05, even', '6', '32775 km (untrusted)',
         'fails: step byte 05 has even parity']] +
        [[f'Record {n}'] + GOOD_32775 for n in (4, 5)] +
        [['Counter word', 'B0 32 02 58', '3277400', 'B, B', '—', '—', '32774.00 km', 'passes']],
    'averaged.bin': [[f'Record {n}'] + GOOD_32775 for n in range(1, 5)] + [
        ['Record 5', '10 1C F0 85', '257', 'C, C', '85, odd', '6', '32903 km', 'passes'],
        ['Counter word', 'E0 32 0C 80', '3280000', 'E, F', '—', '—', '32800.00 km (untrusted)',
         'fails: check nibble E, its count gives F']],
}

# The CSV's header: the report's columns, then the file's facts.
HEADER = ['name', 'record block km', 'record block verdict', 'counter word km',
          'counter word verdict', 'record block bytes', 'counter word bytes',
          'size in bytes', 'modified', 'sha256']

# When the test's files were last modified: a whole second, so that the
# browser's millisecond time of them is exact.
MODIFIED_S = 1796994202

def file_facts(path):
    """A file's size, the time it was modified (ms since 1970) and the
    local time's offset from UTC then (minutes, as the browser, started
    with this test's environment, gives it), and its SHA-256 digest ('' if
    it cannot be read)."""
    stat = path.stat()
    ms = stat.st_mtime_ns // 1_000_000
    offset = datetime.datetime.fromtimestamp(ms // 1000).astimezone().utcoffset()
    try:
        with open(path, 'rb') as file:
            digest = hashlib.file_digest(file, 'sha256').hexdigest()
    except OSError:
        digest = ''
    return stat.st_size, ms, int(offset.total_seconds()) // 60, digest


# The samples with a failed check.
DAMAGED = ('averaged.bin', 'checksum-error.bin', 'parity-error.bin')

# The report line of a dump's record block and what is marked in it.
MARKED = {'checksum-error.bin': ['3C 49 F0 3E'], 'parity-error.bin': ['10 0B F0 05']}

DETAILS_OF = """
    const name = arguments[0];
    const report = document.getElementById('report');
    const row = Array.from(report.querySelectorAll('.dump')).find(
        (r) => r.querySelector('.name').textContent === name + '\\n');
    const panel = document.getElementById(row.getAttribute('aria-controls') || '');
    const line = row.querySelector('.ok, .failed');
    return {
      expanded: row.getAttribute('aria-expanded'),
      focused: document.activeElement === report &&
               report.getAttribute('aria-activedescendant') === row.id,
      sentence: panel ? panel.querySelector('.details-sentence').textContent : null,
      rows: panel ? Array.from(panel.querySelectorAll('tbody tr'), (tr) =>
          Array.from(tr.cells, (cell) => cell.textContent)) : [],
      marked: line ? Array.from(line.querySelectorAll('mark'), (m) => m.textContent) : [],
      label: panel ? panel.getAttribute('aria-label') : null,
      facts: panel ? Array.from(panel.querySelectorAll('dl.facts > dt'), (dt) =>
          [dt.textContent, dt.nextElementSibling.textContent,
           dt.nextElementSibling.className]) : [],
    };"""


class DetailsTest(PageTestCase):
    prefix = 'dumpscan-details-'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.samples = cls.work / 'samples-only'
        write_folder(cls.samples, ARGS.samples, ARGS.make_samples, samples_only=True)
        for path in cls.samples.iterdir():
            os.utime(path, (MODIFIED_S, MODIFIED_S))


    def choose_samples(self):
        self.browser.open_file(ARGS.page)
        files = sorted(path for path in self.samples.iterdir() if path.name.endswith('.bin'))
        return self.browser.choose_files(files)

    def press(self, name, key):
        """Presses `key` on the dump `name` in the report, reached from its
        first dump with the arrow keys, as a keyboard user would (Down goes
        through the rows of open details too)."""
        steps = self.browser.js(
            "const report = document.getElementById('report');"
            "const row = report.querySelector(`[aria-label^=\"${arguments[0]}, \"]`);"
            "return Array.from(report.querySelectorAll('.dump, .details-row')).indexOf(row);", name)
        self.browser.js("document.getElementById('report').focus()")
        self.browser.keys('Home', *['ArrowDown'] * steps, key)

    def details(self, name):
        return self.browser.js(DETAILS_OF, name)

    def sized(self, width, height):
        """The page as a screen `width` CSS pixels wide shows it: a phone's
        (mobile emulation in Chromium) below 600. Gives the width it got:
        WebKitWebDriver keeps its window wider than a phone."""
        return self.browser.view_size(width, height)

    def toggle(self, name, key):
        """Opens or closes the details of `name` with `key`; their state after."""
        before = self.details(name)['expanded']
        self.press(name, key)
        wait_until(lambda: self.details(name)['expanded'] != before, 10,
                   f'{key} did not open or close the details of {name}')
        return self.details(name)


class Details(DetailsTest):
    def all_digests_ready(self, timeout=60):
        wait_until(lambda: self.browser.js("return document.getElementById('digests').textContent")
                   .startswith('Every dump’s SHA-256 is ready'), timeout,
                   'the page never said that every SHA-256 is ready')

    def test_each_sample_opened_from_the_keyboard(self):
        text = self.choose_samples()
        self.all_digests_ready()
        names = [block[0] for block in blocks_of(text)]
        self.assertEqual(sorted(names), sorted(SENTENCES))
        for name in names:
            with self.subTest(name=name):
                self.assertEqual(self.details(name)['expanded'], 'false')
                details = self.toggle(name, 'Enter')
                self.assertEqual(details['expanded'], 'true')
                self.assertTrue(details['focused'])
                self.assertEqual(details['sentence'], SENTENCES[name])
                if name in TABLES:
                    self.assertEqual(details['rows'], TABLES[name])
                self.assertEqual(len(details['rows']), 5 if name == 'short.bin' else 6)
                self.assertEqual(details['marked'], MARKED.get(name, []))
                self.assertEqual(details['label'], f'Details of {name}')
                # The file's facts under the table, each as the file has it
                # (every digest was ready before they opened).
                size, ms, offset, digest = file_facts(self.samples / name)
                self.assertEqual(details['facts'],
                                 [['Size', f'{size:,} bytes', ''],
                                  ['Modified', time_text(ms, offset, ' ', ' '), 'time'],
                                  ['SHA-256', digest, 'digest']])
        # Closed again (Space this time): the panel and the marks are gone.
        details = self.toggle('checksum-error.bin', 'Space')
        self.assertEqual(details['expanded'], 'false')
        self.assertIsNone(details['sentence'])
        self.assertEqual(details['marked'], [])

        # The report's text is as it was, with dumps open, and its
        # Save gives it byte for byte.
        report_text = self.browser.js(
            "return Array.from(document.querySelectorAll('#report .dump'), "
            "(row) => row.textContent).join('')")
        self.assertEqual(report_text, text)
        self.browser.click('save')
        self.assertEqual(self.browser.download('report.txt'), text.replace('\n', '\r\n').encode())

    def test_open_details_fill_in_as_the_digest_arrives(self):
        """Details opened while their dump is being hashed say so, and fill
        in, where they are, once its digest arrives."""
        folder = self.work / 'large'
        write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
        large = folder / 'zz-large.bin'  # 2 GiB, sparse: it takes a while to hash
        with open(large, 'wb') as out:
            out.write((folder / 'valid.bin').read_bytes())
            out.truncate(2 << 30)
        self.browser.open_file(ARGS.page)
        self.browser.choose_files(sorted(folder.iterdir()))
        opened = self.toggle(large.name, 'Enter')
        self.assertEqual(opened['facts'][2][:2], ['SHA-256', 'Being computed\u2026'])
        self.all_digests_ready(timeout=240)
        size, ms, offset, digest = file_facts(large)
        self.assertEqual(self.details(large.name)['facts'],
                         [['Size', f'{size:,} bytes', ''],
                          ['Modified', time_text(ms, offset, ' ', ' '), 'time'],
                          ['SHA-256', digest, 'digest']])

    def test_csv_read_back(self):
        text = self.choose_samples()
        self.browser.click('save-csv')
        saved = self.browser.download('report.csv')
        self.assertTrue(saved.startswith(b'\xef\xbb\xbf'))
        rows = list(csv.reader(io.StringIO(saved[3:].decode('utf-8'), newline='')))
        self.assertEqual(rows[0], HEADER)
        self.assertTrue(saved.endswith(b'\r\n'))
        # Each row says what the console program's report says, then what
        # the file's facts are: each cell empty (not known to the page yet)
        # or as the file has it.
        expected = [HEADER]
        for block in console_blocks(ARGS.dumpscan, self.samples):
            row = [block[0]]
            forms = {line[:7]: line[7:] for line in block[1:]}
            for prefix, size in (('0x774: ', 20), ('0x788: ', 4)):
                line = forms.get(prefix)
                if line is None:
                    row += ['', 'missing']
                    continue
                verdict = line[3 * size + 4:]
                if verdict == 'Crc And/Or Parity Error':
                    row += ['', verdict]
                else:
                    km, _, rest = verdict.partition(' km ')
                    row += [km, rest.lstrip(' ->')]
            for prefix, size in (('0x774: ', 20), ('0x788: ', 4)):
                line = forms.get(prefix)
                row.append('' if line is None else line[:3 * size - 1])
            size, ms, offset, digest = file_facts(self.samples / block[0])
            row += [str(size), time_text(ms, offset), digest]
            expected.append(row)
        # The page lists dumps by name, the console program as the folder
        # gives them.
        self.assertEqual(rows[0], expected[0])
        self.assertEqual([row[0] for row in rows[1:]], sorted(SENTENCES))
        self.assertEqual(len(rows), len(blocks_of(text)) + 1)
        for row, want in zip(rows[1:], sorted(expected[1:])):
            self.assertEqual(len(row), len(HEADER), row)
            self.assertEqual(row[:7], want[:7])
            for title, cell, value in zip(HEADER[7:], row[7:], want[7:]):
                self.assertIn(cell, ('', value), f'{row[0]}: {title}')

        # The page's CSV of a folder is byte for byte what write_csv (the
        # native writer whose CSV csv_in_spreadsheets opens in LibreOffice
        # and Gnumeric) writes for it: names a spreadsheet would take for
        # formulas, a comma and a quote, too short, damaged and good dumps,
        # and a file of mode 000 (refused to the browser and the writer
        # alike, unless both run as a user who reads every file).
        (self.browser.downloads / 'report.csv').unlink()
        folder = self.work / 'spreadsheet'
        folder.mkdir()
        kinds = {path.name: path.read_bytes() for path in self.samples.iterdir()}
        names = {'=1+1.bin': 'valid.bin', '=HYPERLINK("x";"y").bin': 'valid.bin',
                 '+49.bin': 'valid.bin', '-5.bin': 'checksum-error.bin',
                 '@SUM(A1).bin': 'averaged.bin', "'quoted.bin": 'valid.bin',
                 'a,b "c".bin': 'parity-error.bin', 'Zähler-é.bin': 'valid.bin',
                 'short.bin': 'short.bin', 'valid.bin': 'valid.bin',
                 'checksum-error.bin': 'checksum-error.bin', 'locked.bin': 'valid.bin',
                 '\tlead.bin': 'parity-error.bin'}
        for name, kind in names.items():
            (folder / name).write_bytes(kinds[kind])
        (folder / 'tiny.bin').write_bytes(kinds['valid.bin'][:100])
        (folder / 'locked.bin').chmod(0)
        # A file the system refuses to read even to root, where there is
        # one: a write-only attribute of sysfs (which only writing would
        # act on), through a link named like a dump.
        refused = next((path for path in sorted(pathlib.Path('/sys/bus').glob('*/drivers_probe'))
                        if not os.access(path, os.R_OK) or refused_to_read(path)), None)
        if refused:
            (folder / 'refused.bin').symlink_to(refused)
        for path in folder.iterdir():
            os.utime(path, (MODIFIED_S, MODIFIED_S), follow_symlinks=False)
        self.browser.open_file(ARGS.page)
        self.browser.choose_files(sorted(folder.iterdir()))
        self.browser.click('save-csv')
        saved = self.browser.download('report.csv')
        # write_csv is given each file's facts as the file system has them.
        facts = self.work / 'facts'
        with open(facts, 'wb') as out:
            for path in folder.iterdir():
                for field in (path.name, *map(str, file_facts(path))):
                    out.write(field.encode() + b'\0')
        written = self.work / 'written.csv'
        subprocess.run([str(ARGS.make_samples.parent / 'write_csv'), '--facts', str(facts),
                        str(folder), str(written)], check=True, timeout=60)
        # Byte for byte up to the facts, which never hold a comma or a
        # quote; each fact's cell empty (not known to the page yet) or as
        # write_csv writes it.
        saved_rows = saved.split(b'\r\n')
        written_rows = written.read_bytes().split(b'\r\n')
        self.assertEqual(saved_rows[0], written_rows[0])
        self.assertEqual(len(saved_rows), len(written_rows))
        for saved_row, written_row in zip(saved_rows[1:-1], written_rows[1:-1]):
            page, page_facts = saved_row.rsplit(b',', 3)[0], saved_row.rsplit(b',', 3)[1:]
            native, native_facts = written_row.rsplit(b',', 3)[0], written_row.rsplit(b',', 3)[1:]
            self.assertEqual(page, native)
            for title, cell, value in zip(HEADER[7:], page_facts, native_facts):
                self.assertIn(cell, (b'', value), f'{page}: {title}')
        self.assertEqual(saved_rows[-1], b'')
        self.assertIn(b"\r\n'=1+1.bin,", saved)
        self.assertIn('\r\n\ufffdlead.bin,'.encode(), saved)
        # The details name a dump as the report shows it: a tab as U+FFFD.
        details = self.toggle('\ufffdlead.bin', 'Enter')
        self.assertEqual(details['label'], 'Details of \ufffdlead.bin')
        if refused:
            self.assertIn(b'\r\nrefused.bin,,could not be read,,could not be read,,,', saved)


# How the open details are laid out: a table with its column titles, or
# cards (the titles hidden, each row a card).
LAYOUT = """
    const head = document.querySelector('#report .details thead');
    return head.getBoundingClientRect().width <= 1 ? 'cards' : 'table';"""


class DetailsAccessible(DetailsTest):
    """axe-core finds nothing with a damaged dump open, its details a table
    on a desktop's screen and cards on a phone's. The cards come with the
    details' own width: a window as narrow as the engine's driver allows
    (WebKitWebDriver's is no narrower than 447 px) shows them; where it
    does not, that check is recorded as skipped, with the width got."""

    def test_open_details(self):
        self.choose_samples()
        self.sized(1024, 800)
        self.toggle('checksum-error.bin', 'Enter')
        self.toggle('short.bin', 'Enter')
        self.assertEqual(self.browser.js(
            "return matchMedia('(prefers-color-scheme: dark)').matches"), self.dark)
        with self.subTest(layout='table'):
            self.assertEqual(self.browser.js(LAYOUT), 'table')
            self.assertEqual(self.browser.accessibility_violations(), [], 'as a table')
        width = self.sized(375, 667)
        with self.subTest(layout='cards'):
            if self.browser.js(LAYOUT) != 'cards':
                self.skipTest(f'{ARGS.engine}: in a window {width} pixels wide (the narrowest '
                              'it gave) the details are not cards')
            self.assertEqual(self.browser.accessibility_violations(), [], 'as cards')


class DetailsOnAPhone(DetailsTest):
    """The open details of the damaged samples read without scrolling
    sideways, on a phone's screen (375 × 667) and a desktop's from 960 px:
    no sideways scroll, nothing outside the page or its panel, no cell's
    text cut, each row's label on the same card or line as its cells. On
    the phone each record is a card under the sentence, with no empty band
    above."""

    def test_phone(self):
        fit = self.open_damaged_at(375, 667)
        # The column titles are hidden (each card says them), and the
        # first card starts right under the sentence.
        self.assertIsNotNone(fit['gap'], 'the details are not cards on a phone')
        self.assertLess(fit['gap'], 20, fit)

    def test_desktop(self):
        fit = self.open_damaged_at(960, 800)
        self.assertIsNone(fit['gap'], 'the details are not a table with its column titles')

    def open_damaged_at(self, width, height):
        """The details of the damaged samples opened on a screen `width`
        CSS pixels wide; how they fit, checked as the class says."""
        self.choose_samples()
        shown = self.sized(width, height)
        if shown != width:
            self.skipTest(f'{ARGS.engine} kept a window {shown} pixels wide, not {width} (in '
                          'WebKit, browser_webkit_folder checks the details at a phone\'s width)')
        for name in DAMAGED:
            self.toggle(name, 'Enter')
        fit = self.browser.js(DETAILS_FIT)
        print(f'{ARGS.engine} at {width} px: {fit}')
        self.assertEqual(fit['width'], width - self.browser.js('return innerWidth - '
                                                               'document.documentElement.clientWidth'))
        self.assertEqual((fit['panels'], fit['scroll'], fit['outside'], fit['cut'], fit['offRow']),
                         (len(DAMAGED), 0, [], [], []), fit)
        return fit


class DetailsAccessibleDark(DetailsAccessible):
    dark = True


def main():
    global ARGS
    ARGS, rest = test_arguments('details_test.py')
    run_tests('details_test.py', rest)


if __name__ == '__main__':
    main()
