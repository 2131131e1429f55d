/*
 * Supplies the factories for the text category editors' value editors and the font-declaration
 * state that both editors share. beforeLoad resets that state and picks the shorthand mode, and
 * each font declaration read then calls noteFontDeclaration. addRow places and binds each value
 * editor, after which valueOf and showValue reach it by property number.
 */
#include "properties/TextEditorBase.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/TextDecorationEditor.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "platform/DockStudio.h"
#include "properties/ShorthandParts.h"

ValueEditor *makeKeywordValueEditor(QWidget *parent)
{
    return new KeywordEditor(parent);
}

ValueEditor *makeLengthValueEditor(QWidget *parent, bool showSign)
{
    auto *editor = new LengthEditor(parent);
    editor->SetShowSign(showSign);
    return editor;
}

ValueEditor *makeColourValueEditor(QWidget *parent)
{
    return new ColorEditor(parent);
}

ValueEditor *makeTextDecorationValueEditor(QWidget *parent)
{
    return new TextDecorationEditor(parent);
}

TextCategoryEditorBase::TextCategoryEditorBase(QWidget *parent) : QWidget(parent) {}

SheetDocument *TextCategoryEditorBase::targetDocument() const
{
    // A provider, once set, overrides the category editor's default target.
    return m_frontDocument ? m_frontDocument() : CategoryEditor::targetDocument();
}

void TextCategoryEditorBase::beforeLoad()
{
    // The mode this editor wrote in stays while it reads its own write back.
    if (!reloadingAfterWrite())
        m_isShorthand = GetUseShorthands();
    m_fontDeclared = false;
    m_fontImportant = false;
    m_systemFont.clear();
    m_font = FontParts();
    // Subclasses clear their own hidden parts last, after the shared font state.
    clearHiddenParts();
}

void TextCategoryEditorBase::noteFontDeclaration(const FontParts &parts)
{
    m_isShorthand = true;
    m_fontDeclared = true;
    m_fontImportant = parts.important;
    m_systemFont = parts.systemFont;
    m_font = parts;
}

void TextCategoryEditorBase::addRow(QGridLayout *grid, int row, const QString &label, ValueEditor *editor,
                                    int propertyNumber, int columnSpan)
{
    QWidget *control = editor->asWidget();
    // An empty label leaves column 0 of the row empty. A label's buddy passes its mnemonic focus
    // to the control.
    if (!label.isEmpty()) {
        auto *text = new QLabel(label, this);
        text->setBuddy(control);
        grid->addWidget(text, row, 0);
    }
    grid->addWidget(control, row, 1, 1, columnSpan);
    bindValueEditor(editor, propertyNumber);
}

QString TextCategoryEditorBase::valueOf(int propertyNumber) const
{
    ValueEditor *editor = valueEditorFor(propertyNumber);
    return editor ? editor->GetValue() : QString();
}

void TextCategoryEditorBase::showValue(int propertyNumber, const QString &value)
{
    ValueEditor *editor = valueEditorFor(propertyNumber);
    // An empty value clears the editor rather than showing an empty string; a font shorthand with
    // no line height is one such case.
    if (value.isEmpty())
        clearInEditor(editor);
    else
        showInEditor(editor, value);
}
