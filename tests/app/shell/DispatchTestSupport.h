/*
 * Builds a test frame whose style sheet windows and palettes are recording doubles, all appending
 * to one shared list of strings. DispatchFixture installs factories on the frame, so the windows
 * and palettes the frame creates are these doubles and each one holds a copy of the fixture's log
 * pointer. Each entry is "tag:call": the palettes use fixed tags, and the document uses its Tag().
 * RecordingDocument also turns its inner document's change and view-request signals into entries,
 * so a test sees which views were refreshed. SetUp and openDocument clear the log after the frame
 * settles, so a test starts with an empty log.
 */
#pragma once

// Doubles for the frame's commands: a style sheet window and palettes that record every call they get into one
// shared log, so a test can see where a command went and in what order.

#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "FrameFixture.h"
#include "shell/CommandDispatch.h"
#include "shell/PaletteInterfaces.h"
#include "shell/StyleSheetDocument.h"
#include "app/support/RecordedWritesDocument.h"

using CallLog = std::shared_ptr<QStringList>;

// Every entry this double makes goes through record(). The failing list therefore applies both to
// its overrides and to the entries made from signals.
class RecordingDocument : public QWidget, public StyleSheetDocument
{
public:
    explicit RecordingDocument(CallLog log) : m_log(std::move(log))
    {
        // duringChange runs before the write is recorded, so a probe sees the frame in the middle
        // of the write. If the probe throws, no entry is recorded.
        m_document.onWrite = [this](const QString &name, const QString &value) {
            if (duringChange)
                duringChange();
            record(QStringLiteral("WriteDeclaration(%1,%2)").arg(name, value));
        };
        // What the views following the document are told to show afresh.
        QObject::connect(&m_document, &SheetDocument::changed, this, [this](const SheetDocument::Change &change) {
            // If the change has HeldRule set and its ruleViews are PropertiesView|RulePreviewView,
            // the entry is "ShowsRule(properties,preview)". With none of the three flags it is
            // "ShowsRule()". If both parts are set, the rule entry comes before "ShowsStatements".
            if (change.parts & SheetDocument::HeldRule) {
                QStringList views;
                if (change.ruleViews & SheetDocument::PropertiesView)
                    views << QStringLiteral("properties");
                if (change.ruleViews & SheetDocument::BarView)
                    views << QStringLiteral("bar");
                if (change.ruleViews & SheetDocument::RulePreviewView)
                    views << QStringLiteral("preview");
                record(QStringLiteral("ShowsRule(%1)").arg(views.join(QLatin1Char(','))));
            }
            if (change.parts & SheetDocument::Statements)
                record(QStringLiteral("ShowsStatements"));
        });
        // What the document asks of its view, answered as the style sheet window answers it.
        QObject::connect(&m_document, &SheetDocument::viewAsked, this, [this](SheetDocument::ViewAsk ask) {
            // Other requests make no entry. Routing these two through the overrides makes them log
            // exactly like direct calls, and the failing list can make them throw.
            if (ask == SheetDocument::ViewAsk::PreviewPage)
                PreviewNow();
            else if (ask == SheetDocument::ViewAsk::FocusText)
                SetEditorFocus();
        });
    }

    // Call names that throw instead of recording, to show that the next step still runs.
    QStringList failing;
    // What the window answers.
    bool mayHide = true;
    // The document holds one rule with the declaration block `block` ("{...}"), the caret inside it.
    void setRule(const QString &block)
    {
        // For example, setRule("{color:red}") loads "p {color:red}". The '{' is at index 2, so the
        // caret goes to 3. A block without '{' gives indexOf -1, which puts the caret at 0.
        m_document.load(QStringLiteral("p ") + block);
        m_document.setCaret(m_document.text().indexOf(QLatin1Char('{')) + 1);
    }
    // Runs inside every declaration written into the window's document, to look at the frame while the write
    // goes on.
    std::function<void()> duringChange;

