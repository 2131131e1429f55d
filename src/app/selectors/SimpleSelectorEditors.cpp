#include "selectors/SimpleSelectorEditors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/SelectorType.h"
#include "selectors/IdentifierNames.h"
#include "selectors/IdentifierValidator.h"
#include "selectors/SelectorForms.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"

namespace {
QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The element field reads on into the part that follows it.
QLineEdit *elementField(QLineEdit *field)
{
    field->setAlignment(Qt::AlignRight);
    return field;
}
} // namespace

// ---------------------------------------------------------------------------------------------------- type

TypeSelectorEditor::TypeSelectorEditor(QWidget *parent)
    : PickerDialogBase(*statementDialogForType(SelectorType::Type), parent)
{
    setBodyBesidePicker(nullptr);
    connect(selectorValue(), &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    selectorValue()->setFocus();
}

QString TypeSelectorEditor::head() const
{
    return selectorValue()->text();
}

void TypeSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    selectorValue()->setText(text);
    markLeadingElement(text);
}

void TypeSelectorEditor::UpdateControls()
{
    allowOK(!selectorValue()->text().isEmpty());
}

void TypeSelectorEditor::elementPicked(const QString &entry)
{
    // The element takes the place of the leading one: "button::-moz-focus-inner" keeps its pseudo-element.
    selectorValue()->setText(withLeadingElement(selectorValue()->text(), entry));
}

// ---------------------------------------------------------------------------------------------- class, ID

NamedSelectorEditor::NamedSelectorEditor(int selectorType, QWidget *parent)
    : PickerDialogBase(*statementDialogForType(selectorType), parent),
      m_separator(selectorType == SelectorType::Class ? QLatin1Char('.') : QLatin1Char('#'))
{
    const bool isClass = selectorType == SelectorType::Class;
    if (isClass) {
        m_classValue = new QComboBox(this);
        m_classValue->setObjectName(QStringLiteral("ClassValue"));
        m_classValue->setEditable(true);
        m_classValue->setInsertPolicy(QComboBox::NoInsert);
        // A sheet's longest class name must not set the dialog's width.
        m_classValue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_classValue->setMinimumContentsLength(16);
        m_nameField = m_classValue->lineEdit();
    } else {
        m_nameField = new QLineEdit(this);
        m_nameField->setObjectName(QStringLiteral("IDValue"));
    }
    m_nameField->setValidator(new CssNameValidator(m_nameField));

    auto *fields = new QGridLayout;
    fields->addWidget(namedLabel(QStringLiteral("Basic Selector"), "Label7", this), 0, 0);
    fields->addWidget(namedLabel(isClass ? QStringLiteral("Class Attribute Value") : QStringLiteral("ID Attribute Value"),
                                 "Label8", this),
                      0, 2);
    fields->addWidget(elementField(takeSelectorValue()), 1, 0);
    fields->addWidget(namedLabel(QString(m_separator), "Label9", this), 1, 1);
    fields->addWidget(isClass ? static_cast<QWidget *>(m_classValue) : m_nameField, 1, 2);
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(2, 1);
    setBodyBesidePicker(fields);

    // The element field explains; the name field also decides whether OK may act.
    connect(m_nameField, &QLineEdit::textChanged, this, [this] {
        SetUpExplanation();
        UpdateControls();
    });
    m_nameField->setFocus();
}

void NamedSelectorEditor::load()
{
    PickerDialogBase::load();
    if (m_classValue)
        LoadClasses();
}

