#pragma once

#include <QStringList>

// The value editor of "text-decoration": one check box per keyword inside a frame. "none" stands apart and
// overrides the other four: while it is ticked they are disabled (keeping their ticks) and the value is
// "none".

#include <QCheckBox>
#include <QGroupBox>
#include <QWidget>

#include "properties/TextDecoration.h"
#include "properties/ValueEditor.h"

class TextDecorationEditor : public QWidget, public ValueEditor
{
    Q_OBJECT
public:
    explicit TextDecorationEditor(QWidget *parent = nullptr);

    QWidget *asWidget() override { return this; }

    QString GetValue() override;
    // Ticks the box of every keyword the value names; never unticks (the host clears first).
    void SetValue(const QString &value) override;
    // Reports the value to the host; no value of the five boxes is ever shown as bad.
    void PropertyHasChanged() override;
    void Enable() override;
    void Disable() override;
    void Clear() override;
    void UpdateEditor() override;
    void EditProperty() override;
    // A value whose var() may stand for any of its parts: a tick cannot be placed in it.
    QString changeRefusal() const override;
    // Check boxes have no clipboard commands: Paste, Cut and Copy keep their do-nothing defaults.

    TextDecorationTicks ticks() const;

    QGroupBox *Frame1() const { return m_frame; }
    QCheckBox *TextDecorationNoneValue() const { return m_none; }
    QCheckBox *TextDecorationUnderlineValue() const { return m_underline; }
    QCheckBox *TextDecorationOverlineValue() const { return m_overline; }
    QCheckBox *TextDecorationLinethroughValue() const { return m_lineThrough; }
    QCheckBox *TextDecorationBlinkValue() const { return m_blink; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QCheckBox *> boxes() const;

    QGroupBox *m_frame;
    QCheckBox *m_none;
    QCheckBox *m_underline;
    QCheckBox *m_overline;
    QCheckBox *m_lineThrough;
    QCheckBox *m_blink;
    // The words of the loaded value no box stands for (style, colour, unknown words), written back as they are.
    QStringList m_kept;
    // A kept word the ticks replace (a CSS-wide keyword, a var() standing for the line), and a var() whose
    // part cannot be told.
    QString m_replacedByTicks;
    QString m_undecided;
};
