/*
 * Builds a ":lang()" selector from the picker's element and the language combo and writes it into
 * the dialog's box. A combo change runs ChangeLanguagePart and then UpdateControls, unless preload
 * is setting the combo. preload splits the head into m_element and its code and selects or adds
 * that code; elementPicked replaces the leading element and keeps the language part and everything
 * after it. Splicing by languagePartRange keeps a written head intact apart from the piece that
 * changed.
 */
#include "selectors/LanguageSelectorEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/SelectorType.h"
#include "selectors/SelectorForms.h"

LanguageSelectorEditor::LanguageSelectorEditor(QWidget *parent)
    : PickerDialogBase(*statementDialogForType(SelectorType::Language), parent), m_languages(new QComboBox(this))
{
    m_languages->setObjectName(QStringLiteral("LanguageEncoding"));
    for (const LanguageChoice &choice : languageChoices())
        m_languages->addItem(QLatin1String(choice.name), QLatin1String(choice.code));
    auto *label = new QLabel(QStringLiteral("Select these elements when they are encoded in which language?"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    auto *fields = new QVBoxLayout;
    fields->addWidget(label);
    fields->addWidget(m_languages);
    fields->addStretch(1);
    setBodyBesidePicker(fields);
    selectorValue()->setAlignment(Qt::AlignRight);
    connect(m_languages, &QComboBox::currentIndexChanged, this, [this] {
        if (m_preloading)
            return;
        ChangeLanguagePart();
        UpdateControls();
    });
}

QString LanguageSelectorEditor::GetValue() const
{
    return selectorValue()->text();
}

QString LanguageSelectorEditor::currentCode() const
{
    return m_languages->currentData().toString();
}

void LanguageSelectorEditor::ChangeLanguagePart()
{
    const QString box = selectorValue()->text();
    // Only the language part changes: a class before it and a pseudo-element after it stay.
    const auto part = languagePartRange(box);
    // With a language part and a known element, only the range of that part is replaced, so
    // whatever comes before and after it stays character for character.
    if (part && !m_element.isEmpty()) {
        selectorValue()->setText(box.left(part->start) + languagePart(currentCode()) + box.mid(part->end));
        return;
    }
    QString element = m_element;
    if (box.isEmpty())
        element = picker()->CurrentSelector();
    // With no element anywhere, the box is cleared and OK turns off.
    selectorValue()->setText(element.isEmpty() ? QString() : element + languagePart(currentCode()));
}

void LanguageSelectorEditor::UpdateControls()
{
    const bool built = !selectorValue()->text().isEmpty();
    allowOK(built);
    // The language cannot be chosen until there is an element to attach it to.
    m_languages->setEnabled(built);
}

void LanguageSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    const LanguageSelectorParts parts = splitLanguageSelector(text);
    m_element = parts.element;
    // A head without a code selects the first item.
    int index = parts.code.isEmpty() ? 0 : languageIndexOfCode(parts.code);
    if (index < 0) {
        // A code the list does not name is kept, as an item showing the code itself.
        m_languages->addItem(parts.code, parts.code);
        index = m_languages->count() - 1;
    }
    m_preloading = true;
    selectorValue()->setText(text);
    // The comparison must come before setCurrentIndex; the guarded signal does nothing, so the
    // part is rewritten below only when the selection really moved, leaving an unchanged head as
    // written.
    const bool changes = index != m_languages->currentIndex();
    m_languages->setCurrentIndex(index);
    m_preloading = false;
    if (changes)
        ChangeLanguagePart();
    markLeadingElement(parts.element);
    UpdateControls();
}

void LanguageSelectorEditor::elementPicked(const QString &entry)
{
    // The picked element takes the place of the leading one; the rest of the head stays.
    m_element = withLeadingElement(m_element, entry);
    const QString box = selectorValue()->text();
    const auto part = languagePartRange(box);
    // A present language part is kept from its start on; otherwise one is appended for the current
    // code.
    selectorValue()->setText(part ? m_element + box.mid(part->start) : m_element + languagePart(currentCode()));
    UpdateControls();
}
