#include "document/CSSEditorTypeAhead.h"

#include <QApplication>
#include <QGuiApplication>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

#include "document/CSSEditorSrcView.h"
#include "document/EditorHostCallbacks.h"
#include "document/SourceEditControl.h"
#include "document/TypeAheadPopup.h"
#include "shell/Preferences.h"

CSSEditorTypeAhead::CSSEditorTypeAhead(CSSEditorSrcView *editor) : QObject(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("TypeAhead"));
    m_delay = new QTimer(this);
    m_delay->setObjectName(QStringLiteral("TypeAheadDelay"));
    m_delay->setSingleShot(true);
    m_delay->setInterval(1000);
    connect(m_delay, &QTimer::timeout, this, [this] { TypeAhead(Opening::AfterPause); });
    m_control = m_editor->TextEditor();
    m_viewport = m_editor->TextEditor()->viewport();
    m_editor->TextEditor()->installEventFilter(this);
    m_editor->TextEditor()->viewport()->installEventFilter(this);
    // The list is for the word at the caret: a caret moved off it (Go to Line, a find, an undo, the arrows), the
    // program left for another, close the list. A key typed into the word narrows it instead (followWord).
    connect(m_editor->TextEditor(), &QsciScintilla::cursorPositionChanged, this, [this] {
        if (popupShown() && !m_passingKey)
            followWord(false);
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            m_delay->stop();
            closePopup();
        }
    });
}

CSSEditorTypeAhead::~CSSEditorTypeAhead()
{
    if (m_popup)
        m_popup->deleteLater();
}

qsizetype CSSEditorTypeAhead::caretOffset() const
{
    SourceEditControl *control = m_editor->TextEditor();
    return m_editor->XYToCharOffset(control->caretColumn(), control->caretLine());
}

namespace {
// On a long line (a minified sheet is one line of megabytes) a piece of this many characters on either side of
// the caret is read first: every key asks for the context, and it seldom reaches far.
constexpr long kContextPieceCharacters = 2048;
} // namespace

CSSEditorTypeAhead::Context CSSEditorTypeAhead::lineAroundCaret(int line) const
{
    SourceEditControl *control = m_editor->TextEditor();
    using B = QsciScintillaBase;
    const long lineStart = control->sci(B::SCI_POSITIONFROMLINE, line);
    const long lineEnd = control->sci(B::SCI_GETLINEENDPOSITION, line);
    if (lineEnd - lineStart > 8 * kContextPieceCharacters) {
        const long caret = control->sci(B::SCI_GETCURRENTPOS);
        // Positions outside the text come back as 0.
        long from = control->sci(B::SCI_POSITIONRELATIVE, caret, -kContextPieceCharacters);
        if (from < lineStart)
            from = lineStart;
        long to = control->sci(B::SCI_POSITIONRELATIVE, caret, kContextPieceCharacters);
        if (to <= caret || to > lineEnd)
            to = lineEnd;
        const QString before = control->textOfBytes(from, caret);
        const QString after = control->textOfBytes(caret, to);
        if (typeAheadPieceSuffices(before, from == lineStart, after, to == lineEnd))
            return {before + after, before.size()};
    }
    return {control->GetLine(line), control->caretColumn()};
}

CSSEditorTypeAhead::Context CSSEditorTypeAhead::context() const
{
    SourceEditControl *control = m_editor->TextEditor();
    int line = control->caretLine();
    Context c = lineAroundCaret(line);
    c.caret = std::clamp<qsizetype>(c.caret, 0, c.text.size());
    // A word typed after a line break still belongs to the "{", ";" or ":" on a line above; only blank lines
    // stand between them.
    while (line > 0 && !typeAheadContextFound(QStringView(c.text).first(c.caret))) {
        const QString above = control->GetLine(--line) + QLatin1Char('\n');
        c.text.prepend(above);
        c.caret += above.size();
    }
    return c;
}

bool CSSEditorTypeAhead::popupShown() const
{
    return m_popup && m_popup->isVisible();
}

void CSSEditorTypeAhead::closePopup()
{
    if (m_popup)
        m_popup->close();
}

