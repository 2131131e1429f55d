#pragma once

// The value editor of `clip`: a frame captioned "clip" holding the type list ("inherit", "auto",
// "rectangle") and the four sides of a rectangle. The sides take input only while the type is "rectangle",
// and then one after another: top, and each of right, bottom and left once the side before it holds a value.
// Every change reports the whole clip value (properties/ClipValue.h says how it is read and written).

#include "categoryeditors/CompoundValueEditor.h"
#include "properties/ClipValue.h"

class KeywordEditor;
class LengthEditor;

class ClipEditor : public CompoundValueEditor
{
    Q_OBJECT
public:
    explicit ClipEditor(QWidget *parent = nullptr);

    QString GetValue() override;
    // Loads a clip value; "" and values that cannot be read change nothing. The host clears the editor first.
    void SetValue(const QString &value) override;
    // All five controls, whatever the type; the sides' chain is not applied.
    void Enable() override;
    void Disable() override;
    void Clear() override;
    // The sides' chain (see above); it only ever enables a side, and changes no value.
    void UpdateEditor() override;
    // Focuses the type list (nothing when it is disabled).
    void EditProperty() override;

    KeywordEditor *ValueType() const { return m_type; }
    LengthEditor *TopEditor() const { return m_top; }
    LengthEditor *RightEditor() const { return m_right; }
    LengthEditor *BottomEditor() const { return m_bottom; }
    LengthEditor *LeftEditor() const { return m_left; }

    // ---- ValueEditorHost: the parts report here ----
    // The editor's own reports keep their names beside the host's.
    using ValueEditor::PropertyHasChanged;
    using ValueEditor::PropertyHasFocus;
    // Reports the whole value to the host, then runs the chain.
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    // Every part reports the clip property itself.
    void PropertyHasFocus(int propertyNumber) override;

protected:
    // The shape and its sides are one clip: each part is judged by it.
    bool partsComposeOneValue() const override { return true; }

private:
    ClipSides sides();
    QList<LengthEditor *> sideEditors() const { return {m_top, m_right, m_bottom, m_left}; }

    KeywordEditor *m_type;
    LengthEditor *m_top;
    LengthEditor *m_left;
    LengthEditor *m_bottom;
    LengthEditor *m_right;
    bool m_commas = false;   // the loaded rectangle separated its sides by commas: written back the same way
};
