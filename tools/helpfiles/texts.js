'use strict';
// Our own words for the info pages: what each feature does, and an example of its use.

const SIDES = ['top', 'right', 'bottom', 'left'];

const properties = {
  'generic': {
    about: 'The <code>font</code> shorthand sets the style, variant, weight, size, line height and family of the text in one declaration. The size and the family are required and come last, in that order; a line height may follow the size after a slash. Every part that is left out goes back to its initial value, so a later <code>font</code> declaration undoes an earlier <code>font-weight</code>.\n\nThe editor names this shorthand "generic" in its support watcher.',
    example: 'p { font: italic bold 12px/1.4 Georgia, serif; }\nh1 { font: 2em "Trebuchet MS", sans-serif; }',
  },
  'font-size': {
    about: 'Sets the size of the text. A length (<code>12pt</code>, <code>0.9em</code>), a percentage of the parent\'s size, one of the seven keywords from <code>xx-small</code> to <code>xx-large</code>, or <code>larger</code>/<code>smaller</code> relative to the parent. Relative sizes (em, %) let readers scale the page; sizes in em also set the unit for the other em lengths of the element.',
    example: 'body { font-size: 100%; }\nh1 { font-size: 1.6em; }\n.small-print { font-size: smaller; }',
  },
  'font-weight': {
    about: 'Sets how heavy the letters are drawn: <code>normal</code>, <code>bold</code>, one of the numbers 100 to 900 (400 is normal, 700 bold), or <code>bolder</code>/<code>lighter</code> than the parent. A font that has fewer weights shows the nearest one it has.',
    example: 'strong { font-weight: bold; }\nh2 { font-weight: normal; }',
  },
  'background-image': {
    about: 'Places an image behind the content and padding of an element, above its background colour. The image starts at the top left corner and repeats in both directions unless <code>background-repeat</code> and <code>background-position</code> say otherwise. Set a background colour as well, so that the text stays readable while the image loads or when it is missing.',
    example: 'body { background-image: url("paper.gif"); background-color: #f8f4e8; }',
  },
  'color': {
    about: 'Sets the colour of the text (the foreground colour). The value is a colour name, a hexadecimal value such as <code>#336699</code> or <code>#369</code>, or <code>rgb()</code>. Borders without a colour of their own take this colour too.',
    example: 'body { color: #222; }\na:link { color: rgb(0, 51, 153); }',
  },
  'letter-spacing': {
    about: 'Adds space between the letters of the text (or removes it, with a negative length). <code>normal</code> leaves the font\'s own spacing. Browsers may turn off ligatures when letters are spaced.',
    example: 'h1 { letter-spacing: 0.1em; }\n.tight { letter-spacing: -1px; }',
  },
  'word-spacing': {
    about: 'Adds space between words, on top of the normal space character (a negative length narrows it). <code>normal</code> keeps the font\'s spacing. Justified text may stretch the spaces further.',
    example: 'p.airy { word-spacing: 0.3em; }',
  },
  'text-indent': {
    about: 'Indents the first line of text in a block. A length or a percentage of the block\'s width; a negative value makes a hanging indent, which usually needs a matching left padding or margin so that the text stays in view.',
    example: 'p { text-indent: 1.5em; }\n.hanging { text-indent: -2em; padding-left: 2em; }',
  },
  'vertical-align': {
    about: 'Moves an inline element or a table cell\'s content up or down. For inline elements: <code>baseline</code>, <code>sub</code>, <code>super</code>, <code>top</code>, <code>text-top</code>, <code>middle</code>, <code>bottom</code>, <code>text-bottom</code>, a length or a percentage of the line height. For table cells it places the content at the <code>top</code>, <code>middle</code> or <code>bottom</code> of the cell.',
    example: 'img.icon { vertical-align: middle; }\ntd { vertical-align: top; }\nsup { vertical-align: super; }',
  },
  'line-height': {
    about: 'Sets the height of each line of text, and so the space between lines. A plain number (such as <code>1.4</code>) multiplies the element\'s own font size and is passed on to children as that number, which is usually what you want; a length or a percentage is computed once and inherited as a fixed height.',
    example: 'body { line-height: 1.5; }\nh1 { line-height: 1.1; }',
  },
  'text-align': {
    about: 'Aligns the lines of text inside a block: <code>left</code>, <code>right</code>, <code>center</code> or <code>justify</code> (both edges straight). It aligns inline content only; to centre a block itself, give it a width and automatic left and right margins.',
    example: 'h1 { text-align: center; }\np { text-align: justify; }',
  },
  'font-family': {
    about: 'Chooses the typeface as a list of family names, separated by commas and tried in order; the browser uses the first one that is installed. End the list with a generic family (<code>serif</code>, <code>sans-serif</code>, <code>monospace</code>, <code>cursive</code> or <code>fantasy</code>) so that there is always a match. Quote names that contain blanks.',
    example: 'body { font-family: Verdana, "Bitstream Vera Sans", sans-serif; }\ncode { font-family: "Courier New", monospace; }',
  },
  'font-style': {
    about: 'Chooses the normal, <code>italic</code> or <code>oblique</code> face of the font. Where a font has no italic face the browser slants the normal one.',
    example: 'em { font-style: italic; }\ncite { font-style: normal; }',
  },
  'text-decoration': {
    about: 'Draws lines with the text: <code>underline</code>, <code>overline</code>, <code>line-through</code>, several of them together, or <code>none</code> (the usual way to remove the underline of links). The decoration of a parent is drawn across its children and cannot be switched off by them.',
    example: 'a:link, a:visited { text-decoration: none; }\na:hover { text-decoration: underline; }\ndel { text-decoration: line-through; }',
  },
  'background': {
    about: 'Shorthand for the background colour, image, repeat, attachment and position of an element, in any order. Parts that are left out are reset to their initial values, so <code>background: white</code> also removes a background image set earlier.',
    example: 'body { background: #fff url("logo.gif") no-repeat right top; }',
  },
  'background-color': {
    about: 'Fills the content and padding area of an element with a colour (the border area too where the border has gaps). <code>transparent</code>, the initial value, lets the parent\'s background show through.',
    example: 'body { background-color: #ffffee; }\n.warning { background-color: #fdd; }',
  },
  'background-repeat': {
    about: 'Says whether a background image is tiled: <code>repeat</code> in both directions, <code>repeat-x</code> across only, <code>repeat-y</code> down only, or <code>no-repeat</code> for a single copy.',
    example: 'body { background-image: url("stripe.gif"); background-repeat: repeat-y; }',
  },
  'background-attachment': {
    about: 'Says whether a background image scrolls with the page (<code>scroll</code>) or stays where it is in the window while the content moves over it (<code>fixed</code>).',
    example: 'body { background: url("watermark.png") no-repeat center; background-attachment: fixed; }',
  },
  'background-position': {
    about: 'Places the first copy of a background image: two values, horizontal then vertical, as keywords (<code>left</code>, <code>center</code>, <code>right</code>, <code>top</code>, <code>bottom</code>), lengths or percentages. A percentage lines up that point of the image with the same point of the element, so <code>50% 50%</code> centres it.',
    example: 'div.note { background: url("pin.gif") no-repeat; background-position: right top; }',
  },
  'position': {
    about: 'Chooses how an element\'s box is placed. <code>static</code> is the normal flow. <code>relative</code> moves the box by <code>top</code>/<code>left</code> without changing the space it takes. <code>absolute</code> takes it out of the flow and places it against the nearest positioned ancestor. <code>fixed</code> places it against the window, so it stays in place when the page scrolls.',
    example: '#menu { position: absolute; top: 0; left: 0; width: 10em; }\n.shifted { position: relative; top: 2px; }',
  },
  'top': {
    about: 'For a positioned element, the distance between its top edge and the top of its containing block (for <code>relative</code>, how far it moves down from where it would be). <code>auto</code> leaves the place to the other properties.',
    example: '#banner { position: absolute; top: 10px; }',
  },
  'left': {
    about: 'For a positioned element, the distance between its left edge and the left of its containing block (for <code>relative</code>, how far it moves to the right). <code>auto</code> leaves the place to the other properties.',
    example: '#menu { position: absolute; left: 1em; }',
  },
  'bottom': {
    about: 'For a positioned element, the distance between its bottom edge and the bottom of its containing block (for <code>relative</code>, how far it moves up).',
    example: '#footer { position: fixed; bottom: 0; }',
  },
  'right': {
    about: 'For a positioned element, the distance between its right edge and the right of its containing block (for <code>relative</code>, how far it moves to the left).',
    example: '#help { position: absolute; right: 1em; top: 1em; }',
  },
  'width': {
    about: 'Sets the width of the content area of a block or replaced element (padding and borders are added outside it). A length, a percentage of the containing block\'s width, or <code>auto</code>. It does not apply to non-replaced inline elements such as <code>span</code>.',
    example: '#content { width: 40em; }\nimg.thumb { width: 80px; }',
  },
  'height': {
    about: 'Sets the height of the content area of a block or replaced element. A percentage works only when the containing block has an explicit height; content that does not fit overflows, as <code>overflow</code> decides.',
    example: '#header { height: 4em; }',
  },
  'min-width': {
    about: 'Keeps an element at least this wide, whatever <code>width</code> gives. Useful for flexible layouts that must not become too narrow.',
    example: '#page { width: 80%; min-width: 30em; }',
  },
  'max-width': {
    about: 'Keeps an element at most this wide; <code>none</code> sets no limit. Keeps lines of text readable in wide windows.',
    example: 'p { max-width: 35em; }\nimg { max-width: 100%; }',
  },
  'min-height': {
    about: 'Keeps an element at least this tall while still letting it grow with its content.',
    example: '#content { min-height: 20em; }',
  },
  'max-height': {
    about: 'Keeps an element at most this tall; content beyond it overflows, as <code>overflow</code> decides. <code>none</code> sets no limit.',
    example: 'div.log { max-height: 10em; overflow: auto; }',
  },
  'visibility': {
    about: 'Hides an element without removing it from the layout: <code>hidden</code> keeps its space empty, <code>visible</code> shows it. A child can be made visible inside a hidden parent. <code>collapse</code> removes table rows and columns. To remove an element and its space, use <code>display: none</code>.',
    example: '.placeholder { visibility: hidden; }',
  },
  'z-index': {
    about: 'Sets the stacking order of positioned elements that overlap: a higher number is drawn in front of a lower one within the same stacking context. Has no effect on elements that are not positioned.',
    example: '#popup { position: absolute; z-index: 10; }',
  },
  'font-stretch': {
    about: 'Chooses a narrower or wider face of the font family, from <code>ultra-condensed</code> to <code>ultra-expanded</code>. It only selects faces that the font has; it never distorts the letters.',
    example: 'h1 { font-stretch: condensed; }',
  },
  'font-variant': {
    about: 'With <code>small-caps</code>, lower-case letters are shown as small capitals; <code>normal</code> turns this off.',
    example: 'h2 { font-variant: small-caps; }',
  },
  'text-transform': {
    about: 'Changes the case of the text as shown, without changing the document: <code>uppercase</code>, <code>lowercase</code>, <code>capitalize</code> (the first letter of every word) or <code>none</code>.',
    example: 'h3 { text-transform: uppercase; }',
  },
  'text-direction': {
    about: 'The editor\'s name for the writing direction of text, left to right (<code>ltr</code>) or right to left (<code>rtl</code>). In CSS the property is called <code>direction</code>: browsers ignore a declaration named <code>text-direction</code>, so write <code>direction</code> by hand where the direction must take effect. Together with <code>unicode-bidi</code> it controls the direction of embedded text, table column order and where lines are aligned by default.',
    example: '/* what browsers understand */\nblockquote[lang="he"] { direction: rtl; unicode-bidi: embed; }',
  },
  'unicode-bidi': {
    about: 'Works with the writing direction to control how mixed left-to-right and right-to-left text is ordered: <code>embed</code> opens a new level of embedding for the element\'s text, <code>bidi-override</code> forces every character into the element\'s direction, <code>normal</code> adds nothing.',
    example: 'span.reversed { direction: rtl; unicode-bidi: bidi-override; }',
  },
  'font-size-adjust': {
    about: 'Keeps text legible when the first-choice font is missing: the number given is the aspect value (x-height divided by font size) to keep, and the browser scales a fallback font so that its lower-case letters are as tall as those of the intended font.',
    example: 'body { font-family: Verdana, sans-serif; font-size-adjust: 0.58; }',
  },
  'clip': {
    about: 'Cuts an absolutely positioned element to a rectangle: <code>rect(top, right, bottom, left)</code>, each offset measured from the element\'s top left corner, or <code>auto</code> for no clipping. Older style sheets separate the four values with blanks only.',
    example: '#photo { position: absolute; clip: rect(0px, 200px, 100px, 0px); }',
  },
  'overflow': {
    about: 'Says what happens to content that does not fit in a block\'s box: <code>visible</code> lets it spill out, <code>hidden</code> cuts it off, <code>scroll</code> always shows scroll bars, <code>auto</code> shows them only when needed.',
    example: 'pre { overflow: auto; max-height: 20em; }',
  },
  'float': {
    about: 'Takes a box out of the normal flow and moves it to the <code>left</code> or <code>right</code> of its container; text and inline content flow around it. A floated element should be given a width. <code>none</code> keeps it in the flow.',
    example: 'img.portrait { float: right; margin: 0 0 1em 1em; }\n#sidebar { float: left; width: 12em; }',
  },
  'clear': {
    about: 'Moves an element down below earlier floats: <code>left</code>, <code>right</code> or <code>both</code> sides, or <code>none</code>. Often used on a footer that must start under floated columns.',
    example: '#footer { clear: both; }',
  },
  'cursor': {
    about: 'Chooses the mouse pointer shown over an element: <code>auto</code>, <code>default</code>, <code>pointer</code> (a hand, as over links), <code>text</code>, <code>wait</code>, <code>help</code>, <code>move</code>, <code>crosshair</code>, the resize arrows such as <code>e-resize</code>, or an image given by <code>url()</code> followed by a keyword to fall back on.',
    example: 'span.help { cursor: help; }\n.button { cursor: pointer; }',
  },
  'page-break-before': {
    about: 'When printing, asks for a page break before the element (<code>always</code>, or <code>left</code>/<code>right</code> to start on a left or right page) or asks to avoid one (<code>avoid</code>).',
    example: 'h1 { page-break-before: always; }',
  },
  'page-break-after': {
    about: 'When printing, asks for a page break after the element (<code>always</code>, <code>left</code>, <code>right</code>) or asks to avoid one (<code>avoid</code>), for example to keep a heading with the text that follows it.',
    example: 'h2 { page-break-after: avoid; }',
  },
  'page-break-inside': {
    about: 'When printing, <code>avoid</code> asks the browser not to break the page inside the element, such as a table or a figure with its caption; <code>auto</code> allows it.',
    example: 'table, .figure { page-break-inside: avoid; }',
  },
  'widows': {
    about: 'When printing, the least number of lines of a paragraph that may be left alone at the top of a page. A larger number moves more lines over from the page before.',
    example: 'p { widows: 2; }',
  },
  'orphans': {
    about: 'When printing, the least number of lines of a paragraph that may be left alone at the bottom of a page before a break.',
    example: 'p { orphans: 3; }',
  },
  'page': {
    about: 'When printing, names the kind of page an element is to be set on; an <code>@page</code> rule with that name gives the page its size and margins. A break is made where the page name changes.',
    example: '@page wide { size: landscape; }\ntable.big { page: wide; }',
  },
  'marks': {
    about: 'In an <code>@page</code> rule, asks for crop marks (<code>crop</code>), registration crosses (<code>cross</code>), both, or <code>none</code> outside the page box, for printing on paper that is cut afterwards.',
    example: '@page { marks: crop cross; }',
  },
  'size': {
    about: 'In an <code>@page</code> rule, sets the size and orientation of the page box: one or two lengths, <code>auto</code>, <code>portrait</code> or <code>landscape</code>.',
    example: '@page { size: 210mm 297mm; }\n@page rotated { size: landscape; }',
  },
  'display': {
    about: 'Chooses the kind of box an element makes: <code>block</code> (starts on a new line and takes the full width), <code>inline</code> (flows within a line), <code>list-item</code> (a block with a marker), <code>none</code> (no box at all, and no space taken), or one of the table kinds such as <code>table</code> and <code>table-cell</code>, which lay out any elements as a table.',
    example: 'ul.menu li { display: inline; }\n.print-only { display: none; }',
  },
  'list-style-type': {
    about: 'Chooses the marker of list items: bullets (<code>disc</code>, <code>circle</code>, <code>square</code>), numbers (<code>decimal</code>, <code>lower-roman</code>, <code>upper-roman</code>), letters (<code>lower-alpha</code>, <code>upper-alpha</code>), other numbering systems, or <code>none</code>.',
    example: 'ol { list-style-type: upper-roman; }\nul.plain { list-style-type: none; }',
  },
  'list-style-position': {
    about: 'Places the list marker <code>outside</code> the item\'s box (in the margin, the usual look) or <code>inside</code> it, as the first thing on the first line, so that wrapped lines start under the marker.',
    example: 'ul.compact { list-style-position: inside; }',
  },
  'list-style-image': {
    about: 'Uses an image as the list marker in place of the bullet or number; with <code>none</code>, or when the image cannot be loaded, the <code>list-style-type</code> marker is used.',
    example: 'ul { list-style-image: url("bullet.gif"); list-style-type: square; }',
  },
  'white-space': {
    about: 'Says how blanks and line breaks in the source are treated: <code>normal</code> collapses them and wraps lines, <code>pre</code> keeps them all and does not wrap (like the <code>pre</code> element), <code>nowrap</code> collapses them but never wraps.',
    example: 'td.date { white-space: nowrap; }\n.poem { white-space: pre; }',
  },
  'marker-offset': {
    about: 'Sets the distance between a marker box (an element with <code>display: marker</code>, usually generated with <code>:before</code>) and the box it belongs to. Both the property and marker boxes were dropped from later CSS; no common browser implements them.',
    example: 'li:before { display: marker; content: counter(item) "."; marker-offset: 0.5em; }',
  },
  'border-spacing': {
    about: 'In a table whose borders are separate (<code>border-collapse: separate</code>), sets the space between the borders of neighbouring cells: one length for both directions, or two for horizontal and vertical. It is set on the table element.',
    example: 'table.grid { border-collapse: separate; border-spacing: 4px 2px; }',
  },
  'border-collapse': {
    about: 'Chooses between two table border models: <code>separate</code> gives every cell its own border with space between them, <code>collapse</code> merges the borders of neighbouring cells into single lines.',
    example: 'table { border-collapse: collapse; }\ntd { border: 1px solid #999; }',
  },
  'table-layout': {
    about: 'With <code>fixed</code>, column widths come from the table\'s width and its first row only, so a large table can be shown before all of it has loaded; <code>auto</code> lets the content of every cell decide the widths.',
    example: 'table.data { table-layout: fixed; width: 100%; }',
  },
  'caption-side': {
    about: 'Places a table\'s caption above (<code>top</code>) or below (<code>bottom</code>) the table.',
    example: 'caption { caption-side: bottom; }',
  },
  'empty-cells': {
    about: 'In a table with separate borders, says whether cells without content get their borders and background drawn (<code>show</code>) or are left blank (<code>hide</code>).',
    example: 'table { empty-cells: show; }',
  },
  'quotes': {
    about: 'Sets the quotation marks that <code>open-quote</code> and <code>close-quote</code> in generated content produce: pairs of strings, the first pair for the outer level of quotes and the next ones for nested quotes; <code>none</code> produces no marks.',
    example: 'q { quotes: "\\201C" "\\201D" "\\2018" "\\2019"; }\nq:before { content: open-quote; }\nq:after { content: close-quote; }',
  },
  'counter-reset': {
    about: 'Creates or resets one or more named counters on an element, optionally to a starting number other than 0. Used with <code>counter-increment</code> and <code>counter()</code> in generated content for automatic numbering of headings or other elements.',
    example: 'h1 { counter-reset: section; }\nh2:before { counter-increment: section; content: counter(section) ". "; }',
  },
  'counter-increment': {
    about: 'Adds to one or more named counters each time an element appears (by 1, or by the number given). The counter\'s value is shown with <code>counter()</code> in <code>content</code>.',
    example: 'h2 { counter-increment: chapter; }\nh2:before { content: "Chapter " counter(chapter) ": "; }',
  },
  'text-shadow': {
    about: 'Draws a shadow behind the text: a horizontal and a vertical offset, an optional blur radius and an optional colour. Several shadows can be given, separated by commas. Browsers that lack it show the text without a shadow, so the text must still be readable then.',
    example: 'h1 { text-shadow: 2px 2px 3px #999; }',
  },
  'content': {
    about: 'Gives the text or other content that the <code>:before</code> and <code>:after</code> pseudo-elements insert: strings, <code>url()</code> images, <code>attr(name)</code> (an attribute\'s value), counters, and the quotation marks <code>open-quote</code> and <code>close-quote</code>. Generated content is not part of the document, so do not put essential information in it.',
    example: 'a.external:after { content: " (external)"; }\nabbr:after { content: " (" attr(title) ")"; }',
  },
};

