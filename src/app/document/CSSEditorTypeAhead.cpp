#include "document/CSSEditorTypeAhead.h"

#include <QKeyEvent>
#include <QTimer>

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
    connect(m_delay, &QTimer::timeout, this, [this] { TypeAhead(); });
    m_editor->TextEditor()->installEventFilter(this);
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

bool CSSEditorTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor->TextEditor() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Nothing may escape into the control's key handling from here.
    try {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Space && mods == Qt::ControlModifier) {
            StartTypeAhead(0, false);
            return true;   // the control gets no blank
        }
        const QString typed = key->text();
        if (typed.size() == 1)
            StartTypeAhead(typed.at(0).unicode(), mods & Qt::ControlModifier);
    } catch (...) {
    }
    return QObject::eventFilter(watched, event);
}

void CSSEditorTypeAhead::StartTypeAhead(char16_t code, bool ctrl)
{
    (void)ctrl;   // only Ctrl+Space matters, and it arrives as code 0
    // Runs for every typed character: the caret's line is all it needs (a line break before it is a token break
    // as the line's start is), not the whole text.
    SourceEditControl *control = m_editor->TextEditor();
    switch (startTypeAhead(code, GetTypeAhead(), control->GetLine(control->caretLine()), control->caretColumn())) {
    case TypeAheadAction::EnableTimer:
        if (!m_delay->isActive())
            m_delay->start();
        break;
    case TypeAheadAction::StopTimer:
        m_delay->stop();
        break;
    case TypeAheadAction::RestartTimer:
        m_delay->start();   // from the full interval again
        break;
    case TypeAheadAction::OpenNow:
        TypeAhead();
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

void CSSEditorTypeAhead::TypeAhead()
{
    m_delay->stop();
    try {
        const TypeAheadRequest request = typeAheadRequest(m_editor->GetText(), caretOffset());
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
    const QStringList choices = typeAheadChoices(request, lists);
    if (typeAheadPopupEntries(choices, request.word).isEmpty())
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
