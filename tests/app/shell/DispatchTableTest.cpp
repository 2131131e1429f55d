/*
 * Checks the dispatcher's command table against every tool of the frame: each tool name runs the
 * operation it should, tools whose FrameOperations slot is still empty are disabled and ignored
 * until the slot is filled, names must match in case, and a few commands depend on check marks or
 * an open document. kWaiting, kWindowOperations and kWindowOperationTools list the slots and the
 * tools that wait on them. provideAll fills every slot with a recorder or with the forwarder the
 * real frame would use, then refreshes availability. Every call lands in the fixture's log, so
 * each test compares lists of recorded calls.
 */
#include "DispatchTestSupport.h"

#include <QAction>
#include <QSet>

#include "shell/CommandTable.h"
#include "shell/HelpLinks.h"

namespace {

// The tools of the frame's own set that are only menu headers or lists the docking layer fills itself.
const QStringList kToolsWithoutAction = {"miWWindowList"};

// Slots no part of the frame fills yet, each with the tool names that wait for it.
struct Waiting {
    // A pointer to one std::function slot of FrameOperations, so a test can read or fill that slot
    // by name.
    std::function<void()> FrameOperations::*slot;
    const char *name;
    QStringList tools;
};

// The first test below expects the dispatcher's waiting tools to be these tools, plus MRUFileList,
// miPLivePreview and kWindowOperationTools, and no others.
const Waiting kWaiting[] = {
    {&FrameOperations::OpenStyleSheet, "OpenStyleSheet", {"miFOpen", "pOpenStyleSheet"}},
    {&FrameOperations::SaveStyleSheet, "SaveStyleSheet", {"miFSave"}},
    {&FrameOperations::SaveStyleSheetAs, "SaveStyleSheetAs", {"miFSaveAs"}},
    {&FrameOperations::NewStyleSheetWizard, "NewStyleSheetWizard", {"miFNewStyleSheetWizard"}},
    {&FrameOperations::NewLayout, "NewLayout", {"miFNewFromTemplate"}},
    {&FrameOperations::PageSetup, "PageSetup", {"miFPageSetup"}},
    {&FrameOperations::EditOptions, "EditOptions", {"miFOptions"}},
    {&FrameOperations::ManagePreviewDocuments, "ManagePreviewDocuments", {"miPManageDocuments"}},
    {&FrameOperations::ManagePreviewBrowsers, "ManagePreviewBrowsers", {"miPManageBrowsers"}},
    {&FrameOperations::NewLayoutWizard, "NewLayoutWizard", {"miWizLayout"}},
};

// The operations the frame passes to the active window, and the tools that wait for them until the window
// carries them out.
using WindowMember = void (StyleSheetDocument::*)();
// Each pair joins a frame slot to the StyleSheetDocument member it should call; provideAll fills
// the slot with CommandDispatch::onActiveWindow for that member.
const std::pair<std::function<void()> FrameOperations::*, WindowMember> kWindowOperations[] = {
    {&FrameOperations::LinkStyleSheet, &StyleSheetDocument::LinkStyleSheet},
    {&FrameOperations::LinkPageAdvanced, &StyleSheetDocument::LinkPageAdvanced},
    {&FrameOperations::LinkSite, &StyleSheetDocument::LinkSite},
    {&FrameOperations::LinkSiteAdvanced, &StyleSheetDocument::LinkSiteAdvanced},
    {&FrameOperations::EmbedStylesheet, &StyleSheetDocument::Embed},
    {&FrameOperations::EmbedStylesheetAdvanced, &StyleSheetDocument::EmbedInPageAdvanced},
    {&FrameOperations::PrintStyleSheet, &StyleSheetDocument::PrintStyleSheet},
    {&FrameOperations::PreviewInIE, &StyleSheetDocument::PreviewInIE},
    {&FrameOperations::PreviewInNS, &StyleSheetDocument::PreviewInNS},
    {&FrameOperations::PreviewInOpera, &StyleSheetDocument::PreviewInOpera},
    {&FrameOperations::PreviewInMozilla, &StyleSheetDocument::PreviewInMozilla},
    {&FrameOperations::PreviewIn1, &StyleSheetDocument::PreviewIn1},
    {&FrameOperations::ValidateStyleSheet, &StyleSheetDocument::ValidateStyleSheet},
    {&FrameOperations::NewBreadCrumbWizard, &StyleSheetDocument::OpenBreadcrumbWizard},
    {&FrameOperations::NewNavbarWizard, &StyleSheetDocument::OpenNavbarWizard},
    {&FrameOperations::NewLinkWizard, &StyleSheetDocument::OpenLinkWizard},
};
// Twenty-one tools: the sixteen operations above plus preview, current-rule and the two info
// palettes, whose slots provideAll fills separately.
const QStringList kWindowOperationTools = {
    "miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced", "miFEmbedStyleSheet",
    "miFEmbedAdvanced", "miFPrint", "miPPreviewInIE", "miPPreviewInNS", "miPPreviewInOpera", "miPPreviewinMoz",
    "miPPreviewIn1", "miEValidate", "miWizBreadCrumb", "miWizNavbar", "miWizLink", "miPPreviewNow", "tbPreview",
    "miPCurrentRule", "miWInfoFloater", "miWCompatibilityFloater"};

// Sends every page the help tools open to the log as "page:" plus the address, so no browser is
// started.
class DispatchTable : public DispatchFixture
{
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        // setPageOpener returns the opener it replaces; it is kept so TearDown can put it back.
        m_previousOpener = setPageOpener([log = log](const QString &page) {
            *log << QStringLiteral("page:") + page;
            return true;
        });
    }
    void TearDown() override
    {
        // The earlier opener is restored before the base fixture tears down, so later tests see
        // the program's own.
        setPageOpener(m_previousOpener);
        DispatchFixture::TearDown();
    }

