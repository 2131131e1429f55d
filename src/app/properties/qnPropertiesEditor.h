#pragma once

// The properties palette: the property chooser, a splitter, the "Smart property editors" check box, the
// caption of the editor in view, and one category editor at a time. It writes nothing into the style sheet
// itself: it hands the rule's declarations to the loaded editor and the chooser, decides which editor to
// show for a caption or property, and forwards enabling, focus requests and clipboard commands.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "properties/CategoryEditor.h"
#include "properties/DeclarationList.h"
#include "properties/PropertySelector.h"
#include "shell/PaletteInterfaces.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;
class qnPropertiesEditor;

// The splitter bar between the chooser and the editor area: a drag moves it and everything below it.
class PaletteSeparator : public QWidget
{
    Q_OBJECT
public:
    PaletteSeparator(qnPropertiesEditor *palette, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qnPropertiesEditor *m_palette;
    bool m_dragging = false;
};

class qnPropertiesEditor : public QWidget,
                           public PropertiesPalette,
                           public WindowPropertiesPalette,
                           public CategoryEditorHost,
                           public PropertyChooserHost
{
    Q_OBJECT
public:
    explicit qnPropertiesEditor(QWidget *parent = nullptr);
    ~qnPropertiesEditor() override;

    // ---- called by the style sheet window ----
    // Loads the rule's declaration block (or "" when no rule applies) into the loaded editor and the chooser.
    void SetProperties(const QString &text) override;
    void Disable() override;
    void Enable() override;
    void SetNote(const QString &text) override;
    // The caret moved onto a declaration of this property ("" for none).
    void SelectPropertyinText(const QString &name) override;

    // ---- choosing editors ----
    // Loads editor n unless it is loaded already (then nothing, not even a refresh); nothing while a change
    // is being written.
    void ShowEditor(int editorNumber);
    // A caption key or property name, compared exactly: shows its editor and focuses the property.
    void EditProperty(const QString &name) override;
    bool GetCurrentEditor(CategoryEditor *&editor) override;
    void SetUpPropertySelector();
    void SelectPropertyInPropertySelector(int propertyNumber);

    // ---- CategoryEditorHost ----
    void PropertyHasFocus(int propertyNumber) override;

    // ---- PropertiesPalette (the frame) ----
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Clear() override;
    void OpenPropertyEditor(const QString &name) override;
    void RefreshCurrentEditor() override;
    void SetAutoSelectEditors(bool on) override;

    // The splitter, with the pointer position inside it in pixels.
    void DragSeparator(int x, int y);

    // The last property that took the focus (999 before any).
    int lastProperty() const { return m_lastProperty; }

    PropertySelector *chooser() const { return m_chooser; }
    QCheckBox *autoSelectEditorsBox() const { return m_autoSelect; }
    QLabel *currentEditorName() const { return m_caption; }
    // Why the palette is disabled, above the editors; hidden when there is nothing to say.
    QLabel *note() const { return m_note; }
    // The editor area: it scrolls when the palette is smaller than the loaded editor needs.
    QScrollArea *editorsFrame() const { return m_editors; }
    PaletteSeparator *separator() const { return m_separator; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    // Ctrl+Z and Ctrl+Y typed into any field of the palette reach the frame's Undo and Redo (the sheet's), as
    // they do from a list: a text field would otherwise take them for its own text.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void removeLoadedEditor();

    // Everything the palette shows lies on this one widget, laid out: the palette itself only sizes it, so a
    // palette collapsed to no width keeps its arrangement.
    QWidget *m_body;
    PropertySelector *m_chooser;
    PaletteSeparator *m_separator;
    QCheckBox *m_autoSelect;
    QLabel *m_caption;
    QLabel *m_note;
    QScrollArea *m_editors;
    QWidget *m_editorArea;
    QVBoxLayout *m_editorLayout = nullptr;
    CategoryEditor *m_loaded = nullptr;
    QPointer<QWidget> m_loadedWidget;
    int m_lastProperty = 999;
    // The focused text field's selection, followed by the frame's clipboard tools.
    QMetaObject::Connection m_fieldSelection;
};
