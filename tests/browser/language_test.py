#!/usr/bin/python3
"""The page in the reader's language, in a real browser (Chromium, Firefox or
WebKit) whose own language is set as a user sets it: the page speaks it
(German, and Arabic right to left) with no English word of its own left,
while the report, Save report and the CSV stay the same bytes as in English
and the workbook the same values (its sheets and headers in the language);
the language menu changes every word at once over a report of 1,000 dumps
and keeps its state (the "Show" choice, open details, the keyboard's dump,
the row being read); the choice is remembered; axe-core finds nothing in
German and in Arabic, light and dark; and at a phone's width no language
makes the page scroll sideways or cuts a word off.

  python3 -m tests.browser.language_test --engine chromium|firefox|webkit --page dumpscan.html
                                         --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                         --samples SAMPLES [unittest arguments]
"""

import io
import os
import pathlib
import re

from tests.browser.browser_support import (DETAILS_FIT, PHONE_FIT, blocks_of, console_blocks,
                                           PageTestCase, run_tests, test_arguments, wait_until,
                                           write_folder)

ARGS = None

CATALOGS = pathlib.Path(__file__).resolve().parents[2] / 'web' / 'l10n'
TAGS = sorted(path.stem for path in CATALOGS.glob('*.ftl'))


# The workbook's columns, as the catalogs name their headers (column-KEY).
COLUMN_KEYS = ['name', 'record-block-km', 'record-block-verdict', 'counter-word-km',
               'counter-word-verdict', 'record-block-bytes', 'counter-word-bytes', 'size',
               'modified', 'sha256']


def message(tag, id):
    """Catalog `tag`'s message `id`, one line with no placeholder."""
    found = re.search(rf'^{re.escape(id)} = (.*)$', (CATALOGS / f'{tag}.ftl').read_text('utf-8'),
                      re.M)
    return found[1]


def words_of(tag):
    """Every word of three letters or more in catalog `tag`'s texts (what
    follows an id's '=' or a variant's key), lower case."""
    words = set()
    for line in (CATALOGS / f'{tag}.ftl').read_text('utf-8').splitlines():
        if line.lstrip().startswith('#'):
            continue
        text = re.sub(r'^\s*(?:[-\w.]+\s*=|\*?\[\w+\])', '', line)
        text = re.sub(r'\{[^}]*\}', ' ', text)
        words.update(word.lower() for word in re.findall(r'[^\W\d_]{3,}', text))
    return words


# The page as the reader meets it: the root's language and direction, the
# menu's choice, and the report box's language and direction as laid out.
PAGE_STATE = """
    const report = document.getElementById('report');
    return {lang: document.documentElement.lang, dir: document.documentElement.dir,
            menu: document.getElementById('language').value,
            reportLang: report.lang, reportDir: getComputedStyle(report).direction};"""

# The page's own words on screen and in its labels: every text shown but
# the report's lines (the engine's, in English in every language), the
# names of languages in the menu, code, and bytes, digests and times; and
# every aria-label, the dumps' names in them left out.
OWN_WORDS = """
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement;
        if (!node.data.trim() || element.closest('select, code, #paper, .bytes, .digest, .time, footer'))
            continue;
        const box = element.closest('[lang]');
        if (box && box.lang === 'en') continue;  // the report's lines
        if (element.getClientRects().length === 0) continue;  // not shown
        texts.push(node.data.trim());
    }
    // A dump's name in a label is the file's, not the page's word.
    const names = Array.from(document.querySelectorAll('#report .name'), (n) => n.textContent.trim());
    for (const element of document.querySelectorAll('[aria-label]')) {
        let label = element.getAttribute('aria-label');
        for (const name of names) label = label.split(name).join(' ');
        texts.push(label);
    }
    return texts;"""


def chosen_files(folder):
    return sorted(path for path in folder.iterdir() if path.is_file() and '\n' not in path.name)