    // Every operation a test can see: the waiting ones and those that would show a modal dialog record
    // themselves; the forwarders the dispatcher fills itself stay as they are.
    void provideAll()
    {
        // Each waiting slot records its own name, prefixed "frame:" by provide.
        for (const Waiting &waiting : kWaiting)
            provide(waiting.slot, QString::fromLatin1(waiting.name));
        provide(&FrameOperations::About, QStringLiteral("About"));
        provide(&FrameOperations::FAQ, QStringLiteral("FAQ"));
        provide(&FrameOperations::Tips, QStringLiteral("Tips"));
        ops().OpenOneStyleSheet = [log = log](const QString &path) { *log << QStringLiteral("frame:Open(%1)").arg(path); };
        ops().SetLivePreview = [log = log](bool on) { *log << QStringLiteral("frame:SetLivePreview(%1)").arg(on ? "true" : "false"); };
        // Returning false cancels the fonts dialog, so miFoFont writes nothing.
        ops().EditFonts = [log = log](QString &fonts) {
            *log << QStringLiteral("frame:EditFonts(%1)").arg(fonts);
            return false;
        };
        // The chosen colour carries red in its low byte, so 0x0000ff is written as "#ff0000"; the
        // colour offered and the title go into the log.
        ops().ChooseColour = [log = log](int &colour, QWidget *, const QString &title) {
            *log << QStringLiteral("frame:ChooseColour(%1,%2)").arg(colour).arg(title);
            colour = 0x0000ff;  // red
            return true;
        };
        // The window operations, provided as a window that carries them out provides them.
        for (const auto &[slot, member] : kWindowOperations)
            ops().*slot = CommandDispatch::onActiveWindow(frame.get(), member);
        // Besides calling the window, the preview forwarders also show the named dock; the last
        // test on an empty frame relies on that.
        ops().PreviewNow =
            CommandDispatch::previewOnActiveWindow(frame.get(), "dwPreview", &StyleSheetDocument::PreviewNow);
        ops().PreviewCurrentRule = CommandDispatch::previewOnActiveWindow(frame.get(), "dwPreviewRule",
                                                                          &StyleSheetDocument::PreviewCurrentRule);
        ops().ShowCurrentInfo = [frame = frame.get()] { frame->ShowCurrentInfo(); };
        ops().ShowCurrentCompatabilityInfo = [frame = frame.get()] { frame->ShowCurrentCompatabilityInfo(); };
        // Without this refresh the tools that waited for these slots would stay disabled.
        dispatch()->refreshAvailability();
    }

