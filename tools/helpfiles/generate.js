#!/usr/bin/env node
'use strict';
// Writes the browser-support warnings files, the info pages and the compatibility pages below
// data/Help_Files, and the CSS value syntaxes the value checker reads (data/Syntax). Run with --check to
// regenerate into a temporary folder and compare with the committed files instead of writing them. See README.md.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

function usage(message) {
  if (message) console.error(message);
  console.error('usage: node generate.js [--check] [--data <Help_Files folder>]');
  process.exit(2);
}

// The data packages come from package-lock.json; without them nothing can be generated.
for (const pkg of ['@mdn/browser-compat-data', 'mdn-data/package.json']) {
  try {
    require.resolve(pkg);
  } catch (e) {
    console.error('The data package ' + pkg.replace(/\/package\.json$/, '') + ' is not installed: run "npm ci" in '
      + __dirname + ' first.');
    process.exit(2);
  }
}

const vocab = require('./vocabulary');
const support = require('./support');
const texts = require('./texts');
const css2Values = require('./css2values');
const syntaxData = require('./syntaxdata');
const mdnProperties = require('mdn-data/css/properties.json');
const mdnL10n = require('mdn-data/l10n/css.json');
const mdnVersion = require('mdn-data/package.json').version;

// The Help_Files folder: given with --data, else data/Help_Files of the repository that holds this script
// (or, run from a copy elsewhere, of the repository of the current folder).
function helpFilesFolder(args) {
  const at = args.findIndex(a => a === '--data' || a.startsWith('--data='));
  if (at >= 0) {
    const given = args[at].startsWith('--data=') ? args[at].slice('--data='.length) : args[at + 1];
    if (!given) usage('--data needs a folder');
    return path.resolve(given);
  }
  const looksRight = root => fs.existsSync(path.join(root, 'data', 'Help_Files'))
    && fs.existsSync(path.join(root, 'tools', 'helpfiles'));
  for (const start of [__dirname, process.cwd()]) {
    for (let dir = path.resolve(start); ; dir = path.dirname(dir)) {
      if (looksRight(dir)) return path.join(dir, 'data', 'Help_Files');
      if (path.dirname(dir) === dir) break;
    }
  }
  try {
    const root = execFileSync('git', ['rev-parse', '--show-toplevel'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
    if (root) return path.join(root, 'data', 'Help_Files');
  } catch (e) {
    // not in a repository: fall through
  }
  usage('Cannot find data/Help_Files: run this in the repository or give the folder with --data.');
  return '';
}

const HELP_FILES = helpFilesFolder(process.argv.slice(2));
// The value syntaxes go beside Help_Files, into the program's data folder.
const SYNTAX_FILE = path.join(path.dirname(HELP_FILES), syntaxData.SYNTAX_FILE);
const INFO = 'Info';
const COMPAT = 'Compatability';
const WARNINGS = 'Compatability/Warnings';

const TITLES = vocab.featureTitles();
const LEVELS = support.allLevels(TITLES);

const LEVEL_LABELS = ['Supported', 'Partly: gaps or bugs', 'Partly: incomplete', 'Not supported'];
const SPEC_LABELS = ['Defined', '', '', 'Not defined'];
const SPEC_TARGETS = ['CSS1', 'CSS2', 'CSS3 Mobile Profile'];
function labelOf(target, level) {
  return SPEC_TARGETS.includes(target) ? SPEC_LABELS[level] : LEVEL_LABELS[level];
}
const LEVEL_SIGNS = ['\u2714', '!', '!', '\u2718'];

// ---- Warnings files ---------------------------------------------------------------------------

// Entries are ordered so that each title's own entry is the first one that begins with the title, both
// when case matters and when it does not: a shorter title comes before every longer one it begins
// (font-size before font-size-adjust, content before Contents).
function orderedTitles() {
  return [...TITLES].sort((a, b) => a.length - b.length || (a.toLowerCase() < b.toLowerCase() ? -1 : a.toLowerCase() > b.toLowerCase() ? 1 : 0));
}

function warningsFile(target) {
  // Plain ASCII, one line, no line break at the end: the last two characters of each entry are its level.
  return orderedTitles().map(title => title + ' ' + LEVELS[target][title].level).join('/ ');
}

// ---- HTML helpers -----------------------------------------------------------------------------

function esc(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function page({ title, sizeSheet, body }) {
  return '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>' + esc(title) + '</title>\n'
    + '<link rel="stylesheet" href="../help_pages.css">\n'
    + '<link rel="stylesheet" href="' + sizeSheet + '">\n</head>\n<body>\n' + body + '</body>\n</html>\n';
}

function macroText(s) {
  return s.replace(/\{\{\s*\w+\(\s*"([^"]*)"(?:\s*,\s*"([^"]*)")?[^)]*\)\s*\}\}/g, (m, a, b) => '<code>' + esc(b || a) + '</code>')
    .replace(/\{\{[^}]*\}\}/g, '');
}
function l10n(key) {
  const entry = mdnL10n[key];
  if (entry && entry['en-US']) return macroText(entry['en-US']);
  return esc(key);
}

