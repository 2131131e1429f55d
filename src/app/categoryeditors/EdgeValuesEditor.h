#pragma once

// The value editors of a width-colour-style value: one border side (`BorderValuesEditor`) and the outline
// (`OutlineEditor`). Three parts, "style", "color" and "width", one above the other; width and colour take
// input only while a style is chosen. A loaded value's tokens are sorted into the parts by kind
// (properties/BorderValue.h), so declarations of one rule add up; every change reports the whole value,
// written width, colour, style.

#include "categoryeditors/CompoundValueEditor.h"
#include "properties/BorderValue.h"

class ColorEditor;
class KeywordEditor;
class LengthEditor;

class EdgeValuesEditor : public CompoundValueEditor
{
    Q_OBJECT
public:
    QString GetValue() override;
    // Sorts the value's tokens into the parts (a later token of a part replaces an earlier one), then
    // applies the enabling rule. The host clears the editor first.
    void SetValue(const QString &value) override;
    // The three parts; the enabling rule is not applied.
    void Enable() override;
    void Disable() override;
    void Clear() override;
    // Width and colour are enabled while the style holds a value, disabled otherwise.
    void UpdateEditor() override;
    // Focuses the part that edits a colour, width or style property number; other numbers do nothing.
    void editPart(int propertyNumber);

    KeywordEditor *StyleEditor() const { return m_style; }
    ColorEditor *ColourEditor() const { return m_colour; }
    LengthEditor *WidthEditor() const { return m_width; }

    // ---- ValueEditorHost: the parts report here ----
    // The editor's own reports keep their names beside the host's.
    using ValueEditor::PropertyHasChanged;
    using ValueEditor::PropertyHasFocus;
    // Reports the whole value to the host, then applies the enabling rule.
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    // The part's own number goes to the host: style and width report theirs, the colour part 0.
    void PropertyHasFocus(int propertyNumber) override;

protected:
    EdgeValuesEditor(const QString &caption, EdgeKind kind, int styleNumber, int widthNumber, QWidget *parent);

private:
    QString colourValue();

    EdgeKind m_kind;
    KeywordEditor *m_style;
    ColorEditor *m_colour;
    LengthEditor *m_width;
    // A colour token the colour part cannot show ("transparent", "invert"): written back until the colour
    // is changed.
    QString m_unshownColour;
};

// One border side: style 1059 (`border-style`) and width 1052 (`border`) whatever the side.
class BorderValuesEditor : public EdgeValuesEditor
{
    Q_OBJECT
public:
    explicit BorderValuesEditor(QWidget *parent = nullptr);
};

// The outline, in a frame captioned "outline": style 1074 (`outline-style`), width 1073 (`outline`).
class OutlineEditor : public EdgeValuesEditor
{
    Q_OBJECT
public:
    explicit OutlineEditor(QWidget *parent = nullptr);
};
