#include "properties/BorderValue.h"

#include <algorithm>
#include <optional>

#include "model/ColourValues.h"
#include "properties/ColourEditorModes.h"
#include "model/LengthValues.h"
#include "model/SuggestedValues.h"
#include "properties/DeclarationValue.h"
#include "properties/PropertyNumbers.h"
#include "properties/ShorthandParts.h"
#include "model/CssTokens.h"
#include "model/CssValueSyntax.h"
#include "model/DeclarationBlock.h"

EdgePart ClassifyEdgeToken(const QString &token, EdgeKind kind)
{
    // Each part is the longhand whose own grammar takes the token, in the order the shorthand's grammar gives
    // them (width, style, colour): "auto" is an outline style, "hidden" a border style, "#abc" a colour.
    const bool border = kind == EdgeKind::Border;
    const std::pair<EdgePart, QLatin1StringView> longhands[] = {
        {EdgePart::Width, border ? QLatin1StringView("border-width") : QLatin1StringView("outline-width")},
        {EdgePart::Style, border ? QLatin1StringView("border-style") : QLatin1StringView("outline-style")},
        {EdgePart::Color, border ? QLatin1StringView("border-color") : QLatin1StringView("outline-color")},
    };
    const CssSyntaxData &grammar = CssSyntaxData::program();
    for (const auto &[part, longhand] : longhands) {
        if (grammar.fits(QString(longhand), token) == CssFit::Fits)
            return part;
    }
    // What the grammar leaves to the browser or no longer has: a vendor's colour name, and the outline's CSS2
    // colour "invert".
    if (IsColourToken(token)
        || (kind == EdgeKind::Outline && token.compare(QLatin1String("invert"), Qt::CaseInsensitive) == 0))
        return isDeferredValueFunction(token) ? EdgePart::Other : EdgePart::Color;
    return EdgePart::Other;
}

namespace {

// The parts of an edge value as the shorthand's grammar names them, in the order it writes them.
const QStringList &edgeRoles(EdgeKind kind)
{
    static const QStringList border{QStringLiteral("line-width"), QStringLiteral("line-style"), QStringLiteral("color")};
    static const QStringList outline{QStringLiteral("'outline-width'"), QStringLiteral("'outline-style'"),
                                     QStringLiteral("'outline-color'")};
    return kind == EdgeKind::Border ? border : outline;
}

QString edgeShorthand(EdgeKind kind)
{
    return kind == EdgeKind::Border ? QStringLiteral("border") : QStringLiteral("outline");
}

constexpr EdgePart kRoleParts[] = {EdgePart::Width, EdgePart::Style, EdgePart::Color};

int roleOfPart(EdgePart part)
{
    for (int role = 0; role < 3; ++role) {
        if (kRoleParts[role] == part)
            return role;
    }
    return -1;
}

// The value read token by token, for a value the grammar does not read (a colour still being typed, two widths).
EdgeValue readEdgeTokens(const QString &text, EdgeKind kind, EdgeValue edge)
{
    // Slots in the order a deferred function is given them: width, style, colour.
    const PartPlacement placed = placeShorthandParts(text, 3, [kind](const QString &token, bool deferred) {
        const EdgePart part = deferred ? EdgePart::Other : ClassifyEdgeToken(token, kind);
        const auto slot = std::find(std::begin(kRoleParts), std::end(kRoleParts), part);
        return slot == std::end(kRoleParts) ? -1 : int(slot - std::begin(kRoleParts));
    });
    for (qsizetype i = 0; i < placed.parts.size(); ++i)
        edge.tokens.append({placed.slotOf[i] >= 0 ? kRoleParts[placed.slotOf[i]] : EdgePart::Other, placed.parts[i]});
    edge.undecided = !placed.undecided.isEmpty();
    return edge;
}

QString rewriteEdgeTokens(const QString &value, EdgeKind kind, EdgePart part, const QString &text)
{
    QList<EdgeToken> tokens = readEdgeTokens(value, kind, EdgeValue()).tokens;
    qsizetype at = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].part == part)
            at = i;
    }
    if (at >= 0 && text.isEmpty())
        tokens.removeAt(at);
    else if (at >= 0)
        tokens[at].text = text;
    else if (!text.isEmpty())
        tokens.append({part, text});
    QStringList texts;
    for (const EdgeToken &token : std::as_const(tokens))
        texts << token.text;
    return texts.join(QLatin1Char(' '));
}

} // namespace

EdgeValue ReadEdgeValue(const QString &value, EdgeKind kind)
{
    EdgeValue edge;
    const QString text = splitImportant(value, &edge.important);
    if (isCssWideKeyword(text)) {
        edge.wideKeyword = true;
        edge.tokens.append({EdgePart::Style, text});
        return edge;
    }
    // The parts the grammar of the shorthand reads in the whole value: a vendor's word is the part the others
    // leave (its colour), a var() the part every reading gives it.
    const CssValueParts parts = CssSyntaxData::program().partsOf(edgeShorthand(kind), text, edgeRoles(kind));
    if (!parts.fits)
        return readEdgeTokens(text, kind, edge);
    for (size_t i = 0; i < parts.components.size(); ++i) {
        const int role = parts.roleOf[i];
        edge.tokens.append({role >= 0 ? kRoleParts[role] : EdgePart::Other, parts.components[i].in(text).toString()});
        edge.undecided = edge.undecided || role == CssValueParts::kUndecidedRole;
    }
    return edge;
}

