#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTreeWidget>

#include "PaletteFixture.h"

#include "document/SheetDocument.h"
#include "properties/EditorTable.h"
#include "shell/Preferences.h"

TEST_F(PaletteFixture, PaletteIsHostedInItsDockWindowWithTheTextStyleEditorLoaded)
{
    EXPECT_EQ(palette, frame->palette<PropertiesPalette>(QStringLiteral("dwPropertiesEditor")));
    ASSERT_NE(loadedEditor(), nullptr);
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(palette->currentEditorName()->text(), QStringLiteral("Text Style Editor"));
}

TEST_F(PaletteFixture, CaretShowsTheEditorOfTheDeclarationAndLoadsTheRule)
{
    palette->SetAutoSelectEditors(true);
    palette->ShowEditor(8);
    ASSERT_EQ(loadedEditor()->objectName(), QStringLiteral("AdvancedPageLayoutEditor"));
    window->writes.clear();

    window->moveCaretTo(QStringLiteral("font-weight"));
    settle();
    ASSERT_NE(loadedEditor(), nullptr);
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-weight"))->GetValue(), QStringLiteral("bold"));
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-style"))->GetValue(), QString());
    // the chooser lists the rule's properties, sorted, and the tree follows the caret
    QStringList current;
    for (int i = 0; i < palette->chooser()->currentList()->count(); ++i)
        current << palette->chooser()->currentList()->item(i)->text();
    EXPECT_EQ(current, (QStringList{QStringLiteral("color"), QStringLiteral("font-weight")}));
    ASSERT_NE(palette->chooser()->tree()->currentItem(), nullptr);
    EXPECT_EQ(palette->chooser()->tree()->currentItem()->text(0), QStringLiteral("font-weight"));
    EXPECT_EQ(palette->lastProperty(), 1002);
    // loading the rule and following the caret wrote nothing
    EXPECT_TRUE(window->writes.isEmpty());
}

TEST_F(PaletteFixture, ChoosingAKeywordWritesTheDeclaration)
{
    window->moveCaretTo(QStringLiteral("color"));
    KeywordEditor *style = loadedEditor()->keywordEditor(QStringLiteral("font-style"));
    QComboBox *list = style->KeywordValue();
    const int italic = list->findText(QStringLiteral("italic"));
    ASSERT_GT(italic, 0);
    list->setCurrentIndex(italic);
    emit list->activated(italic);
    ASSERT_EQ(window->writes.size(), 1);
    EXPECT_EQ(window->writes.first(), qMakePair(QStringLiteral("font-style"), QStringLiteral("italic")));
    EXPECT_FALSE(sharedEditorFlags().ChangingProperty());

    // the empty entry removes the declaration
    list->setCurrentIndex(0);
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("font-style"), QString()));
}

TEST_F(PaletteFixture, MovingTheCaretReloadsWithoutWriting)
{
    window->moveCaretTo(QStringLiteral("color"));
    window->SetText(QStringLiteral("p { color: red; font-weight: normal; font-style: oblique }"));
    window->moveCaretTo(QStringLiteral("font-style"));
    window->moveCaretTo(QStringLiteral("font-weight"));
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-weight"))->GetValue(), QStringLiteral("normal"));
    // the last declaration has no ";" before the brace, and is read all the same
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-style"))->GetValue(), QStringLiteral("oblique"));
    EXPECT_TRUE(window->writes.isEmpty());
}

TEST_F(PaletteFixture, BadValuesAreShownRedAndWrittenOnlyWhenChosen)
{
    window->SetText(QStringLiteral("p { font-weight: heavy; }"));
    window->moveCaretTo(QStringLiteral("font-weight"));
    KeywordEditor *weight = loadedEditor()->keywordEditor(QStringLiteral("font-weight"));
    EXPECT_EQ(weight->GetValue(), QStringLiteral("heavy"));
    EXPECT_TRUE(weight->valueShownBad());
    EXPECT_TRUE(window->writes.isEmpty());
}

TEST_F(PaletteFixture, EchoOfAWriteIsIgnored)
{
    // While a change is being written the palette neither loads, nor switches editors, nor follows focus.
    window->moveCaretTo(QStringLiteral("color"));
    const int before = palette->lastProperty();
    {
        ChangingPropertyGuard writing;
        palette->ShowEditor(8);
        palette->PropertyHasFocus(1050);
        palette->SetProperties(QStringLiteral("{font-weight: lighter;}"));
    }
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(palette->lastProperty(), before);
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-weight"))->GetValue(), QStringLiteral("bold"));
}

