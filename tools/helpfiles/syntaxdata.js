'use strict';
// The value syntaxes of current CSS that the editor's value checker matches values against: every property,
// every at-rule descriptor and every named type and function that they use, as mdn-data states them. One
// record a line, fields separated by a tab:
//
//   property <name> <syntax>       a property (vendor-prefixed ones included)
//   descriptor <name> <syntax>     a descriptor of an at-rule (src and unicode-range of @font-face, ...)
//   type <name> <syntax>           a named type or function (<color>, <position>, rgb(), ...)
//
// Lines starting with "#" are comments. Records are sorted, so the same mdn-data gives the same bytes.

const mdnProperties = require('mdn-data/css/properties.json');
const mdnSyntaxes = require('mdn-data/css/syntaxes.json');
const mdnFunctions = require('mdn-data/css/functions.json');
const mdnAtRules = require('mdn-data/css/at-rules.json');
const mdnVersion = require('mdn-data/package.json').version;

// Where mdn-data lacks a property that CSS defines, or a value a browser maker documents. Each with
// its reason; a record here replaces the data's record of the same name.
const CORRECTIONS = {
  // CSS Color Adjustment 1 keeps color-adjust as a shorthand of print-color-adjust (the data has only the latter).
  'color-adjust': "<'print-color-adjust'>",
  // CSS 2.1 (aural style sheets, appendix A) defines speak: normal | none | spell-out; CSS Speech 1 has
  // auto | never | always. The data has neither.
  'speak': 'auto | never | always | normal | none | spell-out',
  // Microsoft documents auto for -ms-user-select (the value of the unprefixed user-select), which the data leaves out.
  '-ms-user-select': 'auto | none | element | text',
  // CSS Text 3, 6.2: word-wrap is a legacy name of overflow-wrap, "a shorthand that UAs must support" with the same
  // values (the data stops at break-word, without anywhere).
  'word-wrap': "<'overflow-wrap'>",
};

// Descriptors where the data lags behind CSS; a record here replaces every form the data gives the name.
const DESCRIPTOR_CORRECTIONS = {
  // CSS Fonts 4, 4.3: a source's format() names a format by keyword or string, and tech() the technologies it
  // needs (`src: url(a.woff2) format(woff2) tech(variations)`). The list of strings in format() is the older
  // form, which browsers still read.
  'src': '[ <url> [ format( [ <font-format> | <string># ] ) ]? [ tech( <font-tech># ) ]? | local( <family-name> ) ]#',
};

// Named types where the data's syntax lets through what CSS rules out in words.
const TYPE_CORRECTIONS = {
  // CSS Backgrounds 3: "Negative values are not allowed" for <line-width>.
  'line-width': '<length [0,\u221e]> | thin | medium | thick',
  // CSS Shapes 1, 3.1 (basic shapes): circle() and ellipse() take <shape-radius>, a length or a percentage or
  // closest-side | farthest-side; ellipse() takes two of them. The data gives both the gradients' <radial-size>,
  // which has no single percentage and no farthest-side pair, so `circle(50%)` and
  // `ellipse(closest-side farthest-side)` read as wrong.
  'circle()': 'circle( <shape-radius>? [ at <position> ]? )',
  'ellipse()': 'ellipse( [ <shape-radius>{2} ]? [ at <position> ]? )',
  'shape-radius': '<length-percentage [0,\u221e]> | closest-side | farthest-side',
  // CSS Color 5, 4 (relative colours): `rgb(from red r g b / 50%)`. The origin colour's channels are keywords in
  // the channels' places (r g b alpha for rgb(), h s l alpha for hsl()); a channel may also be calc() of them.
  'rgb()': 'rgb( <percentage>#{3} , <alpha-value>? ) | rgb( <number>#{3} , <alpha-value>? ) | rgb( [ from <color> ]? '
    + '[ <number> | <percentage> | none | <rgb-channel> ]{3} [ / [ <alpha-value> | none | <rgb-channel> ] ]? )',
  'rgba()': 'rgba( <percentage>#{3} , <alpha-value>? ) | rgba( <number>#{3} , <alpha-value>? ) | rgba( [ from <color> ]? '
    + '[ <number> | <percentage> | none | <rgb-channel> ]{3} [ / [ <alpha-value> | none | <rgb-channel> ] ]? )',
  'rgb-channel': 'r | g | b | alpha',
  'hsl()': 'hsl( <hue>, <percentage>, <percentage>, <alpha-value>? ) | hsl( [ from <color> ]? '
    + '[ <hue> | none | <hsl-channel> ] [ <percentage> | <number> | none | <hsl-channel> ]{2} '
    + '[ / [ <alpha-value> | none | <hsl-channel> ] ]? )',
  'hsla()': 'hsla( <hue>, <percentage>, <percentage>, <alpha-value>? ) | hsla( [ from <color> ]? '
    + '[ <hue> | none | <hsl-channel> ] [ <percentage> | <number> | none | <hsl-channel> ]{2} '
    + '[ / [ <alpha-value> | none | <hsl-channel> ] ]? )',
  'hsl-channel': 'h | s | l | alpha',
  // The same for the other colour functions of CSS Color 5, 4: hwb(), lab(), lch(), oklab(), oklch() and color()
  // take an origin colour, whose channels are keywords in their places (`oklch(from var(--c) l c h / 0.5)`).
  'hwb()': 'hwb( [ from <color> ]? [ <hue> | none | <hwb-channel> ] [ <percentage> | <number> | none | <hwb-channel> ]{2} '
    + '[ / [ <alpha-value> | none | <hwb-channel> ] ]? )',
  'hwb-channel': 'h | w | b | alpha',
  'lab()': 'lab( [ from <color> ]? [ <percentage> | <number> | none | <lab-channel> ]{3} '
    + '[ / [ <alpha-value> | none | <lab-channel> ] ]? )',
  'oklab()': 'oklab( [ from <color> ]? [ <percentage> | <number> | none | <lab-channel> ]{3} '
    + '[ / [ <alpha-value> | none | <lab-channel> ] ]? )',
  'lab-channel': 'l | a | b | alpha',
  'lch()': 'lch( [ from <color> ]? [ <percentage> | <number> | none | <lch-channel> ]{2} [ <hue> | none | <lch-channel> ] '
    + '[ / [ <alpha-value> | none | <lch-channel> ] ]? )',
  'oklch()': 'oklch( [ from <color> ]? [ <percentage> | <number> | none | <lch-channel> ]{2} [ <hue> | none | <lch-channel> ] '
    + '[ / [ <alpha-value> | none | <lch-channel> ] ]? )',
  'lch-channel': 'l | c | h | alpha',
  'color()': 'color( [ from <color> ]? <colorspace-params> [ / [ <alpha-value> | none | <rgb-channel> | <xyz-channel> ] ]? )',
  'predefined-rgb-params': '<predefined-rgb> [ <number> | <percentage> | none | <rgb-channel> ]{3}',
  'xyz-params': '<xyz> [ <number> | <percentage> | none | <xyz-channel> ]{3}',
  'xyz-channel': 'x | y | z | alpha',
  // CSS Fonts 4, 4.3: the formats and technologies a font source names (keywords in lower case, as values are
  // judged).
  'font-format': 'collection | embedded-opentype | opentype | svg | truetype | woff | woff2 | <string>',
  'font-tech': '<font-features-tech> | <color-font-tech> | variations | palettes | incremental',
  'font-features-tech': 'features-opentype | features-aat | features-graphite',
  'color-font-tech': 'color-colrv0 | color-colrv1 | color-svg | color-sbix | color-cbdt',
};

