#pragma once

// Rules as they stand in published style sheets, copied into the tests so they run without the network:
// Bootstrap 3 and 4 (MIT licence, (c) Twitter, Inc. and The Bootstrap Authors), normalize.css (MIT licence,
// (c) Nicolas Gallagher and Jonathan Neal), Bulma (MIT licence, (c) Jeremy Thomas) and Font Awesome 4's CSS
// (MIT licence, (c) Dave Gandy), jQuery UI 1.12 (MIT licence, (c) jQuery Foundation and other contributors),
// Foundation for Sites 6 (MIT licence, (c) ZURB, Inc.), Primer CSS (MIT licence, (c) GitHub Inc.), Pico CSS 2
// (MIT licence, (c) Lucas Larroche), UIkit 3 (MIT licence, (c) YOOtheme GmbH), Materialize 1 (MIT licence,
// (c) Materialize) and daisyUI 4 (MIT licence, (c) Pouya Saadeghi), Tabler 1 (MIT licence, (c) codecalm.net),
// Radix Themes 3 (MIT licence, (c) WorkOS), Mantine 7 (MIT licence, (c) Vitaly Rtishchev), KaTeX (MIT
// licence, (c) Khan Academy and other contributors), Video.js 8 (Apache License 2.0, (c) Brightcove, Inc.) and
// github-markdown-css 5 (MIT licence, (c) Sindre Sorhus). Each rule is kept as its sheet writes it, vendor prefixes, "!important",
// repeated declarations and all, since those are what an editor must leave alone.

#include <array>

// jQuery UI's overlay stripes: an animated GIF written as a data: address, ";" and all.
inline constexpr char kJqueryUiProgressbarOverlay[] =
    ".ui-progressbar .ui-progressbar-overlay { background: url(\"data:image/gif;base64,R0lGODlhKAAoAIABAAAAAP///"
    "yH/C05FVFNDQVBFMi4wAwEAAAAh+QQJAQABACwAAAAAKAAoAAACkYwNqXrdC52DS06a7MFZI+4FHBCKoDeWKXqymPqGqxvJrXZbMx7Ttc+w9X"
    "gU2FB3lOyQRWET2IFGiU9m1frDVpxZZc6bfHwv4c1YXP6k1Vdy292Fb6UkuvFtXpvWSzA+HycXJHUXiGYIiMg2R6W459gnWGfHNdjIqDWVqemH2"
    "ekpObkpOlppWUqZiqr6edqqWQAAIfkECQEAAQAsAAAAACgAKAAAApSMgZnGfaqcg1E2uuzDmmHUBR8Qil95hiPKqWn3aqtLsS18y7G1SzNeow"
    "WBENtQd+T1JktP05nzPTdJZlR6vUxNWWjV+vUWhWNkWFwxl9VpZRedYcflIOLafaa28XdsH/ynlcc1uPVDZxQIR0K25+cICCmoqCe5mGhZOfeYS"
    "Uh5yJcJyrkZWWpaR8doJ2o4NYq62lAAADs=\"); height: 100%; filter: alpha(opacity=25); opacity: 0.25 }";

// Primer's select box: its arrow is an SVG written as a base64 data: address.
inline constexpr char kPrimerFormSelect[] =
    ".form-select{display:inline-block;max-width:100%;height:34px;padding-right:24px;"
    "background-color:var(--color-canvas-default);background-image:url(\"data:image/svg+xml;base64,PHN2ZyB4bWxucz0i"
    "aHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIxNiIgaGVpZ2h0PSIxNiI+PHBhdGggZD0iTTQuNDI3IDkuNDI3bDMuMzk2IDMuMzk2"
    "YS4yNTEuMjUxIDAgMDAuMzU0IDBsMy4zOTYtMy4zOTZBLjI1LjI1IDAgMDAxMS4zOTYgOUg0LjYwNGEuMjUuMjUgMCAwMC0uMTc3LjQyN3oiIGZp"
    "bGw9IiM1ODYwNjkiLz48L3N2Zz4=\");background-repeat:no-repeat;background-position:right 4px center;"
    "background-size:16px;appearance:none}";

struct PublishedRule {
    const char *source;
    const char *text;
};

