#pragma once

// The heads the @import, @media and comment editors read and write.

#include <QString>
#include <QStringList>

#include <optional>

// The media types both rule editors offer, in their order.
const QStringList &mediaTypeChoices();

// ---- @import -----------------------------------------------------------------------------------------------

struct ImportRuleParts {
    QString address;      // as the address field shows it: bare, or a quoted CSS string where CSS needs one
    QStringList media;    // split at commas, trimmed
};
// Reads "@import" (any case), an address as url(...) with or without quotes or as a CSS string, an optional
// media list and ";" (whitespace and a comment may follow). Nothing for any other text.
std::optional<ImportRuleParts> parseImportRule(const QString &text);
// "@import " + address value + (" " + media joined by ", ") + ";"; "" for an empty address value.
QString composeImportRule(const QString &addressValue, const QStringList &media);

// ---- @media ------------------------------------------------------------------------------------------------

// The media of an @media head: the text after "@media" (any case) up to a "{", split at commas and trimmed;
// empty pieces are left out.
QStringList parseMediaHead(const QString &head);
// "@media " + media joined by ", "; "" when there are none.
QString composeMediaHead(const QStringList &media);

// ---- comments ----------------------------------------------------------------------------------------------

// The comment as the editor returns it: "" for ""; "*/" appended unless the text ends with it, "/*" put in
// front unless it begins with it, and every "*/" between them written "* /" so that only the last one closes.
QString completeComment(const QString &text);