    // The failing list is checked before appending, so a failing call leaves no entry. The
    // exception reaches whichever dispatch code made the call.
    void record(const QString &call)
    {
        if (failing.contains(call))
            throw std::runtime_error("failing step");
        *m_log << Tag() + QLatin1Char(':') + call;
    }

    SheetDocument *sheetDocument() override { return &m_document; }
    // StyleSheetWindowActivated is called before recording, so it has already run even when
    // "Activate" is set to fail.
    void Activate() override
    {
        StyleSheetWindowActivated();
        record(QStringLiteral("Activate"));
    }
    void Deactivate() override { record(QStringLiteral("Deactivate")); }
    // The call is recorded first and the answer returned after. If "DoHide" is in the failing
    // list, the method throws and never returns an answer.
    bool DoHide() override
    {
        record(QStringLiteral("DoHide"));
        return mayHide;
    }
    void Save() override { record(QStringLiteral("Save")); }
    void Cut() override { record(QStringLiteral("Cut")); }
    void Copy() override { record(QStringLiteral("Copy")); }
    void Paste() override { record(QStringLiteral("Paste")); }
    void Clear() override { record(QStringLiteral("Clear")); }
    void SelectAll() override { record(QStringLiteral("SelectAll")); }
    void Find() override { record(QStringLiteral("Find")); }
    void FindAgain() override { record(QStringLiteral("FindAgain")); }
    void Replace() override { record(QStringLiteral("Replace")); }
    void Undo() override { record(QStringLiteral("Undo")); }
    void Redo() override { record(QStringLiteral("Redo")); }
    void SetEditorFocus() override { record(QStringLiteral("SetEditorFocus")); }
    void CommentOut() override { record(QStringLiteral("CommentOut")); }
    void GotoLine() override { record(QStringLiteral("GotoLine")); }
    void Indent() override { record(QStringLiteral("Indent")); }
    void Outdent() override { record(QStringLiteral("Outdent")); }
    void FormatStyleSheetText() override { record(QStringLiteral("FormatStyleSheetText")); }
    void PrintStyleSheet() override { record(QStringLiteral("PrintStyleSheet")); }
    void NewStatement(const QString &kind) override { record(QStringLiteral("NewStatement(%1)").arg(kind)); }
    void EditStatement() override { record(QStringLiteral("EditStatement")); }
    void DuplicateStatement() override { record(QStringLiteral("DuplicateStatement")); }
    void DeleteStatement() override { record(QStringLiteral("DeleteStatement")); }
    void LinkSite() override { record(QStringLiteral("LinkSite")); }
    void LinkStyleSheet() override { record(QStringLiteral("LinkStyleSheet")); }
    void LinkPageAdvanced() override { record(QStringLiteral("LinkPageAdvanced")); }
    void LinkSiteAdvanced() override { record(QStringLiteral("LinkSiteAdvanced")); }
    void Embed() override { record(QStringLiteral("Embed")); }
    void EmbedInPageAdvanced() override { record(QStringLiteral("EmbedInPageAdvanced")); }
    void PreviewNow() override { record(QStringLiteral("PreviewNow")); }
    void PreviewCurrentRule() override { record(QStringLiteral("PreviewCurrentRule")); }
    void PreviewInIE() override { record(QStringLiteral("PreviewInIE")); }
    void PreviewInNS() override { record(QStringLiteral("PreviewInNS")); }
    void PreviewInOpera() override { record(QStringLiteral("PreviewInOpera")); }
    void PreviewInMozilla() override { record(QStringLiteral("PreviewInMozilla")); }
    void PreviewIn1() override { record(QStringLiteral("PreviewIn1")); }
    void ValidateStyleSheet() override { record(QStringLiteral("ValidateStyleSheet")); }
    void OpenBreadcrumbWizard() override { record(QStringLiteral("OpenBreadcrumbWizard")); }
    void OpenNavbarWizard() override { record(QStringLiteral("OpenNavbarWizard")); }
    void OpenLinkWizard() override { record(QStringLiteral("OpenLinkWizard")); }

private:
    CallLog m_log;
    // The signal connections use this double as their context, so they end when the double is
    // destroyed.
    RecordedWritesDocument m_document;
};

