#pragma once

// The statements palette: the statements of the front style sheet as a tree (the inner statements of a block
// under the block's node), the statement at the caret marked, a click that selects a statement's text, a
// double click that edits the statement at the caret, and the "Selector Options" toolbar with the statement
// commands. It keeps no copy of the sheet: the window pushes its statement list in, and the palette's model shows
// it; a new split that changes a few statements changes only their rows, any other is taken in one step.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/StatementList.h"
#include "shell/PaletteInterfaces.h"

class QAction;
class QModelIndex;
class QToolBar;
class QTreeView;
class StatementListModel;

class qnSelectorPalette : public QWidget, public SelectorPalette, public WindowSelectorPalette
{
    Q_OBJECT
public:
    explicit qnSelectorPalette(QWidget *parent = nullptr);
    ~qnSelectorPalette() override;

    // ---- what the frame asks: the toolbar's tools follow the frame's tools of the same names
    void UpdateMenuItem(const QString &toolName, bool enabled) override;

    // ---- what the window asks
    // Marks statement n (1-based); 0 changes nothing, a number past the end marks the last node.
    void SelectStatement(qsizetype n) override;
    // Brings the tree up to the statement list, changing only the nodes of statements that changed.
    void UpdateSelectors(const StatementList &statements) override;
    // Builds the tree afresh; an empty list empties it.
    void SetSelectors(const StatementList &statements) override;
    void setStatementsSource(SheetDocument *document, quint64 revision) override;

    // ---- the toolbar: a tool click by tool name (names without a command do nothing)
    void toolClick(const QString &toolName);

    QTreeView *SelectorList() const { return m_tree; }
    QToolBar *toolbar() const { return m_toolbar; }
    QAction *tool(const QString &toolName) const;
    qsizetype nodeCount() const;
    // The row of statement n (1-based); invalid outside the tree.
    QModelIndex node(qsizetype n) const;
    // The statement number of the marked node, 0 for none.
    qsizetype selectedStatement() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    void showStatements(const StatementList &statements, bool reset);
    // The user picked the row (a click, or a key in the list): the window takes its statement.
    void pickNode(const QModelIndex &row, bool focusText);
    void editStatement();

    QToolBar *m_toolbar = nullptr;
    QTreeView *m_tree = nullptr;
    StatementListModel *m_model = nullptr;   // the statement list the tree shows
    // The document the list was split from, and the revision of its text then: a row picked is its statement
    // followed from there.
    QPointer<SheetDocument> m_source;
    quint64 m_sourceRevision = 0;
};
