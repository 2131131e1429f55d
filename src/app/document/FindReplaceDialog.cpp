#include "document/FindReplaceDialog.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Searches go through Scintilla's target search: positions are the control's own (bytes of its UTF-8 text),
// and the match is made by the control, so what it selects is exactly what it found.
namespace {

int searchFlags(const EditorSearch &s)
{
    int flags = 0;
    if (s.matchCase)
        flags |= QsciScintillaBase::SCFIND_MATCHCASE;
    if (s.wholeWord)
        flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
    if (s.regularExpression)
        flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
    return flags;
}

long textLength(QsciScintilla *e)
{
    return e->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

// Searches [from, to) forwards, or backwards when from > to. The match's range, or start -1.
std::pair<long, long> searchRange(QsciScintilla *e, const EditorSearch &s, long from, long to)
{
    const QByteArray needle = s.text.toUtf8();
    e->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, searchFlags(s));
    e->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, from);
    e->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, to);
    const long found = e->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, (unsigned long)needle.size(),
                                        needle.constData());
    if (found < 0)
        return {-1, -1};
    return {e->SendScintilla(QsciScintillaBase::SCI_GETTARGETSTART),
            e->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND)};
}

void selectMatch(QsciScintilla *e, long start, long end)
{
    e->SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end);
    e->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

// Puts the replacement in place of the current target; the position just after it.
long replaceTarget(QsciScintilla *e, const EditorSearch &s)
{
    const QByteArray with = s.replacement.toUtf8();
    const unsigned int message = s.regularExpression ? QsciScintillaBase::SCI_REPLACETARGETRE
                                                     : QsciScintillaBase::SCI_REPLACETARGET;
    e->SendScintilla(message, (unsigned long)with.size(), with.constData());
    return e->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
}

} // namespace

bool EditorSearch::findNext(QsciScintilla *editor) const
{
    if (!editor || text.isEmpty())
        return false;
    const long selStart = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long selEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    const long length = textLength(editor);
    std::pair<long, long> match;
    if (forward) {
        match = searchRange(editor, *this, selEnd, length);
        // An empty match where the last one ended would be found again and again.
        if (match.first == selEnd && match.second == selEnd && selStart == selEnd && selEnd < length)
            match = searchRange(editor, *this,
                                editor->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, selEnd), length);
        if (match.first < 0 && wrap)
            match = searchRange(editor, *this, 0, selEnd);
    } else {
        match = searchRange(editor, *this, selStart, 0);
        if (match.first < 0 && wrap)
            match = searchRange(editor, *this, length, selStart);
    }
    if (match.first < 0)
        return false;
    selectMatch(editor, match.first, match.second);
    return true;
}

bool EditorSearch::replaceNext(QsciScintilla *editor) const
{
    if (!editor || text.isEmpty())
        return false;
    const long selStart = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long selEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (selStart != selEnd) {
        const auto match = searchRange(editor, *this, selStart, selEnd);
        if (match.first == selStart && match.second == selEnd) {
            const long after = replaceTarget(editor, *this);
            // Searching backwards goes on before the replaced text, forwards after it.
            if (forward)
                selectMatch(editor, after, after);
            else
                selectMatch(editor, selStart, selStart);
        }
    }
    return findNext(editor);
}

int EditorSearch::replaceAll(QsciScintilla *editor) const
{
    if (!editor || text.isEmpty())
        return 0;
    int count = 0;
    long position = 0;
    editor->beginUndoAction();
    for (;;) {
        const long length = textLength(editor);
        if (position > length)
            break;
        const auto match = searchRange(editor, *this, position, length);
        if (match.first < 0)
            break;
        const long after = replaceTarget(editor, *this);
        ++count;
        // Go on after the replacement (never inside it, so "a" by "aa" ends); step over an empty match.
        position = after;
        if (match.first == match.second) {
            if (after >= textLength(editor))
                break;
            position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, after);
        }
    }
    editor->endUndoAction();
    return count;
}

EditorSearch &lastEditorSearch()
{
    static EditorSearch search;
    return search;
}

static void showNotFound(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QStringLiteral("Find"),
                             QStringLiteral("Cannot find \"%1\".").arg(text));
}