// ---- Facts about each property ------------------------------------------------------------------

const MEDIA_NAMES = { visual: 'visual', paged: 'paged', interactive: 'interactive', aural: 'aural', all: 'all', continuous: 'continuous' };

// Properties without an entry in mdn-data: facts from the CSS2 recommendation (values in css2values.js).
const CSS2_FACTS = {
  'marks': { initial: 'none', appliesto: 'the page context (@page rules)', inherited: 'no', media: 'visual, paged' },
  'size': { initial: 'auto', appliesto: 'the page context (@page rules)', inherited: 'no', media: 'visual, paged' },
  'marker-offset': { initial: 'auto', appliesto: 'elements with display: marker', inherited: 'no', media: 'visual' },
};

// Initial values that current CSS words in terms the CSS2 reader does not know.
const INITIAL_WORDS = {
  canvastext: 'depends on the browser (usually black)',
  currentcolor: 'the element\'s <code>color</code>',
};

function propertyFacts(name) {
  if (CSS2_FACTS[name]) return CSS2_FACTS[name];
  const source = name === vocab.FONT_SHORTHAND_TITLE ? 'font' : name === 'text-direction' ? 'direction' : name;
  const p = mdnProperties[source];
  if (!p) throw new Error('no property facts for ' + name);
  const list = x => (Array.isArray(x) ? x : [x]);
  const initial = INITIAL_WORDS[p.initial] ? INITIAL_WORDS[p.initial] : Array.isArray(p.initial)
    ? 'the initial values of ' + p.initial.map(n => '<code>' + esc(n) + '</code>').join(', ')
    : (mdnL10n[p.initial] ? l10n(p.initial) : '<code>' + esc(p.initial) + '</code>');
  const appliesto = l10n(p.appliesto);
  const inherited = p.inherited ? 'yes' : 'no';
  const percentages = Array.isArray(p.percentages)
    ? 'as for ' + p.percentages.map(n => '<code>' + esc(n) + '</code>').join(', ')
    : l10n(p.percentages);
  const media = list(p.media).map(m => MEDIA_NAMES[m] || m).join(', ');
  return { syntax: esc(p.syntax), initial, appliesto, inherited, percentages, media };
}

function definedIn(title) {
  const levels = [];
  if (LEVELS['CSS1'][title].level === 0) levels.push('CSS1');
  if (LEVELS['CSS2'][title].level === 0) levels.push('CSS2');
  if (LEVELS['CSS3 Mobile Profile'][title].level === 0) levels.push('CSS Mobile Profile');
  return levels.length ? levels.join(', ') : 'none of CSS1, CSS2 and the CSS Mobile Profile';
}

function factsTable(name) {
  const f = propertyFacts(name);
  if (!css2Values[name]) throw new Error('no CSS2 values for ' + name);
  const rows = [['Values in CSS2', '<code>' + esc(css2Values[name]) + '</code>']];
  if (!CSS2_FACTS[name] && f.syntax !== esc(css2Values[name])) {
    rows.push(['In current CSS', '<code>' + f.syntax + '</code><br><span class="hint">later levels of CSS allow more; the compatibility page says what each browser supports</span>']);
  }
  rows.push(
    ['Initial value', f.initial],
    ['Applies to', f.appliesto],
    ['Inherited', f.inherited],
  );
  if (f.percentages && f.percentages !== 'no') rows.push(['Percentages', f.percentages]);
  rows.push(['Media', f.media]);
  rows.push(['Defined in', definedIn(name)]);
  return '<table class="facts">\n' + rows.map(([k, v]) => '<tr><th>' + k + '</th><td>' + v + '</td></tr>\n').join('') + '</table>\n';
}

