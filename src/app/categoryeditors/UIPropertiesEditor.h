#pragma once

// The user interface editor (category editor 9): cursor as a keyword list, and the outline in its own
// editor. The outline is read from `outline` and its three longhands, each value's tokens sorted by kind,
// and written as the whole `outline` shorthand only; a longhand that was read stays in the text as it is.

#include "categoryeditors/CategoryEditorForm.h"

class OutlineEditor;

class UIPropertiesEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit UIPropertiesEditor(QWidget *parent = nullptr);

    // The cursor (1072) or a part of the outline (1074 style, 1075 width, 1076 colour); `outline` itself
    // (1073) and other numbers focus nothing.
    void EditProperty(int propertyNumber) override;

    KeywordEditor *CursorEditor() const { return m_cursor; }
    OutlineEditor *outlineEditor() const { return m_outline; }

protected:
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

private:
    KeywordEditor *m_cursor;
    OutlineEditor *m_outline;
};
