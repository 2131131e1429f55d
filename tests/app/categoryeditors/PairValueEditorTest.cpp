#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "../properties/RecordingValueHost.h"
#include "categoryeditors/PairValueEditor.h"
#include "properties/LengthEditor.h"

namespace {

// The two-part editors on a host that records what they report.
struct PairFixture : ::testing::Test {
    RecordingValueHost host;
    BackgroundPositionEditor *position = new BackgroundPositionEditor(&host);
    BorderSpacingEditor *spacing = new BorderSpacingEditor(&host);
    void SetUp() override
    {
        position->SetPropertyName(1018);
        spacing->SetPropertyName(1096);
    }
};

TEST_F(PairFixture, AValueIsSplitAtItsFirstBlankAndReportedWhole)
{
    position->SetValue(QStringLiteral("left top"));
    EXPECT_EQ(position->HorizontalEditor()->GetValue(), QStringLiteral("left"));
    EXPECT_EQ(position->VerticalEditor()->GetValue(), QStringLiteral("top"));
    EXPECT_EQ(position->GetValue(), QStringLiteral("left top"));
    EXPECT_EQ(host.last(), QStringLiteral("left top"));
    EXPECT_EQ(host.numbers.last(), 1018);

    // "" changes nothing; one part leaves the second as it was
    position->SetValue(QString());
    EXPECT_EQ(position->GetValue(), QStringLiteral("left top"));
    position->SetValue(QStringLiteral("10px"));
    EXPECT_EQ(position->GetValue(), QStringLiteral("10px top"));

    // after a clear a single part stands alone, and the second part is enabled for it
    position->Clear();
    EXPECT_EQ(position->GetValue(), QString());
    position->SetValue(QStringLiteral("-5px"));
    EXPECT_EQ(position->GetValue(), QStringLiteral("-5px"));
    EXPECT_TRUE(position->VerticalEditor()->Value()->isEnabled());

    // everything after the first blank is the second part's, kept as it is even when it is no length
    position->Clear();
    position->SetValue(QStringLiteral("right 10px top"));
    EXPECT_EQ(position->GetValue(), QStringLiteral("right 10px top"));
}

TEST_F(PairFixture, TheSecondPartFollowsTheFirst)
{
    position->SetValue(QStringLiteral("left top"));
    position->HorizontalEditor()->Clear();
    EXPECT_FALSE(position->VerticalEditor()->Value()->isEnabled());
    // What is left keeps its meaning: an emptied horizontal part stands as "center", never shifting "top" over.
    EXPECT_EQ(host.last(), QStringLiteral("center top"));
    position->VerticalEditor()->Clear();
    EXPECT_EQ(host.last(), QString());

    position->Disable();
    EXPECT_FALSE(position->HorizontalEditor()->Value()->isEnabled());
    position->Enable();
    EXPECT_TRUE(position->HorizontalEditor()->Value()->isEnabled());
    EXPECT_FALSE(position->VerticalEditor()->Value()->isEnabled());
}

TEST_F(PairFixture, BothPartsSpeakForTheWholeProperty)
{
    host.show();
    QApplication::setActiveWindow(&host);
    QCoreApplication::processEvents();
    host.focused.clear();
    spacing->VerticalEditor()->Value()->setFocus();
    position->HorizontalEditor()->Value()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.focused, (QList<int>{1096, 1018}));

    // spacing cannot be negative: no sign; both parts offer the property's own list
    EXPECT_TRUE(position->HorizontalEditor()->ShowSign());
    EXPECT_FALSE(spacing->HorizontalEditor()->ShowSign());
    EXPECT_FALSE(spacing->VerticalEditor()->ShowSign());
    EXPECT_GE(position->VerticalEditor()->Unit()->findText(QStringLiteral("center")), 0);
    EXPECT_EQ(spacing->VerticalEditor()->Unit()->findText(QStringLiteral("center")), -1);
}

} // namespace
