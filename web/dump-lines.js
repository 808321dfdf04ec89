// A dump's report lines as the report's rows and the paper show them: the
// engine's block of lines, each with its verdict, drawn as text (a line
// with a verdict in an element of its own, so a failed check stands out
// without colour), and an open dump's damaged record bytes marked in its
// record block's line. The text is the engine's, unchanged: what is
// selected and copied from the page is the report's own text.

/// The lines of a dump's `block` (the engine's, from `bridge.describe`)
/// from line `from` on, appended to `parent`: a line with no verdict as
/// plain text, one with a verdict in a span of its own ('ok' or 'failed'),
/// each line ended with a line break but the last. Gives the record
/// block's line (the first with a verdict), where an open dump's damaged
/// bytes are marked; null when no line has a verdict.
export function drawLines(parent, block, from) {
  let plain = '';
  let recordLine = null;
  for (let k = from; k < block.length; ++k) {
    const line = block[k];
    if (line.verdict === 0) {
      plain += `${line.text}\n`;
      continue;
    }
    if (plain) parent.append(plain);
    const span = document.createElement('span');
    span.className = line.verdict === 2 ? 'failed' : 'ok';
    span.textContent = line.text;
    parent.append(span);
    if (!recordLine) recordLine = span;  // the record block's line comes first
    plain = '\n';
  }
  if (plain) parent.append(plain);
  return recordLine;
}

/// The damaged records' bytes (`marks`, as the details give them: {
/// offset, length, title }) marked in the record block's line `line` (as
/// drawLines gives it); its text stays as it is.
export function markRecords(line, marks) {
  if (!line || marks.length === 0) return;
  const text = line.textContent;
  const parts = [];
  let at = 0;
  for (const { offset, length, title } of marks) {
    parts.push(text.slice(at, offset));
    const mark = document.createElement('mark');
    mark.className = 'damaged';
    mark.title = title;
    mark.textContent = text.slice(offset, offset + length);
    parts.push(mark);
    at = offset + length;
  }
  parts.push(text.slice(at));
  line.replaceChildren(...parts);
}
