#!/usr/bin/python3
"""The report as a workbook ("Save as spreadsheet", report.xlsx), saved in a
real browser (Chromium, Firefox or WebKit) and read back as spreadsheets
read it: with openpyxl, and after LibreOffice and Gnumeric (headless) have
opened it and saved it again. Every cell holds its CSV cell's value with
its type: the name, verdicts, bytes and SHA-256 text (names a spreadsheet
would take for formulas stay text), the distances and the size numbers,
the time modified a date and time, an empty value an empty cell; the
header is frozen and filtered; the About sheet says what the paper's
header says. A workbook saved before every digest is ready says so.
LibreOffice started in German reads the distances as numbers. 10,000
dumps' workbook is saved in each engine.

  python3 -m tests.browser.workbook_test --engine chromium|firefox|webkit --page dumpscan.html
                                         --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                         --samples SAMPLES [unittest arguments]
"""

import csv
import datetime
import io
import os
import pathlib
import re
import shutil
import subprocess
import unittest
import warnings

from tests.browser.browser_support import (PageTestCase, refused_to_read, run_tests, test_arguments,
                                           wait_until, write_folder)

ARGS = None

try:
    import openpyxl
except ImportError:  # the web leg installs it (python3-openpyxl)
    openpyxl = None

# The CSV's columns, and the headers the workbook gives them in English.
CSV_HEADER = ['name', 'record block km', 'record block verdict', 'counter word km',
              'counter word verdict', 'record block bytes', 'counter word bytes',
              'size in bytes', 'modified', 'sha256']
HEADER = ['Name', 'Record block km', 'Record block verdict', 'Counter word km',
          'Counter word verdict', 'Record block bytes', 'Counter word bytes', 'Size in bytes',
          'Modified', 'SHA-256']
NUMBERS = {'record block km', 'counter word km', 'size in bytes'}

# Names a spreadsheet could take for a formula (OWASP's starts), or that
# hold what splits or quotes a CSV's fields, or the workbook's own escape,
# or a control character (shown as U+FFFD, which the workbook's writer
# would drop unless escaped); each is a copy of the sample named.
NAMES = {'=1+1.bin': 'valid.bin', '=HYPERLINK("x";"y").bin': 'valid.bin',
         '+49.bin': 'valid.bin', '-5.bin': 'checksum-error.bin', '@SUM(A1).bin': 'averaged.bin',
         "'quoted.bin": 'valid.bin', '\uff1d1+1.bin': 'valid.bin', '\uff0b49.bin': 'short.bin',
         'a;b.bin': 'parity-error.bin', 'a,b "c".bin': 'parity-error.bin',
         'Zähler-é.bin': 'valid.bin', '_x0041_.bin': 'valid.bin', '\tlead.bin': 'averaged.bin',
         'bell\x07.bin': 'valid.bin'}


def shown(name):
    """A file name as the report shows it: each control character as U+FFFD."""
    return ''.join('\ufffd' if ord(c) < 0x20 or 0x7f <= ord(c) <= 0x9f else c for c in name)


def typed(csv_rows):
    """The CSV's rows (header first) as the workbook must hold them: each
    cell None when empty, a float for a number, a naive datetime (the
    local time) for the time modified, else the text without the
    apostrophe that keeps it text in a CSV."""
    rows = []
    for row in csv_rows[1:]:
        cells = []
        for title, cell in zip(CSV_HEADER, row):
            if cell == '':
                cells.append(None)
            elif title in NUMBERS:
                cells.append(float(cell))
            elif title == 'modified':
                cells.append(datetime.datetime.fromisoformat(cell).replace(tzinfo=None))
            else:
                cells.append(cell[1:] if cell.startswith("'") else cell)
        rows.append(cells)
    return rows


