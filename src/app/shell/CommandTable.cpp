/*
 * Holds the program's fixed command vocabulary in three tables: tools (name, kind, caption, icon,
 * shortcut, tooltip, description, and for drop-downs the menu they open), menus whose items name
 * tools, other menus or '*' markers, and toolbars listing tool names. Each table is built on first
 * request and then served by reference for the rest of the run, so pointers into it stay valid.
 * Lookups go by exact tool name, and commandToolTip derives a tooltip from the caption when a tool
 * has none. Two small lists of CSS text, font families and em sizes, are kept here too.
 */
#include "shell/CommandTable.h"

namespace {

using K = ToolKind;

// Builds an ordinary tool. The arguments run icon, shortcut, tooltip, description, which is not
// the struct's field order, so the rarer trailing ones can be left out. For example, T("miFoFont",
// K::Button, "&Font...", "preferences-desktop-font", nullptr, "Font Family...", ...) gives an icon
// and a tooltip but no shortcut.
CommandTool T(const char *name, ToolKind kind, const char *caption, const char *icon = nullptr,
              const char *shortcut = nullptr, const char *tooltip = nullptr, const char *description = nullptr)
{
    // Reordered into the struct's own field order, with the menu left null. commandToolTip reads a
    // null tooltip as "derive it from the caption".
    return CommandTool{name, kind, caption, tooltip, description, shortcut, icon, nullptr};
}

// Builds a drop-down tool. `menu` names an entry of buildMenus: cbSNew opens mnuFNew, the same
// menu that mnuFile shows as its New submenu.
CommandTool Drop(const char *name, const char *caption, const char *icon, const char *menu,
                 const char *tooltip = nullptr)
{
    // A drop-down gets no shortcut or description. A tooltip given here replaces the caption in
    // commandToolTip, so cbSNew shows "New Style Sheet" rather than "New...".
    return CommandTool{name, K::DropDown, caption, tooltip, nullptr, nullptr, icon, menu};
}

// No name occurs twice in this list, so findCommandTool's first match is the only one. Captions
// mark their access key with a single '&'.
std::vector<CommandTool> buildTools()
{
    // Only four tools sit in no menu: cbSNew, miSNewStatement and the two Basic Properties combos.
    // They appear on bars alone. miSNew and miSNewStatement share a caption: the first is a plain
    // Statement-menu item, the second the Special bar's drop-down.
    return {
        // ---- File ----
        T("miFNew", K::Button, "&New Style Sheet", "document-new", "Ctrl+N"),
        Drop("cbSNew", "&New...", "document-new", "mnuFNew", "New Style Sheet"),
        T("miFNewStyleSheetWizard", K::Button, "New Style Sheet &Wizard", "tools-wizard"),
        T("miFNewFromTemplate", K::Button, "New From &Template...", "document-new-from-template"),
        T("miFOpen", K::Button, "&Open...", "document-open", "Ctrl+O"),
        T("MRUFileList", K::List, "(List of Recently Used Files)"),
        T("miFClearOpen", K::Button, "&Clear Menu", "edit-clear-history"),
        T("miFCloseWindow", K::Button, "&Close", "document-close", "Ctrl+W"),
        T("miFSave", K::Button, "&Save", "document-save", "Ctrl+S"),
        T("miFSaveAs", K::Button, "Save &As...", "document-save-as", "Ctrl+Shift+S"),
        T("miFSaveAll", K::Button, "Sa&ve All", "document-save-all"),
        T("miFLinkPage", K::Button, "&Link Wizard...", "insert-link"),
        T("miFLinkPageAdvanced", K::Button, "Link Pa&ge Advanced..."),
        T("miFLinkSite", K::Button, "L&ink Site..."),
        T("miFLinkSiteAdvanced", K::Button, "Lin&k Site Advanced..."),
        T("miFEmbedStyleSheet", K::Button, "&Embed Wizard..."),
        T("miFEmbedAdvanced", K::Button, "E&mbed Advanced..."),
        T("miFPrint", K::Button, "&Print", "document-print", "Ctrl+P"),
        T("miFPageSetup", K::Button, "Page Set&up...", "document-page-setup"),
        T("miFOptions", K::Button, "Edit Op&tions...", "preferences-system"),
        T("miFExit", K::Button, "E&xit", "application-exit", "Ctrl+Q"),

        // ---- Edit ----
        T("miEUndo", K::Button, "&Undo", "edit-undo", "Ctrl+Z"),
        T("miERedo", K::Button, "&Redo", "edit-redo", "Ctrl+Y"),
        T("miECut", K::Button, "Cu&t", "edit-cut", "Ctrl+X"),
        T("miECopy", K::Button, "&Copy", "edit-copy", "Ctrl+C"),
        T("miEPaste", K::Button, "&Paste", "edit-paste", "Ctrl+V"),
        T("miEClear", K::Button, "Cl&ear", "edit-delete"),
        T("miESelectAll", K::Button, "Select &All", "edit-select-all", "Ctrl+A"),
        T("miECommentOut", K::Button, "Co&mment Out", "code-comment"),
        T("miEFind", K::Button, "&Find...", "edit-find", "Ctrl+F"),
        T("miEFindNext", K::Button, "Find &Next", "go-down-search", "F3"),
        T("miEReplace", K::Button, "Rep&lace...", "edit-find-replace", "Ctrl+H"),
        T("miEGotoLine", K::Button, "&Go To Line...", "go-jump", "Ctrl+G"),
        T("miEIndent", K::Button, "&Indent", "format-indent-more"),
        T("miEOutdent", K::Button, "&Outdent", "format-indent-less"),
        T("miEFormatStyleSheet", K::Button, "Format &Style Sheet", "code-format"),
        T("miEValidate", K::Button, "&Validate Style Sheet", "dialog-ok-apply"),

        // ---- Statement ----
        T("miSNew", K::Button, "New State&ment...", "list-add"),
        Drop("miSNewStatement", "New State&ment...", "list-add", "mnuSNewSelector", "New Statement"),
        T("miSEdit", K::Button, "&Edit Selector...", "document-edit"),
        T("miSDuplicate", K::Button, "&Duplicate Statement", "edit-duplicate"),
        T("miSRemove", K::Button, "&Remove Statement", "list-remove"),
        T("miSNewComment", K::Button, "New &Comment...", "code-comment"),
        T("miSNewAtImport", K::Button, "New @&import Rule...", "at-import"),
        T("miSNewAtMedia", K::Button, "New @medi&a Rule...", "at-media"),
        T("miTypeSelector", K::Button, "New &Type Selector..."),
        T("miLinkSelector", K::Button, "New &Link Selector..."),
        T("miClassSelector", K::Button, "New &Class Selector..."),
        T("miGroupSelector", K::Button, "New &Group Selector..."),
        T("miIDSelector", K::Button, "New &ID Selector..."),
        T("miDescendantSelector", K::Button, "New &Descendant Selector..."),
        T("miDynamicSelector", K::Button, "New D&ynamic Selector..."),
        T("miLanguageSelector", K::Button, "New L&anguage Selector..."),
        T("miTypographicalSelector", K::Button, "New Ty&pographical Selector..."),
        T("miGeneratedContentSelector", K::Button, "New Generated C&ontent Selector..."),
        T("miFirstChildSelector", K::Button, "New &First Child Selector..."),
        T("miChildSelector", K::Button, "New C&hild Selector..."),
        T("miAdjacentSiblingSelector", K::Button, "New Ad&jacent Sibling Selector..."),
        T("miAttributeSelector", K::Button, "New Att&ribute Selector..."),
        T("miAllLinkStates", K::Button, "Add All &Link States"),
        T("miAllBasicText", K::Button, "Add All &Basic Text"),
        T("miAllHeadingLevels", K::Button, "Add All &Heading Levels"),
        T("miAllTable", K::Button, "Add All &Table Elements"),
        T("miAllForm", K::Button, "Add All &Form Elements"),

        // ---- Properties: the editor name passed is the caption ----
        T("miPropsTextStyle", K::Button, "Text St&yle Editor"),
        T("miPropsText", K::Button, "&Text Editor"),
        T("miPropsBackground", K::Button, "&Background Editor"),
        T("miPropsBorder", K::Button, "B&order Editor"),
        T("miPropsMargin", K::Button, "&Margin Editor"),
        T("miPropsPadding", K::Button, "&Padding Editor"),
        T("miPropsDisplayType", K::Button, "&Display Type Editor"),
        T("miPropsPageLayout", K::Button, "Page &Layout Editor"),
        T("miPropsUI", K::Button, "&User Interface Editor"),
        T("miPropsAdvancedLayout", K::Button, "&Advanced Layout Editor"),
        T("miPropsAdvancedText", K::Button, "Advanced Te&xt Editor"),
        T("miPropsPageBreak", K::Button, "Page Brea&k Editor"),
        T("miPropsQuotes", K::Button, "&Quotes Editor"),
        T("miPropsContent", K::Button, "&Content Editor"),

        // ---- Style and the "Basic Properties" bar ----
        T("miFoFont", K::Button, "&Font...", "preferences-desktop-font", nullptr, "Font Family...",
          "Selects the font settings for the current selection"),
        T("cbBPFontFamily", K::Combo, "Font Family", nullptr, nullptr, "Font Family"),
        T("cbBPFontSize", K::Combo, "Font Size", nullptr, nullptr, "Font Size", "Font Size"),
        T("miFoBold", K::Check, "&Bold", "format-text-bold", "Ctrl+B"),
        T("miFoItalic", K::Check, "&Italic", "format-text-italic", "Ctrl+I"),
        T("miFoUnderline", K::Check, "&Underline", "format-text-underline", "Ctrl+U"),
        T("miFoStrikeThrough", K::Check, "&Strike Through", "format-text-strikethrough"),
        T("miFoLeft", K::Check, "&Left", "format-justify-left"),
        T("miFoCenter", K::Check, "C&enter", "format-justify-center"),
        T("miFoRight", K::Check, "&Right", "format-justify-right"),
        T("miFoJustify", K::Check, "&Justify", "format-justify-fill"),
        T("miColor", K::Colour, "Text &Color...", "format-text-color", nullptr, "Text Color...", "Edit Text Color"),
        T("miBackgroundColor", K::Colour, "Back&ground Color...", "format-fill-color", nullptr,
          "Background Color...", "Edit Background Color"),

        // ---- Preview ----
        T("miPPreviewNow", K::Button, "Preview in &Quenlith", "document-print-preview", "F5"),
        T("miPCurrentRule", K::Button, "Preview &Current Rule", "preview-rule"),
        T("miPLivePreview", K::Check, "&Live Preview", "live-preview"),
        T("miPManageDocuments", K::Button, "Manage Preview Doc&uments..."),
        T("miPManageBrowsers", K::Button, "Manage Preview &Browsers..."),
        // The fixed browser of this slot is the desktop's default browser here.
        T("miPPreviewInIE", K::Button, "Preview in &Default Browser", "internet-web-browser"),
        T("miPPreviewInNS", K::Button, "Preview in &Netscape"),
        T("miPPreviewInOpera", K::Button, "Preview in &Opera"),
        T("miPPreviewinMoz", K::Button, "Preview in &Mozilla"),

        // ---- Window ----
        T("miWPropertiesEditor", K::Check, "Show &Properties Editor", "palette-properties"),
        T("miWSelectorsEditor", K::Check, "&Show Statements List", "palette-statements"),
        T("miWInfoFloater", K::Check, "Show CSS &Info", "help-about"),
        T("miWCompatibilityFloater", K::Check, "Show &Compatibility Info", "palette-compatibility"),
        T("miWBrowserSupportFloater", K::Check, "Show Support &Watcher", "palette-support"),
        T("miWShowAllPalettes", K::Button, "Show &All Palettes", "palettes-show"),
        T("miWHideAllPalettes", K::Button, "&Hide All Palettes", "palettes-hide"),
        T("miWShowAllToolbars", K::Button, "Show All &Toolbars"),
        T("miWHideAllToolbars", K::Button, "Hide All Tool&bars"),
        T("miWUseEditLayout", K::Button, "&Code Editing Layout"),
        T("miWUseDesignLayout", K::Button, "&Designer Layout"),
        T("miWUseStandardLayout", K::Button, "&Standard Layout"),

        // ---- Wizard ----
        T("miWizBreadCrumb", K::Button, "&Bread Crumb Wizard..."),
        T("miWizLink", K::Button, "&Link Styles Wizard..."),
        T("miWizLayout", K::Button, "&Page Layout Wizard..."),
        T("miWizNavbar", K::Button, "&Navbar Wizard..."),

        // ---- Help ----
        T("miHManualContents", K::Button, "&Contents", "help-contents", "F1"),
        T("miHManualFile", K::Button, "The &File Menu"),
        T("miHManualEdit", K::Button, "The &Edit Menu"),
        T("miHManualStyle", K::Button, "The &Style Menu"),
        T("miHManualStatement", K::Button, "The S&tatement Menu"),
        T("miHManualPreview", K::Button, "The &Preview Menu"),
        T("miHManualWindow", K::Button, "The &Window Menu"),
        T("miHManualHandCoding", K::Button, "&Hand Coding"),
        T("miHManualPropertiesEditors", K::Button, "P&roperties Editors"),
        T("miHManualPalettes", K::Button, "The P&alettes"),
        T("miHManualWorkSpace", K::Button, "The Wor&kspace"),
        T("miHManualOptions", K::Button, "&Options"),
        T("miHManualIndex", K::Button, "&Index"),
        T("miHTutorial", K::Button, "Quenlith &Tutorial"),
        T("miHAbout", K::Button, "&About Quenlith", "help-about"),
        T("miHFAQ", K::Button, "Read &FAQs"),
        T("miHTips", K::Button, "T&ips and Tricks"),
        T("miHOnlineContact", K::Button, "&Contact Ostravel", nullptr, nullptr, nullptr,
          "How to ask the makers of Quenlith a question or report a problem"),
        T("miHOnlineCourses", K::Button, "&Web Development Courses", nullptr, nullptr, nullptr,
          "Where to learn web design and CSS"),
        T("miHOnlineResources", K::Button, "CSS &Resources", nullptr, nullptr, nullptr,
          "Standards, references and tools for CSS"),
        T("miHBetaBlog", K::Button, "&Beta", nullptr, nullptr, nullptr, "News of the tools still being built"),
        T("miHQuenlithBlog", K::Button, "&Quenlith", nullptr, nullptr, nullptr, "News about Quenlith itself"),
        T("miHStandardsBlog", K::Button, "&Standards", nullptr, nullptr, nullptr,
          "Notes on the web standards Quenlith follows"),
        T("miHMailingList", K::Button, "Join CSS &Mailing List", nullptr, nullptr, nullptr,
          "The W3C's public CSS mailing list, on the web"),
        T("miHNewsgroup", K::Button, "CSS &Newsgroup", nullptr, nullptr, nullptr,
          "The CSS newsgroup, on the web"),
    };
}

// Each menu is {name, caption, flag, items}. The flag is set on exactly the nine menus that no
// other menu lists as an item (mnuFile through mnuHelp) and clear on each menu nested inside
// another, such as mnuFNew inside mnuFile.
std::vector<CommandMenu> buildMenus()
{
    // Some menu names look like tool names (miWUseLayout, miHCSSBlogs), but they are menus here,
    // and findCommandTool returns null for them just as for every mnu name. mnuSNewSelector serves
    // twice: as a Statement submenu and as the menu of the miSNewStatement drop-down.
    return {
        {"mnuFile", "&File", true,
         {"mnuFNew", "pOpenStyleSheet", "miFCloseWindow", "-", "miFSave", "miFSaveAs", "miFSaveAll", "-",
          "miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced", "-", "miFEmbedStyleSheet",
          "miFEmbedAdvanced", "-", "miFPageSetup", "miFPrint", "-", "miFOptions", "-", "miFExit"}},
        {"mnuFNew", "&New...", false, {"miFNew", "miFNewStyleSheetWizard", "miFNewFromTemplate"}},
        {"pOpenStyleSheet", "&Open Style Sheet...", false, {"miFOpen", "-", "MRUFileList", "-", "miFClearOpen"}},
        {"mnuEdit", "&Edit", true,
         {"miEUndo", "miERedo", "-", "miECut", "miECopy", "miEPaste", "miEClear", "-", "miESelectAll", "-",
          "miEFind", "miEFindNext", "miEReplace", "miEGotoLine", "-", "miECommentOut", "miEIndent", "miEOutdent",
          "-", "miEFormatStyleSheet", "miEValidate"}},
        {"mnuStatement", "S&tatement", true,
         {"miSNew", "mnuSNewSelector", "mnuSAddGroup", "-", "miSNewComment", "miSNewAtImport", "miSNewAtMedia", "-",
          "miSEdit", "miSDuplicate", "miSRemove"}},
        {"mnuSNewSelector", "New &Selector", false,
         {"miTypeSelector", "miLinkSelector", "miClassSelector", "miGroupSelector", "miIDSelector",
          "miDescendantSelector", "miDynamicSelector", "miLanguageSelector", "miTypographicalSelector",
          "miGeneratedContentSelector", "miFirstChildSelector", "miChildSelector", "miAdjacentSiblingSelector",
          "miAttributeSelector"}},
        {"mnuSAddGroup", "Add &Group", false,
         {"miAllLinkStates", "miAllBasicText", "miAllHeadingLevels", "miAllTable", "miAllForm"}},
        {"mnuProps", "P&roperties", true,
         {"miPropsTextStyle", "miPropsText", "miPropsBackground", "miPropsBorder", "miPropsMargin", "miPropsPadding",
          "miPropsDisplayType", "miPropsPageLayout", "miPropsUI", "miPropsAdvancedLayout", "miPropsAdvancedText",
          "miPropsPageBreak", "miPropsQuotes", "miPropsContent"}},
        {"mnuFormat", "&Style", true,
         {"miFoFont", "-", "miFoBold", "miFoItalic", "miFoUnderline", "miFoStrikeThrough", "-", "miFoLeft", "miFoRight", "miFoCenter",
          "miFoJustify", "-", "miColor", "miBackgroundColor"}},
        {"mnuPreview", "&Preview", true,
         {"miPPreviewNow", "miPCurrentRule", "miPLivePreview", "-", "miPPreviewInIE", "miPPreviewInNS",
          "miPPreviewInOpera", "miPPreviewinMoz", "-", "miPManageDocuments", "miPManageBrowsers"}},
        {"mnuWindow", "&Window", true,
         {"miWPropertiesEditor", "miWSelectorsEditor", "miWInfoFloater", "miWCompatibilityFloater",
          "miWBrowserSupportFloater", "-", "miWShowAllPalettes", "miWHideAllPalettes", "-", "miWShowAllToolbars",
          "miWHideAllToolbars", "-", "miWUseLayout", "-", "*windows"}},
        {"miWUseLayout", "&Use Layout", false, {"miWUseStandardLayout", "miWUseEditLayout", "miWUseDesignLayout"}},
        {"mnuWizards", "Wi&zard", true, {"miWizBreadCrumb", "miWizLink", "miWizLayout", "miWizNavbar"}},
        {"mnuHelp", "&Help", true,
         {"mnuHManual", "miHTutorial", "-", "miHFAQ", "miHTips", "-", "mnuHOnline", "mnuHBlogs", "-", "miHCSSBlogs",
          "miHCSSResources", "miHCSSBooks", "-", "miHAbout"}},
        {"mnuHManual", "Quenlith &Manual", false,
         {"miHManualContents", "-", "miHManualFile", "miHManualEdit", "miHManualStyle", "miHManualStatement",
          "miHManualPreview", "miHManualWindow", "-", "miHManualHandCoding", "miHManualPropertiesEditors",
          "miHManualPalettes", "miHManualWorkSpace", "miHManualOptions", "-", "miHManualIndex"}},
        {"mnuHOnline", "Ostravel &Online", false,
         {"miHOnlineContact", "miHOnlineCourses", "miHOnlineResources", "-", "miHMailingList", "miHNewsgroup"}},
        {"mnuHBlogs", "Ostravel &Blogs", false, {"miHBetaBlog", "miHQuenlithBlog", "miHStandardsBlog"}},
        // The outside pages of these three come from the program's table of web links, one item per link.
        {"miHCSSBlogs", "CSS B&logs", false, {"*links:CSS Blogs"}},
        {"miHCSSResources", "CSS &Resources", false, {"*links:CSS Resources"}},
        {"miHCSSBooks", "CSS Boo&ks", false, {"*links:CSS Books"}},
    };
}

// Each bar is {name, caption, items}, and the two strings are equal in every bar here. Counted
// from one with separators skipped, miColor is the 11th tool of Basic Properties and
// miBackgroundColor the 12th.
std::vector<CommandBar> buildBars()
{
    // Bars list tool names and "-" only, never a menu name. A menu reaches a bar only through a
    // drop-down tool such as cbSNew or miSNewStatement.
    return {
        {"Standard", "Standard",
         {"cbSNew", "miFOpen", "miFSave", "miFSaveAll", "-", "miFPrint", "-", "miECut", "miECopy", "miEPaste", "-",
          "miEUndo", "miERedo", "-", "miEFind", "-", "miPPreviewNow"}},
        // The colour commands find their two tools by position on this bar (11 and 12); keep the order.
        {"Basic Properties", "Basic Properties",
         {"miFoLeft", "miFoRight", "miFoCenter", "miFoJustify", "-", "miFoBold", "miFoItalic", "miFoUnderline", "-",
          "cbBPFontFamily", "miFoFont", "cbBPFontSize", "-", "miColor", "miBackgroundColor"}},
        {"Text Editing", "Text Editing",
         {"miECommentOut", "miEIndent", "miEOutdent", "-", "miEFormatStyleSheet", "miEGotoLine", "miEValidate"}},
        {"Special", "Special",
         {"miSNewStatement", "miSEdit", "miSDuplicate", "miSRemove", "-", "miSNewComment", "miSNewAtImport",
          "miSNewAtMedia", "-", "miPCurrentRule", "miPLivePreview"}},
        {"Palettes", "Palettes",
         {"miWPropertiesEditor", "miWSelectorsEditor", "miWInfoFloater", "miWCompatibilityFloater",
          "miWBrowserSupportFloater", "-", "miWShowAllPalettes", "miWHideAllPalettes"}},
    };
}

} // namespace