function example(code) {
  return '<h2>Example</h2>\n<pre class="example">' + esc(code) + '</pre>\n';
}

function paragraphs(text) {
  return text.split(/\n\n+/).map(p => '<p>' + p + '</p>\n').join('');
}

// ---- Info pages --------------------------------------------------------------------------------

const FOOTER_INFO = '<p class="source">Every property also takes the value <code>inherit</code>. Current CSS values, initial values, applicability and inheritance: MDN mdn-data ' + mdnVersion
  + ' (CC0), as current CSS states them. Which CSS level defines a feature: the CSS1 and CSS2 recommendations and the CSS Mobile Profile.</p>\n';

function propertySection(name, level) {
  const t = texts.properties[name];
  if (!t) throw new Error('no text for property ' + name);
  const h = level === 1 ? 'h1' : 'h2';
  return '<' + h + ' id="' + esc(name) + '"><code>' + esc(name) + '</code></' + h + '>\n' + paragraphs(t.about)
    + factsTable(name) + (level === 1 ? example(t.example) : '<pre class="example">' + esc(t.example) + '</pre>\n');
}

function infoPageOfProperty(name, pageName) {
  const body = propertySection(name, 1)
    + '<p class="links"><a href="../' + COMPAT + '/' + esc(pageName) + '">Browser support</a> | <a href="index.html">All features</a></p>\n' + FOOTER_INFO;
  return page({ title: name === vocab.FONT_SHORTHAND_TITLE ? 'font' : name, sizeSheet: 'feature_info.css', body });
}

function groupInfoPage(group, pageName) {
  const g = texts.groups[group];
  let body = '<h1>' + esc(g.title) + '</h1>\n' + paragraphs(g.about) + example(g.example);
  body += '<p class="contents">' + g.members.map(n => '<a href="#' + esc(n) + '"><code>' + esc(n) + '</code></a>').join(' ') + '</p>\n';
  for (const name of g.members) body += propertySection(name, 2);
  body += '<p class="links"><a href="../' + COMPAT + '/' + esc(pageName) + '">Browser support</a> | <a href="index.html">All features</a></p>\n' + FOOTER_INFO;
  return page({ title: g.title, sizeSheet: 'feature_info.css', body });
}

// How the editor sorts a selector into its kind (the support watcher and these pages follow it): the
// tests in the order the editor makes them; the first that holds decides. Each with examples of its kind.
const SELECTOR_SORTING = [
  ['Group Selector', 'it holds a comma', ['h1, h2', 'a:hover, a:focus']],
  ['Child Selector', 'it holds a <code>&gt;</code>', ['ul > li', '#nav > a:hover']],
  ['Adjacent Sibling Selector', 'it holds a <code>+</code>', ['h1 + p', 'h2 + p.note']],
  ['Descendant Selector', 'a blank separates two of its parts (outside square brackets)', ['div p', '#nav a:hover', 'ul li:first-child']],
  ['Link Selector', 'it holds <code>:link</code> or <code>:visited</code>, or it holds <code>:hover</code>, <code>:active</code> or <code>:focus</code> on the element <code>a</code>', ['a:link', 'a:visited', 'a:hover', 'a.x:hover', 'a#home:active']],
  ['Dynamic Selector', 'it holds <code>:hover</code>, <code>:active</code> or <code>:focus</code> on any other element', ['li:hover', 'input:focus', '.menu:hover', 'p:active', 'article:hover']],
  ['Language Selector', 'it holds <code>:lang</code>', ['q:lang(de)', ':lang(fr)']],
  ['Typographical Selector', 'it holds <code>:first-line</code> or <code>:first-letter</code>', ['p:first-line', 'p.intro:first-letter']],
  ['Generated Content Selector', 'it holds <code>:before</code> or <code>:after</code>', ['p.note:before', 'blockquote:after']],
  ['First Child Selector', 'it holds <code>:first-child</code>', ['li:first-child', 'p.lead:first-child']],
  ['Attribute Selector', 'it holds a <code>[</code>', ['input[type="text"]', 'abbr[title]']],
  ['Class Selector', 'it holds a <code>.</code>', ['.note', 'p.intro']],
  ['ID Selector', 'it holds a <code>#</code>', ['#header', 'div#menu']],
  ['Type Selector', 'none of the other tests holds', ['p', 'h1', '*']],
];