inline constexpr std::array kPublishedRules = {
    PublishedRule{"bootstrap 4 .btn",
                  ".btn { display: inline-block; font-weight: 400; color: #212529; text-align: center; "
                  "vertical-align: middle; -webkit-user-select: none; -moz-user-select: none; user-select: none; "
                  "background-color: transparent; border: 1px solid transparent; padding: .375rem .75rem; "
                  "font-size: 1rem; line-height: 1.5; border-radius: .25rem; transition: color .15s ease-in-out, "
                  "background-color .15s ease-in-out, border-color .15s ease-in-out, box-shadow .15s ease-in-out }"},
    PublishedRule{"bootstrap 4 .row",
                  ".row { display: -ms-flexbox; display: flex; -ms-flex-wrap: wrap; flex-wrap: wrap; "
                  "margin-right: -15px; margin-left: -15px }"},
    PublishedRule{"bootstrap 3 a:focus",
                  "a:focus { outline: 5px auto -webkit-focus-ring-color; outline-offset: -2px }"},
    PublishedRule{"bootstrap 4 hr",
                  "hr { box-sizing: content-box; height: 0; overflow: visible; margin-top: 1rem; "
                  "margin-bottom: 1rem; border: 0; border-top: 1px solid rgba(0, 0, 0, 0.1) }"},
    PublishedRule{"bootstrap 4 .mx-auto", ".mx-auto { margin-right: auto !important; margin-left: auto !important }"},
    PublishedRule{"bootstrap 4 .container",
                  ".container { width: 100%; padding-right: 15px; padding-left: 15px; margin-right: auto; "
                  "margin-left: auto }"},
    PublishedRule{"bootstrap 4 .custom-select",
                  ".custom-select { display: inline-block; width: 100%; height: calc(1.5em + .75rem + 2px); "
                  "padding: .375rem 1.75rem .375rem .75rem; font-size: 1rem; font-weight: 400; line-height: 1.5; "
                  "color: #495057; vertical-align: middle; background: #fff url(\"data:image/svg+xml,%3csvg "
                  "xmlns='http://www.w3.org/2000/svg' width='4' height='5' viewBox='0 0 4 5'%3e%3cpath "
                  "fill='%23343a40' d='M2 0L0 2h4zm0 5L0 3h4z'/%3e%3c/svg%3e\") no-repeat right .75rem center/8px "
                  "10px; border: 1px solid #ced4da; border-radius: .25rem; -webkit-appearance: none; "
                  "-moz-appearance: none; appearance: none }"},
    PublishedRule{"bootstrap 4 .text-truncate",
                  ".text-truncate { overflow: hidden; text-overflow: ellipsis; white-space: nowrap }"},
    PublishedRule{"bootstrap 4 .list-unstyled", ".list-unstyled { padding-left: 0; list-style: none }"},
    PublishedRule{"bootstrap 4 .clearfix::after", ".clearfix::after { display: block; clear: both; content: \"\" }"},
    PublishedRule{"bootstrap 3 print h2, h3", "h2, h3 { page-break-after: avoid }"},
    PublishedRule{"bootstrap 3 print p", "p, h2, h3 { orphans: 3; widows: 3 }"},
    PublishedRule{"bootstrap 4 .card-img-overlay",
                  ".card-img-overlay { position: absolute; top: 0; right: 0; bottom: 0; left: 0; padding: 1.25rem }"},
    PublishedRule{"normalize html", "html { line-height: 1.15; -webkit-text-size-adjust: 100% }"},
    PublishedRule{"normalize abbr[title]",
                  "abbr[title] { border-bottom: none; text-decoration: underline; "
                  "text-decoration: underline dotted }"},
    PublishedRule{"normalize legend",
                  "legend { box-sizing: border-box; color: inherit; display: table; max-width: 100%; padding: 0; "
                  "white-space: normal }"},
    PublishedRule{"normalize sub, sup",
                  "sub, sup { font-size: 75%; line-height: 0; position: relative; vertical-align: baseline }"},
    PublishedRule{"normalize button::-moz-focus-inner", "button::-moz-focus-inner { border-style: none; padding: 0 }"},
    PublishedRule{"bulma .box",
                  ".box { background-color: white; border-radius: 6px; box-shadow: 0 0.5em 1em -0.125em "
                  "rgba(10, 10, 10, 0.1), 0 0px 0 1px rgba(10, 10, 10, 0.02); color: #4a4a4a; display: block; "
                  "padding: 1.25rem }"},
    PublishedRule{"bulma .title",
                  ".title { color: #363636; font-size: 2rem; font-weight: 600; line-height: 1.125 }"},
    PublishedRule{"font awesome 4 .fa",
                  ".fa { display: inline-block; font: normal normal normal 14px/1 FontAwesome; font-size: inherit; "
                  "text-rendering: auto; -webkit-font-smoothing: antialiased; -moz-osx-font-smoothing: grayscale }"},
    PublishedRule{"font awesome 4 .fa-border",
                  ".fa-border { padding: .2em .25em .15em; border: solid .08em #eee; border-radius: .1em }"},
    PublishedRule{"font awesome 4 .sr-only",
                  ".sr-only { position: absolute; width: 1px; height: 1px; padding: 0; margin: -1px; overflow: hidden; "
                  "clip: rect(0, 0, 0, 0); border: 0 }"},
    PublishedRule{"jquery-ui .ui-progressbar-overlay", kJqueryUiProgressbarOverlay},
    PublishedRule{"primer .form-select", kPrimerFormSelect},
    PublishedRule{"primer abbr[title]",
                  "abbr[title]{border-bottom:none;text-decoration:underline;text-decoration:underline dotted}"},
    PublishedRule{"primer .btn",
                  ".btn{position:relative;display:inline-block;padding:5px 16px;font-size:14px;font-weight:500;"
                  "line-height:20px;white-space:nowrap;vertical-align:middle;cursor:pointer;user-select:none;"
                  "border:1px solid;border-radius:6px;appearance:none}"},
    PublishedRule{"primer .btn:focus", ".btn:focus{outline:solid 1px rgba(0,0,0,0);box-shadow:none}"},
    PublishedRule{"foundation .card",
                  ".card {\n  display: flex;\n  flex-direction: column;\n  flex-grow: 1;\n  margin-bottom: 1rem;\n"
                  "  border: 1px solid #e6e6e6;\n  border-radius: 0;\n  background: #fefefe;\n  box-shadow: none;\n"
                  "  overflow: hidden;\n  color: #0a0a0a; }"},
    PublishedRule{"foundation .breadcrumbs", ".breadcrumbs {\n  margin: 0 0 1rem 0;\n  list-style: none; }"},
    PublishedRule{"pico button",
                  "button { margin: 0; overflow: visible; font-family: inherit; text-transform: none; "
                  "padding: var(--pico-form-element-spacing-vertical) var(--pico-form-element-spacing-horizontal); "
                  "border: var(--pico-border-width) solid var(--pico-border-color); "
                  "border-radius: var(--pico-border-radius); outline: none; "
                  "background-color: var(--pico-background-color); color: var(--pico-color); "
                  "font-weight: var(--pico-font-weight); font-size: 1rem; line-height: var(--pico-line-height); "
                  "text-align: center; text-decoration: none; cursor: pointer; user-select: none }"},
    PublishedRule{"pico a:focus-visible",
                  "a:focus-visible { outline: var(--pico-outline-width) solid var(--pico-primary-focus); "
                  "outline-offset: 0.125rem; --pico-color: var(--pico-primary-hover); "
                  "text-decoration: var(--pico-text-decoration) }"},
    PublishedRule{"pico abbr[title]",
                  "abbr[title] { border-bottom: 1px dotted; text-decoration: none; cursor: help }"},
    PublishedRule{"uikit pre",
                  "pre { font: 0.875rem / 1.5 Consolas, monaco, monospace; color: #666; tab-size: 4; "
                  "overflow: auto }"},
    PublishedRule{"uikit .uk-input",
                  ".uk-input { box-sizing: border-box; margin: 0; border-radius: 0; font: inherit; "
                  "max-width: 100%; width: 100%; border: 0 none; padding: 0 10px; background: #f8f8f8; "
                  "color: #666 }"},
    PublishedRule{"materialize .btn",
                  ".btn, .btn-large, .btn-small { text-decoration: none; color: #fff; background-color: #26a69a; "
                  "text-align: center; letter-spacing: .5px; transition: background-color .2s ease-out; "
                  "cursor: pointer }"},
    PublishedRule{"materialize input[type=text]",
                  "input[type=text]:not(.browser-default) { background-color: transparent; border: none; "
                  "border-bottom: 1px solid #9e9e9e; border-radius: 0; outline: none; height: 3rem; "
                  "width: 100%; font-size: 16px; margin: 0 0 8px 0; padding: 0; box-shadow: none; "
                  "box-sizing: content-box; transition: box-shadow .3s, border .3s }"},
    PublishedRule{"daisyui .input",
                  ".input { flex-shrink: 1; height: 3rem; padding-left: 1rem; padding-right: 1rem; "
                  "font-size: 1rem; line-height: 1.5rem; border-width: 1px; border-color: transparent; "
                  "background-color: var(--fallback-b1,oklch(var(--b1)/1)); border-radius: var(--rounded-btn, 0.5rem) }"},
    PublishedRule{"daisyui .link", ".link { cursor: pointer; text-decoration-line: underline }"},
    PublishedRule{"foundation .grid-container",
                  ".grid-container {\n  padding-right: 0.625rem;\n  padding-left: 0.625rem;\n  max-width: 75rem;\n"
                  "  margin-right: auto;\n  margin-left: auto; }"},
    PublishedRule{"tabler .avatar",
                  ".avatar { --tblr-avatar-size: 2.5rem; position: relative; width: var(--tblr-avatar-size); "
                  "height: var(--tblr-avatar-size); font-size: calc(var(--tblr-avatar-size) / 2.8571428572); "
                  "font-weight: var(--tblr-font-weight-medium); color: var(--tblr-secondary); text-align: center; "
                  "text-transform: uppercase; vertical-align: bottom; user-select: none; "
                  "background: var(--tblr-avatar-bg) no-repeat center/cover; border-radius: var(--tblr-border-radius) }"},
    PublishedRule{"tabler .sticky-top", ".sticky-top { position: -webkit-sticky; position: sticky; top: 0; z-index: 1020 }"},
    PublishedRule{"tabler .navbar-toggler-icon",
                  ".navbar-toggler-icon { display: inline-block; width: 1.5em; height: 1.5em; vertical-align: middle; "
                  "background-image: var(--tblr-navbar-toggler-icon-bg); background-repeat: no-repeat; "
                  "background-position: center; background-size: 100% }"},
    PublishedRule{"radix-themes .rt-Link",
                  ".rt-Link { cursor: var(--cursor-link); text-decoration-line: none; text-decoration-style: solid; "
                  "text-decoration-thickness: min(2px, max(1px, 0.05em)); text-underline-offset: calc(0.025em + 2px); "
                  "text-decoration-color: var(--accent-a5) }"},
    PublishedRule{"radix-themes .rt-Grid", ".rt-Grid { box-sizing: border-box; display: grid; align-items: stretch; "
                                           "justify-content: flex-start }"},
    PublishedRule{"mantine .m_b6d8b162",
                  ".m_b6d8b162 { -webkit-tap-highlight-color: transparent; text-decoration: none; "
                  "font-size: var(--text-fz, var(--mantine-font-size-md)); "
                  "line-height: var(--text-lh, var(--mantine-line-height-md)); font-weight: normal; margin: 0; "
                  "padding: 0; color: var(--text-color) }"},
    PublishedRule{"katex .katex",
                  ".katex { font: normal 1.21em KaTeX_Main, Times New Roman, serif; line-height: 1.2; "
                  "text-indent: 0; text-rendering: auto }"},
    PublishedRule{"katex .vlist-t", ".katex .vlist-t { display: inline-table; table-layout: fixed; "
                                              "border-collapse: collapse }"},
    PublishedRule{"video-js .vjs-icon-play:before", ".video-js .vjs-icon-play:before { content: \"\\f101\" / \"\" }"},
    PublishedRule{"video-js .vjs-poster",
                  ".vjs-poster { display: inline-block; vertical-align: middle; cursor: pointer; margin: 0; "
                  "padding: 0; position: absolute; top: 0; right: 0; bottom: 0; left: 0; height: 100% }"},
    PublishedRule{"video-js .vjs-control-bar",
                  ".video-js .vjs-control-bar { display: none; width: 100%; position: absolute; bottom: 0; left: 0; "
                  "right: 0; height: 3em; background-color: rgba(43, 51, 63, 0.7) }"},
    PublishedRule{"github-markdown .markdown-body",
                  ".markdown-body { -ms-text-size-adjust: 100%; -webkit-text-size-adjust: 100%; margin: 0; "
                  "color: var(--fgColor-default); background-color: var(--bgColor-default); "
                  "font-family: -apple-system,BlinkMacSystemFont,\"Segoe UI\",\"Noto Sans\",Helvetica,Arial,sans-serif; "
                  "font-size: 16px; line-height: 1.5; word-wrap: break-word }"},
    PublishedRule{"github-markdown table",
                  ".markdown-body table { border-spacing: 0; border-collapse: collapse; display: block; "
                  "width: max-content; max-width: 100%; overflow: auto }"},
};