void NamedSelectorEditor::LoadClasses()
{
    if (SheetDocument *document = frontSheetDocument()) {
        QStringList classes = document->allClasses();
        // The list reads alphabetically.
        std::stable_sort(classes.begin(), classes.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_classValue->addItems(classes);
    }
    m_classValue->setCurrentIndex(-1);
    m_nameField->setText(QString());
}

QString NamedSelectorEditor::GetValue() const
{
    // A name read from the sheet is written back as it stood; a typed one is written escaped where CSS needs it.
    const QString name = m_nameField->text();
    const QString written = name == m_preloadedName ? name : cssNameFromField(name);
    const QString joined = joinNamedSelector(selectorValue()->text(), m_separator, written);
    return joined.isEmpty() ? joined : joined + m_tail;
}

void NamedSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    NamedSelectorParts parts = splitNamedSelector(text, m_separator);
    if (parts.name) {
        // The field shows one name; what follows it (".active" of "nav-link.active", a pseudo-class) stays.
        const qsizetype length = cssNameLength(*parts.name);
        m_tail = parts.name->mid(length);
        parts.name = parts.name->left(length);
    }
    m_preloadedName = parts.name.value_or(QString());
    if (parts.element) {
        selectorValue()->setText(*parts.element);
        if (parts.name)
            markLeadingElement(*parts.element);
    }
    if (parts.name)
        m_nameField->setText(*parts.name);
}

void NamedSelectorEditor::UpdateControls()
{
    // A name read from the sheet ("btn.active") is written back as it stood; one the user typed must be a name.
    const QString name = m_nameField->text();
    allowOK(!name.isEmpty() && (name == m_preloadedName || isWritableCssName(name)));
}

void NamedSelectorEditor::elementPicked(const QString &entry)
{
    selectorValue()->setText(withLeadingElement(selectorValue()->text(), entry));
}

// ------------------------------------------------------------------------------------------------- pseudo

PseudoSelectorEditor::PseudoSelectorEditor(int selectorType, QWidget *parent)
    : PickerDialogBase(*statementDialogForType(selectorType), parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(elementField(takeSelectorValue()), 1);
    if (selectorType == SelectorType::FirstChild) {
        m_fixed = QStringLiteral(":first-child");
        row->addWidget(namedLabel(m_fixed, "Label7", this));
    } else {
        m_list = new QComboBox(this);
        const bool typographical = selectorType == SelectorType::Typographical;
        m_list->setObjectName(typographical ? QStringLiteral("TypographicalValue")
                                            : QStringLiteral("GeneratedContentValue"));
        m_list->addItems(typographical ? QStringList{QStringLiteral(":first-letter"), QStringLiteral(":first-line")}
                                       : QStringList{QStringLiteral(":before"), QStringLiteral(":after")});
        m_list->setCurrentIndex(0);
        row->addWidget(m_list, 1);
        connect(m_list, &QComboBox::currentIndexChanged, this, [this] { SetUpExplanation(); });
        m_list->setFocus();
    }
    auto *fields = new QVBoxLayout;
    fields->addStretch(1);
    fields->addLayout(row);
    fields->addStretch(1);
    setBodyBesidePicker(fields);
    connect(selectorValue(), &QLineEdit::textChanged, this, [this] { UpdateControls(); });
}

QString PseudoSelectorEditor::GetValue() const
{
    return joinPseudoSelector(selectorValue()->text(), m_list ? m_list->currentText() : m_fixed + m_rest);
}

void PseudoSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    QString element;
    if (m_list) {
        const auto parts = splitPseudoSelector(text);
        if (!parts)
            return;
        element = parts->element;
        // ":FIRST-LINE" is the listed ":first-line"; a form the list does not hold keeps its spelling.
        int index = m_list->findText(parts->pseudo, Qt::MatchFixedString);
        if (index < 0) {
            // A form the list does not offer ("::after", ":after:hover") is kept as an item of its own, so a
            // new element keeps it.
            m_list->addItem(parts->pseudo);
            index = m_list->count() - 1;
        }
        m_list->setCurrentIndex(index);
    } else {
        // The field shows the element; what follows ":first-child" stays as written.
        const auto found = splitFirstChildSelector(text);
        if (!found)
            return;
        element = found->element;
        m_rest = found->rest;
    }
    selectorValue()->setText(element);
    markLeadingElement(element);
}

void PseudoSelectorEditor::UpdateControls()
{
    allowOK(!selectorValue()->text().isEmpty());
}

void PseudoSelectorEditor::elementPicked(const QString &entry)
{
    // ".navbar-link" with "div" is "div.navbar-link": the picked element takes the place of the leading one.
    selectorValue()->setText(withLeadingElement(selectorValue()->text(), entry));
}
