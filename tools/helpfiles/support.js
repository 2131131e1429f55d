'use strict';
// Support levels per target and feature: browsers from MDN's browser-compat-data, Netscape 4 and the
// three CSS levels from the small tables below.
//
// Levels: 0 supported, 1 supported with known bugs in that version, 2 only partly (a partial
// implementation, or only under a vendor prefix or another name), 3 not supported.

const bcd = require('@mdn/browser-compat-data');
const { TARGETS, PROPERTY_CODES, SELECTOR_KINDS, FONT_SHORTHAND_TITLE } = require('./vocabulary');

const BROWSER_NAMES = { ie: 'Internet Explorer', opera: 'Opera', safari: 'Safari', firefox: 'Firefox' };

// How each browser target is read from the data. The Gecko targets use the data's earliest Firefox
// version, which stands for the Gecko engine of their time.
const BROWSER_TARGETS = {
  'Netscape 6': { browser: 'firefox', version: '1', gecko: true },
  'Netscape 7': { browser: 'firefox', version: '1', gecko: true },
  'Mozilla 1.0': { browser: 'firefox', version: '1', gecko: true },
  'Internet Explorer 4': { browser: 'ie', version: '4' },
  'Internet Explorer 5': { browser: 'ie', version: '5' },
  'Internet Explorer 5.5': { browser: 'ie', version: '5.5' },
  'Internet Explorer 6': { browser: 'ie', version: '6' },
  'Opera 3.5': { browser: 'opera', version: '3.5' },
  'Opera 5': { browser: 'opera', version: '5' },
  'Opera 7': { browser: 'opera', version: '7' },
  'Safari 1.2': { browser: 'safari', version: '1.2' },
};

// ---- Features: where their support data is -------------------------------------------------------

// Selector kinds: the data entries that make up the kind; the kind's level is theirs when they agree,
// otherwise "partly".
const SELECTOR_SOURCES = {
  '@import Rule': ['css.at-rules.import'],
  // Plain media types (@media print); media queries are newer and this program writes none: see mediaTypesLevel.
  '@media Rule': ['css.at-rules.media'],
  'Comments': [],
  'Type Selector': ['css.selectors.type'],
  'Link Selector': ['css.selectors.link', 'css.selectors.visited'],
  'Class Selector': ['css.selectors.class'],
  'ID Selector': ['css.selectors.id'],
  'Descendant Selector': ['css.selectors.descendant'],
  'Group Selector': ['css.selectors.list'],
  // This program counts :hover and :active on links (a elements) as link selectors, so the dynamic kind is
  // about the other elements: the element-specific records of the data.
  'Dynamic Selector': ['css.selectors.hover.all_elements', 'css.selectors.active.non_a_elements', 'css.selectors.focus'],
  'Language Selector': ['css.selectors.lang'],
  'Typographical Selector': ['css.selectors.first-line', 'css.selectors.first-letter'],
  'Generated Content Selector': ['css.selectors.before', 'css.selectors.after'],
  'First Child Selector': ['css.selectors.first-child'],
  'Child Selector': ['css.selectors.child'],
  'Adjacent Sibling Selector': ['css.selectors.next-sibling'],
  'Attribute Selector': ['css.selectors.attribute'],
  // At-rules, each from its own record; the steps of a @keyframes block come with the rule.
  '@font-face Rule': ['css.at-rules.font-face'],
  '@charset Rule': ['css.at-rules.charset'],
  '@namespace Rule': ['css.at-rules.namespace'],
  '@keyframes Rule': ['css.at-rules.keyframes'],
  'Keyframe Selector': ['css.at-rules.keyframes'],
  '@supports Rule': ['css.at-rules.supports'],
  '@layer Rule': ['css.at-rules.layer'],
  '@container Rule': ['css.at-rules.container'],
  '@property Rule': ['css.at-rules.property'],
  '@counter-style Rule': ['css.at-rules.counter-style'],
  '@font-feature-values Rule': ['css.at-rules.font-feature-values'],
  '@scope Rule': ['css.at-rules.scope'],
  '@starting-style Rule': ['css.at-rules.starting-style'],
  // Any other at-rule: one this program does not name has no record to read, and a browser skips an at-rule
  // it does not know (see UNKNOWN_AT_RULE).
  'At-Rule': null,
};
const UNKNOWN_AT_RULE = { level: 3, reasons: ['An at-rule this editor does not know: there is no record of it, and a browser skips every at-rule it does not know.'], notes: [] };