    // Expects the click to be taken (true for a known name) and lets queued events settle before
    // the log is read.
    QStringList run(const QString &tool)
    {
        log->clear();
        EXPECT_TRUE(dispatch()->dsMain_ToolClick(tool)) << tool.toStdString();
        settle();
        return *log;
    }

private:
    PageOpener m_previousOpener;
};

// The calls that follow a write from the bar; for example windowWrite("font-weight", "bold") gives
// the write, ShowsRule(properties,bar,preview), ShowsStatements and PreviewNow, while a family
// write leaves out the bar and ShowsStatements and gives three calls.
QStringList windowWrite(const QString &property, const QString &value, bool family = false)
{
    QStringList calls{QStringLiteral("1:WriteDeclaration(%1,%2)").arg(property, value),
                      family ? QStringLiteral("1:ShowsRule(properties,preview)")
                             : QStringLiteral("1:ShowsRule(properties,bar,preview)")};
    if (!family)
        calls << QStringLiteral("1:ShowsStatements");
    return calls << QStringLiteral("1:PreviewNow");
}

} // namespace

TEST_F(DispatchTable, EveryToolRunsItsOperation)
{
    // The document opened here gets tag "1", which the rows expect.
    provideAll();
    RecordingDocument *document = openDocument();
    struct Row {
        QStringList tools;
        QStringList calls;
    };
    // Tools sharing one row must each produce the same calls.
    const QList<Row> rows = {
        // File
        {{"miFNewStyleSheetWizard"}, {"frame:NewStyleSheetWizard"}},
        {{"miFNewFromTemplate"}, {"frame:NewLayout"}},
        {{"miFOpen", "pOpenStyleSheet", "MRUFileList"}, {"frame:OpenStyleSheet"}},
        {{"miFSave"}, {"frame:SaveStyleSheet"}},
        {{"miFSaveAs"}, {"frame:SaveStyleSheetAs"}},
        {{"miFSaveAll"}, {"1:Save"}},
        {{"miFLinkPage"}, {"1:LinkStyleSheet"}},
        {{"miFLinkPageAdvanced"}, {"1:LinkPageAdvanced"}},
        {{"miFLinkSite"}, {"1:LinkSite"}},
        {{"miFLinkSiteAdvanced"}, {"1:LinkSiteAdvanced"}},
        {{"miFEmbedStyleSheet"}, {"1:Embed"}},
        {{"miFEmbedAdvanced"}, {"1:EmbedInPageAdvanced"}},
        {{"miFPrint"}, {"1:PrintStyleSheet"}},
        {{"miFPageSetup"}, {"frame:PageSetup"}},
        {{"miFOptions"}, {"frame:EditOptions"}},
        // Edit
        {{"miEUndo"}, {"1:Undo", "1:PreviewNow"}},
        {{"miERedo"}, {"1:Redo", "1:PreviewNow"}},
        {{"miECut"}, {"1:Cut"}},
        {{"miECopy"}, {"1:Copy"}},
        {{"miEPaste"}, {"1:Paste"}},
        {{"miEClear"}, {"1:Clear"}},
        {{"miESelectAll"}, {"1:SelectAll"}},
        {{"miECommentOut"}, {"1:CommentOut"}},
        {{"miEFind"}, {"1:Find"}},
        {{"miEFindNext"}, {"1:FindAgain"}},
        {{"miEReplace"}, {"1:Replace"}},
        {{"miEGotoLine"}, {"1:GotoLine"}},
        {{"miEIndent"}, {"1:Indent"}},
        {{"miEOutdent"}, {"1:Outdent"}},
        {{"miEFormatStyleSheet"}, {"1:FormatStyleSheetText"}},
        {{"miEValidate"}, {"1:ValidateStyleSheet"}},
        // Statement
        {{"miSNew", "miSNewStatement"}, {"1:NewStatement()", "1:SetEditorFocus"}},
        {{"miSEdit"}, {"1:EditStatement"}},
        {{"miSDuplicate"}, {"1:DuplicateStatement"}},
        {{"miSRemove"}, {"1:DeleteStatement"}},
        {{"miSNewComment"}, {"1:NewStatement(Comment)", "1:SetEditorFocus"}},
        {{"miSNewAtImport"}, {"1:NewStatement(@ Import Rule)"}},
        {{"miSNewAtMedia"}, {"1:NewStatement(@ Media Rule)"}},
        {{"miTypeSelector"}, {"1:NewStatement(Type)", "1:SetEditorFocus"}},
        {{"miLinkSelector"}, {"1:NewStatement(Link)", "1:SetEditorFocus"}},
        {{"miClassSelector"}, {"1:NewStatement(Class)", "1:SetEditorFocus"}},
        {{"miGroupSelector"}, {"1:NewStatement(Group)", "1:SetEditorFocus"}},
        {{"miIDSelector"}, {"1:NewStatement(ID)", "1:SetEditorFocus"}},
        {{"miDescendantSelector", "miTDescendantSelector"}, {"1:NewStatement(Descendant)", "1:SetEditorFocus"}},
        {{"miDynamicSelector"}, {"1:NewStatement(Dynamic)", "1:SetEditorFocus"}},
        {{"miLanguageSelector"}, {"1:NewStatement(Language)", "1:SetEditorFocus"}},
        {{"miTypographicalSelector"}, {"1:NewStatement(Typographical)", "1:SetEditorFocus"}},
        {{"miGeneratedContentSelector"}, {"1:NewStatement(Generated Content)", "1:SetEditorFocus"}},
        {{"miFirstChildSelector"}, {"1:NewStatement(First Child)", "1:SetEditorFocus"}},
        {{"miChildSelector"}, {"1:NewStatement(Child)", "1:SetEditorFocus"}},
        {{"miAdjacentSiblingSelector"}, {"1:NewStatement(Adjacent Sibling)", "1:SetEditorFocus"}},
        {{"miAttributeSelector"}, {"1:NewStatement(Attribute)", "1:SetEditorFocus"}},
        {{"miAllLinkStates"}, {"1:NewStatement(All Link States)", "1:SetEditorFocus"}},
        {{"miAllBasicText"}, {"1:NewStatement(All Basic Text)", "1:SetEditorFocus"}},
        {{"miAllHeadingLevels"}, {"1:NewStatement(All Heading Levels)", "1:SetEditorFocus"}},
        {{"miAllTable"}, {"1:NewStatement(All Table)", "1:SetEditorFocus"}},
        {{"miAllForm"}, {"1:NewStatement(All Form)", "1:SetEditorFocus"}},
        // Properties
        {{"miPropsTextStyle"}, {"properties:OpenPropertyEditor(Text Style Editor)"}},
        {{"miPropsText"}, {"properties:OpenPropertyEditor(Text Editor)"}},
        {{"miPropsBackground"}, {"properties:OpenPropertyEditor(Background Editor)"}},
        {{"miPropsBorder"}, {"properties:OpenPropertyEditor(Border Editor)"}},
        {{"miPropsMargin"}, {"properties:OpenPropertyEditor(Margin Editor)"}},
        {{"miPropsPadding"}, {"properties:OpenPropertyEditor(Padding Editor)"}},
        {{"miPropsDisplayType"}, {"properties:OpenPropertyEditor(Display Type Editor)"}},
        {{"miPropsPageLayout"}, {"properties:OpenPropertyEditor(Page Layout Editor)"}},
        {{"miPropsUI"}, {"properties:OpenPropertyEditor(User Interface Editor)"}},
        {{"miPropsAdvancedLayout"}, {"properties:OpenPropertyEditor(Advanced Layout Editor)"}},
        {{"miPropsAdvancedText"}, {"properties:OpenPropertyEditor(Advanced Text Editor)"}},
        {{"miPropsPageBreak"}, {"properties:OpenPropertyEditor(Page Break Editor)"}},
        {{"miPropsQuotes"}, {"properties:OpenPropertyEditor(Quotes Editor)"}},
        {{"miPropsContent"}, {"properties:OpenPropertyEditor(Content Editor)"}},
        // Style and "Basic Properties"
        {{"miFoFont"}, {"frame:EditFonts()"}},
        {{"cbBPFontFamily"}, windowWrite("font-family", "", true)},
        {{"cbBPFontSize"}, windowWrite("font-size", "")},
        {{"miFoBold"}, windowWrite("font-weight", "bold")},
        {{"miFoItalic"}, windowWrite("font-style", "italic")},
        {{"miFoUnderline"}, windowWrite("text-decoration", "underline")},
        {{"miFoStrikeThrough"}, windowWrite("text-decoration", "line-through")},
        {{"miFoLeft"}, windowWrite("text-align", "left")},
        {{"miFoCenter"}, windowWrite("text-align", "center")},
        {{"miFoRight"}, windowWrite("text-align", "right")},
        {{"miFoJustify"}, windowWrite("text-align", "justify")},
        // The dialog's title names the colour it chooses.
        {{"miColor"}, QStringList{"frame:ChooseColour(-1,Edit Text Color)"} + windowWrite("color", "#ff0000")},
        {{"miBackgroundColor"}, QStringList{"frame:ChooseColour(-1,Edit Background Color)"}
                                    + windowWrite("background-color", "#ff0000")},
        // Preview
        {{"miPPreviewNow", "tbPreview"}, {"1:PreviewNow"}},
        {{"miPCurrentRule"}, {"1:PreviewCurrentRule"}},
        {{"miPLivePreview"}, {"frame:SetLivePreview(true)"}},
        {{"miPManageDocuments"}, {"frame:ManagePreviewDocuments"}},
        {{"miPManageBrowsers"}, {"frame:ManagePreviewBrowsers"}},
        {{"miPPreviewInIE"}, {"1:PreviewInIE"}},
        {{"miPPreviewInNS"}, {"1:PreviewInNS"}},
        {{"miPPreviewInOpera"}, {"1:PreviewInOpera"}},
        {{"miPPreviewinMoz"}, {"1:PreviewInMozilla"}},
        {{"miPPreviewIn1"}, {"1:PreviewIn1"}},
        // Window
        {{"miWPropertiesEditor", "miWSelectorsEditor"}, {"1:ShowsRule(properties,bar)", "1:ShowsStatements"}},
        {{"miWInfoFloater"}, {"watcher:ShowInfo"}},
        {{"miWCompatibilityFloater"}, {"watcher:ShowCompatabilityInfo"}},
        // A layout shows palettes again, and a palette shown again shows the rule at the caret and the statements
        // as they stand.
        {{"miWUseDesignLayout", "miWUseStandardLayout", "miWUseEditLayout"},
         {"1:ShowsRule(properties)", "1:ShowsRule(properties,bar,preview)", "1:ShowsStatements"}},
        // Wizard
        {{"miWizBreadCrumb"}, {"1:OpenBreadcrumbWizard"}},
        {{"miWizLink"}, {"1:OpenLinkWizard"}},
        {{"miWizLayout"}, {"frame:NewLayoutWizard"}},
        {{"miWizNavbar"}, {"1:OpenNavbarWizard"}},
        // Help
        {{"mnuHManual", "miHManualContents"}, {"page:" + ManualTopicPage("")}},
        {{"miHManualFile"}, {"page:" + ManualTopicPage("File")}},
        {{"miHManualEdit"}, {"page:" + ManualTopicPage("Edit")}},
        {{"miHManualStyle"}, {"page:" + ManualTopicPage("Style")}},
        {{"miHManualStatement"}, {"page:" + ManualTopicPage("Statement")}},
        {{"miHManualPreview"}, {"page:" + ManualTopicPage("Preview")}},
        {{"miHManualWindow"}, {"page:" + ManualTopicPage("Window")}},
        {{"miHManualHandCoding"}, {"page:" + ManualTopicPage("HandCoding")}},
        {{"miHManualPropertiesEditors"}, {"page:" + ManualTopicPage("Properties")}},
        {{"miHManualPalettes"}, {"page:" + ManualTopicPage("Palettes")}},
        {{"miHManualWorkSpace"}, {"page:" + ManualTopicPage("WorkSpace")}},
        {{"miHManualOptions"}, {"page:" + ManualTopicPage("Options")}},
        {{"miHManualIndex"}, {"page:" + ManualTopicPage("Index")}},
        {{"miHTutorial"}, {"page:" + TutorialPage()}},
        {{"miHAbout"}, {"frame:About"}},
        {{"miHFAQ"}, {"frame:FAQ"}},
        {{"miHTips"}, {"frame:Tips"}},
        {{"miHOnlineContact"}, {"page:" + WebLinkAddress("Contact")}},
        {{"miHOnlineCourses"}, {"page:" + WebLinkAddress("Courses")}},
        {{"miHOnlineResources"}, {"page:" + WebLinkAddress("Resources")}},
        {{"miHBetaBlog"}, {"page:" + WebLinkAddress("BetaBlog")}},
        {{"miHQuenlithBlog"}, {"page:" + WebLinkAddress("QuenlithBlog")}},
        {{"miHStandardsBlog"}, {"page:" + WebLinkAddress("StandardsBlog")}},
        {{"miHMailingList"}, {"page:" + WebLinkAddress("MailingList")}},
        {{"miHNewsgroup"}, {"page:" + WebLinkAddress("NewsGroup")}},
        {{"miHBlogCSSTricks"}, {"page:https://css-tricks.com/"}},
    };

    // Collects every tool checked below, for the final check against the dispatcher's names.
    QSet<QString> covered;
    for (const Row &row : rows) {
        for (const QString &tool : row.tools) {
            covered.insert(tool);
            // Each tool finds the rule as it was first: the bar's writes stay in the document's text.
            document->setRule(QStringLiteral("{ }"));
            EXPECT_EQ(run(tool), row.calls) << tool.toStdString();
        }
    }

    // The tools whose effect is on the frame itself.
    auto documents = [&] { return frame->openDocuments().size(); };
    // Each new-document tool adds exactly one open document.
    for (const QString &tool : {"miFNew", "cbSNew", "tbpFNew", "miWNew"}) {
        covered.insert(tool);
        const auto before = documents();
        run(tool);
        EXPECT_EQ(documents(), before + 1) << tool.toStdString();
    }
    covered.insert("miFClearOpen");
    // One entry is added so the clearing has something to remove.
    ds()->listTool("MRUFileList")->addEntry("/tmp/a.css", "/tmp/a.css");
    run("miFClearOpen");
    EXPECT_EQ(ds()->listTool("MRUFileList")->count(), 0);

    covered.insert("miWHideAllToolbars");
    run("miWHideAllToolbars");
    // "Basic Properties" and dwPropertiesEditor stand for all the toolbars and palettes.
    EXPECT_FALSE(ds()->isCommandBarVisible("Basic Properties"));
    covered.insert("miWShowAllToolbars");
    run("miWShowAllToolbars");
    EXPECT_TRUE(ds()->isCommandBarVisible("Basic Properties"));
    covered.insert("miWHideAllPalettes");
    run("miWHideAllPalettes");
    EXPECT_FALSE(ds()->isDockWindowVisible("dwPropertiesEditor"));
    covered.insert("miWShowAllPalettes");
    run("miWShowAllPalettes");
    EXPECT_TRUE(ds()->isDockWindowVisible("dwPropertiesEditor"));
    covered.insert("miWBrowserSupportFloater");
    // The palette is hidden first, so the command must both show it and check its tool.
    ds()->setDockWindowVisible("dwBrowserSupport", false);
    run("miWBrowserSupportFloater");
    EXPECT_TRUE(ds()->isDockWindowVisible("dwBrowserSupport"));
    EXPECT_EQ(ds()->toolChecked("miWBrowserSupportFloater"), 1);

    // Each item of the help submenus opens its own page of the link table.
    int links = 0;
    for (const WebLink &link : WebLinks()) {
        // Links without a group are not submenu items; they are covered by the rows above.
        if (link.group.isEmpty())
            continue;
        ++links;
        covered.insert(link.key);
        ASSERT_NE(ds()->tool(link.key), nullptr) << link.key.toStdString();
        // The '&' marks the access key in the tool's text, so it is removed before comparing with
        // the caption.
        EXPECT_EQ(ds()->tool(link.key)->text().remove(QLatin1Char('&')), link.caption);  // with its access key
        EXPECT_EQ(run(link.key), QStringList{"page:" + link.address}) << link.key.toStdString();
    }
    // The link table has 24 grouped entries.
    EXPECT_EQ(links, 24);

    covered.insert("miFCloseWindow");  // DispatchEvents
    covered.insert("miFExit");         // DispatchEvents
    // A tool the dispatcher knows but no row expects fails here, so a new tool needs its own
    // expectation.
    for (const QString &name : dispatch()->actionNames())
        EXPECT_TRUE(covered.contains(name)) << "no expectation for " << name.toStdString();
}

