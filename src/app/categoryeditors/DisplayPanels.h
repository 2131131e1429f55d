#pragma once

// The five panels of the display editor: small category editors for the properties that go with one kind of
// display (list items, blocks, tables, table captions, table cells). Each reads its properties from the
// declarations the display editor hands it and writes its own changes; focus reports go to the display
// editor, which passes them on to the palette. The display editor decides which panel is visible.

#include "categoryeditors/CategoryEditorForm.h"

class QGridLayout;
class BorderSpacingEditor;
class URLEditor;

// What the panels share: a grid of labelled rows without margins of its own, and Clear for the host.
class DisplayPanelForm : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit DisplayPanelForm(QWidget *parent);

    // Empties every value editor of the panel.
    void Clear() { ClearPropertyEditors(); }
    // Brings the enabling of the panel's compound editors up to date (the table panel's spacing editor).
    virtual void UpdateEditors() {}

protected:
    QGridLayout *rows() const { return m_rows; }

private:
    QGridLayout *m_rows;
};

// list-style-type, list-style-position, list-style-image, and the `list-style` shorthand: its parts are shown in
// the three fields, and a change of a part the rule gives no longhand for is written into the shorthand.
class ListStylePropertiesEditor : public DisplayPanelForm
{
    Q_OBJECT
public:
    explicit ListStylePropertiesEditor(QWidget *parent = nullptr);

protected:
    void beforeLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

public:
    KeywordEditor *ListStyleTypeEditor() const { return m_type; }
    KeywordEditor *ListStylePositionEditor() const { return m_position; }
    URLEditor *ListStyleImageEditor() const { return m_image; }

private:
    KeywordEditor *m_type;
    KeywordEditor *m_position;
    URLEditor *m_image;
    // The rule's `list-style` value (without its marker), when it has one.
    bool m_shorthandDeclared = false;
    QString m_shorthandValue;
    bool m_important = false;
};

// white-space: the panel the display editor never hides.
class BlockPropertiesEditor : public DisplayPanelForm
{
    Q_OBJECT
public:
    explicit BlockPropertiesEditor(QWidget *parent = nullptr);

    KeywordEditor *WhitespaceEditor() const { return m_whitespace; }

private:
    KeywordEditor *m_whitespace;
};

// border-spacing (horizontal and vertical), border-collapse, table-layout.
class TablePropertiesEditor : public DisplayPanelForm
{
    Q_OBJECT
public:
    explicit TablePropertiesEditor(QWidget *parent = nullptr);

    void UpdateEditors() override;

    BorderSpacingEditor *SpacingEditor() const { return m_spacing; }
    KeywordEditor *BorderCollapseEditor() const { return m_collapse; }
    KeywordEditor *TableLayoutEditor() const { return m_layout; }

private:
    BorderSpacingEditor *m_spacing;
    KeywordEditor *m_collapse;
    KeywordEditor *m_layout;
};

// caption-side.
class TableCaptionEditor : public DisplayPanelForm
{
    Q_OBJECT
public:
    explicit TableCaptionEditor(QWidget *parent = nullptr);

    KeywordEditor *CaptionSideEditor() const { return m_side; }

private:
    KeywordEditor *m_side;
};

// empty-cells.
class EmptyCellsEditor : public DisplayPanelForm
{
    Q_OBJECT
public:
    explicit EmptyCellsEditor(QWidget *parent = nullptr);

    KeywordEditor *EmptyCellsKeywordEditor() const { return m_cells; }

private:
    KeywordEditor *m_cells;
};
