#include "selectors/StatementDialogTable.h"

#include "model/SelectorType.h"
#include "shell/SupportWatcher.h"

namespace {

QStringList tabs(int count)
{
    return allPickerTabs().mid(0, count);
}

// "Simple" to "XHTML Basic", then "Current": the dynamic editor leaves out "Link".
QStringList tabsWithoutLink()
{
    QStringList result = tabs(6);
    result << QStringLiteral("Current");
    return result;
}

} // namespace

const QStringList &allPickerTabs()
{
    static const QStringList tabs{QStringLiteral("Simple"),    QStringLiteral("Table"),
                                  QStringLiteral("Form"),      QStringLiteral("Text"),
                                  QStringLiteral("HTML 4.01"), QStringLiteral("XHTML Basic"),
                                  QStringLiteral("Link"),      QStringLiteral("Current")};
    return tabs;
}

int pickerTabListId(const QString &caption)
{
    const qsizetype index = allPickerTabs().indexOf(caption);
    return index < 0 ? 0 : 1080 + int(index);
}

const std::vector<StatementDialogSpec> &statementDialogSpecs()
{
    using M = SelectorBoxMode;
    namespace T = SelectorType;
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
    for (const StatementDialogSpec &spec : statementDialogSpecs()) {
        if (spec.selectorType == selectorType)
            return &spec;
    }
    return nullptr;
}

const StatementDialogSpec *statementDialogForKind(const QString &kind)
{
    for (const StatementDialogSpec &spec : statementDialogSpecs()) {
        if (kind == QLatin1StringView(spec.kind))
            return &spec;
    }
    return nullptr;
}
