// Feeds two arbitrary values (the input cut at its first NUL byte, or at its middle) to the writer that puts a new
// value over an old one part by part. The parts written are the new value's parts; the parts both values share at
// their start and at their end stay byte for byte as the old value writes them (a "!important" marker among them);
// every top-level comment of the old value is still in the value written; a value written over itself is the same
// text; and every call ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>
#include <QStringList>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The comments outside every bracket, in order.
QStringList topLevelComments(QStringView text)
{
    QStringList out;
    for (const CssToken &token : topLevelTokens(text)) {
        if (token.is(CssTokenType::Comment))
            out << text.sliced(token.start, token.length()).toString();
    }
    return out;
}

// Whether every item of `some` stands in `all`, in order.
bool inOrder(const QStringList &some, const QStringList &all)
{
    qsizetype at = 0;
    for (const QString &item : some) {
        while (at < all.size() && all[at] != item)
            ++at;
        if (at == all.size())
            return false;
        ++at;
    }
    return true;
}

// A value's text that the writer can take as a whole value: one that a declaration could hold (nothing left open,
// no "}" or ";" that would end it, every bracket closed, no stray backslash) and that does not end inside an escape.
bool wholeValue(const QString &value)
{
    const CssValueComponents components = readValueComponents(value);
    if (components.unclosed)
        return false;
    for (const CssValueComponent &c : components.items) {
        // A stray "\\" escapes whatever is written after it: no value holds one.
        if (c.kind == CssValueComponent::Bad || (c.kind == CssValueComponent::Delim && c.delim == u'\\'))
            return false;
    }
    // A "[" that is never closed takes in the rest as far as brackets go.
    for (const CssToken &token : topLevelTokens(value)) {
        if (token.opensBracket() && matchingBracket(value, token.end - 1) < 0)
            return false;
    }
    return !value.endsWith(QLatin1Char('\\'));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype cut = bytes.indexOf('\0');
    const bool byNul = cut >= 0;
    if (!byNul)
        cut = bytes.size() / 2;
    const QString oldValue = QString::fromUtf8(bytes.first(cut));
    const QString newValue = QString::fromUtf8(bytes.sliced(cut + (byNul ? 1 : 0)));

    check(rewriteChangedParts(oldValue, oldValue) == oldValue);
    const QString written = rewriteChangedParts(oldValue, newValue);
    if (!wholeValue(oldValue) || !wholeValue(newValue))
        return 0;

    const std::vector<CssRange> before = splitValueParts(oldValue);
    const std::vector<CssRange> after = splitValueParts(newValue);
    const std::vector<CssRange> parts = splitValueParts(written);
    if (before.empty() || after.empty()) {
        check(written == newValue);
        return 0;
    }

    // The parts written are the new value's, each either as the new value writes it or as the old one did.
    check(parts.size() == after.size());
    for (size_t k = 0; k < parts.size() && k < after.size(); ++k) {
        // A hex escape that ends a part may take a blank after it (the same text to CSS).
        const QStringView part = parts[k].in(written).trimmed();
        const QStringView wanted = after[k].in(newValue).trimmed();
        if (part == wanted)
            continue;
        bool fromOld = false;
        for (const CssRange &range : before)
            fromOld = fromOld || range.in(oldValue).trimmed() == part;
        check(fromOld);
    }

    // The parts shared as written at the start and at the end stay as the old value has them, with what stands
    // between them.
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head].in(oldValue) == after[head].in(newValue))
        ++head;
    if (head > 0)
        check(written.startsWith(QStringView(oldValue).first(before[head - 1].end)));
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail].in(oldValue) == after[after.size() - 1 - tail].in(newValue))
        ++tail;
    if (tail > 0)
        check(written.endsWith(QStringView(oldValue).sliced(before[before.size() - tail].start)));

    // No comment of the old value is lost.
    check(inOrder(topLevelComments(oldValue), topLevelComments(written)));
    return 0;
}
