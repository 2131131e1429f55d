// The statement dialogs on heads taken from published style sheets, opened as a user opens them (Edit Selector
// on the statement at the caret, New Statement) in the program as main() starts it. An OK without a change
// leaves the sheet byte for byte as it was; a change rewrites only the part that was changed.
#include "../shell/ProgramFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>

#include "selectors/AttributeSelectorEditor.h"
#include "selectors/ElementListSelectorEditor.h"
#include "selectors/RuleEditors.h"
#include "selectors/SimpleSelectorEditors.h"
#include "selectors/StateSelectorEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "properties/URLEditor.h"

namespace {

using programtest::ProgramFixture;

// Heads as published sheets write them. Most are copied from Bootstrap 3 and 4, normalize.css and Bulma (all
// MIT licensed); the rest are written the way those sheets write theirs.
struct RealHead {
    const char *statement;   // the whole statement; the caret goes just inside its first character
    const char *dialog;      // the dialog Edit Selector opens for it
};
const RealHead kRealHeads[] = {
    // pseudo-elements written with "::"
    {"p::after {}", "qnGeneratedContentSelectorEditor"},
    {"p::first-line {}", "qnTypographicalSelectorEditor"},
    {".clearfix::after {\n  display: block;\n  clear: both;\n  content: \"\";\n}", "qnGeneratedContentSelectorEditor"},
    {".navbar-link:not(.is-arrowless)::after {}", "qnGeneratedContentSelectorEditor"},
    {"button::-moz-focus-inner {}", "qnTypeSelectorEditor"},
    // a class or ID that merely holds "link"
    {"ul.links:first-child {}", "qnFirstChildSelectorEditor"},
    {".btn-link:hover {}", "qnDynamicSelectorEditor"},
    {".nav-link.active {}", "qnClassSelectorEditor"},
    {"#links {}", "qnIDSelectorEditor"},
    // a "." or "#" inside brackets, a string or an escape is no class or ID of the compound
    {"p:not(.x).y {}", "qnClassSelectorEditor"},
    {"a[href=\"#top\"]#nav {}", "qnAttributeSelectorEditor"},
    {"div\\#x#y {}", "qnIDSelectorEditor"},
    {"div\\.x.y {}", "qnClassSelectorEditor"},
    // dynamic selectors without an element, or on an element other than "a"; "a" opens the link dialog
    {".btn:hover {}", "qnDynamicSelectorEditor"},
    {"#main:hover {}", "qnDynamicSelectorEditor"},
    {".button.is-primary:hover {}", "qnDynamicSelectorEditor"},
    {"article:hover {}", "qnDynamicSelectorEditor"},
    {"button:focus-visible {}", "qnDynamicSelectorEditor"},
    {"a:not([href]):not([tabindex]):focus {}", "qnLinkSelectorEditor"},
    {"a:hover {}", "qnLinkSelectorEditor"},
    {"A:Visited {}", "qnLinkSelectorEditor"},
    // bracket parts the fields cannot show, and more than one of them
    {"td[title=\"x\" i] {}", "qnAttributeSelectorEditor"},
    {"a[title=] {}", "qnAttributeSelectorEditor"},
    {"a[href][title] {}", "qnAttributeSelectorEditor"},
    {"abbr[title] {}", "qnAttributeSelectorEditor"},
    {"[hidden] {}", "qnAttributeSelectorEditor"},
    {"[type=\"search\"]::-webkit-search-decoration {}", "qnAttributeSelectorEditor"},
    {"a[href] {}", "qnAttributeSelectorEditor"},
    // a "]", ";", ")" or comment inside a string ends nothing
    {"a[title=\"x]y\"] {}", "qnAttributeSelectorEditor"},
    {"a[/* ] */title='a\\'];b'] {}", "qnAttributeSelectorEditor"},
    // groups and combinators as written
    {"ul li,\nol li {}", "qnGroupSelectorEditor"},
    {"h1, .h1,\nh2, .h2 {}", "qnGroupSelectorEditor"},
    {"div  p {}", "qnDescendantSelectorEditor"},
    {".navbar-expand-lg .navbar-nav .nav-link {}", "qnDescendantSelectorEditor"},
    {"li:hover > a {}", "qnChildSelectorEditor"},
    {".table > thead > tr > th {}", "qnChildSelectorEditor"},
    {".btn-group > .btn + .btn {}", "qnChildSelectorEditor"},
    {"h1 + p {}", "qnAdjacentSiblingSelectorEditor"},
    // languages and plain kinds
    {"q:lang(de) {}", "qnLanguageSelectorEditor"},
    {"p:lang(hi) {}", "qnLanguageSelectorEditor"},
    {"P {}", "qnTypeSelectorEditor"},
    {"p:first-child {}", "qnFirstChildSelectorEditor"},
    // at-rules and comments
    {"@import \"x.css\" screen;", "qnAtImportRuleEditor"},
    {"@import url('theme.css');", "qnAtImportRuleEditor"},
    {"@import url(\"a;b.css\") screen;", "qnAtImportRuleEditor"},
    {"@import url('a)b.css') /* x; */ print;", "qnAtImportRuleEditor"},
    {"@import \"x.css\" layer(base) supports(display:grid) print;", "qnAtImportRuleEditor"},
    {"@media print { p {} }", "qnAtMediaRuleEditor"},
    {"@media (min-width: 768px) and (max-width: 991.98px) {\n  .container { max-width: 720px; }\n}",
     "qnAtMediaRuleEditor"},
    {"/*\u00a0no-break\u00a0space */", "qnCommentEditor"},
    {"/*!\n * Bootstrap v4.0.0\n * Licensed under MIT\n */", "qnCommentEditor"},
};

class StatementDialogsOnRealSheets : public ProgramFixture
{
protected:
    // Opens the dialog of the statement at `caret` with Edit Selector and runs `step` on it (once). A dialog a
    // step leaves open is cancelled and fails the test, so nothing waits on a person.
    QString editAt(qsizetype caret, const std::function<void(QDialog *)> &step)
    {
        active()->SetSelection(caret, caret);
        QString opened;
        withModalDialog(
            [&](QDialog *dialog) {
                opened = dialog->objectName();
                step(dialog);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "dialog " << opened.toStdString() << " stayed open";
                    dialog->reject();
                }
            },
            [this] { trigger("miSEdit"); });
        return opened;
    }
    static void pressEnter(QDialog *dialog)
    {
        QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key_Return);
    }
    template <class T> static T *as(QDialog *dialog)
    {
        auto *typed = qobject_cast<T *>(dialog);
        EXPECT_NE(typed, nullptr) << dialog->objectName().toStdString();
        return typed;
    }
    // The sheet every case sits in, and where each case begins.
    QString openSheet(const QByteArray &text)
    {
        start(writeFile(QStringLiteral("real.css"), text));
        return active() ? active()->GetText() : QString();
    }
    // What a user does in a dialog: a click on a picker tab and an entry, keys typed into a field (after
    // selecting its text with Ctrl+A, or after End), a key in a drop-down list.
    static void pick(QDialog *dialog, const char *tab, const char *entry, bool doubleClick = false)
    {
        auto *host = qobject_cast<PickerDialogBase *>(dialog);
        ASSERT_NE(host, nullptr);
        QTabBar *tabs = host->picker()->tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String(tab))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        QListWidget *list = host->picker()->list();
        const QList<QListWidgetItem *> found = list->findItems(QLatin1String(entry), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry;
        list->scrollToItem(found.first());
        const QPoint at = list->visualItemRect(found.first()).center();
        if (doubleClick) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    }
    static void typeOver(QLineEdit *field, const char *text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(text));
    }
    static void typeAtEnd(QLineEdit *field, const char *text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QString::fromUtf8(text));
    }
    static void keyIn(QComboBox *list, Qt::Key key)
    {
        list->setFocus();
        QTest::keyClick(list, key);
    }
};

