#include "DispatchTestSupport.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "model/SuggestedValues.h"
#include "shell/CorePropertiesToolbar.h"

namespace {

const QStringList kCheckTools = {"miFoLeft",  "miFoRight",  "miFoCenter",    "miFoJustify",
                                 "miFoBold",  "miFoItalic", "miFoUnderline", "miFoStrikeThrough"};
const QStringList kBarTools = {"miFoLeft",       "miFoRight",         "miFoCenter",        "miFoJustify",
                               "miFoBold",       "miFoItalic",        "miFoUnderline",     "miFoStrikeThrough",
                               "miColor",        "miBackgroundColor", "cbBPFontFamily",    "cbBPFontSize",
                               "miFoFont"};

QStringList comboList(QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

class CoreToolbarFrame : public DispatchFixture
{
protected:
    QStringList checkedTools() const
    {
        QStringList checked;
        for (const QString &tool : kCheckTools)
            if (ds()->toolChecked(tool))
                checked << tool;
        return checked;
    }
    // A window whose rule at the caret writes back into the bar as the real window does: every property
    // write refreshes the bar from the changed rule.
    RecordingDocument *windowWithRule(const QString &block)
    {
        RecordingDocument *document = openDocument();
        document->setRule(block);
        m_block = block;
        document->duringChange = [this] { frame->SetUpCorePropertiesToolbar(m_block); };
        frame->EnableCorePropertiesToolbar(true);
        frame->SetUpCorePropertiesToolbar(block);
        log->clear();
        return document;
    }

    QString m_block;
};

} // namespace

TEST_F(CoreToolbarFrame, TheBarMirrorsTheRuleAtTheCaret)
{
    struct Case {
        const char *block;
        QStringList checked;
        const char *family;
        const char *size;
    };
    const Case cases[] = {
        {"{font-weight: 700;}", {}, "", ""},
        {"{font-weight: bolder; font-style: Italic !important;}", {"miFoBold", "miFoItalic"}, "", ""},
        {"{text-decoration: underline line-through;}", {"miFoUnderline", "miFoStrikeThrough"}, "", ""},
        {"{text-align: left; text-align: center;}", {"miFoLeft", "miFoCenter"}, "", ""},
        {"{font-family: Georgia, serif; font-size: 12px;}", {}, "Georgia, serif", "12px"},
        {"{font-size: larger;}", {}, "", "larger"},
        {"{}", {}, "", ""},
        {"{color: red", {}, "", ""},
    };
    for (const Case &c : cases) {
        // Each refresh starts from the cleared bar: nothing of the previous rule stays.
        frame->SetUpCorePropertiesToolbar("{font-weight: bold; text-align: right; font-family: x; font-size: 9pt;}");
        frame->SetUpCorePropertiesToolbar(QString::fromUtf8(c.block));
        EXPECT_EQ(checkedTools(), c.checked) << c.block;
        EXPECT_EQ(ds()->comboText("cbBPFontFamily"), c.family) << c.block;
        EXPECT_EQ(ds()->comboText("cbBPFontSize"), c.size) << c.block;
        EXPECT_EQ(ds()->toolColour("miColor"), -1) << c.block;
        EXPECT_EQ(ds()->toolColour("miBackgroundColor"), -1) << c.block;
    }
}

TEST_F(CoreToolbarFrame, TheComboListsFollowTheRule)
{
    QComboBox *family = ds()->comboBox("cbBPFontFamily");
    QComboBox *size = ds()->comboBox("cbBPFontSize");
    const QStringList presetSizes = comboList(size);

    frame->SetUpCorePropertiesToolbar("{color: red;}");
    EXPECT_EQ(comboList(family), QStringList{""} + GetValueKeywords(1011));
    EXPECT_EQ(comboList(size), presetSizes) << "the size list changes only for a rule with a size";

    frame->SetUpCorePropertiesToolbar("{font-size: 12px;}");
    EXPECT_EQ(comboList(size).value(1), "8px");
    frame->SetUpCorePropertiesToolbar("{font-size: 12PT;}");
    EXPECT_EQ(comboList(size).value(1), "xx-small");

    // While the family combo's own edit is written, the refresh keeps its list and text.
    ds()->setComboText("cbBPFontFamily", "Geo");
    family->addItem("only while typing");
    frame->SettingFontFamily = true;
    frame->ClearToolBar();
    frame->SettingFontFamily = false;
    EXPECT_EQ(ds()->comboText("cbBPFontFamily"), "Geo");
    EXPECT_TRUE(comboList(family).contains("only while typing"));
}

TEST_F(CoreToolbarFrame, OutsideARuleTheBarIsClearedAndDisabled)
{
    frame->OpenNewStyleSheet(QString());  // the bar acts on an open sheet only
    frame->SetUpCorePropertiesToolbar("{font-weight: bold; font-size: 2em;}");
    frame->EnableCorePropertiesToolbar(false);
    EXPECT_TRUE(checkedTools().isEmpty());
    EXPECT_EQ(ds()->comboText("cbBPFontSize"), "");
    for (const QString &tool : kBarTools)
        EXPECT_FALSE(ds()->isToolEnabled(tool)) << tool.toStdString();
    EXPECT_FALSE(ds()->comboBox("cbBPFontFamily")->isEnabled());

    frame->EnableCorePropertiesToolbar(true);
    for (const QString &tool : kBarTools)
        EXPECT_TRUE(ds()->isToolEnabled(tool)) << tool.toStdString();
}

TEST_F(CoreToolbarFrame, TogglesWriteTheRulesNewValue)
{
    struct Case {
        const char *tool;
        QStringList declarations;
        QStringList writes;
    };
    const Case cases[] = {
        {"miFoBold", {"font-weight: 700;"}, {"font-weight,bold"}},
        {"miFoBold", {"font-weight: bolder;"}, {"font-weight,"}},
        {"miFoItalic", {"font-style: oblique;"}, {"font-style,italic"}},
        {"miFoItalic", {"font-style: Italic !important;"}, {"font-style,"}},
        {"miFoUnderline", {"text-decoration: none;"}, {"text-decoration,none underline"}},
        {"miFoUnderline", {"text-decoration: underline line-through;"}, {"text-decoration,line-through"}},
        {"miFoStrikeThrough", {"text-decoration: underline line-through;"}, {"text-decoration,underline"}},
        {"miFoUnderline", {"color: red;"}, {"text-decoration,underline"}},
    };
    for (const Case &c : cases) {
        RecordingDocument *document = openDocument();
        document->setRule(QLatin1Char('{') + c.declarations.join(QLatin1Char(' ')) + QLatin1Char('}'));
        ds()->clickTool(c.tool);
        QStringList writes;
        for (const QString &call : *log)
            if (call.startsWith(document->Tag() + ":WriteDeclaration("))
                writes << call.section('(', 1).chopped(1);
        EXPECT_EQ(writes, c.writes) << c.tool << " " << c.declarations.join(' ').toStdString();
    }
}

TEST_F(CoreToolbarFrame, ARefusedToggleWritesNothingAndShowsTheRuleAsItStands)
{
    // A var() that may stand for the line: Underline cannot place a line beside it. Nothing is written, the
    // status bar says why, and the views of the front document show its rule as it stands (the button unchecked
    // again by the bar's refresh).
    windowWithRule("{text-decoration: var(--deco);}");
    ds()->clickTool("miFoUnderline");
    EXPECT_EQ(*log, (QStringList{"1:ShowsRule(properties,bar)", "1:ShowsStatements"}));
    EXPECT_FALSE(frame->statusMessage().isEmpty());
}

TEST_F(CoreToolbarFrame, AClickIsFollowedByTheNewTextNotByTheClick)
{
    windowWithRule("{font-weight: bold;}");
    ASSERT_EQ(ds()->toolChecked("miFoBold"), 1);
    // The window's rule after the write has no weight: the refresh unchecks Bold.
    m_block = "{}";
    ds()->clickTool("miFoBold");
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 0);
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(font-weight,)");
}

