// Makes the one-file page: the page's scripts (ES modules, from page.js
// on) bundled by esbuild into one script, with the engine's module and its
// WebAssembly (embedded by the bundler) and the SHA-256 library under its
// licence; that script and the style put inline into the page template
// with the release version, and a Content-Security-Policy that allows
// exactly that style and that script by their SHA-256 hashes. Nothing in
// the page is fetched: it works from file:// as from a server.
//   node make-page.mjs --esbuild DIR --template page.html --version 1.2.3
//        --style page.css --entry page.js --engine engine.js --engine-wasm engine.wasm
//        --modules NODE_MODULES --catalogs l10n --licence "hash-wasm 4.13.0=LICENSE"
//        --output dumpscan.html
// Every --licence (NAME=FILE) is a licence whose notice the page must carry
// (a library bundled into it); each goes into a comment at the script's top.
// Every catalog (--catalogs DIR/*.ftl, one a language, named by its tag)
// goes into the script as text, the module 'dumpscan-catalogs' giving them
// as { tag: { name, direction, text } } (the language's name in itself and
// its direction, read here with the Fluent library so that the page reads
// only the catalog it uses): a new language is a new file there and
// nothing else.
// The same inputs give the same bytes.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

function options(argv) {
  const given = { licence: [] };
  for (let k = 0; k < argv.length; k += 2) {
    const key = argv[k].replace(/^--/, '');
    if (k + 1 >= argv.length) throw new Error(`make-page: ${argv[k]} has no value`);
    if (Array.isArray(given[key])) given[key].push(argv[k + 1]);
    else given[key] = argv[k + 1];
  }
  for (const key of ['esbuild', 'template', 'version', 'style', 'entry', 'engine', 'engine-wasm',
                     'modules', 'catalogs', 'output']) {
    if (!given[key]) throw new Error(`make-page: --${key} is not given`);
  }
  return given;
}

