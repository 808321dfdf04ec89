#!/usr/bin/python3
"""The report in a real browser (Chromium, Firefox or WebKit) as a keyboard,
a screen reader and a long folder meet it: one Tab stop moved through with
real key presses, names as the report displays them, what the report shows
(every dump or those with a failed check) with Save still giving all of it,
a dump found by name far down, and elements only for the dumps near the
screen; a long report scrolled, clicked, turned and moved through with the
keys on a phone's and a desktop's screen, the row read never moving and
the keyboard keeping its place. axe-core finds nothing with a dump's details
open, light and dark.

  python3 -m tests.browser.report_test --engine chromium|firefox|webkit --page dumpscan.html
                                       --dumpscan NATIVE_DUMPSCAN --make-samples NATIVE_MAKE_SAMPLES
                                       --samples SAMPLES [unittest arguments]
"""


from tests.browser.browser_support import (blocks_of, PageTestCase, run_tests, test_arguments,
                                           wait_until, write_folder)

ARGS = None

FAILED_LINE = 'Crc And/Or Parity Error'


def failed(block):
    return any(FAILED_LINE in line for line in block)


def kind(block):
    """What a screen reader hears of a readable dump's checks."""
    return 'a check failed' if failed(block) else 'OK' if len(block) > 1 else 'nothing to check'


class ReportTest(PageTestCase):
    prefix = 'dumpscan-report-'


    def choose(self, name, **kinds):
        """A folder of dumps chosen (in WebKit, whose driver cannot choose a
        folder, its files); the report's text."""
        folder = self.work / name
        if not folder.exists():
            write_folder(folder, ARGS.samples, ARGS.make_samples, **kinds)
        self.browser.open_file(ARGS.page)
        if ARGS.engine == 'webkit':
            files = sorted(p for p in folder.iterdir() if p.is_file() and '\n' not in p.name)
            return self.browser.choose_files(files)
        return self.browser.choose_folder(folder)

    def into_report(self):
        """The keyboard's way into the report: from the find box before it,
        one press of Tab."""
        self.browser.click_element('find')
        self.browser.keys('Tab')

    def on(self, *keys):
        """The dump the keyboard is on after `keys`."""
        self.browser.keys(*keys)
        return self.browser.focused()


