// The type, class, ID, pseudo, link, dynamic, language and attribute selector dialogs, opened by the real
// window's New Statement (by kind) and Edit Statement commands.
#include "SelectorsFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "model/SelectorExplanations.h"
#include "selectors/AttributeSelectorEditor.h"
#include "selectors/LanguageSelectorEditor.h"
#include "selectors/SimpleSelectorEditors.h"
#include "selectors/StateSelectorEditor.h"

namespace {

class ComposingSelectorDialogs : public SelectorsFixture
{
protected:
    // Types into whatever has the focus, as the user would.
    static void type(QWidget *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static void choose(QComboBox *list, const QString &item)
    {
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        list->setCurrentIndex(index);
    }
    // New statement of a kind through its tool: the step drives the dialog; the new rule goes in after "q {}".
    std::string newStatement(const char *tool, const char *dialog, std::function<void(QDialog *)> step)
    {
        qnStyleSheetWindow *window = open(QStringLiteral("q {}"), 1);
        whenShown(QLatin1String(dialog), step);
        clickTool(tool);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return window->GetText().toStdString();
    }
    // Edit Statement on the first statement of the sheet.
    std::string editStatement(const QString &sheet, const char *dialog, std::function<void(QDialog *)> step)
    {
        qnStyleSheetWindow *window = open(sheet, 1);
        whenShown(QLatin1String(dialog), step);
        clickTool("miSEdit");
        return window->GetText().toStdString();
    }
    static void ok(QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); }
};

TEST_F(ComposingSelectorDialogs, TypeSelectorTakesTheTypedOrPickedElement)
{
    EXPECT_EQ(newStatement("miTypeSelector", "qnTypeSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<TypeSelectorEditor>(dialog);
                               EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Type Selector"));
                               EXPECT_EQ(d->picker()->tabs()->count(), 6);
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               clickItem(d->picker()->list(), QStringLiteral("h1"));
                               clickItem(d->picker()->list(), QStringLiteral("h2"));   // replaces, not appends
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("h2"));
                               EXPECT_FALSE(d->explanation()->text().isEmpty());
                               ok(dialog);
                           }),
              "q {}\n\nh2 {}\n\n");
    EXPECT_EQ(editStatement(QStringLiteral("h1 {color: red}"), "qnTypeSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<TypeSelectorEditor>(dialog);
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("h1"));
                                EXPECT_EQ(d->picker()->CurrentSelector(), QStringLiteral("h1"));
                                d->selectorValue()->clear();
                                ok(dialog);   // nothing to keep: Enter does not close
                                EXPECT_TRUE(dialog->isVisible());
                                type(d->selectorValue(), QStringLiteral(" p.breadcrumbs "));
                                ok(dialog);
                            }),
              " p.breadcrumbs  {color: red}");
}

TEST_F(ComposingSelectorDialogs, ClassAndIdSelectorsJoinElementAndName)
{
    // The class list offers the sheet's class names; the name field takes identifiers only.
    qnStyleSheetWindow *window = open(QStringLiteral(".b {}\n\np.a {}\n\n.b {}"), 1);
    whenShown(QStringLiteral("qnClassSelectorEditor"), [&](QDialog *dialog) {
        auto *d = as<NamedSelectorEditor>(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Class Selector Editor"));
        EXPECT_EQ(d->classValue()->count(), 3);
        EXPECT_EQ(d->classValue()->itemText(0), QStringLiteral("a"));
        EXPECT_TRUE(d->nameField()->text().isEmpty());
        // Any name a class attribute can hold is taken, and written escaped where CSS needs it; a blank is no
        // part of a name.
        type(d->nameField(), QStringLiteral("2 sm:w-1.5"));
        EXPECT_EQ(d->nameField()->text(), QStringLiteral("2sm:w-1.5"));
        EXPECT_TRUE(d->okButton()->isEnabled());
        clickItem(d->picker()->list(), QStringLiteral("div"));
        EXPECT_EQ(d->GetValue(), QStringLiteral("div.\\32 sm\\:w-1\\.5"));
        // An escape being typed cannot be written yet.
        type(d->nameField(), QStringLiteral("\\"));
        EXPECT_FALSE(d->okButton()->isEnabled());
        QTest::keyClick(d->nameField(), Qt::Key_Backspace);
        ok(dialog);
    });
    clickTool("miClassSelector");
    EXPECT_EQ(window->GetText(), QStringLiteral(".b {}\n\ndiv.\\32 sm\\:w-1\\.5 {}\n\np.a {}\n\n.b {}"));

    EXPECT_EQ(editStatement(QStringLiteral("p.a.b {}"), "qnClassSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<NamedSelectorEditor>(dialog);
                                // The field shows one name; the class after it stays.
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("p"));
                                EXPECT_EQ(d->nameField()->text(), QStringLiteral("a"));
                                EXPECT_TRUE(d->okButton()->isEnabled());
                                d->selectorValue()->clear();
                                ok(dialog);
                            }),
              ".a.b {}");
    EXPECT_EQ(newStatement("miIDSelector", "qnIDSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<NamedSelectorEditor>(dialog);
                               EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ID Selector Editor"));
                               EXPECT_EQ(d->classValue(), nullptr);
                               EXPECT_EQ(dialog->focusWidget(), d->nameField());
                               QTest::keyClicks(d->nameField(), QStringLiteral("navbar"));
                               ok(dialog);
                           }),
              "q {}\n\n#navbar {}\n\n");
    // Esc gives nothing back although both fields hold text.
    EXPECT_EQ(editStatement(QStringLiteral("div#top {}"), "qnIDSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<NamedSelectorEditor>(dialog);
                                EXPECT_EQ(d->GetValue(), QStringLiteral("div#top"));
                                QTest::keyClick(dialog, Qt::Key_Escape);
                            }),
              "div#top {}");
}

