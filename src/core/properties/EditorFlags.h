#pragma once

// The two re-entry flags that the properties palette, its category editors and their value editors share.
//
// SettingUp is on while a host loads values into its value editors: every load raises the same change report
// as a user's edit, and hosts drop those reports instead of writing them back. ChangingProperty is on while a
// change is being written into the style sheet: the write re-splits the text and refreshes the palettes, and
// nothing may reload or write again until it is done.
//
// The flags are only ever raised through the guards below, so a write that fails or returns early can never
// leave an editor deaf to the user.

class EditorFlags
{
public:
    bool SettingUp() const { return m_settingUp; }
    bool ChangingProperty() const { return m_changingProperty; }
    // True while either flag is on: the moment to ignore a value editor's reports.
    bool Busy() const { return m_settingUp || m_changingProperty; }

private:
    friend class SettingUpGuard;
    friend class ChangingPropertyGuard;
    bool m_settingUp = false;
    bool m_changingProperty = false;
};

// The flags of the properties palette and every category editor in it.
EditorFlags &sharedEditorFlags();

// Raises one flag for its lifetime and then restores its previous state, so nested raises (a category editor
// loading a compound sub-editor) leave the flag as the outer one expects it.
class EditorFlagGuard
{
public:
    EditorFlagGuard(const EditorFlagGuard &) = delete;
    EditorFlagGuard &operator=(const EditorFlagGuard &) = delete;
    ~EditorFlagGuard() { m_flag = m_previous; }

protected:
    explicit EditorFlagGuard(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }

private:
    bool &m_flag;
    bool m_previous;
};

class SettingUpGuard : public EditorFlagGuard
{
public:
    explicit SettingUpGuard(EditorFlags &flags = sharedEditorFlags()) : EditorFlagGuard(flags.m_settingUp) {}
};

class ChangingPropertyGuard : public EditorFlagGuard
{
public:
    explicit ChangingPropertyGuard(EditorFlags &flags = sharedEditorFlags())
        : EditorFlagGuard(flags.m_changingProperty)
    {
    }
};
