/*
 * Builds the small display panels, each a category editor form over a margin-free two-column grid
 * whose rows carry a property number. The list-style panel also reads the list-style shorthand.
 * beforeLoad forgets any earlier shorthand, and readDeclaration spreads its parts over the three
 * fields. changeWrites then sends a changed part either to its own longhand or into a rewrite of
 * the stored shorthand, keeping its important marker. The table panel's border-spacing editor
 * spans both columns and is refreshed through UpdateEditors.
 */
#include "categoryeditors/DisplayPanels.h"

#include <QGridLayout>

#include "categoryeditors/PairValueEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"
#include "model/PropertyCodes.h"
#include "properties/ListStyleValue.h"
#include "properties/ShorthandParts.h"

DisplayPanelForm::DisplayPanelForm(QWidget *parent) : CategoryEditorForm(parent), m_rows(new QGridLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    // Column 1 holds the editors and takes the spare width.
    m_rows->setColumnStretch(1, 1);
}

ListStylePropertiesEditor::ListStylePropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_type = addKeywordRow(rows(), QStringLiteral("list-style-type"), "ListStyleTypeEditor", 1091);
    m_position = addKeywordRow(rows(), QStringLiteral("list-style-position"), "ListStylePositionEditor", 1092);
    m_image = new URLEditor(this);
    m_image->setObjectName(QStringLiteral("ListStyleImageEditor"));
    addRow(rows(), QStringLiteral("list-style-image"), m_image, 1093);
    m_image->SetFilter(QString::fromLatin1(kImageFileFilter));
}

void ListStylePropertiesEditor::beforeLoad()
{
    // These are reset for each load, so a rule without list-style has its longhands written
    // directly.
    m_shorthandDeclared = false;
    m_shorthandValue.clear();
    m_important = false;
}

bool ListStylePropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name != QLatin1String("list-style"))
        return DisplayPanelForm::readDeclaration(name, value);
    const ListStyleValue read = ReadListStyle(value);
    m_shorthandDeclared = true;
    // The important marker is split off and stored apart, so it can be put back on every rewrite.
    m_shorthandValue = splitImportant(value, &m_important);
    // The shorthand sets every part: a longhand read before it no longer shows.
    const std::pair<ValueEditor *, ListStylePart> fields[] = {
        {m_type, ListStylePart::Type}, {m_position, ListStylePart::Position}, {m_image, ListStylePart::Image}};
    for (const auto &[field, part] : fields) {
        // A wide keyword of the shorthand is shown in all three fields; otherwise each field shows
        // its own part, and a part the shorthand leaves out empties its field.
        const QString shown = read.wideKeyword.isEmpty() ? read.partText(part) : read.wideKeyword;
        if (shown.isEmpty())
            clearInEditor(field);
        else
            showInEditor(field, shown);
    }
    return true;
}

QList<PropertyWrite> ListStylePropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    const QString longhand = PropertyNumberToName(propertyNumber);
    const ListStylePart part = propertyNumber == 1091   ? ListStylePart::Type
                               : propertyNumber == 1092 ? ListStylePart::Position
                                                        : ListStylePart::Image;
    // A longhand the rule declares is written as itself; without a shorthand the longhand is new.
    if (!m_shorthandDeclared || declared().declares(longhand) || propertyNumber < 1091 || propertyNumber > 1093)
        return DisplayPanelForm::changeWrites(value, propertyNumber);
    const ListStyleValue read = ReadListStyle(m_shorthandValue);
    // A shorthand with a part that cannot be placed is not rewritten: the change is refused with a
    // message naming that part, and nothing is written.
    if (!read.undecidedPart.isEmpty()) {
        refuseChange(undecidedPartMessage(QStringLiteral("list-style"), read.undecidedPart));
        return {};
    }
    // The stored shorthand is updated as well, so a second change in the same load builds on the
    // first.
    m_shorthandValue = RewriteListStyle(m_shorthandValue, part, value.trimmed());
    return {{QStringLiteral("list-style"), WithImportant(m_shorthandValue, m_important)}};
}

BlockPropertiesEditor::BlockPropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_whitespace = addKeywordRow(rows(), QStringLiteral("white-space"), "WhitespaceEditor", 1094);
}

TablePropertiesEditor::TablePropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_spacing = new BorderSpacingEditor(this);
    m_spacing->setObjectName(QStringLiteral("BorderSpacingEditor"));
    rows()->addWidget(m_spacing, 0, 0, 1, 2);
    bindValueEditor(m_spacing, 1096);
    m_collapse = addKeywordRow(rows(), QStringLiteral("border-collapse"), "BorderCollapseEditor", 1097);
    m_layout = addKeywordRow(rows(), QStringLiteral("table-layout"), "TableLayoutEditor", 1098);
}

void TablePropertiesEditor::UpdateEditors()
{
    m_spacing->UpdateEditor();
}

TableCaptionEditor::TableCaptionEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_side = addKeywordRow(rows(), QStringLiteral("caption-side"), "CaptionSideEditor", 1099);
}

EmptyCellsEditor::EmptyCellsEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_cells = addKeywordRow(rows(), QStringLiteral("empty-cells"), "EmptyCellsEditor", 1100);
}
