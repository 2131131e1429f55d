#pragma once

// The contract between a value editor (a small control that shows and edits the value of one CSS property)
// and its host (a category editor of the properties palette, a display panel, a compound sub-editor or a
// dialog). The editor never touches the style sheet: it reports every change and every gain of focus to its
// host, which combines and writes values.
//
// A value editor reports changes that code causes (SetValue, Clear) exactly like the user's, because its
// controls notify in both cases; the editors keep no guard of their own. A host therefore ignores the reports
// while it loads values (SettingUp) or writes a change (ChangingProperty): see properties/EditorFlags.h.

#include <QComboBox>
#include <QString>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class ValueEditor;
class QLineEdit;

// The nearest ancestor of a widget (itself excluded) that implements the interface T, or nullptr: how a
// control finds the host it sits on without being told.
template <class T>
T *nearestAncestorAs(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *found = dynamic_cast<T *>(w))
            return found;
    }
    return nullptr;
}

// What a host offers to its value editors.
class ValueEditorHost
{
public:
    virtual ~ValueEditorHost();
    // The editor's value (as GetValue gives it, "" for none) changed, by the user or by code.
    virtual void PropertyHasChanged(const QString &value, int propertyNumber) = 0;
    // The editor gained the focus; hosts pass this on to the properties palette.
    virtual void PropertyHasFocus(int propertyNumber) = 0;
    // Whether a part's value is good, where the part is no whole value of its property (an axis of a position, a
    // mode word such as "list" that stands for the rows below it): the verdict of the value the part composes.
    // Nothing where the part is judged as a value of its own property.
    virtual std::optional<bool> judgesPart(ValueEditor *part, const QString &value);
};

// What every value editor offers to its host. A value editor is a QWidget that also implements this
// interface; members an editor lacks keep their do-nothing defaults. It lays out its controls with a layout,
// has a size hint, grows in width and keeps its height, and starts at its size hint: a host puts it into a
// layout (or, where it places controls by hand, leaves it at the size it came with).
class ValueEditor
{
public:
    virtual ~ValueEditor();

    // The editor as a widget, to place it, show it and give it the focus.
    virtual QWidget *asWidget() = 0;

    // The host that receives the reports. Without one set explicitly, the nearest ancestor widget that
    // implements ValueEditorHost is the host (the editor's parent, as the category editors place them);
    // with neither the reports go nowhere.
    void setHost(ValueEditorHost *host) { m_host = host; }
    ValueEditorHost *host();

    // The property edited (a PropertyNumber; 0 until the host sets it). Setting it lets the editor rebuild
    // what depends on the property (a keyword editor's list).
    int PropertyName() const { return m_propertyName; }
    virtual void SetPropertyName(int propertyNumber) { m_propertyName = propertyNumber; }

    // Whether the editor edits a list-valued property's whole list (the font family field with its font list):
    // otherwise a field of a property whose value is a list of layers shows and changes one layer.
    bool EditsWholeList() const { return m_wholeList; }
    void SetEditsWholeList(bool whole) { m_wholeList = whole; }

    // Set when the editor reports a change; cleared only by PreviewIfDirty. No host reads it.
    bool Dirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }

    // The value shown, as CSS text; "" for none.
    virtual QString GetValue() = 0;
    // Shows a value loaded by the host (this reports the value back to the host, as a user's change does).
    virtual void SetValue(const QString &value) = 0;

    // Reports the current value to the host, marks the editor dirty and paints the value red or black by
    // whether it suits the property; a bad value is reported all the same. Editors with their own reporting
    // (the URL editor reports from its own handlers) override it.
    virtual void PropertyHasChanged();
    // Whether a value suits the property (black) or not (red): the property's value checks by default.
    virtual bool acceptsValue(const QString &value);
    // Reports a gain of focus to the host.
    virtual void PropertyHasFocus();

    virtual void Enable() {}
    virtual void Disable() {}
    // Shows the empty value.
    virtual void Clear() {}
    // Re-derives the enabled state of the editor's own parts.
    virtual void UpdateEditor() {}
    // Moves the focus into the editor.
    virtual void EditProperty() {}
    virtual void PreviewIfDirty() { m_dirty = false; }
    // Shows the value's text in red (true) or in the theme's text colour (false).
    virtual void ValueIsBad(bool) {}
    // Removes list entries that the editor added for bad values.
    virtual void ClearInvalidValues() {}
    // Why the change just reported cannot be written ("" when it can): a part the editor cannot place in its
    // value (a var() standing for an unknown part). The host then writes nothing and shows the reason.
    virtual QString changeRefusal() const { return QString(); }
    // Clipboard commands, reached through the host's focused control (text only).
    virtual void Paste() {}
    virtual void Cut() {}
    virtual void Copy() {}

protected:
    // Up-calls to the host, skipped without one.
    void notifyHostOfChange(const QString &value);
    void notifyHostOfFocus();

private:
    bool m_wholeList = false;
    ValueEditorHost *m_host = nullptr;
    int m_propertyName = 0;
    bool m_dirty = false;
};

// The value editor a widget is, or the one that holds it (a focused child control): how a host reaches
// Paste, Cut and Copy on its focused control. nullptr when the widget lies in no value editor.
ValueEditor *valueEditorOf(QWidget *widget);

// Paints the text of a value control red (bad) or in the theme's own text colour (good), as every value editor
// shows a value's validity.
void setValueTextBad(QWidget *control, bool bad);

// Sets the frame's Cut and Copy by whether a palette text field with the focus holds a selection, and Paste by
// whether the clipboard holds text, so the menu and toolbar reach the field. Nothing without the main frame.
void UpdateFieldClipboardTools(const QLineEdit *field);
// The text field a focused widget types into: the widget when it is a line edit, the line edit of an editable
// list (which keeps the focus itself); nullptr for anything else.
QLineEdit *typedTextField(QWidget *focused);

// Cancels the front style sheet window's pending live preview (a list about to drop down: the choice that
// follows writes at once, and the pending preview would only redraw twice). Nothing without a front window.
void DisableFrontWindowPreview();

// The character a key press types, as the value editors' key filters judge it: Ctrl+A, C, V and X give their
// control codes (1, 3, 22, 24), backspace 8, a printable key its character; 0 for keys that type nothing
// (moving, deleting, Tab), which the filters always let through.
char16_t typedCharacterCode(const QKeyEvent *event);

// Holds a text box to the texts a check allows, however the text arrives: typed, pasted, dropped or composed by
// an input method. A text the check refuses never reaches the box.
class TextCheckValidator : public QValidator
{
public:
    TextCheckValidator(std::function<bool(QStringView)> allowed, QObject *parent)
        : QValidator(parent), m_allowed(std::move(allowed))
    {
    }
    State validate(QString &input, int &) const override { return m_allowed(input) ? Acceptable : Invalid; }

private:
    std::function<bool(QStringView)> m_allowed;
};

// A list that says when it is about to drop down, so an editor can hold back the pending live preview.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void aboutToDropDown();
};

// Whether the value a host composes of its parts is good for the property: empty, or one the value checker takes.
bool composedValueGood(int propertyNumber, const QString &value);
// Paints a part's value red or black again, as its verdict is now (the value it composes changed with another
// part): an empty part is left as it is.
void repaintPart(ValueEditor *part);