TEST_F(StatementDialogsOnRealSheets, EnterWithoutAChangeLeavesEveryHeadAsWritten)
{
    QByteArray sheet;
    QList<qsizetype> starts;
    for (const RealHead &head : kRealHeads) {
        starts << QString::fromUtf8(sheet).size();
        sheet += head.statement;
        sheet += "\n\n";
    }
    const QString before = openSheet(sheet);
    ASSERT_FALSE(before.isEmpty());
    for (int i = 0; i < int(std::size(kRealHeads)); ++i) {
        const char *statement = kRealHeads[i].statement;
        bool okEnabled = false;
        const QString dialog = editAt(starts[i] + 1, [&](QDialog *d) {
            okEnabled = d->findChild<QPushButton *>(QStringLiteral("OK"))->isEnabled();
            pressEnter(d);
        });
        EXPECT_EQ(dialog, QLatin1String(kRealHeads[i].dialog)) << statement;
        EXPECT_TRUE(okEnabled) << statement;
        ASSERT_EQ(active()->GetText(), before) << statement;
    }
    EXPECT_FALSE(active()->IsDirty());
}

TEST_F(StatementDialogsOnRealSheets, AChangeRewritesOnlyThePartThatChanged)
{
    openSheet("p::after {}\n\n.btn:hover {}\n\na[href][title] {}\n\ntd[title=\"x\" i] {}\n\n"
              "ul.links:first-child {}\n\nbutton:focus-visible {}\n");
    auto at = [this](const char *head) { return active()->GetText().indexOf(QLatin1String(head)) + 1; };

    editAt(at("p::after"), [](QDialog *d) {
        auto *editor = as<PseudoSelectorEditor>(d);
        editor->picker()->SelectSelector(QStringLiteral("div"));
        pressEnter(d);
    });
    editAt(at(".btn:hover"), [](QDialog *d) {
        auto *editor = as<DynamicSelectorEditor>(d);
        EXPECT_EQ(editor->selectorValue()->text(), QStringLiteral(".btn:hover"));
        editor->linkState()->setCurrentText(QStringLiteral(":focus"));
        pressEnter(d);
    });
    editAt(at("a[href][title]"), [](QDialog *d) {
        auto *editor = as<AttributeSelectorEditor>(d);
        editor->attributeName()->setCurrentText(QStringLiteral("rel"));
        pressEnter(d);
    });
    editAt(at("td[title"), [](QDialog *d) {
        as<AttributeSelectorEditor>(d)->picker()->SelectSelector(QStringLiteral("th"));
        pressEnter(d);
    });
    editAt(at("ul.links"), [](QDialog *d) {
        as<PseudoSelectorEditor>(d)->picker()->SelectSelector(QStringLiteral("ol"));
        pressEnter(d);
    });
    editAt(at("button:focus-visible"), [](QDialog *d) {
        auto *editor = as<DynamicSelectorEditor>(d);
        editor->linkType()->setCurrentText(QStringLiteral("class"));
        QTest::keyClicks(editor->attributeValue(), QStringLiteral("btn"));
        pressEnter(d);
    });
    EXPECT_EQ(active()->GetText(),
              QStringLiteral("div::after {}\n\n.btn:focus {}\n\na[rel][title] {}\n\nth[title=\"x\" i] {}\n\n"
                             "ol.links:first-child {}\n\nbutton.btn:focus-visible {}\n"));
}

