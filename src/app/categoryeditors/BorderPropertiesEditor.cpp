#include "categoryeditors/BorderPropertiesEditor.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "categoryeditors/EdgeValuesEditor.h"
#include "properties/BorderValue.h"
#include "properties/BoxShorthand.h"

BorderPropertiesEditor::BorderPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("BordersTab"));
    column->addWidget(m_tabs);
    column->addStretch(1);
    static const char *const names[] = {"BorderAllEditor", "BorderTopEditor", "BorderLeftEditor",
                                        "BorderBottomEditor", "BorderRightEditor"};
    for (int tab = 1; tab <= kBorderTabCount; ++tab) {
        auto *side = new BorderValuesEditor(m_tabs);
        side->setObjectName(QString::fromLatin1(names[tab - 1]));
        side->setFlat(true);
        m_tabs->addTab(side, BorderTabCaption(tab));
        bindValueEditor(side, BorderTabPropertyNumber(tab));
    }
}

BorderValuesEditor *BorderPropertiesEditor::sideEditor(int tab) const
{
    return tab >= 1 && tab <= kBorderTabCount ? qobject_cast<BorderValuesEditor *>(m_tabs->widget(tab - 1))
                                              : nullptr;
}

void BorderPropertiesEditor::SwitchToBorder(int tab)
{
    if (tab >= 1 && tab <= kBorderTabCount)
        m_tabs->setCurrentIndex(tab - 1);
}

void BorderPropertiesEditor::beforeLoad()
{
    // Read back after a write, the tab the user works in stays: hiding it would take the focus, and the keys
    // that follow, from its field.
    if (!reloadingAfterWrite())
        SwitchToBorder(1);
    for (int tab = 1; tab <= kBorderTabCount; ++tab)
        m_tabs->setTabText(tab - 1, BorderTabCaption(tab));
}

bool BorderPropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    const int tab = BorderTabForDeclaration(name);
    if (tab == 0)
        return false;
    if (takeForLoad(sideEditor(tab)))
        sideEditor(tab)->readDeclaration(name, value);
    if (tab == 1)
        readForEverySide(name, value);
    if (!reloadingAfterWrite())
        SwitchToBorder(tab);
    m_tabs->setTabText(tab - 1, QLatin1Char('*') + BorderTabCaption(tab));
    return true;
}

void BorderPropertiesEditor::readForEverySide(const QString &name, const QString &value)
{
    // `border` gives each side the whole value; a longhand gives each side its own of up to four values.
    // The marker goes with each side's value.
    bool important = false;
    const QString bare = splitImportant(value, &important);
    QString sideValues[kBorderTabCount + 1];
    const BoxShorthand shorthand = ReadBoxShorthand(bare);
    if (name == QLatin1String("border") || shorthand.values.size() <= 1) {
        std::fill(std::begin(sideValues), std::end(sideValues), bare);
    } else {
        // A side a var() may give (it may stand for several values) is none of the values written.
        const BoxSides sides = KnownBoxSides(shorthand);
        sideValues[2] = sides.top;
        sideValues[3] = sides.left;
        sideValues[4] = sides.bottom;
        sideValues[5] = sides.right;
    }
    for (int tab = 2; tab <= kBorderTabCount; ++tab) {
        if (takeForLoad(sideEditor(tab)))
            sideEditor(tab)->readAllSidesDeclaration(name, WithImportant(sideValues[tab], important));
    }
}

void BorderPropertiesEditor::EditProperty(int propertyNumber)
{
    const int tab = BorderTabForProperty(propertyNumber);
    if (tab == 0)
        return;
    SwitchToBorder(tab);
    sideEditor(tab)->editPart(propertyNumber);
}

QList<PropertyWrite> BorderPropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    // A side writes into the declaration its changed part came from.
    if (BorderValuesEditor *side = sideEditor(BorderTabForProperty(propertyNumber))) {
        const QList<PropertyWrite> writes = side->changeWrites();
        if (!writes.isEmpty())
            return writes;
    }
    return CategoryEditorForm::changeWrites(value, propertyNumber);
}