class Keyboard(ReportTest):
    def active(self):
        """The row the report's active descendant names, whether or not the
        report has the focus: its id, place and name (a details row's are
        its dump's)."""
        return self.browser.js("""
            const id = document.getElementById('report').getAttribute('aria-activedescendant');
            const item = id && document.getElementById(id);
            if (!item) return null;
            const row = item.classList.contains('details-row') ? item.previousSibling : item;
            return {row: item.id, place: Number(row.getAttribute('aria-posinset')),
                    name: row.querySelector('.name').textContent.replace(/\\n$/, '')};""")

    def test_one_tab_stop_moved_through_with_the_keys(self):
        blocks = blocks_of(self.choose('mixed', mixed=True))
        names = [block[0] for block in blocks]
        count = len(names)
        self.into_report()
        self.assertEqual(self.browser.focused(),
                         {'id': 'report', 'inReport': True, 'row': self.browser.js(
                             "return document.querySelector('#report .dump').id"),
                          'name': names[0], 'place': 1, 'expanded': 'false',
                          'label': f'{names[0]}, {kind(blocks[0])}'})
        for keys, place in ((('ArrowDown', 'ArrowDown'), 3), (('ArrowUp',), 2), (('End',), count),
                            (('Home',), 1), (('ArrowUp',), 1), (('End', 'ArrowDown'), count)):
            with self.subTest(keys=keys):
                now = self.on(*keys)
                self.assertEqual((now['place'], now['name']), (place, names[place - 1]))
        # A page down goes past the next dump, not past the last; a page up
        # back, not before the first.
        self.on('Home')
        down = self.on('PageDown')['place']
        self.assertGreater(down, 2)
        self.assertEqual(self.on('End', 'PageDown')['place'], count)
        self.assertLess(self.on('PageUp')['place'], count - 1)
        self.assertEqual(self.on('Home', 'PageDown', 'PageUp')['place'], 1)

        # F goes to the next dump with a failed check, round to the start;
        # Shift+F back.
        failing = [place for place, block in enumerate(blocks, 1) if failed(block)]
        self.assertGreater(len(failing), 1)
        self.on('Home')
        for expected in [place for place in failing if place > 1] + failing[:1]:
            self.assertEqual(self.on('f')['place'], expected)
        self.assertEqual(self.on('Shift+F')['place'], failing[-1])
        self.assertEqual(self.on('Shift+F')['place'], failing[-2])

        # Enter opens the details below the dump, Space closes them.
        self.on('Home')
        place = failing[0]
        for _ in range(place - 1):
            self.on('ArrowDown')
        opened = self.on('Enter')
        self.assertEqual((opened['place'], opened['expanded']), (place, 'true'))
        self.assertEqual(self.browser.js(
            "return Array.from(document.querySelectorAll('#report .details'), (d) => d.id)"),
            [self.browser.js("return document.getElementById("
                             "document.getElementById('report').getAttribute('aria-activedescendant'))"
                             ".getAttribute('aria-controls')")])
        self.assertEqual(self.on('Space')['expanded'], 'false')
        self.assertEqual(self.browser.js("return document.querySelectorAll('#report .details').length"), 0)

        # Right opens a dump's details, then goes to their row; Left goes
        # back to the dump, then closes them.
        dump = self.on('Home')['row']
        for keys, row, expanded in ((('ArrowRight',), dump, 'true'),
                                    (('ArrowRight',), f'{dump}-details', 'true'),
                                    (('ArrowLeft',), dump, 'true'),
                                    (('ArrowLeft',), dump, 'false')):
            with self.subTest(keys=keys, row=row):
                now = self.on(*keys)
                self.assertEqual((now['row'], now['place'], now['expanded']), (row, 1, expanded))

        # A dump's open details are a row of their own, heard by the
        # sentence that sums them up: Down goes into them and on to the
        # next dump, Up back into them and to their dump.
        second = self.on('ArrowDown')['row']
        self.on('Home', 'Enter')
        for keys, row in ((('ArrowDown',), f'{dump}-details'), (('ArrowDown',), second),
                          (('ArrowUp',), f'{dump}-details'), (('ArrowUp',), dump),
                          (('ArrowDown',), f'{dump}-details')):
            with self.subTest(keys=keys, row=row):
                self.assertEqual(self.on(*keys)['row'], row)
        heard = self.browser.js("""
            const row = document.getElementById(arguments[0]);
            const by = document.getElementById(row.getAttribute('aria-labelledby'));
            return [row.getAttribute('role'), row.getAttribute('aria-level'), by && by.textContent,
                    row.querySelector('.details-sentence').textContent];""", f'{dump}-details')
        self.assertEqual(heard[:2], ['row', '2'])
        self.assertTrue(heard[3])
        if ARGS.engine == 'chromium':
            self.assertActiveInAccessibilityTree(heard[3])
        self.assertEqual(heard[2], heard[3])
        self.assertEqual(self.browser.accessibility_violations(), [])
        self.on('Enter')  # closed from their row: back on the dump
        self.assertEqual((self.browser.focused()['row'], self.browser.focused()['expanded']),
                         (dump, 'false'))

        # One press of Tab leaves the report, and Shift+Tab comes back to
        # it (with details open: test_what_is_shown_keeps_the_keyboard_and_finding).
        self.assertFalse(self.on('Tab')['inReport'])
        if self.browser.js('return document.hasFocus()'):
            self.assertEqual(self.on('Shift+Tab')['id'], 'report')
        # else Tab went on to the browser's own controls (Firefox: the page
        # has no stop after the report), and the way back is the browser's,
        # which keys sent into the page do not take.


    def assertActiveInAccessibilityTree(self, sentence):
        """Chromium's accessibility tree has the details row as a row named
        by `sentence`, and the tree grid's active descendant is that row."""
        nodes = self.browser.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        value = lambda node, key: node.get(key, {}).get('value')
        rows = [node for node in nodes if value(node, 'role') == 'row' and value(node, 'name') == sentence]
        self.assertEqual(len(rows), 1, 'no row named by the details sentence')
        grid = next(node for node in nodes if value(node, 'role') == 'treegrid')
        active = [prop['value'] for prop in grid.get('properties', []) if prop['name'] == 'activedescendant']
        self.assertEqual([n['backendDOMNodeId'] for n in active[0]['relatedNodes']] if active else [],
                         [rows[0]['backendDOMNodeId']])

    def test_what_is_shown_keeps_the_keyboard_and_finding(self):
        """A change of what the report shows keeps the keyboard on its dump
        while that one is shown, else puts it on the first shown; what the
        find box found is forgotten. Enter in the find box goes on to the
        next dump found, Shift+Enter back."""
        blocks = blocks_of(self.choose('mixed', mixed=True))
        names = [block[0] for block in blocks]
        failing = [place for place, block in enumerate(blocks, 1) if failed(block)]
        self.assertNotIn(1, failing)
        # First, with a dump's details open, one press of Tab leaves the
        # report (nothing in them takes the focus while they have nothing
        # to scroll). Before any Tab has left this page: once the focus
        # went on to headless Firefox's own controls, its next Tab brings
        # the focus back to the page where it was (here the report), with
        # details open or not.
        self.into_report()
        self.assertEqual(self.on('Enter')['expanded'], 'true')
        self.assertFalse(self.on('Tab')['inReport'])
        self.into_report()
        self.on('Enter')
        self.on('Home', 'Shift+F')
        for show, place in (('show-failed', len(failing)), ('show-all', failing[-1])):
            self.browser.click_element(show)
            self.assertEqual(self.active()['name'], names[failing[-1] - 1])
            self.assertEqual(self.active()['place'], place)
        self.into_report()
        self.on('Home')
        self.browser.click_element('show-failed')
        self.assertEqual(self.active(), {'row': self.active()['row'], 'place': 1,
                                         'name': names[failing[0] - 1]})
        self.browser.click_element('show-all')

        status = lambda: self.browser.js("return document.getElementById('find-status').textContent")
        self.browser.click_element('find')
        self.browser.keys(*'.bin')
        count = len(names)
        for keys, at in (((), 1), (('Enter',), 2), (('Enter',), 3), (('Shift+Enter',), 2),
                         (('Shift+Enter', 'Shift+Enter'), count)):
            with self.subTest(keys=keys):
                self.browser.keys(*keys)
                self.assertEqual(status(), f'{at} of {count}: {names[at - 1]}')
                self.assertEqual(self.active()['place'], at)
        self.browser.click_element('show-failed')
        self.assertEqual(status(), '')
        self.browser.click_element('find')
        self.browser.keys('Enter')
        self.assertEqual(status(), f'1 of {len(failing)}: {names[failing[0] - 1]}')


    def test_copy_speaks_for_its_own_report(self):
        """A new choice made while Copy of the report before is still being
        done: the new report does not hear "Report copied."."""
        self.choose('mixed', mixed=True)
        # The clipboard held up until the test lets it go.
        self.browser.js("""
            navigator.clipboard.writeText = () => new Promise((resolve) => {
                window.letCopyGo = resolve;
            });""")
        self.browser.click_element('copy')
        wait_until(lambda: self.browser.js("return typeof window.letCopyGo === 'function'"), 20,
                   'Copy did not reach the clipboard')
        folder = self.work / 'samples-only'
        if not folder.exists():
            write_folder(folder, ARGS.samples, ARGS.make_samples, samples_only=True)
        files = sorted(p for p in folder.iterdir() if p.is_file())
        before = self.browser.shown()
        self.browser.set_files('files-input', files)
        wait_until(lambda: self.browser.shown() > before, 60, 'no report for the new choice')
        self.browser.js("window.letCopyGo(); return new Promise((r) => setTimeout(r, 300))")
        self.assertEqual(self.browser.js("return document.getElementById('action-status').textContent"), '')

    def test_names_as_displayed(self):
        """A screen reader hears a dump by its name as the report displays
        it, with its kind; the find box finds it by that name."""
        if ARGS.engine == 'webkit':
            self.skipTest('WebKitWebDriver cannot choose a file whose name holds a line break')
        blocks = blocks_of(self.choose('mixed', mixed=True))
        self.browser.click_element('find')
        self.browser.keys(*'break')
        label = wait_until(lambda: self.browser.js(
            "const id = document.getElementById('report').getAttribute('aria-activedescendant');"
            "return id && document.getElementById(id).getAttribute('aria-label')"), 10,
            'the find box found nothing')
        self.assertEqual(label, 'line\uFFFDbreak.bin, OK')
        self.assertIn(('line\uFFFDbreak.bin',) + next(b for b in blocks if b[0].startswith('line'))[1:],
                      blocks)
        kinds = self.browser.js(
            "return Array.from(document.querySelectorAll('#report [aria-level=\"1\"]'), "
            "(row) => row.getAttribute('aria-label'))")
        self.assertEqual(len(kinds), len(blocks))
        for block, label in zip(blocks, kinds):
            self.assertEqual(label, f'{block[0]}, {kind(block)}')


