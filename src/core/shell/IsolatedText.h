#pragma once

#include <QString>

// The text as a run of its own direction inside a line of other text (U+2068 FIRST STRONG ISOLATE ... U+2069 POP
// DIRECTIONAL ISOLATE) when it holds anything that is read right to left or sets a direction; other text as it
// is. A file name in Arabic or Hebrew then reads as written, and the marks and words after it stay after it.
QString IsolatedText(const QString &text);
