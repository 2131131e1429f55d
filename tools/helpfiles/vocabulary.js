'use strict';
// The program's own vocabulary: the codes, titles and page names that the editor uses to ask for a
// feature's support level, info page and compatibility page. These lists must stay in step with
// src/core/model (property codes, feature titles, help page names); HelpFilesTest checks the generated
// files against the same lists.

// Property codes in code order. 1019-1023 and 1083-1087 share their names (the second set is the
// margins of the page box); 1102 has no name; 1045 is this program's name for the writing direction.
const PROPERTY_ROWS = [
  [1001, ['font-size', 'font-weight', 'background-image', 'color', 'letter-spacing', 'word-spacing', 'text-indent',
    'vertical-align', 'line-height', 'text-align', 'font-family', 'font-style', 'text-decoration']],
  [1014, ['background', 'background-color', 'background-repeat', 'background-attachment', 'background-position']],
  [1019, ['margin', 'margin-top', 'margin-left', 'margin-bottom', 'margin-right']],
  [1024, ['padding', 'padding-top', 'padding-left', 'padding-bottom', 'padding-right']],
  [1029, ['position', 'top', 'left', 'bottom', 'right', 'width', 'height', 'min-width', 'max-width', 'min-height',
    'max-height', 'visibility', 'z-index']],
  [1042, ['font-stretch', 'font-variant', 'text-transform', 'text-direction', 'unicode-bidi', 'font-size-adjust', 'clip',
    'overflow', 'float', 'clear']],
  [1052, ['border', 'border-color', 'border-width', 'border-top', 'border-left', 'border-bottom', 'border-right',
    'border-style']],
  [1060, ['border-top-style', 'border-top-width', 'border-top-color', 'border-left-style', 'border-left-width',
    'border-left-color', 'border-bottom-style', 'border-bottom-width', 'border-bottom-color', 'border-right-style',
    'border-right-width', 'border-right-color']],
  [1072, ['cursor', 'outline', 'outline-style', 'outline-width', 'outline-color']],
  [1077, ['page-break-before', 'page-break-after', 'page-break-inside', 'widows', 'orphans', 'page']],
  [1083, ['margin', 'margin-top', 'margin-left', 'margin-bottom', 'margin-right']],
  [1088, ['marks', 'size', 'display', 'list-style-type', 'list-style-position', 'list-style-image', 'white-space',
    'marker-offset', 'border-spacing', 'border-collapse', 'table-layout', 'caption-side', 'empty-cells', 'quotes']],
  [1103, ['counter-reset', 'counter-increment', 'text-shadow', 'content']],
];

const PROPERTY_CODES = [];
for (const [first, names] of PROPERTY_ROWS) names.forEach((name, i) => PROPERTY_CODES.push([first + i, name]));

// The shorthand "font" has code 1000, whose title is "generic".
const FONT_SHORTHAND_CODE = 1000;
const FONT_SHORTHAND_TITLE = 'generic';

