#pragma once

#include <QString>
#include <QStringList>

// The pieces of one rule's declaration block in text order, each trimmed of whitespace: most are one
// declaration as written ("color: red", without its ";") or one comment. The properties palette builds it
// for its category editor and its property chooser; every reader skips the items it does not handle.
using DeclarationList = QStringList;

// The palette's own splitting of a declaration block (with or without its braces). Its rules are kept as
// the editors and the chooser expect them, oddities included:
// - a ";" or "}" ends a piece; the trimmed piece is listed even when it is empty (whitespace alone between
//   two terminators, such as the line break between the last ";" and the closing brace);
// - a piece that is empty or exactly "}" is not listed, and its terminator starts the next piece, which then
//   begins with ";" (two semicolons in a row);
// - a comment ends a piece of its own at its "*/"; one that stands before a declaration's ";" stays in that
//   declaration's item, and the next item then begins with ";";
// - text after the last terminator (a last declaration without ";" or "}", an unclosed comment) is dropped;
// - a ";" inside a string (which ends at its closing quote or its line) or inside brackets is part of its
//   declaration, so a data: address reaches the editors whole; a "}" ends a piece wherever it stands.
DeclarationList BuildPaletteDeclarationList(const QString &block);

// The declarations of a block as every editor reads their values (the category editors, the bar, the font list):
// one item per declaration, from its name through its value and its marker as written, so a comment between a
// value's parts, or between "!" and "important", is inside its item and never ends it. Read from the block reading
// (DeclarationBlock), not cut at comments as the palette's own list is. A comment standing alone between
// declarations is an item of its own; a declaration the text ends in before its ";" or "}" (a rule still being
// typed) is listed too; rules nested in the block are none of its declarations.
DeclarationList BuildEditorDeclarationList(const QString &block);

// The property names the chooser lists for a rule: the name token of every item that holds a declaration, in its
// own letter case (an item a comment left beginning with ";" names its property; a comment names none).
QStringList DeclaredPropertyNames(const DeclarationList &list);
