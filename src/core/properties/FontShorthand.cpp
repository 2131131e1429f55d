#include "properties/FontShorthand.h"

#include "model/CssTokens.h"

#include <QHash>
#include <QSet>
#include "model/CssValueComponents.h"
#include "model/DeclarationBlock.h"
#include "model/LengthValues.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "properties/PropertyNumbers.h"
#include "properties/ShorthandParts.h"

namespace {

bool holdsWord(const QStringList &list, const QString &token)
{
    for (const QString &word : list) {
        if (word.compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isSystemFont(const QString &token)
{
    static const QStringList systemFonts = {QStringLiteral("caption"), QStringLiteral("icon"),
                                            QStringLiteral("menu"), QStringLiteral("message-box"),
                                            QStringLiteral("small-caption"), QStringLiteral("status-bar")};
    return holdsWord(systemFonts, token);
}

// The parts of `font` as its grammar names them, in the order a keyword that fits several takes them.
enum FontRole { RoleStyle, RoleVariant, RoleWeight, RoleStretch, RoleSize, RoleLineHeight, RoleFamily, RoleSystem };

const QStringList &fontRoles()
{
    static const QStringList roles{QStringLiteral("'font-style'"),  QStringLiteral("font-variant-css2"),
                                   QStringLiteral("'font-weight'"), QStringLiteral("font-width-css3"),
                                   QStringLiteral("'font-size'"),   QStringLiteral("'line-height'"),
                                   QStringLiteral("'font-family'"), QStringLiteral("system-family-name")};
    return roles;
}

int fontRoleOfLonghand(const QString &longhand)
{
    static const char *const names[] = {"font-style", "font-variant", "font-weight", "font-stretch",
                                        "font-size",  "line-height",  "font-family"};
    for (int role = 0; role < int(std::size(names)); ++role) {
        if (longhand.compare(QLatin1String(names[role]), Qt::CaseInsensitive) == 0)
            return role;
    }
    return -1;
}

// The parts of a value the grammar of `font` reads; false when it reads none.
bool readFontByGrammar(const QString &text, FontParts &parts)
{
    const CssValueParts read = CssSyntaxData::program().partsOf(QStringLiteral("font"), text, fontRoles());
    if (!read.fits)
        return false;
    QString *const fields[] = {&parts.style, &parts.variant, &parts.weight, &parts.stretch,
                              &parts.size,  &parts.lineHeight, &parts.family, &parts.systemFont};
    for (int role = 0; role < int(std::size(fields)); ++role)
        *fields[role] = grammarPartText(text, read, role);
    for (const int role : read.roleOf) {
        const QChar slot = role == RoleStyle     ? u's'
                           : role == RoleVariant ? u'v'
                           : role == RoleWeight  ? u'w'
                           : role == RoleStretch ? u't'
                                                 : QChar();
        if (!slot.isNull() && !parts.keywordOrder.contains(slot))
            parts.keywordOrder += slot;
    }
    parts.undecidedPart = undecidedGrammarPart(text, read);
    return true;
}

// The shorthand that can no longer be written replaced by the longhands of what it still holds (each with
// the shorthand's marker); the changed longhand is removed when it became empty.
QList<PropertyWrite> shorthandReplacedByLonghands(const FontParts &parts, const QString &changedName,
                                                  bool &fontDeclared)
{
    QList<PropertyWrite> writes{{QStringLiteral("font"), QString()}};
    const std::pair<const char *, const QString *> longhands[] = {
        {"font-weight", &parts.weight}, {"font-style", &parts.style}, {"font-variant", &parts.variant},
        {"font-size", &parts.size},     {"line-height", &parts.lineHeight}, {"font-family", &parts.family}};
    const QString marker = parts.important ? QStringLiteral(" !important") : QString();
    for (const auto &[name, part] : longhands) {
        const QString property = QString::fromLatin1(name);
        if (!part->isEmpty())
            writes.append({property, *part + marker});
        else if (property == changedName)
            writes.append({property, QString()});
    }
    fontDeclared = false;
    return writes;
}

// A part given a CSS-wide keyword has no place inside the shorthand (browsers drop a `font` that holds one):
// its longhand goes after the shorthand, with the shorthand's marker, so it takes effect over it. An empty
// value removes the longhand.
PropertyWrite longhandAfterShorthand(const QString &name, const QString &value, bool important)
{
    if (value.isEmpty())
        return {name, QString()};
    return {name, WithImportant(value, important), true};
}

// Whether a change of one part goes into a longhand after the rule's `font` rather than into it: the new value
// is a CSS-wide keyword, or the size or the family shown is one (the shorthand cannot be written with it).
bool keepsShorthandAsItIs(const FontParts &parts, const QString &changedValue, bool fontDeclared)
{
    if (!fontDeclared || !parts.systemFont.isEmpty() || !parts.wideKeyword.isEmpty())
        return false;
    return isCssWideKeyword(changedValue) || isCssWideKeyword(parts.size) || isCssWideKeyword(parts.family);
}

} // namespace

FontParts ReadFontShorthand(const QString &value)
{
    FontParts parts;
    const QString text = splitImportant(value, &parts.important);
    if (isCssWideKeyword(text)) {
        parts.wideKeyword = text;
        return parts;
    }
    parts.value = text;
    parts.readByGrammar = readFontByGrammar(text, parts);
    if (parts.readByGrammar)
        return parts;
    const std::vector<CssRange> ranges = splitValueParts(text);
    const qsizetype count = qsizetype(ranges.size());
    auto token = [&](qsizetype i) { return i < count ? ranges[size_t(i)].in(text).toString() : QString(); };
    auto familyFrom = [&](qsizetype i) {
        if (i < count)
            parts.family = TrimWhitespace(QStringView(text).mid(ranges[size_t(i)].start));
    };
    auto isSlash = [&](qsizetype i) { return i < count && token(i) == QLatin1String("/"); };

    if (count == 1 && isSystemFont(token(0))) {
        parts.systemFont = token(0);
        return parts;
    }

    const QStringList sizes = GetValueKeywords(PropertyNumber::FontSize);
    const QStringList weights = GetValueKeywords(PropertyNumber::FontWeight);
    const QStringList styles = GetValueKeywords(PropertyNumber::FontStyle);
    const QStringList variants = GetValueKeywords(PropertyNumber::FontVariant);

    // Deferred functions met before the size: which keyword part each stands for cannot be told.
    QStringList pending;
    auto undecided = [&](const QStringList &list) {
        if (!list.isEmpty() && parts.undecidedPart.isEmpty())
            parts.undecidedPart = list.first();
    };
    // The size ends the keyword part: after it come an optional "/ line-height" and then the family.
    auto readAfterSize = [&](qsizetype next) {
        undecided(pending);
        if (isSlash(next)) {
            parts.lineHeight = token(next + 1);
            next += parts.lineHeight.isEmpty() ? 1 : 2;
        }
        familyFrom(next);
    };

    for (qsizetype i = 0; i < count; ++i) {
        const QString t = token(i);
        if (isDeferredValueFunction(t)) {
            if (isSlash(i + 1)) {
                parts.size = t;
                readAfterSize(i + 1);
                return parts;
            }
            pending << t;
            continue;
        }
        // CSS units ignore letter case, as the keywords do.
        if (holdsWord(sizes, t) || IsLengthValue(t.toLower()) || isLengthPart(t)) {
            parts.size = t;
            readAfterSize(i + 1);
            return parts;
        }
        // A keyword goes to the first part that takes it and is still free ("normal normal bold": the
        // second "normal" is the style's), else to the first that takes it.
        QString *partSlots[] = {&parts.weight, &parts.style, &parts.variant};
        const QStringList *lists[] = {&weights, &styles, &variants};
        QString *target = nullptr;
        for (int k = 0; k < 3; ++k) {
            if (!holdsWord(*lists[k], t))
                continue;
            if (partSlots[k]->isEmpty()) {
                target = partSlots[k];
                break;
            }
            if (!target)
                target = partSlots[k];
        }
        if (target) {
            *target = t;
            const QChar slot = target == &parts.weight ? u'w' : target == &parts.style ? u's' : u'v';
            if (!parts.keywordOrder.contains(slot))
                parts.keywordOrder += slot;
            continue;
        }
        if (t == QLatin1String("/")) {
            // A line height after something no list knows: that something was the size.
            undecided(pending);
            break;
        }
        // A word that fits no keyword list starts the family; a deferred function right before it is the size.
        if (!pending.isEmpty())
            parts.size = pending.takeLast();
        undecided(pending);
        familyFrom(i);
        return parts;
    }
    // Nothing but keywords and deferred functions: a lone function after the keywords cannot be told from the
    // size or the family.
    undecided(pending);
    return parts;
}

QString WriteFontShorthand(const FontParts &parts)
{
    QStringList pieces;
    const auto partOf = [&](QChar slot) {
        return slot == u'w' ? &parts.weight : slot == u's' ? &parts.style : slot == u't' ? &parts.stretch : &parts.variant;
    };
    const QString order = parts.keywordOrder + QStringLiteral("wsvt");
    QString written;
    for (const QChar slot : order) {
        if (written.contains(slot))
            continue;
        written += slot;
        if (!partOf(slot)->isEmpty())
            pieces << *partOf(slot);
    }
    if (!parts.size.isEmpty())
        pieces << (parts.lineHeight.isEmpty() ? parts.size : parts.size + u'/' + parts.lineHeight);
    if (!parts.family.isEmpty())
        pieces << parts.family;
    if (pieces.isEmpty() && !parts.systemFont.isEmpty())
        pieces << parts.systemFont;
    QString text = JoinCollection(pieces, QStringLiteral(" "));
    if (parts.important && !text.isEmpty())
        text += QStringLiteral(" !important");
    return text;
}

std::optional<QString> RewriteFontPart(const QString &value, const QString &longhand, const QString &text)
{
    const int role = fontRoleOfLonghand(longhand);
    if (role < 0)
        return std::nullopt;
    const QString font = QStringLiteral("font");
    const CssValueParts before = CssSyntaxData::program().partsOf(font, value, fontRoles());
    if (!before.fits)
        return std::nullopt;
    if (role == RoleLineHeight) {
        // The line height stands after the size behind a "/": the two come and go together.
        const QString written = text.trimmed();
        int sizeLast = -1;
        int heightFirst = -1;
        int heightLast = -1;
        for (int i = 0; i < int(before.roleOf.size()); ++i) {
            if (before.roleOf[size_t(i)] == RoleSize)
                sizeLast = i;
            if (before.roleOf[size_t(i)] == RoleLineHeight) {
                heightFirst = heightFirst < 0 ? i : heightFirst;
                heightLast = i;
            }
        }
        GrammarPartEdit edit;
        edit.removed.assign(before.components.size(), false);
        if (heightFirst < 0 && !written.isEmpty() && sizeLast >= 0) {
            const qsizetype at = before.components[size_t(sizeLast)].end;
            edit.edited = value.left(at) + QLatin1Char('/') + written + value.mid(at);
            edit.text = {at, at + 1 + written.size()};
        } else if (heightFirst > 0 && written.isEmpty() && heightFirst - 1 == sizeLast + 1) {
            // The "/" and the line height go; the size keeps its place.
            for (int i = sizeLast + 1; i <= heightLast; ++i)
                edit.removed[size_t(i)] = true;
            const qsizetype from = before.components[size_t(sizeLast)].end;
            edit.edited = value.left(from) + value.mid(before.components[size_t(heightLast)].end);
        } else {
            return rewriteGrammarPart(font, value, fontRoles(), before, role, text);
        }
        if (!keepsTheOtherParts(font, fontRoles(), before, edit, role))
            return std::nullopt;
        return edit.edited;
    }
    return rewriteGrammarPart(font, value, fontRoles(), before, role, text);
}

bool IsFontShorthandPart(const QString &propertyName)
{
    static const QStringList names = {QStringLiteral("font-family"), QStringLiteral("font-size"),
                                      QStringLiteral("font-weight"), QStringLiteral("font-style")};
    return holdsWord(names, propertyName);
}

namespace {
// The rule's `font`, read by its grammar, with one part changed in it: the part's components rewritten, the rest
// as written; the part's longhand after the shorthand when the change cannot go into it. Nothing when the value
// is no `font` to rewrite (not read from the rule, a system font, or no reading by the grammar).
std::optional<QList<PropertyWrite>> rewrittenFont(const FontParts &parts, const QString &longhand, const QString &text,
                                                   bool fontDeclared)
{
    if (!fontDeclared || !parts.readByGrammar || parts.value.isEmpty() || !parts.systemFont.isEmpty())
        return std::nullopt;
    const std::optional<QString> rewritten = RewriteFontPart(parts.value, longhand, text);
    if (!rewritten)
        return QList<PropertyWrite>{longhandAfterShorthand(longhand, text, parts.important)};
    QList<PropertyWrite> writes;
    // The longhands of the parts the shorthand now carries come before it (a later one would have left the
    // shorthand mode): they are taken out, as a shorthand composed from the fields takes them out.
    const FontParts now = ReadFontShorthand(*rewritten);
    const std::pair<const char *, const QString *> carried[] = {
        {"font-weight", &now.weight}, {"font-style", &now.style}, {"font-variant", &now.variant}, {"font-size", &now.size}};
    for (const auto &[name, part] : carried) {
        if (!part->isEmpty() || longhand == QLatin1String(name))
            writes.append({QString::fromLatin1(name), QString()});
    }
    writes.append({QStringLiteral("font-family"), QString()});
    writes.append({QStringLiteral("font"), WithImportant(*rewritten, parts.important)});
    return writes;
}
} // namespace

QList<PropertyWrite> fontPartChangeWrites(const FontParts &parts, const QString &changedName,
                                          const QString &changedValue, bool &fontDeclared)
{
    QList<PropertyWrite> writes;
    const QString font = QStringLiteral("font");
    if (!parts.wideKeyword.isEmpty()) {
        fontDeclared = false;
        return {{font, QString()}, {changedName, changedValue}};
    }
    if (keepsShorthandAsItIs(parts, changedValue, fontDeclared))
        return {longhandAfterShorthand(changedName, changedValue, parts.important)};
    // A size or a family taken out leaves no shorthand to write: longhands in its place (below).
    const bool needed = changedName == QLatin1String("font-size") || changedName == QLatin1String("font-family");
    if (!(needed && changedValue.trimmed().isEmpty())) {
        if (const auto rewritten = rewrittenFont(parts, changedName, changedValue, fontDeclared))
            return *rewritten;
    }
    if (parts.canWriteShorthand()
        && !(isCssWideKeyword(parts.size) || isCssWideKeyword(parts.family))) {
        // Parts shown with a CSS-wide keyword (from a longhand after the shorthand) stay longhands after it.
        FontParts inShorthand = parts;
        QList<PropertyWrite> after;
        const std::pair<const char *, QString FontParts::*> keywordable[] = {
            {"font-weight", &FontParts::weight}, {"font-style", &FontParts::style},
            {"font-variant", &FontParts::variant}, {"line-height", &FontParts::lineHeight}};
        for (const auto &[name, member] : keywordable) {
            if (isCssWideKeyword(parts.*member)) {
                inShorthand.*member = QString();
                after.append(longhandAfterShorthand(QString::fromLatin1(name), parts.*member, parts.important));
            }
        }
        const std::pair<const char *, const QString *> carried[] = {
            {"font-weight", &inShorthand.weight}, {"font-style", &inShorthand.style},
            {"font-variant", &inShorthand.variant}, {"font-size", &inShorthand.size}};
        for (const auto &[name, part] : carried)
            if (!part->isEmpty())
                writes.append({QString::fromLatin1(name), QString()});
        writes.append({QStringLiteral("font-family"), QString()});
        writes.append({font, WriteFontShorthand(inShorthand)});
        writes.append(after);
        fontDeclared = true;
        return writes;
    }
    // A system font stays as it is: the longhand written after it overrides that one part.
    if (!fontDeclared || !parts.systemFont.isEmpty()) {
        writes.append({changedName, changedValue});
        return writes;
    }
    return shorthandReplacedByLonghands(parts, changedName, fontDeclared);
}

QList<PropertyWrite> fontVariantChangeWrites(const FontParts &parts, bool &fontDeclared)
{
    const QString variant = QStringLiteral("font-variant");
    if (fontDeclared && !parts.wideKeyword.isEmpty()) {
        fontDeclared = false;
        return {{QStringLiteral("font"), QString()}, {variant, parts.variant}};
    }
    if (keepsShorthandAsItIs(parts, parts.variant, fontDeclared))
        return {longhandAfterShorthand(variant, parts.variant, parts.important)};
    if (const auto rewritten = rewrittenFont(parts, variant, parts.variant, fontDeclared))
        return {rewritten->constLast()};
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    if (!fontDeclared || !parts.systemFont.isEmpty())
        return {{variant, parts.variant}};
    return shorthandReplacedByLonghands(parts, variant, fontDeclared);
}

QList<PropertyWrite> lineHeightChangeWrites(const FontParts &parts, bool fontDeclared)
{
    const QString lineHeight = QStringLiteral("line-height");
    if (const auto rewritten = parts.wideKeyword.isEmpty() && !keepsShorthandAsItIs(parts, parts.lineHeight, fontDeclared)
                                   ? rewrittenFont(parts, lineHeight, parts.lineHeight, fontDeclared)
                                   : std::nullopt)
        return {rewritten->constLast()};
    if (fontDeclared && !parts.wideKeyword.isEmpty())
        return {{QStringLiteral("font"), QString()}, {QStringLiteral("line-height"), parts.lineHeight}};
    if (keepsShorthandAsItIs(parts, parts.lineHeight, fontDeclared))
        return {longhandAfterShorthand(QStringLiteral("line-height"), parts.lineHeight, parts.important)};
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    return {{QStringLiteral("line-height"), parts.lineHeight}};
}

namespace {

// Which declaration of the rule gives each font part: -1 none, else the index of the `font` or the longhand.
struct RuleFontSources {
    FontParts parts;          // the parts shown, each from the declaration that gives it
    FontParts font;           // the rule's `font` as read (the last one in effect)
    qsizetype fontAt = -1;
    QHash<QString, qsizetype> longhandAt;   // the longhand's index, where it gives its part over the `font`
};

RuleFontSources fontSourcesOf(const QStringList &declarations)
{
    RuleFontSources sources;
    const std::pair<const char *, QString FontParts::*> longhands[] = {
        {"font-style", &FontParts::style},   {"font-variant", &FontParts::variant}, {"font-weight", &FontParts::weight},
        {"font-stretch", &FontParts::stretch}, {"font-size", &FontParts::size},   {"line-height", &FontParts::lineHeight},
        {"font-family", &FontParts::family}};
    // Each part's marker, so a later declaration takes a part only where it wins over the one before.
    QHash<QString, bool> important;
    for (qsizetype i = 0; i < declarations.size(); ++i) {
        const QString name = DeclarationItemName(declarations[i]).toLower();
        bool marked = false;
        const QString value = splitImportant(DeclarationItemValue(declarations[i]), &marked);
        // An old browser's hack after a declaration of the part is none that takes its place.
        if (isDroppedHack(value) && (sources.fontAt >= 0 || sources.longhandAt.contains(name)))
            continue;
        if (name == QLatin1String("font")) {
            const FontParts font = ReadFontShorthand(DeclarationItemValue(declarations[i]));
            sources.font = font;
            sources.fontAt = i;
            for (const auto &[longhand, member] : longhands) {
                const QString key = QString::fromLatin1(longhand);
                if (!laterDeclarationWins(important.value(key), marked))
                    continue;
                important.insert(key, marked);
                sources.parts.*member = font.wideKeyword.isEmpty() ? font.*member : font.wideKeyword;
                sources.longhandAt.remove(key);
            }
            continue;
        }
        for (const auto &[longhand, member] : longhands) {
            if (name != QLatin1String(longhand))
                continue;
            if (!laterDeclarationWins(important.value(name), marked))
                break;
            important.insert(name, marked);
            sources.parts.*member = value;
            sources.longhandAt.insert(name, i);
        }
    }
    return sources;
}

} // namespace

FontParts FontPartsOfRule(const QStringList &declarations)
{
    return fontSourcesOf(declarations).parts;
}

QList<PropertyWrite> fontLonghandWritesForRule(const QStringList &declarations, const QString &longhand,
                                               const QString &value)
{
    const RuleFontSources sources = fontSourcesOf(declarations);
    const QString name = longhand.toLower();
    // The longhand gives the part, or there is no `font`: the longhand is written.
    if (sources.fontAt < 0 || sources.longhandAt.contains(name))
        return {{name, value}};
    // The `font` gives the part: the change goes into it, as the palette's editors write it.
    FontParts parts = sources.font;
    const std::pair<const char *, QString FontParts::*> fields[] = {
        {"font-style", &FontParts::style},   {"font-variant", &FontParts::variant}, {"font-weight", &FontParts::weight},
        {"font-stretch", &FontParts::stretch}, {"font-size", &FontParts::size},   {"line-height", &FontParts::lineHeight},
        {"font-family", &FontParts::family}};
    for (const auto &[field, member] : fields) {
        if (name == QLatin1String(field))
            parts.*member = value;
    }
    bool declared = true;
    const QList<PropertyWrite> writes = name == QLatin1String("font-variant") ? fontVariantChangeWrites(parts, declared)
                                        : name == QLatin1String("line-height")
                                            ? lineHeightChangeWrites(parts, declared)
                                            : fontPartChangeWrites(parts, name, value, declared);
    // Removals of longhands the rule does not declare change nothing.
    QSet<QString> declaredNames;
    for (const QString &declaration : declarations)
        declaredNames.insert(DeclarationItemName(declaration).toLower());
    QList<PropertyWrite> made;
    for (const PropertyWrite &write : writes) {
        if (!write.value.isEmpty() || declaredNames.contains(write.name))
            made.append(write);
    }
    return made;
}