class TenThousand(ReportTest):
    def test_what_is_shown_and_found_and_saved(self):
        text = self.choose('ten-thousand', many=10000)
        blocks = blocks_of(text)
        self.assertEqual(len(blocks), 10000)
        # Elements only for the dumps near the screen.
        self.assertLess(self.browser.js("return document.querySelectorAll('#report *').length"), 1000)
        self.assertLess(self.browser.rows(), 100)
        # Scrolled to the end, the last dump's lines are there; the row the
        # keyboard is on (the first dump's details) is still there too.
        self.into_report()
        self.assertEqual(self.on('Enter', 'ArrowDown')['row'], 'dump-0-details')
        self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight)')
        last = '\n'.join(blocks[-1]) + '\n\n'
        wait_until(lambda: self.browser.js(
            "const rows = document.querySelectorAll('#report .dump');"
            "return rows.length > 0 && rows[rows.length - 1].textContent") == last, 20,
            'the last dump did not show at the end')
        self.assertLess(self.browser.rows(), 100)
        self.assertTrue(self.browser.js(
            "const id = document.getElementById('report').getAttribute('aria-activedescendant');"
            "return document.getElementById(id) !== null && document.getElementById(id).isConnected"),
            'the active descendant names no element of the page')

        # The find box finds a dump far down, and shows it; Enter there goes
        # on to the next found, which, with the report scrolled to its end
        # meanwhile, is far up: shown wholly in sight below the find box,
        # which stays at the top.
        self.browser.js('window.scrollTo(0, 0)')
        self.browser.click_element('find')
        self.browser.keys(*blocks[9876][0][:-4])
        self.assertFoundInSight(blocks[9876][0])
        self.browser.js("document.getElementById('find').select()")
        self.browser.keys(*blocks[120][0][:-5])
        self.assertFoundInSight(blocks[120][0])
        self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight)')
        self.browser.keys('Enter')
        self.assertFoundInSight(blocks[121][0])

        # What the report shows: the dumps with a failed check, exactly;
        # Save and Save as CSV still give every dump.
        failing = [block for block in blocks if failed(block)]
        self.assertTrue(self.browser.js("return document.getElementById('show-unread').disabled"))
        self.browser.click_element('show-failed')
        self.assertEqual(self.browser.js("return document.getElementById('showing').textContent"),
                         f'Showing {len(failing):,} of 10,000 dumps.')
        self.into_report()
        self.assertEqual(self.on('Home')['name'], failing[0][0])
        self.assertEqual(self.on('End')['name'], failing[-1][0])
        rows = self.browser.js(
            "return Array.from(document.querySelectorAll('#report [aria-level=\"1\"]'), (row) => "
            "[row.querySelector('.name').textContent, row.getAttribute('aria-setsize')])")
        failing_names = {block[0] + '\n' for block in failing}
        self.assertTrue(rows)
        for name, size in rows:
            self.assertIn(name, failing_names)
            self.assertEqual(size, str(len(failing)))
        self.assertEqual(self.browser.report(), text)
        self.browser.click('save-csv')
        self.assertEqual(self.browser.download('report.csv').count(b'\r\n'), 10001)


    def assertFoundInSight(self, wanted):
        """The find box is on dump `wanted`, wholly in sight below it (once
        the page has brought it there: it does so after the key typed)."""
        seen = []

        def in_sight():
            seen.append(self.browser.js("""
            const id = document.getElementById('report').getAttribute('aria-activedescendant');
            const row = id && document.getElementById(id);
            if (!row || row.querySelector('.name').textContent !== arguments[0] + '\\n') return null;
            const box = row.getBoundingClientRect();
            const clear = document.getElementById('find-box').getBoundingClientRect().bottom;
            return [box.top >= clear, box.bottom <= innerHeight];
            """, wanted))
            return seen[-1] == [True, True]
        try:
            wait_until(in_sight, 20, f'the find box did not find {wanted}')
        except AssertionError:
            self.assertEqual(seen[-1] if seen else None, [True, True], wanted)

    def test_not_read(self):
        """A dump whose file went between the choice and its reading (the
        last of 10,000, read last) is the one "not read" shows."""
        folder = self.work / 'ten-thousand'
        if not folder.exists():
            write_folder(folder, ARGS.samples, ARGS.make_samples, many=10000)
        gone = folder / 'dump-0009999.bin'
        kept = gone.read_bytes()
        self.addCleanup(gone.write_bytes, kept)
        self.browser.open_file(ARGS.page)
        before = self.browser.shown()
        if ARGS.engine == 'webkit':
            self.browser.set_files('files-input', sorted(folder.iterdir()))
        else:
            self.browser.set_folder('folder-input', folder, 'choose-folder')
        wait_until(lambda: self.browser.summary().startswith('Reading'), 120,
                   'the choice was not seen being read')
        gone.unlink()
        wait_until(lambda: self.browser.shown() > before, 300, 'no report shown')
        self.assertEqual(self.browser.summary(),
                         '10,000 dumps, 1 could not be read, 3,000 with a failed check.')
        self.browser.click_element('show-unread')
        self.assertEqual(self.browser.js("return document.getElementById('showing').textContent"),
                         'Showing 1 of 10,000 dumps.')
        self.assertEqual(self.browser.js(
            "return Array.from(document.querySelectorAll('#report [aria-level=\"1\"]'), "
            "(row) => [row.getAttribute('aria-label'), row.getAttribute('aria-setsize')])"),
            [['dump-0009999.bin, could not be read', '1']])
        # F among them finds no failed check, and says so until the keyboard
        # moves on.
        self.into_report()
        status = lambda: self.browser.js("return document.getElementById('key-status').textContent")
        self.on('f')
        self.assertEqual(status(), 'No dump shown has a failed check.')
        self.on('Home')
        self.assertEqual(status(), '')


