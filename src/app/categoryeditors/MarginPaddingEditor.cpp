#include "categoryeditors/MarginPaddingEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "model/PropertyCodes.h"
#include "properties/BoxShorthand.h"
#include "properties/LengthEditor.h"
#include "shell/Preferences.h"

namespace {
// Offsets from a group's "all" number, in the order the editors are numbered.
constexpr int kTop = 1;
constexpr int kLeft = 2;
constexpr int kBottom = 3;
constexpr int kRight = 4;
} // namespace

MarginPaddingEditor::MarginPaddingEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    addGroup(column, m_margin, true);   // margins may be negative
    addGroup(column, m_padding, false);
    column->addStretch(1);
}

void MarginPaddingEditor::addGroup(QLayout *into, const Group &group, bool showSign)
{
    QGridLayout *grid = addFrame(into, group.name);
    const QString prefix = group.name.left(1).toUpper() + group.name.mid(1);
    const char *labels[] = {"all", "top", "left", "bottom", "right"};
    const char *suffixes[] = {"", "Top", "Left", "Bottom", "Right"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = (prefix + QLatin1String(suffixes[i]) + QLatin1String("Editor")).toLatin1();
        addLengthRow(grid, QString::fromLatin1(labels[i]), name.constData(), group.allNumber + i, showSign);
    }
}

LengthEditor *MarginPaddingEditor::lengthEditor(int propertyNumber) const
{
    return dynamic_cast<LengthEditor *>(valueEditorFor(propertyNumber));
}

MarginPaddingEditor::Group &MarginPaddingEditor::groupOf(int propertyNumber)
{
    return propertyNumber >= m_padding.allNumber ? m_padding : m_margin;
}

void MarginPaddingEditor::beforeLoad()
{
    for (Group *group : {&m_margin, &m_padding}) {
        // A group this editor wrote as its shorthand stays so while it reads its own write back.
        if (reloadingAfterWrite())
            continue;
        group->shorthand = GetUseShorthands();
        group->important = false;
        group->valuesRead = 4;
        group->undecidedPart.clear();
    }
}

bool MarginPaddingEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name != m_margin.name && name != m_padding.name)
        return CategoryEditor::readDeclaration(name, value);
    Group &group = name == m_margin.name ? m_margin : m_padding;
    const BoxShorthand shorthand = ReadBoxShorthand(value);
    group.important = shorthand.important;
    group.valuesRead = int(std::min<qsizetype>(shorthand.values.size(), 4));
    group.undecidedPart = shorthand.values.size() == 1 ? QString() : shorthand.undecidedPart;
    if (shorthand.values.size() == 1) {
        showInEditor(lengthEditor(group.allNumber), shorthand.values.first());
        return true;
    }
    group.shorthand = true;
    if (shorthand.values.isEmpty())
        return true;
    // A side a var() may give shows nothing: only the sides every reading of the var()s gives the same value.
    const BoxSides sides = KnownBoxSides(shorthand);
    showInEditor(lengthEditor(group.allNumber + kTop), sides.top);
    showInEditor(lengthEditor(group.allNumber + kBottom), sides.bottom);
    showInEditor(lengthEditor(group.allNumber + kRight), sides.right);
    showInEditor(lengthEditor(group.allNumber + kLeft), sides.left);
    return true;
}

QList<PropertyWrite> MarginPaddingEditor::changeWrites(const QString &value, int propertyNumber)
{
    const Group &group = groupOf(propertyNumber);
    if (propertyNumber == group.allNumber)
        return {BoxAllChangeWrite(group.name, value, group.important)};
    if (!group.shorthand)
        return CategoryEditorForm::changeWrites(value, propertyNumber);
    // The shorthand's var() may stand for this side or several: the side's longhand after the shorthand takes
    // effect over it, and the shorthand stays as written (never a side copied out of it, nor a var() doubled).
    if (!group.undecidedPart.isEmpty())
        return {{PropertyNumberToName(propertyNumber), WithImportant(value, group.important), true}};
    BoxSides sides;
    sides.top = lengthEditor(group.allNumber + kTop)->GetValue();
    sides.right = lengthEditor(group.allNumber + kRight)->GetValue();
    sides.bottom = lengthEditor(group.allNumber + kBottom)->GetValue();
    sides.left = lengthEditor(group.allNumber + kLeft)->GetValue();
    return BoxSideChangeWrites(group.name, sides, lengthEditor(group.allNumber)->GetValue(), group.important,
                               group.valuesRead);
}
