#include "properties/TextStyleEditor.h"

#include "document/AnswerWait.h"
#include "shell/ObjectLookup.h"

#include <QAction>
#include <QGridLayout>
#include <QStyle>
#include <QToolBar>

#include "model/PropertyCodes.h"
#include "properties/KeywordEditor.h"
#include "properties/MoreFontsDialog.h"
#include "properties/TextEditor.h"
#include "platform/DockStudio.h"
#include "document/SheetDocument.h"

TextStylePropertiesEditor::TextStylePropertiesEditor(QWidget *parent) : TextCategoryEditorBase(parent)
{
    setObjectName(QStringLiteral("TextStylePropertiesEditor"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);

    auto named = [](ValueEditor *editor, const char *name) {
        editor->asWidget()->setObjectName(QString::fromLatin1(name));
        return editor;
    };
    addRow(grid, 0, QStringLiteral("color"), named(makeColourValueEditor(this), "ColorEditor"), kColor, 2);
    addRow(grid, 1, QStringLiteral("font-family"), named(makeKeywordValueEditor(this), "FontFamilyEditor"),
           kFontFamily);
    // The family field and its font list dialog edit the list of families whole.
    FontFamilyEditor()->SetEditsWholeList(true);
    addRow(grid, 2, QStringLiteral("font-size"), named(makeLengthValueEditor(this, false), "FontSizeEditor"),
           kFontSize);
    addRow(grid, 3, QStringLiteral("font-weight"), named(makeKeywordValueEditor(this), "FontWeightEditor"),
           kFontWeight);
    addRow(grid, 4, QStringLiteral("font-style"), named(makeKeywordValueEditor(this), "FontStyleEditor"),
           kFontStyle);

    m_moreFonts = new QToolBar(this);
    m_moreFonts->setObjectName(QStringLiteral("MoreFonts"));
    m_moreFontsTool = m_moreFonts->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                             QStringLiteral("More fonts"));
    m_moreFontsTool->setToolTip(QStringLiteral("Edit the list of fonts"));
    connect(m_moreFontsTool, &QAction::triggered, this, &TextStylePropertiesEditor::EditMoreFonts);
    grid->addWidget(m_moreFonts, 1, 2);

    // The decoration editor carries its own caption and stands beside the size, weight and style rows.
    ValueEditor *decoration = named(makeTextDecorationValueEditor(this), "TextDecorationEditor");
    grid->addWidget(decoration->asWidget(), 2, 2, 3, 1, Qt::AlignTop);
    bindValueEditor(decoration, kTextDecoration);

    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

void TextStylePropertiesEditor::clearHiddenParts()
{
    m_fontVariant.clear();
    m_lineHeight.clear();
}

bool TextStylePropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name == QLatin1String("font")) {
        HandleFontProperties(value);
        return true;
    }
    if (PropertyIsShortHand(name)) {
        setShorthand(false);
        return CategoryEditor::readDeclaration(name, value);
    }
    if (name == QLatin1String("color") || name == QLatin1String("text-decoration"))
        return CategoryEditor::readDeclaration(name, value);
    // font-variant and line-height declarations are not shown here.
    return false;
}

void TextStylePropertiesEditor::HandleFontProperties(const QString &value)
{
    const FontParts parts = ReadFontShorthand(value);
    noteFontDeclaration(parts);
    // The shorthand sets every part, so parts it leaves out are back to their initial values: a longhand
    // read before it no longer shows.
    // A CSS-wide keyword is the value of every part.
    const QString &wide = parts.wideKeyword;
    showValue(kFontSize, wide.isEmpty() ? parts.size : wide);
    showValue(kFontWeight, wide.isEmpty() ? parts.weight : wide);
    showValue(kFontStyle, wide.isEmpty() ? parts.style : wide);
    showValue(kFontFamily, wide.isEmpty() ? parts.family : wide);
    m_fontVariant = parts.variant;
    m_lineHeight = parts.lineHeight;
}

bool TextStylePropertiesEditor::PropertyIsShortHand(const QString &propertyName)
{
    return IsFontShorthandPart(propertyName);
}

FontParts TextStylePropertiesEditor::currentParts() const
{
    FontParts parts;
    parts.weight = valueOf(kFontWeight);
    parts.style = valueOf(kFontStyle);
    parts.variant = m_fontVariant;
    parts.size = valueOf(kFontSize);
    parts.lineHeight = m_lineHeight;
    parts.family = valueOf(kFontFamily);
    parts.systemFont = systemFont();
    parts.important = fontImportant();
    parts.wideKeyword = fontWideKeyword();
    // The parts no field shows, and the value a change of one part is written into.
    parts.stretch = loadedFont().stretch;
    parts.keywordOrder = loadedFont().keywordOrder;
    parts.value = loadedFont().value;
    parts.readByGrammar = loadedFont().readByGrammar;
    parts.undecidedPart = loadedFont().undecidedPart;
    return parts;
}

QList<PropertyWrite> TextStylePropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    const QString name = PropertyNumberToName(propertyNumber);
    if (IsShorthand() && PropertyIsShortHand(name))
        return fontPartChangeWrites(currentParts(), name, value, fontDeclaredFlag());
    return {{name, value}};
}

void TextStylePropertiesEditor::Enable()
{
    CategoryEditor::Enable();
    m_moreFonts->setEnabled(true);
}

void TextStylePropertiesEditor::Disable()
{
    CategoryEditor::Disable();
    m_moreFonts->setEnabled(false);
}

void TextStylePropertiesEditor::EditMoreFonts()
{
    ValueEditor *family = FontFamilyEditor();
    if (!family)
        return;
    // The list chosen goes to the rule the palette showed when the dialog opened.
    const std::unique_ptr<AnswerWait> wait = holdPaletteRuleAcrossDialog();
    std::optional<QString> answer;
    if (m_fontListRunner) {
        answer = m_fontListRunner(family->GetValue());
    } else {
        QString fonts = family->GetValue();
        if (EditFontsInDialog(fonts, this))
            answer = fonts;
    }
    if (!answer)
        return;
    // The suggestions are built again so they take in the fonts the sheet now uses; showing the answer
    // reports it, and that report writes it (as the family longhand or inside "font").
    if (auto *keywords = dynamic_cast<KeywordEditor *>(family))
        keywords->SetUpPossibleValues();
    if (answer->isEmpty())
        family->Clear();
    else
        family->SetValue(*answer);
    PreviewNow();
}

void TextStylePropertiesEditor::PreviewNow()
{
    if (SettingUp() || ChangingProperty())
        return;
    // The page preview is drawn by the document's view; the preview of the rule by whatever follows the document.
    if (SheetDocument *document = targetDocument()) {
        document->askView(SheetDocument::ViewAsk::PreviewPage);
        document->showHeldRule(SheetDocument::RulePreviewView);
    }
}

void registerTextCategoryEditors()
{
    registerCategoryEditor(0, [](QWidget *parent) { return new TextStylePropertiesEditor(parent); });
    registerCategoryEditor(1, [](QWidget *parent) { return new TextPropertiesEditor(parent); });
}