// Gives the one shared tool table. Callers may keep the reference, or pointers into it, for the
// whole run.
const std::vector<CommandTool> &commandTools()
{
    // A function-local static: built on the first call, with C++11 guaranteeing a single
    // initialisation even if threads race, and never rebuilt.
    static const std::vector<CommandTool> tools = buildTools();
    return tools;
}

// Menus refer to tools by name only, so renaming a tool means renaming it in every menu and bar
// that lists it.
const std::vector<CommandMenu> &commandMenus()
{
    // Built once, like the tool table. The two tables are built independently of each other.
    static const std::vector<CommandMenu> menus = buildMenus();
    return menus;
}

// Bars and menus share tools: miFSave, for example, sits both in mnuFile and on the Standard bar.
const std::vector<CommandBar> &commandBars()
{
    static const std::vector<CommandBar> bars = buildBars();
    return bars;
}

// A linear scan of the whole tool table with exact, case-sensitive comparison. It returns the
// address of the static entry, which stays valid for the run.
const CommandTool *findCommandTool(const QString &name)
{
    for (const CommandTool &tool : commandTools()) {
        // QLatin1String wraps the table's char pointer for comparison without building a QString
        // first. Every table name is plain ASCII.
        if (name == QLatin1String(tool.name))
            return &tool;
    }
    // Reached for menu names, "-", "*" markers and any name missing from the tool table.
    return nullptr;
}

