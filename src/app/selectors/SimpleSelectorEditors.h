#pragma once

// The selector dialogs built from an element and one more part: the type selector (the element alone), the
// class and ID selectors (element, "." or "#", a name) and the typographical, generated content and first
// child selectors (element and a pseudo-class or pseudo-element). The element is typed or picked.

#include "selectors/PickerDialogBase.h"

class QComboBox;
class QLabel;

class TypeSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    explicit TypeSelectorEditor(QWidget *parent = nullptr);
    void preload(const QString &text) override;
    void UpdateControls() override;

protected:
    QString head() const override;
    void elementPicked(const QString &entry) override;
};

// Class (separator ".") or ID (separator "#").
class NamedSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    NamedSelectorEditor(int selectorType, QWidget *parent = nullptr);
    void preload(const QString &text) override;
    void UpdateControls() override;
    // The class editor's list: the class names of the front style sheet, in order, duplicates kept.
    void LoadClasses();
    QString GetValue() const;

    // ClassValue's combo box in the class editor, IDValue's field in the ID editor.
    QComboBox *classValue() const { return m_classValue; }
    QLineEdit *nameField() const { return m_nameField; }

protected:
    QString head() const override { return GetValue(); }
    void load() override;
    void elementPicked(const QString &entry) override;

private:
    QChar m_separator;
    QString m_preloadedName;
    QString m_tail;   // what follows the name in the preloaded head: further classes, a pseudo-class
    QComboBox *m_classValue = nullptr;
    QLineEdit *m_nameField;
};

// Typographical (":first-letter", ":first-line"), generated content (":before", ":after") or first child
// (":first-child", fixed).
class PseudoSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    PseudoSelectorEditor(int selectorType, QWidget *parent = nullptr);
    void preload(const QString &text) override;
    void UpdateControls() override;
    QString GetValue() const;

    // The pseudo list; nullptr in the first child editor.
    QComboBox *pseudoList() const { return m_list; }

protected:
    QString head() const override { return GetValue(); }
    void elementPicked(const QString &entry) override;

private:
    QComboBox *m_list = nullptr;
    QString m_fixed;
    QString m_rest;   // first child: what follows ":first-child" in the preloaded head (".active", "::marker")
};
