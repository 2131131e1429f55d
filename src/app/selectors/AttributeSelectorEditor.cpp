/*
 * Turns the picker's element and four attribute fields into one selector in the dialog's box. Each
 * field signal runs fieldChanged, which rebuilds the box through ChangeAttributePart and composed
 * and then lets UpdateControls set OK and the dependent fields. preload splits an existing head
 * into m_prefix, the bracket part it reads (m_writtenPart, m_written) and m_tail, and fills the
 * fields while m_preloading holds their signals back. m_fieldsChanged decides whether composed
 * returns the written bracket part verbatim or rewrites it. elementPicked changes m_prefix only.
 */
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
      m_value(new QLineEdit(this)),
      m_case(new QComboBox(this))
{
    m_name->setObjectName(QStringLiteral("AttributeName"));
    m_name->setEditable(true);
    // Typed names only fill the edit; they are never added to the suggestion items.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems({QStringLiteral("class"), QStringLiteral("id"), QStringLiteral("alt"), QStringLiteral("href")});
    // The validator is parented to the combo's line edit, so it lives as long as that edit does.
    m_name->lineEdit()->setValidator(new IdentifierValidator(m_name->lineEdit()));
    m_type->setObjectName(QStringLiteral("AttributeType"));
    // In the order of AttributeTestKind: the operators "", "=", "~=", "|=", "^=", "$=", "*=".
    m_type->addItems({QStringLiteral("is set to any value"), QStringLiteral("is set to the value"),
                      QStringLiteral("includes as its value"),
                      QStringLiteral("is the value, or begins with it and a hyphen"),
                      QStringLiteral("begins with the value"), QStringLiteral("ends with the value"),
                      QStringLiteral("contains the value")});
    m_value->setObjectName(QStringLiteral("AttributeValue"));
    // In the order of AttributeCase: no flag, "i", "s".
    m_case->setObjectName(QStringLiteral("AttributeCase"));
    m_case->addItems({QStringLiteral("with the page's own letter case rules"), QStringLiteral("ignoring letter case"),
                      QStringLiteral("matching letter case exactly")});

    auto *label = new QLabel(QStringLiteral("Select these elements when the attribute"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    auto *fields = new QVBoxLayout;
    fields->addWidget(label);
    fields->addWidget(m_name);
    fields->addWidget(m_type);
    fields->addWidget(m_value);
    fields->addWidget(m_case);
    fields->addStretch(1);
    setBodyBesidePicker(fields);
    selectorValue()->setAlignment(Qt::AlignRight);

    // All four fields take the same path; the lambdas drop the signals' arguments.
    connect(m_name, &QComboBox::currentTextChanged, this, [this] { fieldChanged(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { fieldChanged(); });
    connect(m_value, &QLineEdit::textChanged, this, [this] { fieldChanged(); });
    connect(m_case, &QComboBox::currentIndexChanged, this, [this] { fieldChanged(); });
}

QString AttributeSelectorEditor::GetValue() const
{
    // The box holds the composed selector, so this is also the dialog's head.
    return selectorValue()->text();
}

AttributeTest AttributeSelectorEditor::fieldsTest() const
{
    // Combo indexes become the enums directly, so each item list must keep its enum's order.
    return {m_name->currentText(), AttributeTestKind(m_type->currentIndex()), m_value->text(),
            AttributeCase(m_case->currentIndex())};
}

QString AttributeSelectorEditor::GetAttributePart() const
{
    // Built from the fields alone, with no regard for any written form.
    return attributePart(fieldsTest());
}

void AttributeSelectorEditor::fieldChanged()
{
    // Setting the fields during preload fires these signals; returning here keeps the preloaded
    // head as written and m_fieldsChanged false.
    if (m_preloading)
        return;
    // From now on composed no longer hands back the written bracket part unchanged, and
    // UpdateControls checks the name.
    m_fieldsChanged = true;
    ChangeAttributePart();
    UpdateControls();
}

void AttributeSelectorEditor::ChangeAttributePart()
{
    if (!m_hasElement) {
        // A new rule takes the element the picker shows, if any.
        m_prefix = picker()->CurrentSelector();
        // With no element shown in the picker, the box is left as it is, so field edits have no
        // visible effect until an element is picked.
        if (m_prefix.isEmpty())
            return;
        m_hasElement = true;
    }
    selectorValue()->setText(composed());
}

QString AttributeSelectorEditor::composed() const
{
    // The bracket part stays as written until a field changes; then only the changed field's piece is
    // rewritten. What stands before and after it always stays.
    QString part;
    // A preloaded "a[href='x' i]" with no field edited gives back "[href='x' i]" exactly, quotes
    // and flag included.
    if (!m_fieldsChanged && !m_writtenPart.isEmpty())
        part = m_writtenPart;
    else if (m_written)
        part = rewriteAttributePart(*m_written, fieldsTest());
    else
        part = GetAttributePart();
    // An empty bracket part empties the whole box, prefix and tail too, which turns OK off.
    return part.isEmpty() ? QString() : m_prefix + part + m_tail;
}

void AttributeSelectorEditor::UpdateControls()
{
    const QString name = m_name->currentText();
    const bool named = !name.isEmpty();
    // A name the user has not changed, or one equal to the written name, passes even when
    // isUsableName would refuse it, so an existing head can be confirmed as it stands.
    const bool nameUsable = !m_fieldsChanged || name == (m_written ? m_written->test.name : QString())
                            || isUsableName(name);
    allowOK(!selectorValue()->text().isEmpty() && nameUsable);
    // The test kind only means something once a name is there.
    m_type->setEnabled(named);
    // Without a name there is no test, so no value to give.
    const bool valued = named && m_type->currentIndex() != int(AttributeTestKind::Any);
    // The first kind ("is set to any value") compares no value, so the value and its case flag are
    // off for it.
    m_value->setEnabled(valued);
    m_case->setEnabled(valued);
}

void AttributeSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    selectorValue()->setText(text);
    const qsizetype bracket = firstAttributeBracket(text);
    // Without a bracket the text stays in the box as written, the fields keep their defaults, and
    // m_hasElement stays false.
    if (bracket < 0) {
        UpdateControls();
        return;
    }
    // For "a.x[href]" the bracket is at 3, so the prefix is "a.x".
    m_prefix = text.left(bracket);
    m_hasElement = true;
    qsizetype end = -1;
    m_written = readAttributePart(text, bracket, &end);
    // When the bracket part cannot be read into pieces, only its end is looked for, so it can
    // still be kept verbatim.
    if (!m_written)
        end = attributePartEnd(text, bracket);
    // For "a[href][title]" the bracket is at 1 and the end at 7: the written part is "[href]" and
    // the tail is "[title]"; with no end found, the whole rest is the written part and the tail is
    // empty.
    m_writtenPart = end < 0 ? text.mid(bracket) : text.mid(bracket, end - bracket);
    m_tail = end < 0 ? QString() : text.mid(end);
    if (m_written) {
        // The guard keeps these assignments from counting as user edits.
        m_preloading = true;
        m_name->setCurrentText(m_written->test.name);
        m_type->setCurrentIndex(int(m_written->test.kind));
        m_value->setText(m_written->test.value);
        m_case->setCurrentIndex(int(m_written->test.flag));
        m_preloading = false;
    }
    markLeadingElement(m_prefix);
    UpdateControls();
}

void AttributeSelectorEditor::elementPicked(const QString &entry)
{
    // Only the leading element changes: ".x[a]" with "div" is "div.x[a]", "select:not([b])" with "input" is
    // "input:not([b])".
    m_prefix = withLeadingElement(m_prefix, entry);
    // From here on, field changes build on this prefix and not on the picker's current entry.
    m_hasElement = true;
    // If the bracket part is empty, this clears the box even though an element was picked.
    selectorValue()->setText(composed());
    UpdateControls();
}
