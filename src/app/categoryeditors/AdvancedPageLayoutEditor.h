#pragma once

// The advanced layout editor (category editor 8): overflow, float and clear as keyword lists, and clip in
// its own editor below them; every change is written as the one declaration of its property.

#include "categoryeditors/CategoryEditorForm.h"

class ClipEditor;

class AdvancedPageLayoutEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit AdvancedPageLayoutEditor(QWidget *parent = nullptr);

    ClipEditor *clipEditor() const { return m_clip; }
    KeywordEditor *OverflowEditor() const { return m_overflow; }
    KeywordEditor *FloatEditor() const { return m_float; }
    KeywordEditor *ClearEditor() const { return m_clear; }

private:
    ClipEditor *m_clip;
    KeywordEditor *m_overflow;
    KeywordEditor *m_float;
    KeywordEditor *m_clear;
};