TEST_F(DispatchTable, EveryToolOfTheFrameHasAnActionOrIsAHeader)
{
    // Every tool the docking layer holds must have an action, except the headers and self-filled
    // lists.
    for (const QString &name : ds()->toolNames()) {
        if (kToolsWithoutAction.contains(name))
            continue;
        EXPECT_TRUE(dispatch()->hasAction(name)) << name.toStdString();
    }
}

TEST_F(DispatchTable, NamesDifferingInCaseHaveNoAction)
{
    openDocument();
    // Lookup is exact: wrong case, an empty name, a menu header and an unknown name are all
    // refused and run nothing.
    for (const QString &name : {"mifsave", "MIECUT", "miEcut", "miecommentout", "", "mnuFile", "miFPrintPreview"}) {
        EXPECT_FALSE(dispatch()->dsMain_ToolClick(name)) << name.toStdString();
        EXPECT_TRUE(log->isEmpty()) << name.toStdString();
    }
}

TEST_F(DispatchTable, WaitingToolsAreDisabledUntilTheirOperationIsProvided)
{
    QStringList expected;
    for (const Waiting &waiting : kWaiting)
        expected += waiting.tools;
    expected << "MRUFileList" << "miPLivePreview";
    expected += kWindowOperationTools;
    // Read on a fresh fixture, where no slot has been provided.
    QStringList waiting = dispatch()->waitingTools();
    // The FAQ and tips pages ship with the program, so their tools never wait.
    EXPECT_FALSE(waiting.contains("miHFAQ"));
    EXPECT_FALSE(waiting.contains("miHTips"));
    // Both lists are sorted because only their contents are compared.
    waiting.sort();
    expected.sort();
    EXPECT_EQ(waiting, expected);

    // With a document open, no tool is disabled for lack of a window, only for waiting.
    openDocument();
    for (const QString &tool : expected) {
        EXPECT_FALSE(dispatch()->waitingFor(tool).isEmpty()) << tool.toStdString();
        // Some names have no tool in the docking layer and can only be checked through the
        // dispatcher.
        if (ds()->tool(tool))
            EXPECT_FALSE(ds()->isToolEnabled(tool)) << tool.toStdString();
        // A click that still arrives, by a shortcut, does nothing.
        log->clear();
        // A click that gets past the disabled state still runs nothing.
        dispatch()->dsMain_ToolClick(tool);
        EXPECT_TRUE(log->isEmpty()) << tool.toStdString();
    }

    // The window's menu updates cannot switch a waiting tool on, nor can the bar's refresh.
    frame->UpdateMenuItem("miFSave", true);
    EXPECT_FALSE(ds()->isToolEnabled("miFSave"));
    // Nor can a caller that goes to the docking layer directly.
    ds()->setToolEnabled("miFOpen", true);
    EXPECT_FALSE(ds()->isToolEnabled("miFOpen"));
    // The bar's tools stay enabled, so only the waiting ones are held off.
    EXPECT_TRUE(ds()->isToolEnabled("miFoBold"));

    provideAll();
    // Once every slot is filled, nothing waits.
    EXPECT_TRUE(dispatch()->waitingTools().isEmpty());
    // (The recent-files list shows entries only; it is never a tool to switch on.)
    for (const QString &tool : expected)
        if (ds()->tool(tool) && ds()->toolKind(tool) != ToolKind::List)
            EXPECT_TRUE(ds()->isToolEnabled(tool)) << tool.toStdString();
    // A provided tool again follows the window's menu updates, both ways.
    frame->UpdateMenuItem("miFSave", false);
    EXPECT_FALSE(ds()->isToolEnabled("miFSave"));
}

