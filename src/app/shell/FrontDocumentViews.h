#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include "document/SheetDocument.h"

class qnStyleSheetWindowEnvironment;
class WindowPropertiesPalette;
class WindowSelectorPalette;

// The frame's views of the document in front: the statements palette, the Properties palette, the bar, the
// preview of the current rule, and the Support Watcher with the Info pages that follow it. They follow one
// document at a time, the one the frame puts in front, and listen to it alone: a document behind never reaches
// them. What they show is read from the document (its held rule, the rule's declarations, its statements,
// the place its views followed); the view that edits the document says when, through the document's changes.
class FrontDocumentViews : public QObject
{
    Q_OBJECT
public:
    // The palettes and the bar are found through `environment` whenever they are shown.
    explicit FrontDocumentViews(qnStyleSheetWindowEnvironment &environment, QObject *parent = nullptr);
    ~FrontDocumentViews() override;

    // Follows `document` from now on; the views catch up with it at once. None (or the document going): the
    // views are emptied.
    void follow(SheetDocument *document);
    SheetDocument *followed() const { return m_document; }
    // The views named (SheetDocument::RuleView) show the followed document's held rule afresh, taken up at the
    // caret when none is held, and with `statements` the statement list shows its statements afresh: after a
    // write of the bar, a layout change or a palette shown, whose views must show the text as it now stands. The
    // document says so through its change, so whoever follows it sees the same.
    void showAfresh(int ruleViews, bool statements = false);
    // The Support Watcher (and the Info and compatibility pages that follow it) name the feature at the followed
    // document's caret again, after something other than the caret made them name another one.
    void showSupportAtCaret();

private:
    void documentChanged(const SheetDocument::Change &change);
    void showProperties();
    void showBar();
    void showRulePreview();
    void showSupport(qsizetype place, bool afterTyping);
    void showStatements();
    // The statement list shows the followed document's statements as split now.
    void drawStatements(WindowSelectorPalette &palette);
    // Marks the statement holding the place (of the text as it is now) in the statement list.
    void markStatementAt(qsizetype place);
    void clear();
    WindowPropertiesPalette *propertiesPalette() const;
    WindowSelectorPalette *selectorPalette() const;

    qnStyleSheetWindowEnvironment &m_environment;
    QPointer<SheetDocument> m_document;
    // The revision of the text whose statements the list shows, while it shows the followed document's.
    std::optional<quint64> m_listRevision;
    QMetaObject::Connection m_changes;
    QMetaObject::Connection m_gone;
    mutable std::unique_ptr<WindowPropertiesPalette> m_propertiesAdapter;
};