TEST_F(ComposingSelectorDialogs, PseudoSelectorsPutTheElementBeforeTheChosenPart)
{
    struct Case {
        const char *tool;
        const char *dialog;
        const char *pick;
        const char *item;   // nullptr: the fixed ":first-child"
        const char *head;
        const char *preload;
        const char *edited;   // the preloaded head after a new element was picked
    };
    const Case cases[] = {
        {"miTypographicalSelector", "qnTypographicalSelectorEditor", "p", ":first-line", "p:first-line",
         "P:FIRST-LETTER {}", "div:first-letter {}"},
        {"miGeneratedContentSelector", "qnGeneratedContentSelectorEditor", "h1", ":after", "h1:after",
         "LI:AFTER {}", "div:after {}"},
        {"miFirstChildSelector", "qnFirstChildSelectorEditor", "li", nullptr, "li:first-child",
         "LI:First-Child {}", "div:first-child {}"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(newStatement(c.tool, c.dialog,
                               [&](QDialog *dialog) {
                                   auto *d = as<PseudoSelectorEditor>(dialog);
                                   EXPECT_EQ(d->picker()->tabs()->count(), 8);
                                   if (c.item)
                                       choose(d->pseudoList(), QLatin1String(c.item));
                                   EXPECT_FALSE(d->okButton()->isEnabled());
                                   clickItem(d->picker()->list(), QLatin1String(c.pick));
                                   EXPECT_TRUE(d->okButton()->isEnabled());
                                   ok(dialog);
                               }),
                  std::string("q {}\n\n") + c.head + " {}\n\n");
        // Unchanged, the head stays as written; a new element rewrites the element only.
        EXPECT_EQ(editStatement(QLatin1String(c.preload), c.dialog, [&](QDialog *dialog) { ok(dialog); }), c.preload);
        EXPECT_EQ(editStatement(QLatin1String(c.preload), c.dialog,
                                [&](QDialog *dialog) {
                                    clickItem(as<PseudoSelectorEditor>(dialog)->picker()->list(), QStringLiteral("div"));
                                    ok(dialog);
                                }),
                  c.edited);
    }
}

TEST_F(ComposingSelectorDialogs, LinkSelectorWritesTheAnchorAndKeepsAnElementAsWritten)
{
    EXPECT_EQ(newStatement("miLinkSelector", "qnLinkSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<LinkSelectorEditor>(dialog);
                               EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Link Selector"));
                               EXPECT_EQ(dialog->findChild<SelectorSelector *>(), nullptr);
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a:link"));
                               EXPECT_FALSE(d->attributeValue()->isEnabled());
                               EXPECT_FALSE(d->attributeValueLabel()->isVisible());
                               choose(d->linkType(), QStringLiteral("class"));
                               type(d->attributeValue(), QStringLiteral("1nav"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a.\\31 nav:link"));
                               d->attributeValue()->setCursorPosition(0);
                               QTest::keyClick(d->attributeValue(), Qt::Key_Delete);
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a.nav:link"));
                               choose(d->linkType(), QStringLiteral("id"));
                               EXPECT_EQ(d->attributeValueLabel()->text(),
                                         QStringLiteral("What is the value of the ID attribute?"));
                               choose(d->linkState(), QStringLiteral(":visited"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a#nav:visited"));
                               ok(dialog);
                           }),
              "q {}\n\na#nav:visited {}\n\n");
    EXPECT_EQ(editStatement(QStringLiteral("span.x:VISITED {}"), "qnLinkSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<LinkSelectorEditor>(dialog);
                                EXPECT_EQ(d->linkType()->currentText(), QStringLiteral("class"));
                                // The box keeps the head as given until a control changes.
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("span.x:VISITED"));
                                choose(d->linkState(), QStringLiteral(":hover"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("span.x:hover"));
                                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                            }),
              "span.x:VISITED {}");
}

TEST_F(ComposingSelectorDialogs, DynamicSelectorKeepsAnElementItsTabDoesNotList)
{
    EXPECT_EQ(newStatement("miDynamicSelector", "qnDynamicSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<DynamicSelectorEditor>(dialog);
                               EXPECT_EQ(d->picker()->tabs()->count(), 7);
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               choose(d->linkState(), QStringLiteral(":focus"));
                               EXPECT_TRUE(d->selectorValue()->text().isEmpty());
                               clickItem(d->picker()->list(), QStringLiteral("p"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("p:focus"));
                               EXPECT_TRUE(d->okButton()->isEnabled());
                               ok(dialog);
                           }),
              "q {}\n\np:focus {}\n\n");
    // "input" is on the Form tab, not on the Simple tab the dialog shows.
    EXPECT_EQ(editStatement(QStringLiteral("input:focus {}"), "qnDynamicSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<DynamicSelectorEditor>(dialog);
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("input:focus"));
                                choose(d->linkType(), QStringLiteral("class"));
                                type(d->attributeValue(), QStringLiteral("big"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("input.big:focus"));
                                ok(dialog);
                            }),
              "input.big:focus {}");
    EXPECT_EQ(editStatement(QStringLiteral("div.menu:hover {}"), "qnDynamicSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<DynamicSelectorEditor>(dialog);
                                EXPECT_EQ(d->picker()->CurrentSelector(), QStringLiteral("div"));
                                EXPECT_EQ(d->attributeValue()->text(), QStringLiteral("menu"));
                                choose(d->linkState(), QStringLiteral(":active"));
                                ok(dialog);
                            }),
              "div.menu:active {}");
}

TEST_F(ComposingSelectorDialogs, LanguageSelectorWritesTheCodeAndKeepsAnUnlistedOne)
{
    EXPECT_EQ(newStatement("miLanguageSelector", "qnLanguageSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<LanguageSelectorEditor>(dialog);
                               EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Language Selector"));
                               EXPECT_FALSE(d->languageEncoding()->isEnabled());
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               clickItem(d->picker()->list(), QStringLiteral("p"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("p:lang(en)"));
                               EXPECT_TRUE(d->languageEncoding()->isEnabled());
                               choose(d->languageEncoding(), QStringLiteral("hindi"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("p:lang(hi)"));
                               clickItem(d->picker()->list(), QStringLiteral("div"));
                               ok(dialog);
                           }),
              "q {}\n\ndiv:lang(hi) {}\n\n");
    EXPECT_EQ(editStatement(QStringLiteral("P:LANG(FR) {}"), "qnLanguageSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<LanguageSelectorEditor>(dialog);
                                EXPECT_EQ(d->languageEncoding()->currentText(), QStringLiteral("french"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("P:lang(fr)"));
                                ok(dialog);
                            }),
              "P:LANG(FR) {}");
    EXPECT_EQ(editStatement(QStringLiteral("p:lang(ko) {}"), "qnLanguageSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<LanguageSelectorEditor>(dialog);
                                EXPECT_EQ(d->languageEncoding()->currentText(), QStringLiteral("ko"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("p:lang(ko)"));
                                clickItem(d->picker()->list(), QStringLiteral("span"));
                                ok(dialog);
                            }),
              "span:lang(ko) {}");
}

TEST_F(ComposingSelectorDialogs, AttributeSelectorBuildsTheTestAndEscapesTheValue)
{
    EXPECT_EQ(newStatement("miAttributeSelector", "qnAttributeSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<AttributeSelectorEditor>(dialog);
                               EXPECT_EQ(d->picker()->tabs()->count(), 7);
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               clickItem(d->picker()->list(), QStringLiteral("a"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a[class]"));
                               EXPECT_FALSE(d->attributeValue()->isEnabled());
                               d->attributeType()->setCurrentIndex(1);
                               type(d->attributeValue(), QStringLiteral("say \"hi\" \\"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a[class=\"say \\\"hi\\\" \\\\\"]"));
                               d->attributeType()->setCurrentIndex(2);
                               EXPECT_TRUE(d->selectorValue()->text().startsWith(QStringLiteral("a[class~=")));
                               d->attributeType()->setCurrentIndex(0);
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a[class]"));
                               // Emptying the name empties the box; typing one rebuilds it.
                               d->attributeName()->lineEdit()->selectAll();
                               QTest::keyClick(d->attributeName()->lineEdit(), Qt::Key_Delete);
                               EXPECT_TRUE(d->selectorValue()->text().isEmpty());
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               type(d->attributeName()->lineEdit(), QStringLiteral("-_id"));
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a[-id]"));
                               EXPECT_FALSE(d->okButton()->isEnabled());
                               d->attributeName()->lineEdit()->setCursorPosition(0);
                               QTest::keyClick(d->attributeName()->lineEdit(), Qt::Key_Delete);
                               EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a[id]"));
                               ok(dialog);
                           }),
              "q {}\n\na[id] {}\n\n");
    // A test without a value keeps its name; a picked element keeps the bracket part.
    EXPECT_EQ(editStatement(QStringLiteral("a[href] {}"), "qnAttributeSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<AttributeSelectorEditor>(dialog);
                                EXPECT_EQ(d->attributeName()->currentText(), QStringLiteral("href"));
                                EXPECT_EQ(d->attributeType()->currentIndex(), 0);
                                clickItem(d->picker()->list(), QStringLiteral("img"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("img[href]"));
                                d->attributeType()->setCurrentIndex(1);
                                type(d->attributeValue(), QStringLiteral("x"));
                                ok(dialog);
                            }),
              "img[href=\"x\"] {}");
    EXPECT_EQ(editStatement(QStringLiteral("a[title='x'] {}"), "qnAttributeSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<AttributeSelectorEditor>(dialog);
                                EXPECT_EQ(d->attributeValue()->text(), QStringLiteral("x"));
                                ok(dialog);
                            }),
              "a[title='x'] {}");
}

} // namespace

namespace {

// The sentence under the head says what the selector selects: a visited link under the mouse, before a change
// and after one; a class named with escapes as the page's markup writes it.
TEST_F(ComposingSelectorDialogs, TheSentenceSaysWhatTheHeadSelects)
{
    EXPECT_EQ(editStatement(QStringLiteral("a:visited:hover {}"), "qnLinkSelectorEditor",
                            [&](QDialog *dialog) {
                                auto *d = as<LinkSelectorEditor>(dialog);
                                EXPECT_EQ(d->explanation()->text(),
                                          DescribeNewRule(QStringLiteral("a:visited:hover")));
                                EXPECT_TRUE(d->explanation()->text().contains(QLatin1String("visited links and hovered")))
                                    << d->explanation()->text().toStdString();
                                choose(d->linkState(), QStringLiteral(":active"));
                                EXPECT_EQ(d->selectorValue()->text(), QStringLiteral("a:visited:active"));
                                EXPECT_TRUE(d->explanation()->text().contains(QLatin1String("visited links and being clicked")))
                                    << d->explanation()->text().toStdString();
                                ok(dialog);
                            }),
              "a:visited:active {}");
    EXPECT_EQ(newStatement("miClassSelector", "qnClassSelectorEditor",
                           [&](QDialog *dialog) {
                               auto *d = as<NamedSelectorEditor>(dialog);
                               type(d->nameField(), QStringLiteral("2col"));
                               clickItem(d->picker()->list(), QStringLiteral("div"));
                               EXPECT_TRUE(d->explanation()->text().contains(QLatin1String("<div class=\"2col\">")))
                                   << d->explanation()->text().toStdString();
                               ok(dialog);
                           }),
              "q {}\n\ndiv.\\32 col {}\n\n");
}

} // namespace
