#include "document/LexVocabulary.h"

#include "document/CssLineScanner.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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

// A hash of a text: short ones whole, eight bytes at a time; of a long one (a custom property's name, a value of
// several parts) its length and its first and last sixteen characters, where such texts differ (two that differ
// only in between are told apart by the comparison that follows).
size_t textHash(std::u16string_view text) noexcept
{
    constexpr size_t whole = 32;   // characters
    const char *p = reinterpret_cast<const char *>(text.data());
    const size_t bytes = text.size() * sizeof(char16_t);
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
    auto mix = [&h](const char *from, size_t n) {
        while (n >= 8) {
            uint64_t w;
            std::memcpy(&w, from, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
            from += 8;
            n -= 8;
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, from, n);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        }
    };
    if (text.size() <= whole) {
        mix(p, bytes);
    } else {
        mix(p, whole);
        mix(p + bytes - whole, whole);
    }
    h ^= h >> 32;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return size_t(h);
}

bool sameText(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// Texts to values, in one array probed in order from a text's hash: a look-up is one hash, one or two compares
// and no division or node to chase, which matters when colouring asks once per declaration and per value.
template <typename T>
class TextTable
{
public:
    T *find(std::u16string_view key, size_t hash)
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.hash == hash && sameText(slot.key, key))
                return &slot.value;
        }
    }
    // For a key not in the table.
    T &insert(std::u16string_view key, size_t hash, T value)
    {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            grow();
        size_t i = hash & m_mask;
        while (m_slots[i].used)
            i = (i + 1) & m_mask;
        Slot &slot = m_slots[i];
        slot.used = true;
        slot.hash = hash;
        slot.key.assign(key);
        slot.value = std::move(value);
        ++m_count;
        return slot.value;
    }
    void clear()
    {
        m_slots.clear();
        m_mask = 0;
        m_count = 0;
    }

private:
    struct Slot {
        size_t hash = 0;
        std::u16string key;
        T value{};
        bool used = false;
    };
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        m_mask = m_slots.size() - 1;
        for (Slot &slot : old) {
            if (!slot.used)
                continue;
            size_t i = slot.hash & m_mask;
            while (m_slots[i].used)
                i = (i + 1) & m_mask;
            m_slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// The verdicts of the program's own tests, kept per property name and value. Colouring a sheet asks the same
// few thousand questions over and over (display: block, margin: 0), and a verdict depends on nothing but the
// name and the value, so each is worked out once; a verdict found again costs one hash of the value and no
// copy (names are looked up once per declaration). The store keeps two generations: the newer takes what is
// worked out or found again until it is full, then the older is dropped and the newer takes its place. So a
// sheet of more distinct values than the store holds keeps the verdicts it asks for again and again, and
// forgets only those asked for once, and the store never grows past two generations. It is the colouring
// thread's own, so nothing is locked.
class LexVerdicts
{
public:
    bool isPropertyName(const QString &name)
    {
        Entry &e = entry(name);
        if (e.known < 0)
            e.known = e.older && e.older->known >= 0 ? e.older->known : (IsKnownPropertyName(name) ? 1 : 0);
        return e.known != 0;
    }
    bool validValue(const QString &name, const QString &value, bool whole)
    {
        Entry &e = entry(name);
        const std::u16string_view key = view(value);
        const size_t hash = textHash(key);
        if (const bool *known = (whole ? e.whole : e.start).find(key, hash))
            return *known;
        bool valid;
        if (const bool *older = e.older ? (whole ? e.older->whole : e.older->start).find(key, hash) : nullptr)
            valid = *older;
        else
            valid = ValueChecker::forLexer().judgeUnkept(name, value,
                                                         whole ? CssValueExtent::Whole : CssValueExtent::Start);
        // `e` may have gone if a generation passed while the value was judged; look it up again.
        Entry &again = entry(name);
        (whole ? again.whole : again.start).insert(key, hash, valid);
        ++m_count;
        return valid;
    }

private:
    using Verdicts = TextTable<bool>;
    struct Entry {
        std::u16string name;
        int known = -1;   // the name test's verdict; -1 until asked
        Verdicts whole;
        Verdicts start;
        // The same name's entry in the older generation, looked up once when this one is made (only an entry of
        // the newer generation is asked for it, and the older lives as long as it is the newer).
        Entry *older = nullptr;
    };
    using Names = TextTable<std::unique_ptr<Entry>>;
    static constexpr size_t kLimit = 25000;   // names and verdicts of one generation: two hold what one did

    static std::u16string_view view(const QString &text)
    {
        return {reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())};
    }
    // The entry of a name in the newer generation; the values of one declaration ask with the same name, which is
    // compared, not hashed.
    Entry &entry(const QString &name)
    {
        const std::u16string_view key = view(name);
        if (m_last && sameText(m_last->name, key))
            return *m_last;
        if (m_count >= kLimit) {
            m_last = nullptr;
            m_older = std::move(m_names);
            m_names = Names();
            m_count = 0;
        }
        const size_t hash = textHash(key);
        std::unique_ptr<Entry> *found = m_names.find(key, hash);
        if (!found) {
            auto made = std::make_unique<Entry>();
            made->name.assign(key);
            if (std::unique_ptr<Entry> *old = m_older.find(key, hash))
                made->older = old->get();
            found = &m_names.insert(key, hash, std::move(made));
            ++m_count;
        }
        m_last = found->get();   // entries stay where they are until their generation is dropped
        return *m_last;
    }

    Names m_names;   // the newer generation
    Names m_older;
    Entry *m_last = nullptr;
    size_t m_count = 0;
};

LexVerdicts &lexVerdicts()
{
    thread_local LexVerdicts verdicts;
    return verdicts;
}
} // namespace

std::shared_ptr<void> ForgetLexVerdicts()
{
    return std::make_shared<LexVerdicts>(std::exchange(lexVerdicts(), LexVerdicts()));
}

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
