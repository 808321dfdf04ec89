// What a report says of itself, wherever it goes beyond the screen: when it
// was made, its counts, which dumps the "Show" choice picked and what the
// summary noted of the choice. The paper's header and the workbook's About
// sheet both say it, from here, in the reader's language.

import { PASSED, FAILED, UNREAD } from './report-model.js';

/// What the report of `view` (report.js's paperView(): { report, which,
/// order, notes }) says of itself, with the engine's time text (`bridge`)
/// and the reader's words (`l10n`, l10n.js):
///  - `when`: when the report was made, { text, machine } as
///    bridge.timeTexts gives them (with the offset from UTC);
///  - `counts`: { dumps, passed, failed, unread, nothing };
///  - `countsText`: the counts as a sentence ("3 dumps: 2 passed, ...");
///  - `showingText`: which dumps the "Show" choice lists, as a sentence,
///    '' when it lists them all;
///  - `notesText`: what the summary notes of the choice, '' for nothing.
export function aboutReport(bridge, l10n, view) {
  const { t } = l10n;
  const { report, order, which } = view;
  const n = report.dumps.length;
  const tally = [0, 0, 0, 0];
  for (let i = 0; i < n; ++i) ++tally[report.kinds[i]];
  const counts = { dumps: n, passed: tally[PASSED], failed: tally[FAILED], unread: tally[UNREAD],
                   nothing: n - tally[PASSED] - tally[FAILED] - tally[UNREAD] };
  const parts = [t('paper-passed', { count: counts.passed }),
                 t('paper-failed', { count: counts.failed }),
                 t('paper-unread', { count: counts.unread })];
  if (counts.nothing > 0) parts.push(t('paper-nothing', { count: counts.nothing }));
  // The counts listed as the language lists a unit's parts: "3 passed,
  // 1 with a failed check".
  const { tag } = l10n.current();
  const countsText = t('paper-counts', {
    count: n, parts: new Intl.ListFormat(tag, { type: 'unit', style: 'short' }).format(parts) });
  const showingId = { failed: 'paper-showing-failed', unread: 'paper-showing-unread' };
  const showingText = order.length === n ? ''
    : t(showingId[which] || 'paper-showing', { shown: order.length, count: n });
  const notesText = view.notes.map((said) => t(said.id, said.args)).join(' ');
  return { when: bridge.timeTexts(report.madeAt), counts, countsText, showingText, notesText };
}
