#include "selectors/AttributeSelectorEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/SelectorType.h"
#include "selectors/IdentifierNames.h"
#include "selectors/IdentifierValidator.h"
#include "selectors/SelectorForms.h"

AttributeSelectorEditor::AttributeSelectorEditor(QWidget *parent)
    : PickerDialogBase(*statementDialogForType(SelectorType::Attribute), parent),
      m_name(new QComboBox(this)),
      m_type(new QComboBox(this)),
      m_value(new QLineEdit(this))
{
    m_name->setObjectName(QStringLiteral("AttributeName"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems({QStringLiteral("class"), QStringLiteral("id"), QStringLiteral("alt"), QStringLiteral("href")});
    m_name->lineEdit()->setValidator(new IdentifierValidator(m_name->lineEdit()));
    m_type->setObjectName(QStringLiteral("AttributeType"));
    m_type->addItems({QStringLiteral("is set to any value"), QStringLiteral("is set to the value"),
                      QStringLiteral("includes as its value")});
    m_value->setObjectName(QStringLiteral("AttributeValue"));

    auto *label = new QLabel(QStringLiteral("Select these elements when the attribute"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    auto *fields = new QVBoxLayout;
    fields->addWidget(label);
    fields->addWidget(m_name);
    fields->addWidget(m_type);
    fields->addWidget(m_value);
    fields->addStretch(1);
    setBodyBesidePicker(fields);
    selectorValue()->setAlignment(Qt::AlignRight);

    connect(m_name, &QComboBox::currentTextChanged, this, [this] { fieldChanged(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { fieldChanged(); });
    connect(m_value, &QLineEdit::textChanged, this, [this] { fieldChanged(); });
}

QString AttributeSelectorEditor::GetValue() const
{
    return selectorValue()->text();
}

QString AttributeSelectorEditor::GetAttributePart() const
{
    return attributePart({m_name->currentText(), AttributeTestKind(m_type->currentIndex()), m_value->text()});
}

void AttributeSelectorEditor::fieldChanged()
{
    if (m_preloading)
        return;
    m_fieldsChanged = true;
    ChangeAttributePart();
    UpdateControls();
}

void AttributeSelectorEditor::ChangeAttributePart()
{
    if (!m_hasElement) {
        // A new rule takes the element the picker shows, if any.
        m_element = picker()->CurrentSelector();
        if (m_element.isEmpty())
            return;
        m_hasElement = true;
    }
    selectorValue()->setText(composed());
}

QString AttributeSelectorEditor::composed() const
{
    // The bracket part stays as written (a flag, a test the fields cannot show) until a field changes; the
    // brackets after it always stay.
    const QString part = m_fieldsChanged || m_writtenPart.isEmpty() ? GetAttributePart() : m_writtenPart;
    return part.isEmpty() ? QString() : m_element + part + m_tail;
}

void AttributeSelectorEditor::UpdateControls()
{
    const QString name = m_name->currentText();
    const bool named = !name.isEmpty();
    const bool nameUsable = !m_fieldsChanged || isUsableName(name);
    okButton()->setEnabled(!selectorValue()->text().isEmpty() && nameUsable);
    m_type->setEnabled(named);
    // Without a name there is no test, so no value to give.
    m_value->setEnabled(named && m_type->currentIndex() != int(AttributeTestKind::Any));
}

void AttributeSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    selectorValue()->setText(text);
    const qsizetype bracket = text.indexOf(QLatin1Char('['));
    if (bracket < 0) {
        UpdateControls();
        return;
    }
    m_element = text.left(bracket);
    m_hasElement = true;
    const qsizetype end = attributePartEnd(text, bracket);
    m_writtenPart = end < 0 ? text.mid(bracket) : text.mid(bracket, end - bracket);
    m_tail = end < 0 ? QString() : text.mid(end);
    if (const auto parts = splitAttributeSelector(text)) {
        m_preloading = true;
        m_name->setCurrentText(parts->test.name);
        m_type->setCurrentIndex(int(parts->test.kind));
        m_value->setText(parts->test.value);
        m_preloading = false;
    }
    picker()->SelectSelector(m_element);
    UpdateControls();
}

void AttributeSelectorEditor::elementPicked(const QString &entry)
{
    m_element = entry;
    m_hasElement = true;
    selectorValue()->setText(composed());
    UpdateControls();
}
