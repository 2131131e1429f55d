#pragma once

// The page layout editor (category editor 5): position and the four offsets, the six sizes, visibility and
// z-index, each written as its own declaration. The offsets are enabled only while the position is one that
// uses them; disabling them changes neither what they show nor the text.

#include "categoryeditors/CategoryEditorForm.h"

class PageLayoutPropertiesEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit PageLayoutPropertiesEditor(QWidget *parent = nullptr);

    // Enables the four offsets for "relative", "fixed" and "absolute", and disables them for anything else.
    void UpdateEditors();

    KeywordEditor *PositionEditor() const { return m_position; }
    LengthEditor *offsetEditor(int propertyNumber) const;

protected:
    void afterLoad() override { UpdateEditors(); }
    void afterWrite() override { UpdateEditors(); }

private:
    KeywordEditor *m_position;
    QList<LengthEditor *> m_offsets;
};