// Properties whose data lives under another name or not at all.
const PROPERTY_SOURCE_NAMES = {
  [FONT_SHORTHAND_TITLE]: 'css.properties.font',
  // This program writes the writing direction as "text-direction"; browsers know only "direction".
  // The compatibility page shows the support of "direction" for reference.
  'text-direction': null,
  'size': 'css.at-rules.page.size',
  'marks': null,
  'marker-offset': null,
};
const REFERENCE_SOURCE = { 'text-direction': 'css.properties.direction' };

// Values whose support is recorded reliably for old browser versions and that matter to a designer: a
// browser that lacks one of them supports the property only partly. (The data's other value entries
// mostly start at the versions that were tested recently, so they say little about old browsers.)
const KEY_VALUES = {
  'position': ['fixed'],
  'display': ['table', 'table-row', 'table-cell', 'inline-table'],
  'cursor': ['pointer'],
};

// ---- Tables written from the recommendations and from the known state of old browsers -------------

// Features that CSS level 1 defines (the rest came with CSS2).
const CSS1_FEATURES = new Set([
  '@import Rule', 'Comments', 'Type Selector', 'Link Selector', 'Class Selector', 'ID Selector',
  'Descendant Selector', 'Group Selector', 'Typographical Selector', FONT_SHORTHAND_TITLE,
  'font-size', 'font-weight', 'background-image', 'color', 'letter-spacing', 'word-spacing', 'text-indent',
  'vertical-align', 'line-height', 'text-align', 'font-family', 'font-style', 'text-decoration', 'background',
  'background-color', 'background-repeat', 'background-attachment', 'background-position', 'margin', 'margin-top',
  'margin-left', 'margin-bottom', 'margin-right', 'padding', 'padding-top', 'padding-left', 'padding-bottom',
  'padding-right', 'width', 'height', 'font-variant', 'text-transform', 'float', 'clear', 'border', 'border-color',
  'border-width', 'border-top', 'border-left', 'border-bottom', 'border-right', 'border-style', 'border-top-width',
  'border-left-width', 'border-bottom-width', 'border-right-width', 'display', 'list-style-type',
  'list-style-position', 'list-style-image', 'white-space',
]);
const CSS1_NOTES = {
  'Link Selector': 'CSS1 defines :link, :visited and :active for links; :hover and :focus came with CSS2.',
  'display': 'CSS1 defines block, inline, list-item and none; the table values came with CSS2.',
  'border-style': 'CSS1 lets user agents show every style except none as solid.',
  'white-space': 'CSS1 defines normal, pre and nowrap.',
};

// Features that the CSS2 recommendation (1998) does not define: only this program's own name for the
// writing direction, which CSS2 calls "direction".
// Of the at-rules, CSS2 defines @import, @media, @page, @charset and @font-face; the others came later.
const NOT_IN_CSS2 = new Set(['text-direction', '@namespace Rule', '@keyframes Rule', 'Keyframe Selector',
  '@supports Rule', '@layer Rule', '@container Rule', '@property Rule', '@counter-style Rule',
  '@font-feature-values Rule', '@scope Rule', '@starting-style Rule', 'At-Rule']);
const CSS2_NOTES = {
  'text-shadow': 'Defined in CSS2 (1998); CSS 2.1 dropped it and CSS3 took it up again.',
  'font-stretch': 'Defined in CSS2 (1998); CSS 2.1 dropped it and CSS3 Fonts took it up again.',
  'font-size-adjust': 'Defined in CSS2 (1998); CSS 2.1 dropped it and CSS3 Fonts took it up again.',
  'marker-offset': 'Defined in CSS2 (1998) with display: marker; CSS 2.1 dropped both.',
  'marks': 'Defined in CSS2 (1998) for @page rules; CSS 2.1 dropped it.',
  'size': 'Defined in CSS2 (1998) for @page rules; CSS 2.1 dropped it, CSS3 Paged Media took it up again.',
  'page': 'Defined in CSS2 (1998); CSS 2.1 dropped it, CSS3 Paged Media took it up again.',
  'text-direction': 'CSS2 names this property "direction"; "text-direction" is not a CSS property.',
  '@font-face Rule': 'Defined in CSS2 (1998); CSS 2.1 dropped it and CSS3 Fonts took it up again.',
};

