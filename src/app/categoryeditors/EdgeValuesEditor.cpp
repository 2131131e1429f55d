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
    dropAllSidesParts();
    m_shorthandDeclared = true;
    m_shorthandValue = splitImportant(value, nullptr);
    for (const EdgeToken &token : ReadEdgeValue(value, m_kind).tokens)
        showPart(token.part, token.text, Source::Shorthand);
    UpdateEditor();
}

void EdgeValuesEditor::readDeclaration(const QString &name, const QString &value)
{
    const QString shorthand = shorthandName();
    const std::pair<const char *, EdgePart> longhands[] = {
        {"-width", EdgePart::Width}, {"-color", EdgePart::Color}, {"-style", EdgePart::Style}};
    for (const auto &[suffix, part] : longhands) {
        if (name == shorthand + QLatin1String(suffix)) {
            m_longhandsDeclared = true;
            // Shown whole: a longhand with a value for each side stays as written.
            showPart(part, splitImportant(value, nullptr), Source::Longhand);
            UpdateEditor();
            return;
        }
    }
    SetValue(value);
}

void EdgeValuesEditor::dropAllSidesParts()
{
    for (const EdgePart part : {EdgePart::Width, EdgePart::Color, EdgePart::Style}) {
        if (m_source[int(part)] == Source::AllSides) {
            partEditor(part)->Clear();
            m_source[int(part)] = Source::None;
        }
    }
}

void EdgeValuesEditor::readAllSidesDeclaration(const QString &name, const QString &sideValue)
{
    // The side's own shorthand sets every part of the side.
    if (m_shorthandDeclared)
        return;
    const auto leftToAllSides = [this](EdgePart part) {
        const Source source = m_source[int(part)];
        return source == Source::None || source == Source::AllSides;
    };
    const QString value = splitImportant(sideValue, nullptr);
    const std::pair<const char *, EdgePart> longhands[] = {
        {"-width", EdgePart::Width}, {"-color", EdgePart::Color}, {"-style", EdgePart::Style}};
    bool longhand = false;
    for (const auto &[suffix, part] : longhands) {
        if (name.endsWith(QLatin1String(suffix))) {
            longhand = true;
            if (leftToAllSides(part))
                showPart(part, value, Source::AllSides);
        }
    }
    if (!longhand) {
        dropAllSidesParts();
        for (const EdgeToken &token : ReadEdgeValue(value, m_kind).tokens) {
            if (token.part != EdgePart::Other && leftToAllSides(token.part))
                showPart(token.part, token.text, Source::AllSides);
        }
    }
    UpdateEditor();
}

QList<PropertyWrite> EdgeValuesEditor::writesFor(EdgePart part, const QString &text)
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
    if (m_shorthandDeclared)
        m_shorthandValue = RewriteEdgeValue(m_shorthandValue, m_kind, part, text);
    else
        m_shorthandValue = EdgeValueText(m_width->GetValue(), m_colour->GetValue(), m_style->GetValue());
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
        const EdgeValue shorthand = ReadEdgeValue(m_shorthandValue, m_kind);
        if (m_shorthandDeclared && shorthand.undecided && m_source[int(part)] != Source::Longhand)
            m_refusal = undecidedPartMessage(shorthandName(), shorthand.undecidedPart());
        else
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