// Keywords that CSS defines for a property and the data leaves out: each is added as one more alternative of the
// property's syntax.
const PROPERTY_ADDITIONS = {
  // CSS Box Sizing 4, 6.1: stretch (the box fills its containing block) for the sizes and their limits.
  'width': 'stretch', 'height': 'stretch', 'min-width': 'stretch', 'min-height': 'stretch',
  'max-width': 'stretch', 'max-height': 'stretch',
};

const byName = (a, b) => (a[1] < b[1] ? -1 : a[1] > b[1] ? 1 : 0);

function oneLine(syntax, where) {
  const text = String(syntax).replace(/\s+/g, ' ').trim();
  if (!text) throw new Error('empty syntax for ' + where);
  return text;
}

function records() {
  const out = [];
  for (const [name, p] of Object.entries(mdnProperties)) {
    // "--*" stands for every custom property; the checker knows those without a syntax.
    if (name === '--*') continue;
    if (CORRECTIONS[name]) continue;
    const syntax = oneLine(p.syntax, name);
    out.push(['property', name, PROPERTY_ADDITIONS[name] ? syntax + ' | ' + PROPERTY_ADDITIONS[name] : syntax]);
  }
  for (const [name, syntax] of Object.entries(CORRECTIONS)) out.push(['property', name, syntax]);
  const descriptors = new Map();
  for (const [rule, r] of Object.entries(mdnAtRules)) {
    for (const [name, d] of Object.entries(r.descriptors || {})) {
      // A name that two at-rules describe keeps both forms: either is a value of that name.
      const syntax = oneLine(d.syntax, rule + ' ' + name);
      const forms = descriptors.get(name) || [];
      if (!forms.includes(syntax)) forms.push(syntax);
      descriptors.set(name, forms);
    }
  }
  for (const [name, syntax] of Object.entries(DESCRIPTOR_CORRECTIONS)) descriptors.set(name, [syntax]);
  for (const [name, forms] of descriptors) {
    for (const syntax of forms.sort()) out.push(['descriptor', name, syntax]);
  }
  const types = new Map();
  for (const [name, s] of Object.entries(mdnSyntaxes)) types.set(name, oneLine(TYPE_CORRECTIONS[name] || s.syntax, name));
  // Corrections of functions described only among the functions, and the types they add.
  for (const [name, syntax] of Object.entries(TYPE_CORRECTIONS)) if (!types.has(name)) types.set(name, oneLine(syntax, name));
  // Functions described only among the functions (alpha(), param()).
  for (const [name, f] of Object.entries(mdnFunctions)) if (!types.has(name)) types.set(name, oneLine(f.syntax, name));
  for (const [name, syntax] of types) out.push(['type', name, syntax]);
  const kindOrder = { property: 0, descriptor: 1, type: 2 };
  out.sort((a, b) => kindOrder[a[0]] - kindOrder[b[0]] || byName(a, b) || (a[2] < b[2] ? -1 : a[2] > b[2] ? 1 : 0));
  for (const r of out) {
    if (r.some(field => /[\t\n]/.test(field))) throw new Error('a tab or line break in ' + r[1]);
  }
  return out;
}

function syntaxFile() {
  return '# CSS value syntaxes from mdn-data ' + mdnVersion + ' (CC0), written by tools/helpfiles/generate.js: do not edit.\n'
    + '# kind<TAB>name<TAB>syntax; kinds: property, descriptor (of an at-rule), type (a named type or function).\n'
    + records().map(r => r.join('\t')).join('\n') + '\n';
}

module.exports = { syntaxFile, SYNTAX_FILE: 'Syntax/css-syntax.txt' };
