#include "document/LexVocabulary.h"

#include "document/CssLineScanner.h"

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

bool shapedLikePropertyName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar ch : name) {
        const char16_t u = ch.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_'))
            return false;
    }
    return true;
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
    return nameTest() ? nameTest()(key) : shapedLikePropertyName(key);
}

bool LexValidPropertyValue(const QString &propertyName, const QString &value)
{
    if (!valueTest())
        return true;
    return valueTest()(normalised(propertyName), normalised(value));
}

LexVocabulary programLexVocabulary()
{
    LexVocabulary v;
    v.isPropertyName = [](const QString &name) {
        return nameTest() ? nameTest()(name) : shapedLikePropertyName(name);
    };
    v.validPropertyValue = [](const QString &property, const QString &value) {
        return valueTest() ? valueTest()(property, value) : true;
    };
    return v;
}