// Side properties share one description per family.
const SIDE_NAME = { top: 'top', right: 'right', bottom: 'bottom', left: 'left' };
properties['margin'] = {
  about: 'Shorthand for the four outer margins of a box, the transparent space that separates it from its neighbours. One value sets all four sides; two set top and bottom, then right and left; three set top, right and left, bottom; four go round clockwise from the top. <code>auto</code> for the left and right margins of a block with a width centres it. Vertical margins of neighbouring blocks collapse into the larger one.',
  example: 'body { margin: 0; }\n#page { width: 40em; margin: 1em auto; }',
};
properties['padding'] = {
  about: 'Shorthand for the padding of the four sides: the space between the content and the border, which the background fills. One to four values, as for <code>margin</code>; negative values are not allowed.',
  example: 'td { padding: 2px 6px; }\n.box { padding: 1em; border: 1px solid #ccc; }',
};
for (const side of SIDES) {
  properties['margin-' + side] = {
    about: 'Sets the ' + SIDE_NAME[side] + ' margin of a box: the transparent space outside its border on that side. A length, a percentage of the containing block\'s width, or <code>auto</code>; negative values pull the box towards its neighbour.',
    example: (side === 'top' || side === 'bottom') ? 'h2 { margin-' + side + ': 1.5em; }' : 'blockquote { margin-' + side + ': 2em; }',
  };
  properties['padding-' + side] = {
    about: 'Sets the padding on the ' + SIDE_NAME[side] + ' side of a box: the space between the content and the border, filled by the background. A length or a percentage of the containing block\'s width; never negative.',
    example: 'li { padding-' + side + ': 0.5em; }',
  };
}

