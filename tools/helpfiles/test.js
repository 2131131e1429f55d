#!/usr/bin/env node
'use strict';
// The generator's own test (npm test, after npm ci): the committed warnings files against the data package they
// are generated from. Every at-rule kind the editor names must have an entry in every target's file, and each
// browser target's level must say what the data says: not supported before the first version the data gives,
// supported (possibly with known bugs) from it.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const bcd = require('@mdn/browser-compat-data');
const vocab = require('./vocabulary');
const support = require('./support');

const WARNINGS = path.join(__dirname, '..', '..', 'data', 'Help_Files', 'Compatability', 'Warnings');

// The level a target's file gives a title: the first entry that begins with it, as the editor reads it.
function levelInFile(target, title) {
  const entries = fs.readFileSync(path.join(WARNINGS, target + '.qnw'), 'latin1').split('/ ');
  const entry = entries.find(e => e.startsWith(title));
  if (entry === undefined) return undefined;
  assert.strictEqual(entry.slice(0, -2), title, 'answered by another entry: ' + entry);
  return Number(entry.slice(-2).trim());
}

const atRuleKinds = vocab.SELECTOR_KINDS.filter(([code]) => code === 1 || code === 2 || code >= 19);

// The first version a browser supports a record in, without flags, unprefixed unless `prefixed`; null for none.
function firstVersion(record, browser, prefixed = false) {
  const statements = [].concat(record.__compat.support[browser] || []);
  let first = null;
  for (const st of statements) {
    if (st.flags || (!prefixed && (st.prefix || st.alternative_name || st.partial_implementation))) continue;
    if (typeof st.version_added !== 'string' || st.version_added === 'preview') continue;
    const v = st.version_added.replace(/^\u2264/, '').split('.').map(Number);
    if (!first || v[0] < first[0] || (v[0] === first[0] && (v[1] || 0) < (first[1] || 0))) first = v;
  }
  return first;
}
const before = (a, b) => a[0] < b[0] || (a[0] === b[0] && (a[1] || 0) < (b[1] || 0));

test('every at-rule kind the editor names has an entry in every target file', () => {
  for (const [, title] of atRuleKinds) {
    for (const t of vocab.TARGETS) {
      const level = levelInFile(t.name, title);
      assert.ok(Number.isInteger(level) && level >= 0 && level <= 3, t.name + ' has no entry for ' + title);
    }
  }
});

test('each browser target dates an at-rule as the data package does', () => {
  for (const [, title] of atRuleKinds) {
    const paths = support.SELECTOR_SOURCES[title];
    if (!paths || paths.length !== 1 || !paths[0].startsWith('css.at-rules.')) continue;
    // @media is read from plain media types where the data dates it from media queries; it has its own page.
    if (title === '@media Rule') continue;
    const record = support.lookup(paths[0]);
    for (const [target, { browser, version }] of Object.entries(support.BROWSER_TARGETS)) {
      const level = levelInFile(target, title);
      const first = firstVersion(record, browser);
      const v = version.split('.').map(Number);
      const supported = first !== null && !before(v, first);
      if (supported) {
        assert.ok(level < 3, title + ' in ' + target + ': the data gives ' + browser + ' ' + first.join('.'));
      } else {
        // Supported only under a prefix (or in part) is "partly"; else not at all.
        const anyForm = firstVersion(record, browser, true);
        assert.strictEqual(level, anyForm !== null && !before(v, anyForm) ? 2 : 3, title + ' in ' + target);
      }
    }
  }
});

test('the dates the data package gives for @charset, @namespace and @font-face', () => {
  const facts = [
    // title, target, supported?
    ['@charset Rule', 'Internet Explorer 5', false], ['@charset Rule', 'Internet Explorer 5.5', true],
    ['@charset Rule', 'Internet Explorer 6', true], ['@charset Rule', 'Opera 7', false],
    ['@charset Rule', 'Safari 1.2', false],
    ['@namespace Rule', 'Internet Explorer 6', false], ['@namespace Rule', 'Opera 7', false],
    ['@namespace Rule', 'Safari 1.2', true],
    ['@font-face Rule', 'Internet Explorer 4', true], ['@font-face Rule', 'Opera 7', false],
    ['@font-face Rule', 'Safari 1.2', false],
  ];
  // The data's own first versions behind them.
  assert.strictEqual(bcd.css['at-rules'].charset.__compat.support.ie.version_added, '5.5');
  assert.strictEqual(bcd.css['at-rules'].charset.__compat.support.opera.version_added, '9');
  assert.strictEqual(bcd.css['at-rules'].charset.__compat.support.safari.version_added, '4');
  assert.strictEqual(bcd.css['at-rules'].namespace.__compat.support.ie.version_added, '9');
  assert.strictEqual(bcd.css['at-rules'].namespace.__compat.support.opera.version_added, '8');
  assert.strictEqual(bcd.css['at-rules']['font-face'].__compat.support.opera.version_added, '10');
  assert.strictEqual(bcd.css['at-rules']['font-face'].__compat.support.safari.version_added, '3.1');
  for (const [title, target, supported] of facts) {
    const level = levelInFile(target, title);
    if (supported) assert.ok(level < 3, title + ' in ' + target);
    else assert.strictEqual(level, 3, title + ' in ' + target);
  }
});

test('an at-rule the editor does not name is not ticked anywhere', () => {
  for (const t of vocab.TARGETS) assert.strictEqual(levelInFile(t.name, 'At-Rule'), 3, t.name);
});
