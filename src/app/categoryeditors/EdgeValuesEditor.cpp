#include "categoryeditors/EdgeValuesEditor.h"

#include <QApplication>

#include "model/PropertyCodes.h"
#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/ShorthandParts.h"

EdgeValuesEditor::EdgeValuesEditor(const QString &caption, EdgeKind kind, int styleNumber, int widthNumber,
                                   QWidget *parent)
    : CompoundValueEditor(caption, parent), m_kind(kind)
{
    m_style = addPart<KeywordEditor>(QStringLiteral("style"), kind == EdgeKind::Border ? "BorderStyleEditor"
                                                                                       : "OutlineStyleEditor");
    m_colour = addPart<ColorEditor>(QStringLiteral("color"), kind == EdgeKind::Border ? "BorderColorEditor"
                                                                                      : "OutlineColorEditor");
    m_width = addPart<LengthEditor>(QStringLiteral("width"), kind == EdgeKind::Border ? "BorderWidthEditor"
                                                                                      : "OutlineWidthEditor");
    m_width->SetShowSign(false);
    m_width->SetPropertyName(widthNumber);
    m_style->SetPropertyName(styleNumber);
}

ValueEditor *EdgeValuesEditor::partEditor(EdgePart part) const
{
    switch (part) {
    case EdgePart::Width: return m_width;
    case EdgePart::Color: return m_colour;
    case EdgePart::Style: return m_style;
    case EdgePart::Other: break;
    }
    return nullptr;
}

QString EdgeValuesEditor::shorthandName()
{
    return PropertyNumberToName(PropertyName());
}

void EdgeValuesEditor::showPart(EdgePart part, const QString &text, Source source)
{
    if (ValueEditor *editor = partEditor(part)) {
        editor->SetValue(text);
        m_source[int(part)] = source;
    }
}

QString EdgeValuesEditor::GetValue()
{
    if (m_shorthandDeclared || m_longhandsDeclared)
        return m_shorthandValue;
    return EdgeValueText(m_width->GetValue(), m_colour->GetValue(), m_style->GetValue());
}

void EdgeValuesEditor::SetValue(const QString &value)
{
    bool important = false;
    m_shorthandValue = splitImportant(value, &important);
    m_shorthandDeclared = true;
    // The shorthand sets every part, a part it leaves out to its initial value: over what an earlier longhand or
    // declaration for every side gave, unless that one is marked and the shorthand is not.
    bool kept[3] = {};
    for (const EdgePart part : {EdgePart::Width, EdgePart::Color, EdgePart::Style}) {
        const int at = int(part);
        kept[at] = !overrides(part, important);
        if (kept[at]) {
            m_shadowed[at] = m_shadowed[at] || m_source[at] == Source::AllSides;
            continue;
        }
        if (m_source[at] == Source::AllSides || m_source[at] == Source::Longhand) {
            partEditor(part)->Clear();
            m_source[at] = Source::None;
        }
        m_important[at] = important;
        m_shadowed[at] = false;
    }
    for (const EdgeToken &token : ReadEdgeValue(m_shorthandValue, m_kind).tokens) {
        if (token.part != EdgePart::Other && !kept[int(token.part)])
            showPart(token.part, token.text, Source::Shorthand);
    }
    UpdateEditor();
}

namespace {
const std::pair<const char *, EdgePart> kLonghands[] = {
    {"-width", EdgePart::Width}, {"-color", EdgePart::Color}, {"-style", EdgePart::Style}};
} // namespace

void EdgeValuesEditor::readDeclaration(const QString &name, const QString &value)
{
    const QString shorthand = shorthandName();
    for (const auto &[suffix, part] : kLonghands) {
        if (name == shorthand + QLatin1String(suffix)) {
            m_longhandsDeclared = true;
            bool important = false;
            const QString bare = splitImportant(value, &important);
            const int at = int(part);
            if (overrides(part, important)) {
                // Shown whole: a longhand with a value for each side stays as written.
                showPart(part, bare, Source::Longhand);
                m_important[at] = important;
                m_shadowed[at] = false;
            } else if (m_source[at] == Source::AllSides) {
                m_shadowed[at] = true;
            }
            UpdateEditor();
            return;
        }
    }
    SetValue(value);
}

bool EdgeValuesEditor::overrides(EdgePart part, bool important) const
{
    return laterDeclarationWins(m_important[int(part)], important);
}

