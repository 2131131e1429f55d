#pragma once

// The page break editor (category editor 10): page-break-before, -after and -inside, one keyword list each,
// every change written as it is.

#include "categoryeditors/CategoryEditorForm.h"

class PageBreakPropertiesEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit PageBreakPropertiesEditor(QWidget *parent = nullptr);

    KeywordEditor *PageBreakBeforeEditor() const { return m_before; }
    KeywordEditor *PageBreakAfterEditor() const { return m_after; }
    KeywordEditor *PageBreakInsideEditor() const { return m_inside; }

private:
    KeywordEditor *m_before;
    KeywordEditor *m_after;
    KeywordEditor *m_inside;
};
