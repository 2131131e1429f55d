#include "selectors/StateSelectorEditor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/SelectorType.h"
#include "selectors/IdentifierValidator.h"
#include "shell/StringTable.h"

StateSelectorEditor::StateSelectorEditor(int selectorType, QWidget *parent)
    : PickerDialogBase(*statementDialogForType(selectorType), parent),
      m_isLink(selectorType == SelectorType::Link),
      m_element(m_isLink ? QStringLiteral("a") : QString()),
      m_linkType(new QComboBox(this)),
      m_linkState(new QComboBox(this)),
      m_attributeLabel(new QLabel(LoadResText(1200), this)),
      m_attributeValue(new QLineEdit(this))
{
    m_linkType->setObjectName(QStringLiteral("LinkType"));
    m_linkType->addItems({QStringLiteral("simple"), QStringLiteral("class"), QStringLiteral("id")});
    m_linkState->setObjectName(QStringLiteral("LinkState"));
    m_linkState->addItems(m_isLink ? QStringList{QStringLiteral(":link"), QStringLiteral(":visited"),
                                                 QStringLiteral(":hover"), QStringLiteral(":active")}
                                   : QStringList{QStringLiteral(":hover"), QStringLiteral(":active"),
                                                 QStringLiteral(":focus")});
    m_attributeLabel->setObjectName(QStringLiteral("AttributeValueLabel"));
    m_attributeValue->setObjectName(QStringLiteral("AttributeValue"));
    m_attributeValue->setValidator(new IdentifierValidator(m_attributeValue));

    auto *fields = new QVBoxLayout;
    auto *typeLabel = new QLabel(m_isLink ? QStringLiteral("What type of link selector?")
                                          : QStringLiteral("What type of element selector?"),
                                 this);
    typeLabel->setObjectName(QStringLiteral("Label6"));
    auto *stateLabel = new QLabel(m_isLink ? QStringLiteral("Which link state do you want this rule to apply to?")
                                           : QStringLiteral("Select these elements when they are in which state?"),
                                  this);
    stateLabel->setObjectName(QStringLiteral("Label1"));
    stateLabel->setWordWrap(true);
    fields->addWidget(typeLabel);
    fields->addWidget(m_linkType);
    fields->addWidget(m_attributeLabel);
    fields->addWidget(m_attributeValue);
    fields->addWidget(stateLabel);
    fields->addWidget(m_linkState);
    fields->addStretch(1);
    if (m_isLink) {
        picker()->hide();
        auto *body = new QHBoxLayout;
        body->addLayout(fields);
        setBody(body);
        // No picker in this dialog: the fields need their own room.
        setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    } else {
        setBodyBesidePicker(fields);
    }
    // Room for the ID caption, which is the longer one, so the form does not jump.
    m_attributeLabel->setMinimumWidth(m_attributeLabel->fontMetrics().horizontalAdvance(LoadResText(1201)));

    connect(m_linkType, &QComboBox::currentIndexChanged, this, [this] {
        UpdateControls();
        fieldChanged();
        UpdateControls();
    });
    connect(m_linkState, &QComboBox::currentIndexChanged, this, [this] { fieldChanged(); });
    connect(m_attributeValue, &QLineEdit::textChanged, this, [this] { fieldChanged(); });
    m_linkType->setFocus();
}

void StateSelectorEditor::load()
{
    if (m_isLink) {
        // No picker to set up; the box starts as "a:link".
        UpdateControls();
        UpdateSelectorValue();
        SetUpInfoBar();
        return;
    }
    PickerDialogBase::load();
}

QString StateSelectorEditor::GetValue() const
{
    return selectorValue()->text();
}

void StateSelectorEditor::fieldChanged()
{
    if (m_preloading)
        return;
    UpdateControls();
    UpdateSelectorValue();
}

void StateSelectorEditor::UpdateSelectorValue()
{
    const QString built = m_element.isEmpty()
                              ? QString()
                              : joinStateSelector(m_element, StateQualifier(m_linkType->currentIndex()),
                                                  m_attributeValue->text(), m_linkState->currentText());
    selectorValue()->setText(built);
    if (!m_isLink)
        UpdateControls();
}

void StateSelectorEditor::UpdateControls()
{
    const bool qualified = m_linkType->currentIndex() > 0;
    m_attributeLabel->setVisible(qualified);
    m_attributeValue->setEnabled(qualified);
    if (m_linkType->currentIndex() == int(StateQualifier::Class))
        m_attributeLabel->setText(LoadResText(1200));
    else if (m_linkType->currentIndex() == int(StateQualifier::ID))
        m_attributeLabel->setText(LoadResText(1201));
    okButton()->setEnabled(m_isLink || !selectorValue()->text().isEmpty());
}

void StateSelectorEditor::SetSelectorValue(const QString &text)
{
    ensureLoaded();
    selectorValue()->setText(text);
    const auto parts = splitStateSelector(text);
    if (!parts)
        return;
    const int stateIndex = m_linkState->findText(parts->state, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    const QString name = parts->qualifier == StateQualifier::Simple ? m_attributeValue->text() : parts->name;
    const bool changes = (stateIndex >= 0 && stateIndex != m_linkState->currentIndex())
                         || int(parts->qualifier) != m_linkType->currentIndex() || name != m_attributeValue->text();
    {
        m_preloading = true;
        if (stateIndex >= 0)
            m_linkState->setCurrentIndex(stateIndex);
        if (parts->qualifier != StateQualifier::Simple) {
            m_linkType->setCurrentIndex(int(parts->qualifier));
            m_attributeValue->setText(parts->name);
        }
        m_preloading = false;
    }
    UpdateControls();
    if (m_isLink) {
        // What the fields change is rebuilt; a text they take as it is stays as written.
        if (changes)
            UpdateSelectorValue();
        return;
    }
    // The element stays as written, also when the picker does not list it, until the user picks another.
    m_element = parts->element;
    if (changes)
        UpdateSelectorValue();
    picker()->SelectSelector(parts->element);
}

void StateSelectorEditor::elementPicked(const QString &entry)
{
    m_element = entry;
    UpdateSelectorValue();
}
