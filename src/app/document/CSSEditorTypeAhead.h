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
// Ctrl+Space opens the list at once, whatever the TypeAhead setting; after a pause it opens only for a word
// being typed. While the list is open the editor keeps the focus: the keys the list uses go to it, every other
// key goes into the text as typed, and the list then follows the word at the caret or closes.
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
    // Where the tokens before the caret may be read from (a statement start nothing before it bears on); the
    // text's start until set.
    void setScanStartProvider(std::function<qsizetype(const QString &text, qsizetype caret)> provider)
    {
        m_scanStart = std::move(provider);
    }
    // Called after a choice went into the text (the window then updates its palettes at once).
    void setChoiceWritten(std::function<void()> callback) { m_choiceWritten = std::move(callback); }

    // One typed character (code 0 for Ctrl+Space).
    void StartTypeAhead(char16_t code, bool ctrl);
    // How an opening came: the delay ran out after typing, or the user asked (Ctrl+Space).
    enum class Opening { AfterPause, Asked };
    // Opens the property or value list for the text before the caret, when it asks for one; after a pause
    // only when a word is being typed there.
    void TypeAhead(Opening how = Opening::AfterPause);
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
    // The text that decides the type-ahead: the caret's line, and the lines above it up to the one holding the
    // break before the word (typeAheadContextFound), with the caret as an offset into it. Only these lines are
    // read: this runs for every key.
    struct Context {
        QString text;
        qsizetype caret = 0;
    };
    Context context() const;
    // The caret's line (or, when that is enough, a piece of it around the caret) with the caret in it.
    Context lineAroundCaret(int line) const;
    bool popupShown() const;
    void closePopup();
    // The list follows the word at the caret after a key typed into it (`typed`) or a caret move: it narrows to
    // the word, or closes once the caret is in another word (or, after a key, in none).
    void followWord(bool typed);
    QPoint popupPosition() const;

    CSSEditorSrcView *m_editor;
    const QObject *m_control = nullptr;  // the editor control and its viewport, whose events the filter watches
    const QObject *m_viewport = nullptr;
    QTimer *m_delay = nullptr;
    QPointer<frmTypeAhead> m_popup;
    TypeAheadRequest m_opened;      // the request the open list answers (kind and property name)
    qsizetype m_wordStart = -1;     // where the word the open list answers begins
    bool m_passingKey = false;      // while a key is handed on to the control
    std::function<TypeAheadSheetLists(const TypeAheadSheetNeeds &)> m_sheetLists;
    std::function<qsizetype(const QString &, qsizetype)> m_scanStart;
    std::function<void()> m_choiceWritten;
};
