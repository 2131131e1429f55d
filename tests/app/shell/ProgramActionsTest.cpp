// Every tool of the frame as main() builds it, with a real style sheet open: an enabled tool must change
// something a user can see (the text, the file on disk, a window, a palette, a dialog, a page opened), and a
// disabled tool must say in its tooltip why it is disabled. A tool that is enabled and does nothing is a fault.

#include "ProgramFixture.h"

#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <vector>

#include "platform/DockStudio.h"
#include "properties/CategoryEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameFileCommands.h"

namespace {

using namespace programtest;

// What a user could see of the program, compared before and after a tool runs.
struct Snapshot {
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;
    bool dirty = false;
    QByteArray onDisk;
    QStringList documents;
    QString activeDocument;
    QStringList visibleDocks;
    QStringList visibleBars;
    QStringList checkedTools;
    QString clipboard;
    QString propertiesEditor;
    QStringList recentFiles;
    QStringList comboTexts;
    bool frameVisible = false;
    int pages = 0;
    // The pages the preview palettes were last given (a new temporary page with every preview).
    QString previewPages;
    int questions = 0;
    int messages = 0;
    int dialogs = 0;
    // Programs started: the stand-in browsers the test run puts on PATH log each start.
    int browserStarts = 0;

    bool operator==(const Snapshot &) const = default;
};

class ProgramActions : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        sheet = writeFile(QStringLiteral("actions.css"), kSheet);
        otherSheet = writeFile(QStringLiteral("other.css"), "p { margin: 0 }\n");
        start(sheet);
        // Every dialog a tool opens is counted and closed again, so the next tool starts from the frame.
        m_dialogWatch = new QTimer;
        m_dialogWatch->setInterval(15);
        QObject::connect(m_dialogWatch, &QTimer::timeout, [this] {
            const QList<QWidget *> windows = QApplication::topLevelWidgets();
            for (QWidget *window : windows) {
                auto *dialog = qobject_cast<QDialog *>(window);
                if (dialog && dialog->isVisible()) {
                    ++dialogsSeen;
                    dialog->reject();
                }
            }
        });
        m_dialogWatch->start();
    }
    void TearDown() override
    {
        delete m_dialogWatch;
        ProgramFixture::TearDown();
    }

    Snapshot snapshot() const
    {
        Snapshot shot;
        DockStudio *ds = program->dsMain();
        if (qnStyleSheetWindow *window = active()) {
            shot.text = window->GetText();
            int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
            editorOf(window)->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
            shot.selectionStart = editorOf(window)->positionFromLineIndex(lineFrom, indexFrom);
            shot.selectionEnd = editorOf(window)->positionFromLineIndex(lineTo, indexTo);
            if (lineFrom < 0) {
                int line = 0, index = 0;
                editorOf(window)->getCursorPosition(&line, &index);
                shot.selectionStart = shot.selectionEnd = editorOf(window)->positionFromLineIndex(line, index);
            }
            shot.dirty = window->IsDirty();
            shot.activeDocument = window->Tag();
        }
        shot.onDisk = readFile(sheet);
        for (StyleSheetDocument *document : program->openDocuments())
            shot.documents << document->Tag();
        for (DockWindow *dock : ds->dockWindows())
            if (dock->isVisible())
                shot.visibleDocks << dock->objectName();
        for (int position = 1; position <= ds->commandBarCount(); ++position)
            if (ds->isCommandBarVisible(ds->commandBarName(position)))
                shot.visibleBars << ds->commandBarName(position);
        for (const QString &name : ds->toolNames())
            if (ds->toolChecked(name))
                shot.checkedTools << name;
        shot.clipboard = QApplication::clipboard()->text();
        if (auto *palette = propertiesPalette())
        {
            CategoryEditor *loaded = nullptr;
            shot.propertiesEditor = palette->currentEditorName()->text() + QLatin1Char('|') +
                                    (palette->GetCurrentEditor(loaded) ? loaded->asWidget()->objectName() : QString());
        }
        shot.recentFiles = ds->listTool(QStringLiteral("MRUFileList"))->texts();
        shot.comboTexts << ds->comboText(QStringLiteral("cbBPFontFamily")) << ds->comboText(QStringLiteral("cbBPFontSize"));
        shot.frameVisible = program->isVisible();
        shot.pages = int(pages.size());
        shot.previewPages = GetLastPreviewHTMLFile() + QLatin1Char('|') + GetLastCurrentRulePreviewFile();
        shot.questions = int(questions.asked.size());
        shot.messages = int(messages.size());
        shot.dialogs = dialogsSeen;
        shot.browserStarts = int(readFile(QString::fromLocal8Bit(qgetenv("QUENLITH_TEST_BROWSER_LOG"))).count('\n'));
        return shot;
    }

    qnPropertiesEditor *propertiesPalette() const
    {
        return qobject_cast<qnPropertiesEditor *>(program->FindEditor(QStringLiteral("qnPropertiesEditor")));
    }

    // The state each tool starts from: the sheet open (again, after Close) and active, its second line indented,
    // with "color" selected in its first rule (the indented line for Outdent, the selector for the Properties
    // menu), text on the clipboard, something to undo, every palette and toolbar shown.
    void prepare(const QString &tool)
    {
        if (!program->isVisible()) {
            program->show();
            QApplication::setActiveWindow(program.get());
        }
        FrameFileCommands::of(program.get())->OpenOneStyleSheet(sheet);
        settle(20);
        qnStyleSheetWindow *window = active();
        ASSERT_NE(window, nullptr) << tool.toStdString();
        ASSERT_EQ(window->GetFile(), sheet);
        window->SetText(QString::fromLatin1(kSheet));
        program->ShowPalettes();
        program->ShowAllToolbars();
        QApplication::clipboard()->setText(QStringLiteral("em { }"));
        SourceEditControl *editor = editorOf(window);
        editor->setFocus();
        settle(20);
        // Something to undo; for Redo, something undone.
        editor->setCursorPosition(2, 0);
        QTest::keyClicks(editor, QStringLiteral(" "));
        if (tool == QLatin1String("miERedo"))
            editor->undo();
        // "color" of the first rule selected.
        if (tool == QLatin1String("miEOutdent"))
            editor->setSelection(1, 2, 1, 4);
        else if (tool.startsWith(QLatin1String("miProps")))  // the palette follows a caret on a property
            editor->setSelection(0, 0, 0, 4);
        else
            editor->setSelection(0, 7, 0, 12);
        settle(20);
        // A Properties-menu tool opens its editor: another one is shown before.
        if (tool.startsWith(QLatin1String("miProps"))) {
            program->OpenPropertyEditor(tool == QLatin1String("miPropsTextStyle") ? QStringLiteral("Text Editor")
                                                                                  : QStringLiteral("Text Style Editor"));
        }
        // A palette tool shows its palette: it starts hidden. The hide-all tool starts with them shown.
        static const QHash<QString, QString> paletteOf = {
            {QStringLiteral("miWPropertiesEditor"), QStringLiteral("dwPropertiesEditor")},
            {QStringLiteral("miWSelectorsEditor"), QStringLiteral("dwSelectorsEditor")},
            {QStringLiteral("miWInfoFloater"), QStringLiteral("dwInfo")},
            {QStringLiteral("miWCompatibilityFloater"), QStringLiteral("dwCompatibility")},
            {QStringLiteral("miWBrowserSupportFloater"), QStringLiteral("dwBrowserSupport")},
        };
        if (paletteOf.contains(tool))
            program->dsMain()->setDockWindowVisible(paletteOf.value(tool), false);
        if (tool == QLatin1String("miWShowAllPalettes") || tool.startsWith(QLatin1String("miWUse")))
            program->HidePalettes();
        if (tool == QLatin1String("miWShowAllToolbars"))
            program->HideAllToolbars();
        window->SetIsDirty(tool == QLatin1String("miFSave"));
        // The recent-files entry clicked names another sheet.
        program->dsMain()->listTool(QStringLiteral("MRUFileList"))->setEntries({{otherSheet, otherSheet}});
        settle(20);
    }

    // Clicks the tool as a user does: its menu item or button; a combo box gets a new entry chosen.
    void click(const QString &name)
    {
        DockStudio *ds = program->dsMain();
        if (ds->toolKind(name) == ToolKind::Combo) {
            QComboBox *combo = ds->comboBox(name);
            combo->setCurrentIndex(combo->count() - 1);
            emit combo->textActivated(combo->currentText());
        } else if (ds->toolKind(name) == ToolKind::List) {
            ds->listTool(name)->clickEntry(1);
        } else {
            ds->tool(name)->trigger();
        }
        settle(120);
    }

    static constexpr const char *kSheet = "body { color: red; }\n  h1 { font-size: 2em }\n";
    QString sheet;
    QString otherSheet;
    int dialogsSeen = 0;

