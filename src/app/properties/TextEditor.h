#pragma once

// The text editor (category editor 1): letter and word spacing, indent, vertical and horizontal alignment
// and line height of the rule at the caret. The line height is also a part of the "font" shorthand: the
// editor keeps the shorthand's other parts hidden, and in shorthand mode a line-height change rewrites "font"
// when the shorthand can carry it, else writes the "line-height" longhand.

#include "properties/TextEditorBase.h"

class TextPropertiesEditor : public TextCategoryEditorBase
{
    Q_OBJECT
public:
    explicit TextPropertiesEditor(QWidget *parent = nullptr);


    // Reads a "font" value: the line height into its editor, the other parts hidden; shorthand mode.
    void HandleFontProperties(const QString &value);
    // True for "line-height", the one property of this editor that the shorthand carries.
    static bool PropertyIsShortHand(const QString &propertyName);

    QString FontFamilyValue() const { return m_hidden.family; }
    QString FontSizeValue() const { return m_hidden.size; }
    QString FontVariantValue() const { return m_hidden.variant; }
    QString FontWeightValue() const { return m_hidden.weight; }
    QString FontStyleValue() const { return m_hidden.style; }

    ValueEditor *LetterSpacingEditor() const { return valueEditorFor(kLetterSpacing); }
    ValueEditor *WordSpacingEditor() const { return valueEditorFor(kWordSpacing); }
    ValueEditor *TextIndentEditor() const { return valueEditorFor(kTextIndent); }
    ValueEditor *VerticalAlignEditor() const { return valueEditorFor(kVerticalAlign); }
    ValueEditor *LineHeightEditor() const { return valueEditorFor(kLineHeight); }
    ValueEditor *TextAlignEditor() const { return valueEditorFor(kTextAlign); }

    static constexpr int kLetterSpacing = PropertyNumber::LetterSpacing;
    static constexpr int kWordSpacing = PropertyNumber::WordSpacing;
    static constexpr int kTextIndent = PropertyNumber::TextIndent;
    static constexpr int kVerticalAlign = PropertyNumber::VerticalAlign;
    static constexpr int kLineHeight = PropertyNumber::LineHeight;
    static constexpr int kTextAlign = PropertyNumber::TextAlign;

protected:
    // A font part in shorthand mode rewrites the shorthand; any other change writes its own property.
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;
    bool readDeclaration(const QString &name, const QString &value) override;
    void clearHiddenParts() override { m_hidden = FontParts{}; }

private:
    // The parts of the rule's "font" declaration other than the line height.
    FontParts m_hidden;
};
