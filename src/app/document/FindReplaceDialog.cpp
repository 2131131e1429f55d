#include "document/FindReplaceDialog.h"

#include <Qsci/qsciscintilla.h>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"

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

#include "document/TextSearch.h"

// Matches are found in the text as a string by the program's own search (Qt's regular-expression engine: the
// control's own recursed once per character and overflowed the stack on a long minified line), then selected
// or replaced in the control by its byte positions. Offsets and byte positions are converted by the program's
// control, which counts from the nearest place it knows (the control's own counting steps through a minified
// sheet's megabytes from the text's start).
namespace {

TextSearchOptions optionsOf(const EditorSearch &s)
{
    return {s.text, s.matchCase, s.wholeWord, s.regularExpression};
}

// The text a search reads: the copy the editor view keeps between two changes when the control is a view's
// (reading a big sheet out of the control converts all of it, at every search), else the control's own.
QString wholeText(SourceEditControl *e)
{
    if (const auto *view = qobject_cast<const CSSEditorSrcView *>(e->parentWidget()))
        return view->GetText();
    return e->text();
}

// How many bytes the characters take in UTF-8, as the control holds them (a surrogate pair four, each half two).
long utf8Length(QStringView text)
{
    long n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : (u < 0x800 || QChar::isSurrogate(u)) ? 2 : 3;
    }
    return n;
}

struct Selection {
    qsizetype start = 0;
    qsizetype end = 0;
};

Selection selectionOf(SourceEditControl *e)
{
    return {e->offsetOfBytePosition(e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)),
            e->offsetOfBytePosition(e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))};
}

void selectMatch(SourceEditControl *e, qsizetype start, qsizetype end)
{
    e->SendScintilla(QsciScintillaBase::SCI_SETSEL, e->bytePositionOfOffset(start), e->bytePositionOfOffset(end));
    e->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

// The characters from start up to end become text, as one edit of the control.
void replaceSpan(SourceEditControl *e, qsizetype start, qsizetype end, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    e->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, e->bytePositionOfOffset(start));
    e->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, e->bytePositionOfOffset(end));
    e->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)bytes.size(), bytes.constData());
}

// The next match from the selection on (before it, searching backwards), wrapping round when allowed.
TextMatch findFrom(const EditorSearch &s, const TextSearcher &searcher, const QString &text, const Selection &sel)
{
    TextMatch match;
    if (s.forward) {
        match = searcher.next(text, sel.end);
        // An empty match where the last one ended would be found again and again.
        if (match.found() && match.start == sel.end && match.end == sel.end && sel.start == sel.end
            && sel.end < text.size())
            match = searcher.next(text, sel.end + 1);
        if (!match.found() && s.wrap)
            match = searcher.next(text, 0);
    } else {
        match = searcher.previous(text, sel.start);
        if (!match.found() && s.wrap)
            match = searcher.lastFrom(text, sel.start);
    }
    return match;
}

} // namespace

QString EditorSearch::problem() const
{
    return TextSearcher(optionsOf(*this)).problem();
}

bool EditorSearch::findNext(SourceEditControl *editor) const
{
    if (!editor || text.isEmpty())
        return false;
    const TextSearcher searcher(optionsOf(*this));
    if (!searcher.isValid())
        return false;
    const QString all = wholeText(editor);
    const TextMatch match = findFrom(*this, searcher, all, selectionOf(editor));
    if (!match.found())
        return false;
    selectMatch(editor, match.start, match.end);
    return true;
}

bool EditorSearch::replaceNext(SourceEditControl *editor, const QString &lineBreak) const
{
    if (!editor || text.isEmpty())
        return false;
    const TextSearcher searcher(optionsOf(*this));
    if (!searcher.isValid())
        return false;
    const Selection sel = selectionOf(editor);
    if (sel.start != sel.end) {
        // The selection is replaced only when it is a match as it stands in the whole text, so a look-ahead or
        // look-behind sees what it saw when it was found.
        const QString all = wholeText(editor);
        const TextMatch match = searcher.matchAt(all, sel.start);
        if (match.found() && match.end == sel.end) {
            const QString with = searcher.replacementFor(all, match, replacement, lineBreak);
            replaceSpan(editor, match.start, match.end, with);
            // Searching backwards goes on before the replaced text, forwards after it.
            const qsizetype at = forward ? match.start + with.size() : match.start;
            selectMatch(editor, at, at);
        }
    }
    return findNext(editor);
}