private:
    QTimer *m_dialogWatch = nullptr;
};

// The tools by the menu that holds them (the bar's own fields on their own), so each menu is walked in a run of
// its own. Every tool of the dispatcher is in exactly one part (checked below): a new tool must be put in one.
struct ToolPart {
    const char *name;
    std::vector<const char *> tools;
};

const ToolPart kToolParts[] = {
    {"File",
     {"miFNew", "miFNewStyleSheetWizard", "miFNewFromTemplate", "miFOpen", "MRUFileList", "miFClearOpen",
      "miFCloseWindow", "miFSave", "miFSaveAs", "miFSaveAll", "miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite",
      "miFLinkSiteAdvanced", "miFEmbedStyleSheet", "miFEmbedAdvanced", "miFPageSetup", "miFPrint", "miFOptions",
      "miFExit"}},
    {"Edit",
     {"miEUndo", "miERedo", "miECut", "miECopy", "miEPaste", "miEClear", "miESelectAll", "miEFind", "miEFindNext",
      "miEReplace", "miEGotoLine", "miECommentOut", "miEIndent", "miEOutdent", "miEFormatStyleSheet",
      "miEValidate"}},
    {"Statement",
     {"miSNew", "miSNewStatement", "miSNewComment", "miSNewAtImport", "miSNewAtMedia", "miSEdit", "miSDuplicate", "miSRemove"}},
    {"NewSelector",
     {"miTypeSelector", "miLinkSelector", "miClassSelector", "miGroupSelector", "miIDSelector",
      "miDescendantSelector", "miDynamicSelector", "miLanguageSelector", "miTypographicalSelector",
      "miGeneratedContentSelector", "miFirstChildSelector", "miChildSelector", "miAdjacentSiblingSelector",
      "miAttributeSelector", "miAllLinkStates", "miAllBasicText", "miAllHeadingLevels", "miAllTable",
      "miAllForm"}},
    {"Properties",
     {"miPropsTextStyle", "miPropsText", "miPropsBackground", "miPropsBorder", "miPropsMargin", "miPropsPadding",
      "miPropsDisplayType", "miPropsPageLayout", "miPropsUI", "miPropsAdvancedLayout", "miPropsAdvancedText",
      "miPropsPageBreak", "miPropsQuotes", "miPropsContent"}},
    {"Style",
     {"miFoFont", "miFoBold", "miFoItalic", "miFoUnderline", "miFoStrikeThrough", "miFoLeft", "miFoRight",
      "miFoCenter", "miFoJustify", "miColor", "miBackgroundColor"}},
    {"Preview",
     {"miPPreviewNow", "miPCurrentRule", "miPLivePreview", "miPPreviewInIE", "miPPreviewInNS", "miPPreviewInOpera",
      "miPPreviewinMoz", "miPManageDocuments", "miPManageBrowsers"}},
    {"Window",
     {"miWPropertiesEditor", "miWSelectorsEditor", "miWInfoFloater", "miWCompatibilityFloater",
      "miWBrowserSupportFloater", "miWShowAllPalettes", "miWHideAllPalettes", "miWShowAllToolbars",
      "miWHideAllToolbars", "miWUseStandardLayout", "miWUseEditLayout", "miWUseDesignLayout"}},
    {"Wizard", {"miWizBreadCrumb", "miWizLink", "miWizLayout", "miWizNavbar"}},
    {"Help",
     {"miHTutorial", "miHFAQ", "miHTips", "miHAbout",
      "miHManualContents", "miHManualFile", "miHManualEdit", "miHManualStyle", "miHManualStatement",
      "miHManualPreview", "miHManualWindow", "miHManualHandCoding", "miHManualPropertiesEditors",
      "miHManualPalettes", "miHManualWorkSpace", "miHManualOptions", "miHManualIndex", "miHOnlineContact",
      "miHOnlineCourses", "miHOnlineResources", "miHMailingList", "miHNewsgroup", "miHBetaBlog",
      "miHQuenlithBlog", "miHStandardsBlog"}},
    // Help's three menus of outside pages.
    {"HelpLinks",
     {"miHBlogCSSWG", "miHBlogCSSTricks", "miHBlogSmashing", "miHBlogWebKit", "miHBlogMozillaHacks",
      "miHBlogChrome", "miHBlogWebDev", "miHBlogAListApart", "miHBlogMeyerweb", "miHBlogQuirksmode",
      "miHResW3CCSS", "miHResCSS21", "miHResCSSCurrentWork", "miHResMDNCSS", "miHResMDNReference",
      "miHResLearnCSS", "miHResCanIUse", "miHResValidator", "miHResZenGarden", "miHBookDefinitiveGuide",
      "miHBookCSSMastery", "miHBookBulletproof", "miHBookZenOfCSS", "miHBookWebStandards"}},
    {"BarFields", {"cbBPFontFamily", "cbBPFontSize", "cbSNew"}},
};