class LanguageTest(PageTestCase):
    prefix = 'dumpscan-language-'
    languages = None  # the browser's own languages

    def folder(self, name, **kinds):
        path = self.work / name
        if not path.exists():
            write_folder(path, ARGS.samples, ARGS.make_samples, **kinds)
        return path

    def choose(self, folder):
        """The folder chosen (in WebKit, whose driver cannot choose a folder,
        its files); the report's text."""
        if ARGS.engine == 'webkit':
            return self.browser.choose_files(chosen_files(folder))
        return self.browser.choose_folder(folder)

    def pick_language(self, tag):
        """The menu's language `tag` chosen as a reader chooses it, through
        the browser's own control."""
        self.browser.select_option('language', tag)
        wait_until(lambda: self.browser.js('return document.documentElement.lang') == tag, 10,
                   f'the page did not change to {tag}')

    def open_details(self, name):
        """The details of dump `name` opened with a click on its name."""
        row = self.browser.js(
            "return Array.from(document.querySelectorAll('#report .name')).find("
            "(n) => n.textContent === arguments[0] + '\\n').closest('.dump').id", name)
        self.browser.click_on(f'#{row} .name')
        wait_until(lambda: self.browser.js(f"return document.querySelector('#{row}')"
                                           ".getAttribute('aria-expanded')") == 'true',
                   10, f'the details of {name} did not open')

    def english_left(self, tag):
        """The words the page shows of its own that are English's alone:
        words of the English catalog that catalog `tag` does not have."""
        english_only = words_of('en') - words_of(tag)
        shown = self.browser.js(OWN_WORDS)
        return sorted({word for text in shown for word in re.findall(r'[^\W\d_]{3,}', text)
                       if word.lower() in english_only})

    def workbook(self):
        """"Save as spreadsheet"'s workbook, as openpyxl reads it."""
        import openpyxl  # the web leg installs it (python3-openpyxl)
        return openpyxl.load_workbook(io.BytesIO(self.browser.saved('save-xlsx', 'report.xlsx')))

    def digests_ready(self, tag):
        wait_until(lambda: self.browser.js("return document.getElementById('digests').textContent")
                   == message(tag, 'digests-ready'), 120, 'the digests were never all ready')


class InTheBrowsersLanguage:
    """The browser set to language `tag` (`languages` its list): the page
    speaks it from the start, no English word of its own is left with a
    report and a dump's details open, Save report and the CSV give the
    bytes they give in English, and the workbook the same values under the
    language's sheet names and headers, right to left where it reads so."""

    tag = None
    direction = 'ltr'

    def test_speaks_it_and_leaves_the_report_as_it_is(self):
        self.browser.open_file(ARGS.page)
        self.assertEqual(self.browser.js(PAGE_STATE),
                         {'lang': self.tag, 'dir': self.direction, 'menu': self.tag,
                          'reportLang': 'en', 'reportDir': 'ltr'})
        self.assertEqual(self.browser.js("return document.getElementById('choose-heading').textContent"),
                         message(self.tag, 'choose-heading'))
        samples = self.folder('samples-only', samples_only=True)
        text = self.choose(samples)
        self.assertEqual(sorted(blocks_of(text)), sorted(console_blocks(ARGS.dumpscan, samples)))
        self.digests_ready(self.tag)
        self.open_details('checksum-error.bin')
        # The details are the page's words, in its language and direction;
        # their bytes read left to right.
        self.assertEqual(self.browser.js("""
            const panel = document.querySelector('#report .details');
            return [panel.lang, getComputedStyle(panel).direction,
                    getComputedStyle(panel.querySelector('.bytes')).direction,
                    panel.querySelector('th').textContent];"""),
            [self.tag, self.direction, 'ltr', message(self.tag, 'details-column-form')])
        self.assertEqual(self.english_left(self.tag), [])

        report = self.browser.saved('save', 'report.txt')
        csv = self.browser.saved('save-csv', 'report.csv')
        # The workbook's sheets, headers and direction are the language's,
        # its values the same as in English.
        book = self.workbook()
        self.assertEqual(book.sheetnames,
                         [message(self.tag, 'sheet-report'), message(self.tag, 'sheet-about')])
        sheet = book.worksheets[0]
        self.assertEqual([cell.value for cell in sheet[1]],
                         [message(self.tag, f'column-{key}') for key in COLUMN_KEYS])
        self.assertEqual(bool(sheet.sheet_view.rightToLeft), self.direction == 'rtl')
        values = [[cell.value for cell in row] for row in sheet.iter_rows(min_row=2)]
        self.pick_language('en')
        self.assertEqual(self.browser.js(PAGE_STATE),
                         {'lang': 'en', 'dir': 'ltr', 'menu': 'en', 'reportLang': 'en',
                          'reportDir': 'ltr'})
        self.assertEqual((self.browser.saved('save', 'report.txt'),
                          self.browser.saved('save-csv', 'report.csv')),
                         (report, csv))
        self.assertEqual([[cell.value for cell in row]
                          for row in self.workbook().worksheets[0].iter_rows(min_row=2)], values)
        self.assertEqual(blocks_of(report.decode('utf-8').replace('\r\n', '\n')), blocks_of(text))


