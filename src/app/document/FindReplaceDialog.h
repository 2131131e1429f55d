#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SourceEditControl;

// One search, as the find and replace boxes and "find again" use it.
struct EditorSearch {
    QString text;
    QString replacement;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
    bool forward = true;
    bool wrap = true;

    bool isEmpty() const { return text.isEmpty(); }
    // Why the search cannot run (an expression that cannot be read, and where); empty when it can.
    QString problem() const;

    // Selects the next match after the selection (before it, searching backwards), wrapping round the text
    // when allowed. False, with the selection unchanged, when there is none.
    bool findNext(SourceEditControl *editor) const;
    // Replaces the selection when it is a match, then finds the next one. False when no match is left.
    // Line breaks in the replacement are written as `lineBreak`, the document's own.
    bool replaceNext(SourceEditControl *editor, const QString &lineBreak = QStringLiteral("\n")) const;
    // Replaces every match of the whole text as one undo step; the number of replacements.
    int replaceAll(SourceEditControl *editor, const QString &lineBreak = QStringLiteral("\n")) const;
};

// The search that "find again" repeats: the last one run from any find or replace box.
EditorSearch &lastEditorSearch();

// The find and the replace box of one editor (the replace box is the find box with its replace row shown).
// Modeless: the user can go on editing while it is open.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindReplaceDialog(SourceEditControl *editor, QWidget *parent = nullptr);

    // Where the line break that replacements write comes from (the document's style); LF without one.
    void setLineBreakSource(std::function<QString()> source) { m_lineBreak = std::move(source); }
    // The box of the window in front: a box left open over another window acts there when a button is pressed,
    // with its own search (null, or this box: it acts on its own editor).
    void setFrontBoxSource(std::function<FindReplaceDialog *()> source) { m_frontBox = std::move(source); }

    void showFind();
    void showReplace();

    EditorSearch search() const;
    void setSearch(const EditorSearch &search);

    QLineEdit *findEdit() const { return m_find; }
    QLineEdit *replaceEdit() const { return m_replace; }

    // The box's commands, also reached through its buttons.
    bool findNext();
    bool replaceNext();
    int replaceAll();

    // Tells the user that the text was not found; tests replace it to stay silent.
    static void (*notFoundNotice)(QWidget *parent, const QString &text);
    // Tells the user why a search cannot run (an invalid expression); tests replace it to stay silent.
    static void (*problemNotice)(QWidget *parent, const QString &problem);

signals:
    // After Replace or Replace All changed the text: the host refreshes its views at once.
    void textReplaced(int count);
    // A search or replacement is about to run on the box's editor.
    void aboutToRun();

private:
    void setReplaceMode(bool replace);
    void updateButtons();
    void remember();
    // False, after telling the user, when the search cannot run.
    bool canRun(const EditorSearch &search);
    QString lineBreak() const;

    // The box that is to act now: the front window's, else this one.
    FindReplaceDialog *actingBox();
    std::function<FindReplaceDialog *()> m_frontBox;
    QPointer<SourceEditControl> m_editor;
    std::function<QString()> m_lineBreak;
    QLineEdit *m_find;
    QLineEdit *m_replace;
    QLabel *m_replaceLabel;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regularExpression;
    QCheckBox *m_wrap;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_findNext;
    QPushButton *m_replaceButton;
    QPushButton *m_replaceAllButton;
    QPushButton *m_close;
};