function selectorSorting(title) {
  const index = SELECTOR_SORTING.findIndex(([kind]) => kind === title);
  if (index < 0) return '';
  const [, rule, examples] = SELECTOR_SORTING[index];
  const code = x => '<code>' + esc(x) + '</code>';
  const article = /^[AEIOU]/.test(title) ? 'an ' : 'a ';
  const when = index === 0 || index === SELECTOR_SORTING.length - 1 ? rule : 'none of the earlier tests holds and ' + rule;
  let html = '<h2>What this editor counts as ' + article + esc(title) + '</h2>\n'
    + '<p>A selector is ' + article + esc(title) + ' when ' + when + '. Examples: ' + examples.map(code).join(', ') + '.</p>\n';
  html += '<p>The editor gives every selector one kind, which the support watcher shows. It tests the selector\'s text in this order, and the first test that holds decides, so <code>a.x:hover</code> is a link selector and <code>#nav a:hover</code> a descendant selector:</p>\n<ol class="sorting">\n';
  for (const [kind, r, ex] of SELECTOR_SORTING) {
    html += '<li>' + (kind === title ? '<strong>' + esc(kind) + '</strong>' : esc(kind)) + ': ' + r + ' (' + code(ex[0]) + ')</li>\n';
  }
  return html + '</ol>\n';
}

function infoPageOfSelector(title, pageName) {
  const t = texts.selectors[title];
  if (!t) throw new Error('no text for selector ' + title);
  const body = '<h1>' + esc(title) + '</h1>\n' + paragraphs(t.about)
    + '<table class="facts">\n<tr><th>Form</th><td><code>' + esc(t.form) + '</code></td></tr>\n'
    + '<tr><th>Defined in</th><td>' + definedIn(title) + '</td></tr>\n</table>\n'
    + example(t.example)
    + selectorSorting(title)
    + '<p class="links"><a href="../' + COMPAT + '/' + esc(pageName) + '">Browser support</a> | <a href="index.html">All features</a></p>\n';
  return page({ title, sizeSheet: 'feature_info.css', body });
}

// ---- Compatibility pages -------------------------------------------------------------------------

function levelCell(target, level) {
  return '<td class="level l' + level + '"><span class="sign">' + LEVEL_SIGNS[level] + '</span> ' + labelOf(target, level) + '</td>';
}

function detailsOf(r) {
  const parts = r.reasons.filter(Boolean).map(esc);
  // Notes come from the compatibility data as HTML (code elements only, links removed).
  const notes = r.notes.map(n => '<li>' + n + '</li>').join('');
  return parts.join(' ') + (notes ? '<ul class="notes">' + notes + '</ul>' : '');
}

function supportTable(title) {
  let html = '<table class="support">\n<tr><th>Target</th><th>Support</th><th>Details</th></tr>\n';
  for (const t of vocab.TARGETS) {
    const r = LEVELS[t.name][title];
    html += '<tr><th class="target">' + esc(t.name) + '</th>' + levelCell(t.name, r.level) + '<td>' + detailsOf(r) + '</td></tr>\n';
  }
  return html + '</table>\n';
}

const LEGEND = '<p class="legend"><span class="l0">' + LEVEL_SIGNS[0] + ' supported</span> '
  + '<span class="l1">' + LEVEL_SIGNS[1] + ' partly: an important value missing, or known bugs</span> '
  + '<span class="l2">' + LEVEL_SIGNS[2] + ' partly: incomplete, or only with a vendor prefix</span> '
  + '<span class="l3">' + LEVEL_SIGNS[3] + ' not supported</span></p>\n'
  + '<p class="legend">For CSS1, CSS2 and the CSS3 Mobile Profile the level says whether that CSS level defines the feature.</p>\n';

const FOOTER_COMPAT = '<p class="source">Browser support: MDN browser-compat-data ' + support.bcdVersion
  + ' (CC0); Netscape Navigator 4 and the CSS levels from our own tables. See <a href="index.html">the overview</a> for how versions are matched.</p>\n';