// Selector kinds: code, title shown by the editor, page name, what the kind covers.
const SELECTOR_KINDS = [
  [1, '@import Rule', '@import.html'],
  [2, '@media Rule', '@media.html'],
  [4, 'Comments', 'comments.html'],
  [5, 'Type Selector', 'type_selector.html'],
  [6, 'Link Selector', 'link_selector.html'],
  [7, 'Class Selector', 'class_selector.html'],
  [8, 'ID Selector', 'id_selector.html'],
  [9, 'Descendant Selector', 'descendent_selector.html'],
  [10, 'Group Selector', 'group_selector.html'],
  [11, 'Dynamic Selector', 'dynamic_selector.html'],
  [12, 'Language Selector', 'language_selector.html'],
  [13, 'Typographical Selector', 'typographical_selector.html'],
  [14, 'Generated Content Selector', 'generated_content_selector.html'],
  [15, 'First Child Selector', 'first_child_selector.html'],
  [16, 'Child Selector', 'child_selector.html'],
  [17, 'Adjacent Sibling Selector', 'adjacent_sibling_selector.html'],
  [18, 'Attribute Selector', 'attribute_selector.html'],
  // At-rules other than @import, @media and @page, and the steps of a @keyframes block: statements that
  // select no elements, each named as what it is.
  [19, '@font-face Rule', '@font-face.html'],
  [20, '@charset Rule', '@charset.html'],
  [21, '@namespace Rule', '@namespace.html'],
  [22, '@keyframes Rule', '@keyframes.html'],
  [23, 'Keyframe Selector', 'keyframe_selector.html'],
  [24, '@supports Rule', '@supports.html'],
  [25, '@layer Rule', '@layer.html'],
  [26, '@container Rule', '@container.html'],
  [27, '@property Rule', '@property.html'],
  [28, '@counter-style Rule', '@counter-style.html'],
  [29, '@font-feature-values Rule', '@font-feature-values.html'],
  [30, '@scope Rule', '@scope.html'],
  [31, '@starting-style Rule', '@starting-style.html'],
  [32, 'At-Rule', 'at-rule.html'],
];
// Codes 0 (nothing) and 3 (@page) are titled "Contents" and have no page of their own.
const NEUTRAL_TITLE = 'Contents';

const BORDER_CODES = [1052, 1071];
const OUTLINE_CODES = [1073, 1076];

function pageNameOfCode(code) {
  if (code >= BORDER_CODES[0] && code <= BORDER_CODES[1]) return 'border.html';
  if (code >= OUTLINE_CODES[0] && code <= OUTLINE_CODES[1]) return 'outline.html';
  if (code === FONT_SHORTHAND_CODE) return FONT_SHORTHAND_TITLE + '.html';
  const prop = PROPERTY_CODES.find(([c]) => c === code);
  if (prop) return prop[1] + '.html';
  const sel = SELECTOR_KINDS.find(([c]) => c === code);
  if (sel) return sel[2];
  return 'index.html';
}

// Every title the editor can ask a warnings file about (one per distinct title).
function featureTitles() {
  const titles = SELECTOR_KINDS.map(([, t]) => t);
  titles.push(FONT_SHORTHAND_TITLE);
  for (const [, name] of PROPERTY_CODES) if (!titles.includes(name)) titles.push(name);
  return titles;
}

// Every page name the editor can ask for, in both folders.
function pageNames() {
  const names = new Set(['index.html']);
  for (const [code] of SELECTOR_KINDS) names.add(pageNameOfCode(code));
  names.add(pageNameOfCode(FONT_SHORTHAND_CODE));
  for (const [code] of PROPERTY_CODES) names.add(pageNameOfCode(code));
  return [...names];
}

// Target browsers in their default order; the name is also the warnings file's base name. The short
// titles head the matrix columns of the pages.
const TARGETS = [
  { name: 'Netscape 4', short: 'ns4' },
  { name: 'Netscape 6', short: 'ns6' },
  { name: 'Netscape 7', short: 'ns7' },
  // The support watcher has no short title for this default target and shows "?".
  { name: 'Mozilla 1.0', short: 'mz1.0', watcher: '?' },
  { name: 'Internet Explorer 4', short: 'ie4' },
  { name: 'Internet Explorer 5', short: 'ie5' },
  { name: 'Internet Explorer 5.5', short: 'ie5.5' },
  { name: 'Internet Explorer 6', short: 'ie6' },
  { name: 'Opera 3.5', short: 'o3.5' },
  { name: 'Opera 5', short: 'o5' },
  { name: 'Opera 7', short: 'o7' },
  { name: 'Safari 1.2', short: 'sf' },
  { name: 'CSS1', short: 'css1' },
  { name: 'CSS2', short: 'css2' },
  { name: 'CSS3 Mobile Profile', short: 'mp' },
];

module.exports = {
  PROPERTY_CODES, FONT_SHORTHAND_CODE, FONT_SHORTHAND_TITLE, SELECTOR_KINDS, NEUTRAL_TITLE,
  BORDER_CODES, OUTLINE_CODES, TARGETS, pageNameOfCode, featureTitles, pageNames,
};