class German(InTheBrowsersLanguage, LanguageTest):
    # A regional form first: the page has German, not Germany's German.
    languages = ['de-DE', 'de']
    tag = 'de'


class Arabic(InTheBrowsersLanguage, LanguageTest):
    languages = ['ar-SA', 'ar']
    tag = 'ar'
    direction = 'rtl'

    def test_mirrored_at_a_phones_and_a_desktops_width(self):
        """Screenshots to look at (kept in $DUMPSCAN_SCREENSHOTS when set),
        and what they show checked: the choose buttons start at the right,
        the report's lines at the left of their box."""
        samples = self.folder('samples-only', samples_only=True)
        for width in (375, 1280):
            with self.subTest(width=width):
                self.browser.open_file(ARGS.page)
                got = self.browser.view_size(width, 800)
                if ARGS.engine == 'webkit' and got > width:
                    self.skipTest(f'MiniBrowser\'s window is no narrower than {got} px')
                self.choose(samples)
                # Its records' bytes start with digits, which a right-to-left
                # text would put last.
                self.open_details('averaged.bin')
                sides = self.browser.js("""
                    const button = document.getElementById('choose-folder').getBoundingClientRect();
                    const main = document.querySelector('main').getBoundingClientRect();
                    const line = document.querySelector('#report .dump .name').getBoundingClientRect();
                    const report = document.getElementById('report').getBoundingClientRect();
                    // Where a text's first and last characters are drawn.
                    const ends = (element) => {
                        const text = element.firstChild, range = document.createRange();
                        const at = (k) => { range.setStart(text, k); range.setEnd(text, k + 1);
                                            return range.getBoundingClientRect().left; };
                        return at(0) < at(text.length - 1) ? 'left to right' : 'right to left';
                    };
                    return {buttonAtRight: Math.abs(button.right - main.right) < 20,
                            linesAtLeft: line.left - report.left < 24,
                            time: ends(document.querySelector('#report .facts .time')),
                            bytes: ends(document.querySelector('#report .details td.bytes')),
                            sentence: ends(document.querySelector('#report .details-sentence'))};""")
                self.assertEqual(sides, {'buttonAtRight': True, 'linesAtLeft': True,
                                         'time': 'left to right', 'bytes': 'left to right',
                                         'sentence': 'right to left'})
                self.assertEqual(self.browser.js(PHONE_FIT)['scroll'], 0)
                shots = os.environ.get('DUMPSCAN_SCREENSHOTS')
                if shots and hasattr(self.browser, 'driver'):
                    self.browser.driver.save_screenshot(str(pathlib.Path(shots) /
                                                            f'ar-{ARGS.engine}-{width}.png'))


class Menu(LanguageTest):
    """The menu over a report of 1,000 dumps: every word changes at once,
    and the report keeps its "Show" choice, its open details and the
    keyboard's dump, and the page its scroll place (the menu stays where
    the reader chose in it); the choice is remembered."""

    READING = """
        const id = document.getElementById('report').getAttribute('aria-activedescendant');
        const open = Array.from(document.querySelectorAll('#report .dump[aria-expanded="true"]'),
                                (r) => r.id);
        return {active: id, scrolled: Math.round(scrollY),
                menu: Math.round(document.getElementById('language').getBoundingClientRect().top), open,
                show: document.querySelector('input[name="show"]:checked').value,
                sentence: document.querySelector('#report .details-sentence').textContent,
                lang: document.querySelector('#report .details').lang};"""

    def test_every_word_changes_and_the_report_stays(self):
        many = self.folder('thousand', mixed=True, many=1000)
        self.browser.open_file(ARGS.page)
        # A window tall enough for the menu and the report's rows at once.
        self.browser.view_size(1200, 1400)
        self.choose(many)
        # Those with a failed check shown; the fourth one's details opened
        # from the keyboard, which stays on it.
        self.browser.click_on('#show-failed')
        self.browser.click_element('find')
        self.browser.keys('Tab', 'f', 'f', 'f', 'Enter')
        # Scrolled down a little, the menu still in sight, as a reader
        # reaches for it.
        self.browser.js('scrollTo(0, 40)')
        self.assertTrue(self.browser.js(
            "return document.querySelector('#report .dump').getBoundingClientRect().top < innerHeight"),
            'no row of the report in sight with the menu')
        before = self.browser.js(self.READING)
        self.assertEqual((before['show'], len(before['open']), before['lang']),
                         ('failed', 1, 'en'))
        self.pick_language('de')
        print('the page changed its language in ' + str(self.browser.js(
            "const m = performance.getEntriesByName('dumpscan-language'); "
            "return Math.round(m[m.length - 1].duration * 10) / 10")) + ' ms')
        after = self.browser.js(self.READING)
        self.assertEqual({**after, 'sentence': '', 'lang': ''},
                         {**before, 'sentence': '', 'lang': ''})
        self.assertEqual(after['lang'], 'de')
        self.assertNotEqual(after['sentence'], before['sentence'])
        self.assertEqual(self.english_left('de'), [])
        # The keyboard still moves from the same dump.
        self.browser.click_element('find')
        self.browser.keys('Tab', 'ArrowDown')
        self.assertNotEqual(self.browser.js(self.READING)['active'], after['active'])

        # Remembered where the browser keeps a page's storage: the page
        # opened again speaks German.
        self.browser.open_file(ARGS.page)
        kept = self.browser.js("""
            try {
                localStorage.setItem('dumpscan-probe', '1');
                localStorage.removeItem('dumpscan-probe');
                return true;
            } catch (e) { return 'refused: ' + e; }""")
        if kept is not True:
            self.skipTest(f'this browser keeps nothing for a page opened from a file ({kept})')
        self.assertEqual(self.browser.js(PAGE_STATE)['lang'], 'de')
        self.pick_language('en')