// The border and outline families, each on one page.
properties['border'] = {
  about: 'Shorthand that sets the same width, style and colour for all four borders at once, in any order. The style is required for a border to show: without it the style stays <code>none</code>.',
  example: 'table { border: 1px solid #999; }',
};
properties['border-color'] = {
  about: 'Sets the colour of the four borders: one to four colours, going round as for <code>margin</code>. Without it the borders take the element\'s <code>color</code>.',
  example: '.box { border-style: solid; border-color: #c00 #090; }',
};
properties['border-width'] = {
  about: 'Sets the width of the four borders: one to four lengths or the keywords <code>thin</code>, <code>medium</code> and <code>thick</code>, going round as for <code>margin</code>.',
  example: '.box { border-style: solid; border-width: 1px 3px; }',
};
properties['border-style'] = {
  about: 'Sets the line style of the four borders: <code>none</code>, <code>hidden</code>, <code>dotted</code>, <code>dashed</code>, <code>solid</code>, <code>double</code>, <code>groove</code>, <code>ridge</code>, <code>inset</code> or <code>outset</code>; one to four values, going round as for <code>margin</code>. With <code>none</code>, the initial value, no border is drawn whatever its width.',
  example: 'img.framed { border-style: ridge; border-width: 4px; }',
};
for (const side of SIDES) {
  properties['border-' + side] = {
    about: 'Shorthand for the width, style and colour of the ' + side + ' border, in any order.',
    example: (side === 'bottom') ? 'h1 { border-bottom: 2px solid #669; }' : 'td { border-' + side + ': 1px dotted gray; }',
  };
  properties['border-' + side + '-style'] = {
    about: 'Sets the line style of the ' + side + ' border alone, with the same keywords as <code>border-style</code>.',
    example: '.box { border-' + side + '-style: dashed; }',
  };
  properties['border-' + side + '-width'] = {
    about: 'Sets the width of the ' + side + ' border alone: a length, <code>thin</code>, <code>medium</code> or <code>thick</code>.',
    example: '.box { border-' + side + '-width: 3px; }',
  };
  properties['border-' + side + '-color'] = {
    about: 'Sets the colour of the ' + side + ' border alone.',
    example: '.box { border-' + side + '-color: navy; }',
  };
}
properties['outline'] = {
  about: 'Shorthand for the width, style and colour of an outline, in any order. An outline is drawn around an element\'s border box without taking space, so showing it never moves anything; it is often used to mark the element that has the focus.',
  example: 'a:focus { outline: 2px dotted #333; }',
};
properties['outline-style'] = {
  about: 'Sets the line style of the outline, with the same keywords as <code>border-style</code> except <code>hidden</code>. With <code>none</code>, the initial value, no outline is drawn.',
  example: 'input:focus { outline-style: solid; }',
};
properties['outline-width'] = {
  about: 'Sets the width of the outline: a length, <code>thin</code>, <code>medium</code> or <code>thick</code>.',
  example: 'button:focus { outline-style: solid; outline-width: 3px; }',
};
properties['outline-color'] = {
  about: 'Sets the colour of the outline. CSS2 also allows <code>invert</code>, which inverts the colours behind it so that the outline shows on any background.',
  example: 'a:focus { outline-style: dotted; outline-color: red; }',
};

