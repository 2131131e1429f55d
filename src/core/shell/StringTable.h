#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The program's string table: every user-facing text (messages, captions, sentence frames, HTML templates,
// keyword lists) by id, 1000 to 3000 with gaps. The texts live in resources/strings.txt, compiled into the
// core library; "^0".."^3" are placeholders.

// The text of entry id. An id the table does not hold gives the empty text and sets *ok to false (when
// given), so a caller that may pass such an id keeps its old text instead of failing.
QString LoadResText(int id, bool *ok = nullptr);

// True when the table holds an entry under id.
bool HasResText(int id);

// All ids of the table, ascending.
QList<int> ResTextIds();

// Replaces every "^0" by p0, then every "^1" by p1 in the result, then "^2", then "^3", exact and
// case-sensitive. Because the steps run one after another, a placeholder that an earlier value brings in is
// replaced by a later step; a placeholder whose value is empty disappears. To put user or file text into a
// template use FillTemplate (shell/TemplateText.h), which never rescans an inserted value.
QString FormatResText(const QString &templateText, const QString &p0 = QString(), const QString &p1 = QString(),
                      const QString &p2 = QString(), const QString &p3 = QString());


// The explanation of a new-rule kind of the new-statement chooser ("Type", "All Link States", ...),
// compared exactly; the empty text for any other name.
QString GetRuleKindExplanation(const QString &kindName);

// True when the code of the first character is 37, 38, 39 or 40 (the key codes of the arrow keys).
bool IsArrowKey(const QString &key);

// Parses string-table text in the format of resources/strings.txt. On a malformed line or a repeated id
// it returns what was read before that line and sets *error to a message naming the line.
QMap<int, QString> ParseStringTable(const QString &text, QString *error = nullptr);