void (*FindReplaceDialog::notFoundNotice)(QWidget *, const QString &) = showNotFound;

FindReplaceDialog::FindReplaceDialog(QsciScintilla *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setModal(false);

    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindWhat"));
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("ReplaceWith"));
    m_replaceLabel->setBuddy(m_replace);

    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_regularExpression = new QCheckBox(QStringLiteral("Regular e&xpression"), this);
    m_wrap = new QCheckBox(QStringLiteral("Wrap ar&ound"), this);
    m_wrap->setChecked(true);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    m_up = new QRadioButton(QStringLiteral("&Up"), direction);
    m_down = new QRadioButton(QStringLiteral("&Down"), direction);
    m_down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    m_findNext->setDefault(true);
    m_replaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceAllButton = new QPushButton(QStringLiteral("Replace &All"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    // Enter finds, wherever the focus is in the box; only a click (or Esc) closes it.
    m_close->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_find, 0, 1);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replace, 1, 1);
    auto *options = new QVBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_regularExpression);
    options->addWidget(m_wrap);
    options->addWidget(direction);
    grid->addLayout(options, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_replaceButton);
    buttons->addWidget(m_replaceAllButton);
    buttons->addWidget(m_close);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    // The box takes the size its rows need: smaller without the replace row, larger with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_find, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    connect(m_findNext, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceNext);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(m_close, &QPushButton::clicked, this, &QDialog::hide);
    setSearch(lastEditorSearch());
    updateButtons();
}

void FindReplaceDialog::setReplaceMode(bool replace)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_replaceLabel->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceButton->setVisible(replace);
    m_replaceAllButton->setVisible(replace);
}

void FindReplaceDialog::showFind()
{
    setReplaceMode(false);
    // The box offers the last search run from any box, so it and Find Again agree.
    if (!lastEditorSearch().isEmpty())
        setSearch(lastEditorSearch());
    // The selected word is what the user most likely wants to find.
    if (m_editor && m_editor->hasSelectedText() && !m_editor->selectedText().contains(u'\n'))
        m_find->setText(m_editor->selectedText());
    show();
    raise();
    activateWindow();
    m_find->setFocus();
    m_find->selectAll();
}

void FindReplaceDialog::showReplace()
{
    showFind();
    setReplaceMode(true);
}

EditorSearch FindReplaceDialog::search() const
{
    EditorSearch s;
    s.text = m_find->text();
    s.replacement = m_replace->text();
    s.matchCase = m_matchCase->isChecked();
    s.wholeWord = m_wholeWord->isChecked();
    s.regularExpression = m_regularExpression->isChecked();
    s.forward = m_down->isChecked();
    s.wrap = m_wrap->isChecked();
    return s;
}

void FindReplaceDialog::setSearch(const EditorSearch &s)
{
    m_find->setText(s.text);
    m_replace->setText(s.replacement);
    m_matchCase->setChecked(s.matchCase);
    m_wholeWord->setChecked(s.wholeWord);
    m_regularExpression->setChecked(s.regularExpression);
    (s.forward ? m_down : m_up)->setChecked(true);
    m_wrap->setChecked(s.wrap);
}

void FindReplaceDialog::updateButtons()
{
    const bool any = !m_find->text().isEmpty();
    m_findNext->setEnabled(any);
    m_replaceButton->setEnabled(any);
    m_replaceAllButton->setEnabled(any);
}

void FindReplaceDialog::remember()
{
    lastEditorSearch() = search();
}

bool FindReplaceDialog::findNext()
{
    remember();
    const EditorSearch s = search();
    const bool found = s.findNext(m_editor);
    if (!found && !s.isEmpty())
        notFoundNotice(this, s.text);
    return found;
}

bool FindReplaceDialog::replaceNext()
{
    remember();
    const EditorSearch s = search();
    const bool found = s.replaceNext(m_editor);
    if (!found && !s.isEmpty())
        notFoundNotice(this, s.text);
    return found;
}

int FindReplaceDialog::replaceAll()
{
    remember();
    const EditorSearch s = search();
    const int count = s.replaceAll(m_editor);
    if (count == 0 && !s.isEmpty())
        notFoundNotice(this, s.text);
    else if (count > 0)
        emit textReplaced(count);
    return count;
}