const BORDER_MEMBERS = ['border', 'border-width', 'border-style', 'border-color', 'border-top', 'border-right',
  'border-bottom', 'border-left'];
for (const side of SIDES) for (const part of ['width', 'style', 'color']) BORDER_MEMBERS.push('border-' + side + '-' + part);

const groups = {
  border: {
    title: 'Borders',
    about: 'A border is drawn between an element\'s padding and its margin. Each of the four sides has a width, a style and a colour, set one at a time (<code>border-top-style</code>), for all sides at once (<code>border-style</code>), or together for one side (<code>border-top</code>) or all sides (<code>border</code>). A border is only drawn when its style is something other than <code>none</code>.\n\nThe shorthands reset every part they do not mention, so write the shorthand first and the single properties after it.',
    example: 'div.note {\n  border: 1px solid #999;\n  border-left: 4px solid #369;\n}',
    members: BORDER_MEMBERS,
  },
  outline: {
    title: 'Outlines',
    about: 'An outline is a line drawn around an element, outside its border, that takes no space in the layout. It is the same on all four sides and may be drawn outside the element\'s box. Browsers use outlines to show which element has the keyboard focus; removing the focus outline makes a page hard to use without a mouse.',
    example: 'a:focus {\n  outline: 1px dotted #000;\n}',
    members: ['outline', 'outline-style', 'outline-width', 'outline-color'],
  },
};

