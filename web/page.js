// The page's start: the engine is started, then each part is made with
// what it needs. The page picks files (choosing.js), which the choice's
// pipeline reads at the dump offset, shows and hashes (choice-pipeline.js);
// the engine (bridge.js) gives every line, check and figure, and the report
// (report.js) and its paper (paper.js) lay out what it gives.

import { bridgeTo, startEngine } from './bridge.js';
import { choicePipeline } from './choice-pipeline.js';
import { choosing } from './choosing.js';
import { detailsOver } from './details.js';
import { paperOver } from './paper.js';
import { reportView } from './report.js';

const $ = (id) => document.getElementById(id);

async function start() {
  let engine;
  try {
    engine = await startEngine();
  } catch (error) {
    $('summary').textContent = 'This browser could not start the page’s WebAssembly engine.';
    return;
  }
  const bridge = bridgeTo(engine);
  const details = detailsOver(bridge);
  const view = reportView(bridge, details, $);
  choosing(bridge, choicePipeline(bridge, view), view, $);
  paperOver(bridge, details, view, $);

  $('choose-folder').disabled = $('choose-files').disabled = false;
  $('summary').textContent = 'No dumps chosen yet.';
}

start();
