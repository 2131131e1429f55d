/*
 * Builds the fixed tables the statement window reads: the picker tab captions, one row per
 * statement editor dialog, and the new-statement kinds. Each table is a function-local static
 * built on first call and returned by reference, and is never changed afterwards, so the row
 * pointers the lookups return stay valid for the rest of the run. Each lookup scans its table in
 * order and returns the first matching row, or nullptr. isHeadWithoutDialog combines the sheet's
 * selector classification with the dialog table to pick out the heads left to text editing.
 */
#include "selectors/StatementDialogTable.h"

#include "model/SelectorType.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

#include "shell/SupportWatcher.h"

namespace {

// The first `count` captions of allPickerTabs in order: tabs(6) ends at "XHTML Basic", tabs(7)
// adds "Link" and tabs(8) adds "Current".
QStringList tabs(int count)
{
    return allPickerTabs().mid(0, count);
}

// "Simple" to "XHTML Basic", then "Current": the dynamic editor leaves out "Link".
QStringList tabsWithoutLink()
{
    // Taking six captions and then appending "Current" skips "Link" but keeps "Current" last,
    // giving seven captions.
    QStringList result = tabs(6);
    result << QStringLiteral("Current");
    return result;
}

} // namespace

bool isHeadWithoutDialog(const QString &head)
{
    // A head the sheet classifies as None is not reported here. Only a recognised type that has no
    // dialog row, such as an at-rule outside @import and @media, gives true.
    const int type = qnStyleSheet::GetSelectorType(head);
    return type != SelectorType::None && !statementDialogForType(type);
}

const QStringList &allPickerTabs()
{
    // The order matters: tabs() takes leading slices of this list, and pickerTabListId turns
    // positions into list IDs.
    static const QStringList tabs{QStringLiteral("Simple"),    QStringLiteral("Table"),
                                  QStringLiteral("Form"),      QStringLiteral("Text"),
                                  QStringLiteral("HTML 4.01"), QStringLiteral("XHTML Basic"),
                                  QStringLiteral("Link"),      QStringLiteral("Current")};
    return tabs;
}

int pickerTabListId(const QString &caption)
{
    const qsizetype index = allPickerTabs().indexOf(caption);
    // A caption's ID is 1080 plus its position: "Simple" gives 1080, "Link" at 6 gives 1086 and
    // "Current" at 7 gives 1087. An unknown caption has index -1, so it maps to 0.
    return index < 0 ? 0 : 1080 + int(index);
}

const std::vector<StatementDialogSpec> &statementDialogSpecs()
{
    using M = SelectorBoxMode;
    namespace T = SelectorType;
    // Rows are scanned in this order by both lookups. The picker tab lists are built by tabs() and
    // tabsWithoutLink() once, during this first initialisation. The comment row passes kNoFeature
    // because it has no help or support feature.
    static const std::vector<StatementDialogSpec> specs{
        {"qnAtImportRuleEditor", "@import Editor", "@ Import Rule", T::Import, T::Import, {}, M::None},
        {"qnAtMediaRuleEditor", "@media Rule Editor", "@ Media Rule", T::Media, T::Media, {}, M::None},
        {"qnCommentEditor", "Edit Comment", "Comment", T::Comment, kNoFeature, {}, M::None},
        {"qnTypeSelectorEditor", "Edit Type Selector", "Type", T::Type, T::Type, tabs(6), M::Editable},
        {"qnLinkSelectorEditor", "Edit Link Selector", "Link", T::Link, T::Link, {}, M::ReadOnly},
        {"qnClassSelectorEditor", "Class Selector Editor", "Class", T::Class, T::Class, tabs(7), M::Editable},
        {"qnIDSelectorEditor", "ID Selector Editor", "ID", T::ID, T::ID, tabs(7), M::Editable},
        {"qnDescendantSelectorEditor", "Descendent Selector Editor", "Descendant", T::Descendant, T::Descendant,
         tabs(8), M::ReadOnly},
        {"qnGroupSelectorEditor", "Group Selector Editor", "Group", T::Group, T::Group, tabs(8), M::ReadOnly},
        {"qnDynamicSelectorEditor", "Dynamic Selector Editor", "Dynamic", T::Dynamic, T::Dynamic, tabsWithoutLink(),
         M::Editable},
        {"qnLanguageSelectorEditor", "Edit Language Selector", "Language", T::Language, T::Language, tabs(8),
         M::ReadOnly},
        {"qnTypographicalSelectorEditor", "Typographical Selector Editor", "Typographical", T::Typographical,
         T::Typographical, tabs(8), M::Editable},
        {"qnGeneratedContentSelectorEditor", "Generated Content Selector Editor", "Generated Content",
         T::GeneratedContent, T::GeneratedContent, tabs(8), M::Editable},
        {"qnFirstChildSelectorEditor", "First Child Selector Editor", "First Child", T::FirstChild, T::FirstChild,
         tabs(8), M::Editable},
        {"qnChildSelectorEditor", "Child Selector Editor", "Child", T::Child, T::Child, tabs(8), M::ReadOnly},
        {"qnAdjacentSiblingSelectorEditor", "Adjacent Sibling Selector Editor", "Adjacent Sibling",
         T::AdjacentSibling, T::AdjacentSibling, tabs(8), M::ReadOnly},
        {"qnAttributeSelectorEditor", "Attribute Selector Editor", "Attribute", T::Attribute, T::Attribute, tabs(7),
         M::ReadOnly},
    };
    return specs;
}

