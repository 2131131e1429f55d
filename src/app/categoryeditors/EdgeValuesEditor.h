#pragma once

// The value editors of a width-colour-style value: one border side (`BorderValuesEditor`) and the outline
// (`OutlineEditor`). Three parts, "style", "color" and "width", one above the other; width and colour take
// input only while a style is chosen. A loaded value's tokens are sorted into the parts by kind
// (properties/BorderValue.h), so declarations of one rule add up. A change is written into the declaration the
// changed part was read from: its token alone in the shorthand (every other token stays as written), or its
// longhand; a part the rule does not give goes into the shorthand when there is one, else into its longhand;
// only a rule with none of these gets a new shorthand from the parts. A declaration read later in the rule
// replaces what a part shows (not an unmarked one over a marked one).

#include "categoryeditors/CompoundValueEditor.h"
#include "properties/BorderValue.h"
#include "properties/DeclarationValue.h"

#include <QHash>

class ColorEditor;
class KeywordEditor;
class LengthEditor;

class EdgeValuesEditor : public CompoundValueEditor
{
    Q_OBJECT
public:
    // The shorthand's value as it stands after the changes (width, colour, style of the parts for a rule that
    // gave none).
    QString GetValue() override;
    // Reads the value as the shorthand's: sorts its tokens into the parts (a later token of a part replaces an
    // earlier one), then applies the enabling rule. The host clears the editor first.
    void SetValue(const QString &value) override;
    // Reads one declaration of the rule: the shorthand (the editor's property) or one of its -width, -color
    // and -style longhands, whose value the part shows as written.
    void readDeclaration(const QString &name, const QString &value);
    // A side's editor reads a declaration for every side (`border`, or `border-width`, -color or -style with
    // the value it gives this side), in the rule's order: it shows the parts it gives the side as the browser
    // draws the side, over the side's own earlier declarations (not over a marked one unless it is marked
    // itself). A change of such a part writes the side's own declaration, whole; when the side's declaration
    // of that part stands before the one for every side, the change goes after it, where it takes effect.
    void readAllSidesDeclaration(const QString &name, const QString &sideValue);
    // The declaration changes of the part change just reported; empty for a report not made by a part.
    QList<PropertyWrite> changeWrites() const { return m_writes; }
    // The shorthand holds a var() (calc(), env()) whose part cannot be told: a change of a part it may stand
    // for is refused with this reason.
    QString changeRefusal() const override { return m_refusal; }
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
    // Where a part was read from: the editor's shorthand, one of its longhands, or a declaration for every
    // side (a side's editor).
    enum class Source { None, Shorthand, Longhand, AllSides };
    ValueEditor *partEditor(EdgePart part) const;
    void showPart(EdgePart part, const QString &text, Source source);
    QString shorthandName();
    QList<PropertyWrite> writesFor(EdgePart part, const QString &text);
    // The writes of a change into the declaration the part was read from, where it stands.
    QList<PropertyWrite> writesInPlace(EdgePart part, const QString &text);

    EdgeKind m_kind;
    KeywordEditor *m_style;
    ColorEditor *m_colour;
    LengthEditor *m_width;
    // What the rule declares for the editor: the shorthand's value (without its marker) and where each part
    // (width, colour, style) was read from.
    bool m_shorthandDeclared = false;
    bool m_longhandsDeclared = false;
    QString m_shorthandValue;
    Source m_source[3] = {Source::None, Source::None, Source::None};
    // Whether the declaration each part shows carries "!important"; whether a declaration of the editor's own
    // sets the part but loses to a later one for every side.
    bool m_important[3] = {false, false, false};
    bool m_shadowed[3] = {false, false, false};
    // The declarations a change has moved after a declaration for every side, with whether they were marked:
    // each later change of one moves it again, so a value typed key by key (each key's write taking back the one before) stays where it applies.
    QHash<QString, bool> m_moved;
    // Whether a declaration marked or not (`important`) replaces what a part shows: not an unmarked one over a
    // marked one.
    bool overrides(EdgePart part, bool important) const;
    // The writes of a change of a part whose own declaration loses to a later one for every side.
    QList<PropertyWrite> writesAfterAllSides(EdgePart part, const QString &text);
    QList<PropertyWrite> m_writes;
    QString m_refusal;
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
