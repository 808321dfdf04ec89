#!/usr/bin/python3
"""The report printed, as Ctrl+P or Save as PDF prints it: the browser's own
print path, which gives the page its print events as a user's print does
(Chromium: the DevTools protocol's Page.printToPDF; Firefox: WebDriver
BiDi's browsingContext.print; WebKit: WebKitGTK's print operation to a
file, in a web view of the test's own), the PDF read back with pdftotext
(poppler-utils). On paper: a header that stands alone
(when the report was shown, with its offset from UTC, the page's version,
the counts, and which dumps follow when the report shows only some), then
every dump the report shows with its lines as the console program gives
them, in the report's order, no dump split between pages, the details of
an open dump below it, and none of the page's controls. Once printed, the
page is as it was.

  python3 -m tests.browser.print_test --engine chromium|firefox|webkit --page dumpscan.html
                                      --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                      --samples SAMPLES [unittest arguments]
"""

import base64
import datetime
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import time
import unicodedata

from tests.browser.browser_support import (ENGINES, WATCH_POLICY, blocks_of, console_blocks,
                                           PageTestCase, run_tests, session_languages, sha256_of,
                                           test_arguments, time_text, VirtualScreen, wait_until,
                                           write_folder)

ARGS = None

ROOT = pathlib.Path(__file__).resolve().parents[2]

# The browser runs in a zone whose offset has minutes, east of UTC, all
# year (India: +05:30), so the header's offset is seen as it is.
ZONE = 'Asia/Kolkata'
OFFSET = datetime.timezone(datetime.timedelta(hours=5, minutes=30))

FAILED_LINE = 'Crc And/Or Parity Error'

# How the lines of the page's controls and hints begin, none of which
# belongs on paper (the page's notes may name a button, in quotes).
CONTROLS = ('Choose dumps', 'Choose a folder…', 'Choose files…', 'or drop files or a folder here',
            'A folder gives its own', 'Copy report', 'Save report', 'Save as CSV',
            'Find a dump by name', 'The report is one stop for the Tab key', 'All 1,')

# How the lines of what the page says of itself begin, which the paper,
# standing alone, leaves out with the controls.
PAGE_ONLY = CONTROLS + ('Reads the distance stored in memory dumps', 'Report\n')


def control_lines(lines, starts):
    """The `lines` that begin as one of `starts` does (or are one ended with
    a line end), or are the filter's legend or its "with a failed check"."""
    whole = {plain(start[:-1]) for start in starts if start.endswith('\n')}
    starts = tuple(plain(start) for start in starts if not start.endswith('\n'))
    return [line for line in lines if line.startswith(starts) or line in whole or line == 'Show'
            or re.fullmatch(r'[\d,]+ with a failed check', line)]


# A script run before the page's own: in a page opened with #no-beforeprint,
# the page never hears beforeprint, as in a browser that only switches the
# print media query; with #clock-behind, the page's own clock (its time
# origin) is six hours behind the wall clock, as after the computer slept.
NO_BEFOREPRINT = """
    if (location.hash === '#no-beforeprint') {
        addEventListener('beforeprint', (event) => event.stopImmediatePropagation(), true);
    }
    if (location.hash === '#clock-behind') {
        Object.defineProperty(performance, 'timeOrigin',
                              { value: performance.timeOrigin - 6 * 3600 * 1000 });
    }"""


def version():
    """The release version, project()'s."""
    text = (ROOT / 'CMakeLists.txt').read_text()
    return re.search(r'project\(dumpscan VERSION (\S+)', text).group(1)


def refused_file():
    """A file the system refuses to read even to root, where there is one: a
    write-only attribute of sysfs (which only writing would act on)."""
    for path in sorted(pathlib.Path('/sys/bus').glob('*/drivers_probe')):
        try:
            with open(path, 'rb'):
                pass
        except OSError:
            return path
    return None


def plain(text):
    """`text` as read back from a PDF, which gives the letters a font joined
    (as "fi") as one character, and may give "…" as three dots: both ways
    alike."""
    return unicodedata.normalize('NFKC', text)


