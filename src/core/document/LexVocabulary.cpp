#include "document/LexVocabulary.h"

#include "document/CssLineScanner.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"

namespace {
std::function<bool(const QString &)> &nameTest()
{
    static std::function<bool(const QString &)> test;
    return test;
}

std::function<bool(const QString &, const QString &)> &valueTest()
{
    static std::function<bool(const QString &, const QString &)> test;
    return test;
}

QString normalised(const QString &text)
{
    return CssLineScanner::trimWhitespace(text).toString().toLower();
}
} // namespace

void setLexPropertyNameTest(std::function<bool(const QString &)> test)
{
    nameTest() = std::move(test);
}

void setLexValidPropertyValue(std::function<bool(const QString &, const QString &)> test)
{
    valueTest() = std::move(test);
}

bool LexIsPropertyName(const QString &name)
{
    const QString key = normalised(name);
    return nameTest() ? nameTest()(key) : IsKnownPropertyName(key);
}

bool LexValidPropertyValue(const QString &propertyName, const QString &value)
{
    const QString property = normalised(propertyName);
    const QString text = normalised(value);
    return valueTest() ? valueTest()(property, text) : ValidPropertyValueForLexer(property, text);
}

LexVocabulary programLexVocabulary()
{
    LexVocabulary v;
    v.isPropertyName = [](const QString &name) {
        return nameTest() ? nameTest()(name) : IsKnownPropertyName(name);
    };
    v.validPropertyValue = [](const QString &property, const QString &value) {
        return valueTest() ? valueTest()(property, value) : ValidPropertyValueForLexer(property, value);
    };
    v.validPropertyValueStart = [](const QString &property, const QString &value) {
        return valueTest() ? valueTest()(property, value) : ValidPropertyValueStartForLexer(property, value);
    };
    return v;
}