// The CSS Mobile Profile 1.0 (2002): a subset of CSS2 for small devices (selectors as its test suite's
// implementation report lists them).
const MOBILE_PROFILE_FEATURES = new Set([
  '@import Rule', '@media Rule', 'Comments', 'Type Selector', 'Link Selector', 'Class Selector', 'ID Selector',
  'Descendant Selector', 'Group Selector', 'Child Selector', 'Dynamic Selector', FONT_SHORTHAND_TITLE,
  'background', 'background-attachment', 'background-color', 'background-image', 'background-position',
  'background-repeat', 'border', 'border-color', 'border-style', 'border-width', 'border-top', 'border-right',
  'border-bottom', 'border-left', 'border-top-color', 'border-right-color', 'border-bottom-color',
  'border-left-color', 'border-top-style', 'border-right-style', 'border-bottom-style', 'border-left-style',
  'border-top-width', 'border-right-width', 'border-bottom-width', 'border-left-width', 'clear', 'color', 'display',
  'float', 'font-family', 'font-size', 'font-style', 'font-variant', 'font-weight', 'height', 'list-style-image',
  'list-style-position', 'list-style-type', 'margin', 'margin-top', 'margin-right', 'margin-bottom', 'margin-left',
  'padding', 'padding-top', 'padding-right', 'padding-bottom', 'padding-left', 'text-align', 'text-decoration',
  'text-indent', 'text-transform', 'vertical-align', 'visibility', 'white-space', 'width',
]);
const MOBILE_PROFILE_NOTES = {
  'Link Selector': 'The profile asks for :link, :visited, :active and :focus.',
  'Dynamic Selector': 'The profile has :active and :focus, but not :hover.',
  'Type Selector': 'The profile also has the universal selector *.',
  'display': 'The profile asks for inline, block, list-item and none.',
};

// Netscape Navigator 4: its CSS1 support as it stood (CSS2 only for a few positioning properties).
// Anything not listed is not supported.
const NETSCAPE4 = {
  'Comments': [0],
  'Type Selector': [0],
  'Class Selector': [0],
  'ID Selector': [0],
  'Descendant Selector': [0],
  'Group Selector': [0],
  'Link Selector': [1, ':link and :visited work; :active and :hover are ignored.'],
  '@import Rule': [3, '@import is ignored (a common way to hide a style sheet from this browser).'],
  '@media Rule': [3, '@media blocks are ignored; the media attribute of a link element works for screen.'],
  [FONT_SHORTHAND_TITLE]: [1, 'The font shorthand works, but a missing part can make the whole declaration be ignored.'],
  'font-family': [0], 'font-style': [0], 'font-weight': [0], 'color': [0], 'text-transform': [0],
  'text-align': [0], 'list-style-type': [0],
  'font-size': [1, 'Percentages and em sizes are computed from the default size, not from the parent\'s size.'],
  'text-decoration': [1, 'blink and line-through work; overline is ignored.'],
  'text-indent': [1, 'Works on block elements only; percentages are ignored.'],
  'line-height': [1, 'Works, but wrong for lines with images or larger text.'],
  'background-color': [2, 'The colour fills only the area behind the text, not the whole box, unless a border is set.'],
  'background-image': [2, 'The image covers only the area behind the text, not the whole box, unless a border is set.'],
  'background-repeat': [1, 'Works with the limits of background-image.'],
  'background': [2, 'Colour and image only; attachment and position are ignored, and they fill only the area behind the text.'],
  'margin': [1, 'Works on block elements, with many bugs (margins add up wrongly, negative margins fail).'],
  'margin-top': [1, 'Works on block elements, with many bugs.'],
  'margin-left': [1, 'Works on block elements, with many bugs.'],
  'margin-bottom': [1, 'Works on block elements, with many bugs.'],
  'margin-right': [1, 'Works on block elements, with many bugs.'],
  'padding': [2, 'Works only together with a border, and even then the background does not fill the padding.'],
  'padding-top': [2, 'Works only together with a border.'],
  'padding-left': [2, 'Works only together with a border.'],
  'padding-bottom': [2, 'Works only together with a border.'],
  'padding-right': [2, 'Works only together with a border.'],
  'border': [1, 'Works on block elements only; a border on an inline element is ignored.'],
  'border-width': [1, 'Works on block elements only.'],
  'border-top-width': [1, 'Works on block elements only.'],
  'border-left-width': [1, 'Works on block elements only.'],
  'border-bottom-width': [1, 'Works on block elements only.'],
  'border-right-width': [1, 'Works on block elements only.'],
  'border-style': [2, 'One style for all four sides; dotted and dashed show as solid.'],
  'border-color': [2, 'One colour for all four sides.'],
  'width': [1, 'Works on block elements and images only.'],
  'float': [1, 'Works, with wrong placement of the text around the floated box in many cases.'],
  'clear': [1, 'Works, with bugs.'],
  'display': [2, 'Only block, inline, list-item and none; none hides an element only when the page loads.'],
  'white-space': [2, 'normal and pre only; nowrap is ignored.'],
  'list-style-type': [0],
  'position': [2, 'absolute and relative create layers; fixed and static are ignored.'],
  'top': [1, 'Works on positioned elements.'],
  'left': [1, 'Works on positioned elements.'],
  'visibility': [1, 'visible and hidden work on positioned elements.'],
  'z-index': [1, 'Works on positioned elements.'],
  'clip': [2, 'Works on absolutely positioned elements only.'],
};