// The text to show on hover: the tool's own tooltip, or else its caption without access-key
// markers.
QString commandToolTip(const CommandTool &tool)
{
    // An explicit tooltip wins even where it differs from the caption: miFoFont shows "Font
    // Family..." rather than "Font...".
    if (tool.tooltip)
        return QString::fromUtf8(tool.tooltip);
    // From the caption, "Save &As..." becomes "Save As..." and "Preview in &Default Browser"
    // becomes "Preview in Default Browser".
    QString text = QString::fromUtf8(tool.caption);
    // "&&" is a literal ampersand; a single "&" only marks the access key.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    // Runs after each "&&" pair has been parked as U+0001, so only single markers are removed.
    // Without that parking, "A&&B" would lose both ampersands and read "AB".
    text.remove(QLatin1Char('&'));
    // Turns each parked pair back into one '&', so "A&&B" ends as "A&B".
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// Three CSS font-family values, each ending in a generic family. Multi-word names carry their CSS
// quotation marks inside the string. A fresh list is returned on every call.
QStringList presetFontFamilies()
{
    // Serif, sans-serif and monospace stacks, in that order.
    return {QStringLiteral("Times, \"Times New Roman\", serif"),
            QStringLiteral("Verdana, Helvetica, Arial, sans-serif"),
            QStringLiteral("Courier, \"Courier New\", monospace")};
}

// Eleven em sizes in ascending order: .6em to 1.5em in steps of .1em, then 2em. Leading zeros are
// left out, as CSS allows.
QStringList presetFontSizes()
{
    // The values are plain CSS length text, kept as written, with no parsing here.
    return {QStringLiteral(".6em"), QStringLiteral(".7em"), QStringLiteral(".8em"), QStringLiteral(".9em"),
            QStringLiteral("1em"),  QStringLiteral("1.1em"), QStringLiteral("1.2em"), QStringLiteral("1.3em"),
            QStringLiteral("1.4em"), QStringLiteral("1.5em"), QStringLiteral("2em")};
}