function compatPageOfFeature(title, pageName) {
  const shown = title === vocab.FONT_SHORTHAND_TITLE ? 'font' : title;
  let body = '<h1>' + (support.isSelectorTitle(title) ? esc(shown) : '<code>' + esc(shown) + '</code>') + ': browser support</h1>\n' + LEGEND + supportTable(title);
  if (title === 'text-direction') {
    body += '<h2>Support of <code>direction</code></h2>\n<p>Browsers set the writing direction with the CSS property <code>direction</code>. A style sheet that has to work in a browser needs <code>direction</code> in place of <code>text-direction</code>:</p>\n'
      + '<table class="support">\n<tr><th>Target</th><th>Support</th><th>Details</th></tr>\n';
    for (const t of vocab.TARGETS) {
      const r = support.referenceLevel(title, t.name);
      if (r) body += '<tr><th class="target">' + esc(t.name) + '</th>' + levelCell(t.name, r.level) + '<td>' + detailsOf(r) + '</td></tr>\n';
    }
    body += '</table>\n';
  }
  body += '<p class="links"><a href="../' + INFO + '/' + esc(pageName) + '">About this feature</a> | <a href="index.html">All features</a></p>\n' + FOOTER_COMPAT;
  return page({ title: shown + ': browser support', sizeSheet: 'browser_info.css', body });
}

function matrix(titles, linkOf) {
  let html = '<table class="matrix">\n<tr><th>Feature</th>' + vocab.TARGETS.map(t => '<th title="' + esc(t.name) + '">' + esc(t.short) + '</th>').join('') + '</tr>\n';
  for (const title of titles) {
    const label = title === vocab.FONT_SHORTHAND_TITLE ? 'font' : title;
    const link = linkOf(title);
    html += '<tr><th class="feature">' + (link ? '<a href="' + esc(link) + '">' + esc(label) + '</a>' : esc(label)) + '</th>'
      + vocab.TARGETS.map(t => {
        const l = LEVELS[t.name][title].level;
        return '<td class="l' + l + '" title="' + esc(t.name) + ': ' + labelOf(t.name, l) + '">' + LEVEL_SIGNS[l] + '</td>';
      }).join('') + '</tr>\n';
  }
  return html + '</table>\n';
}

function groupCompatPage(group, pageName) {
  const g = texts.groups[group];
  let body = '<h1>' + esc(g.title) + ': browser support</h1>\n' + LEGEND + matrix(g.members, n => '#' + n);
  for (const name of g.members) body += '<h2 id="' + esc(name) + '"><code>' + esc(name) + '</code></h2>\n' + supportTable(name);
  body += '<p class="links"><a href="../' + INFO + '/' + esc(pageName) + '">About these properties</a> | <a href="index.html">All features</a></p>\n' + FOOTER_COMPAT;
  return page({ title: g.title + ': browser support', sizeSheet: 'browser_info.css', body });
}

// ---- Index pages ---------------------------------------------------------------------------------

function pageOfTitle(title) {
  if (title === vocab.FONT_SHORTHAND_TITLE) return vocab.pageNameOfCode(vocab.FONT_SHORTHAND_CODE);
  const sel = vocab.SELECTOR_KINDS.find(([, t]) => t === title);
  if (sel) return sel[2];
  const prop = vocab.PROPERTY_CODES.find(([, n]) => n === title);
  return vocab.pageNameOfCode(prop[0]);
}

function propertyTitles() {
  return TITLES.filter(t => !support.isSelectorTitle(t));
}

function infoIndex() {
  let body = '<h1>CSS reference</h1>\n<p>Every selector kind, rule and property that the editor knows, with what it does, the values it takes and an example. The compatibility pages say which browsers support each of them.</p>\n';
  body += '<h2>Selectors, rules and comments</h2>\n<ul class="index">\n';
  for (const [, title, pageName] of vocab.SELECTOR_KINDS) body += '<li><a href="' + esc(pageName) + '">' + esc(title) + '</a></li>\n';
  body += '</ul>\n';
  for (const section of texts.indexSections) {
    body += '<h2>' + esc(section.title) + '</h2>\n<ul class="index">\n';
    for (const name of section.members) {
      const label = name === vocab.FONT_SHORTHAND_TITLE ? 'font' : name;
      body += '<li><a href="' + esc(pageOfTitle(name)) + (pageOfTitle(name) === 'border.html' || pageOfTitle(name) === 'outline.html' ? '#' + esc(name) : '') + '"><code>' + esc(label) + '</code></a></li>\n';
    }
    body += '</ul>\n';
  }
  body += '<p class="links"><a href="../' + COMPAT + '/index.html">Browser support of every feature</a></p>\n';
  return page({ title: 'CSS reference', sizeSheet: 'feature_info.css', body });
}