TEST_F(CoreToolbarFrame, ColourCommandsWriteTheChosenColourOrNothing)
{
    windowWithRule("{color: blue;}");
    int offered = 0;
    bool confirm = true;
    ops().ChooseColour = [&](int &colour, QWidget *, const QString &) {
        offered = colour;
        if (!confirm)
            return false;
        colour = 0x0000ff;  // pure red
        return true;
    };
    m_block = "{color: #ff0000;}";
    ds()->clickTool("miColor");
    EXPECT_EQ(offered, -1) << "the swatch is cleared at every refresh";
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(color,#ff0000)");
    EXPECT_EQ(ds()->toolColour("miColor"), -1) << "the refresh after the write clears the swatch again";

    log->clear();
    ds()->clickTool("miBackgroundColor");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(background-color,#ff0000)");

    log->clear();
    confirm = false;
    ds()->clickTool("miColor");
    ds()->clickTool("miBackgroundColor");
    EXPECT_TRUE(log->isEmpty());
}

TEST_F(CoreToolbarFrame, MoreFontsWritesTheDialogsListUnlessCancelled)
{
    windowWithRule("{font-family: Georgia, serif;}");
    QString shown;
    bool confirm = false;
    ops().EditFonts = [&](QString &fonts) {
        shown = fonts;
        return confirm;
    };
    dispatch()->refreshAvailability();
    ASSERT_TRUE(ds()->isToolEnabled("miFoFont"));

    ds()->clickTool("miFoFont");
    EXPECT_EQ(shown, "Georgia, serif");
    EXPECT_TRUE(log->isEmpty());

    confirm = true;
    ds()->clickTool("miFoFont");
    EXPECT_EQ(*log, (QStringList{"1:WriteDeclaration(font-family,Georgia, serif)",
                                 "1:ShowsRule(properties,preview)", "1:PreviewNow"}));
}

TEST_F(CoreToolbarFrame, UpdateMenuItemReachesTheStatementsPaletteToo)
{
    frame->OpenNewStyleSheet(QString());  // the tools act on an open sheet only
    frame->EnableCorePropertiesToolbar(true);
    log->clear();
    frame->UpdateMenuItem("miSEdit", false);
    EXPECT_FALSE(ds()->isToolEnabled("miSEdit"));
    frame->UpdateMenuItem("miSNewStatement", false);
    EXPECT_FALSE(ds()->isToolEnabled("miSNewStatement"));
    // A combo is no button tool: the frame leaves it; a name the frame lacks still reaches the palette.
    frame->UpdateMenuItem("cbBPFontSize", false);
    EXPECT_TRUE(ds()->isToolEnabled("cbBPFontSize"));
    frame->UpdateMenuItem("tbOnlyOnThePalette", true);
    EXPECT_EQ(*log, (QStringList{"statements:UpdateMenuItem(miSEdit,0)", "statements:UpdateMenuItem(miSNewStatement,0)",
                                 "statements:UpdateMenuItem(cbBPFontSize,0)",
                                 "statements:UpdateMenuItem(tbOnlyOnThePalette,1)"}));
}

TEST_F(CoreToolbarFrame, TheDesktopColourDialogGivesTheColourChosenInIt)
{
    windowWithRule("{color: blue;}");
    // Answers the modal colour dialog as a user would, once it is up.
    // The dialog's title names the colour it chooses.
    auto answer = [](const QColor &colour, bool confirm, const char *title) {
        QTimer::singleShot(0, [colour, confirm, title] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(title));
            dialog->setCurrentColor(colour);
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
    };
    answer(QColor(255, 0, 0), true, "Edit Background Color");
    ds()->clickTool("miBackgroundColor");
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(background-color,#ff0000)");

    log->clear();
    answer(QColor(0, 0, 255), false, "Edit Text Color");
    ds()->clickTool("miColor");
    EXPECT_TRUE(log->isEmpty());

    // A colour given to start from is the one the dialog shows.
    int colour = 0x00ff00;  // green
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->currentColor(), QColor(0, 255, 0));
        dialog->accept();
    });
    EXPECT_TRUE(frame->SelectColor(colour));
    EXPECT_EQ(colour, 0x00ff00);
}