TEST_F(DispatchTable, AClickOnAToolReachesTheDispatcher)
{
    openDocument();
    ds()->clickTool("miEIndent");
    // Both a click through the docking layer and a direct trigger of the tool's QAction reach the
    // dispatcher.
    ds()->tool("miSDuplicate")->trigger();
    EXPECT_EQ(*log, (QStringList{"1:Indent", "1:DuplicateStatement"}));
}

TEST_F(DispatchTable, WithNoDocumentOpenWindowCommandsDoNothing)
{
    provideAll();
    for (const QString &tool :
         {"miECommentOut", "miEGotoLine", "miEIndent", "miEUndo", "miECut", "miEPaste", "miSNew", "miSEdit",
          "miSNewAtImport", "miTypeSelector", "miPPreviewInNS", "miPPreviewIn1", "miFoBold", "miFoLeft", "miColor",
          "miFLinkPage", "miFSaveAll", "miWizLink", "cbBPFontSize"}) {
        log->clear();
        // Each command is run on an empty frame; window commands find no active document.
        dispatch()->dsMain_ToolClick(tool);
        // Only the colour dialog opens, and then nothing is written.
        for (const QString &call : *log)
            EXPECT_TRUE(call.startsWith("frame:ChooseColour")) << tool.toStdString() << " " << call.toStdString();
    }
    // The preview commands still show their palettes.
    ds()->setDockWindowVisible("dwPreview", false);
    // Preview Now shows its palette even with no document to preview.
    dispatch()->dsMain_ToolClick("miPPreviewNow");
    EXPECT_TRUE(ds()->isDockWindowVisible("dwPreview"));
}

