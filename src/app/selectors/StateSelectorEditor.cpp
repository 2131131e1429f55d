#include "selectors/StateSelectorEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/SelectorType.h"
#include "selectors/IdentifierNames.h"
#include "selectors/IdentifierValidator.h"
#include "shell/StringTable.h"

// ------------------------------------------------------------------------------------------------ fields

StateSelectorFields::StateSelectorFields(QWidget *owner, bool isLink, std::function<void()> changed)
    : linkType(new QComboBox(owner)),
      linkState(new QComboBox(owner)),
      attributeLabel(new QLabel(LoadResText(1200), owner)),
      attributeValue(new QLineEdit(owner)),
      m_layout(new QVBoxLayout),
      m_changed(std::move(changed))
{
    linkType->setObjectName(QStringLiteral("LinkType"));
    linkType->addItems({QStringLiteral("simple"), QStringLiteral("class"), QStringLiteral("id")});
    linkState->setObjectName(QStringLiteral("LinkState"));
    linkState->addItems(isLink ? QStringList{QStringLiteral(":link"), QStringLiteral(":visited"),
                                             QStringLiteral(":hover"), QStringLiteral(":active")}
                               : QStringList{QStringLiteral(":hover"), QStringLiteral(":active"),
                                             QStringLiteral(":focus")});
    attributeLabel->setObjectName(QStringLiteral("AttributeValueLabel"));
    attributeValue->setObjectName(QStringLiteral("AttributeValue"));
    attributeValue->setValidator(new CssNameValidator(attributeValue));
    m_listedStates = linkState->count();

    auto *typeLabel = new QLabel(isLink ? QStringLiteral("What type of link selector?")
                                        : QStringLiteral("What type of element selector?"),
                                 owner);
    typeLabel->setObjectName(QStringLiteral("Label6"));
    auto *stateLabel = new QLabel(isLink ? QStringLiteral("Which link state do you want this rule to apply to?")
                                         : QStringLiteral("Select these elements when they are in which state?"),
                                  owner);
    stateLabel->setObjectName(QStringLiteral("Label1"));
    stateLabel->setWordWrap(true);
    m_layout->addWidget(typeLabel);
    m_layout->addWidget(linkType);
    m_layout->addWidget(attributeLabel);
    m_layout->addWidget(attributeValue);
    m_layout->addWidget(stateLabel);
    m_layout->addWidget(linkState);
    m_layout->addStretch(1);
    // Room for the ID caption, which is the longer one, so the form does not jump.
    attributeLabel->setMinimumWidth(attributeLabel->fontMetrics().horizontalAdvance(LoadResText(1201)));

    auto report = [this] {
        if (!m_preloading)
            m_changed();
    };
    QObject::connect(linkType, &QComboBox::currentIndexChanged, owner, report);
    QObject::connect(linkState, &QComboBox::currentIndexChanged, owner, report);
    QObject::connect(attributeValue, &QLineEdit::textChanged, owner, report);
    linkType->setFocus();
}

void StateSelectorFields::preload(const StateSelectorParts &parts)
{
    m_preloading = true;
    if (!parts.state.isEmpty()) {
        // ":HOVER" is the listed ":hover"; a state the list does not hold keeps its spelling.
        int stateIndex = linkState->findText(parts.state, Qt::MatchFixedString);
        if (stateIndex < 0 || stateIndex >= m_listedStates) {
            // A state the list does not name (":focus-visible") is kept as an item of its own; there is one
            // such item at most, holding the state read last.
            if (linkState->count() > m_listedStates)
                linkState->setItemText(m_listedStates, parts.state);
            else
                linkState->addItem(parts.state);
            stateIndex = m_listedStates;
        }
        linkState->setCurrentIndex(stateIndex);
        if (stateIndex < m_listedStates) {
            while (linkState->count() > m_listedStates)
                linkState->removeItem(m_listedStates);
        }
    }
    m_rest = parts.rest;
    linkType->setCurrentIndex(int(parts.qualifier));
    if (parts.qualifier != StateQualifier::Simple) {
        attributeValue->setText(parts.name);
        m_preloadedName = parts.name;
    }
    m_preloading = false;
    updateControls();
}

QString StateSelectorFields::build(const QString &element) const
{
    const auto qualifier = StateQualifier(linkType->currentIndex());
    // A name read from the sheet is written back as it stood; a typed one is written escaped where CSS needs it.
    const QString typed = attributeValue->text();
    const QString name = typed == m_preloadedName ? typed : cssNameFromField(typed);
    if (element.isEmpty() && m_rest.isEmpty() && (qualifier == StateQualifier::Simple || name.isEmpty()))
        return QString();
    const QString state = linkState->currentText();
    return joinStateSelector(element, qualifier, name, state, restBeforeState(m_rest, state));
}

