#pragma once

// A value editor for a property whose value has two lengths or keywords (background-position, border-spacing):
// a frame captioned with the property's name holding a "horizontal" and a "vertical" length editor. To its
// host it is one value editor; to its two parts it is the host. The vertical part is enabled only while the
// horizontal one holds a value.

#include "categoryeditors/CompoundValueEditor.h"
#include "properties/PairValue.h"

class LengthEditor;

class PairValueEditor : public CompoundValueEditor
{
    Q_OBJECT
public:
    PairValueEditor(const QString &caption, bool showSign, QWidget *parent);

    // Also binds both parts to the property, so both offer its keywords and report under its number.
    void SetPropertyName(int propertyNumber) override;

    // The horizontal part, a blank and the vertical part, trailing blanks removed, in the form a change writes
    // (PairValueToWrite).
    QString GetValue() override;
    // Splits the value at its first blank into the two parts ("" changes nothing); a value without a blank
    // leaves the vertical part as it is.
    void SetValue(const QString &value) override;
    void Enable() override;
    void Disable() override;
    // Empties both parts; the vertical part's enabling stays as it was.
    void Clear() override;
    void UpdateEditor() override;
    void EditProperty() override;

    // The whole value goes to the host; the parts' own reports carry only a part.
    void PropertyHasChanged() override;

    LengthEditor *HorizontalEditor() const { return m_horizontal; }
    LengthEditor *VerticalEditor() const { return m_vertical; }

    // ---- ValueEditorHost: the parts report here ----
    // The editor's own focus report keeps its name beside the host's.
    using ValueEditor::PropertyHasFocus;
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    void PropertyHasFocus(int propertyNumber) override;

    QString changeRefusal() const override { return m_refusal; }

protected:
    // The two axes are one position (one spacing): each is judged by it.
    bool partsComposeOneValue() const override { return true; }

private:
    PairWrite pairToWrite();

    LengthEditor *m_horizontal;
    LengthEditor *m_vertical;
    QString m_refusal;
};

// background-position: the parts may be negative.
class BackgroundPositionEditor : public PairValueEditor
{
    Q_OBJECT
public:
    explicit BackgroundPositionEditor(QWidget *parent = nullptr);
};

// border-spacing: no sign.
class BorderSpacingEditor : public PairValueEditor
{
    Q_OBJECT
public:
    explicit BorderSpacingEditor(QWidget *parent = nullptr);
};