bool CSSEditorTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by address only: the filter also sees the events the control and its viewport get while they are
    // being destroyed, when no member of theirs may be called.
    if (watched == m_viewport) {
        // A click puts the caret elsewhere, and the wheel moves the text from under the list: the list was for
        // the word where it stands.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
            closePopup();
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_control)
        return QObject::eventFilter(watched, event);
    SourceEditControl *control = m_editor->TextEditor();
    // Nothing may escape into the control's key handling from here.
    try {
        switch (event->type()) {
        // The keyboard went elsewhere (its window lost the focus, another widget took it), or the text went out
        // of sight (its tab sent to the back): the list closes, and none opens later for a word left behind.
        case QEvent::FocusOut:
        case QEvent::Hide:
            m_delay->stop();
            closePopup();
            break;
        case QEvent::ShortcutOverride: {
            // A key with Ctrl or Alt is a command of the editor or the frame (Ctrl+S, Ctrl+Z, ...): the list closes
            // and the command acts as it would without it.
            auto *key = static_cast<QKeyEvent *>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            const int k = key->key();
            const bool modifierAlone = k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Shift
                                       || k == Qt::Key_Meta || k == Qt::Key_AltGr;
            const bool ctrlSpace = k == Qt::Key_Space && mods == Qt::ControlModifier;
            if (popupShown() && !modifierAlone && !ctrlSpace
                && (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                closePopup();
            break;
        }
        case QEvent::KeyPress: {
            if (m_passingKey)
                break;
            auto *key = static_cast<QKeyEvent *>(event);
            if (popupShown() && m_popup->takeKey(key))
                return true;
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_Space && mods == Qt::ControlModifier) {
                StartTypeAhead(0, false);
                return true;   // the control gets no blank
            }
            const QString typed = key->text();
            if (typed.size() == 1)
                StartTypeAhead(typed.at(0).unicode(), mods & Qt::ControlModifier);
            if (popupShown()) {
                // Every other key goes into the text as typed, through the window's and the control's own
                // handling; the list then follows the word.
                m_passingKey = true;
                const auto passed = qScopeGuard([this] { m_passingKey = false; });
                QCoreApplication::sendEvent(control, event);
                event->accept();
                followWord(true);
                return true;
            }
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
    return QObject::eventFilter(watched, event);
}

void CSSEditorTypeAhead::followWord(bool typed)
{
    if (!popupShown())
        return;
    const Context c = context();
    const TypeAheadRequest now = typeAheadRequest(c.text, c.caret);
    const bool sameWord = now.kind == m_opened.kind && now.propertyName == m_opened.propertyName
                          && caretOffset() - now.word.size() == m_wordStart;
    if (!sameWord || (now.word.isEmpty() && typed)) {
        closePopup();
        return;
    }
    if (!now.word.isEmpty() && now.word.trimmed() != m_popup->CurrentValue && !m_popup->narrowTo(now.word))
        closePopup();
}

void CSSEditorTypeAhead::StartTypeAhead(char16_t code, bool ctrl)
{
    (void)ctrl;   // only Ctrl+Space matters, and it arrives as code 0
    const Context c = context();
    switch (startTypeAhead(code, GetTypeAhead(), c.text, c.caret)) {
    case TypeAheadAction::StopTimer:
        m_delay->stop();
        break;
    case TypeAheadAction::RestartTimer:
        m_delay->start();   // from the full interval again
        break;
    case TypeAheadAction::OpenNow:
        TypeAhead(Opening::Asked);
        break;
    case TypeAheadAction::Nothing:
        break;
    }
}

QPoint CSSEditorTypeAhead::popupPosition() const
{
    SourceEditControl *control = m_editor->TextEditor();
    QPoint p = control->pointOf(control->caretColumn(), control->caretLine());
    p += QPoint(3 * control->characterWidth(), control->lineHeightPixels());
    return control->viewport()->mapToGlobal(p);
}

void CSSEditorTypeAhead::TypeAhead(Opening how)
{
    m_delay->stop();
    // After a pause, only for the keyboard still in the text: a list shown over another widget or another window
    // would wait there for keys that never come to it.
    if (how == Opening::AfterPause && !(m_editor->TextEditor()->hasFocus() && m_editor->TextEditor()->isVisible()))
        return;
    try {
        // Inside a comment or a string the words are the author's own: no list is for them.
        const QString text = m_editor->GetText();
        const qsizetype caret = caretOffset();
        if (typeAheadInsideText(text, caret, m_scanStart ? m_scanStart(text, caret) : 0))
            return;
        const Context c = context();
        const TypeAheadRequest request = typeAheadRequest(c.text, c.caret);
        // After a pause the list is for the word being typed, and an open list already follows it.
        if (how == Opening::AfterPause && (request.word.isEmpty() || popupShown()))
            return;
        if (request.kind == TypeAheadKind::PropertyName)
            GetTypeAheadValue(request.kind, request.word, QString(), popupPosition());
        else if (request.kind == TypeAheadKind::PropertyValue)
            GetTypeAheadValue(request.kind, request.propertyName, request.word, popupPosition());
        else
            return;
        m_editor->TypeAheadReturnType = request.kind;
    } catch (...) {
        // An opening that fails shows nothing.
    }
}

bool CSSEditorTypeAhead::GetTypeAheadValue(int kind, const QString &first, const QString &second,
                                           const QPoint &topLeft)
{
    TypeAheadRequest request;
    request.kind = kind;
    if (kind == TypeAheadKind::PropertyName) {
        request.word = first;
    } else {
        request.propertyName = first;
        request.word = second;
    }
    const TypeAheadSheetLists lists = kind == TypeAheadKind::PropertyValue && m_sheetLists
        ? m_sheetLists(typeAheadSheetNeeds(request.propertyName))
        : TypeAheadSheetLists();
    // Every entry of the list, whatever the word: the open list narrows them as the word changes.
    TypeAheadRequest whole = request;
    whole.word.clear();
    const QStringList choices = typeAheadChoices(whole, lists);
    if (typeAheadShownEntries(choices, request.word).isEmpty())
        return false;
    if (m_editor->host())
        m_editor->host()->DisableUpdates();
    if (m_popup)
        m_popup->close();
    auto *popup = new frmTypeAhead(m_editor->TextEditor());
    connect(popup, &frmTypeAhead::chosen, this, [this](const QString &choice) {
        SetTypeAheadChoice(choice);
        if (m_choiceWritten)
            m_choiceWritten();
    });
    m_popup = popup;
    m_opened = request;
    m_wordStart = caretOffset() - request.word.size();
    if (!popup->GetTypeAheadValue(choices, request.word, topLeft)) {
        popup->deleteLater();
        return false;
    }
    return true;
}

void CSSEditorTypeAhead::SetTypeAheadChoice(const QString &choice)
{
    const QString text = m_editor->GetText();
    const FormattingSeparators separators = FormattingSeparators::fromSettings().withLineBreak(m_editor->lineBreak());
    const auto edit = typeAheadChoiceEdit(text, caretOffset(), choice, m_editor->TypeAheadReturnType, separators);
    if (!edit)
        return;
    // The choice is one undo step of its own, apart from the typing before it.
    m_editor->BeginUndoStep();
    m_editor->SetSelection(edit->start, edit->end);
    m_editor->SetSelectionText(edit->text);
    m_editor->EndUndoStep();
}
