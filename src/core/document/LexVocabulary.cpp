#include "document/LexVocabulary.h"

#include "document/CssLineScanner.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"

#include <string>
#include <string_view>
#include <unordered_map>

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

// The verdicts of the program's own tests, kept per property name and value. Colouring a sheet asks the same
// few thousand questions over and over (display: block, margin: 0), and a verdict depends on nothing but the
// name and the value, so each is worked out once; a verdict found again costs one hash of the value and no
// copy (names are looked up once per declaration). The store starts afresh when it grows large. It is the
// colouring thread's own, so nothing is locked.
class LexVerdicts
{
public:
    bool isPropertyName(const QString &name)
    {
        Entry &e = entry(name);
        if (e.known < 0)
            e.known = IsKnownPropertyName(name) ? 1 : 0;
        return e.known != 0;
    }
    bool validValue(const QString &name, const QString &value, bool whole)
    {
        Entry &e = entry(name);
        Verdicts &verdicts = whole ? e.whole : e.start;
        const std::u16string_view key = view(value);
        if (const auto it = verdicts.find(key); it != verdicts.end())
            return it->second;
        const bool valid =
            whole ? ValidPropertyValueForLexer(name, value) : ValidPropertyValueStartForLexer(name, value);
        // `e` may have gone if the store started afresh while the value was judged; look it up again.
        if (m_count < kLimit) {
            Entry &again = entry(name);
            (whole ? again.whole : again.start).emplace(key, valid);
            ++m_count;
        }
        return valid;
    }

private:
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const noexcept { return std::hash<std::u16string_view>{}(text); }
    };
    using Verdicts = std::unordered_map<std::u16string, bool, ViewHash, std::equal_to<>>;
    struct Entry {
        int known = -1;   // the name test's verdict; -1 until asked
        Verdicts whole;
        Verdicts start;
    };
    static constexpr size_t kLimit = 50000;

    static std::u16string_view view(const QString &text)
    {
        return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
    }
    // The entry of a name; the values of one declaration ask with the same name, which is compared, not hashed.
    Entry &entry(const QString &name)
    {
        const std::u16string_view key = view(name);
        if (m_last && m_lastName == key)
            return *m_last;
        if (m_count >= kLimit) {
            m_names.clear();
            m_count = 0;
        }
        auto it = m_names.find(key);
        if (it == m_names.end()) {
            it = m_names.emplace(std::u16string(key), Entry{}).first;
            ++m_count;
        }
        m_last = &it->second;   // entries stay where they are until the store is cleared
        m_lastName.assign(key);
        return *m_last;
    }

    std::unordered_map<std::u16string, Entry, ViewHash, std::equal_to<>> m_names;
    Entry *m_last = nullptr;
    std::u16string m_lastName;
    size_t m_count = 0;
};

LexVerdicts &lexVerdicts()
{
    thread_local LexVerdicts verdicts;
    return verdicts;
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
        return nameTest() ? nameTest()(name) : lexVerdicts().isPropertyName(name);
    };
    v.validPropertyValue = [](const QString &property, const QString &value) {
        return valueTest() ? valueTest()(property, value) : lexVerdicts().validValue(property, value, true);
    };
    v.validPropertyValueStart = [](const QString &property, const QString &value) {
        return valueTest() ? valueTest()(property, value) : lexVerdicts().validValue(property, value, false);
    };
    return v;
}