TEST_F(DispatchTable, AlignmentToolsWriteOrRemoveByTheirStateBeforeTheClick)
{
    openDocument();
    // The check mark before the click decides: unchecked writes the value, checked writes an empty
    // value, which removes it.
    ds()->setToolChecked("miFoCenter", 0);
    dispatch()->dsMain_ToolClick("miFoCenter");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(text-align,center)");
    log->clear();
    ds()->setToolChecked("miFoCenter", 1);
    dispatch()->dsMain_ToolClick("miFoCenter");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(text-align,)");
}

TEST_F(DispatchTable, LivePreviewItemTurnsOffOnlyWhenChecked)
{
    provideAll();
    // A checked item turns live preview off; an unchecked one turns it on.
    ds()->setToolChecked("miPLivePreview", 1);
    dispatch()->dsMain_ToolClick("miPLivePreview");
    ds()->setToolChecked("miPLivePreview", 0);
    dispatch()->dsMain_ToolClick("miPLivePreview");
    EXPECT_EQ(*log, (QStringList{"frame:SetLivePreview(false)", "frame:SetLivePreview(true)"}));
}

TEST_F(DispatchTable, RecentFileEntriesOpenTheirFileAndAnEmptyOneAsksForAFile)
{
    provideAll();
    ListTool *list = ds()->listTool("MRUFileList");
    // Entries are counted from 1; the second is empty, so clicking it asks for a file through
    // OpenStyleSheet.
    list->setEntries({{"/home/u/site/main.css", "/home/u/site/main.css"}, {"", ""}});
    list->clickEntry(1);
    list->clickEntry(2);
    EXPECT_EQ(*log, (QStringList{"frame:Open(/home/u/site/main.css)", "frame:OpenStyleSheet"}));
}

