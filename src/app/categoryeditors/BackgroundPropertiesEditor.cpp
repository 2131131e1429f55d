#include "categoryeditors/BackgroundPropertiesEditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "categoryeditors/PairValueEditor.h"
#include "model/PropertyCodes.h"
#include "properties/BackgroundShorthand.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"
#include "properties/ShorthandParts.h"
#include "shell/Preferences.h"
#include "properties/PropertyNumbers.h"

BackgroundPropertiesEditor::BackgroundPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    m_layerNote = new QLabel(this);
    m_layerNote->setObjectName(QStringLiteral("LayerNote"));
    m_layerNote->setWordWrap(true);
    m_layerNote->hide();
    column->addWidget(m_layerNote);
    // The colour and the image editors are wide: each gets a frame captioned with its property rather than a
    // label beside it, so the editor stays as narrow as the palette.
    auto *colourFrame = addFrame(column, QStringLiteral("background-color"));
    auto *imageFrame = addFrame(column, QStringLiteral("background-image"));
    auto *keywords = new QGridLayout;
    keywords->setColumnStretch(1, 1);
    column->addLayout(keywords);

    // Bound in the order the editor clears, enables and disables them: colour, image, repeat, attachment,
    // position.
    m_color = new ColorEditor(this);
    m_color->setObjectName(QStringLiteral("BackgroundColorEditor"));
    colourFrame->addWidget(m_color, 0, 0, 1, 2);
    keepUnhintedSize(m_color);
    bindValueEditor(m_color, PropertyNumber::BackgroundColor);

    m_image = new URLEditor(this);
    m_image->setObjectName(QStringLiteral("BackgroundImageEditor"));
    imageFrame->addWidget(m_image, 0, 0, 1, 2);
    keepUnhintedSize(m_image);
    bindValueEditor(m_image, PropertyNumber::BackgroundImage);

    m_repeat = addKeywordRow(keywords, QStringLiteral("background-repeat"), "BackgroundRepeatEditor", PropertyNumber::BackgroundRepeat);
    m_attachment = addKeywordRow(keywords, QStringLiteral("background-attachment"), "BackgroundAttachmentEditor",
                                 PropertyNumber::BackgroundAttachment);

    m_position = new BackgroundPositionEditor(this);
    m_position->setObjectName(QStringLiteral("BackgroundPositionEditor"));
    column->addWidget(m_position);
    bindValueEditor(m_position, PropertyNumber::BackgroundPosition);
    column->addStretch(1);

    m_image->SetFilter(QString::fromLatin1(kImageFileFilter));
}

void BackgroundPropertiesEditor::beforeLoad()
{
    // The mode this editor wrote in stays while it reads its own write back.
    if (!reloadingAfterWrite())
        m_isShorthand = GetUseShorthands();
    m_unknownWords.clear();
    m_important = false;
    m_shorthandValue.clear();
    m_shorthandDeclared = false;
    m_layerNote->hide();
}

bool BackgroundPropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name == QLatin1String("background")) {
        m_isShorthand = true;
        readShorthand(value);
        return true;
    }
    return CategoryEditor::readDeclaration(name, value);
}

void BackgroundPropertiesEditor::readShorthand(const QString &value)
{
    bool important = false;
    m_shorthandValue = splitImportant(value, &important);
    m_shorthandDeclared = true;
    // Of several layers the fields show the last, the one that may hold the colour.
    const BackgroundLayerView layers = ShownBackgroundLayer(m_shorthandValue);
    m_layerNote->setText(BackgroundLayerNote(layers.count));
    m_layerNote->setVisible(layers.count > 1);
    const BackgroundShorthand shorthand = ReadBackgroundShorthand(layers.shown);
    m_important = important;
    m_unknownWords = shorthand.unknownWords();
    QStringList positionWords;
    for (const BackgroundWord &word : shorthand.words) {
        switch (word.part) {
        case BackgroundPart::Color:
            showInEditor(m_color, word.text);
            break;
        case BackgroundPart::Image:
            showInEditor(m_image, word.text);
            break;
        case BackgroundPart::Repeat:
            showInEditor(m_repeat, word.text);
            break;
        case BackgroundPart::Attachment:
            showInEditor(m_attachment, word.text);
            break;
        case BackgroundPart::Position:
            // The position's words are read together, as one value: one by one, each would leave what the
            // last put into the fields (a number under a keyword) for the next to be read over.
            positionWords << word.text;
            break;
        case BackgroundPart::Unknown:
            break;
        }
    }
    // After a longhand read before the shorthand, the shorthand's words go after the longhand's.
    if (!positionWords.isEmpty() && takeForLoad(m_position)) {
        const QString shown = m_position->GetValue();
        const QString words = positionWords.join(QLatin1Char(' '));
        m_position->SetValue(shown.isEmpty() ? words : shown + QLatin1Char(' ') + words);
    }
}

void BackgroundPropertiesEditor::noteLayers(ValueEditor *editor, const QString &note)
{
    CategoryEditorForm::noteLayers(editor, note);
    addNote(note);
}

void BackgroundPropertiesEditor::addNote(const QString &note)
{
    if (note.isEmpty())
        return;
    m_layerNote->setText(m_layerNote->isVisibleTo(this) ? m_layerNote->text() + QLatin1Char(' ') + note : note);
    m_layerNote->setVisible(true);
}

QList<PropertyWrite> BackgroundPropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    // A field that shows one layer of a list cannot give the shorthand the whole list: the longhand is written.
    if (!m_isShorthand || (!m_shorthandDeclared && showsOneLayerOfSeveral()))
        return CategoryEditorForm::changeWrites(value, propertyNumber);
    const std::pair<int, BackgroundPart> parts[] = {
        {PropertyNumber::BackgroundColor, BackgroundPart::Color},
        {PropertyNumber::BackgroundImage, BackgroundPart::Image},
        {PropertyNumber::BackgroundRepeat, BackgroundPart::Repeat},
        {PropertyNumber::BackgroundAttachment, BackgroundPart::Attachment},
        {PropertyNumber::BackgroundPosition, BackgroundPart::Position}};
    for (const auto &[number, part] : parts) {
        // The rule's own shorthand: only the changed part's words are rewritten, the address keeps its quotes
        // and the words their order. A longhand of the part declared beside it is written as itself.
        if (number != propertyNumber || !m_shorthandDeclared)
            continue;
        const QString longhand = PropertyNumberToName(number);
        if (declared().declares(longhand))
            return {{longhand, value}};
        const QString undecided = ReadBackgroundShorthand(ShownBackgroundLayer(m_shorthandValue).shown).undecidedPart;
        if (!undecided.isEmpty()) {
            refuseChange(undecidedPartMessage(QStringLiteral("background"), undecided));
            return {};
        }
        m_shorthandValue = RewriteShownBackgroundLayer(m_shorthandValue, part, value.trimmed());
        return {{QStringLiteral("background"), m_shorthandValue.isEmpty()
                                                   ? QString()
                                                   : WithImportant(m_shorthandValue, m_important)}};
    }
    BackgroundValues values;
    values.color = m_color->GetValue();
    values.image = m_image->GetValue();
    values.repeat = m_repeat->GetValue();
    values.attachment = m_attachment->GetValue();
    values.position = m_position->GetValue();
    values.unknownWords = m_unknownWords;
    values.important = m_important;
    for (const QString &longhand : BackgroundLonghands()) {
        if (declared().isImportant(longhand))
            values.markedLonghands << longhand;
    }
    return BackgroundShorthandWrites(values);
}
