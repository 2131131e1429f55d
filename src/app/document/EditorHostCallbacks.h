#pragma once

#include <QString>

// What the source editor tells the window that hosts it. Every member does nothing by default, so a host
// implements only what it cares about and an editor without a host needs no checks beyond a null test.
class EditorHostCallbacks
{
public:
    virtual ~EditorHostCallbacks() = default;

    // After every change of the text that SetText did not make.
    virtual void TextChanged() {}
    // The caret moved (every move, however small).
    virtual void SelectionChanged() {}
    // The palettes should be refreshed at the next chance (after a Redo, among others).
    virtual void NeedsUpdating(bool value) { (void)value; }
    virtual void DeleteKeyDown() {}
    virtual void SpecialKeyUp() {}
    // The text that Cut, Paste or Clear took out or put in.
    virtual void HandleCutPasteClear(const QString &text) { (void)text; }
    // The editor has undone one step.
    virtual void Undo() {}
    // The type-ahead is about to open its list: cancel a pending idle update.
    virtual void DisableUpdates() {}
    virtual void UpdateMenus() {}
    // The name of the property at the caret, empty when there is none.
    virtual QString GetCurrentPropertyName() { return QString(); }
    virtual void EditCurrentProperty() {}
    virtual void NewStatement(const QString &kind) { (void)kind; }
    virtual void EditStatement() {}
    virtual void DuplicateStatement() {}
    virtual void DeleteStatement() {}
};