def read_sheet(path):
    """The workbook at `path` as openpyxl reads it: (workbook, {sheet
    name: [[cell, ...], ...]})."""
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')  # a writer's missing default style
        book = openpyxl.load_workbook(path)
    return book, {sheet.title: [list(row) for row in sheet.iter_rows()] for sheet in book}


def faults_in(program, cells, expected):
    """How the Report sheet's rows (openpyxl's cells, the header row first)
    differ from `expected` (typed()), as sentences."""
    faults = []
    if len(cells) - 1 != len(expected):
        faults.append(f'{program}: {len(cells) - 1} rows for {len(expected)} dumps')
    for row, want in zip(cells[1:], expected):
        got = [cell.value for cell in row] + [None] * (len(CSV_HEADER) - len(row))
        for title, cell, value, wanted in zip(CSV_HEADER, row, got, want):
            where = f'{program}: {want[0]!r}, {title}'
            if cell.data_type in ('f', 'e'):
                faults.append(f'{where} is a formula or an error: {value!r}')
            elif isinstance(wanted, datetime.datetime):
                if not isinstance(value, datetime.datetime) or abs(value - wanted).total_seconds() >= 0.5:
                    faults.append(f'{where} reads {value!r}, not the time {wanted}')
            elif isinstance(wanted, float):
                if isinstance(value, bool) or not isinstance(value, (int, float)) or value != wanted:
                    faults.append(f'{where} reads {value!r}, not the number {wanted}')
            elif value != wanted:
                faults.append(f'{where} reads {value!r}, not {wanted!r}')
    return faults


def as_gnumeric_reads(expected):
    """`expected` as Gnumeric reads it: it shows the workbook's escape of an
    underscore (_x005F_, before what would read as an escape) as written,
    where Excel, LibreOffice and openpyxl read an underscore."""
    return [[re.sub(r'_(?=x[0-9A-Fa-f]{4}_)', '_x005F_', row[0])] + row[1:] for row in expected]


def resaved(work, path):
    """The workbook at `path` as LibreOffice and as Gnumeric save it again
    after opening it: {program: path}."""
    out = {}
    profile = (work / 'lo-profile').as_uri()
    subprocess.run(['soffice', '--headless', f'-env:UserInstallation={profile}', '--convert-to',
                    'xlsx', '--outdir', str(work / 'libreoffice'), str(path)],
                   check=True, timeout=180, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, HOME=str(work)))
    out['LibreOffice'] = work / 'libreoffice' / path.name
    out['Gnumeric'] = work / 'gnumeric.xlsx'
    subprocess.run(['ssconvert', str(path), str(out['Gnumeric'])], check=True, timeout=180,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, HOME=str(work), LC_ALL='C.UTF-8'))
    return out


class WorkbookTest(PageTestCase):
    prefix = 'dumpscan-workbook-'

    @classmethod
    def setUpClass(cls):
        if openpyxl is None:
            raise unittest.SkipTest('openpyxl is not installed (python3-openpyxl)')
        super().setUpClass()


    def status(self):
        return self.browser.js("return document.getElementById('action-status').textContent")

    def saved(self, button, name, timeout=60):
        """What `button` saves as `name`, as a path of its own."""
        data = self.browser.saved(button, name, timeout)
        self.saves = getattr(self, 'saves', 0) + 1
        kept = self.work / f'saved-{self.saves}-{name}'
        kept.write_bytes(data)
        return kept

    def csv_rows(self):
        data = self.saved('save-csv', 'report.csv').read_bytes()
        return list(csv.reader(io.StringIO(data[3:].decode('utf-8'), newline='')))

    def all_digests_ready(self, timeout=120):
        wait_until(lambda: self.browser.js(
            "return document.getElementById('digests').textContent").startswith(
                'Every dump’s SHA-256 is ready'), timeout, 'the digests were never all ready')

    def check_resaved(self, path, expected):
        """LibreOffice and Gnumeric open the workbook at `path` as it is,
        and keep every value and type of `expected`."""
        for program, again in resaved(self.work, path).items():
            with self.subTest(program=program):
                _, sheets = read_sheet(again)
                self.assertEqual([cell.value for cell in sheets['Report'][0]], HEADER)
                wanted = as_gnumeric_reads(expected) if program == 'Gnumeric' else expected
                self.assertEqual(faults_in(program, sheets['Report'], wanted), [])

    def choose(self, folder, files=False):
        """The folder chosen, or its files (in WebKit, whose driver cannot
        choose a folder, always its files)."""
        self.browser.open_file(ARGS.page)
        if files or ARGS.engine == 'webkit':
            self.browser.choose_files(sorted(folder.iterdir()))
        else:
            self.browser.choose_folder(folder)