void EdgeValuesEditor::readAllSidesDeclaration(const QString &name, const QString &sideValue)
{
    bool important = false;
    const QString value = splitImportant(sideValue, &important);
    // Read in the rule's order: a part this declaration sets goes to it, and a declaration of the side's own
    // that set the part before now loses to it.
    const auto take = [&](EdgePart part) {
        const int at = int(part);
        if (!overrides(part, important))
            return false;
        m_shadowed[at] = m_shadowed[at] || m_shorthandDeclared || m_source[at] == Source::Longhand;
        // A part the declaration leaves out is reset by it all the same.
        partEditor(part)->Clear();
        m_source[at] = Source::AllSides;
        m_important[at] = important;
        return true;
    };
    bool longhand = false;
    for (const auto &[suffix, part] : kLonghands) {
        if (name.endsWith(QLatin1String(suffix))) {
            longhand = true;
            if (take(part))
                showPart(part, value, Source::AllSides);
        }
    }
    if (!longhand) {
        bool taken[3] = {};
        for (const EdgePart part : {EdgePart::Width, EdgePart::Color, EdgePart::Style})
            taken[int(part)] = take(part);
        for (const EdgeToken &token : ReadEdgeValue(value, m_kind).tokens) {
            if (token.part != EdgePart::Other && taken[int(token.part)])
                showPart(token.part, token.text, Source::AllSides);
        }
    }
    UpdateEditor();
}

QList<PropertyWrite> EdgeValuesEditor::writesAfterAllSides(EdgePart part, const QString &text)
{
    const QString shorthand = shorthandName();
    bool ownInEffect = false;
    bool important = false;
    for (int at = 0; at < 3; ++at) {
        ownInEffect = ownInEffect || m_source[at] == Source::Shorthand || m_source[at] == Source::Longhand;
        important = important || m_important[at];
    }
    QString name;
    QString value;
    if (m_shorthandDeclared && !ownInEffect) {
        // The side's shorthand applies to none of its parts: it goes after the declarations for every side,
        // made of what the side shows now.
        name = shorthand;
        value = EdgeValueText(m_width->GetValue(), m_colour->GetValue(), m_style->GetValue());
        m_shorthandValue = value;
        m_shorthandDeclared = !value.isEmpty();
        for (const EdgePart each : {EdgePart::Width, EdgePart::Color, EdgePart::Style}) {
            const int at = int(each);
            m_source[at] = partEditor(each)->GetValue().isEmpty() ? Source::None : Source::Shorthand;
            m_shadowed[at] = false;
            m_important[at] = important;
        }
    } else {
        // The side's other parts stand as declared: the part's longhand goes after them.
        const QString suffixes[] = {QStringLiteral("-width"), QStringLiteral("-color"), QStringLiteral("-style")};
        name = shorthand + suffixes[int(part)];
        value = text;
        important = m_important[int(part)];
        m_source[int(part)] = text.isEmpty() ? Source::None : Source::Longhand;
        m_shadowed[int(part)] = false;
        m_longhandsDeclared = true;
    }
    m_moved.insert(name, important);
    return {{name, WithImportant(value, important), true}};
}

QList<PropertyWrite> EdgeValuesEditor::writesFor(EdgePart part, const QString &text)
{
    if (m_shadowed[int(part)])
        return writesAfterAllSides(part, text);
    QList<PropertyWrite> writes;
    for (const PropertyWrite &write : writesInPlace(part, text)) {
        // A declaration moved after the ones for every side by this value's first keys is moved again: each
        // key's write takes back the one before, the move with it.
        const auto moved = m_moved.constFind(write.name);
        if (moved != m_moved.cend())
            writes << PropertyWrite{write.name, WithImportant(write.value, *moved), true};
        else
            writes << write;
    }
    return writes;
}