function compatIndex() {
  let body = '<h1>Browser support</h1>\n<p>How well each target browser supports each CSS feature, as the support watcher shows it. Choose a feature for the reasons and notes behind its levels.</p>\n' + LEGEND;
  body += '<h2>Targets</h2>\n<table class="targets">\n<tr><th>Target</th><th>Support watcher shows</th><th>Where its levels come from</th></tr>\n';
  for (const t of vocab.TARGETS) body += '<tr><th>' + esc(t.name) + '</th><td>' + esc(t.watcher || t.short) + '</td><td>' + esc(texts.targetSources[t.name]) + '</td></tr>\n';
  body += '</table>\n';
  const selectorTitles = vocab.SELECTOR_KINDS.map(([, t]) => t);
  body += '<h2>Selectors, rules and comments</h2>\n' + matrix(selectorTitles, pageOfTitle);
  for (const section of texts.indexSections) {
    body += '<h2>' + esc(section.title) + '</h2>\n' + matrix(section.members, t => {
      const p = pageOfTitle(t);
      return p + (p === 'border.html' || p === 'outline.html' ? '#' + t : '');
    });
  }
  body += '<p class="links"><a href="../' + INFO + '/index.html">What each feature does</a></p>\n' + FOOTER_COMPAT;
  return page({ title: 'Browser support', sizeSheet: 'browser_info.css', body });
}

// ---- Style sheets --------------------------------------------------------------------------------

// The zoom commands rewrite the value of the first declaration of these two sheets (font-size, a colon,
// one blank, the size, a semicolon), so nothing may come before it and the blank must stay.
function sizeSheet() {
  return 'body { font-size: 1em; }\n';
}

const LOOK_SHEET = `/* Look of the info and compatibility pages. Sizes are in em so that the text-size sheets scale them. */
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; color: #222; background: #fff; margin: 0.6em 0.8em; line-height: 1.4; }
h1 { font-size: 1.35em; margin: 0.2em 0 0.5em; color: #234; }
h2 { font-size: 1.1em; margin: 1.2em 0 0.4em; color: #234; border-bottom: 1px solid #ccd; }
code, pre { font-family: "DejaVu Sans Mono", "Courier New", monospace; font-size: 0.95em; }
pre.example { background: #f4f6f8; border: 1px solid #d8dde2; padding: 0.5em 0.7em; overflow: auto; }
table { border-collapse: collapse; margin: 0.4em 0 0.8em; }
th, td { border: 1px solid #d0d5da; padding: 0.25em 0.5em; text-align: left; vertical-align: top; }
th { background: #eef1f4; font-weight: bold; }
table.facts th { width: 8em; }
table.matrix td { text-align: center; padding: 0.15em 0.35em; }
table.matrix th.feature { font-weight: normal; white-space: nowrap; }
td.l0, .legend .l0 { color: #1a7f1a; }
td.l1, td.l2, .legend .l1, .legend .l2 { color: #c76b00; }
td.l3, .legend .l3 { color: #c01818; }
td.level { white-space: nowrap; }
.sign { font-weight: bold; }
.legend span { margin-right: 0.8em; white-space: nowrap; }
ul.notes { margin: 0.3em 0 0; padding-left: 1.2em; color: #444; }
ul.index { columns: 3 12em; }
p.links { margin-top: 1.2em; }
p.source { margin-top: 1.5em; font-size: 0.85em; color: #666; }
p.contents a { margin-right: 0.6em; }
.hint { font-size: 0.85em; color: #666; }
table.matrix th { font-size: 0.85em; }
`;

// ---- Writing -----------------------------------------------------------------------------------------

