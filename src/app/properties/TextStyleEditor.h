#pragma once

// The text style editor (category editor 0): colour, font family, size, weight and style, and text
// decoration of the rule at the caret. A "font" declaration fills the font editors; in shorthand mode a change
// of a font part rewrites "font" from all the parts instead of writing the single longhand.

#include <optional>

#include "properties/TextEditorBase.h"

class QToolBar;
class QAction;

class TextStylePropertiesEditor : public TextCategoryEditorBase
{
    Q_OBJECT
public:
    explicit TextStylePropertiesEditor(QWidget *parent = nullptr);

    void Enable() override;
    void Disable() override;

    // Reads a "font" value into the font editors and the hidden parts, and switches to shorthand mode.
    void HandleFontProperties(const QString &value);
    // True for the longhands a shorthand-mode change rewrites "font" for.
    static bool PropertyIsShortHand(const QString &propertyName);
    // Lets the user edit the family as a list of fonts (the font list dialog), and applies the answer.
    void EditMoreFonts();
    // Previews the sheet and the current rule, unless a load or a write is under way.
    void PreviewNow();

    QString FontVariantValue() const { return m_fontVariant; }
    QString LineHeightValue() const { return m_lineHeight; }

    ValueEditor *ColorEditor() const { return valueEditorFor(kColor); }
    ValueEditor *FontFamilyEditor() const { return valueEditorFor(kFontFamily); }
    ValueEditor *FontSizeEditor() const { return valueEditorFor(kFontSize); }
    ValueEditor *FontWeightEditor() const { return valueEditorFor(kFontWeight); }
    ValueEditor *FontStyleEditor() const { return valueEditorFor(kFontStyle); }
    ValueEditor *TextDecorationEditor() const { return valueEditorFor(kTextDecoration); }
    QToolBar *MoreFonts() const { return m_moreFonts; }

    // How the font list is asked for: the font list dialog unless replaced (tests). The answer is empty
    // when the user cancelled.
    using FontListRunner = std::function<std::optional<QString>(const QString &fonts)>;
    void setFontListRunner(FontListRunner runner) { m_fontListRunner = std::move(runner); }

    static constexpr int kColor = PropertyNumber::Color;
    static constexpr int kFontFamily = PropertyNumber::FontFamily;
    static constexpr int kFontSize = PropertyNumber::FontSize;
    static constexpr int kFontWeight = PropertyNumber::FontWeight;
    static constexpr int kFontStyle = PropertyNumber::FontStyle;
    static constexpr int kTextDecoration = PropertyNumber::TextDecoration;

protected:
    // A font part in shorthand mode rewrites the shorthand; any other change writes its own property.
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;
    bool readDeclaration(const QString &name, const QString &value) override;
    void clearHiddenParts() override;

private:
    FontParts currentParts() const;

    QToolBar *m_moreFonts;
    QAction *m_moreFontsTool;
    QString m_fontVariant;
    QString m_lineHeight;
    FontListRunner m_fontListRunner;
};

// Registers the text style editor (0) and the text editor (1) with the palette's editor factory.
void registerTextCategoryEditors();