const selectors = {
  '@import Rule': {
    about: 'Includes the rules of another style sheet in this one. <code>@import</code> rules must come before all other rules of the sheet; media types after the address import the sheet only for those media.',
    form: '@import url("address") media;',
    example: '@import url("base.css");\n@import url("print.css") print;',
  },
  '@media Rule': {
    about: 'Groups rules that apply only to the given media types, such as <code>screen</code>, <code>print</code> or <code>handheld</code>. The same style sheet can so hold a printed layout beside the screen layout.',
    form: '@media type, type { rules }',
    example: '@media print {\n  #menu { display: none; }\n  body { font-size: 11pt; }\n}',
  },
  'Comments': {
    about: 'Text between <code>/*</code> and <code>*/</code> is a comment: browsers skip it. Comments may span lines but cannot be nested. They are the place to explain why a rule is there.',
    form: '/* text */',
    example: '/* Main layout: two columns */\n#content { margin-left: 12em; }',
  },
  'Type Selector': {
    about: 'Selects every element of one type, by its name, such as <code>p</code> or <code>h1</code>. The universal selector <code>*</code> selects elements of every type.',
    form: 'element',
    example: 'p { line-height: 1.4; }\nh1 { color: #336; }',
  },
  'Link Selector': {
    about: 'Selects links by their state with the pseudo-classes <code>:link</code> (not yet visited), <code>:visited</code>, and, for the <code>a</code> element, <code>:hover</code> (under the mouse), <code>:focus</code> and <code>:active</code> (being clicked). Write them in the order link, visited, hover, active, so that the later states win.',
    form: 'a:link   a:visited   a:hover   a:active',
    example: 'a:link { color: #00c; }\na:visited { color: #609; }\na:hover { text-decoration: underline; }\na:active { color: red; }',
  },
  'Class Selector': {
    about: 'Selects the elements whose <code>class</code> attribute holds the given name: <code>.note</code> selects any element of that class, <code>p.note</code> only paragraphs of it. An element may carry several classes, separated by blanks.',
    form: 'element.class   .class',
    example: '.warning { color: #c00; }\np.intro { font-size: 1.1em; }',
  },
  'ID Selector': {
    about: 'Selects the one element whose <code>id</code> attribute has the given value. An id must be unique within a page, so ID selectors suit the main parts of a layout.',
    form: '#id   element#id',
    example: '#header { height: 5em; }\n#menu { float: left; width: 10em; }',
  },
  'Descendant Selector': {
    about: 'Two or more selectors separated by blanks select elements that lie inside the elements of the selector before them, at any depth: <code>div p</code> selects every paragraph within a <code>div</code>.',
    form: 'ancestor descendant',
    example: '#menu a { text-decoration: none; }\ntable td p { margin: 0; }',
  },
  'Group Selector': {
    about: 'Selectors separated by commas share one declaration block, which keeps a sheet short when several elements look alike.',
    form: 'selector, selector',
    example: 'h1, h2, h3 { font-family: Georgia, serif; }',
  },
  'Dynamic Selector': {
    about: 'The dynamic pseudo-classes select elements by what the user is doing: <code>:hover</code> while the mouse is over the element, <code>:active</code> while it is being clicked, <code>:focus</code> while it has the keyboard focus. On elements other than links they are newer than on links, and many old browsers support them on links only.',
    form: 'element:hover   element:active   element:focus',
    example: 'li:hover { background: #eef; }\ninput:focus { background: #ffc; }',
  },
  'Language Selector': {
    about: 'The <code>:lang()</code> pseudo-class selects elements whose language, set by the <code>lang</code> attribute on them or an ancestor, is the given one or a variant of it: <code>:lang(fr)</code> also matches <code>fr-CA</code>.',
    form: 'element:lang(code)',
    example: 'q:lang(de) { quotes: "\\201E" "\\201C"; }\n:lang(fr) { font-style: italic; }',
  },
  'Typographical Selector': {
    about: 'The pseudo-elements <code>:first-line</code> and <code>:first-letter</code> style the first line and the first letter of a block, for effects such as drop capitals. Only font, colour, background, text and a few box properties apply to them.',
    form: 'element:first-line   element:first-letter',
    example: 'p.intro:first-line { font-variant: small-caps; }\np.intro:first-letter { font-size: 2.5em; float: left; }',
  },
  'Generated Content Selector': {
    about: 'The pseudo-elements <code>:before</code> and <code>:after</code> insert content before or after an element\'s own content; the <code>content</code> property says what is inserted. Generated content is shown, but is not part of the document.',
    form: 'element:before   element:after',
    example: 'p.note:before { content: "Note: "; font-weight: bold; }',
  },
  'First Child Selector': {
    about: 'The <code>:first-child</code> pseudo-class selects an element that is the first child of its parent, such as the first item of a list.',
    form: 'element:first-child',
    example: 'ul.menu li:first-child { border-left: none; }',
  },
  'Child Selector': {
    about: 'A <code>&gt;</code> between two selectors selects elements that are direct children of the first, not deeper descendants: <code>ul &gt; li</code> selects the items of a list but not those of a list nested in it.',
    form: 'parent > child',
    example: 'div.menu > ul { margin: 0; }\nbody > p { text-indent: 1em; }',
  },
  'Adjacent Sibling Selector': {
    about: 'A <code>+</code> between two selectors selects an element that follows directly after the first one, with the same parent: <code>h1 + p</code> selects the paragraph right after a heading.',
    form: 'previous + element',
    example: 'h1 + p { font-size: 1.1em; }',
  },
  'Attribute Selector': {
    about: 'Selects elements by their attributes: <code>[title]</code> for elements that have the attribute, <code>[type="text"]</code> for an exact value, <code>[class~="x"]</code> for a word in a blank-separated list, <code>[lang|="en"]</code> for a value or its hyphenated variants.',
    form: 'element[attribute]   element[attribute="value"]',
    example: 'input[type="text"] { width: 20em; }\nabbr[title] { border-bottom: 1px dotted; }',
  },
  '@font-face Rule': {
    about: 'Names a font that the sheet downloads: <code>font-family</code> gives the name the sheet\'s rules use, <code>src</code> the address of the font file. Browsers that do not support the rule, or not the file\'s format, use the next font of the <code>font-family</code> list.',
    form: '@font-face { font-family: name; src: url("address"); }',
    example: '@font-face {\n  font-family: "Body Text";\n  src: url("bodytext.woff2") format("woff2");\n}\np { font-family: "Body Text", Georgia, serif; }',
  },
  '@charset Rule': {
    about: 'Names the character encoding of the sheet\'s file. It must be the very first thing in the file, written exactly as <code>@charset "name";</code> with double quotes and one blank. A browser that does not read it takes the encoding from the server or the page.',
    form: '@charset "encoding";',
    example: '@charset "UTF-8";',
  },
  '@namespace Rule': {
    about: 'Declares an XML namespace for the sheet\'s selectors: without a prefix it is the default namespace of element names, with one the prefix can stand before an element name (<code>svg|a</code>). It must come after <code>@charset</code> and <code>@import</code> and before every other rule.',
    form: '@namespace prefix url("address");',
    example: '@namespace svg url("http://www.w3.org/2000/svg");\nsvg|a { fill: blue; }',
  },
  '@keyframes Rule': {
    about: 'Names an animation and says how it goes: each step, from <code>from</code> (0%) to <code>to</code> (100%), gives the values at that point. The <code>animation</code> properties of a rule play it.',
    form: '@keyframes name { from { ... } to { ... } }',
    example: '@keyframes fade-in {\n  from { opacity: 0; }\n  to { opacity: 1; }\n}\n.notice { animation: fade-in 0.5s; }',
  },
  'Keyframe Selector': {
    about: 'A step of a <code>@keyframes</code> rule: <code>from</code>, <code>to</code> or a percentage of the animation\'s duration, or a list of them. Its declarations give the values at that point of the animation.',
    form: 'from   to   50%   0%, 100%',
    example: '@keyframes pulse {\n  0%, 100% { transform: scale(1); }\n  50% { transform: scale(1.1); }\n}',
  },
  '@supports Rule': {
    about: 'Groups rules that apply only where the browser supports a declaration or a selector: <code>(display: grid)</code>, <code>not (...)</code>, <code>selector(...)</code>. A browser that does not know the rule skips the whole block.',
    form: '@supports (property: value) { rules }',
    example: '@supports (display: grid) {\n  .gallery { display: grid; grid-template-columns: repeat(3, 1fr); }\n}',
  },
  '@layer Rule': {
    about: 'Puts rules into a named cascade layer. Layers are ordered by their first mention, and a rule of a later layer wins over one of an earlier layer whatever their selectors. <code>@layer a, b;</code> fixes the order before the layers are filled.',
    form: '@layer name { rules }   @layer name, name;',
    example: '@layer base, components;\n@layer base {\n  a { color: #036; }\n}',
  },
  '@container Rule': {
    about: 'Groups rules that apply only while a containing element (one with a <code>container-type</code>) has the given size or style, so a component can adapt to the space it gets rather than to the window.',
    form: '@container name (min-width: 30em) { rules }',
    example: '.sidebar { container-type: inline-size; }\n@container (min-width: 30em) {\n  .card { display: flex; }\n}',
  },
  '@property Rule': {
    about: 'Registers a custom property: its value syntax, whether it inherits and its initial value. A registered property can be animated, and a value that does not fit its syntax falls back to the initial value.',
    form: '@property --name { syntax: "<type>"; inherits: false; initial-value: value; }',
    example: '@property --angle {\n  syntax: "<angle>";\n  inherits: false;\n  initial-value: 0deg;\n}',
  },
  '@counter-style Rule': {
    about: 'Defines a list marker style of its own: the symbols, how they count and what comes before and after them. <code>list-style-type</code> uses it by name.',
    form: '@counter-style name { system: cyclic; symbols: ...; suffix: " "; }',
    example: '@counter-style thumbs {\n  system: cyclic;\n  symbols: "\\1F44D";\n  suffix: " ";\n}\nul { list-style-type: thumbs; }',
  },
  '@font-feature-values Rule': {
    about: 'Gives names to the alternate glyphs of a font family, so that <code>font-variant-alternates</code> can turn them on by name.',
    form: '@font-feature-values family { @styleset { name: number; } }',
    example: '@font-feature-values "Body Text" {\n  @styleset { alt-a: 1; }\n}\nh1 { font-variant-alternates: styleset(alt-a); }',
  },
  '@scope Rule': {
    about: 'Limits rules to a part of the page: the elements inside a scope root, optionally down to (but not into) a scope limit.',
    form: '@scope (root) to (limit) { rules }',
    example: '@scope (.card) to (.card-content) {\n  img { border: 1px solid #ccc; }\n}',
  },
  '@starting-style Rule': {
    about: 'Gives the values a transition starts from when an element is first shown, so that an element that appears can fade or slide in.',
    form: '@starting-style { rules }',
    example: '.dialog { transition: opacity 0.3s; opacity: 1; }\n@starting-style {\n  .dialog { opacity: 0; }\n}',
  },
  'At-Rule': {
    about: 'A rule beginning with <code>@</code> that this editor does not name, such as a browser\'s own <code>@-moz-document</code>. A browser skips an at-rule it does not know, with its block.',
    form: '@name ...;   @name ... { ... }',
    example: '@-moz-document url-prefix() {\n  .x { color: red; }\n}',
  },
};

