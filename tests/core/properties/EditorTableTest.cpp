#include <gtest/gtest.h>

#include <QSet>

#include "model/PropertyCodes.h"
#include "properties/EditorTable.h"
#include "shell/StringTable.h"

TEST(EditorTable, Names)
{
    EXPECT_EQ(GetPropertiesEditorNameFromNumber(0), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(GetPropertiesEditorNameFromNumber(13), QStringLiteral("TextShadowPropertyEditor"));
    EXPECT_EQ(GetPropertiesEditorNameFromNumber(16), QString());
    EXPECT_EQ(GetPropertiesEditorNameFromNumber(-1), QString());
    EXPECT_EQ(EditorCaption(4), QStringLiteral("Margin and Padding Editor"));
    for (int n : {11, 13, 15}) {
        EXPECT_FALSE(EditorHasControl(n));
        EXPECT_EQ(EditorCaption(n), QString());
    }
}

TEST(EditorTable, EditPropertyChoices)
{
    const struct {
        const char *name;
        int editor, property;
    } cases[] = {
        {"Text Style Editor", 0, 0},
        {"Padding Editor", 4, 0},
        {"border-top", 3, 1060},        // a side shorthand passes its side's style property
        {"print-margin-left", 15, 1021},
        {"text-shadow", 13, 1105},
        {"COLOR", 0, 0},                 // exact comparison: capitals match nothing
        {"text shadow editor", 0, 0},
        {"nonsense", 0, 0},
    };
    for (const auto &c : cases) {
        const EditorChoice choice = ChooseEditorForProperty(QString::fromLatin1(c.name));
        EXPECT_EQ(choice.editorNumber, c.editor) << c.name;
        EXPECT_EQ(choice.propertyNumber, c.property) << c.name;
    }
}

TEST(EditorTable, OpenPropertyEditorChoices)
{
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("Text Style Editor")), 0);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("BORDER EDITOR")), 3);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("Font-Weight")), 0);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("marker-offset")), 6);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("Printing Editor")), 15);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("text-shadow")), std::nullopt);
    EXPECT_EQ(EditorForOpenPropertyEditor(QStringLiteral("nonsense")), std::nullopt);
}

TEST(EditorTable, PropertyNumbersAreTheVocabularyCodes)
{
    // Each number is the code of its own name, except the side shorthands and the printing margins.
    for (const PropertyEditorEntry &entry : PropertyEditorMap()) {
        const QString name = QString::fromLatin1(entry.name);
        if (name.startsWith(QLatin1String("print-margin")) || name == QLatin1String("border-top")
            || name == QLatin1String("border-left") || name == QLatin1String("border-bottom")
            || name == QLatin1String("border-right"))
            continue;
        EXPECT_EQ(PropertyNumberToName(entry.propertyNumber), name);
    }
}

TEST(EditorTable, ChooserCategoriesCoverEveryPropertyOnce)
{
    QSet<QString> seen;
    int count = 0;
    for (const PropertyCategory &category : PropertyCategories()) {
        const QString entry = LoadResText(category.entryId);
        ASSERT_FALSE(entry.isEmpty()) << category.key;
        for (const QString &name : entry.split(QLatin1Char(' '))) {
            ++count;
            seen.insert(name);
            // every listed property opens the category's own editor
            EXPECT_EQ(ChooseEditorForProperty(name).editorNumber, category.editorNumber) << name.toStdString();
        }
        // and the node text is a caption the palette understands
        EXPECT_EQ(ChooseEditorForProperty(QString::fromLatin1(category.caption)).editorNumber, category.editorNumber);
    }
    EXPECT_EQ(PropertyCategories().size(), 14);
    EXPECT_EQ(count, 83);
    EXPECT_EQ(seen.size(), 83);
}

TEST(EditorTable, LoadedEditorCaptions)
{
    EXPECT_EQ(EditorCaptionForControlName(QStringLiteral("MarginPaddingEditor")), QStringLiteral("Margin Editor"));
    EXPECT_EQ(EditorCaptionForControlName(QStringLiteral("AdvancedPageLayoutEditor")),
              QStringLiteral("Advanced Layout Editor"));
    EXPECT_EQ(EditorCaptionForControlName(QStringLiteral("Other")), QStringLiteral("Other"));
    // every row of the chooser's editor list is a caption key of an editor that has a control
    for (const QString &caption : ChooserEditorCaptions()) {
        const int n = ChooseEditorForProperty(caption).editorNumber;
        EXPECT_TRUE(EditorHasControl(n)) << caption.toStdString();
        EXPECT_TRUE(EditorCaptionKeys(n).contains(caption)) << caption.toStdString();
    }
}