void PrintTo(const ToolPart &part, std::ostream *out)
{
    *out << part.name;
}

QStringList toolsOf(const ToolPart &part)
{
    QStringList tools;
    for (const char *tool : part.tools)
        tools << QLatin1String(tool);
    return tools;
}

TEST_F(ProgramActions, EveryToolIsInExactlyOnePartOfTheWalk)
{
    QHash<QString, QStringList> partsOf;
    for (const ToolPart &part : kToolParts)
        for (const QString &tool : toolsOf(part))
            partsOf[tool] << QLatin1String(part.name);
    const QStringList names = program->commandDispatch()->actionNames();
    for (const QString &name : names) {
        if (!program->dsMain()->tool(name))
            continue;  // only a loaded layout defines it
        EXPECT_EQ(partsOf.value(name).size(), 1) << name.toStdString() << " is walked in: "
                                                 << partsOf.value(name).join(QStringLiteral(", ")).toStdString();
    }
    // And the table names no tool that is gone.
    for (auto it = partsOf.cbegin(); it != partsOf.cend(); ++it)
        EXPECT_TRUE(names.contains(it.key())) << it.key().toStdString();
}

class ProgramActionsByMenu : public ProgramActions, public ::testing::WithParamInterface<ToolPart>
{
};

TEST_P(ProgramActionsByMenu, EveryEnabledToolActsAndEveryDisabledToolSaysWhy)
{
    DockStudio *ds = program->dsMain();
    CommandDispatch *dispatch = program->commandDispatch();
    const QStringList part = toolsOf(GetParam());

    QStringList inert;
    QStringList silent;
    QStringList disabled;
    QStringList checked;
    // In the dispatcher's order, as a walk of every tool at once would take them.
    QStringList names;
    for (const QString &name : dispatch->actionNames())
        if (part.contains(name))
            names << name;
    for (const QString &name : std::as_const(names)) {
        QAction *action = ds->tool(name);
        if (!action)
            continue;  // only a loaded layout defines it
        // Exit ends the run: it is checked last.
        if (name == QLatin1String("miFExit"))
            continue;
        prepare(name);
        // A slow run (the sanitizers) may still be passing on the sheet's activation to the frame's tools.
        if (ds->toolKind(name) != ToolKind::List && !dispatch->isWaiting(name))
            (void)QTest::qWaitFor([&] { return action->isEnabled(); }, 5000);
        // The recent-files list shows only its entries; its own action is never shown.
        const bool enabled = ds->toolKind(name) == ToolKind::List ? !dispatch->isWaiting(name) : action->isEnabled();
        if (!enabled) {
            disabled << name;
            if (!action->toolTip().contains(QStringLiteral("later version")))
                silent << name + QStringLiteral(": ") + action->toolTip();
            continue;
        }
        checked << name;
        const Snapshot before = snapshot();
        click(name);
        // A started program shows a little later.
        if (snapshot() == before && !QTest::qWaitFor([&] { return !(snapshot() == before); }, 3000))
            inert << name;
    }
    EXPECT_TRUE(inert.isEmpty()) << "enabled tools without effect: " << inert.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(silent.isEmpty()) << "disabled tools that do not say why: "
                                  << silent.join(QStringLiteral("; ")).toStdString();
    // The walk reached the tools a user meets first.
    for (const char *core : {"miFSave", "miFSaveAs", "miFCloseWindow", "miEFind", "miEReplace", "miEGotoLine",
                             "miECut", "miECopy", "miEPaste", "miSNew", "miFoBold", "miFPrint"})
        if (part.contains(QLatin1String(core)))
            EXPECT_TRUE(checked.contains(QLatin1String(core))) << core;

    // The disabled ones are exactly the dispatcher's tools that wait for their operation.
    QStringList waiting;
    for (const QString &name : dispatch->waitingTools())
        if (ds->tool(name) && part.contains(name))
            waiting << name;
    EXPECT_EQ(disabled, waiting);

    if (part.contains(QStringLiteral("miFExit"))) {
        prepare(QStringLiteral("miFExit"));
        click(QStringLiteral("miFExit"));
        EXPECT_FALSE(program->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, ProgramActionsByMenu, ::testing::ValuesIn(kToolParts),
                         [](const ::testing::TestParamInfo<ToolPart> &info) { return std::string(info.param.name); });

} // namespace
