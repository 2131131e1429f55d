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
    // The cascade layer and the support condition between the address and the media, as written and in the
    // order CSS requires: "layer", "layer(base)", "supports(display: grid)", joined by one blank; "" for none.
    QString conditions;
    // The rule as written up to the end of its address and conditions ("@import url('a.css') layer(base)")
    // and from its ";" on, so that a change of the media alone rewrites the media alone.
    QString writtenHead;
    QString writtenEnd;
    // The address a browser reads (escapes and quotes undone), and where its url(...) or string stands in the text.
    QString url;
    qsizetype urlStart = -1;
    qsizetype urlEnd = -1;
};
// Reads "@import" (any case), an address as url(...) with or without quotes or as a CSS string, an optional
// "layer" or "layer(...)", an optional "supports(...)", an optional media list and ";" (whitespace and a
// comment may follow). Nothing for any other text.
std::optional<ImportRuleParts> parseImportRule(const QString &text);
// The rule read with another media list: its address, conditions and what follows the ";" as written.
QString withImportMedia(const ImportRuleParts &rule, const QStringList &media);
// "@import " + address value + (" " + conditions) + (" " + media joined by ", ") + ";"; "" for an empty
// address value.
QString composeImportRule(const QString &addressValue, const QStringList &media,
                          const QString &conditions = QString());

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
