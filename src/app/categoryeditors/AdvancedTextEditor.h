#pragma once

// The advanced text editor (category editor 7): font-variant, text-transform, text-direction and
// unicode-bidi, one keyword list each. It also takes part in the `font` shorthand: a rule's `font` declaration
// is read with the same reader as the text style editors, the variant is shown and the other parts are kept,
// and while the rule writes its font as the shorthand a variant change rewrites `font` (or, where `font`
// cannot carry the parts, writes longhands in its place).

#include "categoryeditors/CategoryEditorForm.h"
#include "properties/FontShorthand.h"

class AdvancedTextEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit AdvancedTextEditor(QWidget *parent = nullptr);

    // Whether a variant change is written into the `font` shorthand: the user's setting, then the rule's last
    // `font` or `font-variant` declaration.
    bool IsShorthand() const { return m_isShorthand; }
    void SetIsShorthand(bool on) { m_isShorthand = on; }

    // The parts of the rule's `font` declaration that no control of this editor shows; emptied at every load.
    QString FontFamilyValue() const { return m_parts.family; }
    QString FontSizeValue() const { return m_parts.size; }
    QString FontWeightValue() const { return m_parts.weight; }
    QString FontStyleValue() const { return m_parts.style; }
    QString LineHeightValue() const { return m_parts.lineHeight; }

    // Reads a `font` value: the variant into its list, the other parts kept; shorthand mode from here on.
    void HandleFontProperties(const QString &value);
    // Whether the property is the part of the shorthand this editor shows (font-variant, any case).
    static bool PropertyIsShortHand(const QString &propertyName);

    KeywordEditor *FontVariantEditor() const { return m_variant; }
    KeywordEditor *TextTransformEditor() const { return m_transform; }
    KeywordEditor *TextDirectionEditor() const { return m_direction; }
    KeywordEditor *UnicodeBidiEditor() const { return m_bidi; }

protected:
    void beforeLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

private:
    KeywordEditor *m_variant;
    KeywordEditor *m_transform;
    KeywordEditor *m_direction;
    KeywordEditor *m_bidi;
    bool m_isShorthand = false;
    bool m_fontDeclared = false;
    FontParts m_parts;
};
