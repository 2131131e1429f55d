/*
 * Builds the wizards' border editors. BorderValuesWizardEditor edits one side with a style list, a
 * width list and a colour swatch; BorderPropertiesWizardCtl puts five of them behind tabs in the
 * order BorderSideIndex uses, and marks a tab with a leading '*' whenever one of its values is set
 * from outside. The tab caption is the only record of that mark: values() reads it back, Clear and
 * setValues rewrite it. changed is connected only to user actions, a list activation or a colour
 * confirmed in the dialog, so setters called by the host raise no signal.
 */
#include "wizards/BorderWizardControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "wizards/ColorDialogComponent.h"
#include "wizards/WizardRules.h"
#include "wizards/WizardSwatch.h"

void SelectComboValue(QComboBox *list, const QString &value)
{
    // A linear scan; the first entry with exactly the same text is selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == value) {
            list->setCurrentIndex(i);
            return;
        }
    }
    // A value the list lacks is appended so a value read from a style sheet can still be shown and
    // read back; entries added this way stay in the list, and Clear only moves the selection.
    list->addItem(value);
    list->setCurrentIndex(list->count() - 1);
}

// ---- one side -------------------------------------------------------------------------------------------------

BorderValuesWizardEditor::BorderValuesWizardEditor(QWidget *parent) : QWidget(parent)
{
    StyleEditor = new QComboBox(this);
    StyleEditor->setObjectName(QStringLiteral("StyleEditor"));
    StyleEditor->addItems(BorderSideStyleItems());
    StyleEditor->setAccessibleName(QStringLiteral("style"));
    WidthEditor = new QComboBox(this);
    WidthEditor->setObjectName(QStringLiteral("WidthEditor"));
    WidthEditor->addItems(BorderSideWidthItems());
    WidthEditor->setAccessibleName(QStringLiteral("width"));
    ColorEditor = new WizardSwatch(QStringLiteral("ColorEditor"), QStringLiteral("color"), this);
    // Both lists size themselves to their longest entry, appended ones included.
    for (QComboBox *list : {StyleEditor, WidthEditor})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *grid = new QGridLayout(this);
    grid->addWidget(StyleEditor, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("style"), this), 0, 1);
    grid->addWidget(WidthEditor, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("width"), this), 1, 1);
    grid->addWidget(ColorEditor, 2, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("color"), this), 2, 1);
    grid->setColumnStretch(2, 1);
    // changed is raised only when the dialog was confirmed; a cancelled dialog leaves the swatch
    // and the signal alone.
    connect(ColorEditor, &QAbstractButton::clicked, this, [this] {
        if (GetColor())
            emit changed();
    });
    for (QComboBox *list : {StyleEditor, WidthEditor})
        connect(list, &QComboBox::activated, this, &BorderValuesWizardEditor::changed);
}

void BorderValuesWizardEditor::Clear()
{
    // Index 0 is the first entry of each item list. m_lastChosenColour is not reset, so the dialog
    // still starts from the last colour confirmed here.
    StyleEditor->setCurrentIndex(0);
    WidthEditor->setCurrentIndex(0);
    ColorEditor->setColour(kButtonFaceColour);
}

QString BorderValuesWizardEditor::GetWidthValue() const { return WidthEditor->currentText(); }
QString BorderValuesWizardEditor::GetStyleValue() const { return StyleEditor->currentText(); }
// The text comes from the same BorderSideValues that values() builds, so both paths format the
// colour alike.
QString BorderValuesWizardEditor::GetColorValue() const { return values().colorValue(); }
void BorderValuesWizardEditor::SetStyleValue(const QString &value) { SelectComboValue(StyleEditor, value); }
void BorderValuesWizardEditor::SetWidthValue(const QString &value) { SelectComboValue(WidthEditor, value); }
void BorderValuesWizardEditor::SetColorValue(int colour) { ColorEditor->setColour(colour); }
int BorderValuesWizardEditor::colour() const { return ColorEditor->colour(); }

bool BorderValuesWizardEditor::GetColor()
{
    ColorDialogComponent dialog;
    dialog.setOwnerWindow(window());
    // The dialog opens on the last colour confirmed in this editor, not on the swatch's current
    // colour, and on the field's initial value before any confirmation.
    dialog.setColorColorref(m_lastChosenColour);
    if (!dialog.Show())
        return false;
    m_lastChosenColour = dialog.ColorColorref();
    ColorEditor->setColour(m_lastChosenColour);
    return true;
}