def lines_of(text):
    """The non-empty lines of a text (see plain), each run of blanks one
    space: text read back from a PDF has its words, not how far apart they
    are."""
    return [' '.join(line.split()) for line in plain(text).split('\n') if line.strip()]


def flat(text):
    """`text` with every run of blanks one space, as wrapped text reads."""
    return ' '.join(text.split())


def file_lines(path):
    """What a file's facts say of its size and when it was modified, as
    the page writes them in the browser's zone (ZONE, always OFFSET)."""
    stat = path.stat()
    size = f'{stat.st_size:,} byte' + ('' if stat.st_size == 1 else 's')
    offset = int(OFFSET.utcoffset(None).total_seconds()) // 60
    return size, time_text(stat.st_mtime_ns // 1_000_000, offset, ' ', ' ')


class WebKitGtk:
    """WebKit (Safari's engine) through WebKitGTK's own API, which prints as
    its print dialog's "Print to File" does (WebKitWebDriver cannot print):
    a web view in a window on a virtual screen, files chosen by answering
    its file chooser, what the tests need of a browser here."""

    engine = 'webkit'

    def __init__(self, work):
        self.screen = VirtualScreen(work)
        os.environ['DISPLAY'] = self.screen.display
        from tests.browser.webkit_folder import Page
        tests = self

        class Chooser(Page):
            def _choose(self, view, request):
                request.select_files([str(path) for path in tests.chosen])
                return True
        try:
            self.page = Chooser()
        except BaseException:
            self.screen.stop()
            raise
        self.chosen = []
        self.preload(WATCH_POLICY)

    def preload(self, source):
        """Runs `source` in every page loaded after this, before its own code."""
        from gi.repository import WebKit2
        self.page.view.get_user_content_manager().add_script(WebKit2.UserScript.new(
            source, WebKit2.UserContentInjectedFrames.TOP_FRAME,
            WebKit2.UserScriptInjectionTime.START, None, None))

    def quit(self):
        self.screen.stop()

    def js(self, script, *args):
        return self.page.js(
            f'(function () {{ {script}\n}}).apply(null, {json.dumps(args)}) ?? null')

    def open_url(self, url):
        self.page.open(url)

    def goto(self, url):
        self.page.view.load_uri(url)
        self.page.run_until(lambda: not self.page.view.is_loading(), 60, f'{url} did not load')

    def open_file(self, page):
        self.open_url(pathlib.Path(page).resolve().as_uri())

    def _chosen(self, paths, button):
        self.chosen = paths
        before = self.js("return performance.getEntriesByName('dumpscan-report-shown').length")
        self.click_element(button)
        self.page.run_until(lambda: self.js(
            "return performance.getEntriesByName('dumpscan-report-shown').length") > before,
            120, 'no report shown')

    def choose_folder(self, folder):
        self._chosen([folder], 'choose-folder')

    def choose_files(self, files):
        self._chosen(files, 'choose-files')

    def click_element(self, element):
        self.js('document.getElementById(arguments[0]).click()', element)

    def summary(self):
        return self.js("return document.getElementById('summary').textContent")

    def rows(self):
        return self.js("return document.querySelectorAll('#report [aria-level=\"1\"]').length")

    def policy_violations(self):
        return self.js('return window.policyViolations || []')

    @staticmethod
    def file_printer():
        """The name of GTK's printer that prints to a file in the session's
        language, as GTK's own translations give it ("Print to File", "In
        Datei drucken")."""
        import gettext
        return gettext.translation('gtk30', localedir='/usr/share/locale',
                                   fallback=True).gettext('Print to File')

    def pdf(self, path):
        """The page printed into the PDF file `path`."""
        from gi.repository import Gtk, WebKit2
        operation = WebKit2.PrintOperation.new(self.page.view)
        settings = Gtk.PrintSettings()
        settings.set_printer(self.file_printer())
        settings.set(Gtk.PRINT_SETTINGS_OUTPUT_FILE_FORMAT, 'pdf')
        settings.set(Gtk.PRINT_SETTINGS_OUTPUT_URI, path.as_uri())
        operation.set_print_settings(settings)
        ended = {}
        operation.connect('finished', lambda _: ended.setdefault('finished', True))
        operation.connect('failed', lambda _, error: ended.setdefault('failed', str(error)))
        operation.print_()
        self.page.run_until(lambda: ended, 300, 'WebKit did not print')
        if 'failed' in ended:
            raise AssertionError(f'WebKit did not print: {ended["failed"]}')


class PrintTest(PageTestCase):
    # Its own browser: WebKit's is WebKitGTK through its own API (it prints).
    prefix = 'dumpscan-print-'

    @classmethod
    def setUpClass(cls):
        if not shutil.which('pdftotext'):
            raise AssertionError('pdftotext is missing (apt-get install poppler-utils)')
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix=cls.prefix))
        os.environ['TZ'] = ZONE  # the browser's zone, which it takes from its start
        if ARGS.engine == 'webkit':
            session_languages(cls.languages, cls.work)
            cls.browser = WebKitGtk(cls.work)
        else:
            cls.browser = ENGINES[ARGS.engine](cls.work / 'profile', cls.work / 'downloads',
                                               languages=cls.languages)
        if ARGS.engine == 'firefox':
            cls.browser.call('preload', source=NO_BEFOREPRINT)
        else:
            cls.browser.preload(NO_BEFOREPRINT)
        cls.printed = 0

    def folder(self, name, count, unread=True):
        """`count` numbered dumps, the samples, an empty dump and, where the
        system has one, a dump that cannot be read. Gives the folder and how
        many of its dumps cannot be read."""
        folder = self.work / name
        write_folder(folder, ARGS.samples, ARGS.make_samples, many=count, samples_only=True)
        (folder / 'empty.bin').write_bytes(b'')
        refused = refused_file() if unread else None
        if refused:
            (folder / 'refused.bin').symlink_to(refused)
        return folder, 1 if refused else 0

    def choose(self, folder, fragment='', as_files=False):
        """The page opened (with `fragment` in its address) and `folder`
        chosen (its files, `as_files`: a folder chosen in Chromium leaves out
        a file it cannot read); the report's blocks, checked against the
        console program's."""
        # A new document: the page's address with another fragment alone
        # would not load it again, nor run what is preloaded.
        self.browser.goto('about:blank')
        self.browser.open_url(pathlib.Path(ARGS.page).resolve().as_uri() + fragment)
        expected = sorted(console_blocks(ARGS.dumpscan, folder))
        if as_files:
            text = self.browser.choose_files(sorted(folder.iterdir()))
        else:
            text = self.browser.choose_folder(folder)
        if ARGS.engine == 'webkit':
            # Nothing here saves the report: the page lists dumps by name,
            # and these names (ASCII, lower case) sort alike every way.
            self.assertTrue(self.browser.summary().startswith(f'{len(expected):,} dumps, '),
                            self.browser.summary())
            return expected
        blocks = blocks_of(text)
        self.assertEqual(sorted(blocks), expected)
        return blocks

    def print_pdf(self):
        """The page printed to PDF; its pages' text (pdftotext), one text a
        page."""
        self.__class__.printed += 1
        pdf = self.work / f'printed-{self.printed}.pdf'
        started = time.monotonic()
        if ARGS.engine == 'webkit':
            self.browser.pdf(pdf)
        elif ARGS.engine == 'firefox':
            printed = self.browser.call('pdf')  # WebDriver BiDi's browsingContext.print
            pdf.write_bytes(base64.b64decode(printed))
        else:
            printed = self.browser.driver.execute_cdp_cmd('Page.printToPDF', {})['data']
            pdf.write_bytes(base64.b64decode(printed))
        text = subprocess.run(['pdftotext', '-enc', 'UTF-8', str(pdf), '-'], check=True,
                              stdout=subprocess.PIPE, timeout=120).stdout.decode('utf-8')
        pages = text.split('\f')
        if pages and not pages[-1].strip():
            pages.pop()
        built = self.browser.js(
            "const m = performance.getEntriesByName('dumpscan-paper');"
            "return m.length ? m[m.length - 1].duration : null")
        print(f'printed {len(pages)} pages in {time.monotonic() - started:.1f} s '
              f'(the paper built in {built} ms): {pdf}')
        return pages

    def check_paper(self, pages, blocks, header, opened=None, digests=None, files=None):
        """The printed `pages` hold `header` (lines) at the top of the first,
        then the lines of `blocks` in order, each block on one page with its
        file's size, time and SHA-256 under it (as `files` and `digests`
        give them by name, where they give one), the details `opened`
        ({name, sentence, rows, facts}) right below its dump's lines in
        their stead, and nothing else."""
        files = files or {}
        digests = digests or {}
        printed = [(number, line) for number, page in enumerate(pages, 1)
                   for line in lines_of(page)]
        # The header's paragraphs, each wrapped to the paper's width.
        at = 0
        for paragraph in header:
            got = ''
            while len(got) < len(paragraph) and at < len(printed) and printed[at][0] == 1:
                got = f'{got} {printed[at][1]}'.strip()
                at += 1
            self.assertEqual(got, ' '.join(plain(paragraph).split()))
        for block in blocks:
            for k, line in enumerate(block):
                self.assertLess(at, len(printed), f'the paper ends before {block[0]}')
                number, got = printed[at]
                self.assertEqual(got, ' '.join(line.split()),
                                 f'page {number}, in the lines of {block[0]}')
                if k > 0:
                    self.assertEqual(number, printed[at - 1][0],
                                     f'{block[0]} is split between pages {number - 1} and {number}')
                at += 1
            if not opened or block[0] != opened['name']:
                known = dict(zip(('Size', 'Modified'), files.get(block[0], ())))
                if block[0] in digests:
                    known['SHA-256'] = digests[block[0]]
                for label in ('Size', 'Modified', 'SHA-256'):
                    self.assertLess(at, len(printed), f'the paper ends in the file of {block[0]}')
                    number, got = printed[at]
                    self.assertTrue(got.startswith(f'{label}: '), f'page {number}, {block[0]}: {got}')
                    self.assertEqual(number, printed[at - 1][0],
                                     f'{block[0]} is split between pages {number - 1} and {number}')
                    if label in known:
                        self.assertEqual(got, f'{label}: {known[label]}', block[0])
                    at += 1
            if opened and block[0] == opened['name']:
                # Its details: up to the next dump's name.
                start = at
                following = blocks[blocks.index(block) + 1][0] if block != blocks[-1] else None
                while at < len(printed) and printed[at][1] != following:
                    at += 1
                words = flat(' '.join(line for _, line in printed[start:at]))
                self.assertIn(flat(plain(opened['sentence'])), words)
                for row in opened['rows']:
                    for cell in row:
                        for word in plain(cell).split():
                            self.assertIn(word, words, f'the details of {block[0]}: {row}')
                # Its file's facts, as its details on screen give them (a
                # digest may wrap anywhere).
                joined = ''.join(words.split())
                for label, value in opened['facts']:
                    self.assertIn(''.join(plain(label + value).split()), joined,
                                  f'the details of {block[0]}')
                opened = dict(opened, found=True)
        self.assertEqual(printed[at:], [], 'the paper has more than the dumps shown')
        if opened:
            self.assertTrue(opened.get('found'), f'{opened["name"]} is not on paper')
        self.assertEqual(control_lines([line for _, line in printed], PAGE_ONLY), [])

    def header(self, blocks, unread, shown=None):
        """The header's paragraphs for a report of `blocks` (`unread` of them
        not read) but its time (checked apart): the counts, which dumps
        follow (`shown`), and what the page notes of the choice."""
        failed = sum(1 for block in blocks if any(FAILED_LINE in line for line in block))
        passed = sum(1 for block in blocks
                     if not any(FAILED_LINE in line for line in block)
                     and any(line.endswith(' OK') for line in block))
        nothing = len(blocks) - failed - passed - unread
        counts = (f'{len(blocks):,} dumps: {passed:,} passed, {failed:,} with a failed check, '
                  f'{unread:,} could not be read')
        counts += f', {nothing:,} with nothing to check.' if nothing else '.'
        # What the page notes of the choice is noted on paper too.
        note = self.browser.js("const n = document.getElementById('notice');"
                               "return n.hidden ? '' : n.textContent")
        return ['dumpscan report', counts] + [line for line in (shown, note) if line]

    def untimed(self, pages, before=None, after=None):
        """`pages` without the header's second line, which says when the
        report was shown (between `before` and `after`, where given), in the
        browser's zone, and by which version of the page."""
        line = lines_of(pages[0])[1]
        found = re.fullmatch(r'Checked (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) ([+-]\d\d:\d\d) '
                             r'with dumpscan (\S+)\.', line)
        self.assertIsNotNone(found, line)
        self.assertEqual(found.group(2), '+05:30')
        self.assertEqual(found.group(3), version())
        if before:
            at = datetime.datetime.strptime(found.group(1),
                                            '%Y-%m-%d %H:%M:%S').replace(tzinfo=OFFSET)
            self.assertLessEqual(before.replace(microsecond=0), at, line)
            self.assertLessEqual(at, after, line)
        return [pages[0].replace(line, '', 1)] + pages[1:]

    def page_as_it_was(self, rows):
        """After printing, the paper is gone and the report on screen is as
        it was."""
        self.assertEqual(self.browser.js(
            "return [document.getElementById('paper-dumps').childElementCount, "
            "document.documentElement.className, "
            "getComputedStyle(document.getElementById('paper')).display]"), [0, '', 'none'])
        self.assertEqual(self.browser.rows(), rows)


