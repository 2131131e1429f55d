'use strict';
// The values each property takes in CSS2 (every property also takes "inherit"), written from the CSS2
// recommendation. Current CSS allows more; the info pages show both.

const LENGTH_PCT = '<length> | <percentage>';
const BORDER_STYLE = 'none | hidden | dotted | dashed | solid | double | groove | ridge | inset | outset';
const BORDER_WIDTH = 'thin | medium | thick | <length>';

const v = {
  'generic': '[ [ <font-style> || <font-variant> || <font-weight> ]? <font-size> [ / <line-height> ]? <font-family> ] | caption | icon | menu | message-box | small-caption | status-bar',
  'font-size': 'xx-small | x-small | small | medium | large | x-large | xx-large | larger | smaller | ' + LENGTH_PCT,
  'font-weight': 'normal | bold | bolder | lighter | 100 | 200 | 300 | 400 | 500 | 600 | 700 | 800 | 900',
  'background-image': '<uri> | none',
  'color': '<color>',
  'letter-spacing': 'normal | <length>',
  'word-spacing': 'normal | <length>',
  'text-indent': LENGTH_PCT,
  'vertical-align': 'baseline | sub | super | top | text-top | middle | bottom | text-bottom | ' + LENGTH_PCT,
  'line-height': 'normal | <number> | ' + LENGTH_PCT,
  'text-align': 'left | right | center | justify',
  'font-family': '[ <family-name> | serif | sans-serif | cursive | fantasy | monospace ] [ , ... ]*',
  'font-style': 'normal | italic | oblique',
  'text-decoration': 'none | [ underline || overline || line-through || blink ]',
  'background': '<background-color> || <background-image> || <background-repeat> || <background-attachment> || <background-position>',
  'background-color': '<color> | transparent',
  'background-repeat': 'repeat | repeat-x | repeat-y | no-repeat',
  'background-attachment': 'scroll | fixed',
  'background-position': '[ <percentage> | <length> ]{1,2} | [ top | center | bottom ] || [ left | center | right ]',
  'margin': '[ ' + LENGTH_PCT + ' | auto ]{1,4}',
  'padding': '[ ' + LENGTH_PCT + ' ]{1,4}',
  'position': 'static | relative | absolute | fixed',
  'width': LENGTH_PCT + ' | auto',
  'height': LENGTH_PCT + ' | auto',
  'min-width': LENGTH_PCT,
  'min-height': LENGTH_PCT,
  'max-width': LENGTH_PCT + ' | none',
  'max-height': LENGTH_PCT + ' | none',
  'visibility': 'visible | hidden | collapse',
  'z-index': 'auto | <integer>',
  'font-stretch': 'normal | wider | narrower | ultra-condensed | extra-condensed | condensed | semi-condensed | semi-expanded | expanded | extra-expanded | ultra-expanded',
  'font-variant': 'normal | small-caps',
  'text-transform': 'capitalize | uppercase | lowercase | none',
  'text-direction': 'ltr | rtl (as the property direction)',
  'unicode-bidi': 'normal | embed | bidi-override',
  'font-size-adjust': '<number> | none',
  'clip': 'rect( <top>, <right>, <bottom>, <left> ) | auto',
  'overflow': 'visible | hidden | scroll | auto',
  'float': 'left | right | none',
  'clear': 'none | left | right | both',
  'border': '<border-width> || <border-style> || <color>',
  'border-color': '<color>{1,4} | transparent',
  'border-width': '[ ' + BORDER_WIDTH + ' ]{1,4}',
  'border-style': '[ ' + BORDER_STYLE + ' ]{1,4}',
  'cursor': '[ <uri> , ]* [ auto | crosshair | default | pointer | move | e-resize | ne-resize | nw-resize | n-resize | se-resize | sw-resize | s-resize | w-resize | text | wait | help ]',
  'outline': '<outline-color> || <outline-style> || <outline-width>',
  'outline-style': BORDER_STYLE.replace('hidden | ', ''),
  'outline-width': BORDER_WIDTH,
  'outline-color': '<color> | invert',
  'page-break-before': 'auto | always | avoid | left | right',
  'page-break-after': 'auto | always | avoid | left | right',
  'page-break-inside': 'avoid | auto',
  'widows': '<integer>',
  'orphans': '<integer>',
  'page': '<identifier> | auto',
  'marks': '[ crop || cross ] | none',
  'size': '<length>{1,2} | auto | portrait | landscape',
  'display': 'inline | block | list-item | run-in | compact | marker | table | inline-table | table-row-group | table-header-group | table-footer-group | table-row | table-column-group | table-column | table-cell | table-caption | none',
  'list-style-type': 'disc | circle | square | decimal | decimal-leading-zero | lower-roman | upper-roman | lower-greek | lower-alpha | lower-latin | upper-alpha | upper-latin | hebrew | armenian | georgian | cjk-ideographic | hiragana | katakana | hiragana-iroha | katakana-iroha | none',
  'list-style-position': 'inside | outside',
  'list-style-image': '<uri> | none',
  'white-space': 'normal | pre | nowrap',
  'marker-offset': '<length> | auto',
  'border-spacing': '<length> <length>?',
  'border-collapse': 'collapse | separate',
  'table-layout': 'auto | fixed',
  'caption-side': 'top | bottom | left | right',
  'empty-cells': 'show | hide',
  'quotes': '[ <string> <string> ]+ | none',
  'counter-reset': '[ <identifier> <integer>? ]+ | none',
  'counter-increment': '[ <identifier> <integer>? ]+ | none',
  'text-shadow': 'none | [ <color> || <length> <length> <length>? ] [ , ... ]*',
  'content': '[ <string> | <uri> | <counter> | attr(<identifier>) | open-quote | close-quote | no-open-quote | no-close-quote ]+',
};
for (const side of ['top', 'right', 'bottom', 'left']) {
  v[side] = LENGTH_PCT + ' | auto';
  v['margin-' + side] = LENGTH_PCT + ' | auto';
  v['padding-' + side] = LENGTH_PCT;
  v['border-' + side] = '<border-width> || <border-style> || <color>';
  v['border-' + side + '-style'] = BORDER_STYLE;
  v['border-' + side + '-width'] = BORDER_WIDTH;
  v['border-' + side + '-color'] = '<color>';
}

module.exports = v;
