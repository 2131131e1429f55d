#pragma once

#include <QObject>
#include <QPointer>

#include "document/SheetDocument.h"

class CSSEditorSrcView;

// A document's text kept where the user sees it: in the edit control of its view, with the control's own undo
// history and save point. The control announces each change just before it happens (whoever makes it: the user
// typing, a drop, an undo, the document), and the document hears of it then.
//
// Joining a step to the last one: the control cannot reopen an undo step it has closed, so the step the document
// makes is left open after it ends, and closed as soon as anything else may reach the text: another step or an
// edit that is not to join it, an undo or redo, a save point, and any key, click, drop or focus the control
// itself takes in.
class EditControlTextStore : public QObject, public TextStore
{
    Q_OBJECT
public:
    explicit EditControlTextStore(CSSEditorSrcView *editor);
    ~EditControlTextStore() override;

    QString text() const override;
    qsizetype length() const override;
    QString textIn(qsizetype from, qsizetype to) const override;
    void replace(const TextEdit &edit, bool joinPrevious) override;
    bool canJoinPrevious() const override { return m_open && m_joinable; }
    void beginStep(bool joinPrevious = false) override;
    void endStep() override;
    bool canUndo() const override;
    bool canRedo() const override;
    void undo() override;
    void redo() override;
    void setSavePoint() override;
    bool atSavePoint() const override;
    void reset(const QString &text) override;
    // The control's own caret and selection, read when asked.
    std::optional<TextSelection> selection() const override;
    void setSelection(const TextSelection &selection) override;
    QString lineBreak() const override;
    std::optional<TextChange> changeSince(const QString &earlier) override;

    // Ends the step left open for a join (the control is about to take in the user's own edit).
    void closeOpenStep();
    // Sees the control's keys, clicks, drops and focus before every other filter of the control does (the view
    // calls this once it has installed its own).
    void watchControl();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<CSSEditorSrcView> m_editor;
    int m_depth = 0;
    bool m_open = false;      // an undo step of the control's is open for the document
    bool m_joinable = false;  // and the last thing done to the text was that step's
};