// The palette doubles append directly with fixed tags and do not consult any failing list, so
// their calls cannot be made to throw.
class RecordingPropertiesPalette : public QWidget, public PropertiesPalette
{
public:
    explicit RecordingPropertiesPalette(CallLog log) : m_log(std::move(log)) {}
    void Cut() override { *m_log << QStringLiteral("properties:Cut"); }
    void Copy() override { *m_log << QStringLiteral("properties:Copy"); }
    void Paste() override { *m_log << QStringLiteral("properties:Paste"); }
    void Clear() override { *m_log << QStringLiteral("properties:Clear"); }
    void OpenPropertyEditor(const QString &name) override
    {
        *m_log << QStringLiteral("properties:OpenPropertyEditor(%1)").arg(name);
    }

private:
    CallLog m_log;
};

class RecordingSelectorPalette : public QWidget, public SelectorPalette
{
public:
    explicit RecordingSelectorPalette(CallLog log) : m_log(std::move(log)) {}
    // For example, UpdateMenuItem("x", false) logs "statements:UpdateMenuItem(x,0)". The tag is
    // "statements", not the palette's name.
    void UpdateMenuItem(const QString &tool, bool enabled) override
    {
        *m_log << QStringLiteral("statements:UpdateMenuItem(%1,%2)").arg(tool, enabled ? "1" : "0");
    }

private:
    CallLog m_log;
};

class RecordingSupportWatcher : public QWidget, public SupportWatcherPalette
{
public:
    explicit RecordingSupportWatcher(CallLog log) : m_log(std::move(log)) {}
    void ShowInfo() override { *m_log << QStringLiteral("watcher:ShowInfo"); }
    void ShowCompatabilityInfo() override { *m_log << QStringLiteral("watcher:ShowCompatabilityInfo"); }

private:
    CallLog m_log;
};

// A shown frame whose windows and palettes are the doubles above.
class DispatchFixture : public FrameFixture
{
protected:
    // The base SetUp must run first so the frame exists. The factories must be in place before
    // OpenPalettes, or the palettes would be built without the doubles. Entries made while opening
    // are cleared once the frame has settled.
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Each lambda copies the shared pointer, so every double made later appends to this same
        // list.
        frame->setDocumentFactory([log = log](QWidget *) { return new RecordingDocument(log); });
        frame->setPaletteFactory(QStringLiteral("qnPropertiesEditor"),
                                 [log = log](QWidget *) { return new RecordingPropertiesPalette(log); });
        frame->setPaletteFactory(QStringLiteral("qnSelectorPalette"),
                                 [log = log](QWidget *) { return new RecordingSelectorPalette(log); });
        frame->setPaletteFactory(QStringLiteral("fwCompatabilityBar"),
                                 [log = log](QWidget *) { return new RecordingSupportWatcher(log); });
        frame->OpenPalettes();
        settle();
        log->clear();
    }

    CommandDispatch *dispatch() const { return frame->commandDispatch(); }
    FrameOperations &ops() const { return frame->operations(); }

    RecordingDocument *openDocument()
    {
        // dynamic_cast yields null if the frame returns null or a window of some other type, so
        // callers get null rather than a bad pointer.
        auto *document = dynamic_cast<RecordingDocument *>(frame->OpenNewStyleSheet(QString()));
        settle();
        log->clear();
        return document;
    }

    // Provides one operation that records its own name.
    void provide(std::function<void()> FrameOperations::*slot, const QString &name)
    {
        // This replaces whatever the slot held. For example, provide(slot, "Save") makes a call
        // through that slot log "frame:Save".
        ops().*slot = [log = log, name] { *log << QStringLiteral("frame:") + name; };
    }

    // Each fixture instance starts with its own fresh list, so entries never carry over between
    // tests.
    CallLog log = std::make_shared<QStringList>();
};
