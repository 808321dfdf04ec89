// The page's start: its words put in the reader's language, the engine
// started, then each part made with what it needs. The page picks files
// (choosing.js), which the choice's pipeline reads at the dump offset,
// shows and hashes (choice-pipeline.js); the engine (bridge.js) gives every
// line, check and figure, and the report (report.js) and its paper
// (paper.js) lay out what it gives, in words from the reader's language's
// catalog (l10n.js).

import catalogs from 'dumpscan-catalogs';
import { bridgeTo, startEngine } from './bridge.js';
import { choicePipeline } from './choice-pipeline.js';
import { choosing } from './choosing.js';
import { detailsOver } from './details.js';
import { localization } from './l10n.js';
import { paperOver } from './paper.js';
import { reportView } from './report.js';

const $ = (id) => document.getElementById(id);

// Where the reader's choice of language is kept, if the browser keeps it
// for a page (some refuse a page opened from a file, or a private window).
function storage() {
  try {
    return window.localStorage;
  } catch (error) {
    return null;
  }
}

// The language menu: each language named in itself (and marked as being in
// it, for a screen reader), the one in use chosen.
function languageMenu(l10n) {
  const menu = $('language');
  for (const { tag, name } of l10n.languages()) {
    const option = document.createElement('option');
    option.value = tag;
    option.lang = tag;
    option.textContent = name;
    menu.append(option);
  }
  menu.value = l10n.current().tag;
  menu.addEventListener('change', () => l10n.choose(menu.value));
  l10n.onChange(() => { menu.value = l10n.current().tag; });
}

async function start() {
  const l10n = localization(catalogs, storage());
  l10n.use(l10n.preferred());
  languageMenu(l10n);
  let engine;
  try {
    engine = await startEngine();
  } catch (error) {
    l10n.say($('summary'), 'summary-no-engine');
    return;
  }
  const bridge = bridgeTo(engine);
  const details = detailsOver(bridge, l10n);
  const view = reportView(bridge, details, l10n, $);
  choosing(bridge, choicePipeline(bridge, view), view, $);
  paperOver(bridge, details, view, l10n, $);

  $('choose-folder').disabled = $('choose-files').disabled = false;
  l10n.say($('summary'), 'summary-none-chosen');
}

start();
