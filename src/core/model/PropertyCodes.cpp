#include "model/PropertyCodes.h"

#include <QHash>

#include <iterator>

namespace {

// Names in code order, from 1001; the empty slot is 1102, which has no name.
constexpr const char16_t *kNames[] = {
    u"font-size", u"font-weight", u"background-image", u"color", u"letter-spacing", u"word-spacing",
    u"text-indent", u"vertical-align", u"line-height", u"text-align", u"font-family", u"font-style",
    u"text-decoration",                                                               // 1001-1013
    u"background", u"background-color", u"background-repeat", u"background-attachment",
    u"background-position",                                                           // 1014-1018
    u"margin", u"margin-top", u"margin-left", u"margin-bottom", u"margin-right",      // 1019-1023
    u"padding", u"padding-top", u"padding-left", u"padding-bottom", u"padding-right", // 1024-1028
    u"position", u"top", u"left", u"bottom", u"right", u"width", u"height", u"min-width", u"max-width",
    u"min-height", u"max-height", u"visibility", u"z-index",                          // 1029-1041
    u"font-stretch", u"font-variant", u"text-transform", u"text-direction", u"unicode-bidi",
    u"font-size-adjust", u"clip", u"overflow", u"float", u"clear",                    // 1042-1051
    u"border", u"border-color", u"border-width", u"border-top", u"border-left", u"border-bottom",
    u"border-right", u"border-style",                                                 // 1052-1059
    u"border-top-style", u"border-top-width", u"border-top-color", u"border-left-style",
    u"border-left-width", u"border-left-color", u"border-bottom-style", u"border-bottom-width",
    u"border-bottom-color", u"border-right-style", u"border-right-width", u"border-right-color", // 1060-1071
    u"cursor", u"outline", u"outline-style", u"outline-width", u"outline-color",      // 1072-1076
    u"page-break-before", u"page-break-after", u"page-break-inside", u"widows", u"orphans", u"page", // 1077-1082
    u"margin", u"margin-top", u"margin-left", u"margin-bottom", u"margin-right",      // 1083-1087
    u"marks", u"size", u"display", u"list-style-type", u"list-style-position", u"list-style-image",
    u"white-space", u"marker-offset", u"border-spacing", u"border-collapse", u"table-layout",
    u"caption-side", u"empty-cells", u"quotes",                                       // 1088-1101
    nullptr,                                                                          // 1102
    u"counter-reset", u"counter-increment", u"text-shadow", u"content",               // 1103-1106
};
static_assert(std::size(kNames) == PropertyCode::LastNamed - PropertyCode::FirstNamed + 1);

const QHash<QString, int> &nameToCode()
{
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        // Later rows win, so the margin names end up with the page-box codes 1083..1087.
        for (int code = PropertyCode::FirstNamed; code <= PropertyCode::LastNamed; ++code) {
            if (const char16_t *name = kNames[code - PropertyCode::FirstNamed])
                m.insert(QString::fromUtf16(name), code);
        }
        m.insert(QStringLiteral("font"), PropertyCode::FontShorthand);
        m.insert(QStringLiteral("voice-family"), 1106);
        return m;
    }();
    return map;
}

} // namespace

QString PropertyNumberToName(int code)
{
    if (code >= PropertyCode::FirstNamed && code <= PropertyCode::LastNamed) {
        if (const char16_t *name = kNames[code - PropertyCode::FirstNamed])
            return QString::fromUtf16(name);
    }
    return QStringLiteral("generic");
}

int PropertyNameToNumber(const QString &name)
{
    return nameToCode().value(name.toLower(), PropertyCode::NoProperty);
}

bool IsPropertyNumber(int code)
{
    return code >= PropertyCode::FontShorthand;
}

bool IsPropertyName(const QString &name)
{
    return PropertyNameToNumber(name) >= PropertyCode::FontShorthand;
}