// Facts the data gets wrong or leaves out, checked against the browsers' documented behaviour.
const CORRECTIONS = {
  'Dynamic Selector': {
    'Internet Explorer 4': [3, 'Before version 7, :hover and :active work on links (a elements) only; those are link selectors. :focus is not supported.'],
    'Internet Explorer 5': [3, 'Before version 7, :hover and :active work on links (a elements) only; those are link selectors. :focus is not supported.'],
    'Internet Explorer 5.5': [3, 'Before version 7, :hover and :active work on links (a elements) only; those are link selectors. :focus is not supported.'],
    'Internet Explorer 6': [3, 'Before version 7, :hover and :active work on links (a elements) only; those are link selectors. :focus is not supported.'],
  },
  'top': { 'Internet Explorer 4': [0, 'Supported on positioned elements (CSS positioning came with this version).'] },
  'left': {
    'Internet Explorer 4': [0, 'Supported on positioned elements (CSS positioning came with this version).'],
    'Internet Explorer 5': [0, 'Supported on positioned elements.'],
  },
  'font-size': {
    'Internet Explorer 4': [1, 'Supported, but the keyword sizes are one step too large: small is the default size.'],
    'Internet Explorer 5': [1, 'Supported, but the keyword sizes are one step too large: small is the default size.'],
  },
};

// The data records border-right in these browsers from a later version than the other three sides,
// which were implemented together with it; the left side's record stands for it.
const SIDE_ALIASES = { 'border-right': { browsers: ['ie', 'opera'], path: 'css.properties.border-left' } };

// Opera 3.5 implemented CSS1 almost completely; for many CSS1 features the data's first Opera version is
// only the earliest one that was checked (often 7).
const OPERA_CSS1_TARGETS = ['Opera 3.5', 'Opera 5'];

// ---- Reading the compatibility data ---------------------------------------------------------------

function lookup(path) {
  let node = bcd;
  for (const part of path.split('.')) {
    node = node && node[part];
  }
  if (!node || !node.__compat) throw new Error('no compatibility data at ' + path);
  return node;
}

function parseVersion(v) {
  if (v === true) return { known: true, unknownVersion: true };
  if (v === false || v === null || v === undefined || v === 'preview') return null;
  const ranged = v.startsWith('\u2264');
  const nums = (ranged ? v.slice(1) : v).split('.').map(Number);
  return { nums, ranged };
}
function compareNums(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const d = (a[i] || 0) - (b[i] || 0);
    if (d) return d < 0 ? -1 : 1;
  }
  return 0;
}
const ver = s => s.split('.').map(Number);

