#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "document/FormattingSeparators.h"

// The sample rule of the options window's Formatting tab. The user shapes its whitespace by example; its words
// and punctuation never change, so the five separators can always be read back out of it.

// "body", selector-declaration separator, "{", first-property separator, "font-weight: bold;", property
// separator, "text-decoration: underline;", last-property separator, "}", statement separator.
QString BuildFormattingSample(const FormattingSeparators &separators);

// The five whitespace runs of a sample: before the first "{", after it, after the first ";", before the first
// "}" and after it. Nothing when the text has lost its shape (no "{", ";" and "}" in this order, or nothing but
// whitespace before the "{"), so that a broken sample can never store a separator.
std::optional<FormattingSeparators> ReadSeparatorsFromSample(QStringView text);

// Whether an edit of the sample keeps it a sample: its characters other than whitespace are those it was loaded
// with, in the same order, and whitespace stands only where there was some when it was loaded (no word is cut
// in two, nothing is put in front of "body" or between two characters that were written together).
bool KeepsFormattingSample(QStringView loaded, QStringView edited);

// The keys the sample lets through, by what they do; every other key is discarded.
enum class SampleKey { Enter, Space, Tab, Backspace, Delete, Arrow, Other };

// Whether a key passes the sample's key filter. start and end are character offsets in the text: the selection's
// two ends, or the caret and 0 when nothing is selected. A key is discarded when they are equal (the caret in
// front of "body"); otherwise Enter, Space, Tab and Backspace pass only after whitespace or at the start of a
// line, Delete only in front of whitespace or at the end of a line, and the arrows always.
bool SampleKeyPasses(SampleKey key, QStringView text, qsizetype start, qsizetype end);
