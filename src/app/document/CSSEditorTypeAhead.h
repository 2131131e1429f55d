#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "document/TypeAhead.h"
#include "document/TypeAheadPopup.h"

class CSSEditorSrcView;
class QTimer;

// The type-ahead of one source editor: it watches the keys typed into the editor's control (before the control
// takes them), runs the one-second TypeAheadDelay, opens the list under the caret, and writes the choice.
// Ctrl+Space opens the list at once, whatever the TypeAhead setting.
class CSSEditorTypeAhead : public QObject
{
    Q_OBJECT
public:
    explicit CSSEditorTypeAhead(CSSEditorSrcView *editor);
    ~CSSEditorTypeAhead() override;

    // The colours, addresses and fonts of the sheet, for value lists; none until set.
    // Builds the lists of the front sheet that a value list needs (the others stay empty).
    void setSheetListsProvider(std::function<TypeAheadSheetLists(const TypeAheadSheetNeeds &)> provider)
    {
        m_sheetLists = std::move(provider);
    }
    // Called after a choice went into the text (the window then updates its palettes at once).
    void setChoiceWritten(std::function<void()> callback) { m_choiceWritten = std::move(callback); }

    // One typed character (code 0 for Ctrl+Space).
    void StartTypeAhead(char16_t code, bool ctrl);
    // Opens the property or value list for the text before the caret, when it asks for one.
    void TypeAhead();
    // Builds the list and shows the popup at a global position; false when there is nothing to offer.
    bool GetTypeAheadValue(int kind, const QString &first, const QString &second, const QPoint &topLeft);
    // Writes a choice in place of the word at the caret, by the kind of the last opening.
    void SetTypeAheadChoice(const QString &choice);

    QTimer *TypeAheadDelay() const { return m_delay; }
    frmTypeAhead *popup() const { return m_popup; }
    // The caret as the control has it now, as a character offset.
    qsizetype caretOffset() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint popupPosition() const;

    CSSEditorSrcView *m_editor;
    QTimer *m_delay = nullptr;
    QPointer<frmTypeAhead> m_popup;
    std::function<TypeAheadSheetLists(const TypeAheadSheetNeeds &)> m_sheetLists;
    std::function<void()> m_choiceWritten;
};