class Whole(PrintTest):
    def test_thousand_dumps(self):
        folder, unread = self.folder('thousand', 1000)
        with open(folder / 'large.bin', 'wb') as large:  # 64 MiB
            for k in range(64):
                large.write(hashlib.sha256(bytes([k])).digest() * 32768)
        digests = {path.name: sha256_of(path) for path in folder.iterdir()
                   if path.name.endswith('.bin') and not path.is_symlink()}
        files = {path.name: file_lines(path) for path in folder.iterdir()
                 if path.name.endswith('.bin') and not path.is_symlink()}
        # The page's own clock is six hours behind the wall clock
        # (#clock-behind), as a page's is once the computer has slept: the
        # paper's time is the wall clock's all the same.
        before = datetime.datetime.now(OFFSET)
        blocks = self.choose(folder, '#clock-behind', as_files=True)
        after = datetime.datetime.now(OFFSET)
        self.assertEqual(len(blocks), 1000 + 5 + 1 + 1 + unread)
        wait_until(lambda: self.browser.js("return document.getElementById('digests').textContent")
                   .startswith('Every dump’s SHA-256 is ready'), 300,
                   'the page never said that every SHA-256 is ready')
        # A damaged dump's details opened with a click on its name, as a
        # user opens them; what they say on screen is what paper must say.
        name = 'checksum-error.bin'
        row = self.browser.js(
            "return Array.from(document.querySelectorAll('#report .name')).find("
            "(n) => n.textContent === arguments[0] + '\\n').closest('.dump').id", name)
        if ARGS.engine == 'firefox':
            self.browser.call('click', selector=f'#{row} .name')
        elif ARGS.engine == 'webkit':  # no pointer to drive here
            self.browser.js(f"document.querySelector('#{row} .name').click()")
        else:
            from selenium.webdriver.common.by import By
            self.browser.driver.find_element(By.CSS_SELECTOR, f'#{row} .name').click()
        opened = self.browser.js("""
            const panel = document.querySelector('#report .details');
            return {sentence: panel.querySelector('.details-sentence').textContent,
                    rows: Array.from(panel.querySelectorAll('tbody tr'),
                                     (tr) => Array.from(tr.cells, (cell) => cell.textContent)),
                    facts: Array.from(panel.querySelectorAll('.facts dt'),
                                      (dt) => [dt.textContent, dt.nextElementSibling.textContent])};""")
        opened['name'] = name
        self.assertEqual(len(opened['rows']), 6)
        # Every digest was ready before they opened: their facts are known.
        self.assertEqual(opened['facts'], [[label, value] for label, value in
                                           zip(('Size', 'Modified', 'SHA-256'),
                                               files[name] + (digests[name],))])
        rows = self.browser.rows()
        self.assertLess(rows, 1000)  # the screen has only some of them
        # The report was shown a while before it is printed.
        time.sleep(2.2)
        pages = self.untimed(self.print_pdf(), before, after)
        self.check_paper(pages, blocks, self.header(blocks, unread), opened, digests, files)
        self.page_as_it_was(rows)

        # Only those with a failed check shown: only those printed, and the
        # header says which they are.
        self.browser.click_element('show-failed')
        failed = [block for block in blocks if any(FAILED_LINE in line for line in block)]
        pages = self.untimed(self.print_pdf(), before, after)
        shown = f'Showing {len(failed):,} of {len(blocks):,} dumps: those with a failed check.'
        self.check_paper(pages, failed, self.header(blocks, unread, shown), opened, digests, files)
        self.page_as_it_was(self.browser.rows())

    def test_no_report(self):
        """With no report of dumps shown, the page prints as it is, its
        summary saying why, and its controls left out."""
        folder = self.work / 'no-dumps'
        folder.mkdir()
        (folder / 'notes.txt').write_text('not a dump\n')
        self.browser.open_file(ARGS.page)
        for choose in (lambda: None, lambda: self.browser.choose_folder(folder)):
            choose()
            summary = self.browser.summary()
            lines = lines_of('\n'.join(self.print_pdf()))
            self.assertIn(' '.join(plain(summary).split()), ' '.join(lines))
            self.assertEqual(control_lines(lines, CONTROLS), [])

    def test_without_beforeprint(self):
        """A browser that only switches the print media query prints the
        whole report too."""
        if ARGS.engine == 'chromium':
            # Seen here: its print media query's listeners hear of a print
            # to PDF only after the page has been laid out for it.
            self.skipTest('Chromium always tells a page beforeprint, and tells the print media '
                          "query's listeners only after it has laid the page out for paper")
        folder, unread = self.folder('no-beforeprint', 300, unread=False)
        blocks = self.choose(folder, '#no-beforeprint')
        pages = self.untimed(self.print_pdf())
        self.check_paper(pages, blocks, self.header(blocks, unread))