class EveryLanguageFits(LanguageTest):
    """At a phone's width (375 CSS pixels; WebKit's narrowest window) no
    language makes the page scroll sideways, reach outside it or cut a
    word off, with a report and a damaged dump's details open."""

    CUT = """
        const cut = [];
        for (const element of document.querySelectorAll('button, label, legend, h1, h2, p, option, .drop-zone')) {
            if (element.getClientRects().length === 0) continue;
            if (element.scrollWidth > element.clientWidth + 1) cut.push(element.id || element.textContent.slice(0, 30));
        }
        return cut;"""

    def test_no_sideways_scroll_in_any_language(self):
        mixed = self.folder('mixed', mixed=True)
        for tag in TAGS:
            with self.subTest(language=tag):
                self.browser.open_file(ARGS.page)
                width = self.browser.view_size(375, 700)
                # WebKit's narrowest window (MiniBrowser's) is 447 px.
                self.assertLessEqual(width, 375 if ARGS.engine != 'webkit' else 447)
                self.pick_language(tag)
                self.choose(mixed)
                # The first dump with a failed check opened from the keyboard,
                # from the find box before the report (brought into view by
                # its focus: WebKit's driver will not click a sticky box
                # below the window).
                self.browser.js("document.getElementById('find').focus()")
                self.browser.keys('Tab', 'f', 'Enter')
                wait_until(lambda: self.browser.js(
                    "return document.querySelectorAll('#report .details').length") == 1,
                    10, 'no details opened')
                fit = self.browser.js(PHONE_FIT)
                self.assertEqual((fit['scroll'], fit['outside']), (0, []))
                details = self.browser.js(DETAILS_FIT)
                self.assertEqual((details['scroll'], details['outside'], details['cut']), (0, [], []))
                self.assertEqual(self.browser.js(self.CUT), [])
        print(f'every language fits {width} CSS pixels')


class Accessible:
    """axe-core finds nothing with a report and a dump's details open."""

    def test_axe_finds_nothing(self):
        self.browser.open_file(ARGS.page)
        self.assertEqual(self.browser.js('return document.documentElement.lang'), self.tag)
        self.assertEqual(self.browser.js("return matchMedia('(prefers-color-scheme: dark)').matches"),
                         self.dark)
        self.assertEqual(self.browser.accessibility_violations(), [], 'before a report')
        samples = self.folder('samples-only', samples_only=True)
        self.choose(samples)
        self.open_details('checksum-error.bin')
        self.assertEqual(self.browser.accessibility_violations(), [], 'with details open')


class AccessibleGerman(Accessible, LanguageTest):
    languages = ['de']
    tag = 'de'


class AccessibleGermanDark(AccessibleGerman):
    dark = True


class AccessibleArabic(Accessible, LanguageTest):
    languages = ['ar']
    tag = 'ar'


class AccessibleArabicDark(AccessibleArabic):
    dark = True


def main():
    global ARGS
    ARGS, rest = test_arguments('language_test.py')
    run_tests('language_test.py', rest)


if __name__ == '__main__':
    main()