function asArray(x) { return x === undefined ? [] : Array.isArray(x) ? x : [x]; }

function stripHtml(html) {
  return html.replace(/<a\b[^>]*>/g, '').replace(/<\/a>/g, '');
}

// Does a note speak about the given version? Notes that name an earlier-than or a range of versions of
// this browser apply only inside it; notes that name only other versions do not apply.
const NOTE_BROWSER = '(Internet Explorer|Firefox|Opera|Safari|IE)';
// A problem that a note says was mended within a few versions of the targets' era counts as a bug of
// the target version; later fixes mostly concern features that came long after these browsers, so such
// notes are shown without lowering the level.
const ERA_LAST_VERSION = { ie: [8], firefox: [3, 6], opera: [9, 6], safari: [4] };

function noteScope(note, browser, version) {
  const name = BROWSER_NAMES[browser];
  const isThis = n => n === name || (n === 'IE' && browser === 'ie');
  const v = ver(version);
  let mentioned = false;
  let applies = false;
  let inEra = false;
  const patterns = [
    [new RegExp('(?:Before|Prior to|Until|Up to)\\s+' + NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)', 'gi'), (m) => compareNums(v, ver(m[2])) < 0],
    [new RegExp(NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)\\s+and\\s+(?:earlier|below|older|lower)', 'gi'), (m) => compareNums(v, ver(m[2])) <= 0],
    [new RegExp('From\\s+' + NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)\\s+to\\s+' + NOTE_BROWSER + '?\\s*(\\d+(?:\\.\\d+)?)', 'gi'), (m) => compareNums(v, ver(m[2])) >= 0 && compareNums(v, ver(m[4])) < 0],
    [new RegExp(NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)\\s+(?:to|through|-)\\s+(\\d+(?:\\.\\d+)?)', 'gi'), (m) => compareNums(v, ver(m[2])) >= 0 && compareNums(v, ver(m[3])) <= 0],
    [new RegExp('(?:In|On)\\s+' + NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)(?:\\s+and\\s+(\\d+(?:\\.\\d+)?))?', 'gi'), (m) => compareNums(v, ver(m[2])) === 0 || (m[3] !== undefined && compareNums(v, ver(m[3])) === 0)],
    [new RegExp('(?:From|Since|Starting (?:in|with))\\s+' + NOTE_BROWSER + '\\s+(\\d+(?:\\.\\d+)?)', 'gi'), (m) => compareNums(v, ver(m[2])) >= 0],
  ];
  // Without a browser name the versions are those of the browser whose record holds the note.
  const implied = [
    [/From versions? (\d+(?:\.\d+)?) to (\d+(?:\.\d+)?)/gi, (m) => compareNums(v, ver(m[1])) >= 0 && compareNums(v, ver(m[2])) <= 0],
    [/versions? (?:before|prior to) (\d+(?:\.\d+)?)/gi, (m) => compareNums(v, ver(m[1])) < 0],
  ];
  for (const [re, test] of implied) {
    for (const m of note.matchAll(re)) {
      mentioned = true;
      if (test(m)) {
        applies = true;
        if (compareNums(ver(m[m.length - 1]), ERA_LAST_VERSION[browser]) <= 0) inEra = true;
      }
    }
  }
  for (const [re, test] of patterns) {
    for (const m of note.matchAll(re)) {
      if (!isThis(m[1])) continue;
      mentioned = true;
      if (test(m)) {
        applies = true;
        const bound = m.slice(2).filter(x => x && /^\d/.test(x)).map(ver).pop();
        if (!bound || compareNums(bound, ERA_LAST_VERSION[browser]) <= 0) inEra = true;
      }
    }
  }
  if (!mentioned) {
    // A note that names a version of this browser in some other way is left out rather than guessed at.
    if (new RegExp('\\b' + name + '\\s+\\d').test(note)) return 'other';
    return 'general';
  }
  if (!applies) return 'other';
  return inEra ? 'scoped' : 'later';
}

function singleColonForm(stmt) {
  return stmt.alternative_name && /^:[a-z-]+$/.test(stmt.alternative_name);
}

// The level of one data entry for one browser version, with the reasons behind it.
function levelOfEntry(path, browser, version) {
  const compat = lookup(path).__compat;
  const statements = asArray(compat.support[browser]);
  const v = ver(version);
  const candidates = [];
  let firstAdded = null;
  let unknownRange = false;
  for (const st of statements) {
    if (st.flags) continue;
    const added = parseVersion(st.version_added);
    if (!added) continue;
    if (!added.unknownVersion && (!firstAdded || compareNums(added.nums, firstAdded) < 0) && !st.prefix
        && !st.partial_implementation && !(st.alternative_name && !singleColonForm(st)))
      firstAdded = added.nums;
    if (added.unknownVersion) { unknownRange = true; continue; }
    if (compareNums(added.nums, v) > 0) {
      if (added.ranged) unknownRange = true;
      continue;
    }
    const removed = parseVersion(st.version_removed);
    if (removed && removed.nums && compareNums(v, removed.nums) >= 0) continue;
    let level = 0;
    const reasons = [];
    if (st.partial_implementation) { level = 2; reasons.push('Partial implementation.'); }
    if (st.prefix) { level = 2; reasons.push('Only with the prefix ' + st.prefix + '.'); }
    if (st.alternative_name && !singleColonForm(st)) {
      level = 2; reasons.push('Only under the name ' + st.alternative_name + '.');
    }
    const notes = [];
    const scopes = [];
    for (const n of asArray(st.notes)) {
      const scope = noteScope(n, browser, version);
      if (scope === 'other') continue;
      scopes.push(scope);
      notes.push(stripHtml(n));
    }
    // A partial implementation whose only stated gap was mended long after the target's era (for example
    // the interplay with rounded corners) is complete as far as the target's CSS goes.
    if (st.partial_implementation && !st.prefix && scopes.length && scopes.every(x => x === 'later')) {
      level = 0;
      reasons.length = 0;
    }
    if (scopes.includes('scoped') && level < 1) level = 1;
    candidates.push({ level, reasons, notes });
  }
  candidates.sort((a, b) => a.level - b.level);
  if (candidates.length) return { ...candidates[0], firstAdded };
  return { level: 3, reasons: [], notes: [], firstAdded, unknownRange };
}

function addedText(browser, firstAdded) {
  if (!firstAdded) return 'Not supported.';
  return 'Not supported (supported from ' + BROWSER_NAMES[browser] + ' ' + firstAdded.join('.') + ').';
}

// Level of a property from its data entry and those of its CSS2 values.
function propertyLevel(name, path, browser, version) {
  const main = levelOfEntry(path, browser, version);
  const result = { level: main.level, reasons: [...main.reasons], notes: [...main.notes] };
  if (main.level === 3) {
    result.reasons.unshift(addedText(browser, main.firstAdded));
    return result;
  }
  return withKeyValues(result, name, path, browser, version);
}

// Lowers a level for the key values (KEY_VALUES) the browser version lacks, and says which.
function withKeyValues(result, name, path, browser, version) {
  const node = lookup(path);
  const missing = [];
  const partial = [];
  for (const value of KEY_VALUES[name] || []) {
    if (!node[value] || !node[value].__compat) continue;
    const sub = levelOfEntry(path + '.' + value, browser, version);
    if (sub.level === 3) missing.push(value);
    else if (sub.level === 2) partial.push(value);
  }
  if (missing.length) {
    result.level = Math.max(result.level, 1);
    result.reasons.push((missing.length === 1 ? 'The value ' : 'The values ') + missing.join(', ')
      + (missing.length === 1 ? ' is' : ' are') + ' not supported.');
  }
  if (partial.length) {
    result.level = Math.max(result.level, 1);
    result.reasons.push('Only partly supported: ' + partial.join(', ') + '.');
  }
  return result;
}

// The @media rule with plain media types. The data dates @media in some browsers from their media queries
// (the record's first version is that of media features); for those the record of the media attribute of
// the style element, the same media types, stands for it.
function mediaTypesLevel(browser, version) {
  const rule = lookup('css.at-rules.media').__compat.support[browser];
  const queries = lookup('css.at-rules.media.media_features').__compat.support[browser];
  const first = x => asArray(x).map(st => st.version_added).find(v => typeof v === 'string');
  if (first(rule) === undefined || first(rule) !== first(queries)) return selectorLevel(['css.at-rules.media'], browser, version, true);
  const r = levelOfEntry('html.elements.style.media', browser, version);
  const reasons = r.level === 3 ? [addedText(browser, r.firstAdded)] : ['Supported for media types such as print and screen.'];
  return { level: r.level, reasons, notes: ['Media queries (media features such as max-width) came later: the data records them from ' + BROWSER_NAMES[browser] + ' ' + first(queries) + '; this level is that of plain media types, read from the media attribute of style elements.'] };
}

function selectorLevel(paths, browser, version, plain) {
  if (paths.length === 1 && paths[0] === 'css.at-rules.media' && !plain) return mediaTypesLevel(browser, version);
  if (!paths.length) return { level: 0, reasons: ['Every browser skips comments.'], notes: [] };
  const parts = paths.map(p => ({ p, r: levelOfEntry(p, browser, version) }));
  const levels = parts.map(x => x.r.level);
  let level;
  if (levels.every(l => l === levels[0])) level = levels[0];
  else if (levels.every(l => l === 3 || l === 0) || levels.includes(3)) level = 2;
  else level = Math.max(...levels);
  const reasons = [];
  const notes = [];
  for (const { p, r } of parts) {
    const label = selectorLabel(p);
    if (r.level === 3) reasons.push(label + ': ' + addedText(browser, r.firstAdded).replace(/^N/, 'n'));
    else if (paths.length > 1 || r.reasons.length) reasons.push(label + ': ' + (r.level === 0 ? 'supported.' : r.reasons.join(' ') || 'supported with known problems.'));
    for (const n of r.notes) notes.push(paths.length > 1 ? label + ': ' + n : n);
  }
  return { level, reasons, notes };
}

function selectorLabel(path) {
  const parts = path.split('.');
  const key = /_elements$/.test(parts[parts.length - 1]) ? parts.slice(-2).join('.') : parts[parts.length - 1];
  const labels = {
    import: '@import', media: '@media', type: 'type selectors', link: ':link', visited: ':visited',
    class: 'class selectors', id: 'ID selectors', descendant: 'descendant combinator', list: 'selector groups',
    hover: ':hover', active: ':active', focus: ':focus', lang: ':lang()', 'first-line': ':first-line',
    'hover.a_elements': ':hover on links', 'hover.all_elements': ':hover on any element',
    'active.non_a_elements': ':active on elements other than links',
    'first-letter': ':first-letter', before: ':before', after: ':after', 'first-child': ':first-child',
    child: 'child combinator (>)', 'next-sibling': 'adjacent sibling combinator (+)', attribute: 'attribute selectors',
    'font-face': '@font-face', charset: '@charset', namespace: '@namespace', keyframes: '@keyframes',
    supports: '@supports', layer: '@layer', container: '@container', property: '@property',
    'counter-style': '@counter-style', 'font-feature-values': '@font-feature-values', scope: '@scope',
    'starting-style': '@starting-style',
  };
  return labels[key] || key;
}

// ---- Levels of every feature in every target ---------------------------------------------------------

function isSelectorTitle(title) { return Object.prototype.hasOwnProperty.call(SELECTOR_SOURCES, title); }

function dataPathOf(title) {
  if (Object.prototype.hasOwnProperty.call(PROPERTY_SOURCE_NAMES, title)) return PROPERTY_SOURCE_NAMES[title];
  return 'css.properties.' + title;
}

function specLevel(title, target) {
  if (target === 'CSS1') {
    const yes = CSS1_FEATURES.has(title);
    return { level: yes ? 0 : 3, reasons: [yes ? 'Defined in CSS1.' : 'Not defined in CSS1' + (NOT_IN_CSS2.has(title) ? '.' : ' (added in CSS2).')], notes: CSS1_NOTES[title] ? [CSS1_NOTES[title]] : [] };
  }
  if (target === 'CSS2') {
    const yes = !NOT_IN_CSS2.has(title);
    return { level: yes ? 0 : 3, reasons: [yes ? 'Defined in CSS2.' : 'Not defined in CSS2.'], notes: CSS2_NOTES[title] ? [CSS2_NOTES[title]] : [] };
  }
  const yes = MOBILE_PROFILE_FEATURES.has(title);
  return { level: yes ? 0 : 3, reasons: [yes ? 'Part of the CSS Mobile Profile.' : 'Not part of the CSS Mobile Profile.'], notes: MOBILE_PROFILE_NOTES[title] ? [MOBILE_PROFILE_NOTES[title]] : [] };
}

function featureLevel(title, target) {
  const correction = CORRECTIONS[title] && CORRECTIONS[title][target];
  if (['CSS1', 'CSS2', 'CSS3 Mobile Profile'].includes(target)) return specLevel(title, target);
  if (target === 'Netscape 4') {
    const row = NETSCAPE4[title];
    if (!row) return SELECTOR_SOURCES[title] === null ? UNKNOWN_AT_RULE : { level: 3, reasons: ['Not supported.'], notes: [] };
    return { level: row[0], reasons: row[1] ? [row[1]] : [row[0] === 0 ? 'Supported.' : ''], notes: [] };
  }
  const { browser, version } = BROWSER_TARGETS[target];
  let result;
  if (isSelectorTitle(title) && SELECTOR_SOURCES[title] === null) {
    result = { ...UNKNOWN_AT_RULE, reasons: [...UNKNOWN_AT_RULE.reasons] };
  } else if (isSelectorTitle(title)) {
    result = selectorLevel(SELECTOR_SOURCES[title], browser, version);
  } else {
    const path = dataPathOf(title);
    if (path === null) {
      result = { level: 3, reasons: ['Not supported.'], notes: [] };
      if (title === 'text-direction') result.reasons = ['No browser knows a property of this name; browsers read the writing direction from "direction" (see below).'];
    } else {
      const alias = SIDE_ALIASES[title];
      const dataPath = alias && alias.browsers.includes(browser) ? alias.path : path;
      result = propertyLevel(title, dataPath, browser, version);
      if (dataPath !== path) result.notes.push('Read from the record of border-left: the data gives border-right a later first version than the other sides, which came together.');
      if (result.level === 0 && !result.reasons.length) result.reasons.push('Supported.');
      if (result.level === 1 && !result.reasons.length) result.reasons.push('Supported, with the problems noted.');
    }
  }
  if (result.level === 3 && OPERA_CSS1_TARGETS.includes(target) && CSS1_FEATURES.has(title)) {
    result = { level: 0, reasons: ['Supported: Opera 3.5 implemented CSS1 almost completely.'],
      notes: ['The compatibility data records this feature only from a later Opera version, the earliest that was checked.'] };
    // Only the CSS1 part: values that came with CSS2 (the table values of display) keep their own record.
    const path = isSelectorTitle(title) ? null : dataPathOf(title);
    if (path) result = withKeyValues(result, title, path, browser, version);
  }
  if (correction) {
    result = { level: correction[0], reasons: [correction[1]], notes: result.notes, corrected: true };
  }
  return result;
}

// The support of "direction", shown on the text-direction page for reference.
function referenceLevel(title, target) {
  const path = REFERENCE_SOURCE[title];
  if (!path || !BROWSER_TARGETS[target]) return null;
  const { browser, version } = BROWSER_TARGETS[target];
  return propertyLevel('direction', path, browser, version);
}

function allLevels(titles) {
  const table = {};
  for (const t of TARGETS) {
    table[t.name] = {};
    for (const title of titles) {
      const r = featureLevel(title, t.name);
      if (!Number.isInteger(r.level) || r.level < 0 || r.level > 3) throw new Error('bad level for ' + title);
      table[t.name][title] = r;
    }
  }
  return table;
}

module.exports = {
  BROWSER_TARGETS, BROWSER_NAMES, allLevels, referenceLevel, isSelectorTitle, dataPathOf, SELECTOR_SOURCES,
  PROPERTY_SOURCE_NAMES, CSS1_FEATURES, MOBILE_PROFILE_FEATURES, NETSCAPE4, lookup, bcdVersion: bcd.__meta.version,
};