TEST_F(DispatchTable, UndoRefreshesThePreviewEvenWhenTheUndoFails)
{
    RecordingDocument *document = openDocument();
    // The failed Undo leaves no entry of its own, yet PreviewNow still follows it.
    document->failing << "Undo";
    dispatch()->dsMain_ToolClick("miEUndo");
    EXPECT_EQ(*log, (QStringList{"1:PreviewNow"}));
}

TEST_F(DispatchTable, PaletteToolsAreUncheckedWhenTheUserClosesThePalette)
{
    const std::pair<const char *, const char *> palettes[] = {{"dwSelectorsEditor", "miWSelectorsEditor"},
                                                               {"dwPropertiesEditor", "miWPropertiesEditor"},
                                                               {"dwInfo", "miWInfoFloater"},
                                                               {"dwCompatibility", "miWCompatibilityFloater"},
                                                               {"dwBrowserSupport", "miWBrowserSupportFloater"}};
    // Closing each palette as the user would unchecks the tool that shows it.
    for (const auto &[dock, tool] : palettes) {
        ds()->setDockWindowVisible(dock, true);
        ds()->setToolChecked(tool, 1);
        ASSERT_TRUE(ds()->closeDockWindow(dock)) << dock;
        settle();
        EXPECT_EQ(ds()->toolChecked(tool), 0) << tool;
    }
    // The preview palettes have no such tool; closing them changes no check mark.
    ds()->setToolChecked("miPLivePreview", 1);
    ds()->closeDockWindow("dwPreview");
    settle();
    EXPECT_EQ(ds()->toolChecked("miPLivePreview"), 1);
}