class Names(WorkbookTest):
    def test_names(self):
        folder = self.work / 'names'
        write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
        for name, sample in NAMES.items():
            shutil.copy(folder / sample, folder / name)
        (folder / 'unread.bin').write_bytes(b'')
        (folder / 'unread.bin').chmod(0)
        # A file the system refuses to read even to root, where there is
        # one: a write-only attribute of sysfs, through a link named like a
        # dump.
        refused = next((path for path in sorted(pathlib.Path('/sys/bus').glob('*/drivers_probe'))
                        if not os.access(path, os.R_OK) or refused_to_read(path)), None)
        if refused:
            (folder / 'refused.bin').symlink_to(refused)
        # Being hashed for a while: 2 GiB, sparse.
        subprocess.run(['truncate', '-s', '2G', str(folder / 'zz-large.bin')], check=True)
        # Its files: a browser walking a folder leaves a link out.
        self.choose(folder, files=True)

        # Saved at once, while the large file is hashed: said so, and its
        # digest cell empty.
        early = self.saved('save-xlsx', 'report.xlsx')
        self.assertRegex(self.status(), r'^Report saved as report\.xlsx before every SHA-256 was '
                                        r'ready: [1-9]\d* dumps? ha(s|ve) an empty SHA-256 cell\.')
        _, sheets = read_sheet(early)
        large = next(row for row in sheets['Report'] if row[0].value == 'zz-large.bin')
        self.assertIsNone(large[9].value)

        self.all_digests_ready(timeout=240)
        expected = typed(self.csv_rows())
        # What the status says from the click on: that the workbook is being
        # written (the page is held while it is), then that it was saved.
        self.browser.js("""
            const status = document.getElementById('action-status');
            window.statusSaid = [];
            new MutationObserver(() => window.statusSaid.push(status.textContent)).observe(
                status, {childList: true, characterData: true, subtree: true});""")
        path = self.saved('save-xlsx', 'report.xlsx')
        self.assertEqual(self.status(), 'Report saved as report.xlsx.')
        self.assertEqual([said for said in self.browser.js('return window.statusSaid') if said],
                         ['Writing report.xlsx…', 'Report saved as report.xlsx.'])
        book, sheets = read_sheet(path)
        self.assertEqual(book.sheetnames, ['Report', 'About'])
        report = sheets['Report']
        self.assertEqual([cell.value for cell in report[0]], HEADER)
        self.assertEqual(sorted(row[0] for row in expected),
                         sorted(['unread.bin', 'zz-large.bin'] + [shown(n) for n in NAMES] +
                                [p.name for p in ARGS.samples.glob('*.bin')] +
                                (['refused.bin'] if refused else [])))
        self.assertEqual(faults_in('openpyxl', report, expected), [])
        # Frozen under the header, filtered over every row and column.
        self.assertEqual(book['Report'].freeze_panes, 'A2')
        self.assertEqual(book['Report'].auto_filter.ref, f'A1:J{len(expected) + 1}')
        # Wide enough to read a digest and a record block's bytes.
        self.assertGreaterEqual(book['Report'].column_dimensions['J'].width, 64)
        self.assertGreaterEqual(book['Report'].column_dimensions['F'].width, 59)

        about = {row[0].value: row[1].value for row in sheets['About']}
        self.assertRegex(about['Report made'],
                         r'^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d$')
        self.assertRegex(about['Made by'], r'^dumpscan \d+\.\d+\.\d+')
        self.assertEqual(about['Dumps'], len(expected))
        verdicts = [(row[2], row[4]) for row in expected]
        unread = sum(pair == ('could not be read',) * 2 for pair in verdicts)
        failed = sum('Crc And/Or Parity Error' in pair for pair in verdicts)
        nothing = sum(pair == ('missing', 'missing') for pair in verdicts)
        self.assertEqual((about['Passed'], about['With a failed check'],
                          about['Could not be read'], about['With nothing to check']),
                         (len(expected) - unread - failed - nothing, failed, unread, nothing))
        self.assertEqual(about['Shown on the page'], f'All {len(expected)} dumps')

        # LibreOffice and Gnumeric open it as it is, and keep every value
        # and type.
        self.check_resaved(path, expected)