// The module 'dumpscan-catalogs': every catalog in `dir`, in the order of
// their tags, read with the Fluent library in `modules`.
async function catalogsFrom(dir, modules) {
  const { FluentBundle, FluentResource } =
    await import(pathToFileURL(resolve(modules, '@fluent', 'bundle', 'esm', 'index.js')).href);
  const files = readdirSync(dir).filter((name) => name.endsWith('.ftl')).sort();
  if (!files.includes('en.ftl')) throw new Error(`make-page: ${dir} has no en.ftl`);
  const catalogs = {};
  for (const file of files) {
    const tag = basename(file, '.ftl');
    const text = readFileSync(join(dir, file), 'utf8');
    const bundle = new FluentBundle(tag, { useIsolating: false });
    const errors = bundle.addResource(new FluentResource(text));
    const said = (id) => {
      const message = bundle.getMessage(id);
      return message && message.value ? bundle.formatPattern(message.value) : null;
    };
    const name = said('language-name');
    const direction = said('language-direction');
    if (errors.length > 0 || !name || !['ltr', 'rtl'].includes(direction)) {
      throw new Error(`make-page: ${file} cannot be read, or lacks its name or direction`);
    }
    // The page needs no comment: those are for translators, in the source
    // (a line that starts with # is a comment in Fluent; a message's own
    // lines are indented).
    catalogs[tag] = { name, direction, text: text.replace(/^#.*\n/gm, '') };
  }
  return {
    name: 'dumpscan-catalogs',
    setup(build) {
      build.onResolve({ filter: /^dumpscan-catalogs$/ }, () => ({ path: 'catalogs', namespace: 'dumpscan-catalogs' }));
      build.onLoad({ filter: /.*/, namespace: 'dumpscan-catalogs' },
                   () => ({ contents: `export default ${JSON.stringify(catalogs)};`, loader: 'js' }));
    },
  };
}

// The workbook library zips with fflate's zip(), which deflates each large
// file in a Web Worker started from a blob: address. The page's policy
// starts no worker (a script runs only by its hash), and the workbook of
// 10,000 dumps is written in a fraction of a second on the page's own
// thread: that one import of the library's is given fflate's zipSync, in
// zip()'s shape, instead, at deflate's fastest level (a third of the time
// of its default, for a file a quarter larger: about 0.5 MB at 10,000
// dumps).
// Two of the library's modules that put text into XML are given the page's
// (workbook-xml-text.js, which says why). used() tells whether all three
// were found: a library that no longer has them would zip in a worker,
// change names or slow down again, so the build stops instead.
function workbookLibraryFixes(modules, pageDir) {
  const found = new Set();
  const library = /write-excel-file[\\/]modules[\\/]/;
  const plugin = {
    name: 'dumpscan-workbook-library-fixes',
    setup(build) {
      build.onResolve({ filter: /[\\/](removeInvalidXmlCharacters|escapeXmlSpecialCharacters)\.js$/ },
                      (args) => {
        if (!library.test(args.importer)) return undefined;
        const name = basename(args.path, '.js');
        found.add(name);
        return { path: name, namespace: 'dumpscan-xml-text' };
      });
      build.onLoad({ filter: /.*/, namespace: 'dumpscan-xml-text' }, (args) => ({
        resolveDir: pageDir,
        contents: `export { ${args.path} as default } from './workbook-xml-text.js';`,
        loader: 'js' }));
      build.onResolve({ filter: /^fflate$/ }, (args) => (
        /write-excel-file[\\/]modules[\\/]zip[\\/]zipToArrayBuffer\.js$/.test(args.importer)
          ? { path: 'zip', namespace: 'dumpscan-zip' } : undefined));
      build.onLoad({ filter: /.*/, namespace: 'dumpscan-zip' }, () => (found.add('zip'), {
        resolveDir: resolve(modules),
        contents: `import { zipSync } from 'fflate';
export function zip(files, done) {
  let archive;
  try { archive = zipSync(files, { level: 1 }); } catch (error) { done(error, null); return; }
  done(null, archive);
}`,
        loader: 'js' }));
    },
  };
  return { plugin, used: () => found.size === 3 };
}

const sha256Base64 = (text) => createHash('sha256').update(text, 'utf8').digest('base64');

async function main() {
  const given = options(process.argv.slice(2));
  const esbuild = await import(pathToFileURL(resolve(given.esbuild, 'lib', 'main.js')).href);

  // The licences first, each in a comment of its own: a library's licence
  // asks for its notice in every copy, and the page is one.
  let banner = '';
  for (const entry of given.licence) {
    const at = entry.indexOf('=');
    const name = entry.slice(0, at);
    // Blank lines before and after go; a first line's indent stays, so that
    // every line reads as in the licence's own file.
    // A licence written with CR LF line ends is read with LF ones: the page
    // carries the same lines.
    const text = readFileSync(entry.slice(at + 1), 'utf8').replace(/\r\n?/g, '\n')
      .replace(/^\s*\n/, '').trimEnd();
    if (text.includes('*/')) throw new Error(`make-page: ${name}'s licence would end its comment early`);
    banner += `/* ${name} is bundled below, under this licence:\n\n${text}\n*/\n`;
  }

  const fixes = workbookLibraryFixes(given.modules, dirname(resolve(given.entry)));
  const built = await esbuild.build({
    entryPoints: [given.entry],
    bundle: true,
    write: false,
    format: 'iife',
    // The engines the page is tested in, and as far back as its code goes.
    target: ['es2020'],
    charset: 'utf8',
    legalComments: 'none',
    banner: { js: banner.trimEnd() },
    // The engine's module is emscripten's, in the build tree; its
    // WebAssembly goes in as bytes (a Uint8Array), embedded by the bundler.
    alias: { 'dumpscan-engine': resolve(given.engine),
             'dumpscan-engine-wasm': resolve(given['engine-wasm']) },
    loader: { '.wasm': 'binary' },
    nodePaths: [resolve(given.modules)],
    plugins: [await catalogsFrom(resolve(given.catalogs), given.modules), fixes.plugin],
    logLevel: 'warning',
  });
  if (built.warnings.length > 0) throw new Error('make-page: the bundler warned (see above)');
  if (!fixes.used()) {
    throw new Error('make-page: the workbook library no longer zips through fflate\'s zip(), or ' +
                    'no longer puts text into XML with removeInvalidXmlCharacters.js and ' +
                    'escapeXmlSpecialCharacters.js');
  }
  const script = `\n${built.outputFiles[0].text}`;
  const style = readFileSync(given.style, 'utf8');
  let page = readFileSync(given.template, 'utf8');

  // Inline text must not end its own element early.
  if (/<\/script/i.test(script) || /<\/style/i.test(style)) {
    throw new Error('make-page: the script or style holds its own end tag');
  }
  // Nor hold what a browser changes as it reads the page (a CR, or CR LF,
  // becomes LF; NUL becomes U+FFFD): the text run would not be the text
  // hashed, and the policy would refuse it.
  if (/[\r\0]/.test(script) || /[\r\0]/.test(style)) {
    throw new Error('make-page: the script or style holds a CR or NUL, which the browser would change');
  }
  for (const token of ['VERSION', 'SCRIPT_HASH', 'STYLE_HASH', 'STYLE', 'SCRIPT']) {
    if (!page.includes(`@${token}@`)) throw new Error(`make-page: the template has no @${token}@`);
  }
  // The version first, in the template alone: the style and the script stay
  // the bytes their hashes were taken of.
  const fill = (token, text) => { page = page.split(`@${token}@`).join(text); };
  fill('VERSION', given.version);
  fill('SCRIPT_HASH', `sha256-${sha256Base64(script)}`);
  fill('STYLE_HASH', `sha256-${sha256Base64(style)}`);
  fill('STYLE', style);
  fill('SCRIPT', script);
  writeFileSync(given.output, page);
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