void StateSelectorFields::updateControls()
{
    const bool qualified = linkType->currentIndex() > 0;
    attributeLabel->setVisible(qualified);
    attributeValue->setEnabled(qualified);
    if (linkType->currentIndex() == int(StateQualifier::Class))
        attributeLabel->setText(LoadResText(1200));
    else if (linkType->currentIndex() == int(StateQualifier::ID))
        attributeLabel->setText(LoadResText(1201));
}

bool StateSelectorFields::nameUsable() const
{
    if (linkType->currentIndex() == int(StateQualifier::Simple))
        return true;
    const QString name = attributeValue->text();
    // A name read from the sheet is written back as it stood; one the user typed must be a name.
    return name.isEmpty() || name == m_preloadedName || isWritableCssName(name);
}

// -------------------------------------------------------------------------------------------------- link

LinkSelectorEditor::LinkSelectorEditor(QWidget *parent)
    : StatementEditorDialogBase(*statementDialogForType(SelectorType::Link), parent),
      m_fields(this, true, [this] { UpdateSelectorValue(); })
{
    auto *body = new QHBoxLayout;
    body->addLayout(m_fields.layout());
    setBody(body);
    // No picker in this dialog: the fields need their own room.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
}

void LinkSelectorEditor::load()
{
    StatementEditorDialogBase::load();
    // The box starts as "a:link".
    UpdateSelectorValue();
}

QString LinkSelectorEditor::head() const
{
    return selectorValue()->text();
}

void LinkSelectorEditor::UpdateSelectorValue()
{
    selectorValue()->setText(m_fields.build(m_element));
    UpdateControls();
}

void LinkSelectorEditor::UpdateControls()
{
    m_fields.updateControls();
    allowOK(!selectorValue()->text().isEmpty() && m_fields.nameUsable());
}

void LinkSelectorEditor::preload(const QString &text)
{
    const auto parts = splitStateSelector(text);
    if (!parts) {
        selectorValue()->setText(text);
        UpdateControls();
        return;
    }
    // The element stays as written ("area", or none before a class): the dialog has no picker to change it.
    m_element = parts->element;
    m_fields.preload(*parts);
    // The box keeps the head as given ("A:LINK") until a control changes.
    selectorValue()->setText(text);
    UpdateControls();
}

// ----------------------------------------------------------------------------------------------- dynamic

DynamicSelectorEditor::DynamicSelectorEditor(QWidget *parent)
    : PickerDialogBase(*statementDialogForType(SelectorType::Dynamic), parent),
      m_fields(this, false, [this] { UpdateSelectorValue(); })
{
    setBodyBesidePicker(m_fields.layout());
    // The box may be typed in too: the fields follow what it holds, so that a later change of a field keeps
    // what was typed, and what it holds decides OK.
    connect(selectorValue(), &QLineEdit::textEdited, this, [this] { readTypedSelector(); });
}

void DynamicSelectorEditor::readTypedSelector()
{
    // The box keeps the text as typed; only the fields and the element change.
    const StateSelectorParts parts = readStateSelector(selectorValue()->text());
    m_element = parts.element;
    m_fields.preload(parts);
    UpdateControls();
}

QString DynamicSelectorEditor::head() const
{
    return selectorValue()->text();
}

void DynamicSelectorEditor::UpdateSelectorValue()
{
    selectorValue()->setText(m_fields.build(m_element));
    UpdateControls();
}

void DynamicSelectorEditor::UpdateControls()
{
    m_fields.updateControls();
    allowOK(!selectorValue()->text().isEmpty() && m_fields.nameUsable());
}

void DynamicSelectorEditor::preload(const QString &text)
{
    const auto parts = splitStateSelector(text);
    if (!parts) {
        selectorValue()->setText(text);
        UpdateControls();
        return;
    }
    // The element stays as written, also when the picker does not list it, until the user picks another; the
    // box keeps the head as given until a control changes.
    m_element = parts->element;
    m_fields.preload(*parts);
    selectorValue()->setText(text);
    UpdateControls();
    m_markingPreload = true;
    markLeadingElement(parts->element);
    m_markingPreload = false;
}

void DynamicSelectorEditor::elementPicked(const QString &entry)
{
    m_element = entry;
    // Marking the preloaded element in the picker is no change.
    if (!m_markingPreload)
        UpdateSelectorValue();
}