class Thousand(WorkbookTest):
    def test_thousand(self):
        # 1,000 dumps, every one of them read back by the three readers;
        # and LibreOffice, started in German, reads the distances as
        # numbers: shown with German's decimal comma.
        folder = self.work / 'thousand'
        write_folder(folder, ARGS.samples, ARGS.make_samples, many=1000)
        self.choose(folder)
        self.all_digests_ready()
        expected = typed(self.csv_rows())
        self.assertEqual(len(expected), 1000)
        path = self.saved('save-xlsx', 'report.xlsx')
        _, sheets = read_sheet(path)
        self.assertEqual(faults_in('openpyxl', sheets['Report'], expected), [])
        self.check_resaved(path, expected)

        german = self.work / 'german'
        locales = self.work / 'locales'
        locales.mkdir(exist_ok=True)
        subprocess.run(['localedef', '-i', 'de_DE', '-f', 'UTF-8', str(locales / 'de_DE.UTF-8')],
                       check=True)
        # Semicolons, quotes, UTF-8, each cell as shown.
        subprocess.run(['soffice', '--headless', f'-env:UserInstallation={(german / "profile").as_uri()}',
                        '--convert-to', 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,false,false,true',
                        '--outdir', str(german), str(path)],
                       check=True, timeout=180, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, HOME=str(german), LOCPATH=str(locales),
                                LC_ALL='de_DE.UTF-8', LANG='de_DE.UTF-8', LANGUAGE='de'))
        shown_rows = list(csv.reader(io.StringIO((german / f'{path.stem}.csv').read_text('utf-8')),
                                     delimiter=';'))
        for row, want in zip(shown_rows[1:], expected):
            for column in (1, 3):
                if want[column] is not None:
                    decimals = 2 if column == 3 else 0
                    text = f'{want[column]:.{decimals}f}'.replace('.', ',')
                    self.assertEqual(row[column], text, f'{want[0]}: {CSV_HEADER[column]}')
        self.assertTrue(any(row[3] for row in shown_rows[1:]))


class TenThousand(WorkbookTest):
    def test_ten_thousand(self):
        folder = self.work / 'many'
        write_folder(folder, ARGS.samples, ARGS.make_samples, many=10000)
        self.choose(folder)
        self.all_digests_ready(timeout=240)
        expected = typed(self.csv_rows())
        self.assertEqual(len(expected), 10000)
        path = self.saved('save-xlsx', 'report.xlsx', timeout=120)
        self.assertEqual(self.status(), 'Report saved as report.xlsx.')
        book, sheets = read_sheet(path)
        self.assertEqual(faults_in('openpyxl', sheets['Report'], expected), [])
        self.assertEqual(book['Report'].auto_filter.ref, 'A1:J10001')


if __name__ == '__main__':
    ARGS, rest = test_arguments('workbook_test')
    run_tests('workbook_test', rest)