BorderSideValues BorderValuesWizardEditor::values() const
{
    return {GetStyleValue(), GetWidthValue(), colour()};
}

// ---- five sides -----------------------------------------------------------------------------------------------

BorderPropertiesWizardCtl::BorderPropertiesWizardCtl(QWidget *parent) : QWidget(parent)
{
    BorderTab = new QTabWidget(this);
    BorderTab->setObjectName(QStringLiteral("BorderTab"));
    // These names and the loop index must follow the order of BorderSideNames and BorderSideIndex,
    // since one index serves the editor, its tab and its caption.
    const char *const names[] = {"AllValues", "TopValues", "LeftValues", "BottomValues", "RightValues"};
    for (int i = 0; i < 5; ++i) {
        m_editors[i] = new BorderValuesWizardEditor(BorderTab);
        m_editors[i]->setObjectName(QString::fromLatin1(names[i]));
        BorderTab->addTab(m_editors[i], BorderSideNames().at(i));
        connect(m_editors[i], &BorderValuesWizardEditor::changed, this, &BorderPropertiesWizardCtl::changed);
    }
    BorderTab->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BorderTab);
}

BorderValuesWizardEditor *BorderPropertiesWizardCtl::editor(const QString &side) const
{
    const int i = BorderSideIndex(side);
    // BorderSideIndex answers below zero for an unknown side; the null editor makes the setters do
    // nothing and the getters return "".
    return i < 0 ? nullptr : m_editors[i];
}

void BorderPropertiesWizardCtl::mark(int side)
{
    // The caption is rebuilt from the side's name every time, so marking a side twice still gives
    // a single '*'.
    BorderTab->setTabText(side, QLatin1Char('*') + BorderSideNames().at(side));
}

void BorderPropertiesWizardCtl::Clear()
{
    for (int i = 0; i < 5; ++i) {
        m_editors[i]->Clear();
        // Restoring each caption to the plain name is what removes the marks.
        BorderTab->setTabText(i, BorderSideNames().at(i));
    }
}

void BorderPropertiesWizardCtl::SetColorValue(int colour, const QString &side)
{
    if (BorderValuesWizardEditor *e = editor(side)) {
        e->SetColorValue(colour);
        // The mark follows every successful set, even when the value equals the one already shown.
        mark(BorderSideIndex(side));
    }
}

void BorderPropertiesWizardCtl::SetWidthValue(const QString &value, const QString &side)
{
    if (BorderValuesWizardEditor *e = editor(side)) {
        e->SetWidthValue(value);
        mark(BorderSideIndex(side));
    }
}

void BorderPropertiesWizardCtl::SetStyleValue(const QString &value, const QString &side)
{
    if (BorderValuesWizardEditor *e = editor(side)) {
        e->SetStyleValue(value);
        mark(BorderSideIndex(side));
    }
}

QString BorderPropertiesWizardCtl::GetStyleValue(const QString &side) const
{
    const BorderValuesWizardEditor *e = editor(side);
    return e ? e->GetStyleValue() : QString();
}

QString BorderPropertiesWizardCtl::GetColorValue(const QString &side) const
{
    const BorderValuesWizardEditor *e = editor(side);
    return e ? e->GetColorValue() : QString();
}

QString BorderPropertiesWizardCtl::GetWidthValue(const QString &side) const
{
    const BorderValuesWizardEditor *e = editor(side);
    return e ? e->GetWidthValue() : QString();
}

BorderSet BorderPropertiesWizardCtl::values() const
{
    BorderSet set;
    for (int i = 0; i < 5; ++i) {
        set.sides[i] = m_editors[i]->values();
        // A side counts as marked exactly when its tab caption starts with '*'.
        set.marked[i] = BorderTab->tabText(i).startsWith(QLatin1Char('*'));
    }
    return set;
}

void BorderPropertiesWizardCtl::setValues(const BorderSet &values)
{
    // Clear drops every mark first; the editors are then set directly rather than through this
    // class's setters, so only values.marked decides which tabs get a '*'.
    Clear();
    for (int i = 0; i < 5; ++i) {
        m_editors[i]->SetStyleValue(values.sides[i].style);
        m_editors[i]->SetWidthValue(values.sides[i].width);
        m_editors[i]->SetColorValue(values.sides[i].colour);
        if (values.marked[i])
            mark(i);
    }
}