int EditorSearch::replaceAll(SourceEditControl *editor, const QString &lineBreak) const
{
    if (!editor || text.isEmpty())
        return 0;
    const TextSearcher searcher(optionsOf(*this));
    if (!searcher.isValid())
        return 0;
    const QString text = wholeText(editor);
    const TextSearcher::ReplaceAll all = searcher.replaceAll(text, replacement, lineBreak);
    if (all.count == 0)
        return 0;
    // The stretches' places in the control, counted along the text once: converting each offset on its own would
    // count from the text's start every time.
    std::vector<long> bytes;
    bytes.reserve(all.stretches.size() * 2);
    const bool oneByteEach = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == text.size();
    long at = 0;
    qsizetype counted = 0;
    for (const TextSearcher::Stretch &s : all.stretches) {
        for (const qsizetype offset : {s.from, s.to}) {
            at += oneByteEach ? long(offset - counted) : utf8Length(QStringView(text).sliced(counted, offset - counted));
            counted = offset;
            bytes.push_back(at);
        }
    }
    // One undo step. The last stretch first, so that the places of those before it stay as they were counted; the
    // text between two stretches is left as it is.
    SourceEditControl::EditRun run(*editor);
    for (size_t i = all.stretches.size(); i-- > 0;) {
        const QByteArray with = all.stretches[i].replaced.toUtf8();
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, bytes[2 * i], bytes[2 * i + 1]);
        editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, (unsigned long)with.size(), with.constData());
    }
    return all.count;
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

static void showProblem(QWidget *parent, const QString &problem)
{
    QMessageBox::warning(parent, QStringLiteral("Find"), problem);
}

void (*FindReplaceDialog::problemNotice)(QWidget *, const QString &) = showProblem;

FindReplaceDialog::FindReplaceDialog(SourceEditControl *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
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

bool FindReplaceDialog::canRun(const EditorSearch &search)
{
    const QString problem = search.isEmpty() ? QString() : search.problem();
    if (problem.isEmpty())
        return true;
    problemNotice(this, problem);
    return false;
}

QString FindReplaceDialog::lineBreak() const
{
    return m_lineBreak ? m_lineBreak() : QStringLiteral("\n");
}

FindReplaceDialog *FindReplaceDialog::actingBox()
{
    FindReplaceDialog *front = m_frontBox ? m_frontBox() : nullptr;
    if (!front || front == this)
        return this;
    front->setSearch(search());
    return front;
}

bool FindReplaceDialog::findNext()
{
    if (FindReplaceDialog *box = actingBox(); box != this)
        return box->findNext();
    emit aboutToRun();
    remember();
    const EditorSearch s = search();
    if (!canRun(s))
        return false;
    const bool found = s.findNext(m_editor);
    if (!found && !s.isEmpty())
        notFoundNotice(this, s.text);
    return found;
}

bool FindReplaceDialog::replaceNext()
{
    if (FindReplaceDialog *box = actingBox(); box != this)
        return box->replaceNext();
    emit aboutToRun();
    remember();
    const EditorSearch s = search();
    if (!canRun(s))
        return false;
    bool replaced = false;
    const QMetaObject::Connection watch =
        m_editor ? connect(m_editor, &QsciScintilla::textChanged, this, [&replaced] { replaced = true; })
                 : QMetaObject::Connection();
    const bool found = s.replaceNext(m_editor, lineBreak());
    disconnect(watch);
    // The views show the text with the replacement, as after Replace All.
    if (replaced)
        emit textReplaced(1);
    if (!found && !s.isEmpty())
        notFoundNotice(this, s.text);
    return found;
}

int FindReplaceDialog::replaceAll()
{
    if (FindReplaceDialog *box = actingBox(); box != this)
        return box->replaceAll();
    emit aboutToRun();
    remember();
    const EditorSearch s = search();
    if (!canRun(s))
        return 0;
    const int count = s.replaceAll(m_editor, lineBreak());
    if (count == 0 && !s.isEmpty())
        notFoundNotice(this, s.text);
    else if (count > 0)
        emit textReplaced(count);
    return count;
}
