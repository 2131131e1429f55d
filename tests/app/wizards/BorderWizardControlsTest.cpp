// The border controls of the navigation bar wizard in a test form: one side's style, width and colour, and the
// five sides behind their tabs, with the marks of sides given values from outside.

#include "app/shell/ProgramFixture.h"

#include <QColorDialog>
#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/ColourValues.h"
#include "wizards/BorderWizardControls.h"
#include "wizards/WizardRules.h"
#include "wizards/WizardSwatch.h"

namespace {

class BorderWizardControlsTest : public programtest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        form.setLayout(new QVBoxLayout);
        form.layout()->addWidget(side = new BorderValuesWizardEditor(&form));
        form.layout()->addWidget(sides = new BorderPropertiesWizardCtl(&form));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < sides->BorderTab->count(); ++i)
            out << sides->BorderTab->tabText(i);
        return out;
    }

    // Chooses a colour in the side's colour dialog (nothing when `colour` is invalid: the dialog is cancelled);
    // gives the colour the dialog started from.
    QColor chooseColour(BorderValuesWizardEditor *editor, const QColor &colour)
    {
        QColor startedOn;
        withModalDialog([&](QDialog *dialog) {
            auto *colours = qobject_cast<QColorDialog *>(dialog);
            ASSERT_NE(colours, nullptr);
            startedOn = colours->currentColor();
            if (colour.isValid()) {
                colours->setCurrentColor(colour);
                colours->accept();
            } else {
                colours->setCurrentColor(Qt::green);
                colours->reject();
            }
        }, [&] { editor->ColorEditor->click(); });
        return startedOn;
    }

    QWidget form;
    BorderValuesWizardEditor *side = nullptr;
    BorderPropertiesWizardCtl *sides = nullptr;
};

TEST_F(BorderWizardControlsTest, ASideSelectsOrAppendsItsValuesAndClearsToNothing)
{
    EXPECT_EQ(side->StyleEditor->count(), 11);
    EXPECT_EQ(side->WidthEditor->count(), 5);
    for (const QString &value : {side->GetStyleValue(), side->GetWidthValue(), side->GetColorValue()})
        EXPECT_EQ(value, QString());

    side->SetStyleValue(QStringLiteral("solid"));
    EXPECT_EQ(side->StyleEditor->count(), 11);
    side->SetStyleValue(QStringLiteral("Solid"));
    EXPECT_EQ(side->StyleEditor->count(), 12);
    EXPECT_EQ(side->GetStyleValue(), QStringLiteral("Solid"));
    side->SetWidthValue(QStringLiteral("2px"));
    side->SetWidthValue(QStringLiteral("2px"));
    EXPECT_EQ(side->WidthEditor->count(), 6);
    EXPECT_EQ(side->GetWidthValue(), QStringLiteral("2px"));
    side->SetColorValue(255);
    EXPECT_EQ(side->GetColorValue(), QStringLiteral("ff0000"));
    side->SetColorValue(0);
    EXPECT_EQ(side->GetColorValue(), QStringLiteral("000000"));

    side->SetStyleValue(QString());
    EXPECT_EQ(side->GetStyleValue(), QString());
    side->Clear();
    EXPECT_EQ(side->GetWidthValue(), QString());
    EXPECT_EQ(side->GetColorValue(), QString());
    EXPECT_EQ(side->StyleEditor->count(), 12);   // appended items stay
}

TEST_F(BorderWizardControlsTest, TheColourDialogStartsFromTheColourLastChosenInThatSide)
{
    EXPECT_EQ(chooseColour(side, QColor(0, 0, 255)), QColor(Qt::black));
    EXPECT_EQ(side->GetColorValue(), QStringLiteral("0000ff"));
    side->SetColorValue(255);
    EXPECT_EQ(chooseColour(side, QColor()), QColor(0, 0, 255));   // not the swatch's red
    EXPECT_EQ(side->GetColorValue(), QStringLiteral("ff0000"));   // a cancel keeps the colour
    // Each side remembers its own.
    EXPECT_EQ(chooseColour(sides->editor(QStringLiteral("top")), QColor(1, 2, 3)), QColor(Qt::black));
    EXPECT_EQ(sides->GetColorValue(QStringLiteral("top")), QStringLiteral("010203"));
}

TEST_F(BorderWizardControlsTest, FiveSidesAreMarkedWhenSetAndIgnoreUnknownNames)
{
    EXPECT_EQ(captions(), BorderSideNames());
    EXPECT_EQ(sides->BorderTab->currentIndex(), 0);

    sides->SetStyleValue(QStringLiteral("solid"), QStringLiteral("top"));
    sides->SetWidthValue(QString(), QStringLiteral("left"));
    EXPECT_EQ(captions(), (QStringList{"all", "*top", "*left", "bottom", "right"}));
    EXPECT_EQ(sides->GetStyleValue(QStringLiteral("top")), QStringLiteral("solid"));
    EXPECT_EQ(sides->GetStyleValue(QStringLiteral("all")), QString());

    sides->SetStyleValue(QStringLiteral("dotted"), QStringLiteral("All"));
    sides->SetColorValue(255, QString());
    EXPECT_EQ(captions(), (QStringList{"all", "*top", "*left", "bottom", "right"}));
    for (const char *unknown : {"", "All"}) {
        EXPECT_EQ(sides->GetStyleValue(QLatin1String(unknown)), QString());
        EXPECT_EQ(sides->GetColorValue(QLatin1String(unknown)), QString());
        EXPECT_EQ(sides->GetWidthValue(QLatin1String(unknown)), QString());
    }

    // Another tab shows its own side; the top values stay.
    sides->BorderTab->setCurrentIndex(3);
    EXPECT_FALSE(sides->editor(QStringLiteral("top"))->isVisible());
    EXPECT_TRUE(sides->editor(QStringLiteral("bottom"))->isVisible());
    EXPECT_EQ(sides->GetStyleValue(QStringLiteral("top")), QStringLiteral("solid"));

    // The values round-trip through the plain set, marks included.
    const BorderSet values = sides->values();
    EXPECT_EQ(values.style(QStringLiteral("top")), QStringLiteral("solid"));
    EXPECT_TRUE(values.marked[2]);
    sides->Clear();
    EXPECT_EQ(captions(), BorderSideNames());
    EXPECT_EQ(sides->values(), BorderSet());
    EXPECT_EQ(sides->BorderTab->currentIndex(), 3);   // Clear leaves the tab
    sides->setValues(values);
    EXPECT_EQ(sides->values(), values);
}

} // namespace