// One field changed as a user changes it, on heads of published sheets: the change rewrites its own part of the
// head and nothing else, and the file on disk holds exactly that.
TEST_F(StatementDialogsOnRealSheets, OneFieldChangedRewritesOnlyItsPart)
{
    struct Change {
        const char *statement;
        const char *dialog;
        std::function<void(QDialog *)> step;
        const char *edited;
    };
    auto attribute = [](QDialog *d) { return qobject_cast<AttributeSelectorEditor *>(d); };
    // The class or ID dialog shows this element and name; `typed` goes at the name's end.
    auto namedFields = [](const char *element, const char *name, const char *typed) {
        return [=](QDialog *d) {
            auto *editor = qobject_cast<NamedSelectorEditor *>(d);
            EXPECT_EQ(editor->selectorValue()->text(), QString::fromUtf8(element));
            EXPECT_EQ(editor->nameField()->text(), QString::fromUtf8(name));
            typeAtEnd(editor->nameField(), typed);
        };
    };
    const Change changes[] = {
        // :not() stays whole when another element is picked (normalize.css, Bootstrap)
        {"select:not([multiple]) {}", "qnTypeSelectorEditor", [](QDialog *d) { pick(d, "Form", "input"); },
         "input:not([multiple]) {}"},
        {"audio:not([controls]) {}", "qnTypeSelectorEditor", [](QDialog *d) { pick(d, "Simple", "h1"); },
         "h1:not([controls]) {}"},
        // the class before the bracket stays (animate.css)
        {".animate__animated[class*='Out'] {}", "qnAttributeSelectorEditor",
         [](QDialog *d) { pick(d, "Simple", "div"); }, "div.animate__animated[class*='Out'] {}"},
        // every operator is read; the value is rewritten in the quotes it had, the operator and flag stay
        {"a[href$=\".pdf\"] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { typeOver(attribute(d)->attributeValue(), ".doc"); }, "a[href$=\".doc\"] {}"},
        {"[class*='Out'] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { typeAtEnd(attribute(d)->attributeValue(), "Big"); }, "[class*='OutBig'] {}"},
        {"[lang|=en] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { typeAtEnd(attribute(d)->attributeValue(), "-GB"); }, "[lang|=en-GB] {}"},
        {"[href^=\"#\"] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { keyIn(attribute(d)->attributeType(), Qt::Key_Down); }, "[href$=\"#\"] {}"},
        {"td[title=\"x\" i] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { typeAtEnd(attribute(d)->attributeValue(), "y"); }, "td[title=\"xy\" i] {}"},
        {"th[title=\"x\" i] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { keyIn(attribute(d)->attributeCase(), Qt::Key_Down); }, "th[title=\"x\" s] {}"},
        {"abbr[title] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) { typeOver(qobject_cast<QComboBox *>(attribute(d)->attributeName())->lineEdit(), "data-tip"); },
         "abbr[data-tip] {}"},
        // escaped class names (Tailwind) take any name and write it escaped
        {"div.sm\\:flex {}", "qnClassSelectorEditor",
         [](QDialog *d) { typeAtEnd(qobject_cast<NamedSelectorEditor *>(d)->nameField(), "-x"); },
         "div.sm\\:flex-x {}"},
        {".w-full {}", "qnClassSelectorEditor",
         [](QDialog *d) { typeAtEnd(qobject_cast<NamedSelectorEditor *>(d)->nameField(), ":hover"); },
         ".w-full\\:hover {}"},
        {".nav-link.active {}", "qnClassSelectorEditor",
         [](QDialog *d) { typeAtEnd(qobject_cast<NamedSelectorEditor *>(d)->nameField(), "-x"); },
         ".nav-link-x.active {}"},
        // the class or ID of the compound, not one inside :not() or an escape, fills the name field
        {"p:not(.x).y {}", "qnClassSelectorEditor", namedFields("p:not(.x)", "y", "-z"), "p:not(.x).y-z {}"},
        {"div\\#x#y {}", "qnIDSelectorEditor", namedFields("div\\#x", "y", "-z"), "div\\#x#y-z {}"},
        // the rest of a compound stays when its element changes
        {".navbar-link:not(.is-arrowless)::after {}", "qnGeneratedContentSelectorEditor",
         [](QDialog *d) { pick(d, "Simple", "a"); }, "a.navbar-link:not(.is-arrowless)::after {}"},
        {"button::-moz-focus-inner {}", "qnTypeSelectorEditor", [](QDialog *d) { pick(d, "Form", "input"); },
         "input::-moz-focus-inner {}"},
        {"q:lang(de)::before {}", "qnLanguageSelectorEditor",
         [](QDialog *d) { keyIn(d->findChild<QComboBox *>(QStringLiteral("LanguageEncoding")), Qt::Key_Down); },
         "q:lang(it)::before {}"},
        // the language shown is the compound's own: not one inside :not() or a comment; the rest stays
        {"q:lang(en):not(:lang(fr)) {}", "qnLanguageSelectorEditor",
         [](QDialog *d) {
             auto *languages = d->findChild<QComboBox *>(QStringLiteral("LanguageEncoding"));
             ASSERT_NE(languages, nullptr);
             EXPECT_EQ(languages->currentText(), QStringLiteral("english"));
             keyIn(languages, Qt::Key_Down);
             keyIn(languages, Qt::Key_Down);
         },
         "q:lang(de):not(:lang(fr)) {}"},
        {"p:lang(de) /* not for :lang(it) */ {}", "qnLanguageSelectorEditor",
         [](QDialog *d) {
             auto *languages = d->findChild<QComboBox *>(QStringLiteral("LanguageEncoding"));
             ASSERT_NE(languages, nullptr);
             EXPECT_EQ(languages->currentText(), QStringLiteral("german"));
             keyIn(languages, Qt::Key_Up);
         },
         "p:lang(fr) /* not for :lang(it) */ {}"},
        // a comment after a class name is no part of the name, and stays where it was
        {".btn/* primary */ {}", "qnClassSelectorEditor", namedFields("", "btn", "-x"), ".btn-x/* primary */ {}"},
        {"#nav /* top */ {}", "qnIDSelectorEditor", namedFields("", "nav", "-x"), "#nav-x /* top */ {}"},
        // the first child dialog shows the element and keeps what follows :first-child
        {"li:first-child.active {}", "qnFirstChildSelectorEditor",
         [](QDialog *d) { qobject_cast<PseudoSelectorEditor *>(d)->picker()->SelectSelector(QStringLiteral("ol")); },
         "ol:first-child.active {}"},
        {"p:first-child:not(.x) {}", "qnFirstChildSelectorEditor",
         [](QDialog *d) { qobject_cast<PseudoSelectorEditor *>(d)->picker()->SelectSelector(QStringLiteral("div")); },
         "div:first-child:not(.x) {}"},
        {"li:first-child::marker {}", "qnFirstChildSelectorEditor",
         [](QDialog *d) {
             auto *editor = qobject_cast<PseudoSelectorEditor *>(d);
             EXPECT_EQ(editor->selectorValue()->text(), QStringLiteral("li"));
             editor->picker()->SelectSelector(QStringLiteral("ol"));
         },
         "ol:first-child::marker {}"},
        // an element of another tab than the one shown, clicked there as a person does
        {"li:first-child.active {}", "qnFirstChildSelectorEditor", [](QDialog *d) { pick(d, "Text", "dt"); },
         "dt:first-child.active {}"},
        {"li:first-child::marker {}", "qnFirstChildSelectorEditor", [](QDialog *d) { pick(d, "Text", "dd"); },
         "dd:first-child::marker {}"},
        // a medium added to an @import keeps the address as written (Google Fonts)
        {"@import url('https://fonts.googleapis.com/css?family=Lato&subset=latin');", "qnAtImportRuleEditor",
         [](QDialog *d) {
             auto *editor = qobject_cast<ImportRuleEditor *>(d);
             QListWidget *offered = editor->findChild<QListWidget *>(QStringLiteral("MediaTypes"));
             QListWidgetItem *screen = offered->findItems(QStringLiteral("screen"), Qt::MatchExactly).first();
             QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(screen).center());
             QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Add")), Qt::LeftButton);
         },
         "@import url('https://fonts.googleapis.com/css?family=Lato&subset=latin') screen;"},
        // a cascade layer is no medium: shown apart, kept, and the media written after it
        {"@import url(a.css) layer(base);", "qnAtImportRuleEditor",
         [](QDialog *d) {
             auto *editor = qobject_cast<ImportRuleEditor *>(d);
             QListWidget *chosen = editor->findChild<QListWidget *>(QStringLiteral("CurrentMedia"));
             ASSERT_NE(chosen, nullptr);
             EXPECT_EQ(chosen->count(), 0);
             auto *conditions = editor->findChild<QLabel *>(QStringLiteral("ImportConditions"));
             ASSERT_NE(conditions, nullptr);
             EXPECT_FALSE(conditions->isHidden());
             EXPECT_TRUE(conditions->text().endsWith(QLatin1String("layer(base)")));
             QListWidget *offered = editor->findChild<QListWidget *>(QStringLiteral("MediaTypes"));
             QListWidgetItem *print = offered->findItems(QStringLiteral("print"), Qt::MatchExactly).first();
             QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(print).center());
             QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Add")), Qt::LeftButton);
         },
         "@import url(a.css) layer(base) print;"},
        // the fields show the value whole, a "]" inside its string included (read as a browser reads it)
        {"a[title=\"x]y\"] {}", "qnAttributeSelectorEditor",
         [=](QDialog *d) {
             EXPECT_EQ(attribute(d)->attributeName()->currentText(), QStringLiteral("title"));
             EXPECT_EQ(attribute(d)->attributeValue()->text(), QStringLiteral("x]y"));
             typeAtEnd(attribute(d)->attributeValue(), "z");
         },
         "a[title=\"x]yz\"] {}"},
        // the address of an @import holding ";" is read whole; a medium added keeps it as written
        {"@import url(\"a;b.css\") screen;", "qnAtImportRuleEditor",
         [](QDialog *d) {
             auto *editor = qobject_cast<ImportRuleEditor *>(d);
             EXPECT_EQ(editor->urlEditor()->URLField()->currentText(), QStringLiteral("a;b.css"));
             QListWidget *offered = editor->findChild<QListWidget *>(QStringLiteral("MediaTypes"));
             QListWidgetItem *print = offered->findItems(QStringLiteral("print"), Qt::MatchExactly).first();
             QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(print).center());
             QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Add")), Qt::LeftButton);
         },
         "@import url(\"a;b.css\") screen, print;"},
        // the box keeps the head as given until a control changes; then the state alone changes
        {"A:LINK {}", "qnLinkSelectorEditor",
         [](QDialog *d) {
             auto *editor = qobject_cast<LinkSelectorEditor *>(d);
             EXPECT_EQ(editor->selectorValue()->text(), QStringLiteral("A:LINK"));
             keyIn(editor->linkState(), Qt::Key_Down);
         },
         "A:visited {}"},
        // a state change keeps the classes and :not() written before the state (Bootstrap)
        {".btn.active:focus {}", "qnDynamicSelectorEditor",
         [](QDialog *d) { keyIn(qobject_cast<DynamicSelectorEditor *>(d)->linkState(), Qt::Key_Up); },
         ".btn.active:active {}"},
        {"a:not([href]):not([tabindex]):focus {}", "qnLinkSelectorEditor",
         [](QDialog *d) { keyIn(qobject_cast<LinkSelectorEditor *>(d)->linkState(), Qt::Key_Up); },
         "a:not([href]):not([tabindex]):active {}"},
        {".dropdown-item.Active:hover {}", "qnDynamicSelectorEditor",
         [](QDialog *d) { typeAtEnd(qobject_cast<DynamicSelectorEditor *>(d)->attributeValue(), "-x"); },
         ".dropdown-item-x.Active:hover {}"},
        // a group written a member a line gets its new member on a line of its own
        {"h1,\nh2 {}", "qnGroupSelectorEditor", [](QDialog *d) { pick(d, "Simple", "h3", true); },
         "h1,\nh2,\nh3 {}"},
    };
    QByteArray sheet;
    for (const Change &change : changes)
        sheet += QByteArray(change.statement) + "\n\n";
    const QString path = writeFile(QStringLiteral("published.css"), sheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    for (const Change &change : changes) {
        const QString statement = QString::fromUtf8(change.statement);
        const QString before = active()->GetText();
        // The statement where a line begins it, not inside another one.
        const qsizetype at = (QStringLiteral("\n\n") + before).indexOf(QStringLiteral("\n\n") + statement);
        ASSERT_GE(at, 0) << change.statement;
        const QString dialog = editAt(at + 1, [&](QDialog *d) {
            change.step(d);
            pressEnter(d);
        });
        EXPECT_EQ(dialog, QLatin1String(change.dialog)) << change.statement;
        QString expected = before;
        expected.replace(at, statement.size(), QString::fromUtf8(change.edited));
        EXPECT_EQ(active()->GetText().toStdString(), expected.toStdString()) << change.statement;
    }
    const QString edited = active()->GetText();
    trigger("miFSave");
    EXPECT_EQ(QString::fromUtf8(readFile(path)), edited);
}

// At-rules and keyframe selectors open no dialog, by Edit Selector or a double click in the statements palette:
// the status bar says the statement is edited in the text, and the sheet stays as it was.
TEST_F(StatementDialogsOnRealSheets, AtRulesAndKeyframesOpenNoDialog)
{
    const QByteArray sheet = "@charset \"UTF-8\";\n\n"
                             "@font-face {\n  font-family: \"Lato\";\n  src: url(lato.woff2) format(\"woff2\");\n}\n\n"
                             "@keyframes spin {\n  from, 20%, to { transform: rotate(0); }\n  50% { opacity: .5; }\n}\n\n"
                             "@-webkit-keyframes fadeIn {\n  0% { opacity: 0; }\n  100% { opacity: 1; }\n}\n\n"
                             "@supports (display: grid) {\n  .grid { display: grid; }\n}\n\n"
                             "@layer base, components;\n\n"
                             "@page :first { margin: 1in; }\n";
    const QString path = writeFile(QStringLiteral("atrules.css"), sheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    const QString before = active()->GetText();
    // Each head where a line begins it.
    const char *heads[] = {"@charset", "@font-face", "@keyframes", "from, 20%", "50%", "@-webkit-keyframes",
                           "0% {", "100%", "@supports", "@layer", "@page"};
    for (const char *head : heads) {
        const QRegularExpression lineStart(QStringLiteral("(^|\\n)\\s*") + QRegularExpression::escape(QLatin1String(head)));
        const QRegularExpressionMatch found = lineStart.match(before);
        ASSERT_TRUE(found.hasMatch()) << head;
        const qsizetype at = found.capturedEnd() - qsizetype(strlen(head));
        ASSERT_GE(at, 0) << head;
        program->statusBar()->clearMessage();
        const QString dialog = editAt(at + 1, [](QDialog *d) { d->reject(); });
        EXPECT_EQ(dialog, QString()) << head;
        EXPECT_TRUE(program->statusMessage().contains(QLatin1String("edited in the text")))
            << head << ": " << program->statusMessage().toStdString();
        EXPECT_EQ(active()->GetText(), before) << head;
    }

    // The palette's double click goes the same way.
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    settle();
    auto *palette = qobject_cast<qnSelectorPalette *>(program->FindEditor(QStringLiteral("qnSelectorPalette")));
    ASSERT_NE(palette, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(palette->nodeCount() > 2, 10000);
    active()->SetSelection(before.indexOf(QLatin1String("@font-face")) + 1, before.indexOf(QLatin1String("@font-face")) + 1);
    program->statusBar()->clearMessage();
    QString opened;
    withModalDialog([&](QDialog *d) { opened = d->objectName(); d->reject(); },
                    [&] {
                        QTreeView *tree = palette->SelectorList();
                        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                        QTest::qWait(200);
                    });
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(program->statusMessage(),
              QStringLiteral("@font-face has no dialog: this statement is edited in the text."));
    EXPECT_EQ(active()->GetText(), before);
    EXPECT_FALSE(active()->IsDirty());
    EXPECT_EQ(readFile(path), sheet);
}

TEST_F(StatementDialogsOnRealSheets, AGroupKeepsItsLinesWhenAMemberChanges)
{
    // normalize.css writes a member a line; the file has Windows line breaks, which stay.
    const QByteArray sheet = "button,\r\n[type=\"button\"],\r\n[type=\"reset\"],\r\n[type=\"submit\"] {\r\n"
                             "  -webkit-appearance: button;\r\n}\r\n\r\n"
                             "ul li,\r\nol li,\r\ndl dt {}\r\n";
    const QString path = writeFile(QStringLiteral("normalize.css"), sheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    auto at = [this](const char *head) { return active()->GetText().indexOf(QLatin1String(head)) + 1; };

    editAt(at("button,"), [](QDialog *d) {
        auto *editor = as<ElementListSelectorEditor>(d);
        ASSERT_EQ(editor->groupList()->count(), 4);
        EXPECT_EQ(editor->selectorValue()->text(),
                  QStringLiteral("button, [type=\"button\"], [type=\"reset\"], [type=\"submit\"]"));
        editor->groupList()->setCurrentRow(2);
        QTest::mouseClick(editor->removeButton(), Qt::LeftButton);
        pressEnter(d);
    });
    const QString oneRemoved = active()->GetText();
    editAt(at("ul li"), [](QDialog *d) {
        auto *editor = as<ElementListSelectorEditor>(d);
        editor->picker()->SelectSelector(QStringLiteral("p"));
        QTest::mouseClick(editor->addButton(), Qt::LeftButton);
        // A click in the list changes nothing.
        editor->groupList()->setCurrentRow(0);
        pressEnter(d);
    });
    trigger("miFSave");
    EXPECT_EQ(readFile(path), QByteArray("button,\r\n[type=\"button\"],\r\n[type=\"submit\"] {\r\n"
                                         "  -webkit-appearance: button;\r\n}\r\n\r\n"
                                         "ul li,\r\nol li,\r\ndl dt,\r\np {}\r\n"));
    // One Undo gives the rule back as it was.
    trigger("miEUndo");
    EXPECT_EQ(active()->GetText(), oneRemoved);
    trigger("miEUndo");
    EXPECT_EQ(active()->GetText(), QString::fromUtf8(sheet));
}

TEST_F(StatementDialogsOnRealSheets, WhatIsTypedIntoTheDynamicBoxOutlivesAFieldChange)
{
    openSheet(".btn:hover {}\n");
    editAt(1, [](QDialog *d) {
        auto *editor = as<DynamicSelectorEditor>(d);
        QLineEdit *box = editor->selectorValue();
        struct Step {
            const char *typed;         // typed over the whole box
            const char *field;         // then a change of a field: "state=…" or "type=…"
            const char *built;         // what the box holds after it
        };
        const Step steps[] = {
            // Bootstrap 4: the typed class and state become the fields' own.
            {".dropdown-item:focus", "state=:active", ".dropdown-item:active"},
            {"input.form-control:focus", "type=id", "input#form-control:focus"},
            // an element alone, a state the list does not hold
            {"summary", "state=:hover", "summary:hover"},
            {"button.btn:focus-visible", "type=simple", "button:focus-visible"},
        };
        for (const Step &step : steps) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(step.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(step.typed));
            EXPECT_TRUE(editor->okButton()->isEnabled()) << step.typed;
            const QString field = QString::fromUtf8(step.field);
            const QString value = field.section(QLatin1Char('='), 1);
            if (field.startsWith(QLatin1String("state")))
                editor->linkState()->setCurrentText(value);
            else
                editor->linkType()->setCurrentText(value);
            EXPECT_EQ(box->text(), QString::fromUtf8(step.built)) << step.typed;
        }
        // The state typed letter by letter left one item of its own, not one for every letter.
        EXPECT_EQ(editor->linkState()->count(), 4);
        pressEnter(d);
    });
    EXPECT_EQ(active()->GetText(), QStringLiteral("button:focus-visible {}\n"));
    trigger("miEUndo");
    EXPECT_EQ(active()->GetText(), QStringLiteral(".btn:hover {}\n"));
}

TEST_F(StatementDialogsOnRealSheets, OkFollowsWhatTheBoxHolds)
{
    openSheet("p {}\n");
    QString opened;
    active()->SetSelection(0, 0);
    withModalDialog(
        [](QDialog *d) {
            auto *editor = as<DynamicSelectorEditor>(d);
            QPushButton *ok = editor->okButton();
            EXPECT_FALSE(ok->isEnabled());
            // Typed without an element, the selector is one OK accepts.
            editor->selectorValue()->setFocus();
            QTest::keyClicks(editor->selectorValue(), QStringLiteral(".btn:hover"));
            EXPECT_TRUE(ok->isEnabled());
            // Picked, then cleared: an empty box cannot be confirmed, and Enter leaves the dialog open. The
            // picked element takes the place of the typed one (none); the typed class stays.
            editor->picker()->SelectSelector(QStringLiteral("h1"));
            EXPECT_EQ(editor->selectorValue()->text(), QStringLiteral("h1.btn:hover"));
            editor->selectorValue()->selectAll();
            QTest::keyClick(editor->selectorValue(), Qt::Key_Delete);
            EXPECT_FALSE(ok->isEnabled());
            pressEnter(d);
            EXPECT_TRUE(d->isVisible());
            d->reject();
        },
        [this] { trigger("miDynamicSelector"); });
    EXPECT_EQ(active()->GetText(), QStringLiteral("p {}\n"));
}

TEST_F(StatementDialogsOnRealSheets, ANameIsCheckedWhenItIsUsedNotAtEveryKey)
{
    openSheet("#nav-2xy {}\n");
    editAt(1, [](QDialog *d) {
        auto *editor = as<NamedSelectorEditor>(d);
        QLineEdit *name = editor->nameField();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Home);
        // On its way from "nav-2xy" to "xy" the name passes through forms that begin with "-" or a digit: each
        // can still be written (escaped), so OK stays available.
        const char *steps[] = {"av-2xy", "v-2xy", "-2xy", "2xy", "xy"};
        for (const char *text : steps) {
            QTest::keyClick(name, Qt::Key_Delete);
            EXPECT_EQ(name->text(), QLatin1String(text));
            EXPECT_TRUE(editor->okButton()->isEnabled()) << text;
        }
        // No ID holds a blank or a control character: refused as they are typed.
        QTest::keyClicks(name, QStringLiteral(" \t"));
        EXPECT_EQ(name->text(), QStringLiteral("xy"));
        pressEnter(d);
    });
    EXPECT_EQ(active()->GetText(), QStringLiteral("#xy {}\n"));
}

// New Class offers each class name of the sheet as a browser reads it: one inside :not(), one before a comment.
TEST_F(StatementDialogsOnRealSheets, TheClassListHoldsNamesAsBrowsersReadThem)
{
    const QString path = writeFile(QStringLiteral("classes.css"), "p:not(.intro).lead {}\n\n.btn/* primary */ {}\n");
    start(path);
    ASSERT_NE(active(), nullptr);
    active()->SetSelection(0, 0);
    withModalDialog(
        [](QDialog *d) {
            auto *editor = as<NamedSelectorEditor>(d);
            ASSERT_NE(editor, nullptr);
            QComboBox *classes = editor->classValue();
            ASSERT_NE(classes, nullptr);
            QStringList items;
            for (int i = 0; i < classes->count(); ++i)
                items << classes->itemText(i);
            EXPECT_EQ(items, QStringList({QStringLiteral("btn"), QStringLiteral("intro"), QStringLiteral("lead")}));
            classes->setFocus();
            QTest::keyClick(classes, Qt::Key_Down);
            QTest::keyClick(classes, Qt::Key_Down);
            EXPECT_EQ(editor->nameField()->text(), QStringLiteral("intro"));
            pressEnter(d);
        },
        [this] { trigger("miClassSelector"); });
    trigger("miFSave");
    EXPECT_EQ(QString::fromUtf8(readFile(path)),
              QStringLiteral("p:not(.intro).lead {}\n\n.intro {}\n\n.btn/* primary */ {}\n"));
}

TEST_F(StatementDialogsOnRealSheets, ATypedImportAddressIsQuotedAndEscaped)
{
    openSheet("p {}\n");
    withModalDialog(
        [](QDialog *d) {
            auto *editor = as<ImportRuleEditor>(d);
            editor->urlEditor()->URLField()->lineEdit()->setFocus();
            QTest::keyClicks(editor->urlEditor()->URLField()->lineEdit(), QStringLiteral("../my styles/a\"b).css"));
            pressEnter(d);
        },
        [this] { trigger("miSNewAtImport"); });
    EXPECT_TRUE(active()->GetText().startsWith(QStringLiteral("@import url(\"../my styles/a\\\"b).css\");")))
        << active()->GetText().toStdString();
}

TEST_F(StatementDialogsOnRealSheets, DialogsFitASmallScreenWhateverTheSheetHolds)
{
    const QByteArray longName = QByteArray("very-long-class-name-").repeated(15);
    openSheet("." + longName + " {}\n\n.x-" + longName + " {}\n\na b {}\n");
    const QSize room(1366, 768);
    // A head of 300 characters without a blank.
    editAt(1, [&](QDialog *d) {
        EXPECT_LE(d->width(), room.width());
        EXPECT_LE(d->height(), room.height());
        d->reject();
    });
    // The eight-tab picker shows every tab whole.
    const qsizetype descendant = active()->GetText().indexOf(QLatin1String("a b"));
    editAt(descendant + 1, [&](QDialog *d) {
        auto *editor = as<ElementListSelectorEditor>(d);
        QTabBar *tabs = editor->picker()->tabs();
        ASSERT_EQ(tabs->count(), 8);
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
        EXPECT_LE(d->width(), room.width());
        d->reject();
    });
}

TEST_F(StatementDialogsOnRealSheets, ThePaletteShowsOneLinePerNode)
{
    openSheet("/*!\n * Bootstrap v4.0.0 (https://getbootstrap.com)\n * Licensed under MIT\n */\n\n"
              "html {\n  box-sizing: border-box;\n}\n\nh1,\nh2 {}\n");
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    settle();
    auto *palette = qobject_cast<qnSelectorPalette *>(program->FindEditor(QStringLiteral("qnSelectorPalette")));
    ASSERT_NE(palette, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(palette->nodeCount(), 3, 10000);
    QTreeView *tree = palette->SelectorList();
    const QModelIndex comment = palette->node(1);
    EXPECT_EQ(comment.data().toString(), QStringLiteral("/*! * bootstrap v4.0.0 (https://getbootstrap.com) * licensed under mit */"));
    EXPECT_TRUE(comment.data(Qt::ToolTipRole).toString().contains(QLatin1Char('\n')));
    EXPECT_EQ(palette->node(3).data().toString(), QStringLiteral("h1, h2"));
    const int rowHeight = tree->visualRect(palette->node(2)).height();
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(tree->visualRect(comment).height(), rowHeight);
    EXPECT_LT(rowHeight, 2 * tree->fontMetrics().lineSpacing());
}

} // namespace
