#pragma once

// The pure logic of the URL editor: how an address written in CSS becomes the text of the editor's field and
// back, what the field's list offers, and how a chosen or dropped file becomes an address.

#include <QString>
#include <QStringList>

// The file filters of the dialog, in the "Description|pattern|..." form; they also decide which dropped
// files are taken.
inline constexpr char kImageFileFilter[] = "GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|All Files (*.*)|*.*";
inline constexpr char kStyleSheetFileFilter[] = "Style Sheets (*.css)|*.css|All Files (*.*)|*.*";

// An address as written in CSS turned into the field's text: what stands between the brackets of the value's
// first url() (in any case; one in a comment or a string is none, and a ")" in its string or after a backslash
// ends nothing). A url() holding a string, in either quote and with blanks around it, gives the whole address
// the string stands for (its escapes undone, a ";" or ")" inside it kept), which writing quotes again where CSS
// needs it. A value without url() is cut before its first ")", one double quote taken off each end. An image function other than url() (a gradient) is shown whole.
QString StripURL(const QString &text);

// The value the field stands for: "" for an empty field; the field text when it equals one of the
// property's keywords exactly or is "none" in any case ("none" then); else "url(" + text + ")", the text quoted
// (QuotedURLAddress) unless it is one whole quoted string already, so no typed text can end the declaration.
QString URLFieldValue(const QString &fieldText, const QStringList &keywords);

// What the field makes of one value (one layer of a list) it is to show. A url() (or src()) is an address the field
// edits: the text is the address, and what follows its string inside the brackets (`format("png")`) is kept by a
// change. A keyword is shown as written. Any other value (a var(), an image-set(), a gradient, element()) is no
// address: it is shown as written and `note` says why the field does not edit it as an address.
struct URLFieldReading {
    QString text;
    bool address = false;
    QString modifiers;
    QString note;
};
URLFieldReading ReadURLField(const QString &value);

// The value the field's text stands for, with `property` the field's property (lower case; "" for an address
// that is no property's, the @import address) and `modifiers` those of the url() the field shows:
// - "" for an empty field; a keyword of the property as typed; "none" in any case;
// - a whole value of the property as typed (a gradient, an image-set(), a var() typed whole);
// - a text that is CSS written as a function of CSS (var(), url(), a gradient...) but no value of the property
//   is refused: `refusal` says why, and nothing is written (an address never swallows a value shown whole);
// - any other text is an address: url() around it, quoted where CSS needs it, with the modifiers kept.
struct URLFieldWrite {
    QString value;
    QString refusal;
};
URLFieldWrite URLFieldValueFor(const QString &fieldText, const QStringList &keywords, const QString &property,
                               const QString &modifiers);

// The field's list after a clear: nothing for the @import address (property 1); else an empty entry,
// "none", the sheet's addresses (as StripURL gives them) and the property's keywords, each entry once.
QStringList URLFieldEntries(int propertyNumber, const QStringList &sheetURLs, const QStringList &keywords);

// True when an address cannot stand between "url(" and ")" as it is: it holds whitespace, a parenthesis, a
// quote, a backslash, a control character, or a ";", "{" or "}" that the sheet's readers take for the end of
// the declaration.
bool URLAddressNeedsQuotes(const QString &address);
// The address as the field shows it: plain when it may stand unquoted, else as a double-quoted CSS string
// with "\" and '"' escaped, line breaks, "{" and "}" written as CSS escapes, and a ";" kept as it is.
QString QuotedURLAddress(const QString &address);

// Whether the text is one image function with its arguments: url(), a gradient (linear-, radial-, conic- and
// their repeating- forms, vendor prefixes included), image(), image-set(), cross-fade() or element(), its
// bracket closing at the text's last character (read by the tokenizer: "url(a), url(b)" is two).
bool IsImageFunctionValue(const QString &text);
// Image functions, one or several as layers between top-level commas, that can also stand in a declaration as
// written (IsSafeDeclarationValue).
bool IsCssFunctionValue(const QString &text);

// The field text for a file chosen or dropped: its address relative to the style sheet's file (with "/"
// separators), or the whole path when the sheet has no file yet; quoted where CSS needs it.
QString FieldTextForFile(const QString &styleSheetFile, const QString &filePath);

// Whether a dropped file is taken: its extension (without the dot) is not empty and occurs in the filter
// text, letter case counting ("photo.GIF" passes the image filter, "photo.Jpg" and a file without an
// extension do not).
bool FilterAcceptsFile(const QString &filter, const QString &filePath);