// Sections of the index pages, with every property title once.
const indexSections = [
  { title: 'Fonts and text', members: ['generic', 'font-family', 'font-size', 'font-style', 'font-variant', 'font-weight',
    'font-stretch', 'font-size-adjust', 'color', 'text-align', 'text-decoration', 'text-indent', 'text-transform',
    'text-shadow', 'letter-spacing', 'word-spacing', 'line-height', 'vertical-align', 'white-space', 'text-direction',
    'unicode-bidi'] },
  { title: 'Backgrounds', members: ['background', 'background-color', 'background-image', 'background-repeat',
    'background-attachment', 'background-position'] },
  { title: 'Box: margins, padding, size', members: ['margin', 'margin-top', 'margin-right', 'margin-bottom',
    'margin-left', 'padding', 'padding-top', 'padding-right', 'padding-bottom', 'padding-left', 'width', 'height',
    'min-width', 'max-width', 'min-height', 'max-height'] },
  { title: 'Borders and outlines', members: [...BORDER_MEMBERS, 'outline', 'outline-style', 'outline-width', 'outline-color'] },
  { title: 'Layout and positioning', members: ['display', 'position', 'top', 'right', 'bottom', 'left', 'float',
    'clear', 'z-index', 'visibility', 'overflow', 'clip', 'cursor'] },
  { title: 'Lists and generated content', members: ['list-style-type', 'list-style-position', 'list-style-image',
    'marker-offset', 'content', 'quotes', 'counter-reset', 'counter-increment'] },
  { title: 'Tables', members: ['border-collapse', 'border-spacing', 'caption-side', 'empty-cells', 'table-layout'] },
  { title: 'Printing', members: ['page-break-before', 'page-break-after', 'page-break-inside', 'widows', 'orphans',
    'page', 'size', 'marks'] },
];