TEST_F(PaletteFixture, ShowingEditors)
{
    // the same editor twice: created once, nothing refreshed (the front document is not asked to show its rule)
    QObject scope;
    int refreshes = 0;
    QObject::connect(window->sheetDocument(), &SheetDocument::changed, &scope,
                     [&](const SheetDocument::Change &change) {
                         if ((change.parts & SheetDocument::HeldRule)
                             && (change.ruleViews & SheetDocument::PropertiesView))
                             ++refreshes;
                     });
    palette->ShowEditor(8);
    KeywordCategoryEditor *first = loadedEditor();
    refreshes = 0;
    palette->ShowEditor(8);
    EXPECT_EQ(loadedEditor(), first);
    EXPECT_EQ(refreshes, 0);

    // 13 has no control: the palette empties, the caption stays, the chooser is still refreshed
    palette->ShowEditor(13);
    EXPECT_EQ(loadedEditor(), nullptr);
    EXPECT_EQ(palette->currentEditorName()->text(), QStringLiteral("Advanced Layout Editor"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(palette->chooser()->currentList()->count(), 2);

    // every editor with a control is there to be shown
    for (int n = 0; n < kEditorCount; ++n) {
        if (!EditorHasControl(n))
            continue;
        palette->ShowEditor(n);
        CategoryEditor *shown = nullptr;
        EXPECT_TRUE(palette->GetCurrentEditor(shown)) << n;
        EXPECT_EQ(palette->currentEditorName()->text(), EditorCaption(n)) << n;
    }
}

TEST_F(PaletteFixture, EditPropertyAndOpenPropertyEditor)
{
    const struct {
        const char *name;
        bool open;   // OpenPropertyEditor, else EditProperty
        const char *loaded;   // "" for none
    } cases[] = {
        {"float", false, "AdvancedPageLayoutEditor"},
        {"COLOR", false, "TextStylePropertiesEditor"},   // no match: the text style editor
        {"text-shadow", false, ""},                        // editor 13 empties the palette
        {"Advanced Layout Editor", true, "AdvancedPageLayoutEditor"},
        {"text style editor", true, "TextStylePropertiesEditor"},
        {"text-shadow", true, "TextStylePropertiesEditor"},   // unknown here: nothing changes
        {"FLOAT", true, "AdvancedPageLayoutEditor"},
    };
    for (const auto &c : cases) {
        if (c.open)
            palette->OpenPropertyEditor(QString::fromLatin1(c.name));
        else
            palette->EditProperty(QString::fromLatin1(c.name));
        settle();
        EXPECT_EQ(loadedEditor() ? loadedEditor()->objectName() : QString(), QString::fromLatin1(c.loaded)) << c.name;
    }
}

TEST_F(PaletteFixture, EditPropertyFocusesTheValueEditor)
{
    frame->activateWindow();
    palette->EditProperty(QStringLiteral("clear"));
    settle();
    ASSERT_NE(loadedEditor(), nullptr);
    QTRY_VERIFY(loadedEditor()->keywordEditor(QStringLiteral("clear"))->KeywordValue()->hasFocus());
    // the focus report reaches the palette: it remembers the property and marks it in the tree
    EXPECT_EQ(palette->lastProperty(), 1051);
    EXPECT_EQ(palette->chooser()->tree()->currentItem()->text(0), QStringLiteral("clear"));
}

TEST_F(PaletteFixture, SmartEditorsBox)
{
    palette->SetAutoSelectEditors(false);
    EXPECT_EQ(GetAutoSelectEditors(), 0);
    palette->ShowEditor(8);
    window->moveCaretTo(QStringLiteral("font-weight"));
    // no editor change, but the focus still follows
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("AdvancedPageLayoutEditor"));
    EXPECT_EQ(palette->lastProperty(), 1002);

    palette->autoSelectEditorsBox()->click();
    EXPECT_EQ(GetAutoSelectEditors(), 1);
    window->moveCaretTo(QStringLiteral("font-weight"));
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
}

TEST_F(PaletteFixture, ClipboardCommandsReachOnlyTheFocusedValueEditor)
{
    window->moveCaretTo(QStringLiteral("font-weight"));
    frame->activateWindow();
    KeywordEditor *weight = loadedEditor()->keywordEditor(QStringLiteral("font-weight"));
    weight->EditProperty();
    QTRY_VERIFY(weight->KeywordValue()->hasFocus());
    QApplication::clipboard()->clear();
    palette->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bold"));
    palette->Clear();   // no control of the palette offers Clear
    EXPECT_EQ(weight->GetValue(), QStringLiteral("bold"));
    EXPECT_TRUE(window->writes.isEmpty());
    palette->Cut();
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("font-weight"), QString()));

    // with the focus in the chooser nothing happens
    palette->chooser()->editorList()->setFocus();
    QTRY_VERIFY(palette->chooser()->editorList()->hasFocus());
    const int writes = window->writes.size();
    QApplication::clipboard()->setText(QStringLiteral("lighter"));
    palette->Paste();
    EXPECT_EQ(window->writes.size(), writes);
}

TEST_F(PaletteFixture, SplitterDrag)
{
    const QRect chooser = palette->chooser()->geometry();
    const int top = palette->separator()->y();
    palette->DragSeparator(0, 40);
    EXPECT_EQ(palette->separator()->y(), top + 40);
    EXPECT_EQ(palette->chooser()->height(), top + 40 - chooser.y());
    EXPECT_EQ(palette->autoSelectEditorsBox()->y(), top + 40 + palette->separator()->height());
    EXPECT_EQ(palette->currentEditorName()->y(), palette->autoSelectEditorsBox()->y());
    EXPECT_GT(palette->editorsFrame()->y(), palette->autoSelectEditorsBox()->y());
    // a drag that would make the chooser shorter than the splitter is high is ignored
    const int now = palette->separator()->y();
    palette->DragSeparator(0, -(now - chooser.y()));
    EXPECT_EQ(palette->separator()->y(), now);
    // the bar drags with the mouse
    QTest::mousePress(palette->separator(), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseRelease(palette->separator(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(palette->separator()->y(), now + 5);
}

TEST_F(PaletteFixture, ResizeStretchesTheChooserAndKeepsTheCaptionRight)
{
    palette->resize(600, 500);
    EXPECT_EQ(palette->chooser()->width(), 600 - 2 * palette->chooser()->x());
    EXPECT_EQ(palette->separator()->width(), 600 - 2 * palette->separator()->x());
    EXPECT_EQ(palette->currentEditorName()->geometry().right() + 1, 600 - palette->autoSelectEditorsBox()->x());
    const QRect chooser = palette->chooser()->geometry();
    palette->resize(0, 500);   // a collapsed dock window keeps the layout it had
    EXPECT_EQ(palette->chooser()->geometry(), chooser);
}