TEST_F(CoreToolbarFrame, TypingIntoTheSizeComboWritesTheSize)
{
    windowWithRule("{font-size: 12px;}");
    QComboBox *size = ds()->comboBox("cbBPFontSize");
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), "2em");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(log->value(0), "1:WriteDeclaration(font-size,2em)");
    EXPECT_FALSE(frame->SettingFontSize);
}

TEST_F(CoreToolbarFrame, AValueTypedForASheetNowBehindIsWrittenIntoThatSheetAlone)
{
    // A size typed into the bar for one sheet, written once another has come to the front (the field left by a
    // click on the other tab): it goes into the rule it was typed for, and the views of the sheet in front are not
    // told to show it.
    RecordingDocument *typedFor = windowWithRule("{color: red;}");
    RecordingDocument *inFront = openDocument();
    inFront->setRule("{color: blue;}");
    ASSERT_EQ(frame->ActiveDocument(), inFront);
    log->clear();
    frame->PropertyHasChanged(QStringLiteral("20px"), CoreProperty::FontSize, typedFor);
    EXPECT_EQ(*log, (QStringList{typedFor->Tag() + ":WriteDeclaration(font-size,20px)", typedFor->Tag() + ":PreviewNow"}));
    EXPECT_EQ(inFront->sheetDocument()->text(), QStringLiteral("p {color: blue;}"));
}