QList<PropertyWrite> EdgeValuesEditor::writesInPlace(EdgePart part, const QString &text)
{
    const QString shorthand = shorthandName();
    Source &source = m_source[int(part)];
    const bool ownDeclaration = source == Source::Shorthand || source == Source::Longhand;
    if (source == Source::Longhand || (!ownDeclaration && !m_shorthandDeclared && m_longhandsDeclared)) {
        // Into the longhand: the shorthand and the other longhands stay as written.
        source = Source::Longhand;
        m_longhandsDeclared = true;
        const QString suffixes[] = {QStringLiteral("-width"), QStringLiteral("-color"), QStringLiteral("-style")};
        return {{shorthand + suffixes[int(part)], text}};
    }
    if (m_shorthandDeclared && ReadEdgeValue(m_shorthandValue, m_kind).wideKeyword && part != EdgePart::Style) {
        // The CSS-wide keyword stood for every part and showed as the style: the change replaces it.
        SettingUpGuard quiet;
        m_style->Clear();
        m_source[int(EdgePart::Style)] = Source::None;
    }
    if (m_shorthandDeclared) {
        const std::optional<QString> rewritten = RewriteEdgeValue(m_shorthandValue, m_kind, part, text);
        if (!rewritten) {
            // A var() of the shorthand may hold the part already: the part's longhand goes after the shorthand,
            // where it takes effect, and the shorthand stays as written.
            const QString suffixes[] = {QStringLiteral("-width"), QStringLiteral("-color"), QStringLiteral("-style")};
            const QString name = shorthand + suffixes[int(part)];
            const bool important = m_important[int(part)];
            source = text.isEmpty() ? Source::None : Source::Longhand;
            m_longhandsDeclared = true;
            m_moved.insert(name, important);
            return {{name, WithImportant(text, important), true}};
        }
        m_shorthandValue = *rewritten;
    } else {
        m_shorthandValue = EdgeValueText(m_width->GetValue(), m_colour->GetValue(), m_style->GetValue());
    }
    m_shorthandDeclared = !m_shorthandValue.isEmpty();
    source = text.isEmpty() ? Source::None : Source::Shorthand;
    return {{shorthand, m_shorthandValue}};
}

void EdgeValuesEditor::Enable()
{
    m_style->Enable();
    m_width->Enable();
    m_colour->Enable();
}

void EdgeValuesEditor::Disable()
{
    m_style->Disable();
    m_width->Disable();
    m_colour->Disable();
}

void EdgeValuesEditor::Clear()
{
    m_style->Clear();
    m_width->Clear();
    m_colour->Clear();
    m_shorthandDeclared = false;
    m_longhandsDeclared = false;
    m_shorthandValue.clear();
    std::fill(std::begin(m_source), std::end(m_source), Source::None);
    std::fill(std::begin(m_important), std::end(m_important), false);
    std::fill(std::begin(m_shadowed), std::end(m_shadowed), false);
    m_moved.clear();
    m_writes.clear();
}

void EdgeValuesEditor::UpdateEditor()
{
    // A word of the shorthand that no list knows may be its style ("auto" of an outline): the other parts
    // stay open to changes then.
    bool unknownWord = false;
    for (const EdgeToken &token : ReadEdgeValue(m_shorthandValue, m_kind).tokens)
        unknownWord = unknownWord || token.part == EdgePart::Other;
    if (m_style->GetValue().isEmpty() && !unknownWord) {
        // A part being typed in stays open until the user leaves it: taking it away would drop the next key.
        const QWidget *focus = QApplication::focusWidget();
        for (ValueEditor *part : {static_cast<ValueEditor *>(m_colour), static_cast<ValueEditor *>(m_width)}) {
            if (!(focus && part->asWidget()->isAncestorOf(focus)))
                part->Disable();
        }
    } else {
        m_colour->Enable();
        m_width->Enable();
    }
}

void EdgeValuesEditor::editPart(int propertyNumber)
{
    EdgePart part;
    if (!EdgePartForProperty(propertyNumber, &part))
        return;
    switch (part) {
    case EdgePart::Color:
        m_colour->EditProperty();
        break;
    case EdgePart::Width:
        m_width->EditProperty();
        break;
    case EdgePart::Style:
        m_style->EditProperty();
        break;
    case EdgePart::Other:
        break;
    }
}

void EdgeValuesEditor::PropertyHasChanged(const QString &value, int propertyNumber)
{
    m_writes.clear();
    m_refusal.clear();
    if (!CategoryEditor::SettingUp() && !CategoryEditor::ChangingProperty()) {
        const EdgePart part = propertyNumber == m_style->PropertyName()   ? EdgePart::Style
                              : propertyNumber == m_width->PropertyName() ? EdgePart::Width
                                                                          : EdgePart::Color;
        m_writes = writesFor(part, value);
    }
    notifyHostOfChange(GetValue());
    // A load applies the rule itself once its values are in; the reports of clearing and filling the parts
    // leave the enabling as it is.
    if (!CategoryEditor::SettingUp())
        UpdateEditor();
}

void EdgeValuesEditor::PropertyHasFocus(int propertyNumber)
{
    if (ValueEditorHost *to = host())
        to->PropertyHasFocus(propertyNumber);
}

BorderValuesEditor::BorderValuesEditor(QWidget *parent)
    : EdgeValuesEditor(QString(), EdgeKind::Border, 1059, 1052, parent)
{
}

OutlineEditor::OutlineEditor(QWidget *parent)
    : EdgeValuesEditor(QStringLiteral("outline"), EdgeKind::Outline, 1074, 1073, parent)
{
}
