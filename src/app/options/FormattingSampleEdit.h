#pragma once

#include "document/SourceEditControl.h"

#include "options/FormattingSample.h"

// The sample rule of the options window's Formatting tab: an edit control in which only whitespace can be typed
// or removed. Keys go through the sample's key filter. Whatever else changes the text (a paste, a drop, the
// context menu, an input method, an undo) is checked as soon as the change is complete; a change that touches
// anything but whitespace, or puts whitespace where the loaded sample had none, is taken back.
class FormattingSampleEdit : public SourceEditControl
{
    Q_OBJECT
public:
    explicit FormattingSampleEdit(QWidget *parent = nullptr);

    // Shows a new sample with the caret in front of it; edits are judged against it from now on.
    void setSample(const QString &text);
    // The sample as it stands, with any change not yet checked checked first.
    QString sample();

    // Character offsets of the caret, and of the selection's ends in text order (both the caret without one).
    qsizetype caretOffset() const;
    void selectionOffsets(qsizetype *start, qsizetype *end) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void textWasChanged();
    void checkChange();

    QString m_loaded;
    QString m_accepted;
    bool m_checkQueued = false;
};

// The sample key a Qt key stands for.
SampleKey sampleKeyOf(int qtKey);