QString EdgeValue::undecidedPart() const
{
    for (const EdgeToken &token : tokens) {
        if (token.part == EdgePart::Other && isDeferredValueFunction(token.text))
            return token.text;
    }
    return QString();
}

QString EdgeValueText(const QString &width, const QString &color, const QString &style)
{
    QString text = width;
    for (const QString &part : {color, style}) {
        if (!part.isEmpty())
            text += QLatin1Char(' ') + part;
    }
    return text.trimmed();
}

std::optional<QString> RewriteEdgeValue(const QString &value, EdgeKind kind, EdgePart part, const QString &text)
{
    const QString bare = splitImportant(value, nullptr);
    if (isCssWideKeyword(bare))
        return text;
    // A value in an old browser's hack (`1px solid red\9`) is one current browsers drop, and its hacked component
    // is of no part: a part written into it would stand beside that component and be dropped with it. The part
    // goes into its longhand after the shorthand, where current browsers read it; the hack stays as written.
    if (isDroppedHack(bare))
        return std::nullopt;
    const QString shorthand = edgeShorthand(kind);
    const CssValueParts parts = CssSyntaxData::program().partsOf(shorthand, bare, edgeRoles(kind));
    if (!parts.fits)
        return rewriteEdgeTokens(bare, kind, part, text);
    if (const std::optional<QString> rewritten =
            rewriteGrammarPart(shorthand, bare, edgeRoles(kind), parts, roleOfPart(part), text))
        return rewritten;
    // A text that is no value of the part (a colour still being typed) is written where the part stands, as typed,
    // for the checker to paint; a good one that no place of the value takes as that part is not written into it.
    const QString longhand = shorthand + (part == EdgePart::Width ? QLatin1String("-width")
                                          : part == EdgePart::Style ? QLatin1String("-style")
                                                                    : QLatin1String("-color"));
    if (CssSyntaxData::program().fits(longhand, text) != CssFit::DoesNotFit)
        return std::nullopt;
    const bool varMayHoldIt =
        !parts.substitutions.empty()
        && CssSyntaxData::program().partsOf(shorthand, bare, edgeRoles(kind), {-1, -1}, roleOfPart(part)).substitutionMayHold;
    if (varMayHoldIt)
        return std::nullopt;
    return rewriteGrammarPart(shorthand, bare, edgeRoles(kind), parts, roleOfPart(part), text, true);
}

QString BorderTabCaption(int tab)
{
    static const char *const captions[] = {"all", "top", "left", "bottom", "right"};
    return tab >= 1 && tab <= kBorderTabCount ? QString::fromLatin1(captions[tab - 1]) : QString();
}

int BorderTabPropertyNumber(int tab)
{
    if (tab == 1)
        return 1052;
    return tab >= 2 && tab <= kBorderTabCount ? 1053 + tab : 0;
}

int BorderTabForDeclaration(const QString &lowerName)
{
    static const QLatin1String prefix("border");
    if (!lowerName.startsWith(prefix))
        return 0;
    QStringView rest = QStringView(lowerName).mid(prefix.size());
    int tab = 1;
    for (int side = 2; side <= kBorderTabCount; ++side) {
        const QString sideName = QLatin1Char('-') + BorderTabCaption(side);
        if (rest.startsWith(sideName)) {
            tab = side;
            rest = rest.mid(sideName.size());
            break;
        }
    }
    if (rest.isEmpty() || rest == QLatin1String("-color") || rest == QLatin1String("-style")
        || rest == QLatin1String("-width"))
        return tab;
    return 0;
}

int BorderTabForProperty(int propertyNumber)
{
    switch (propertyNumber) {
    case 1052:
    case 1053:
    case 1054:
    case 1059:
        return 1;
    default:
        break;
    }
    if (propertyNumber >= 1055 && propertyNumber <= 1058)
        return propertyNumber - 1053;
    // Style, width and colour of each side: three numbers a side from 1060 on.
    if (propertyNumber >= 1060 && propertyNumber <= 1071)
        return 2 + (propertyNumber - 1060) / 3;
    return 0;
}

bool EdgePartForProperty(int propertyNumber, EdgePart *part)
{
    // Each side has three numbers from 1060 on: style, width, colour.
    static const EdgePart sideParts[] = {EdgePart::Style, EdgePart::Width, EdgePart::Color};
    EdgePart found;
    if (propertyNumber == 1053 || propertyNumber == 1076)
        found = EdgePart::Color;
    else if (propertyNumber == 1054 || propertyNumber == 1075)
        found = EdgePart::Width;
    else if (propertyNumber == 1059 || propertyNumber == 1074)
        found = EdgePart::Style;
    else if (propertyNumber >= 1060 && propertyNumber <= 1071)
        found = sideParts[(propertyNumber - 1060) % 3];
    else
        return false;
    if (part)
        *part = found;
    return true;
}