class InGerman(PrintTest):
    """The browser set to German: the paper's own words are German (its
    header, an open dump's details, the facts), its time keeps the one form
    with its offset from UTC, and the report's lines are the console
    program's, as in English."""

    languages = ['de']

    def test_paper_in_the_language(self):
        catalog = (ROOT / 'web' / 'l10n' / 'de.ftl').read_text('utf-8')
        said = lambda id: re.search(rf'^{id} = (.*)$', catalog, re.M)[1]
        folder, _ = self.folder('german', 20, unread=False)
        self.browser.goto('about:blank')
        self.browser.open_file(ARGS.page)
        self.browser.choose_files(sorted(folder.iterdir()))
        wait_until(lambda: self.browser.js("return document.getElementById('digests').textContent")
                   == said('digests-ready'), 120, 'the page never said that every SHA-256 is ready')
        self.browser.js("document.querySelector('#report .name').click()")
        sentence = self.browser.js(
            "return document.querySelector('#report .details-sentence').textContent")
        text = flat(plain('\n'.join(self.print_pdf())))
        self.assertTrue(text.startswith(said('paper-heading')), text[:80])
        checked = re.escape(said('paper-checked')).replace(
            re.escape('{ $time }'), r'\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+05:30').replace(
            re.escape('{ $version }'), r'\S+')
        self.assertRegex(text, checked)
        self.assertIn(flat(plain(sentence)), text)
        self.assertIn(f"{said('facts-size')}: ", text)
        # The lines of every dump, in order, as the program prints them.
        at = 0
        for block in sorted(console_blocks(ARGS.dumpscan, folder)):
            for line in block:
                found = text.find(flat(plain(line)), at)
                self.assertGreaterEqual(found, 0, line)
                at = found


class TenThousand(PrintTest):
    def test_ten_thousand_dumps(self):
        folder, unread = self.folder('ten-thousand', 10000, unread=False)
        blocks = self.choose(folder)
        rows = self.browser.rows()
        pages = self.untimed(self.print_pdf())
        self.check_paper(pages, blocks, self.header(blocks, unread))
        self.page_as_it_was(rows)


def main():
    global ARGS
    ARGS, rest = test_arguments('print_test.py')
    run_tests('print_test.py', rest)


if __name__ == '__main__':
    main()