function allFiles() {
  const files = new Map();
  const put = (rel, text) => {
    if (files.has(rel)) throw new Error('written twice: ' + rel);
    files.set(rel, text);
  };
  for (const t of vocab.TARGETS) put(WARNINGS + '/' + t.name + '.qnw', warningsFile(t.name));
  put('help_pages.css', LOOK_SHEET);
  put(INFO + '/feature_info.css', sizeSheet());
  put(COMPAT + '/browser_info.css', sizeSheet());
  put(INFO + '/index.html', infoIndex());
  put(COMPAT + '/index.html', compatIndex());
  for (const [, title, pageName] of vocab.SELECTOR_KINDS) {
    put(INFO + '/' + pageName, infoPageOfSelector(title, pageName));
    put(COMPAT + '/' + pageName, compatPageOfFeature(title, pageName));
  }
  put(INFO + '/border.html', groupInfoPage('border', 'border.html'));
  put(COMPAT + '/border.html', groupCompatPage('border', 'border.html'));
  put(INFO + '/outline.html', groupInfoPage('outline', 'outline.html'));
  put(COMPAT + '/outline.html', groupCompatPage('outline', 'outline.html'));
  for (const title of propertyTitles()) {
    const pageName = pageOfTitle(title);
    if (pageName === 'border.html' || pageName === 'outline.html') continue;
    put(INFO + '/' + pageName, infoPageOfProperty(title, pageName));
    put(COMPAT + '/' + pageName, compatPageOfFeature(title, pageName));
  }
  for (const name of vocab.pageNames()) {
    if (!files.has(INFO + '/' + name) || !files.has(COMPAT + '/' + name)) throw new Error('page not written: ' + name);
  }
  return files;
}

// The files below the output folder that this generator owns (everything it writes, and any stale
// file in the folders it fills).
function ownedFiles(root) {
  const found = [];
  const walk = (rel) => {
    const dir = path.join(root, rel);
    if (!fs.existsSync(dir)) return;
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const r = rel ? rel + '/' + entry.name : entry.name;
      if (entry.isDirectory()) walk(r);
      else found.push(r);
    }
  };
  walk(INFO);
  walk(COMPAT);
  if (fs.existsSync(path.join(root, 'help_pages.css'))) found.push('help_pages.css');
  return found.sort();
}

function writeAll(root, files) {
  for (const stale of ownedFiles(root)) if (!files.has(stale)) fs.unlinkSync(path.join(root, stale));
  for (const [rel, text] of [...files.entries()].sort()) {
    const file = path.join(root, rel);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, text, rel.endsWith('.qnw') ? 'latin1' : 'utf8');
  }
}

function main() {
  const check = process.argv.includes('--check');
  if (check && !fs.existsSync(HELP_FILES)) usage('No such folder: ' + HELP_FILES);
  const files = allFiles();
  if (check) {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'helpfiles-'));
    try {
      writeAll(tmp, files);
      const want = ownedFiles(tmp);
      const have = ownedFiles(HELP_FILES);
      const problems = [];
      for (const rel of want) {
        const committed = path.join(HELP_FILES, rel);
        if (!fs.existsSync(committed)) problems.push('missing: ' + rel);
        else if (!fs.readFileSync(committed).equals(fs.readFileSync(path.join(tmp, rel)))) problems.push('differs: ' + rel);
      }
      for (const rel of have) if (!want.includes(rel)) problems.push('not generated: ' + rel);
      if (!fs.existsSync(SYNTAX_FILE)) problems.push('missing: ' + SYNTAX_FILE);
      else if (fs.readFileSync(SYNTAX_FILE, 'utf8') !== syntaxData.syntaxFile()) problems.push('differs: ' + SYNTAX_FILE);
      if (problems.length) {
        console.error(problems.join('\n'));
        console.error(problems.length + ' files differ from a fresh generation');
        process.exit(1);
      }
      console.log('up to date: ' + (want.length + 1) + ' files regenerate identically');
    } finally {
      fs.rmSync(tmp, { recursive: true, force: true });
    }
    return;
  }
  writeAll(HELP_FILES, files);
  fs.mkdirSync(path.dirname(SYNTAX_FILE), { recursive: true });
  fs.writeFileSync(SYNTAX_FILE, syntaxData.syntaxFile(), 'utf8');
  console.log('wrote ' + files.size + ' files below ' + HELP_FILES + ' and ' + SYNTAX_FILE);
}

main();
