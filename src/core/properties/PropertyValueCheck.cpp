#include "properties/PropertyValueCheck.h"

#include "model/ColourValues.h"
#include "model/LengthValues.h"
#include "model/PropertyCodes.h"
#include "model/SuggestedValues.h"
#include "model/ValueLists.h"

bool CheckPropertyValue(const QString &propertyName, const QString &value)
{
    // Interim answer until the full value checker is in the tree: the empty value, "inherit", a keyword of
    // the property, and a length, colour or address for the properties that take one.
    const QString name = propertyName.trimmed().toLower();
    const QString v = value.trimmed();
    if (v.isEmpty() || v.compare(QLatin1String("inherit"), Qt::CaseInsensitive) == 0)
        return true;
    const int code = PropertyNameToNumber(name);
    if (code >= PropertyCode::FirstNamed || code == PropertyCode::FontShorthand) {
        for (QString keyword : GetValueKeywords(code)) {
            keyword.replace(QLatin1Char('+'), QLatin1Char(' '));
            if (keyword.compare(v, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    if (IsColorProperty(name) && IsColorValue(v))
        return true;
    if (IsURLProperty(name) && IsURLValue(v))
        return true;
    if (CollectionHasKey(SignedLengthPropertyList(), name) && IsLengthValue(v))
        return true;
    if (CollectionHasKey(UnsignedLengthPropertyList(), name) && IsUnsignedLengthValue(v))
        return true;
    return false;
}
