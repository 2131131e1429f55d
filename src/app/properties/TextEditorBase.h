#pragma once

// What the text style editor and the text editor share: both show a rule's font parts, keep the parts no
// control shows, and turn a change into the writes the font shorthand asks for (properties/FontShorthand.h).

#include <QPointer>
#include <QWidget>

#include <functional>

#include "properties/CategoryEditor.h"
#include "properties/FontShorthand.h"
#include "properties/PropertyNumbers.h"

class QGridLayout;
class SheetDocument;

// The value editors these editors host, made by kind so the rows read alike.
ValueEditor *makeKeywordValueEditor(QWidget *parent);
ValueEditor *makeLengthValueEditor(QWidget *parent, bool showSign);
ValueEditor *makeColourValueEditor(QWidget *parent);
ValueEditor *makeTextDecorationValueEditor(QWidget *parent);

class TextCategoryEditorBase : public QWidget, public CategoryEditor
{
public:
    explicit TextCategoryEditorBase(QWidget *parent);

    QWidget *asWidget() override { return this; }


    bool IsShorthand() const { return m_isShorthand; }
    // Whether the loaded rule holds a "font" declaration (kept current by this editor's own writes).
    bool HasFontDeclaration() const { return m_fontDeclared; }

    // The document changes are written to: the front one unless a provider is set (tests, or a host that edits
    // another document).
    using FrontDocumentProvider = std::function<SheetDocument *()>;
    void setFrontDocumentProvider(FrontDocumentProvider provider) { m_frontDocument = std::move(provider); }

protected:
    // A load starts with the shorthand mode from the user's setting and the hidden parts empty; the
    // declarations are read in order, so the last font declaration decides the mode.
    void beforeLoad() override;
    SheetDocument *targetDocument() const override;

    // Clears what the editor keeps beside its value editors, before a load.
    virtual void clearHiddenParts() = 0;
    // Records that a "font" declaration was read: shorthand mode from here on.
    void noteFontDeclaration(const FontParts &parts);
    void setShorthand(bool on) { m_isShorthand = on; }
    void setFontDeclared(bool declared) { m_fontDeclared = declared; }
    bool &fontDeclaredFlag() { return m_fontDeclared; }
    bool fontImportant() const { return m_fontImportant; }
    QString systemFont() const { return m_systemFont; }
    // The loaded `font` as a CSS-wide keyword ("" for none).
    QString fontWideKeyword() const { return m_font.wideKeyword; }
    // The loaded `font` as read (FontParts): its value, the order of its keyword parts, the parts no field shows.
    const FontParts &loadedFont() const { return m_font; }

    // One labelled row of the editor's grid; the value editor takes the remaining columns given.
    void addRow(QGridLayout *grid, int row, const QString &label, ValueEditor *editor, int propertyNumber,
                int columnSpan = 1);

    // A value editor's value, "" without one.
    QString valueOf(int propertyNumber) const;
    // Shows a value: the empty value clears the editor.
    void showValue(int propertyNumber, const QString &value);

private:
    FrontDocumentProvider m_frontDocument;
    bool m_isShorthand = false;
    bool m_fontDeclared = false;
    bool m_fontImportant = false;
    QString m_systemFont;
    FontParts m_font;
};
