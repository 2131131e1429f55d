#pragma once

// What an XML parser makes of a page: the text of its first style element, or why it is no well-formed XML.

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace xmlpage {

// The text of the page's first style element as an XML parser reads it (in the encoding the page declares): an
// element of the XHTML namespace, whatever prefix it is written with; `error` gets the parser's complaint when the
// page is not well-formed, or says that it has no style element.
inline QString styleText(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader reader(bytes);
    QString text;
    bool found = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!found && reader.isStartElement() && reader.name() == QLatin1String("style")
            && reader.namespaceUri() == QLatin1String("http://www.w3.org/1999/xhtml")) {
            found = true;
            text = reader.readElementText();
        }
    }
    error->clear();
    if (reader.hasError())
        *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    else if (!found)
        *error = QStringLiteral("no style element");
    return text;
}

} // namespace xmlpage