# The row the test reads: the first dump's row whose top is a third of the
# way down the screen or further, as [id, top].
READ_ROW = """
    for (const row of document.querySelectorAll('#report .dump')) {
        const top = row.getBoundingClientRect().top;
        if (top >= innerHeight / 3) return [row.id, top];
    }
    return null;"""

# The first dump's row wholly below the find box, as [id, top].
TOP_ROW = """
    const clear = document.getElementById('find-box').getBoundingClientRect().bottom;
    for (const row of document.querySelectorAll('#report .dump')) {
        const top = row.getBoundingClientRect().top;
        if (top >= clear) return [row.id, top];
    }
    return null;"""

# Where the row with the id given is on screen, as [top, bottom]; null when
# it is not in the page.
PLACE = """
    const row = document.getElementById(arguments[0]);
    if (!row) return null;
    const box = row.getBoundingClientRect();
    return [box.top, box.bottom];"""


class Steady(ReportTest):
    """A long report on a phone's screen and a desktop's, as a reader
    scrolls through it, clicks in it and moves through it with the keys:
    what is being read does not move while rows near it are laid out or
    taken away, and the row the keyboard goes to is wholly in sight, clear
    of the find box. The list keeps the row in place itself and never
    relies on the browser's scroll anchoring (Safari has none): the page
    turns it off, and the row read stays put with it forced on as well.
    Chromium emulates the screens; Firefox and WebKit are tried in windows
    of those sizes, as near as their drivers allow."""

    SCREENS = {'phone': (375, 667), 'desktop': (1280, 800)}

    def open_on(self, screen, anchoring=False, folder='thousand'):
        """A thousand dumps' report on `screen`; with the browser's scroll
        anchoring forced on where it has it (`anchoring`: the style a test
        may set, as the page's policy allows no other), else as the page
        has it. The folder 'varied' has dumps whose names wrap: the rows of
        its middle half are taller than their lines say."""
        path = self.work / folder
        if folder == 'varied' and not path.exists():
            write_folder(path, ARGS.samples, ARGS.make_samples, many=1000)
            for dump in sorted(path.iterdir())[250:750]:
                dump.rename(dump.with_name(f'{dump.stem}-{"long-name-" * 16}.bin'))
        text = self.choose(folder, many=1000)
        # The screen's size once the page is open (Firefox's driver sizes
        # a page, and each page opens in a tab of its own).
        self.browser.view_size(*self.SCREENS[screen])
        if ARGS.engine == 'chromium':
            self.addCleanup(self.browser.driver.execute_cdp_cmd,
                            'Emulation.clearDeviceMetricsOverride', {})
        if anchoring:
            self.browser.js("""
                for (const element of [document.documentElement, document.body,
                                       document.getElementById('report')]) {
                    element.style.overflowAnchor = 'auto';
                }""")
        self.settle()
        return text

    def settle(self):
        """Two frames and a little more: the page's observers have run."""
        self.browser.js("return new Promise((done) => requestAnimationFrame(() => "
                        "requestAnimationFrame(() => setTimeout(done, 60))))")

    def clear_top(self):
        return self.browser.js("return Math.max(0, document.getElementById('find-box')"
                               ".getBoundingClientRect().bottom)")

    def anchoring(self):
        """The browser's scroll anchoring on the page's root, body and
        report: each one's overflow-anchor, None where the browser has none."""
        return self.browser.js("""
            if (!CSS.supports('overflow-anchor', 'none')) return null;
            return [document.documentElement, document.body, document.getElementById('report')]
                .map((element) => getComputedStyle(element).overflowAnchor);""")

    def scroll_through(self, steps):
        """Scrolls by most of a screen `steps` times down, then as many up,
        from a third of the way down; after each, the row read before it
        moved by exactly the scroll. Gives the page's height before and
        after."""
        self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight * 0.3)')
        self.settle()
        tall = self.browser.js('return document.documentElement.scrollHeight')
        step = self.browser.js('return Math.round(innerHeight * 0.8)')
        for direction in [1] * steps + [-1] * steps:
            row, top = self.browser.js(READ_ROW)
            self.browser.js('window.scrollBy(0, arguments[0])', direction * step)
            self.settle()
            now = self.browser.js(PLACE, row)
            self.assertIsNotNone(now, f'{row} went away')
            self.assertAlmostEqual(now[0], top - direction * step, delta=1,
                                   msg=f'{row} moved while scrolling by {direction * step}')
        return tall, self.browser.js('return document.documentElement.scrollHeight')

    def test_the_row_read_does_not_move(self):
        for screen in ('phone', 'desktop'):
            with self.subTest(screen=screen, anchoring='as the page has it'):
                self.open_on(screen, folder='varied')
                self.assertIn(self.anchoring(), (None, ['none'] * 3))
                self.scroll_through(20)
            if self.anchoring() is None:
                continue  # no anchoring to force on
            with self.subTest(screen=screen, anchoring='forced on'):
                self.open_on(screen, anchoring=True, folder='varied')
                self.assertEqual(self.anchoring(), ['auto'] * 3)
                self.scroll_through(20)
        # Rows laid out take the height their places had: the page does
        # not grow as it is read.
        self.open_on('phone')
        tall, now = self.scroll_through(12)
        self.assertLess(abs(now - tall), tall * 0.03, f'the page went from {tall} to {now} px')

    def test_a_turned_screen_keeps_the_row_read(self):
        self.open_on('phone')
        self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight * 0.5)')
        self.settle()
        # The find box may take another height at another width: the row
        # keeps its distance below it (so it is never put under it).
        row, top = self.browser.js(TOP_ROW)
        below = top - self.clear_top()
        width, height = self.SCREENS['phone']
        for size in ((height, width), (width, height)):
            got = self.browser.view_size(*size)
            self.settle()
            self.settle()
            now = self.browser.js(PLACE, row)
            self.assertIsNotNone(now, f'{row} went away')
            self.assertAlmostEqual(now[0] - self.clear_top(), below, delta=2,
                                   msg=f'{row} moved at {got} px')

    def test_a_click_in_a_scrolled_report_opens_the_dump_clicked(self):
        self.open_on('desktop')
        self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight * 0.4)')
        self.settle()
        row, _ = self.browser.js(READ_ROW)
        before = self.browser.js('return window.scrollY')
        self.browser.click_on(f'#{row} .name')
        self.settle()
        self.assertEqual(self.browser.js('return window.scrollY'), before)
        self.assertEqual(self.browser.js(
            "const report = document.getElementById('report');"
            "return [report.getAttribute('aria-activedescendant'),"
            " document.getElementById(arguments[0]).getAttribute('aria-expanded')]", row),
            [row, 'true'])

    def test_no_row_left_behind(self):
        """Clicks, each on a dump a long way from the one before: the rows
        the keyboard had are taken away as it leaves them, so only the
        chunks near the screen and the keyboard's hold rows."""
        self.open_on('desktop')
        far_filled = """
            const near = innerHeight;  // the list fills a screen's height above and below
            return Array.from(document.querySelectorAll('#report .chunk')).filter((chunk) => {
                const box = chunk.getBoundingClientRect();
                return chunk.childElementCount > 0 && (box.bottom < -near || box.top > innerHeight + near);
            }).length;"""
        for at in (0.2, 0.6, 0.3, 0.8, 0.5):
            self.browser.js('window.scrollTo(0, document.documentElement.scrollHeight * arguments[0])', at)
            self.settle()
            row, _ = self.browser.js(READ_ROW)
            self.browser.click_on(f'#{row}')
            self.settle()
        self.browser.js('window.scrollTo(0, 0)')
        self.settle()
        self.assertLessEqual(self.browser.js(far_filled), 1)

    def test_the_keyboard_row_in_sight(self):
        for screen in ('phone', 'desktop'):
            with self.subTest(screen=screen):
                self.open_on(screen)
                self.into_report()
                for keys in (('End',), ('Home',), ('PageDown',), ('PageDown',), ('ArrowUp',),
                             ('PageUp',), ('End', 'PageUp', 'PageUp'), ('ArrowDown',), ('Home',),
                             ('f',), ('Shift+F',), ('Shift+F',)):
                    row = self.on(*keys)['row']
                    self.assertInSight(row, keys)

    def assertInSight(self, row, keys):
        """`row` wholly on screen below the find box, and staying there as
        rows near it are laid out."""
        box = self.browser.js(PLACE, row)
        self.assertIsNotNone(box, f'{keys}: {row} is not in the page')
        top = self.clear_top()
        self.assertGreaterEqual(box[0], top - 0.5, f'{keys}: {row} under the find box')
        self.assertLessEqual(box[1], self.browser.js('return innerHeight') + 0.5,
                             f'{keys}: {row} below the screen')
        self.settle()
        self.assertAlmostEqual(self.browser.js(PLACE, row)[0], box[0], delta=1,
                               msg=f'{keys}: {row} moved as rows were laid out')

    def test_the_keyboard_keeps_its_place(self):
        """A change of what the report shows, made from the keyboard, keeps
        the keyboard's dump and brings it into view, so that Tab comes back
        to it; Down and Page Down on the last dump's open details stay
        there."""
        self.open_on('desktop')
        self.into_report()
        kept = self.on('End', 'Shift+F')
        self.assertGreater(kept['place'], 900)
        # Shift+Tab to the "Show" choice (its radio buttons are one stop),
        # Down and Up to the failed dumps and back, Tab into the report.
        for _ in range(8):
            self.browser.keys('Shift+Tab')
            if self.browser.js('return document.activeElement.name') == 'show':
                break
        self.assertEqual(self.browser.js('return document.activeElement.id'), 'show-all')
        self.browser.keys('ArrowDown')
        self.assertEqual(self.browser.js('return document.activeElement.id'), 'show-failed')
        self.browser.keys('ArrowUp')
        self.assertEqual(self.browser.js('return document.activeElement.id'), 'show-all')
        self.settle()
        self.assertInSight(kept['row'], 'Show changed')
        for _ in range(8):
            self.browser.keys('Tab')
            if self.browser.js('return document.activeElement.id') == 'report':
                break
        self.settle()  # what the reader sees: the frame after the Tab
        back = self.browser.focused()
        self.assertEqual((back['id'], back['row'], back['place']),
                         ('report', kept['row'], kept['place']))
        self.assertInSight(kept['row'], 'Tab back')
        # Scrolled away by hand (the mouse's wheel) while the report does
        # not have the focus: Tab comes into the report on a dump on screen.
        self.browser.click_element('find')
        self.browser.wheel(-self.browser.js('return document.documentElement.scrollHeight'))
        self.settle()
        self.browser.keys('Tab')
        self.settle()
        here = self.browser.focused()
        self.assertLess(here['place'], 100, here)
        self.assertInSight(here['row'], 'Tab after the wheel')

        last = self.on('End', 'Enter', 'ArrowDown')
        self.assertTrue(last['row'].endswith('-details'), last)
        for key in ('ArrowDown', 'PageDown'):
            with self.subTest(key=key):
                self.assertEqual(self.on(key)['row'], last['row'])
                self.assertInSight(last['row'], key)


class Accessible(ReportTest):
    """axe-core finds nothing with the report shown and a dump's details
    open."""

    def test_with_details_open(self):
        self.choose('samples-only', samples_only=True)
        self.assertEqual(self.browser.js("return matchMedia('(prefers-color-scheme: dark)').matches"),
                         self.dark)
        self.into_report()
        self.assertEqual(self.on('f', 'Enter')['expanded'], 'true')
        self.assertEqual(self.browser.accessibility_violations(), [])


class AccessibleDark(Accessible):
    dark = True


def main():
    global ARGS
    ARGS, rest = test_arguments('report_test.py')
    run_tests('report_test.py', rest)


if __name__ == '__main__':
    main()
