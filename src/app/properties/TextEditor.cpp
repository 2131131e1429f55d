/*
 * Builds the text category editor's grid of six labelled value editors and ties its line-height
 * editor to the font shorthand. readDeclaration hands a "font" value to HandleFontProperties,
 * which records the declaration, shows its line height and keeps the other parts in m_hidden. A
 * later line-height longhand leaves shorthand mode. While in shorthand mode, changeWrites turns a
 * line-height change into shorthand writes built from m_hidden; otherwise it writes the single
 * longhand.
 */
#include "properties/TextEditor.h"

#include <QGridLayout>

#include "model/PropertyCodes.h"

TextPropertiesEditor::TextPropertiesEditor(QWidget *parent) : TextCategoryEditorBase(parent)
{
    setObjectName(QStringLiteral("TextPropertiesEditor"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    struct Row {
        const char *control;
        const char *label;
        int number;
        bool length;
        bool showSign;
    };
    // Length rows get a LengthEditor, with the sign shown except for line-height; text-align gets
    // a keyword editor.
    const Row rows[] = {
        {"LetterSpacingEditor", "letter-spacing", kLetterSpacing, true, true},
        {"WordSpacingEditor", "word-spacing", kWordSpacing, true, true},
        {"TextIndentEditor", "text-indent", kTextIndent, true, true},
        {"VerticalAlignEditor", "vertical-align", kVerticalAlign, true, true},
        {"LineHeightEditor", "line-height", kLineHeight, true, false},
        {"TextAlignEditor", "text-align", kTextAlign, false, false},
    };
    int row = 0;
    for (const Row &r : rows) {
        ValueEditor *editor = r.length ? makeLengthValueEditor(this, r.showSign) : makeKeywordValueEditor(this);
        editor->asWidget()->setObjectName(QString::fromLatin1(r.control));
        addRow(grid, row++, QString::fromLatin1(r.label), editor, r.number);
    }
    grid->setColumnStretch(1, 1);
    // Row 6, below the last row, takes the spare height so the six rows stay at the top.
    grid->setRowStretch(row, 1);
}

bool TextPropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name == QLatin1String("font")) {
        HandleFontProperties(value);
        return true;
    }
    if (name == QLatin1String("line-height"))
        setShorthand(false);
    // The font longhands are not this editor's: the base routes only the six properties it edits.
    return CategoryEditor::readDeclaration(name, value);
}

void TextPropertiesEditor::HandleFontProperties(const QString &value)
{
    const FontParts parts = ReadFontShorthand(value);
    noteFontDeclaration(parts);
    m_hidden = parts;
    // The line height lives in its own editor, so m_hidden keeps it empty; changeWrites fills it
    // from the edited value.
    m_hidden.lineHeight.clear();
    // The shorthand resets the line height when it gives none.
    showValue(kLineHeight, parts.wideKeyword.isEmpty() ? parts.lineHeight : parts.wideKeyword);
}

bool TextPropertiesEditor::PropertyIsShortHand(const QString &propertyName)
{
    // Case-insensitive, so "Line-Height" also counts.
    return propertyName.compare(QLatin1String("line-height"), Qt::CaseInsensitive) == 0;
}

QList<PropertyWrite> TextPropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    const QString name = PropertyNumberToName(propertyNumber);
    if (IsShorthand() && PropertyIsShortHand(name)) {
        FontParts parts = m_hidden;
        parts.lineHeight = value;
        return lineHeightChangeWrites(parts, HasFontDeclaration());
    }
    return {{name, value}};
}