const StatementDialogSpec *statementDialogForType(int selectorType)
{
    // Returns the first row whose selectorType equals the argument; a type with no row gives
    // nullptr.
    for (const StatementDialogSpec &spec : statementDialogSpecs()) {
        if (spec.selectorType == selectorType)
            return &spec;
    }
    return nullptr;
}

const StatementDialogSpec *statementDialogForKind(const QString &kind)
{
    // The comparison is exact against the row's Latin-1 kind text, case included: "Type" finds the
    // type editor, but "type" finds nothing.
    for (const StatementDialogSpec &spec : statementDialogSpecs()) {
        if (kind == QLatin1StringView(spec.kind))
            return &spec;
    }
    return nullptr;
}

QString NewStatementKind::kindText() const
{
    // A set row carries its own kind text.
    if (setName)
        return QLatin1String(setName);
    // A selector row has no name of its own and borrows its dialog's kind: T::Type gives "Type".
    // If no dialog exists for the type, the result is an empty string.
    const StatementDialogSpec *dialog = statementDialogForType(selectorType);
    return dialog ? QLatin1String(dialog->kind) : QString();
}

const std::vector<NewStatementKind> &newStatementKinds()
{
    namespace T = SelectorType;
    // Selector rows leave setName null and templateEntry 0. The five set rows have type 0 and
    // string-table entries 1075 to 1079. The paletteSlot values run 0–3, then 10–19, then 20–24,
    // and each tens digit marks a separate section of the drop-down.
    static const std::vector<NewStatementKind> kinds{
        {T::Type, nullptr, 0, "miTypeSelector", nullptr, "mitbSNewTypeSelector", "New Type Selector...", 0},
        {T::Link, nullptr, 0, "miLinkSelector", nullptr, "mitbSNewLinkSelector", "New Link Selector...", 1},
        {T::Class, nullptr, 0, "miClassSelector", nullptr, "mitbSNewClassSelector", "New Class Selector...", 2},
        {T::ID, nullptr, 0, "miIDSelector", nullptr, "mitbSNewIDSelector", "New ID Selector...", 3},
        {T::Descendant, nullptr, 0, "miDescendantSelector", "miTDescendantSelector", "mitbSNewDescendantSelector",
         "New Descendant Selector...", 12},
        {T::Group, nullptr, 0, "miGroupSelector", nullptr, "mitbSNewGroupSelector", "New Group Selector...", 10},
        {T::Dynamic, nullptr, 0, "miDynamicSelector", nullptr, "mitbSNewDynamicSelector", "New Dynamic Selector...",
         11},
        {T::Language, nullptr, 0, "miLanguageSelector", nullptr, "mitbSNewLanguageSelector",
         "New Language Selector...", 13},
        {T::Typographical, nullptr, 0, "miTypographicalSelector", nullptr, "mitbSNewTypographicalSelector",
         "New Typographical Selector...", 14},
        {T::GeneratedContent, nullptr, 0, "miGeneratedContentSelector", nullptr, "mitbSNewGeneratedContentSelector",
         "New Generated Content Selector...", 15},
        {T::FirstChild, nullptr, 0, "miFirstChildSelector", nullptr, "mitbSNewFirstChildSelector",
         "New First Child Selector...", 16},
        {T::Child, nullptr, 0, "miChildSelector", nullptr, "mitbSNewChildSelector", "New Child Selector...", 17},
        {T::AdjacentSibling, nullptr, 0, "miAdjacentSiblingSelector", nullptr, "mitbSAdjacentSiblingSelector",
         "New Adjacent Sibling Selector...", 18},
        {T::Attribute, nullptr, 0, "miAttributeSelector", nullptr, "mitbSAttributeSelector",
         "New Attribute Selector...", 19},
        {0, "All Link States", 1075, "miAllLinkStates", nullptr, "mitbSAllLinkSelectors", "All Link Selectors", 20},
        {0, "All Heading Levels", 1076, "miAllHeadingLevels", nullptr, "mitbSAllHeadingSelectors",
         "All Heading Selectors", 21},
        {0, "All Basic Text", 1077, "miAllBasicText", nullptr, "mitbSAllBasicTextSelectors", "All Basic Text Selectors",
         22},
        {0, "All Table", 1078, "miAllTable", nullptr, "mitbSAllTableSelectors", "All Table Selectors", 23},
        {0, "All Form", 1079, "miAllForm", nullptr, "mitbSAllFormSelectors", "All Form Selectors", 24},
    };
    return kinds;
}

const NewStatementKind *newStatementKind(const QString &kind)
{
    for (const NewStatementKind &row : newStatementKinds()) {
        // Rows are matched through kindText(), so a selector row answers to its dialog's kind
        // ("Link" finds the link row) and a set row answers to its own name. The text is rebuilt
        // for every row on each call.
        if (row.kindText() == kind)
            return &row;
    }
    return nullptr;
}