const targetSources = {
  'Netscape 4': 'Our own table of Navigator 4\'s CSS support (it implemented most of CSS1 with many bugs, and CSS2 positioning through layers).',
  'Netscape 6': 'MDN browser-compat-data for Firefox 1, the earliest Gecko the data records. Netscape 6 ran an earlier Gecko, so a few features may be newer than shown.',
  'Netscape 7': 'MDN browser-compat-data for Firefox 1, the earliest Gecko the data records (Netscape 7 ran Gecko 1.0 to 1.7).',
  'Mozilla 1.0': 'MDN browser-compat-data for Firefox 1, the earliest Gecko the data records.',
  'Internet Explorer 4': 'MDN browser-compat-data for Internet Explorer 4, with a few corrections noted on the pages.',
  'Internet Explorer 5': 'MDN browser-compat-data for Internet Explorer 5, with a few corrections noted on the pages.',
  'Internet Explorer 5.5': 'MDN browser-compat-data for Internet Explorer 5.5, with a few corrections noted on the pages.',
  'Internet Explorer 6': 'MDN browser-compat-data for Internet Explorer 6, with a few corrections noted on the pages.',
  'Opera 3.5': 'MDN browser-compat-data for Opera 3.5; CSS1 features that the data records only from a later version count as supported.',
  'Opera 5': 'MDN browser-compat-data for Opera 5; CSS1 features that the data records only from a later version count as supported.',
  'Opera 7': 'MDN browser-compat-data for Opera 7.',
  'Safari 1.2': 'MDN browser-compat-data for Safari 1.2.',
  'CSS1': 'Whether the CSS level 1 recommendation defines the feature.',
  'CSS2': 'Whether the CSS level 2 recommendation (1998) defines the feature.',
  'CSS3 Mobile Profile': 'Whether the CSS Mobile Profile 1.0, the subset of CSS for small devices, includes the feature.',
};

module.exports = { properties, selectors, groups, indexSections, targetSources };
