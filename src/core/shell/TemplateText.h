#pragma once

#include <QString>
#include <QStringList>

// Fills the placeholders "^0".."^3" of a template in one pass from left to right. A value is never scanned
// again, so a style sheet or a path that itself holds "^1" is placed as it stands. A "^" that is not followed
// by a digit with a value stays as it is.
QString FillTemplate(const QString &templateText, const QStringList &values);

// The text escaped for use inside a double-quoted HTML attribute value, or as element text.
QString HtmlEscape(const QString &text);
// The reverse of HtmlEscape for the entities it writes (and "&#39;" / "&apos;").
QString HtmlUnescape(const QString &text);
